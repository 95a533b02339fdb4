// The transmitter update catalogue read from the stand-in server: the region by the COM row's
// hardware, the language variant by the transmitter's fonts, the updates of a hardware code
// and their file trees, and refused indexes.
#include "cataloguesupport.h"

#include "updates/updatessource.h"

#include <QSignalSpy>

using namespace updtest;

// Fixture that gives a test its own server with a published catalogue of two files. load() runs
// one download and reports how it ended. What was loaded is then read through static members of
// UpdatesSource, so the results outlast the source object inside load() and are shared by
// successive loads.
class CatalogueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Config is one instance for the process, so a value set by another test would carry over
        // without this.
        Config::getInstance()->checkDev = false;
        publishCatalogue(server, {{QStringLiteral("Devices/RX/rx8.bin"), "rx", {}, {}},
                                  {QStringLiteral("Manual/guide.txt"), "guide", QStringLiteral("downloadOnly"), {}}});
    }
    // Returns true only when dataReady came. The error text is written only if the error signal
    // was sent and a target was given; on a timeout the call records a test failure, returns false
    // and leaves the text as it was.
    bool load(const Device& device, QString* error = nullptr)
    {
        UpdatesSource source;
        // Both spies are connected before reloadData, so a signal sent during that call is counted
        // too.
        QSignalSpy ready(&source, &UpdatesSource::dataReady);
        QSignalSpy failed(&source, &UpdatesSource::error);
        source.reloadData(device);
        EXPECT_TRUE(waitUntil([&] { return ready.count() > 0 || failed.count() > 0; }));
        if (error != nullptr && failed.count() > 0)
            *error = failed.first().at(0).toString();
        return ready.count() > 0;
    }
    UpdateServer server;
    Card card;
};

TEST_F(CatalogueTest, RegionAndLanguageVariant)
{
    struct Case
    {
        int comHw;
        bool fonts;
        const char* folder;
    };
    // Neighbouring cases differ in one property at a time: 0x22 gives "as" and 0x21 "eu", while
    // the fonts switch "und" to "jpn".
    const Case cases[] = {{0x22, false, "/as/und/"}, {0x21, false, "/eu/und/"}, {0x21, true, "/eu/jpn/"}, {0x22, true, "/as/jpn/"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        // The checks below read shared static data, so they make sense only after this load has
        // succeeded.
        ASSERT_TRUE(load(transmitterFor(card.root, c.comHw, c.fonts)));
        EXPECT_TRUE(UpdatesSource::dataLocation.toString().endsWith(QLatin1String(c.folder)))
            << UpdatesSource::dataLocation.toString().toStdString();
        const QList<Update> updates = UpdatesSource::findUpdatesForHw(3866);
        ASSERT_EQ(updates.size(), 1);
        // The name must end with the folder without its outer slashes: "/as/und/" becomes
        // "as/und/" by mid(1), then "as/und" by chopped(1), so the expected ending is "as/und)".
        EXPECT_TRUE(updates.first().name.endsWith(QStringLiteral("%1)").arg(QLatin1String(c.folder).mid(1).chopped(1))));
    }
}

TEST_F(CatalogueTest, UpdatesFilesAndApplications)
{
    ASSERT_TRUE(load(transmitterFor(card.root)));
    const QList<Update> mine = UpdatesSource::findUpdatesForHw(3866);
    // Must stop the test on a wrong count, because first() may not be called on an empty list.
    ASSERT_EQ(mine.size(), 1);
    const Update& u = mine.first();
    EXPECT_EQ(u.id, 7);
    EXPECT_EQ(u.update, QStringLiteral("5.7"));
    EXPECT_TRUE(u.releaseDate.isValid());
    EXPECT_EQ(u.description, QUrl(QStringLiteral("notes.html")));
    ASSERT_EQ(u.apps.size(), 1);
    EXPECT_EQ(u.apps.first().name, QStringLiteral("Clock"));
    ASSERT_NE(u.apps.first().getMainFile(), nullptr);
    EXPECT_EQ(u.apps.first().getMainFile()->destination(), QStringLiteral("Apps/Clock.lua"));

    const Folder& root = u.getRootFolder();
    QStringList names;
    for (const FSItem* item : root.getContents())
        names << item->name;
    // The root holds only the top level of the tree: "Devices/RX/rx8.bin" and "Manual/guide.txt"
    // show up as their first path parts.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Devices"), QStringLiteral("Manual")}));
    const QList<File> files = UpdatesSource::findFilesForUpdate(7);
    ASSERT_EQ(files.size(), 2);
    // The second file is the guide, published with "downloadOnly" in SetUp.
    EXPECT_EQ(files.at(1).flags, File::DownloadOnly);
    EXPECT_TRUE(UpdatesSource::findFilesForUpdate(8).isEmpty());

    // Hardware 17: the entry without an English name is left out; the one with an unreadable
    // date stays.
    const QList<Update> other = UpdatesSource::findUpdatesForHw(17);
    ASSERT_EQ(other.size(), 1);
    EXPECT_EQ(other.first().id, 9);
    EXPECT_FALSE(other.first().releaseDate.isValid());
    // Id 7 for hardware 3866 and id 9 for hardware 17; the entry left out is missing from the full
    // list as well, not just from the lookup by hardware.
    EXPECT_EQ(UpdatesSource::findAllUpdateds().size(), 2);
}

TEST_F(CatalogueTest, BadIndexesAreRefused)
{
    // The inputs go from text that is not JSON, through JSON of the wrong shape, to a region whose
    // fork list is empty.
    const QList<QByteArray> indexes = {"", "not json", "[1,2]", "{\"regions\":[]}",
                                       "{\"regions\":{\"EU\":{\"location\":\"https://x/\",\"forks\":[]}}}"};
    for (const QByteArray& index : indexes) {
        SCOPED_TRACE(index.toStdString());
        server.put(QStringLiteral("/files/update-arvex/v2/source.json"), index);
        QString error;
        EXPECT_FALSE(load(transmitterFor(card.root), &error));
        EXPECT_EQ(error, QStringLiteral("Invalid source file"));
        // A refused index must leave the static list empty; entries kept from an earlier load
        // would show up here.
        EXPECT_TRUE(UpdatesSource::findAllUpdateds().isEmpty());
    }
}

// The list is well-formed JSON, and only the destination "Config/Config.jsn" breaks the rule that
// application files go below "Apps/".
TEST_F(CatalogueTest, ApplicationFilesOutsideAppsMakeTheListInvalid)
{
    QTemporaryDir dir;
    AppsSource apps(QUrl(server.put(QStringLiteral("/files/apps-bad.json"),
                                    R"({"applications":[{"name":{"en":"Evil"},"version":"1","releaseDate":"2026-01-01",
                                        "author":"x","files":[{"url":"https://127.0.0.1/x","hash":"00","size":1,
                                        "destination":"Config/Config.jsn"}]}]})")));
    QSignalSpy done(&apps, &AppsSource::finished);
    ASSERT_TRUE(apps.reloadData());
    EXPECT_FALSE(apps.reloadData());  // one download at a time
    ASSERT_TRUE(waitUntil([&] { return done.count() == 1; }));
    QList<LuaApp> list;
    // finished reports the end of the transfer, not a usable list; the refusal appears only in
    // this return value.
    EXPECT_FALSE(apps.findAllApps(&list));
}

