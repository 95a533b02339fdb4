// marlet-sim in its real window on a private X screen (the window tests' runner), driven with
// xdotool and followed through its view on the screen: the first start,
// the LCD view against the firmware's frame, the colour profile, switching off by closing the
// window or by SIGTERM, and a new model made through the forms and flown.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include <signal.h>

#include "emulatorrun.h"

namespace {

constexpr int kLcdWidth = 320;
constexpr int kLcdHeight = 240;
constexpr int kStatusBar = 30;

// Top-left corner of the picture in the shot where every pixel of it stands; (-1, -1) when it
// stands nowhere.
QPoint locate(const QImage& shot, const QImage& picture) { return Emulator::locatePicture(shot, picture); }

// Rows of the view that stand still while a form stays: below the status bar (its clock
// ticks) and the title (its help hint fades in and out).
constexpr int kSteadyTop = 70;
// The soft keys' row at the bottom of the view.
constexpr int kSoftKeys = 30;

// Every pixel of the picture has one colour.
bool plain(const QImage& picture) {
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (picture.pixel(x, y) != picture.pixel(0, 0)) return false;
  return true;
}

bool waitUntil(const std::function<bool()>& check, int ms) { return Emulator::waitUntil(check, ms); }

// marlet-sim run by the window tests' runner, looked at through the view's rows on the screen.
class Marlet {
public:
  // Starts the program on the card as prepared, waits for the boot to end (the firmware's
  // trace names the first form after the start-up form), finds its view on the screen and
  // waits for the view to show the form (the start-up picture has no soft keys).
  bool start() {
    if (!emu_.launch(QByteArray())) return false;
    if (!emu_.waitForFormOtherThan("FormLoad", Emulator::kStartMs)) return false;
    const QRect lcd = emu_.locateLcd(Emulator::kWaitMs);
    if (!lcd.isValid()) return false;
    view_ = lcd.topLeft();
    const QRect keys(QPoint(0, kLcdHeight - kSoftKeys), QSize(kLcdWidth, kSoftKeys));
    if (!waitView([&](const QImage& shot) { return !plain(shot.copy(keys)); }, 60000)) return false;
    settle();
    return true;
  }
  // A key tapped (the firmware reads it on its own next tick); nothing is waited for after it.
  void press(const char* name) { emu_.tap(name); }
  // A key the firmware takes (its trace tells when it has read the press and the release and
  // drawn the answer); then waits until the view's steady rows hold still.
  void key(const char* name) {
    emu_.key(name);
    settle();
  }
  // The same with Shift held (a switch key moves its switch down); nothing is waited for.
  void shiftPress(const char* name) {
    emu_.keyDown("shift");
    press(name);
    emu_.keyUp("shift");
  }
  // A look at the view alone, in the view's own coordinates (its top-left pixel at (0, 0)): a
  // poll reads that area from the X server, not the whole screen.
  QImage look() { return emu_.grabArea(QRect(view_, QSize(kLcdWidth, kLcdHeight)), "marlet-view"); }
  // The view's steady rows in a look.
  QImage steady(const QImage& shot) const { return shot.copy(steadyRows()); }
  static QRect steadyRows() { return QRect(QPoint(0, kSteadyTop), QSize(kLcdWidth, kLcdHeight - kSteadyTop)); }
  // Looks until `check` takes a look, up to `ms`.
  bool waitView(const std::function<bool(const QImage& shot)>& check, int ms = 30000) {
    QImage shot;
    return emu_.waitUntilPainted([&] { return check(shot = look()); }, ms);
  }
  // Waits until the firmware's screen has come to rest and the window has painted it (the
  // trace tells).
  void settle() { emu_.waitForSettled(); }
  // A look kept under the name where KORVAN_KEEP_SHOTS points, taken once the firmware's
  // screen has come to rest and the view's steady rows agree over two looks: the X server may
  // take the window's last picture a moment after the trace named it, and a single look then
  // still shows the frame before (a baseline that later looks never match again).
  QImage shot(const char* name) {
    emu_.waitForRest(steadyRows().translated(view_), name);
    return kept(look(), name);
  }
  // The same for a person to look at alone: no look unless KORVAN_KEEP_SHOTS asks for shots.
  void keep(const char* name) {
    if (qEnvironmentVariableIsSet("KORVAN_KEEP_SHOTS")) shot(name);
  }
  // The whole screen (with `whole`) or the view, kept as shot() keeps a look, once `part`
  // stands in it pixel for pixel: the window may paint a saved frame, and the dialog that saved
  // it may leave, a moment after the file came. The last grab when it never did.
  QImage showing(const QImage& part, const char* name, bool whole = false) {
    QImage last;
    emu_.waitUntilPainted([&] {
      last = whole ? grabScreen(emu_.display()) : look();
      return locate(last, part) != QPoint(-1, -1);
    }, Emulator::kWaitMs);
    return kept(last, name);
  }
  // The window's own "Save screenshot..." action: the LCD widget as it paints the firmware's
  // published frame.
  QImage saveLcd() { return emu_.saveLcd(); }
  void answerFileDialog(const char* title, const QString& file) { emu_.answerFileDialog(title, file); }
  // Waits until no status message from the boot stands over the top of the content any more
  // (it stays by the firmware's own clock; the rows it covers change when it goes).
  void waitBanner() {
    if (!emu_.waitForStatusGone()) ADD_FAILURE() << "the status message stayed: " << emu_.status().toStdString();
    settle();
  }
  // Waits until `seconds` whole seconds of the firmware's clock have passed.
  bool waitFirmwareSeconds(int seconds) { return emu_.waitForFirmwareSeconds(seconds); }
  // Switched off as a user does: the window's close button, then F5 ("Yes") held on the
  // power-off question until the program ends. The question takes no key for its first two
  // seconds while a receiver answers and answers itself "No" (saving all the same) after five
  // seconds of the firmware's clock: when it did so before F5 reached it, SIGTERM ends the
  // program as the confirmed question does.
  bool switchOff() {
    askToClose();
    return emu_.pressUntil("5", [this] { return !emu_.running(); }, Emulator::kWaitMs / 4) ||
           emu_.endBySignal(SIGTERM, Emulator::kWaitMs);
  }
  // The window's close button; waits for the power-off question on top (the trace tells), then
  // on the screen, and gives the look that shows it. The screen before is taken at rest: a
  // look the window had not caught up with (a dialog's area not yet painted again) would
  // differ from the screen without any question. The question answers itself No after five
  // seconds of the firmware's clock: the caller answers it right away.
  QImage askToClose() {
    const QImage before = steady(shot("before-close"));
    xtool(emu_.display(), KORVAN_TEST_PYTHON, {QString(KORVAN_XVFB_TESTS) + "/wmclose.py", emu_.window()});
    emu_.waitForForm("FormPower");
    QImage asking;
    if (!waitView([&](const QImage& shot) { return steady(asking = shot) != before; }))
      ADD_FAILURE() << "no power-off question";
    return asking;
  }
  bool running() const { return emu_.running(); }
  // Waits until the firmware has left the form of the class (its trace tells).
  bool waitForFormOtherThan(const QString& cls) { return emu_.waitForFormOtherThan(cls); }
  // Before start(): the program's standard error is kept for errorOutput().
  void captureErrors() { emu_.captureErrors(); }
  QByteArray errorOutput() { return emu_.errorOutput(); }
  void stopScreen() { emu_.stopScreen(); }
  bool endBySignal(int number, int ms) { return emu_.endBySignal(number, ms); }
  bool waitForExit(int ms) { return emu_.waitForExit(ms); }
  int exitCode() const { return emu_.exitCode(); }
  // The card (the program's data folder), prepared before start().
  QString card(const char* name = "") const {
    return emu_.home() + "/Korvan-Studio/" + emu_.program().folder + "/" + name;
  }

