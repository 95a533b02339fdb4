// marlet-sim's model set-up forms in its real window under Xvfb, tried as a user goes there:
// MENU, "Model" and the form's row; every key waits for the screen to show its effect, and what
// the forms stored is read back by python3 from the model file that switching off writes.
#include <QFile>
#include <QProcess>
#include <QRect>
#include <gtest/gtest.h>

#include <signal.h>

#include "emulatorrun.h"

namespace marlet_setup {

constexpr int kStatusBar = 30;
// Below the title (its help hint fades in and out): what a key changes.
constexpr int kTitle = 34;

const QByteArray kSettings = "{\"version\": \"5.08\", \"hw\": 678, \"model-File\": \"flight.jsn\"}";

// The flight model of the window tests (an aeroplane: two engines, wing type 3, V-tail, two
// gear servos, one airbrake, gyros 1 and 3) as the card's active model.
void seedFlightModel(Emulator& emu) {
  emu.setSeed([](const QString& data) {
    QDir().mkpath(data + "/Model");
    QProcess::execute(KORVAN_TEST_PYTHON, {QString(KORVAN_XVFB_TESTS) + "/make_flight_model.py",
                                  QString(KORVAN_GEN1_MODEL_DATA) + "/aero.jsn", data + "/Model/flight.jsn"});
  });
}

// What python3 reads of a model file, with the keys asked for (read_model.py).
QStringList readModel(const QString& file, const QStringList& keys = {}) {
  QProcess p;
  p.start(KORVAN_TEST_PYTHON, QStringList{QString(KORVAN_GEN1_MENUS_TESTS) + "/read_model.py", file} + keys);
  if (!p.waitForFinished(20000) || p.exitCode() != 0) return {};
  return QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

// The window with its LCD found and the boot's messages gone (the firmware's trace tells), its
// screen at rest.
class SetupWindow {
public:
  explicit SetupWindow(Emulator& emu) : emu_(emu) {}
  // The flight model seeded, the program started.
  bool start() {
    seedFlightModel(emu_);
    if (!emu_.launch(kSettings)) return false;
    const QRect lcd = emu_.locateLcd(Emulator::kStartMs);
    if (!lcd.isValid()) return false;
    rows_ = lcd.adjusted(0, kStatusBar + kTitle, 0, 0);
    return emu_.waitForStatusGone() && settle();
  }
  // The screen has come to rest (no list scrolling) and the window shows it.
  bool settle() { return emu_.waitForRest(rows_, "setup-settle"); }
  // A key whose effect shows in the rows: taken once by the firmware (its trace tells; a key
  // held for a fixed time repeats on a loaded machine), then waited on until the rows changed
  // and the screen has come to rest (a list scrolls for some frames).
  bool step(const char* key, const char* name) {
    const QImage before = emu_.grabArea(rows_, name);
    if (!emu_.key(key)) return false;
    const bool changed = !emu_.waitForChange(before, rows_, Emulator::kWaitMs, name).isNull();
    if (!changed) ADD_FAILURE() << "the key " << key << " changed nothing (" << name << ")";
    return changed && settle();
  }
  bool steps(std::initializer_list<const char*> keys, const char* name) {
    for (const char* k : keys)
      if (!step(k, name)) return false;
    return true;
  }
  // The rows once they differ from `before`; null when they never do.
  QImage changed(const QImage& before, const char* name) {
    return emu_.waitForChange(before, rows_, Emulator::kWaitMs, name);
  }
  // The rows as they stand now.
  QImage grab(const char* name) { return emu_.grabArea(rows_, name); }
  // Switched off by SIGTERM, which saves the settings and the model.
  bool switchOff() { return emu_.endBySignal(SIGTERM, Emulator::kWaitMs); }

private:
  Emulator& emu_;
  QRect rows_;
};

}  // namespace marlet_setup

// Model, Servo Assignment: "Auto" (F3) asks, Yes (F5) gives the channels the model's parts in
// order, Ok (F5) closes; the file written at switching off holds the codes.
TEST(MarletSetup, ServoAssignmentAssignsTheModelsPartsAutomatically) {
  using namespace marlet_setup;
  Emulator emu(marletSim());
  SetupWindow window(emu);
  ASSERT_TRUE(window.start()) << "no steady screen after the boot";
  ASSERT_TRUE(window.steps({"space", "Return"}, "setup-model-menu"));
  // The list's UP key moves on to the next row: the sixth row.
  ASSERT_TRUE(window.steps({"Up", "Up", "Up", "Up", "Up"}, "setup-model-rows"));
  ASSERT_TRUE(window.step("Return", "setup-servo-assignment"));
  ASSERT_TRUE(window.step("3", "setup-auto-question"));
  ASSERT_TRUE(window.step("5", "setup-auto-assigned"));
  ASSERT_TRUE(window.step("5", "setup-back-in-menu"));
  ASSERT_TRUE(window.switchOff());

  const QStringList read = readModel(emu.data() + "/Model/flight.jsn");
  ASSERT_FALSE(read.isEmpty());
  // Engines, ailerons around the flaps, the V-tail's elevators, gyros 1 and 3, gear, airbrake,
  // the user function "Smoke"; the rest unassigned.
  const int wanted[] = {271, 272, 257, 261, 262, 258, 267, 268, 287, 306, 275, 276, 279, 288, 0};
  for (int i = 0; i < 15; ++i) {
    const QString prefix = QString("servo %1 %2 ").arg(i).arg(wanted[i]);
    bool found = false;
    for (const QString& line : read) found |= line.startsWith(prefix);
    EXPECT_TRUE(found) << "channel " << i + 1 << ": " << read.join(" | ").toStdString();
  }
}

// Model, Servo Setup: the first channel's subtrim raised by 3 in place (ENTER, UP three times,
// ENTER), F5 closes; after switching off, the file holds its "Middle" 3 higher.
TEST(MarletSetup, ServoSetupRaisesTheFirstChannelsSubtrim) {
  using namespace marlet_setup;
  Emulator emu(marletSim());
  SetupWindow window(emu);
  ASSERT_TRUE(window.start()) << "no steady screen after the boot";
  ASSERT_TRUE(window.steps({"space", "Return"}, "setup-model-menu"));
  ASSERT_TRUE(window.steps({"Up", "Up", "Up", "Up", "Up", "Up"}, "setup-model-rows"));
  ASSERT_TRUE(window.step("Return", "setup-servo-setup"));
  // The subtrim row, opened for editing, raised by 3 and confirmed.
  ASSERT_TRUE(window.steps({"Up", "Return", "Up", "Up", "Up"}, "setup-subtrim"));
  ASSERT_TRUE(emu.key("Return"));
  ASSERT_TRUE(window.settle());
  ASSERT_TRUE(window.step("5", "setup-servo-setup-closed"));
  ASSERT_TRUE(window.switchOff());

  const QStringList read = readModel(emu.data() + "/Model/flight.jsn");
  // The flight model's first channel: aileron 1 with a subtrim of -20.
  EXPECT_TRUE(read.contains("servo 0 257 -17 130")) << read.join(" | ").toStdString();
}

// ENTER on the main screen opens the trim window; left alone with automatic trimming off, it
// closes by itself after five seconds and the main screen shows again.
TEST(MarletSetup, EnterOnTheMainScreenOpensTheTrimWindowWhichClosesByItself) {
  using namespace marlet_setup;
  Emulator emu(marletSim());
  SetupWindow window(emu);
  ASSERT_TRUE(window.start()) << "no steady screen after the boot";
  const QImage main = window.grab("setup-main-screen");
  // No wait for the window to stand still: it may close before a loaded machine sees it so.
  ASSERT_TRUE(emu.key("Return"));
  EXPECT_FALSE(window.changed(main, "setup-trim-window").isNull()) << "no trim window";
  // Back to the main screen without a key.
  EXPECT_TRUE(Emulator::waitUntil([&] { return window.grab("setup-trim-closed") == main; }, Emulator::kWaitMs))
      << "the trim window did not close by itself";
}

// The main menu's F2 opens Receiver Output: its F3 turns the bars into another view, ESC
// goes back to the main menu as it was.
TEST(MarletSetup, MainMenuF2OpensTheReceiverOutput) {
  using namespace marlet_setup;
  Emulator emu(marletSim());
  SetupWindow window(emu);
  ASSERT_TRUE(window.start()) << "no steady screen after the boot";
  ASSERT_TRUE(window.step("space", "setup-main-menu"));
  const QImage menu = window.grab("setup-main-menu");
  ASSERT_TRUE(window.step("2", "setup-receiver-output"));
  ASSERT_TRUE(window.step("3", "setup-receiver-output-view"));
  ASSERT_TRUE(window.step("Escape", "setup-receiver-output-closed"));
  EXPECT_EQ(window.grab("setup-receiver-output-closed"), menu) << "not back in the main menu";
}

// Model, New Model: a helicopter named "Aa" goes through every step with F5 (model image,
// basic properties, functions, servo assignment, swash mix), Yes creates and activates it and servo
// set-up follows; after switching off, python3 reads the new file: a helicopter with the
// throttle, the three swash servos, the tail rotor and the gyro on the first channels.
TEST(MarletSetup, ANewHelicopterIsMadeThroughTheSequence) {
  using namespace marlet_setup;
  Emulator emu(marletSim());
  SetupWindow window(emu);
  ASSERT_TRUE(window.start()) << "no steady screen after the boot";
  ASSERT_TRUE(window.steps({"space", "Return"}, "heli-model-menu"));
  ASSERT_TRUE(window.step("Up", "heli-new-model-row"));
  ASSERT_TRUE(window.step("Return", "heli-new-model"));
  // The name: the text entry (its cursor blinks: no wait for stillness) writes its first
  // symbol twice ("Aa"), 5 accepts.
  // Each key is taken exactly once (a held key would repeat on a loaded machine).
  for (const char* k : {"Return", "Return", "Return"}) {
    const QImage before = window.grab("heli-name");
    ASSERT_TRUE(emu.key(k));
    ASSERT_FALSE(window.changed(before, "heli-name").isNull()) << k;
  }
  ASSERT_TRUE(emu.key("5"));
  ASSERT_TRUE(window.settle());
  // The type row, its second button (Heli), chosen.
  ASSERT_TRUE(window.steps({"Down", "Return", "Up", "Return"}, "heli-type"));
  // Model image, basic properties, functions, servo assignment, swash mix, the question,
  // servo set-up.
  for (const char* name : {"heli-images", "heli-basic", "heli-functions", "heli-servos", "heli-swash", "heli-question",
                           "heli-servo-setup"})
    ASSERT_TRUE(window.step("5", name));
  ASSERT_TRUE(window.step("5", "heli-servo-setup-closed"));
  ASSERT_TRUE(window.switchOff());

  const QDir models(emu.data() + "/Model");
  QStringList files = models.entryList({"*.jsn"}, QDir::Files);
  files.removeAll("flight.jsn");
  ASSERT_EQ(files.size(), 1) << "one new model file: " << files.join(" ").toStdString();
  const QStringList read = readModel(models.filePath(files.first()));
  EXPECT_TRUE(read.contains("type=2")) << read.join(" | ").toStdString();
  EXPECT_TRUE(read.contains("name=Aa")) << read.join(" | ").toStdString();
  const int wanted[] = {271, 281, 282, 283, 285, 287};
  for (int i = 0; i < 6; ++i) {
    const QString prefix = QString("servo %1 %2 ").arg(i).arg(wanted[i]);
    bool found = false;
    for (const QString& line : read) found |= line.startsWith(prefix);
    EXPECT_TRUE(found) << "channel " << i + 1 << ": " << read.join(" | ").toStdString();
  }
}

// A model file written by a transmitter of the other generation (hardware 3867) whose first
// function sits on that transmitter's switch 13: the main screen opens "Controls assignment"
// by itself, showing the switch converted; F5 takes it. After switching off, python3 reads
// the file as this transmitter's (hardware 678) with the function on switch 15.
TEST(MarletSetup, AModelFromTheOtherTransmitterIsConvertedOnTheMainScreen) {
  using namespace marlet_setup;
  Emulator emu(marletSim());
  emu.setSeed([](const QString& data) {
    QDir().mkpath(data + "/Model");
    const QString file = data + "/Model/flight.jsn";
    QProcess::execute(KORVAN_TEST_PYTHON, {QString(KORVAN_XVFB_TESTS) + "/make_flight_model.py",
                                  QString(KORVAN_GEN1_MODEL_DATA) + "/aero.jsn", file});
    QProcess::execute(KORVAN_TEST_PYTHON, {"-c",
                                  "import json, sys\n"
                                  "m = json.load(open(sys.argv[1]))\n"
                                  "m['Global']['Version'] = 3867\n"
                                  "f = m['Functions']['Data'][0]\n"
                                  "f['Control'] = ','.join(['13'] + f['Control'].split(',')[1:])\n"
                                  "json.dump(m, open(sys.argv[1], 'w'), indent=1)\n",
                                  file});
  });
  ASSERT_TRUE(emu.launch(kSettings));
  const QRect lcd = emu.locateLcd(Emulator::kStartMs);
  ASSERT_TRUE(lcd.isValid());
  const QRect rows = lcd.adjusted(0, marlet_setup::kStatusBar + kTitle, 0, 0);
  ASSERT_TRUE(emu.waitForStatusGone());
  ASSERT_TRUE(emu.waitForForm("FormConvertSwitches"));
  ASSERT_TRUE(emu.waitForRest(rows, "convert-open"));
  const QImage form = emu.grabArea(rows, "convert-open");
  // ESC does not leave the form; F5 does.
  ASSERT_TRUE(emu.key("Escape"));
  ASSERT_TRUE(emu.waitForRest(rows, "convert-escape"));
  EXPECT_EQ(emu.grabArea(rows, "convert-escape"), form) << "ESC left the form";
  ASSERT_TRUE(emu.key("5"));
  EXPECT_FALSE(emu.waitForChange(form, rows, Emulator::kWaitMs, "convert-done").isNull());
  ASSERT_TRUE(emu.endBySignal(SIGTERM, Emulator::kWaitMs));

  const QStringList read = marlet_setup::readModel(emu.data() + "/Model/flight.jsn", {"Global.Version"});
  EXPECT_TRUE(read.contains("Global.Version=678")) << read.join(" | ").toStdString();
  QString first;
  for (const QString& line : read)
    if (first.isEmpty() && line.startsWith("function ")) first = line;
  EXPECT_TRUE(first.section(' ', 3).startsWith("15,")) << first.toStdString();
}

// The main menu in user-menu mode (F3): F5 opens "User Menu Setup", its F5 offers every menu
// row, ESC goes back to the menu, which now lists them. The list alone marks the model: the
// file written at switching off holds it.
TEST(MarletSetup, TheUserMenuSetUpFromTheMainMenuIsSaved) {
  using namespace marlet_setup;
  Emulator emu(marletSim());
  SetupWindow window(emu);
  ASSERT_TRUE(window.start()) << "no steady screen after the boot";
  ASSERT_TRUE(window.step("space", "usermenu-main-menu"));
  ASSERT_TRUE(window.step("3", "usermenu-user-mode"));
  const QImage empty = window.grab("usermenu-user-mode");
  ASSERT_TRUE(window.step("5", "usermenu-setup"));
  ASSERT_TRUE(window.step("5", "usermenu-all"));
  ASSERT_TRUE(window.step("Escape", "usermenu-listed"));
  EXPECT_NE(window.grab("usermenu-listed"), empty) << "the menu lists no rows";
  ASSERT_TRUE(window.switchOff());

  const QStringList read = marlet_setup::readModel(emu.data() + "/Model/flight.jsn", {"User-Menu"});
  QString list;
  for (const QString& line : read)
    if (line.startsWith("User-Menu=")) list = line.mid(10);
  EXPECT_TRUE(list.startsWith("1,2,3,4,5,")) << list.toStdString();
  EXPECT_FALSE(list.split(',').contains("0")) << list.toStdString();
}
