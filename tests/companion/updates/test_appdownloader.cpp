// Copying Lua apps onto a card seeded like corvina-sim's data folder, from a list made by
// appwright's repository writer: files checked with sha1sum, a second run fetches nothing,
// an update fetches only what changed, wrong bytes leave the installed version, a removal
// keeps foreign files, and destinations that would leave "Apps" are refused.
#include "appssupport.h"

#include "updates/appdownloader.h"
#include "updates/appsmanager.h"

#include <QFile>
#include <QTest>

using namespace updtest;

namespace {

struct CopyRun
{
    bool success = false;
    QString error;
    QList<int> progress;
    int finished = 0;
};

CopyRun copyApp(const QString& root, const LuaApp& app)
{
    CopyRun run;
    AppDownloader downloader(root, &app);
    QObject::connect(&downloader, &AppDownloader::filesDownloaded, [&](int n) { run.progress << n; });
    QObject::connect(&downloader, &AppDownloader::finished, [&] { ++run.finished; });
    downloader.download();
    EXPECT_TRUE(waitUntil([&] { return run.finished > 0; }, 60000));
    QCoreApplication::processEvents();
    run.success = downloader.success;
    run.error = downloader.errorString;
    EXPECT_EQ(run.finished, 1);
    return run;
}

QStringList leftovers(const QString& root)
{
    QStringList out;
    for (const QString& f : filesBelow(root))
        if (f.endsWith(QLatin1String(".jsdownload")) || f.endsWith(QLatin1String(".jsold")))
            out << f;
    return out;
}

}  // namespace

class AppCopyTest : public AppsServerTest
{
};

TEST_F(AppCopyTest, InstallSecondRunUpdateAndRemove)
{
    AppsProject project(*server);
    const QString url = project.publish({clockApp(project)});
    const QList<LuaApp> apps = readApps(url);
    ASSERT_EQ(apps.size(), 1);
    const LuaApp& clock = apps.first();
    ASSERT_NE(clock.getMainFile(), nullptr);
    EXPECT_EQ(clock.getMainFile()->destination(), QStringLiteral("Apps/Clock.lua"));
    EXPECT_FALSE(clock.isInstalled(card.root));

    const QStringList files = {QStringLiteral("Clock.lua"), QStringLiteral("Clock/face.png"), QStringLiteral("Clock/lib/util.lua")};
    CopyRun run = copyApp(card.root, clock);
    EXPECT_TRUE(run.success) << run.error.toStdString();
    EXPECT_EQ(run.progress, (QList<int>{1, 2, 3}));
    for (const QString& f : files) {
        EXPECT_EQ(sha1sum(card.path(QStringLiteral("Apps/") + f)), sha1(project.bytes(f))) << f.toStdString();
        EXPECT_EQ(requestsFor(*server, QStringLiteral("/apps/") + f), 1) << f.toStdString();
    }
    EXPECT_TRUE(clock.isInstalled(card.root));
    EXPECT_TRUE(leftovers(card.root).isEmpty()) << leftovers(card.root).join(QLatin1Char(',')).toStdString();

    // Everything is current: counted one by one, nothing fetched.
    server->clearLog();
    run = copyApp(card.root, clock);
    EXPECT_TRUE(run.success);
    EXPECT_EQ(run.progress, (QList<int>{1, 2, 3}));
    EXPECT_TRUE(server->requests().isEmpty()) << server->requests().join(QLatin1Char(',')).toStdString();

    // A new version changes the main file only: that file alone is fetched.
    clockApp(project, "-- clock 2\nreturn {}\n");
    const QList<LuaApp> newer = readApps(project.publish({clockApp(project, "-- clock 2\nreturn {}\n")}));
    server->clearLog();
    run = copyApp(card.root, newer.first());
    EXPECT_TRUE(run.success) << run.error.toStdString();
    EXPECT_EQ(server->requests(), QStringList{QStringLiteral("/apps/Clock.lua")});
    EXPECT_EQ(sha1sum(card.path(QStringLiteral("Apps/Clock.lua"))), sha1("-- clock 2\nreturn {}\n"));

    // Removing keeps the user's own file and its folder; the app's other files and the
    // folders they leave empty go.
    ASSERT_TRUE(writeBytes(card.path(QStringLiteral("Apps/Clock/notes.txt")), "mine"));
    AppsManager manager;
    manager.setTransmitterPath(card.root);
    EXPECT_TRUE(manager.doRemoveApp(newer.first()));
    EXPECT_FALSE(QFile::exists(card.path(QStringLiteral("Apps/Clock.lua"))));
    EXPECT_FALSE(QFile::exists(card.path(QStringLiteral("Apps/Clock/face.png"))));
    EXPECT_FALSE(QFileInfo::exists(card.path(QStringLiteral("Apps/Clock/lib"))));
    EXPECT_EQ(readAll(card.path(QStringLiteral("Apps/Clock/notes.txt"))), QByteArray("mine"));
    EXPECT_TRUE(QFileInfo(card.path(QStringLiteral("Apps"))).isDir());
    EXPECT_FALSE(newer.first().isInstalled(card.root));
}