  // The view's place on the screen, as the window reported it (looks are taken there).
  QPoint viewAt() const { return view_; }

private:
  static QImage kept(const QImage& image, const char* name) {
    const QByteArray keep = qgetenv("KORVAN_KEEP_SHOTS");
    if (!keep.isEmpty()) image.save(QString(keep) + "/" + name + ".png");
    return image;
  }

  Emulator emu_{marletSim()};
  QPoint view_;
};

// A data folder prepared before the first start: settings (and a model file when given).
void prepareCard(const Marlet& marlet, const QByteArray& settings, const QString& model = {}) {
  const QString card = marlet.card();
  QDir().mkpath(card + "/Model");
  QFile config(card + "/Config.jsn");
  ASSERT_TRUE(config.open(QIODevice::WriteOnly));
  config.write(settings);
  config.close();
  if (!model.isEmpty()) {
    ASSERT_EQ(QProcess::execute(KORVAN_TEST_PYTHON, {QString(KORVAN_XVFB_TESTS) + "/make_flight_model.py",
                                            QString(KORVAN_GEN1_MODEL_DATA) + "/aero.jsn",
                                            card + "/Model/" + model}),
              0);
  }
}

// Pixels of a rectangle of two shots are the same.
bool sameArea(const QImage& a, const QImage& b, const QRect& area) { return a.copy(area) == b.copy(area); }

// The flight model on a card with default settings, started; the card has no calibration, so
// the boot's banner about the inputs form goes first.
void startOnFlightModel(Marlet& marlet) {
  prepareCard(marlet, "{\"version\": \"5.08\", \"hw\": 678, \"model-File\": \"flight.jsn\"}", "flight.jsn");
  ASSERT_TRUE(marlet.start());
  marlet.waitBanner();
}

int checkSettings(const QString& file, int color) {
  return QProcess::execute(KORVAN_TEST_PYTHON, {QString(KORVAN_XVFB_TESTS) + "/checkconfig.py", file,
                                       QString::number(color)});
}

}  // namespace

