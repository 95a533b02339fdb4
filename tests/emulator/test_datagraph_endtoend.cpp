// The data graph in the real corvina-sim window under Xvfb: a ramp log written by a python3
// script lies on the card with the analyzer's remembered choice; on the main screen F5 (clear)
// arms the analyzer key, F5 opens the Data Analyzer with the log and F4 its graph. The same
// script computes the points from the log and the formulas and checks the screenshot's series
// colour near them and the axis pixels.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include "emulatorrun.h"
#include "screenshot.h"

namespace {

const char* const kGraphScript = KORVAN_EMULATOR_TEST_DATA "/graph_check.py";

// Runs the script; its exit status, its error output in `errors`.
int graphScript(const QStringList& args, QString* errors = nullptr) {
  QProcess py;
  py.start(KORVAN_TEST_PYTHON, QStringList{kGraphScript} + args);
  if (!py.waitForFinished(60000)) return -1;
  if (errors) *errors = QString::fromUtf8(py.readAllStandardError());
  return py.exitStatus() == QProcess::NormalExit ? py.exitCode() : -1;
}

}  // namespace

TEST(DataGraphEndToEnd, TheRampLogIsDrawnWhereTheFormulasPutIt) {
  Emulator emu;
  ASSERT_TRUE(emu.start("{\"version\":\"6.04\",\"fast-Start\":0}")) << "the emulator did not come up";
  const QString day = emu.data() + "/Log/20240131";
  ASSERT_TRUE(QDir().mkpath(day));
  const QString log = day + "/10-00-00.log";
  ASSERT_EQ(graphScript({"make", log}), 0);
  // The analyzer remembers the log and, for its model, U Rx (device 2 * 65536 + 1, value 1).
  QFile state(emu.data() + "/Analyzer.jsn");
  ASSERT_TRUE(state.open(QIODevice::WriteOnly));
  state.write("{\"Path\":\"./Log/20240131/10-00-00.log\",\"Data\":[[\"Ramp\",131073,1,0,0,0,0]]}");
  state.close();

  emu.key("5");  // clear: arms the analyzer key
  emu.key("5");  // the Data Analyzer
  emu.keepLook("analyzer");
  emu.key("4");  // its graph
  // The window paints the graph a moment after the firmware drew it: screenshots until one
  // passes the check, and the last one's result is reported.
  const QString ppm = emu.home() + "/graph.ppm";
  QString errors;
  int result = -1;
  const QString png = emu.shotWhen("analyzer-graph", [&](const QImage& shot) {
    if (shot.isNull() || !shot.convertToFormat(QImage::Format_RGB888).save(ppm, "PPM")) return false;
    result = graphScript({"check", log, ppm}, &errors);
    return result == 0;
  });
  ASSERT_FALSE(QImage(png).isNull());
  EXPECT_EQ(result, 0) << errors.toStdString() << " (see " << png.toStdString() << ")";
}
