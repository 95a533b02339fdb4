// The archive reader the restore hands to the unzip library: any seek and read, across the
// edges of its window and at the end of the file, gives the file's own bytes.
#include "transmitter/archivefile.h"

#include "../testfiles.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

TEST(ArchiveFile, EverySeekAndReadGivesTheFilesBytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.zip"));
    const qint64 window = 256 * 1024;
    const QByteArray bytes = testfiles::noise(3 * window + 1234);
    {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(bytes), bytes.size());
    }
    ArchiveFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.size(), bytes.size());
    const qint64 end = bytes.size();
    // Reads in an order that moves the window back and forth, and past the end.
    const qint64 offsets[] = {0, 1, window - 1, window, window + 1, 5, 2 * window - 3, end - 1, end, 7};
    const qint64 lengths[] = {0, 1, 46, window / 2 - 1, window / 2, window, 2 * window + 17};
    for (const qint64 at : offsets) {
        for (const qint64 n : lengths) {
            SCOPED_TRACE(testing::Message() << "at " << at << ", " << n << " bytes");
            ASSERT_TRUE(file.seek(at));
            const QByteArray got = file.read(n);
            EXPECT_EQ(got, bytes.mid(at, n));
            EXPECT_EQ(file.pos(), at + got.size());
            QByteArray direct(n, Qt::Uninitialized);
            EXPECT_EQ(file.readAt(at, direct.data(), n), at + n <= end);
            if (at + n <= end)
                EXPECT_EQ(direct, bytes.mid(at, n));
        }
    }
    // A read that overlaps the window's end after a read inside it.
    ASSERT_TRUE(file.seek(window / 4));
    EXPECT_EQ(file.read(10), bytes.mid(window / 4, 10));
    ASSERT_TRUE(file.seek(window / 4 + window - 5));
    EXPECT_EQ(file.read(100), bytes.mid(window / 4 + window - 5, 100));
    EXPECT_FALSE(file.readAt(-1, nullptr, 1));
    file.close();
    EXPECT_FALSE(file.isOpen());
    char c = 0;
    EXPECT_FALSE(file.readAt(0, &c, 1));
}

TEST(ArchiveFile, OnlyAnExistingFileOpensAndOnlyForReading)
{
    QTemporaryDir dir;
    ArchiveFile missing(dir.filePath(QStringLiteral("missing.zip")));
    EXPECT_FALSE(missing.open(QIODevice::ReadOnly));
    ArchiveFile folder(dir.path());
    EXPECT_FALSE(folder.open(QIODevice::ReadOnly));
    const QString path = dir.filePath(QStringLiteral("a.zip"));
    {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("PK");
    }
    ArchiveFile writing(path);
    EXPECT_FALSE(writing.open(QIODevice::ReadWrite));
    ArchiveFile reading(path);
    ASSERT_TRUE(reading.open(QIODevice::ReadOnly));
    EXPECT_EQ(reading.readAll(), QByteArray("PK"));
    EXPECT_FALSE(reading.open(QIODevice::ReadOnly));
}