TEST(MarletWindow, FirstStartShowsTheFirmwareFrameAndClosingAsksBeforeSwitchingOff) {
  Marlet marlet;
  ASSERT_TRUE(marlet.start());
  // Without a model the boot opens New Model; ESC leaves it for the main screen.
  marlet.key("Escape");
  for (const char* sub : {"Model", "Log", "Img", "Lang", "Apps"})
    EXPECT_TRUE(QDir(marlet.card(sub)).exists()) << sub;
  EXPECT_TRUE(waitUntil([&] { return QFile::exists(marlet.card("Calib.jsn")); }, 30000));
  EXPECT_TRUE(waitUntil([&] { return checkSettings(marlet.card("Config.jsn"), 0) == 0; }, 30000));

  // The status bar's clock ticks between the saved frame and the grab: the screen below it
  // must agree pixel for pixel, and the bar stands right above it, where the window says its
  // view stands (the one look at the whole screen).
  const QImage lcd = marlet.saveLcd();
  ASSERT_EQ(lcd.size(), QSize(kLcdWidth, kLcdHeight));
  const QImage content = lcd.copy(0, kStatusBar, kLcdWidth, kLcdHeight - kStatusBar);
  const QImage screen = marlet.showing(content, "main", true);
  const QPoint below = locate(screen, content);
  ASSERT_NE(below, QPoint(-1, -1)) << "the view does not show the frame pixel for pixel";
  const QPoint at = below - QPoint(0, kStatusBar);
  EXPECT_EQ(at, marlet.viewAt()) << "the window reported another place for its view";
  // Colour profile 0: the status bar's grey.
  EXPECT_EQ(QColor(screen.pixel(at)), QColor(170, 170, 170));

  // The quick menu: the colour profile one step on, kept in the settings when it closes.
  for (const char* k : {"1", "Return", "Up", "Return", "1"}) marlet.key(k);
  EXPECT_TRUE(waitUntil([&] { return checkSettings(marlet.card("Config.jsn"), 1) == 0; }, 30000));
  EXPECT_TRUE(marlet.waitView([&](const QImage& shot) { return QColor(shot.pixel(0, 0)) == QColor(253, 177, 181); }))
      << "the status bar keeps its colour";
  marlet.keep("profile1");

  // The window's close button asks the firmware's power-off question instead of closing.
  const QImage asking = marlet.askToClose();
  EXPECT_TRUE(marlet.running());
  marlet.press("5");
  EXPECT_NE(asking, screen.copy(QRect(at, lcd.size())));
  ASSERT_TRUE(marlet.waitForExit(Emulator::kWaitMs));
  EXPECT_EQ(marlet.exitCode(), 0);
  EXPECT_EQ(checkSettings(marlet.card("Config.jsn"), 1), 0);
}

