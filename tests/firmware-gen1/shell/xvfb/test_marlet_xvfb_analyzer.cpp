// marlet-sim's data analyzer in its real window under Xvfb, reached as a user does: F5 on the
// main screen clears the flight and F5 again opens the analyzer; ENTER picks the log seeded on
// the card, a value is chosen, F4 draws its graph, F3 changes a unit, and "./Analyzer.jsn"
// holds the log, the unit and the choice in the file's key order.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "emulatorrun.h"
#include "flightmodel.h"

namespace marlet_analyzer {

constexpr int kStatusBar = 30;

// Device Rx (2 * 65536 + 1) with U Rx [V] and Height [m], a row a second for a minute.
QByteArray seededLog() {
  QByteArray s = "# Glider\n000000000;0000100002;0;Rx;\n000000000;0000100002;1;U Rx;V\n"
                 "000000000;0000100002;2;Height;m\n";
  for (int i = 0; i < 60; ++i)
    s += QString("%1;0000100002;1;1;2;%2;2;1;0;%3\n").arg((i + 1) * 1000, 9, 10, QChar('0')).arg(500 + i).arg(i).toUtf8();
  return s;
}

bool hasColour(const QImage& image, QRgb colour) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) return true;
  return false;
}

}  // namespace marlet_analyzer

TEST(MarletAnalyzer, ALogOnTheCardIsPickedGraphedAndTheChoicesAreSaved) {
  namespace ma = marlet_analyzer;
  Emulator emu(marletSim());
  emu.setSeed([](const QString& data) {
    seedFlightModel(data);
    QDir().mkpath(data + "/Log/20260301");
    QFile log(data + "/Log/20260301/10-00-00.log");
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.write(ma::seededLog());
  });
  ASSERT_TRUE(emu.launch("{\"version\": \"5.08\", \"hw\": 678, \"model-File\": \"flight.jsn\"}",
                         KORVAN_XVFB_TESTS "/../../../../resources/corvina/data/Calib.jsn"));
  const QRect lcd = emu.locateLcd(Emulator::kStartMs);
  ASSERT_TRUE(lcd.isValid()) << "the emulator did not come up";
  ASSERT_TRUE(emu.waitForForm("FormMainPage", Emulator::kStartMs));

  // F5 clears the flight; F5 again opens the analyzer.
  ASSERT_TRUE(emu.key("5"));
  ASSERT_TRUE(emu.key("5"));
  ASSERT_TRUE(emu.waitForForm("FormDataAnalyzer"));
  // ENTER on the log row: the picker; the day, then its log.
  ASSERT_TRUE(emu.key("Return"));
  ASSERT_TRUE(emu.waitForForm("FormDataSelectLog"));
  ASSERT_TRUE(emu.key("Return"));
  ASSERT_TRUE(emu.key("Return"));
  ASSERT_TRUE(emu.waitForForm("FormDataAnalyzer"));
  // UP to the first value box; ENTER edits it, UP moves to another entry, ENTER confirms.
  for (const char* k : {"Up", "Return", "Up", "Return"}) ASSERT_TRUE(emu.key(k)) << k;
  // F4: the graph, its line in the first line colour (light colour profile).
  ASSERT_TRUE(emu.key("4"));
  ASSERT_TRUE(emu.waitForForm("FormDataGraph"));
  EXPECT_TRUE(Emulator::waitUntil(
      [&] { return ma::hasColour(emu.grabArea(lcd, "analyzer-graph"), qRgb(27, 88, 0)); }, Emulator::kWaitMs))
      << "no graph line drawn";
  ASSERT_TRUE(emu.key("Escape"));
  ASSERT_TRUE(emu.waitForForm("FormDataAnalyzer"));
  // F3: the units; the distance row's next entry; F5 back (saved), F5 closes.
  ASSERT_TRUE(emu.key("3"));
  ASSERT_TRUE(emu.waitForForm("FormDataAnalyzerConfig"));
  for (const char* k : {"Return", "Up", "Return", "5"}) ASSERT_TRUE(emu.key(k)) << k;
  ASSERT_TRUE(emu.waitForForm("FormDataAnalyzer"));
  ASSERT_TRUE(emu.key("5"));
  ASSERT_TRUE(emu.waitForForm("FormMainPage"));

  QFile file(emu.data() + "/Analyzer.jsn");
  ASSERT_TRUE(Emulator::waitUntil([&] { return file.exists(); }, Emulator::kWaitMs));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString saved = QString::fromUtf8(file.readAll());
  const QRegularExpression layout(
      "^\\{\"Path\":\"\\./Log/20260301/10-00-00\\.log\",\"Dist\":([1-4]),\"Speed\":0,\"Temp\":0,\"Press\":0,"
      "\"Vol\":0,\"Flow\":0,\"Data\":\\[\\[\"Glider\",131073,([12]),0,0,0,0\\]\\]\\}$");
  EXPECT_TRUE(layout.match(saved).hasMatch()) << saved.toStdString();
}
