// Apps lists on the stand-in server: an appwright project under "/apps/" whose repository
// appwright's own writer makes (the helper program aw_repo), or a list written by hand.
#pragma once

#include "updatesupport.h"

#include "updates/appssource.h"

#include <QBuffer>
#include <QImage>
#include <QSignalSpy>

namespace updtest {

struct ProjectApp
{
    QString name;
    QString author;
    QString version;
    QString hw;                    // "3866,3867"
    QStringList entries;           // files and folders of the project
    QString icon;                  // relative to the project
    bool described = true;         // with the description page "<name>.html"
};

// The app project served under "/apps/"; its files are written with `put`.
class AppsProject
{
public:
    explicit AppsProject(UpdateServer& s) : server(s) { dir = server.root + QStringLiteral("/apps"); }

    void put(const QString& relative, const QByteArray& bytes) { server.put(QStringLiteral("/apps/") + relative, bytes); }
    QByteArray bytes(const QString& relative) const { return readAll(dir + QLatin1Char('/') + relative); }

    // Publishes the apps with appwright's writer at the path on the server; its address.
    QString publish(const QList<ProjectApp>& apps, const QString& path = QStringLiteral("/files/update-arvex/apps.json"))
    {
        QStringList args{server.root + path, server.url(QStringLiteral("/apps/")), dir};
        for (const ProjectApp& a : apps)
            args << QStringList{a.name, a.author, a.version, QStringLiteral("2026-11-02"), a.icon, a.hw, a.entries.join(QLatin1Char(','))}
                            .join(QLatin1Char('|'))
                        + (a.described ? QString() : QStringLiteral("|-"));
        QDir().mkpath(QFileInfo(server.root + path).absolutePath());
        int code = -1;
        runTool(QStringLiteral(AW_REPO), args, &code);
        EXPECT_EQ(code, 0) << "aw_repo failed";
        return server.url(path);
    }

    UpdateServer& server;
    QString dir;
};

inline QByteArray pngBytes(QRgb colour)
{
    QImage image(48, 48, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The clock app: a main file, a picture and a library one folder down.
inline ProjectApp clockApp(AppsProject& project, const QByteArray& main = "-- clock 1\nreturn {}\n",
                           const QByteArray& helper = "-- util 1\n")
{
    project.put(QStringLiteral("Clock.lua"), main);
    project.put(QStringLiteral("Clock/face.png"), pngBytes(qRgb(20, 120, 200)));
    project.put(QStringLiteral("Clock/lib/util.lua"), helper);
    project.put(QStringLiteral("Clock.html"), "<html><body><h2>Clock</h2><p>A clock on the main screen.</p></body></html>");
    return {QStringLiteral("Clock"), QStringLiteral("Korvan"), QStringLiteral("1.0"), QStringLiteral("3866,3867"),
            {QStringLiteral("Clock.lua"), QStringLiteral("Clock")}, QStringLiteral("Clock/face.png")};
}

inline ProjectApp gpsApp(AppsProject& project)
{
    project.put(QStringLiteral("GpsLog.lua"), "-- gps logger\nreturn {}\n");
    project.put(QStringLiteral("GpsLog/track.lua"), "-- track\n");
    project.put(QStringLiteral("GpsLog.html"), "<html><body><p>GPS logger.</p></body></html>");
    return {QStringLiteral("Track recorder"), QStringLiteral("GPS works"), QStringLiteral("2.0"), QStringLiteral("3866"),
            {QStringLiteral("GpsLog.lua"), QStringLiteral("GpsLog")}, QString()};
}

// The apps of a list on the server, read as the companion reads them.
inline QList<LuaApp> readApps(const QString& url)
{
    AppsSource source{QUrl(url)};
    QSignalSpy done(&source, &AppsSource::finished);
    EXPECT_TRUE(source.reloadData());
    EXPECT_TRUE(waitUntil([&] { return done.count() == 1; }));
    QList<LuaApp> apps;
    EXPECT_TRUE(source.findAllApps(&apps)) << url.toStdString();
    return apps;
}

// A file of an app's tree as a catalogue gives it.
inline File appFile(const QString& destination, const QByteArray& bytes, const QString& url)
{
    File f;
    f.setDestination(destination);
    f.name = destination.mid(destination.lastIndexOf(QLatin1Char('/')) + 1);
    f.setHash(sha1(bytes));
    f.size = int(bytes.size());
    f.setUrl(url);
    return f;
}

inline int requestsFor(const UpdateServer& server, const QString& suffix)
{
    int n = 0;
    for (const QString& line : server.requests())
        if (line.endsWith(suffix))
            ++n;
    return n;
}

// Tests that share one stand-in server for their suite; each test starts from an empty
// server folder and log, with the update server setting pointing at it, and a fresh card.
class AppsServerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { server = new UpdateServer(); }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    void SetUp() override
    {
        Config::getInstance()->updateServerUrl = server->base();
        QDir(server->root).removeRecursively();
        QDir().mkpath(server->root);
        server->clearLog();
    }
    static inline UpdateServer* server = nullptr;
    Card card;
};

}  // namespace updtest