TEST(MarletWindow, TheColourProfileOfTheSettingsColoursTheScreen) {
  Marlet marlet;
  prepareCard(marlet, "{\"version\": \"5.08\", \"hw\": 678, \"color\": 1}");
  ASSERT_TRUE(marlet.start());
  const QImage lcd = marlet.saveLcd();
  ASSERT_EQ(lcd.size(), QSize(kLcdWidth, kLcdHeight));
  EXPECT_EQ(lcd.pixelColor(0, 0), QColor(253, 177, 181));
}

// The settings' screenshot switch on Sa, as these tests assign it.
constexpr const char* kScreenOnSa = "\"Screen\": \"9,0,0,0,1,4000,-1,0\"";

// Moves Sa up and waits for the firmware's screenshot file of that number; Sa goes back down.
// The firmware arms its screenshot switch on a tick that finds it off; a switch moved before
// that takes no shot, so a second of the firmware's clock goes by first.
QImage firmwareShot(Marlet& marlet, const char* file) {
  marlet.waitFirmwareSeconds(0);
  marlet.press("a");
  QImage saved;
  waitUntil([&] { return !(saved = QImage(marlet.card(file))).isNull(); }, 30000);
  marlet.shiftPress("a");
  return saved;
}

// Moving Sa makes the firmware save its frame in the card's root, drawn in the colours of the
// settings' profile.
TEST(MarletWindow, TheScreenshotSwitchSavesTheFrameInTheProfilesColours) {
  struct Case {
    int profile;
    QColor statusBar;
  };
  for (const Case& c : {Case{0, QColor(170, 170, 170)}, Case{1, QColor(253, 177, 181)}}) {
    SCOPED_TRACE(c.profile);
    Marlet marlet;
    prepareCard(marlet, "{\"version\": \"5.08\", \"hw\": 678, \"color\": " + QByteArray::number(c.profile) +
                          ", " + kScreenOnSa + "}");
    ASSERT_TRUE(marlet.start());
    const QImage saved = firmwareShot(marlet, "Screen001.png");
    ASSERT_FALSE(saved.isNull()) << "no screenshot in the card's root";
    EXPECT_EQ(saved.size(), QSize(kLcdWidth, kLcdHeight));
    EXPECT_EQ(saved.pixelColor(0, 0), c.statusBar);
  }
}

