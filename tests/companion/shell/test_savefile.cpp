// The atomic save shared by the desktop programs: contents, permissions, links, failures and
// the clean-up of what interrupted saves left behind.
#include "desktop/savefile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
    file.write("x");
}

QStringList entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                               QDir::Name);
}

TEST(SaveFile, ReplacesTheWholeFileAndKeepsItsPermissions)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config.jsn"));
    ASSERT_TRUE(desktop::saveFileAtomically(path, "first, longer contents"));
    EXPECT_EQ(fileBytes(path), "first, longer contents");
    const QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path, mode));
    ASSERT_TRUE(desktop::saveFileAtomically(path, "second"));
    EXPECT_EQ(fileBytes(path), "second");
    EXPECT_EQ(int(QFileInfo(path).permissions()) & 0x7077, int(mode) & 0x7077);
    ASSERT_TRUE(desktop::saveFileAtomically(path, QByteArray()));
    EXPECT_EQ(fileBytes(path), QByteArray());
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("config.jsn")});  // no temporary file left
}

TEST(SaveFile, ALinkStaysALinkAndItsFileIsWritten)
{
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("real.jsn"));
    const QString link = dir.filePath(QStringLiteral("link.jsn"));
    touch(real);
    ASSERT_TRUE(QFile::link(real, link));
    ASSERT_TRUE(desktop::saveFileAtomically(link, "through the link"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(fileBytes(real), "through the link");
}

// Failures that stop root too: a folder where the file belongs, a missing folder, a file
// where a folder belongs. Nothing is left behind and what was there stays.
TEST(SaveFile, FailuresLeaveEverythingAsItWas)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("folder.jsn/inside")));
    touch(dir.filePath(QStringLiteral("plain")));
    const QStringList before = entries(dir.path());
    EXPECT_FALSE(desktop::saveFileAtomically(dir.filePath(QStringLiteral("folder.jsn")), "x"));
    EXPECT_FALSE(desktop::saveFileAtomically(dir.filePath(QStringLiteral("missing/a.jsn")), "x"));
    EXPECT_FALSE(desktop::saveFileAtomically(dir.filePath(QStringLiteral("plain/a.jsn")), "x"));
    EXPECT_EQ(entries(dir.path()), before);
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("folder.jsn/inside"))).isDir());
    EXPECT_EQ(fileBytes(dir.filePath(QStringLiteral("plain"))), "x");
}

// A save killed between writing and renaming leaves its temporary file; the next save of the
// same target removes it, and nothing that only looks similar.
TEST(SaveFile, LeftoversOfTheSameTargetAreRemovedOnTheNextSave)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Apps.csv"));
    const QStringList ours = {QStringLiteral("Apps.csv.saving-Ab12Cd"), QStringLiteral("Apps.csv.saving-zzzzzz")};
    const QStringList others = {QStringLiteral("Apps.csv.saving-abc"), QStringLiteral("Apps.csv.saving-Ab12Cd7"),
                                QStringLiteral("Other.csv.saving-Ab12Cd"), QStringLiteral("Apps.csv.backup"),
                                QStringLiteral("Apps.csv.AbCdEf"), QStringLiteral("xApps.csv.saving-Ab12Cd")};
    for (const QString& name : ours + others)
        touch(dir.filePath(name));
    ASSERT_TRUE(desktop::saveFileAtomically(path, "records"));
    QStringList expected = others;
    expected.append(QStringLiteral("Apps.csv"));
    expected.sort();
    EXPECT_EQ(entries(dir.path()), expected);
}

// Where the folder is our own, the six-letter temporary names of the Qt save files of
// earlier versions are removed too.
TEST(SaveFile, LeftoversOfEarlierVersionsAreRemovedOnRequest)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config.jsn"));
    touch(path);
    for (const char* name : {"config.jsn.AbCdEf", "config.jsn.saving-Ab12Cd", "config.jsn.Ab1dEf",
                             "config.jsn.AbCdEfG", "layout.jsn.AbCdEf", "config.jsn.backup",
                             "config.jsn.BACKUP"})
        touch(dir.filePath(QString::fromLatin1(name)));
    desktop::removeSaveLeftovers(path);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("config.jsn.AbCdEf"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("config.jsn.saving-Ab12Cd"))));
    desktop::removeSaveLeftovers(path, true);
    EXPECT_EQ(entries(dir.path()), (QStringList{QStringLiteral("config.jsn"), QStringLiteral("config.jsn.Ab1dEf"),
                                                QStringLiteral("config.jsn.AbCdEfG"), QStringLiteral("config.jsn.BACKUP"),
                                                QStringLiteral("config.jsn.backup"),
                                                QStringLiteral("layout.jsn.AbCdEf")}));
}

}  // namespace
