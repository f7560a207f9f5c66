#!/usr/bin/env bash
# Makes the Debian package of a build folder with CPack, unpacks it into a scratch root and
# checks it as a desktop would meet it: every file where the desktop looks, the desktop entry
# and the metainfo valid, the manual page free of warnings, the dependencies computed, and the
# installed program drawing the sample disc.
#   PackageTest.sh BUILD_DIR SAMPLE_DIR APP_ID
set -euo pipefail
if [ $# -ne 3 ]; then echo "usage: PackageTest.sh BUILD_DIR SAMPLE_DIR APP_ID" >&2; exit 2; fi
build=$1
sample=$2
app_id=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The package.
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/cpack" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  echo "FAIL: cpack could not make the Debian package" >&2
  exit 1
fi
shopt -s nullglob
debs=("$work"/cpack/discbrowser_*.deb)
shopt -u nullglob
if [ ${#debs[@]} -ne 1 ]; then
  echo "FAIL: cpack made ${#debs[@]} packages named discbrowser_*.deb, not one" >&2
  exit 1
fi
deb=${debs[0]}

[ "$(dpkg-deb -f "$deb" Package)" = discbrowser ] || fail "the package is not named discbrowser"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libicu fonts-liberation; do
  case "$depends" in
    *"$needed"*) ;;
    *) fail "the package's Depends names no $needed: $depends" ;;
  esac
done

root="$work/root"
dpkg -x "$deb" "$root"

# Every file where the desktop looks for it.
share="$root/usr/share"
expected=(
  "usr/bin/discbrowser"
  "usr/share/applications/$app_id.desktop"
  "usr/share/metainfo/$app_id.metainfo.xml"
  "usr/share/man/man1/discbrowser.1.gz"
  "usr/share/doc/discbrowser/copyright"
  "usr/share/doc/discbrowser/changelog.gz"
  "usr/share/icons/hicolor/scalable/apps/$app_id.svg"
)
sizes=(16 24 32 48 64 128 256)
for size in "${sizes[@]}"; do expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"); done
for file in "${expected[@]}"; do
  [ -f "$root/$file" ] || fail "the package does not install /$file"
done
[ -x "$root/usr/bin/discbrowser" ] || fail "/usr/bin/discbrowser is not executable"

# Each icon is a picture of the size its folder names.
for size in "${sizes[@]}"; do
  png="$share/icons/hicolor/${size}x${size}/apps/$app_id.png"
  [ -f "$png" ] || continue
  found=$(identify -format '%wx%h' "$png" 2>&1) || found="no picture ($found)"
  [ "$found" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $found"
done
svg="$share/icons/hicolor/scalable/apps/$app_id.svg"
if [ -f "$svg" ] && ! grep -q '<svg xmlns="http://www.w3.org/2000/svg"' "$svg"; then
  fail "the scalable icon is no SVG document"
fi

# The desktop entry: valid, naming the installed program and the installed icon.
entry="$share/applications/$app_id.desktop"
if [ -f "$entry" ]; then
  if ! desktop-file-validate "$entry" >"$work/desktop.log" 2>&1 || grep -qiE 'error|warning' "$work/desktop.log"; then
    fail "desktop-file-validate finds fault with the desktop entry:"
    cat "$work/desktop.log" >&2
  fi
  program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
  [ -n "$program" ] && [ -x "$root/usr/bin/$program" ] || fail "the desktop entry runs '$program', which the package does not install in /usr/bin"
  icon=$(sed -n 's/^Icon=//p' "$entry")
  [ "$icon" = "$app_id" ] || fail "the desktop entry's icon is '$icon', not $app_id"
fi

# The metainfo: no error and no warning (informations and pedantic hints are allowed).
metainfo="$share/metainfo/$app_id.metainfo.xml"
if [ -f "$metainfo" ]; then
  if ! appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 || grep -qE '^[EW]:' "$work/appstream.log"; then
    fail "appstreamcli finds errors or warnings in the metainfo:"
    cat "$work/appstream.log" >&2
  fi
  grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $app_id.desktop"
fi

# The manual page formats without a warning.
manual="$share/man/man1/discbrowser.1.gz"
if [ -f "$manual" ]; then
  if ! zcat "$manual" | groff -man -Tutf8 -ww -z >"$work/groff.log" 2>&1 || [ -s "$work/groff.log" ]; then
    fail "groff warns about the manual page:"
    cat "$work/groff.log" >&2
  fi
fi

# Lintian, Debian's own check of a package: no error and no warning (informational tags pass).
if ! lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1; then :; fi
if grep -qE '^[EW]: ' "$work/lintian.log"; then
  fail "lintian finds errors or warnings in the package:"
  grep -E '^[EW]: ' "$work/lintian.log" >&2
fi

# The installed program, named the sample disc, draws its window.
if [ -x "$root/usr/bin/discbrowser" ]; then
  shot="$work/window.png"
  if ! (cd "$work" && QT_QPA_PLATFORM=offscreen "$root/usr/bin/discbrowser" --screenshot "$shot" "$sample") >"$work/run.log" 2>&1; then
    fail "the installed program failed on the sample disc:"
    cat "$work/run.log" >&2
  elif [ ! -f "$shot" ]; then
    fail "the installed program wrote no screenshot"
  else
    found=$(identify -format '%wx%h' "$shot" 2>&1) || found="no picture ($found)"
    [ "$found" = 640x480 ] || fail "the installed program's screenshot is $found, not 640x480"
  fi
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) of the Debian package failed" >&2
  exit 1
fi
echo "The Debian package $(basename "$deb") installs and runs as a desktop expects"
