// The merged apps list: the default list fetched alone first, the user's lists after it,
// lists that repeat a main-file name refused whole, a failing default list that does not
// stop the others, and the roles a row answers for the card.
#include "appssupport.h"

#include "updates/appslistmodel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>
#include <QVersionNumber>

using namespace updtest;

namespace {

// One entry for handList. hw is a raw JSON value so that a test can give a single number as well
// as an array, and an empty minfw leaves the key out of the entry.
struct HandApp
{
    QString name;
    QString main;  // destination of the main file
    QJsonValue hw;
    QString minfw;
    QString author = QStringLiteral("Someone");
};

// A list written by hand; every file is served from "/hand/".
QString handList(UpdateServer& server, const QString& path, const QList<HandApp>& apps)
{
    QJsonArray list;
    for (const HandApp& a : apps) {
        // The name is part of the content, so apps with different names have different hashes.
        // Size and hash are taken from the very bytes handed to the server, which keeps the entry
        // consistent with its file: "One" gives "-- One" and a line end, 7 bytes.
        const QByteArray bytes = ("-- " + a.name + "\n").toUtf8();
        const QString url = server.put(QStringLiteral("/hand/") + a.main, bytes);
        QJsonObject entry{{QStringLiteral("name"), QJsonObject{{QStringLiteral("en"), a.name}}},
                          {QStringLiteral("version"), QStringLiteral("1.0")},
                          {QStringLiteral("releaseDate"), QStringLiteral("2026-10-01")},
                          {QStringLiteral("author"), a.author},
                          {QStringLiteral("hw"), a.hw},
                          {QStringLiteral("files"), QJsonArray{QJsonObject{{QStringLiteral("url"), url},
                                                                           {QStringLiteral("hash"), sha1(bytes)},
                                                                           {QStringLiteral("size"), int(bytes.size())},
                                                                           {QStringLiteral("destination"), a.main}}}}};
        if (!a.minfw.isEmpty())
            entry.insert(QStringLiteral("minfw"), a.minfw);
        list.append(entry);
    }
    // The returned address is what the tests pass to the model as a source and expect to read
    // again in its messages.
    return server.put(path, QJsonDocument(QJsonObject{{QStringLiteral("applications"), list}}).toJson());
}

// Reads the display role row by row, so the result also shows the order in which the sources were
// merged.
QStringList names(const AppsListModel& model)
{
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row)
        out << model.index(row).data().toString();
    return out;
}

// Drives the model as a view would, by asking canFetchMore and calling fetchMore. Returns false
// only when a wait runs out; a model with nothing to fetch gives true at once.
bool loadAll(AppsListModel& model)
{
    while (model.canFetchMore(QModelIndex())) {
        model.fetchMore(QModelIndex());
        // The wait covers all sources and not just the one fetched first, so the model has to go
        // on to the later ones without another fetchMore. A failed source counts as finished;
        // otherwise one missing list would hold up the loop until the time limit.
        if (!waitUntil([&] {
                for (const AppsSource* s : model.appSources())
                    if (!s->loaded && !s->failed)
                        return false;
                return true;
            }))
            return false;
        // Lets events that are already queued run before the model is asked again whether there is
        // more.
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    return true;
}

}  // namespace

// Adds nothing to AppsServerTest, whose server and card the tests use; it gives these tests a
// suite name of their own.
class AppsListTest : public AppsServerTest
{
};

