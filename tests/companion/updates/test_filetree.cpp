// The in-memory file tree of an update or application: insertion by path, the root-name rule,
// replacement, ordering, copies and sizes; catalogue flag texts.
#include "updates/filetree.h"
#include "updates/systemiconprovider.h"

#include <gtest/gtest.h>

namespace {

File makeFile(const QString& destination, int size = 0)
{
    File f;
    f.destination = destination;
    f.name = destination.mid(destination.lastIndexOf(QLatin1Char('/')) + 1);
    f.size = size;
    return f;
}

// The tree as "folder/", "folder/file" lines, depth first in name order.
QStringList describe(const Folder& folder, const QString& prefix = QString())
{
    QStringList lines;
    for (const FSItem* item : folder.getContents()) {
        if (item->isFolder()) {
            lines << prefix + item->name + QLatin1Char('/');
            lines << describe(*static_cast<const Folder*>(item), prefix + item->name + QLatin1Char('/'));
        } else {
            lines << prefix + item->name;
        }
    }
    return lines;
}

}  // namespace

TEST(FileTree, FlagTexts)
{
    EXPECT_EQ(File::parseFlags(QStringLiteral("OPTIONAL")), File::Optional);
    EXPECT_EQ(File::parseFlags(QStringLiteral("Standard")), File::Standard);
    EXPECT_EQ(File::parseFlags(QStringLiteral("forcerewrite")), File::ForceRewrite);
    EXPECT_EQ(File::parseFlags(QStringLiteral("optional2")), File::Standard);
    EXPECT_EQ(File().flags, File::Standard);
}

TEST(FileTree, InsertionByPath)
{
    struct Case
    {
        QString rootName;
        QStringList paths;
        QStringList expected;
    };
    const Case cases[] = {
        {QString(), {QStringLiteral("Devices/RX/x.bin"), QStringLiteral("Devices/RX/y.bin")},
         {QStringLiteral("Devices/"), QStringLiteral("Devices/RX/"), QStringLiteral("Devices/RX/x.bin"), QStringLiteral("Devices/RX/y.bin")}},
        {QStringLiteral("Apps"), {QStringLiteral("Apps/Tool/main.lua"), QStringLiteral("/Apps/Tool/icon.png")},
         {QStringLiteral("Tool/"), QStringLiteral("Tool/icon.png"), QStringLiteral("Tool/main.lua")}},
        {QStringLiteral("Apps"), {QStringLiteral("Apps/Apps/x.lua")}, {QStringLiteral("Apps/"), QStringLiteral("Apps/x.lua")}},
        {QString(), {QStringLiteral("a/a/a/x.lua")}, {QStringLiteral("a/"), QStringLiteral("a/a/"), QStringLiteral("a/a/x.lua")}},
        {QString(), {QStringLiteral("Devices"), QStringLiteral("Devices/x.bin")}, {QStringLiteral("Devices")}},
        {QString(), {QStringLiteral("b.txt"), QStringLiteral("a.txt"), QStringLiteral("A.txt")},
         {QStringLiteral("A.txt"), QStringLiteral("a.txt"), QStringLiteral("b.txt")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paths.join(QLatin1Char(',')).toStdString());
        Folder root;
        root.name = c.rootName;
        for (const QString& path : c.paths)
            root.addItem(makeFile(path), path);
        EXPECT_EQ(describe(root), c.expected);
    }
}

TEST(FileTree, AFileReplacesAFolderOfItsName)
{
    Folder root;
    root.addItem(makeFile(QStringLiteral("Devices/x.bin")), QStringLiteral("Devices/x.bin"));
    root.addItem(makeFile(QStringLiteral("Devices")), QStringLiteral("Devices"));
    ASSERT_EQ(root.getContents().size(), 1);
    EXPECT_FALSE(root.getContents().first()->isFolder());
}

TEST(FileTree, CopiesAreIndependentAndSizesAddUp)
{
    auto* source = new Folder();
    source->addItem(makeFile(QStringLiteral("a.bin"), 100), QStringLiteral("a.bin"));
    source->addItem(makeFile(QStringLiteral("b.bin"), 250), QStringLiteral("b.bin"));
    source->addItem(makeFile(QStringLiteral("sub/c.bin"), 50), QStringLiteral("sub/c.bin"));
    EXPECT_EQ(source->getSize(), 400);
    Folder copy(*source);
    Folder assigned;
    assigned = *source;
    delete source;
    for (const Folder* f : {&copy, &assigned}) {
        EXPECT_EQ(f->getSize(), 400);
        EXPECT_EQ(describe(*f), (QStringList{QStringLiteral("a.bin"), QStringLiteral("b.bin"), QStringLiteral("sub/"),
                                             QStringLiteral("sub/c.bin")}));
        const auto* sub = static_cast<const Folder*>(f->items.value(QStringLiteral("sub")));
        EXPECT_EQ(sub->parent, f);
    }
}

TEST(SystemIcons, TheFolderIconIsKeptOnceAskedFor)
{
    const QIcon first = SystemIconProvider::dirIcon();
    EXPECT_FALSE(first.isNull());
    EXPECT_EQ(SystemIconProvider::dirIcon().cacheKey(), first.cacheKey());
    EXPECT_EQ(SystemIconProvider::getInstance(), SystemIconProvider::getInstance());
}
