// Helpers of the viewer tests: a telemetry model with hand-made sensors behind a hub, a
// fresh library database behind the settings, and answering of modal windows.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <functional>

#include <QProcess>

#include "shell/config.h"
#include "shell/databasemanager.h"
#include "shell/widgetmanager.h"
#include "telemetry/telemetrydata.h"
#include "viewer/widgetgraph.h"

namespace viewertest {

// The variometer's sensor id.
constexpr uint32_t kVario = 0x0005A401;

// A variable of numeric items (16-bit, no decimals) at the given times and values.
inline TelemetryVar variable(int param, const QString& name, const QString& unit,
                             const QList<QPair<qint64, int>>& items)
{
    TelemetryVar var(param, name, unit);
    for (const auto& item : items)
        var.addItem(TelemetryItem(TelemetryItem::Int16, 0, item.second, item.first), true);
    return var;
}

// A ramp of count items every step ms from value 0 up by one.
inline TelemetryVar ramp(int param, const QString& name, const QString& unit, int count, qint64 step)
{
    TelemetryVar var(param, name, unit);
    for (int i = 0; i < count; ++i)
        var.addItem(TelemetryItem(TelemetryItem::Int16, 0, i, i * step), true);
    return var;
}

// One value of a database file, read with the sqlite3 program.
inline QString sqlite(const QString& file, const QString& query)
{
    // Sensor rows a log's open found are written after it: in the file first.
    if (DatabaseManager* db = Config::getInstance()->databaseManager)
        db->finishSensorWrites();
    QProcess tool;
    tool.start(QStringLiteral("sqlite3"), {file, query});
    EXPECT_TRUE(tool.waitForFinished(10000));
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

// A fresh "data.sqlite" behind the settings, a telemetry model and its hub.
class HubTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        Config* config = Config::getInstance();
        db = config->databaseManager;
        ASSERT_TRUE(db->openDB(dir.filePath(QStringLiteral("data.sqlite"))));
        ASSERT_TRUE(db->initializeDB());
        config->dbReady = true;
        hub = new WidgetManager(&telemetry, nullptr);
        QObject::connect(&telemetry, &TelemetryData::sensorsChanged, hub, &WidgetManager::sensorsChanged);
        QObject::connect(hub, &WidgetManager::changeUnitRequest, &telemetry, &TelemetryData::setUnit);
    }
    void TearDown() override
    {
        delete hub;
        Config::getInstance()->dbReady = false;
    }

    // Replaces the log with these sensors and publishes it.
    void publish(const QList<TelemetrySensor>& sensors, qint64 maxTime = -1)
    {
        TelemetryDataPackage& p = telemetry.getData();
        p.getSensors() = sensors;
        qint64 latest = 0;
        for (const TelemetrySensor& s : sensors)
            for (const TelemetryVar& v : s.getConstVariables())
                latest = std::max(latest, v.getMaxTime());
        p.setMaxTimestamp(maxTime < 0 ? latest : maxTime);
        emit telemetry.sensorsChanged(&p.getConstSensors());
    }

    static TelemetrySensor sensor(uint32_t id, const QString& name, const QList<TelemetryVar>& vars)
    {
        TelemetrySensor s(id, name);
        for (const TelemetryVar& v : vars)
            s.addVariable(v, false);
        return s;
    }

    QTemporaryDir dir;
    DatabaseManager* db = nullptr;
    TelemetryData telemetry;
    WidgetManager* hub = nullptr;
};

// A graph on the hub, its active widget.
class GraphHubTest : public HubTest
{
protected:
    void SetUp() override
    {
        HubTest::SetUp();
        graph = new WidgetGraph(nullptr);
        graph->connectManager(hub);
        hub->addWidget(graph);
        hub->setActive(graph);
    }
    void TearDown() override
    {
        delete graph;
        HubTest::TearDown();
    }

    WidgetGraph* graph = nullptr;
};

// Runs handler on the next modal window that opens (polled every 20 ms, for up to 5 s).
inline void onNextModal(std::function<void(QWidget*)> handler)
{
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, handler, tries] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr || ++*tries > 250) {
            timer->stop();
            timer->deleteLater();
            if (modal != nullptr)
                handler(modal);
        }
    });
    timer->start(20);
}

}  // namespace viewertest