// Five entries are passed and three become sources, because the two that are no absolute address
// are dropped. The default list is named explicitly here and keeps its second place instead of
// being added again, so the user's own list is the one fetched first.
TEST_F(AppsListTest, DefaultListFirstCustomListsAfterDuplicatesRefused)
{
    AppsProject project(*server);
    project.publish({clockApp(project)});
    const QString own = project.publish({gpsApp(project)}, QStringLiteral("/lists/own.json"));
    // The default list under another spelling: a second source, refused whole once merged.
    QString shouted = AppsListModel::defaultSource();
    // Only the first five characters change, so this source delivers the same list again and its
    // apps repeat main files that are already merged.
    shouted.replace(0, 5, QStringLiteral("HTTPS"));
    AppsListModel model;
    QSignalSpy errors(&model, &AppsListModel::error);
    QSignalSpy warnings(&model, &AppsListModel::warning);
    QSignalSpy loaded(&model, &AppsListModel::appsLoaded);
    model.setCustomAppSources({own, AppsListModel::defaultSource(), shouted, QStringLiteral("not a url"), QStringLiteral("relative/list.json")});
    ASSERT_EQ(model.appSources().size(), 3);
    EXPECT_EQ(model.appSources().at(0)->url.toString(), own);
    EXPECT_EQ(model.appSources().at(1)->url.toString(), AppsListModel::defaultSource());
    // Setting the sources only registers them. Nothing is downloaded and no row exists until
    // fetchMore is called.
    EXPECT_TRUE(model.canFetchMore(QModelIndex()));
    EXPECT_EQ(model.rowCount(), 0);

    ASSERT_TRUE(loadAll(model));
    EXPECT_FALSE(model.canFetchMore(QModelIndex()));
    // The rows follow the order of the sources: the app of the own list comes first, then the one
    // of the default list. The third source adds no row.
    EXPECT_EQ(names(model), (QStringList{QStringLiteral("Track recorder"), QStringLiteral("Clock")}));
    // The first source was fetched alone, the others after it had finished.
    const QStringList requests = server->requests();
    // Only a lower bound is checked, as the point is which request came first.
    ASSERT_GE(requests.size(), 3);
    EXPECT_EQ(requests.first(), QStringLiteral("/lists/own.json"));
    // appsLoaded is emitted once per source, the refused one included.
    EXPECT_EQ(loaded.count(), 3);
    // Every list downloaded: the refusal of one is a warning, not a failed download.
    EXPECT_EQ(errors.count(), 0);
    ASSERT_EQ(warnings.count(), 1);
    // The address is read from the source and not from the text passed in, because QUrl keeps the
    // scheme in lower case and the two spellings would not match.
    EXPECT_EQ(warnings.first().at(0).toString(),
              QStringLiteral("Apps list already contains an app with the same filename as another app in source \"%1\". "
                             "This source will be ignored.")
                  .arg(model.appSources().at(2)->url.toString()));

    // Without custom lists only the default list is there.
    model.setCustomAppSources({});
    // New sources replace the earlier ones and empty the rows at once, before anything is fetched
    // again.
    ASSERT_EQ(model.appSources().size(), 1);
    EXPECT_EQ(model.rowCount(), 0);
    ASSERT_TRUE(loadAll(model));
    EXPECT_EQ(names(model), QStringList{QStringLiteral("Clock")});
}

// The default list is never published here, so its download fails. The model adds it although the
// test does not name it, which makes four sources with four different outcomes: failed, accepted,
// refused for a repeated name and refused for its form.
TEST_F(AppsListTest, FailingDefaultListAndInvalidListsDoNotStopTheOthers)
{
    // The two main files share the base name "demo" and differ only in the extension. That is no
    // repetition, so both apps have to be listed.
    const QString own = handList(*server, QStringLiteral("/lists/own.json"),
                                 {{QStringLiteral("Demo source"), QStringLiteral("Apps/demo.lua"), 3866, {}},
                                  {QStringLiteral("Demo compiled"), QStringLiteral("Apps/demo.lc"), 3866, {}}});
    // "One" and "Three" claim the same main file. The whole source is refused for it, so "Two",
    // which has a name of its own, is not listed either.
    const QString twice = handList(*server, QStringLiteral("/lists/twice.json"),
                                   {{QStringLiteral("One"), QStringLiteral("Apps/same.lua"), 3866, {}},
                                    {QStringLiteral("Two"), QStringLiteral("Apps/other.lua"), 3866, {}},
                                    {QStringLiteral("Three"), QStringLiteral("Apps/same.lua"), 3866, {}}});
    // This is valid JSON, but "applications" is a number where a list belongs. It shows that a
    // download that succeeds can still be refused on its content.
    const QString broken = server->put(QStringLiteral("/lists/broken.json"), "{\"applications\": 5}");
    AppsListModel model;
    QSignalSpy errors(&model, &AppsListModel::error);
    QSignalSpy warnings(&model, &AppsListModel::warning);
    model.setCustomAppSources({own, twice, broken});
    ASSERT_TRUE(loadAll(model));
    EXPECT_EQ(names(model), (QStringList{QStringLiteral("Demo source"), QStringLiteral("Demo compiled")}));
    // The missing default list failed to download; the list with a repeated name and the list
    // that is no list were downloaded and refused.
    ASSERT_EQ(errors.count(), 1);
    EXPECT_TRUE(errors.first().at(0).toString().contains(AppsListModel::defaultSource()))
        << errors.first().at(0).toString().toStdString();
    // The messages are collected and searched, so the test does not depend on which of the two
    // lists is refused first.
    QStringList messages;
    for (const QList<QVariant>& e : warnings)
        messages << e.at(0).toString();
    ASSERT_EQ(messages.size(), 2) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(messages.contains(QStringLiteral("Source \"%1\" is not valid app source. This source contains more apps with the "
                                                 "same filename and will be ignored.")
                                      .arg(twice)));
    EXPECT_TRUE(messages.contains(QStringLiteral("Source \"%1\" is not valid app source.").arg(broken)));
}

