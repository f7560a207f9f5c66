// A file mapped for reading: its bytes as they are on the disc, and a page lost from under the
// mapping read as zeros and reported where it begins. The SIGBUS guard that mends it has its own
// tests (LostPageGuardTest.cpp).

#include "platform/MappedFile.h"
#include "platform/ReadableFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

TEST(MappedFile, APageLostToAFileCutShortReadsAsZerosAndIsReported) {
    QTemporaryDir folder;
    const long page = ::sysconf(_SC_PAGESIZE);
    const QString path = folder.filePath("big.bin");
    {
        QFile big(path);
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        ASSERT_EQ(big.write(QByteArray(3 * page, 'x')), 3 * page);
    }
    const TReadableFile file = OpenReadableFile(path, 3 * page);
    ASSERT_GE(file.Fd, 0);
    QString error;
    std::unique_ptr<TMappedFile> mapped = TMappedFile::Map(file, error);
    ::close(file.Fd);
    ASSERT_TRUE(mapped) << error.toStdString();
    EXPECT_EQ(mapped->Data()[0], 'x');
    EXPECT_FALSE(mapped->Damaged());

    // Another program cuts the file to one page: the pages after it are gone from under the mapping.
    ASSERT_EQ(::truncate(QFile::encodeName(path).constData(), page), 0);
    EXPECT_EQ(mapped->Data()[page - 1], 'x');
    EXPECT_EQ(mapped->Data()[2 * page + 5], '\0');
    EXPECT_EQ(mapped->Data()[page + 5], '\0');
    EXPECT_TRUE(mapped->Damaged());
    EXPECT_EQ(mapped->FirstDamage(), static_cast<size_t>(page));
}
