# The Debian package of what `cmake --install` lays out: run `cpack -G DEB` in a build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME discbrowser)
set(CPACK_PACKAGE_VENDOR "Disc Browser developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "browse the programs on a software disc and start their installers")
# Its lines become the package's extended description as they stand.
set(CPACK_PACKAGE_DESCRIPTION "Disc Browser shows the programs collected on a disc of a numbered software
series, by group and category, with each program's picture, vendor,
description, price and licence. It starts a program's installer from the
disc, searches an index of the programs across the whole series, and rotates
the disc's banners over the top of its window. It opens a folder that holds
a disc's catalogue, or an ISO 9660 disc image.

The same program carries the editors with which a catalogue author builds a
disc's catalogue files.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Disc Browser developers <discbrowser@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The libraries the program links are found by dpkg-shlibdeps; the fonts it draws with are not.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-dejavu-core")

include(CPack)