// A model flown from the window: its timer, started by switch Sd, runs in the timer window of
// the main screen, and the timer key's caption follows.
TEST(MarletWindow, AModelFlownFromTheWindowRunsItsTimerOnTheScreen) {
  Marlet marlet;
  prepareCard(marlet, QByteArray("{\"version\": \"5.08\", \"hw\": 678, \"model-File\": \"flight.jsn\", ") +
                        kScreenOnSa + "}",
              "flight.jsn");
  ASSERT_TRUE(marlet.start());
  marlet.waitBanner();
  const QImage frame = firmwareShot(marlet, "Screen001.png");
  ASSERT_EQ(frame.size(), QSize(kLcdWidth, kLcdHeight));
  if (!qgetenv("KORVAN_KEEP_SHOTS").isEmpty()) frame.save(qgetenv("KORVAN_KEEP_SHOTS") + "/flight-frame.png");
  // The banner that names the file goes; the status bar's clock may tick between the two: the
  // screen below it is compared.
  const QImage framed = frame.copy(0, kStatusBar, kLcdWidth, kLcdHeight - kStatusBar);
  QPoint below(-1, -1);
  if (!marlet.waitView([&](const QImage& shot) { return (below = locate(shot, framed)) != QPoint(-1, -1); })) {
    marlet.keep("flight-mismatch");
    FAIL() << "the view does not show the firmware's frame pixel for pixel";
  }
  const QImage before = marlet.shot("flight-before");
  // The timer window in the first slot, and the timer key (F4) among the soft keys.
  const QRect timerWindow(below + QPoint(5, 0), QSize(152, 90));
  const QRect timerKey(below + QPoint(192, 185), QSize(64, 25));

  // The timer shows whole seconds: a running one moves within a second and a bit, by the
  // firmware's clock.
  ASSERT_TRUE(marlet.waitFirmwareSeconds(2));
  const QImage standing = marlet.shot("flight-standing");
  EXPECT_TRUE(sameArea(before, standing, timerWindow)) << "the timer ran before its switch";

  marlet.press("d");
  QImage running;
  EXPECT_TRUE(marlet.waitView([&](const QImage& shot) {
    running = shot;
    return !sameArea(standing, shot, timerWindow) && !sameArea(standing, shot, timerKey);
  })) << "the timer did not start, or its key still offers to start";
  marlet.keep("flight-running");
  QImage later;
  EXPECT_TRUE(marlet.waitView([&](const QImage& shot) {
    later = shot;
    return !sameArea(running, shot, timerWindow);
  })) << "the timer stands still while switched on";
  marlet.keep("flight-later");
  EXPECT_TRUE(sameArea(running, later, timerKey));
}