// appwright writes an app that is only a folder (its main file one level down, where the
// transmitter never looks): the manager lists the others and names that app and why.
TEST_F(AppsListTest, AnAppWithoutAMainFileIsLeftOutAndNamedTheOthersListed)
{
    AppsProject project(*server);
    // On the card this file would be "Apps/Gauges/main.lua", one folder too deep to count as a
    // main file.
    project.put(QStringLiteral("Gauges/main.lua"), "-- gauges\nreturn {}\n");
    project.put(QStringLiteral("Gauges/dial.png"), pngBytes(qRgb(0, 0, 0)));
    const ProjectApp gauges{QStringLiteral("Gauges"), QStringLiteral("Korvan"), QStringLiteral("1.1"), QStringLiteral("3866"),
                            {QStringLiteral("Gauges")}, QString()};
    // The faulty app stands between two good ones, so the test also shows that reading goes on
    // after it.
    project.publish({clockApp(project), gauges, gpsApp(project)});
    AppsListModel model;
    QSignalSpy errors(&model, &AppsListModel::error);
    QSignalSpy warnings(&model, &AppsListModel::warning);
    model.setCustomAppSources({});
    ASSERT_TRUE(loadAll(model));
    // Only the app itself is dropped and the rows close up. A repeated main-file name, by
    // contrast, costs a source all its apps.
    EXPECT_EQ(names(model), (QStringList{QStringLiteral("Clock"), QStringLiteral("Track recorder")}));
    EXPECT_EQ(errors.count(), 0);
    ASSERT_EQ(warnings.count(), 1);
    EXPECT_EQ(warnings.first().at(0).toString(),
              QStringLiteral("Source \"%1\": these apps have no main file (a \".lua\" or \".lc\" file directly in \"Apps\") "
                             "and are not listed: \"Gauges\".")
                  .arg(AppsListModel::defaultSource()));
}

// The rows the model reads from a list, one application at a time, are the applications
// the same list gives when read as one whole document: every field and every file.
TEST_F(AppsListTest, TheRowsAreTheAppsOfTheWholeDocument)
{
    AppsProject project(*server);
    const QString written = project.publish({clockApp(project), gpsApp(project)});
    // The entries cover what the published list may not: a name with letters outside ASCII, two
    // hardware ids in an array, a minimum firmware, and a compiled main file next to a source one.
    const QString hand = handList(*server, QStringLiteral("/lists/hand.json"),
                                  {{QStringLiteral("Demo \u00e9t\u00e9"), QStringLiteral("Apps/demo.lua"), QJsonArray{3866, 17}, QStringLiteral("5.3")},
                                   {QStringLiteral("Compiled"), QStringLiteral("Apps/demo.lc"), 3866, {}}});
    AppsListModel model;
    model.setCustomAppSources({hand});
    ASSERT_TRUE(loadAll(model));
    ASSERT_EQ(model.rowCount(), 4);
    // Counts on through both lists. The default list was not named in the call and comes before
    // the user's, which is why the loop takes the published list first.
    int row = 0;
    for (const QString& url : {written, hand}) {
        // Reads the file from the server's folder by the path of its address, so the comparison
        // uses the same bytes that the model downloaded.
        const QByteArray bytes = readAll(server->root + QUrl(url).path());
        const QJsonArray entries = QJsonDocument::fromJson(bytes).object().value(QStringLiteral("applications")).toArray();
        ASSERT_FALSE(entries.isEmpty()) << url.toStdString();
        // The reader gets the list's own address, because relative addresses in the entries
        // resolve against it.
        const AppsSource reader{QUrl(url)};
        for (const QJsonValue& entry : entries) {
            LuaApp whole;
            bool found = false;
            // takeApp reports through its return value and through found; both have to be true
            // before whole may be compared.
            ASSERT_TRUE(reader.takeApp(entry.toObject(), nullptr, &whole, &found));
            ASSERT_TRUE(found);
            const LuaApp* read = model.appAt(row++);
            ASSERT_NE(read, nullptr);
            // The fields are compared one by one below as well, so the test does not rest on what
            // operator== takes into account.
            EXPECT_TRUE(*read == whole) << whole.name.toStdString();
            EXPECT_EQ(read->description(), whole.description());
            EXPECT_EQ(read->previewIcon(), whole.previewIcon());
            EXPECT_EQ(read->minfw, whole.minfw);
            const QList<File> readFiles = LuaApp::getAllFilesPrivate(read->root);
            const QList<File> wholeFiles = LuaApp::getAllFilesPrivate(whole.root);
            // Has to stop the test on a difference, since the loop indexes both lists with the
            // same i.
            ASSERT_EQ(readFiles.size(), wholeFiles.size());
            for (int i = 0; i < readFiles.size(); ++i) {
                EXPECT_EQ(readFiles[i].name, wholeFiles[i].name);
                EXPECT_EQ(readFiles[i].destination(), wholeFiles[i].destination());
                EXPECT_EQ(readFiles[i].url(), wholeFiles[i].url());
                EXPECT_EQ(readFiles[i].hash(), wholeFiles[i].hash());
                EXPECT_EQ(readFiles[i].size, wholeFiles[i].size);
                EXPECT_EQ(readFiles[i].flags, wholeFiles[i].flags);
                EXPECT_EQ(readFiles[i].description(), wholeFiles[i].description());
            }
        }
    }
}

