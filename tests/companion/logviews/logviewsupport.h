// Helpers of the log-view tests: a telemetry model behind a hub, GPS tracks, the tile server
// on 127.0.0.1, captured log lines and Python helpers.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include "shell/config.h"
#include "shell/widgetmanager.h"
#include "telemetry/telemetrydata.h"
#include "viewer/maptilecache.h"

namespace logviews {

// Ids of the test logs' sensors: a variometer and an IMU.
constexpr uint32_t kVario = 0x00050001;
constexpr uint32_t kImu = 0x00070001;

inline TelemetrySensor sensor(uint32_t id, const QString& name, const QList<TelemetryVar>& vars)
{
    TelemetrySensor s(id, name);
    for (TelemetryVar v : vars) {
        v.setSensorID(id);
        s.addVariable(v, false);
    }
    return s;
}

// Numeric items (16-bit with the given decimals) at times ms with raw values.
inline TelemetryVar numeric(int param, const QString& name, const QString& unit,
                            const QList<QPair<qint64, int>>& items, int decimals = 0)
{
    TelemetryVar var(param, name, unit);
    for (const auto& item : items)
        var.addItem(TelemetryItem(TelemetryItem::Int16, decimals, item.second, item.first), true);
    return var;
}

// A GPS coordinate variable of fixes (time ms, degrees).
inline TelemetryVar coordinate(int param, const QString& name, bool longitude, const QList<QPair<qint64, double>>& fixes)
{
    TelemetryVar var(param, name, QString());
    for (const auto& fix : fixes)
        var.addItem(TelemetryItem::fromGPS(fix.second, longitude, fix.first), true);
    return var;
}

// Waits, processing events, until done() or the time is up.
inline bool waitFor(const std::function<bool()>& done, int ms = 30000)
{
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Every message written to Qt's logger while alive.
class LogCapture
{
public:
    LogCapture()
    {
        lines().clear();
        previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
            lines().append(text);
        });
    }
    ~LogCapture() { qInstallMessageHandler(previous); }
    static QStringList& lines()
    {
        static QStringList all;
        return all;
    }
    bool contains(const QString& text) const
    {
        for (const QString& line : lines())
            if (line.contains(text))
                return true;
        return false;
    }

private:
    QtMessageHandler previous = nullptr;
};

// The tile services on 127.0.0.1 (tileserver.py), with its request log.
class TileServer
{
public:
    TileServer()
    {
        log = dir.filePath(QStringLiteral("requests.log"));
        process.start(QStringLiteral(LOGVIEWS_PYTHON),
                      {QStringLiteral(LOGVIEWS_TEST_DIR "/tileserver.py"), log});
        if (process.waitForReadyRead(10000))
            port = process.readLine().trimmed().toInt();
    }
    ~TileServer()
    {
        process.kill();
        process.waitForFinished(5000);
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(port); }
    QStringList requests() const
    {
        QFile file(log);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    int port = 0;

private:
    QTemporaryDir dir;
    QString log;
    QProcess process;
};

inline const QString kKey = QStringLiteral("K3y-of-the-test_0123456789abcdefghijklm");

// Points both map services at the server with a test key, on an empty tile cache.
struct Services
{
    explicit Services(const TileServer& server)
    {
        Config* config = Config::getInstance();
        saved = {config->mapsGoogleUrl, config->mapsGoogleKey, config->mapsSeznamUrl, config->mapsSeznamKey};
        config->mapsGoogleUrl = server.url();
        config->mapsSeznamUrl = server.url();
        config->mapsGoogleKey = kKey;
        config->mapsSeznamKey = kKey;
        MapTileCache::clearImageCache();
    }
    ~Services()
    {
        Config* config = Config::getInstance();
        config->mapsGoogleUrl = saved[0];
        config->mapsGoogleKey = saved[1];
        config->mapsSeznamUrl = saved[2];
        config->mapsSeznamKey = saved[3];
        MapTileCache::clearImageCache();
    }
    QStringList saved;
};


// Runs a Python snippet with arguments; its standard output.
inline QString python(const QString& code, const QStringList& args = {})
{
    QProcess p;
    p.start(QStringLiteral(LOGVIEWS_PYTHON), QStringList{QStringLiteral("-c"), code} + args);
    EXPECT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A telemetry model and its hub.
class HubTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        hub = new WidgetManager(&telemetry, nullptr);
        QObject::connect(&telemetry, &TelemetryData::sensorsChanged, hub, &WidgetManager::sensorsChanged);
    }
    void TearDown() override { delete hub; }

    void publish(const QList<TelemetrySensor>& sensors)
    {
        TelemetryDataPackage& p = telemetry.getData();
        p.getSensors() = sensors;
        qint64 latest = 0;
        for (const TelemetrySensor& s : sensors)
            for (const TelemetryVar& v : s.getConstVariables())
                latest = std::max(latest, v.getMaxTime());
        p.setMaxTimestamp(latest);
        emit telemetry.sensorsChanged(&p.getConstSensors());
    }

    TelemetryData telemetry;
    WidgetManager* hub = nullptr;
};

}  // namespace logviews