// The timer key starts the timers and with them the telemetry log, which needs no application:
// one log named by the host's clock under "./Log", with the model's name and the transmitter's
// row, closed when the key stops the timers again.
TEST(MarletWindow, TheTimerKeyLogsTheFlight) {
  Marlet marlet;
  ASSERT_NO_FATAL_FAILURE(startOnFlightModel(marlet));
  EXPECT_FALSE(QDir(marlet.card("Log")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size() > 0)
      << "a log before the timers ran";
  marlet.key("4");
  ASSERT_TRUE(waitUntil([&] { return QDir(marlet.card("Log")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size() > 0; },
                        30000))
      << "no log while the timers run";
  marlet.key("4");
  const auto checked = [&] {
    return QProcess::execute(KORVAN_TEST_PYTHON, {QString(KORVAN_XVFB_TESTS) + "/checklog.py", marlet.card(), "Extra 330 SC"});
  };
  // The log is closed by the firmware's own task: it is checked until it holds, or once more for
  // the message.
  if (!waitUntil([&] { return checked() == 0; }, 30000)) { EXPECT_EQ(checked(), 0); }
}

// What python3 reads of a model file (tests/firmware-gen1/menus/read_model.py).
QStringList readModel(const QString& file, const QStringList& keys) {
  QProcess p;
  p.start(KORVAN_TEST_PYTHON, QStringList{QString(KORVAN_GEN1_MENUS_TESTS) + "/read_model.py", file} + keys);
  if (!p.waitForFinished(20000) || p.exitCode() != 0) return {};
  return QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

// A fresh data folder has no model: the boot opens New Model, where the user names an
// aeroplane, passes its picture step, gives it a gear servo in its basic properties and takes the proposed functions.
// There the gear switch, moved from the keyboard, turns the gear function's cross into a tick
// on the screen; then the model is created, its file appears and python3 reads it.
TEST(MarletWindow, ANewAeroplaneIsMadeThroughTheFormsAndFlown) {
  Marlet marlet;
  ASSERT_TRUE(marlet.start());
  // Where the frame stands in the view: the window's own grab of it, found in a look.
  const QImage lcd = marlet.saveLcd();
  ASSERT_EQ(lcd.size(), QSize(kLcdWidth, kLcdHeight));
  // The title's help hint fades in and out: the lower part of the screen stands still.
  constexpr int kStill = 190;
  const QImage lower = lcd.copy(0, kStill, kLcdWidth, kLcdHeight - kStill);
  const QImage opened = marlet.showing(lower, "newmodel-open");
  const QPoint still = locate(opened, lower);
  ASSERT_NE(still, QPoint(-1, -1)) << "the view does not show the frame pixel for pixel";
  const QPoint below = still - QPoint(0, kStill - kStatusBar);
  const QRect content(below, QSize(kLcdWidth, kLcdHeight - kStatusBar));

  // The name: the text entry writes its first symbol twice ("Aa"), 5 accepts.
  for (const char* k : {"Return", "Return", "Return", "5"}) marlet.key(k);
  // The type row, Aero, and on to the steps.
  for (const char* k : {"Down", "Return", "Return"}) marlet.key(k);
  EXPECT_FALSE(sameArea(opened, marlet.shot("newmodel-typed"), content));
  marlet.key("5");
  // Model image and colours: on with F5.
  marlet.key("5");
  // Basic properties: wing, tail, engines, airbrake, then one gear servo.
  for (const char* k : {"Down", "Down", "Down", "Down", "Return", "Up", "Return"}) marlet.key(k);
  marlet.keep("basic-properties");
  marlet.key("5");

  // Functions Assignment: the gear follows its switch (the last two-position one, Sj). The
  // rows under the title are compared (the title's help hint comes and goes).
  const QRect rows(below + QPoint(0, 40), QSize(kLcdWidth, 140));
  const QImage gearOff = marlet.shot("functions-gear-off");
  marlet.press("j");
  EXPECT_TRUE(marlet.waitView([&](const QImage& shot) { return !sameArea(gearOff, shot, rows); }))
      << "the switch changed nothing on the screen";
  marlet.keep("functions-gear-on");
  marlet.shiftPress("j");
  EXPECT_TRUE(marlet.waitView([&](const QImage& shot) { return sameArea(gearOff, shot, rows); }));
  marlet.keep("functions-gear-off-again");

  marlet.key("5");
  marlet.keep("servo-assignment");
  // Servo Assignment keeps the outputs as assigned.
  marlet.key("5");
  marlet.keep("create-question");
  marlet.key("5");
  EXPECT_TRUE(marlet.waitView([&](const QImage& shot) { return !sameArea(gearOff, shot, content); }));
  marlet.keep("servo-setup");

  const QDir models(marlet.card("Model"));
  QStringList files;
  waitUntil([&] { return (files = models.entryList({"*.jsn"}, QDir::Files)).size() == 1; }, 30000);
  ASSERT_EQ(files.size(), 1) << "one model file";
  const QStringList read = readModel(models.filePath(files.first()), {"Gear-Servos"});
  EXPECT_TRUE(read.contains("type=1")) << read.join(" | ").toStdString();
  EXPECT_TRUE(read.contains("name=Aa")) << read.join(" | ").toStdString();
  EXPECT_TRUE(read.contains("Gear-Servos=1"));
  for (const char* f : {"function 1 Ailerons ", "function 2 Elevator ", "function 3 Rudder ",
                        "function 4 Throttle ", "function 7 Gear "}) {
    bool found = false;
    for (const QString& line : read) found |= line.startsWith(f);
    EXPECT_TRUE(found) << f;
  }
  const auto named = [&] {
    QFile settings(marlet.card("Config.jsn"));
    return settings.open(QIODevice::ReadOnly) && settings.readAll().contains(("\"" + files.first() + "\"").toUtf8());
  };
  EXPECT_TRUE(waitUntil(named, 30000)) << "the settings name the new model's file";
}

// A user gives the first function a trim as its control: Functions Assignment, ENTER on the
// function's control box opens "Select Input Control"; F4 clears the stick, F1 shows the source
// menu, "Digital Trim" opens its group, "Tr1" is taken with F5 and F5 stores it. After switching
// off, python3 finds the trim's source type 106 in the function's "Control".
TEST(MarletWindow, ATrimPickedInTheSourceMenuBecomesTheFunctionsControl) {
  Marlet marlet;
  ASSERT_NO_FATAL_FAILURE(startOnFlightModel(marlet));
  // The main menu, its first group "Model", the fifth row "Functions Assignment".
  for (const char* k : {"space", "Return", "Down", "Down", "Down", "Down", "Return"}) marlet.key(k);
  marlet.keep("trim-functions");
  // Into the first function's row (its name), on to the control box (the frames' UP key moves
  // on to the next item), ENTER opens the dialog.
  for (const char* k : {"Return", "Up", "Return"}) marlet.key(k);
  marlet.keep("trim-dialog");
  for (const char* k : {"4", "1"}) marlet.key(k);
  marlet.keep("trim-menu");
  for (const char* k : {"Up", "Up", "Up", "Up", "Return"}) marlet.key(k);
  marlet.keep("trim-group");
  for (const char* k : {"Up", "5"}) marlet.key(k);
  marlet.keep("trim-taken");
  marlet.key("5");
  marlet.keep("trim-stored");
  for (const char* k : {"Escape", "Escape", "Escape"}) marlet.key(k);
  ASSERT_TRUE(marlet.switchOff());

  const QStringList read = readModel(marlet.card("Model/flight.jsn"), {});
  ASSERT_FALSE(read.isEmpty());
  QString first;
  for (const QString& line : read)
    if (line.startsWith("function ") && first.isEmpty()) first = line;
  ASSERT_FALSE(first.isEmpty()) << read.join(" | ").toStdString();
  // "function ID Label [v, index, flags, threshold, ..., type, ...]": the seventh number.
  const QString numbers = first.mid(first.indexOf('[') + 1).chopped(1);
  const QStringList control = numbers.split(',');
  ASSERT_EQ(control.size(), 8) << first.toStdString();
  EXPECT_EQ(control[6].trimmed().toInt(), 106) << first.toStdString();
}

// The USB screen's options (F2) hold the joystick mode: ENTER on its box opens "Select Option";
// the second row makes the settings' "Joy" 1.
TEST(MarletWindow, TheJoystickModePickedInTheUsbOptionsIsSaved) {
  Marlet marlet;
  ASSERT_NO_FATAL_FAILURE(startOnFlightModel(marlet));
  // The main menu's last group "System", its row "USB".
  marlet.key("space");
  for (int i = 0; i < 5; ++i) marlet.key("Up");
  marlet.key("Return");
  marlet.keep("usb-system");
  for (int i = 0; i < 6; ++i) marlet.key("Up");
  marlet.key("Return");
  marlet.keep("usb-screen");
  for (const char* k : {"2", "Return"}) marlet.key(k);
  marlet.keep("usb-picker");
  for (const char* k : {"Up", "Return"}) marlet.key(k);
  marlet.keep("usb-picked");
  for (const char* k : {"Escape", "Escape"}) marlet.key(k);
  ASSERT_TRUE(marlet.switchOff());
  QProcess p;
  p.start(KORVAN_TEST_PYTHON, {"-c", "import json,sys; print(json.load(open(sys.argv[1]))['Joy'])",
                      marlet.card("Config.jsn")});
  ASSERT_TRUE(p.waitForFinished(20000));
  EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), "1");
}

// A model selected from the card through Select Model (the host's file dialog) becomes the
// active model; switched off, the transmitter writes it back over its own file, byte for byte,
// and names it in the settings.
TEST(MarletWindow, AModelSelectedThroughSelectModelIsWrittenBackByteForByteOnPowerOff) {
  Marlet marlet;
  prepareCard(marlet, "{\"version\": \"5.08\", \"hw\": 678, \"model-File\": \"flight.jsn\"}", "flight.jsn");
  // The fixture of an aeroplane as this transmitter writes it, with no control required in a
  // start position.
  QFile fixture(QString(KORVAN_GEN1_MODEL_DATA) + "/full.jsn");
  ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
  const QByteArray original =
      QString::fromUtf8(fixture.readAll()).replace(QRegularExpression("\"Req-Pos\":\\d"), "\"Req-Pos\":0").toUtf8();
  const QString target = marlet.card("Model/full.jsn");
  {
    QFile out(target);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(original);
  }
  ASSERT_TRUE(marlet.start());
  marlet.waitBanner();
  // MENU, "Model", "Select Model", then ENTER opens the host's file dialog.
  for (const char* k : {"space", "Return", "Return"}) marlet.key(k);
  // The list reads the card under "Loading..." and takes no key before it has gone.
  marlet.waitBanner();
  const QImage list = marlet.steady(marlet.shot("select-model"));
  marlet.press("Return");
  marlet.answerFileDialog("Open json model file", target);
  // The model is loaded: the transmitter leaves the list (its trace tells, then the screen).
  EXPECT_TRUE(marlet.waitForFormOtherThan("FormSelectModel"));
  EXPECT_TRUE(marlet.waitView([&](const QImage& shot) { return marlet.steady(shot) != list; }));
  marlet.settle();
  marlet.keep("selected");

  marlet.askToClose();
  marlet.press("5");
  ASSERT_TRUE(marlet.waitForExit(Emulator::kWaitMs));
  EXPECT_EQ(marlet.exitCode(), 0);
  QFile saved(target);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  const QByteArray written = saved.readAll();
  const QByteArray keep = qgetenv("KORVAN_KEEP_SHOTS");
  if (!keep.isEmpty()) QFile::copy(target, QString(keep) + "/written.jsn");
  EXPECT_EQ(written.size(), original.size());
  EXPECT_TRUE(written == original) << "the model file changed on its way through the transmitter";
  EXPECT_EQ(QDir(marlet.card("Model")).entryList({"*.jsn"}, QDir::Files),
            (QStringList{"flight.jsn", "full.jsn"}))
      << "one file per model";
  QFile settings(marlet.card("Config.jsn"));
  ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
  EXPECT_TRUE(settings.readAll().contains("\"model-File\":\"full.jsn\"")) << "the settings name the selected model";
}

// SIGTERM switches the transmitter off as its confirmed power form does, without asking: the
// model and the settings are saved and the program ends by itself.
TEST(MarletWindow, TermSwitchesOffSavingTheSettingsAndTheModel) {
  Marlet marlet;
  startOnFlightModel(marlet);
  ASSERT_TRUE(marlet.running());
  ASSERT_TRUE(QFile::remove(marlet.card("Config.jsn")));
  ASSERT_TRUE(QFile::remove(marlet.card("Model/flight.jsn")));
  // However slow the machine: the end is what is waited for.
  ASSERT_TRUE(marlet.endBySignal(SIGTERM, 120000)) << "marlet-sim did not end by itself on SIGTERM";
  EXPECT_EQ(marlet.exitCode(), 0);
  QFile settings(marlet.card("Config.jsn"));
  ASSERT_TRUE(settings.open(QIODevice::ReadOnly)) << "the settings were not saved";
  EXPECT_TRUE(settings.readAll().contains("\"model-File\":\"flight.jsn\""));
  EXPECT_TRUE(QFile::exists(marlet.card("Model/flight.jsn"))) << "the model was not saved";
}

// The X server going away under the window (the desktop session ends) switches the transmitter
// off as SIGTERM does: the model and the settings are saved, and the firmware's thread has
// ended before the program's objects are destroyed (a sanitizer build reports any use of them).
TEST(MarletWindow, LosingTheXServerSwitchesOffSavingTheSettingsAndTheModel) {
  Marlet marlet;
  marlet.captureErrors();
  startOnFlightModel(marlet);
  ASSERT_TRUE(marlet.running());
  ASSERT_TRUE(QFile::remove(marlet.card("Config.jsn")));
  ASSERT_TRUE(QFile::remove(marlet.card("Model/flight.jsn")));
  marlet.stopScreen();
  ASSERT_TRUE(marlet.waitForExit(120000)) << "marlet-sim did not end without its X server";
  const QByteArray errors = marlet.errorOutput();
  EXPECT_FALSE(errors.contains("Sanitizer") || errors.contains("runtime error")) << errors.constData();
  QFile settings(marlet.card("Config.jsn"));
  ASSERT_TRUE(settings.open(QIODevice::ReadOnly)) << "the settings were not saved";
  EXPECT_TRUE(settings.readAll().contains("\"model-File\":\"flight.jsn\""));
  EXPECT_TRUE(QFile::exists(marlet.card("Model/flight.jsn"))) << "the model was not saved";
}