TEST_F(CatalogueTest, AppsListsAreReadEntryByEntryAndBrokenOnesRefused)
{
    // One application whose texts hold brackets, braces, quotes and escapes, among keys the
    // program does not know; the same list broken in several ways.
    const QByteArray app =
        R"({"id":4,"name":{"en":"Clock [\"big\"] {x}"},"version":"1.0","releaseDate":"2026-01-01","author":"a\\b",)"
        R"("extra":[[1,2],{"k":"]"}],"hw":[1,2],"files":[{"url":"https://127.0.0.1/c","hash":"00","size":1,)"
        R"("destination":"Apps/Clock.lua"}]})";
    struct Case
    {
        QByteArray list;
        // Number of entries expected. Zero is a valid result, which is why a refusal needs a value
        // of its own.
        int apps;  // -1: refused
    };
    // The first list nests another "applications" key inside "before", which must not be taken for
    // the top-level one, and repeats an entry, which must be kept twice. Among the refused lists,
    // one bad element such as the 7 spoils the whole list even though a good entry precedes it.
    const QList<Case> cases = {
        {"{\"before\":{\"applications\":[1]},\"applications\":[" + app + "," + app + "],\"after\":null}", 2},
        {" \n{ \"applications\" : [ " + app + " ] } \n", 1},
        {"{\"applications\":[]}", 0},
        {"{\"applications\":[" + app + ",]}", -1},
        {"{\"applications\":[" + app + "]", -1},
        {"{\"applications\":[" + app + "]} trailing", -1},
        {"{\"applications\":[" + app + ",7]}", -1},
        {"{\"applications\":{}}", -1},
        {"{\"other\":[]}", -1},
        {"[" + app + "]", -1},
        {"{\"applications\":[{\"id\":\"unterminated}]}", -1},
    };
    for (int i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].list.toStdString());
        // The index in the name gives a case its own address, apps-0.json to apps-10.json, so one
        // case cannot receive another's list.
        AppsSource apps(QUrl(server.put(QStringLiteral("/files/apps-%1.json").arg(i), cases[i].list)));
        QSignalSpy done(&apps, &AppsSource::finished);
        ASSERT_TRUE(apps.reloadData());
        ASSERT_TRUE(waitUntil([&] { return done.count() == 1; }));
        QList<LuaApp> list;
        // An empty list returns true and a refused one false, so callers have to test the result
        // and not the size.
        EXPECT_EQ(apps.findAllApps(&list), cases[i].apps >= 0);
        if (cases[i].apps < 0)
            continue;
        ASSERT_EQ(list.size(), cases[i].apps);
        for (const LuaApp& a : list) {
            EXPECT_EQ(a.name, QStringLiteral("Clock [\"big\"] {x}"));
            // The JSON text holds two backslashes, which decode to the single one expected here.
            EXPECT_EQ(a.author, QStringLiteral("a\\b"));
        }
        QList<LuaApp> byId;
        EXPECT_TRUE(apps.findAppsByIds({4}, &byId));
        // Both copies of id 4 are returned in the first case, so a lookup by one id can give more
        // than one entry.
        EXPECT_EQ(byId.size(), cases[i].apps);
        // Emptied so that the check below speaks only for id 5. An unknown id is no error: the
        // call still returns true.
        byId.clear();
        EXPECT_TRUE(apps.findAppsByIds({5}, &byId));
        EXPECT_TRUE(byId.isEmpty());
    }
}
