// Names as the system's bytes: any bytes survive the trip through text, and a folder whose name
// is not UTF-8 is reached by a name that is.

#include "platform/SystemPath.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

TEST(SystemPath, AnyBytesComeBackFromTheirText) {
    const QByteArray cases[] = {
        "plain",
        "Lumora \xC5\xA0"
        "ah",                               // UTF-8 text
        "Lumora \xE8\xE6",                  // code page 1250
        "\xFF\xFE",                         // never UTF-8
        "\xC0\xAF",                         // an overlong slash
        "\xED\xA0\x80",                     // a surrogate written in UTF-8
        "\xF4\x90\x80\x80",                 // past U+10FFFF
        "cut \xE2\x82",                     // a sequence cut short
        "\xF0\x9F\x98\x80 and \x80 mixed",  // four bytes, then a lone continuation byte
    };
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        const QString text = ArgumentText(bytes);
        EXPECT_EQ(SystemBytes(text), bytes);
        // Valid UTF-8 is its text, and only what is not becomes lone surrogates.
        if (QString::fromUtf8(bytes).toUtf8() == bytes) {
            EXPECT_EQ(text, QString::fromUtf8(bytes));
        }
    }
    EXPECT_EQ(ArgumentText("a\xFF"), QString("a") + QChar(0xDCFF));
}

TEST(SystemPath, AFolderNamedInOtherBytesIsReachedByText) {
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path()) + "/disc \xE8\xE6";
    ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
    const QString reachable = ReachablePath(ArgumentText(folder));
    ASSERT_FALSE(reachable.isEmpty());
    EXPECT_TRUE(reachable.startsWith("/proc/")) << reachable.toStdString();
    QFile inside(reachable + "/caption.txt");
    ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
    inside.write("Lumora 35\r\n");
    inside.close();
    struct stat status {};
    EXPECT_EQ(::stat((folder + "/caption.txt").constData(), &status), 0);
    EXPECT_EQ(status.st_size, 11);
    // A name that is text is kept as it is; a missing one reaches nothing.
    EXPECT_EQ(ReachablePath(dir.path()), dir.path());
    EXPECT_TRUE(ReachablePath(ArgumentText(folder + "/gone\xFF")).isEmpty());
}
