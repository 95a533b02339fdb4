// A log exported by the companion ("Export log file") is read by the firmware's log reader
// (fw_read_log, its own process): the same sensors, labels, units, values and alarm texts.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <cmath>
#include <map>
#include <set>

#include "korvan/shared.h"
#include "telemetry/telemetrydata.h"
#include "telemetry/telemetrymodel.h"

namespace {

// Builds a telemetry package with known values, exports it, lets the firmware's reader program
// print what it finds and parses that text back into maps keyed by device id and param. The test
// then compares the maps with the package it started from. A second run with another speed unit
// checks the analyzer's entries and the graph. The text format is shared with fw_read_log, so a
// row changed there must change in the parser here too.
struct Read {
  QString name;
  std::map<std::pair<unsigned, unsigned>, QString> sensors;  // label|unit
  std::map<std::pair<unsigned, unsigned>, std::vector<std::pair<unsigned, double>>> points;
  std::vector<std::pair<unsigned, QString>> markers;
  QStringList entries;  // the data analyzer's
  std::map<std::pair<unsigned, unsigned>, std::vector<std::pair<unsigned, double>>> graph;  // its first window
};

// Failures are reported with EXPECT because gtest's ASSERT macros can't be used in a function that
// returns a value; after a failed run the parsing still goes on and gives a result with whatever
// was printed.
Read runReader(const char* reader, const QString& card, const QString& log, const QString& speedUnit = "0") {
  Read r;
  QProcess tool;
  tool.start(QString::fromUtf8(reader), {card, log, speedUnit});
  EXPECT_TRUE(tool.waitForFinished(60000));
  EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
  // The line break after the last row leaves an empty last element, which matches none of the
  // keywords below.
  const QList<QByteArray> lines = tool.readAllStandardOutput().split('\n');
  for (const QByteArray& line : lines) {
    const QList<QByteArray> f = line.split(' ');
    if (f.isEmpty()) continue;
    if (f[0] == "name") r.name = QString::fromUtf8(line.mid(5));
    // Labels may hold spaces, so the text is cut from the line by length and not taken from the
    // split fields. For "sensor 131073 1 U Rx|V" that skips 6 + 6 + 1 characters and 3 spaces,
    // which leaves "U Rx|V".
    if (f[0] == "sensor" && f.size() >= 4)
      r.sensors[{f[1].toUInt(), f[2].toUInt()}] = QString::fromUtf8(line.mid(f[0].size() + f[1].size() + f[2].size() + 3));
    if (f[0] == "entry") r.entries << QString::fromUtf8(line.mid(6));
    if (f[0] == "graph" && f.size() == 5) r.graph[{f[1].toUInt(), f[2].toUInt()}].push_back({f[3].toUInt(), f[4].toDouble()});
    if (f[0] == "point" && f.size() == 5) r.points[{f[1].toUInt(), f[2].toUInt()}].push_back({f[3].toUInt(), f[4].toDouble()});
    // The reader program asks for the markers anew with each value, so those of one value are
    // kept, or a message would count several times. The id is the vario's of the test below and
    // must change with it.
    if (f[0] == "marker" && f.size() >= 5 && f[1].toUInt() == 0x00050002u && f[2].toUInt() == 1)
      r.markers.push_back({f[3].toUInt(), QString::fromUtf8(line.mid(f[0].size() + f[1].size() + f[2].size() + f[3].size() + 4))});
  }
  return r;
}

}  // namespace

// corvina-sim's and marlet-sim's log readers.
class ExportedLog : public ::testing::TestWithParam<const char*> {};