TEST_F(AppCopyTest, WrongBytesLeaveTheInstalledVersion)
{
    AppsProject project(*server);
    const QList<LuaApp> v1 = readApps(project.publish({clockApp(project)}));
    ASSERT_TRUE(copyApp(card.root, v1.first()).success);
    const QString oldMain = sha1sum(card.path(QStringLiteral("Apps/Clock.lua")));
    const QString oldUtil = sha1sum(card.path(QStringLiteral("Apps/Clock/lib/util.lua")));

    // Version 2 changes both Lua files; the server then hands out other bytes for util.lua
    // than the list's hash says.
    const QList<LuaApp> v2 = readApps(project.publish({clockApp(project, "-- clock 2\n", "-- util 2\n")}));
    project.put(QStringLiteral("Clock/lib/util.lua"), "-- tampered\n");
    server->clearLog();
    const CopyRun run = copyApp(card.root, v2.first());
    EXPECT_FALSE(run.success);
    EXPECT_EQ(run.error, QStringLiteral("File \"util.lua\" hash validation failed."));
    EXPECT_EQ(run.progress.last(), 3);
    EXPECT_EQ(requestsFor(*server, QStringLiteral("/apps/Clock/lib/util.lua")), 3);
    // The verified new main file was not put in place either: the installed version stays whole.
    EXPECT_EQ(sha1sum(card.path(QStringLiteral("Apps/Clock.lua"))), oldMain);
    EXPECT_EQ(sha1sum(card.path(QStringLiteral("Apps/Clock/lib/util.lua"))), oldUtil);
    EXPECT_TRUE(v2.first().isInstalled(card.root));
    EXPECT_TRUE(leftovers(card.root).isEmpty()) << leftovers(card.root).join(QLatin1Char(',')).toStdString();
}

TEST_F(AppCopyTest, DestinationsLeavingAppsAreRefused)
{
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    const QString configHash = sha1sum(card.path(QStringLiteral("Config.jsn")));
    const QByteArray evil = "-- evil\n";
    const QString evilUrl = server->put(QStringLiteral("/evil.lua"), evil);
    struct Case
    {
        const char* destination;
        const char* linkName;  // a link made in the card's Apps folder first
        bool linkOutside;      // to a folder off the card, else to the card's root
    };
    const Case cases[] = {
        {"Apps/../Config.jsn", nullptr, false},
        {"Apps/x\\..\\..\\Config.jsn", nullptr, false},
        {"Apps/./../Config.jsn", nullptr, false},
        {"Apps//Config.jsn", nullptr, false},
        {"Apps/out/evil.lua", "out", true},
        {"Apps/top/Config.jsn", "top", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destination);
        if (c.linkName != nullptr) {
            ASSERT_TRUE(QFile::link(c.linkOutside ? outside.path() : card.root, card.path(QStringLiteral("Apps/") + QLatin1String(c.linkName))));
        }
        LuaApp app;
        app.name = QStringLiteral("Evil");
        const File f = appFile(QString::fromLatin1(c.destination), evil, evilUrl);
        app.root.addItem(f, f.destination());
        server->clearLog();
        const CopyRun run = copyApp(card.root, app);
        EXPECT_FALSE(run.success);
        EXPECT_TRUE(run.error.contains(QStringLiteral("is not a path in the transmitter's Apps folder"))) << run.error.toStdString();
        EXPECT_TRUE(server->requests().isEmpty());
        EXPECT_EQ(sha1sum(card.path(QStringLiteral("Config.jsn"))), configHash);
        EXPECT_TRUE(filesBelow(outside.path()).isEmpty());
        if (c.linkName != nullptr)
            QFile::remove(card.path(QStringLiteral("Apps/") + QLatin1String(c.linkName)));
    }

    // "Apps" itself leading off the card: nothing is written there, nothing removed there.
    ASSERT_TRUE(QDir(card.path(QStringLiteral("Apps"))).removeRecursively());
    ASSERT_TRUE(writeBytes(outside.filePath(QStringLiteral("evil.lua")), "keep"));
    ASSERT_TRUE(QFile::link(outside.path(), card.path(QStringLiteral("Apps"))));
    LuaApp app;
    app.name = QStringLiteral("Evil");
    const File f = appFile(QStringLiteral("Apps/evil.lua"), evil, evilUrl);
    app.root.addItem(f, f.destination());
    const CopyRun run = copyApp(card.root, app);
    EXPECT_FALSE(run.success);
    EXPECT_EQ(readAll(outside.filePath(QStringLiteral("evil.lua"))), QByteArray("keep"));
    EXPECT_FALSE(app.isInstalled(card.root));
    AppsManager manager;
    manager.setTransmitterPath(card.root);
    EXPECT_FALSE(manager.doRemoveApp(app));
    EXPECT_EQ(readAll(outside.filePath(QStringLiteral("evil.lua"))), QByteArray("keep"));
}

