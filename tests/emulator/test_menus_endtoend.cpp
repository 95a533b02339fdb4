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
#include "pythonrun.h"
#include "screenshot.h"

namespace {

QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The shown host window with the title, waited for; empty when none came up. Only a shown
// window counts: the dialog's window has its title before it is mapped, and keys given to it
// then are lost.
QByteArray findWindow(Emulator& emu, const char* title) {
  QString id;
  Emulator::waitUntil([&] { return !(id = emu.hostWindow(title)).isEmpty(); }, Emulator::kWaitMs);
  return id.toUtf8();
}

bool windowGone(Emulator& emu, const char* title) {
  return Emulator::waitUntil([&] { return emu.hostWindow(title).isEmpty(); }, Emulator::kWaitMs);
}

const char* const kDialogTitle = "Open json model file";

// F5 in the model selection, held until the host's dialog is up (the firmware waits for it),
// then the path typed into it over what it holds and Enter; false when no dialog came up or
// it did not close.
bool chooseInDialog(Emulator& emu, const QString& path) {
  const qint64 before = emu.keysSeen();
  QByteArray dialog;
  emu.pressUntil("5", [&] { return !(dialog = emu.hostWindow(kDialogTitle).toUtf8()).isEmpty(); });
  if (dialog.isEmpty()) return false;
  xtool(emu.display(), "xdotool", {"windowfocus", "--sync", QString(dialog)});
  xtool(emu.display(), "xdotool", {"key", "ctrl+a"});
  xtool(emu.display(), "xdotool", {"type", "--delay", "20", path});
  xtool(emu.display(), "xdotool", {"key", "Return"});
  return windowGone(emu, kDialogTitle) && emu.waitForKeysAfter(before);
}

// MENU, Enter on "Model", Enter on "Select Model"; true once the selection has listed the
// models: its opening saves the current model and the settings first (on its first timer
// tick, after the key), and its "Loading" message goes when the listing is built.
bool openSelection(Emulator& emu, const char* shot = nullptr) {
  emu.key("space");
  if (shot) emu.shot(shot);
  emu.key("Return");
  emu.key("Return");
  return emu.waitForForm("FormSelectModel") && emu.waitForStatusGone();
}

}  // namespace

TEST(MenusEndToEnd, TheSelectionLoadsAModelThroughTheHostDialog) {
  Emulator emu;
  ASSERT_TRUE(emu.start("{\"version\":\"6.04\",\"fast-Start\":0}")) << "the emulator did not come up";
  // A model file written by the firmware, outside the data folder.
  const QString fixture = emu.home() + "/Glider.jsn";
  ASSERT_TRUE(QFile::copy(KORVAN_EMULATOR_TEST_DATA "/Glider.jsn", fixture));

  // MENU, Enter on "Model", Enter on "Select Model".
  ASSERT_TRUE(openSelection(emu, "menus-main")) << "the model selection did not list the models";
  emu.keepLook("menus-selection");

  // F5 and Escape in the dialog: nothing is written.
  const QByteArray settings = readAll(emu.config());
  ASSERT_FALSE(settings.isEmpty());
  const qint64 keys = emu.keysSeen();
  QByteArray dialog;
  emu.pressUntil("5", [&] { return !(dialog = findWindow(emu, kDialogTitle)).isEmpty(); });
  ASSERT_FALSE(dialog.isEmpty()) << "no host dialog";
  xtool(emu.display(), "xdotool", {"windowfocus", "--sync", QString(dialog)});
  xtool(emu.display(), "xdotool", {"key", "--window", QString(dialog), "Escape"});
  ASSERT_TRUE(windowGone(emu, kDialogTitle));
  ASSERT_TRUE(emu.waitForKeysAfter(keys)) << "the firmware did not come back from the dialog";
  EXPECT_EQ(readAll(emu.config()), settings);

  // F5, the fixture's path typed into the dialog, Enter.
  ASSERT_TRUE(chooseInDialog(emu, fixture)) << "no host dialog, or it stayed";
  // The fixture was made with other control types: the warning listing them is confirmed (F3;
  // without it F3 only turns the main screen's page).
  emu.waitForForm("FormViolatedInputs");
  emu.keepLook("menus-loaded");
  emu.key("3");
  EXPECT_EQ(jsonValue(emu.config(), "d['model-File']"), "");

  // The selection again: it saves the current model, then the settings naming it, first.
  ASSERT_TRUE(openSelection(emu)) << "the model selection did not list the models";
  emu.keepLook("menus-selection-again");
  const QString saved = emu.data() + "/Model/Glider.jsn";
  ASSERT_TRUE(QFile::exists(saved)) << "the loaded model was not saved as the current one";
  EXPECT_EQ(jsonValue(saved, "d['Global']['Name']"), "Glider");
  EXPECT_EQ(jsonValue(emu.config(), "d['model-File']"), "Glider.jsn");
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
  ASSERT_TRUE(openSelection(emu)) << "the model selection did not list the models";
  ASSERT_TRUE(chooseInDialog(emu, model)) << "no host dialog, or it stayed";
  // The settings name the model's file at once: the firmware wrote them before it took the
  // next key.
  EXPECT_EQ(jsonValue(emu.config(), "d['model-File']"), "0001Glid.jsn");
  // The warning about other control types is confirmed (F3).
  emu.waitForForm("FormViolatedInputs");
  emu.keepLook("menus-memory-loaded");
  emu.key("3");

  // The selection again saves the current model first: into its own file, no second one.
  ASSERT_TRUE(openSelection(emu)) << "the model selection did not list the models";
  ASSERT_NE(readAll(model), seeded) << "the current model was not saved";
  EXPECT_EQ(jsonValue(model, "d['Global']['Name']"), "Glider");
  EXPECT_EQ(QDir(emu.data() + "/Model").entryList({"*.jsn"}, QDir::Files), before);

  // SIGTERM: the transmitter switches off as on its power form and saves its settings.
  ASSERT_TRUE(QFile::remove(emu.config()));
  EXPECT_TRUE(emu.endBySignal(SIGTERM, 60000)) << "corvina-sim did not end on SIGTERM";
  ASSERT_TRUE(QFile::exists(emu.config())) << "the settings were not saved";
  EXPECT_EQ(jsonValue(emu.config(), "d['model-File']"), "0001Glid.jsn");
  EXPECT_EQ(QDir(emu.data() + "/Model").entryList({"*.jsn"}, QDir::Files), before);
}
