// The in-memory file tree of an update or application: insertion by path, the root-name rule,
// replacement, ordering, copies and sizes; catalogue flag texts; a file entry's texts as read.
#include "updates/appssource.h"
#include "updates/filetree.h"
#include "updates/systemiconprovider.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

#include <memory>

namespace {

// The name is what follows the last slash: "sub/c.bin" gives "c.bin". Without a slash lastIndexOf
// is -1, so mid(0) keeps the whole text.
File makeFile(const QString& destination, int size = 0)
{
    File f;
    f.setDestination(destination);
    f.name = destination.mid(destination.lastIndexOf(QLatin1Char('/')) + 1);
    f.size = size;
    return f;
}

// The tree as "folder/", "folder/file" lines, depth first in name order.
QStringList describe(const Folder& folder, const QString& prefix = QString())
{
    QStringList lines;
    // The items are listed as getContents hands them out, without sorting here, so the expected
    // lists also check the tree's own order.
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

// Case does not matter, but the whole word has to match: "optional2" is not read as optional and
// falls back to Standard, which is also the value a new File has.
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

// The reverse of inserting below an existing file: here the later file wins, and the folder goes
// together with its contents.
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
    // 100 + 250 + 50: the file in the subfolder counts too.
    EXPECT_EQ(source->getSize(), 400);
    Folder copy(*source);
    Folder assigned;
    assigned = *source;
    // The source goes before the copies are read, so that they have to stand on items of their own
    // and not on shared ones.
    delete source;
    for (const Folder* f : {&copy, &assigned}) {
        EXPECT_EQ(f->getSize(), 400);
        EXPECT_EQ(describe(*f), (QStringList{QStringLiteral("a.bin"), QStringLiteral("b.bin"), QStringLiteral("sub/"),
                                             QStringLiteral("sub/c.bin")}));
        const auto* sub = static_cast<const Folder*>(f->find(QStringLiteral("sub")));
        // The copied subfolder must point to the folder that holds it now; a parent taken over
        // from the source would dangle after the delete.
        EXPECT_EQ(sub->parent, f);
    }
}

// A catalogue's file entry gives back exactly the texts it was read from: the address as the
// QUrl the text makes in tolerant mode, the hash, destination and description as they stand
// (the hash in any case and length), also when a text is no valid UTF-16.
TEST(FileTree, AFileEntryGivesBackItsTexts)
{
    const QString lone = QStringLiteral("Apps/x") + QChar(0xd800) + QStringLiteral(".lua");
    // 70011 characters, more than a 16-bit length (at most 65535) can count.
    const QString longPath = QStringLiteral("Apps/") + QString(70000, QLatin1Char('d')) + QStringLiteral("/m.lua");
    struct Case
    {
        QString url;
        QString hash;
        QString destination;
        QJsonValue description;  // undefined: absent
    };
    // The hashes keep a File from relying on 40 lower-case digits or on 20 bytes: among them are
    // upper case, 39 digits, a g, a leading space and an empty text, and each has to come back
    // unchanged. The third row has an empty description, where the first and fifth leave the key
    // out.
    const Case cases[] = {
        {QStringLiteral("https://apps.example.invalid/repo/Clock/main.lua"), QStringLiteral("0123456789abcdef0123456789abcdef01234567"),
         QStringLiteral("Apps/Clock/main.lua"), QJsonValue::Undefined},
        {QStringLiteral("https://h.invalid/\u00e9t\u00e9 x/%41?q=1#f"), QStringLiteral("0123456789ABCDEF0123456789ABCDEF01234567"),
         QStringLiteral("Apps/\u00e9t\u00e9/\u4e2d\u6587.lua"), QStringLiteral("\u00c9t\u00e9")},
        {QStringLiteral("relative/main.lua"), QStringLiteral("0123456789abcdef0123456789abcdef0123456"), QStringLiteral("Apps/a.lua"),
         QStringLiteral("")},
        {QStringLiteral("http://[bad"), QStringLiteral("g123456789abcdef0123456789abcdef01234567"), QStringLiteral("Apps/b.lc"),
         QStringLiteral("two\nlines")},
        {QString(), QString(), QStringLiteral("main.lua"), QJsonValue::Undefined},
        {QStringLiteral("file:///srv/x") + QChar(0xdc00), QStringLiteral(" 0123456789abcdef0123456789abcdef0123456"), lone,
         QStringLiteral("x") + QChar(0xd800)},
        {QStringLiteral("https://h.invalid/") + longPath, QStringLiteral("ffffffffffffffffffffffffffffffffffffffff"), longPath,
         QString(70000, QLatin1Char('e'))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destination.left(40).toStdString());
        QJsonObject entry{{QStringLiteral("url"), c.url},
                          {QStringLiteral("hash"), c.hash},
                          {QStringLiteral("size"), 12},
                          {QStringLiteral("destination"), c.destination}};
        if (!c.description.isUndefined())
            entry.insert(QStringLiteral("description"), c.description);
        // As built here (a lone surrogate kept) and as written out and read back from a server.
        const QJsonObject written = QJsonDocument::fromJson(QJsonDocument(entry).toJson()).object();
        // Expectations come from the object being read and not from the row: JSON is written as
        // UTF-8, which cannot carry a lone surrogate, so the second object may hold another text
        // than c.
        for (const QJsonObject& read : {entry, written}) {
            File file;
            ASSERT_TRUE(JsonFileParser::parseFile(read, file));
            const QString destination = read.value(QStringLiteral("destination")).toString();
            // The clone goes through the same checks as the file, so a text or size lost in
            // clone() shows.
            const std::unique_ptr<FSItem> clone(file.clone());
            for (const File* f : {static_cast<const File*>(&file), static_cast<const File*>(clone.get())}) {
                EXPECT_EQ(f->url(), QUrl(read.value(QStringLiteral("url")).toString(), QUrl::TolerantMode));
                EXPECT_EQ(f->hash(), read.value(QStringLiteral("hash")).toString());
                EXPECT_EQ(f->destination(), destination);
                EXPECT_EQ(f->name, destination.mid(destination.lastIndexOf(QLatin1Char('/')) + 1));
                EXPECT_EQ(f->description(), read.value(QStringLiteral("description")).toString());
                // An absent description must read as empty but not null. The comparison above
                // cannot tell, since QString treats null and empty as equal; this line can.
                EXPECT_FALSE(f->description().isNull());
                EXPECT_EQ(f->size, 12);
            }
            // The texts set one by one in another order, and each set again, hold the same.
            File other;
            // The first description is replaced by the one read, and the regular 40-digit hash by
            // whatever the row has, regular or not. Nothing of the first values may remain, and
            // replacing them must not disturb the address and destination set in between.
            other.setDescription(QStringLiteral("placeholder"));
            other.setHash(QStringLiteral("0123456789abcdef0123456789abcdef01234567"));
            other.setDestination(destination);
            other.setUrl(read.value(QStringLiteral("url")).toString());
            other.setHash(read.value(QStringLiteral("hash")).toString());
            other.setDescription(file.description());
            EXPECT_EQ(other.url(), file.url());
            EXPECT_EQ(other.hash(), file.hash());
            EXPECT_EQ(other.destination(), file.destination());
            EXPECT_EQ(other.description(), file.description());
        }
    }
    EXPECT_TRUE(File().hash().isEmpty());
    EXPECT_EQ(File().description(), QStringLiteral(""));
}

TEST(SystemIcons, TheFolderIconIsKeptOnceAskedFor)
{
    const QIcon first = SystemIconProvider::dirIcon();
    // Null icons share the cache key 0 and would pass the next check as equal, so they are ruled
    // out first. Equal keys then mean the same icon data and not a second icon loaded alike.
    EXPECT_FALSE(first.isNull());
    EXPECT_EQ(SystemIconProvider::dirIcon().cacheKey(), first.cacheKey());
    EXPECT_EQ(SystemIconProvider::getInstance(), SystemIconProvider::getInstance());
}