// An app keeps its description and icon addresses as the list's texts and resolves them
// against the list's address when asked: the same addresses as resolving them on reading.
TEST(AppsListAddresses, ResolvedWhenAskedAsWhenRead)
{
    const QUrl list(QStringLiteral("https://lists.example.invalid/repo/apps.json"));
    struct Case
    {
        QJsonValue description;  // undefined: absent
        QJsonValue icon;         // undefined: absent
    };
    // The icon and page texts cover the forms of a relative address. Against a list at
    // "/repo/apps.json", "Clock.html" becomes "/repo/Clock.html", "/top/icon.png" replaces the
    // whole path, "../" leads out of "/repo", and "//host.invalid/i.png" keeps only the scheme.
    // Absent values and values of the wrong type are covered too.
    const Case cases[] = {
        {QJsonObject{{QStringLiteral("en"), QStringLiteral("Clock.html")}}, QStringLiteral("Clock/icon.png")},
        {QJsonObject{{QStringLiteral("en"), QStringLiteral("https://other.invalid/d.html")}}, QStringLiteral("/top/icon.png")},
        {QJsonValue::Undefined, QJsonValue::Undefined},
        {QJsonObject{{QStringLiteral("de"), QStringLiteral("nur.html")}}, QStringLiteral("")},
        {QStringLiteral("not localised.html"), 5},
        {QJsonObject{{QStringLiteral("en"), QStringLiteral("../\u00e9t\u00e9 page.html?x=1#top")}}, QStringLiteral("//host.invalid/i.png")},
    };
    const AppsSource reader{list};
    for (const Case& c : cases) {
        // Names the failing case by its JSON. QJsonObject leaves undefined values out, so an
        // absent text shows as an absent key.
        SCOPED_TRACE(QJsonDocument(QJsonObject{{QStringLiteral("d"), c.description}, {QStringLiteral("i"), c.icon}})
                         .toJson(QJsonDocument::Compact)
                         .toStdString());
        // Carries the fields the cases have in common. The single file lies directly in "Apps", so
        // the app has a main file and takeApp can find it.
        QJsonObject entry{{QStringLiteral("name"), QJsonObject{{QStringLiteral("en"), QStringLiteral("A")}}},
                          {QStringLiteral("version"), QStringLiteral("1.0")},
                          {QStringLiteral("releaseDate"), QStringLiteral("2026-10-01")},
                          {QStringLiteral("author"), QStringLiteral("B")},
                          {QStringLiteral("files"), QJsonArray{QJsonObject{{QStringLiteral("url"), QStringLiteral("a.lua")},
                                                                           {QStringLiteral("hash"), QStringLiteral("00")},
                                                                           {QStringLiteral("size"), 1},
                                                                           {QStringLiteral("destination"), QStringLiteral("Apps/a.lua")}}}}};
        if (!c.description.isUndefined())
            entry.insert(QStringLiteral("description"), c.description);
        if (!c.icon.isUndefined())
            entry.insert(QStringLiteral("previewIcon"), c.icon);
        LuaApp app;
        bool found = false;
        ASSERT_TRUE(reader.takeApp(entry, nullptr, &app, &found));
        ASSERT_TRUE(found);
        // The choice of language is left to the function the program itself offers for it, so the
        // expectation holds whichever text it picks and the test looks only at the resolving.
        const QString description = CatalogueTexts::localised(entry.value(QStringLiteral("description"))).toString();
        // Without a page the app has no description address (never the list's own).
        EXPECT_EQ(app.description(), description.isEmpty() ? QUrl() : list.resolved(QUrl(description)));
        // An icon that is not a string, such as the number 5, counts as no icon and gives an empty
        // address.
        EXPECT_EQ(app.previewIcon(), c.icon.isString() ? list.resolved(QUrl(c.icon.toString())) : QUrl());
        // Since the addresses are resolved on demand, a copy must carry the base address along
        // with the texts.
        const LuaApp copy = app;
        EXPECT_EQ(copy.description(), app.description());
        EXPECT_EQ(copy.previewIcon(), app.previewIcon());
    }
    // An app that was never read from a list has nothing to resolve and has to answer with empty
    // addresses.
    EXPECT_EQ(LuaApp().description(), QUrl());
    EXPECT_EQ(LuaApp().previewIcon(), QUrl());
}

