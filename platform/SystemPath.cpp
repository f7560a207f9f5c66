#include "platform/SystemPath.h"

#include <QDir>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr char16_t kEscapedByte = 0xDC00;  // plus the byte, 0x80 to 0xFF

// The length of the valid UTF-8 sequence at `at`, or 0 when the byte begins none (overlong
// forms, surrogates and code points past U+10FFFF included).
int ValidSequence(const QByteArray& bytes, qsizetype at) {
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    int length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the bounds of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (at + length > bytes.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (int i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    return length;
}

bool IsText(const QByteArray& bytes) { return ArgumentText(bytes).toUtf8() == bytes; }

}  // namespace

QString ArgumentText(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        if (const int length = ValidSequence(bytes, at)) {
            text += QString::fromUtf8(bytes.constData() + at, length);
            at += length;
        } else {
            text += QChar(static_cast<char16_t>(kEscapedByte + static_cast<unsigned char>(bytes[at])));
            ++at;
        }
    }
    return text;
}

QByteArray SystemBytes(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    qsizetype runStart = 0;  // the text not yet encoded
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t code = text[i].unicode();
        const bool escaped =
            code >= kEscapedByte + 0x80 && code <= kEscapedByte + 0xFF && !(i > 0 && text[i - 1].isHighSurrogate());
        if (!escaped) continue;
        bytes += QStringView(text).mid(runStart, i - runStart).toUtf8();
        bytes += static_cast<char>(code - kEscapedByte);
        runStart = i + 1;
    }
    bytes += QStringView(text).mid(runStart).toUtf8();
    return bytes;
}

QString ReachablePath(const QString& path) {
    const QByteArray bytes = SystemBytes(path);
    if (IsText(bytes)) return path;
    // O_PATH reads nothing and opens a FIFO or a device without waiting; the descriptor only
    // names the entry.
    const int fd = ::open(bytes.constData(), O_PATH | O_CLOEXEC);
    if (fd < 0) return {};
    // Held for the life of the process: the name below stands for the entry as long as it is
    // open. Another process, such as an installer started from the disc, reaches it by the pid.
    return QStringLiteral("/proc/%1/fd/%2").arg(::getpid()).arg(fd);
}

QString CurrentFolderPath() {
    char here[PATH_MAX];
    if (!::getcwd(here, sizeof here)) return QDir::currentPath();
    const QString text = ArgumentText(QByteArray(here));
    const QString reachable = ReachablePath(text);
    return reachable.isEmpty() ? QDir::currentPath() : reachable;
}