TEST_F(AppCopyTest, CancelEndsOnceAndWritesNothing)
{
    AppsProject project(*server);
    ProjectApp big = clockApp(project);
    project.put(QStringLiteral("Clock/big.bin"), QByteArray(400000, 'b'));
    const QList<LuaApp> apps = readApps(project.publish({big}));
    // The big file is served stalling: the copy hangs on it until cancelled.
    QString json = QString::fromUtf8(readAll(server->root + QStringLiteral("/files/update-arvex/apps.json")));
    json.replace(server->url(QStringLiteral("/apps/Clock/big.bin")), server->url(QStringLiteral("/stall/apps/Clock/big.bin")));
    server->put(QStringLiteral("/files/update-arvex/apps.json"), json.toUtf8());
    const QList<LuaApp> stalling = readApps(server->url(QStringLiteral("/files/update-arvex/apps.json")));
    ASSERT_EQ(stalling.size(), 1);

    AppDownloader downloader(card.root, &stalling.first());
    QList<int> progress;
    int finished = 0;
    QObject::connect(&downloader, &AppDownloader::filesDownloaded, [&](int n) { progress << n; });
    QObject::connect(&downloader, &AppDownloader::finished, [&] { ++finished; });
    downloader.download();
    // The files go one after the other: those before the big one are done once it is asked for.
    ASSERT_TRUE(waitUntil([&] { return requestsFor(*server, QStringLiteral("/stall/apps/Clock/big.bin")) == 1; }));
    const QList<int> before = progress;
    downloader.cancel();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(downloader.success);
    EXPECT_EQ(downloader.errorString, QStringLiteral("Download aborted."));
    downloader.cancel();
    // Whatever the cancels left queued (endings of transfers, deletions) has run.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(progress, before);
    // Files fetched before the cancel were never put in place.
    EXPECT_FALSE(QFile::exists(card.path(QStringLiteral("Apps/Clock.lua"))));
    EXPECT_TRUE(leftovers(card.root).isEmpty()) << leftovers(card.root).join(QLatin1Char(',')).toStdString();
}

TEST_F(AppCopyTest, AFolderThatCannotBeMadeFailsTheCopyOnce)
{
    AppsProject project(*server);
    const QList<LuaApp> apps = readApps(project.publish({clockApp(project)}));
    // A file stands where the app's folder belongs.
    ASSERT_TRUE(writeBytes(card.path(QStringLiteral("Apps/Clock")), "not a folder"));
    const CopyRun run = copyApp(card.root, apps.first());
    EXPECT_FALSE(run.success);
    EXPECT_EQ(run.error, QStringLiteral("Unable to create folder %1.").arg(card.path(QStringLiteral("Apps/Clock"))));
    // The main file beside it was not put in place on its own.
    EXPECT_FALSE(QFile::exists(card.path(QStringLiteral("Apps/Clock.lua"))));
    EXPECT_EQ(readAll(card.path(QStringLiteral("Apps/Clock"))), QByteArray("not a folder"));
    EXPECT_TRUE(leftovers(card.root).isEmpty());
}

TEST_F(AppCopyTest, AFileThatCannotBePutInPlaceRestoresTheFilesAlreadyReplaced)
{
    AppsProject project(*server);
    const QList<LuaApp> v1 = readApps(project.publish({clockApp(project)}));
    ASSERT_TRUE(copyApp(card.root, v1.first()).success);
    const QString oldFace = sha1sum(card.path(QStringLiteral("Apps/Clock/face.png")));

    // Version 2 brings a new picture and a new file whose place on the card is taken by a
    // folder of the user's: the picture goes in first, the new file cannot follow.
    ProjectApp v2 = clockApp(project, "-- clock 2\n");
    project.put(QStringLiteral("Clock/face.png"), pngBytes(qRgb(200, 20, 20)));
    project.put(QStringLiteral("Clock/new.lua"), "-- new\n");
    const QList<LuaApp> apps = readApps(project.publish({v2}));
    ASSERT_TRUE(writeBytes(card.path(QStringLiteral("Apps/Clock/new.lua/mine.txt")), "user"));
    const CopyRun run = copyApp(card.root, apps.first());
    EXPECT_FALSE(run.success);
    EXPECT_EQ(run.error, QStringLiteral("Unable to save output file '%1'.").arg(card.path(QStringLiteral("Apps/Clock/new.lua"))));
    EXPECT_EQ(sha1sum(card.path(QStringLiteral("Apps/Clock/face.png"))), oldFace);
    EXPECT_EQ(readAll(card.path(QStringLiteral("Apps/Clock.lua"))), QByteArray("-- clock 1\nreturn {}\n"));
    EXPECT_EQ(readAll(card.path(QStringLiteral("Apps/Clock/new.lua/mine.txt"))), QByteArray("user"));
    EXPECT_TRUE(leftovers(card.root).isEmpty()) << leftovers(card.root).join(QLatin1Char(',')).toStdString();
}