TEST_F(AppsListTest, RowsAnswerTheirRolesForTheCard)
{
    AppsProject project(*server);
    project.publish({clockApp(project), gpsApp(project)});
    AppsListModel model;
    model.transmitterPath = card.root;
    model.setCustomAppSources({});
    ASSERT_TRUE(loadAll(model));
    ASSERT_EQ(model.rowCount(), 2);
    const QModelIndex clock = model.index(0);
    const QModelIndex gps = model.index(1);
    EXPECT_EQ(clock.data(AppsListModel::VersionRole).toString(), QStringLiteral("1.0"));
    EXPECT_EQ(gps.data(AppsListModel::AuthorRole).toString(), QStringLiteral("GPS works"));
    EXPECT_EQ(clock.data(AppsListModel::HardwareIdsRole).value<QList<int>>(), (QList<int>{3866, 3867}));
    // The published app names no minimum firmware; the role answers with a null version, which is
    // not the same as version 0.
    EXPECT_TRUE(clock.data(AppsListModel::MinFirmwareRole).value<QVersionNumber>().isNull());
    EXPECT_FALSE(clock.data(AppsListModel::InstalledRole).toBool());
    EXPECT_FALSE(clock.data(AppsListModel::UpToDateRole).toBool());
    // A role the model does not know gives an invalid QVariant.
    EXPECT_FALSE(clock.data(Qt::UserRole + 40).isValid());

    // The file is written after the list was loaded and nothing tells the model. The roles still
    // change, so they have to look at the card each time they are asked.
    ASSERT_TRUE(writeBytes(card.path(QStringLiteral("Apps/Clock.lua")), project.bytes(QStringLiteral("Clock.lua"))));
    EXPECT_TRUE(clock.data(AppsListModel::InstalledRole).toBool());
    EXPECT_TRUE(clock.data(AppsListModel::UpToDateRole).toBool());
    // Any other content in the main file leaves the app installed but no longer up to date.
    ASSERT_TRUE(writeBytes(card.path(QStringLiteral("Apps/Clock.lua")), "-- changed by hand\n"));
    EXPECT_TRUE(clock.data(AppsListModel::InstalledRole).toBool());
    EXPECT_FALSE(clock.data(AppsListModel::UpToDateRole).toBool());

    // The icon: asked once, null until it arrives, then announced. A request goes out through
    // the program's shared network manager as soon as it is made: its replies still running
    // show whether one was asked for.
    const QNetworkAccessManager* network = Config::getInstance()->networkManager;
    ASSERT_NE(network, nullptr);
    const auto running = [network] {
        int n = 0;
        for (const QNetworkReply* reply : network->findChildren<QNetworkReply*>())
            n += reply->isRunning();
        return n;
    };
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Empties the log so that the last check sees only the request for the icon.
    server->clearLog();
    EXPECT_TRUE(clock.data(Qt::DecorationRole).value<QPixmap>().isNull());
    EXPECT_EQ(running(), 1);
    ASSERT_TRUE(waitUntil([&] { return changed.count() == 1; }));
    // The third argument of dataChanged holds the roles; only the decoration is announced, so a
    // view need not ask for the others again.
    EXPECT_EQ(changed.first().at(2).value<QList<int>>(), QList<int>{Qt::DecorationRole});
    const QPixmap icon = clock.data(Qt::DecorationRole).value<QPixmap>();
    EXPECT_EQ(icon.size(), QSize(48, 48));
    // The value is dropped on purpose. The call is made only to see whether it starts another
    // download, which the running replies and the server's log then rule out.
    clock.data(Qt::DecorationRole);
    EXPECT_EQ(running(), 0) << "the icon was asked for again";
    EXPECT_EQ(server->requests(), QStringList{QStringLiteral("/apps/Clock/face.png")});
}
