// The main menu and the model selection in the real corvina-sim window under Xvfb: MENU, the
// Model group and "Select Model" are walked with xdotool; F5 opens the host's file dialog,
// found by its title. Cancelling it leaves the settings file byte for byte; a model file typed
// into it becomes the current model, which the next opening of the selection saves into the
// model memory and names in the settings (read back with Python's json module). A model chosen
// from the memory itself stays in its one file, and SIGTERM ends the program with the settings
// saved.
#include <QDir>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

#include "emulatorrun.h"
#include "screenshot.h"

namespace {

QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The X window with the title, waiting up to 15 s; empty when none came up.
QByteArray findWindow(const QString& display, const QString& title) {
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 15000) {
    const QByteArray id = xtool(display, "xdotool", {"search", "--name", title}).trimmed();
    if (!id.isEmpty()) return id.split('\n').first();
    QThread::msleep(200);
  }
  return QByteArray();
}

bool windowGone(const QString& display, const QString& title) {
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 10000) {
    if (xtool(display, "xdotool", {"search", "--name", title}).trimmed().isEmpty()) return true;
    QThread::msleep(200);
  }
  return false;
}

QString pythonValue(const QString& file, const QString& expression) {
  QProcess py;
  py.start("python3", {"-c",
                       "import json, sys\n"
                       "d = json.load(open(sys.argv[1]))\n"
                       "print(eval(sys.argv[2]))\n",
                       file, expression});
  py.waitForFinished(15000);
  return QString::fromUtf8(py.readAllStandardOutput()).trimmed();
}

const char* const kDialogTitle = "Open json model file";

// F5 in the model selection, the path typed into the host's dialog and Enter; false when no
// dialog came up or it did not close.
bool chooseInDialog(Emulator& emu, const QString& path) {
  emu.key("5");
  const QByteArray dialog = findWindow(emu.display(), kDialogTitle);
  if (dialog.isEmpty()) return false;
  xtool(emu.display(), "xdotool", {"windowfocus", "--sync", QString(dialog)});
  QThread::msleep(300);
  xtool(emu.display(), "xdotool", {"type", "--delay", "20", path});
  xtool(emu.display(), "xdotool", {"key", "Return"});
  return windowGone(emu.display(), kDialogTitle);
}

}  // namespace

TEST(MenusEndToEnd, TheSelectionLoadsAModelThroughTheHostDialog) {
  Emulator emu;
  ASSERT_TRUE(emu.start("{\"version\":\"6.04\",\"fast-Start\":0}")) << "the emulator did not come up";
  // A model file written by the firmware, outside the data folder.
  const QString fixture = emu.home() + "/Glider.jsn";
  ASSERT_TRUE(QFile::copy(KORVAN_EMULATOR_TEST_DATA "/Glider.jsn", fixture));

  // MENU, Enter on "Model", Enter on "Select Model".
  emu.key("space");
  emu.shot("menus-main");
  emu.key("Return");
  emu.key("Return");
  QThread::msleep(800);
  emu.shot("menus-selection");

  // F5 and Escape in the dialog: nothing is written.
  const QByteArray settings = readAll(emu.config());
  ASSERT_FALSE(settings.isEmpty());
  emu.key("5");
  QByteArray dialog = findWindow(emu.display(), kDialogTitle);
  ASSERT_FALSE(dialog.isEmpty()) << "no host dialog";
  xtool(emu.display(), "xdotool", {"windowfocus", "--sync", QString(dialog)});
  xtool(emu.display(), "xdotool", {"key", "--window", QString(dialog), "Escape"});
  ASSERT_TRUE(windowGone(emu.display(), kDialogTitle));
  QThread::msleep(800);
  EXPECT_EQ(readAll(emu.config()), settings);

  // F5, the fixture's path typed into the dialog, Enter.
  ASSERT_TRUE(chooseInDialog(emu, fixture)) << "no host dialog, or it stayed";
  QThread::msleep(1500);
  emu.shot("menus-loaded");
  // The fixture was made with other control types: the warning listing them is confirmed (F3;
  // without it F3 only turns the main screen's page).
  emu.key("3");
  QThread::msleep(500);
  EXPECT_EQ(pythonValue(emu.config(), "d['model-File']"), "");

  // The selection again: it saves the current model first.
  emu.key("space");
  emu.key("Return");
  emu.key("Return");
  QThread::msleep(1500);
  emu.shot("menus-selection-again");
  const QString saved = emu.data() + "/Model/Glider.jsn";
  ASSERT_TRUE(QFile::exists(saved)) << "the loaded model was not saved as the current one";
  EXPECT_EQ(pythonValue(saved, "d['Global']['Name']"), "Glider");
  EXPECT_EQ(pythonValue(emu.config(), "d['model-File']"), "Glider.jsn");
}

TEST(MenusEndToEnd, AModelOfTheMemoryKeepsItsOneFileAndTermSavesTheSettings) {
  Emulator emu;
  // A model in the memory, with a trailing line feed the firmware's own writer never adds.
  QByteArray seeded = readAll(KORVAN_EMULATOR_TEST_DATA "/Glider.jsn");
  seeded += "\n";
  emu.setSeed([&](const QString& data) {
    QDir().mkpath(data + "/Model");
    QFile f(data + "/Model/0001Glid.jsn");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(seeded);
  });
  ASSERT_TRUE(emu.start("{\"version\":\"6.04\",\"fast-Start\":0}")) << "the emulator did not come up";
  const QString model = emu.data() + "/Model/0001Glid.jsn";
  const QStringList before = QDir(emu.data() + "/Model").entryList({"*.jsn"}, QDir::Files);
  ASSERT_TRUE(before.contains("0001Glid.jsn"));

  // MENU, Enter on "Model", Enter on "Select Model"; F5 and the memory's file in the dialog.
  emu.key("space");
  emu.key("Return");
  emu.key("Return");
  QThread::msleep(800);
  ASSERT_TRUE(chooseInDialog(emu, model)) << "no host dialog, or it stayed";
  // The settings name the model's file at once.
  EXPECT_TRUE(Emulator::waitUntil(
      [&] { return pythonValue(emu.config(), "d['model-File']") == "0001Glid.jsn"; }, 20000));
  emu.shot("menus-memory-loaded");
  // The warning about other control types is confirmed (F3).
  emu.key("3");
  QThread::msleep(500);

  // The selection again saves the current model first: into its own file, no second one.
  emu.key("space");
  emu.key("Return");
  emu.key("Return");
  ASSERT_TRUE(Emulator::waitUntil([&] { return readAll(model) != seeded; }, 20000))
      << "the current model was not saved";
  EXPECT_EQ(pythonValue(model, "d['Global']['Name']"), "Glider");
  EXPECT_EQ(QDir(emu.data() + "/Model").entryList({"*.jsn"}, QDir::Files), before);

  // SIGTERM: the transmitter switches off as on its power form and saves its settings.
  ASSERT_TRUE(QFile::remove(emu.config()));
  EXPECT_TRUE(emu.endBySignal(SIGTERM, 60000)) << "corvina-sim did not end on SIGTERM";
  ASSERT_TRUE(QFile::exists(emu.config())) << "the settings were not saved";
  EXPECT_EQ(pythonValue(emu.config(), "d['model-File']"), "0001Glid.jsn");
  EXPECT_EQ(QDir(emu.data() + "/Model").entryList({"*.jsn"}, QDir::Files), before);
}