TEST_P(ExportedLog, TheFirmwareReadsWhatTheCompanionExported) {
  QTemporaryDir card;
  ASSERT_TRUE(card.isValid());
  TelemetryDataPackage p;
  p.setModelName(QStringLiteral("Glider 4"));
  const unsigned vario = 2u + (5u << 16);
  TelemetrySensor s(vario, QStringLiteral("MVario"));
  TelemetryVar climb(1, QStringLiteral("Climb"), QStringLiteral("m/s"));
  TelemetryVar alt(2, QStringLiteral("Alt"), QStringLiteral("m"));
  // The last item lies at 29900 ms, inside the 40960 ms that the reader program asks for. The raw
  // climb runs from -1950 to 1937, which is -19.50 to 19.37 m/s with its two decimals.
  for (int i = 0; i < 300; ++i) {
    climb.addItem(TelemetryItem(1, 2, (i - 150) * 13, qint64(i) * 100), true);  // negatives too
    if (i % 3 == 0) alt.addItem(TelemetryItem(8, 0, 70000 + i, qint64(i) * 100), true);  // beyond 16 bits
  }
  s.addVariable(climb, false);
  s.addVariable(alt, false);
  TelemetrySensor rx(0x00020001u, QStringLiteral("Rx"));
  TelemetryVar volt(1, QStringLiteral("U Rx"), QStringLiteral("V"));
  for (int i = 0; i < 50; ++i) volt.addItem(TelemetryItem(1, 2, 500 + i, qint64(i) * 500 + 50), true);
  rx.addVariable(volt, false);
  p.getSensors().append(s);
  p.getSensors().append(rx);
  p.getMessages().append(TelemetryMessage(0, 5000, QStringLiteral("Low battery")));
  p.getMessages().append(TelemetryMessage(0, 20000, QStringLiteral("Range test")));
  ASSERT_TRUE(QDir(card.path()).mkpath(QStringLiteral("Log/20260301")));
  ASSERT_TRUE(p.exportDataToFile(card.path() + QStringLiteral("/Log/20260301/10-00-00.log")));

  // The reader changes into the card folder first, so the log's path is given relative to it.
  const Read r = runReader(GetParam(), card.path(), QStringLiteral("./Log/20260301/10-00-00.log"));
  EXPECT_EQ(r.name, QStringLiteral("Glider 4"));
  // Param 0 stands for the device itself: its name with an empty unit.
  const std::map<std::pair<unsigned, unsigned>, QString> sensors = {
      {{0x00020001u, 0}, QStringLiteral("Rx|")},        {{0x00020001u, 1}, QStringLiteral("U Rx|V")},
      {{vario, 0}, QStringLiteral("MVario|")},          {{vario, 1}, QStringLiteral("Climb|m/s")},
      {{vario, 2}, QStringLiteral("Alt|m")}};
  EXPECT_EQ(r.sensors, sensors);

  // Every value, at its time from the sensor's first value.
  const auto check = [&](unsigned id, unsigned param, const TelemetryVar& var, double scale) {
    SCOPED_TRACE(var.getName().toStdString());
    const auto it = r.points.find({id, param});
    // An ASSERT in this lambda leaves only the lambda, so the checks of the other variables still
    // run.
    ASSERT_NE(it, r.points.end());
    const QList<TelemetryItem>& items = var.getConstItems();
    // The loop below indexes both lists with the same i, so the sizes must agree first.
    ASSERT_EQ(it->second.size(), size_t(items.size()));
    for (qsizetype i = 0; i < items.size(); ++i) {
      EXPECT_EQ(it->second[size_t(i)].first, unsigned(items[i].getTimestamp() - items[0].getTimestamp())) << i;
      // The tolerance is a thousandth of the value, 0.0195 at -19.5; the small constant keeps it
      // above zero for the climb's zero at i = 150.
      EXPECT_NEAR(it->second[size_t(i)].second, items[i].getRawInt() * scale, 1e-3 * std::fabs(items[i].getRawInt() * scale) + 1e-6) << i;
    }
  };
  check(vario, 1, climb, 0.01);
  check(vario, 2, alt, 1.0);
  check(0x00020001u, 1, volt, 0.01);
  // The transmitter's alarm messages are the markers of the window.
  ASSERT_EQ(r.markers.size(), 2u);
  EXPECT_EQ(r.markers[0].first, 5000u);
  EXPECT_TRUE(r.markers[0].second.contains(QStringLiteral("Low battery"))) << r.markers[0].second.toStdString();
  EXPECT_EQ(r.markers[1].first, 20000u);
  EXPECT_TRUE(r.markers[1].second.contains(QStringLiteral("Range test")));

  // The data analyzer offers the values under their device in the chosen units (speed in
  // km/h), and its graph's first minute holds them converted.
  const Read a = runReader(GetParam(), card.path(), QStringLiteral("./Log/20260301/10-00-00.log"), "1");
  EXPECT_EQ(a.entries, QStringList({QStringLiteral("...\u00BB"), QStringLiteral("Rx: U Rx  [V]"),
                                    QStringLiteral("MVario: Climb  [km/h]"), QStringLiteral("MVario: Alt  [m]")}));
  const auto volts = a.graph.find({0x00020001u, 1});
  ASSERT_NE(volts, a.graph.end());
  ASSERT_EQ(volts->second.size(), 50u);  // 25 s of values: every one in the window
  for (size_t i = 0; i < volts->second.size(); ++i) {
    EXPECT_EQ(volts->second[i].first, unsigned(i * 500)) << i;
    // Raw 500 to 549 with two decimals, so 5.00 to 5.49 V.
    EXPECT_NEAR(volts->second[i].second, (500 + int(i)) * 0.01, 1e-4) << i;
  }
  const auto climbs = a.graph.find({vario, 1});
  ASSERT_NE(climbs, a.graph.end());
  ASSERT_FALSE(climbs->second.empty());
  EXPECT_EQ(climbs->second[0].first, 0u);
  // The first climb is -19.5 m/s, which gives -70.2 km/h.
  EXPECT_NEAR(climbs->second[0].second, -150 * 13 * 0.01 * 3.6, 1e-2) << "m/s in km/h";
}

// Each parameter is the path of one generation's reader program, and the whole test runs once for
// each.
INSTANTIATE_TEST_SUITE_P(BothGenerations, ExportedLog, ::testing::Values(FW_READ_LOG, FW1_READ_LOG));
