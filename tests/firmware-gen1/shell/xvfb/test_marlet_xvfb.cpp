// marlet-sim in its real window on a private X screen, driven with xdotool: the first start,
// the LCD view against the firmware's frame, the colour profile, switching off by closing the
// window or by SIGTERM, and a new model made through the forms and flown.
#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <signal.h>

#include "screenshot.h"

namespace {

constexpr int kLcdWidth = 320;
constexpr int kLcdHeight = 240;
constexpr int kStatusBar = 30;

// Top-left corner of the picture in the shot where every pixel of it stands; (-1, -1) when it
// stands nowhere.
QPoint locate(const QImage& shot, const QImage& picture) {
  const QImage p = picture.convertToFormat(QImage::Format_RGB32);
  for (int oy = 0; oy + p.height() <= shot.height(); ++oy)
    for (int ox = 0; ox + p.width() <= shot.width(); ++ox) {
      bool hit = true;
      for (int y = 0; y < p.height() && hit; ++y)
        for (int x = 0; x < p.width() && hit; ++x) hit = shot.pixel(ox + x, oy + y) == p.pixel(x, y);
      if (hit) return QPoint(ox, oy);
    }
  return QPoint(-1, -1);
}

class Marlet {
public:
  explicit Marlet(const QTemporaryDir& home) : home_(home) {}
  ~Marlet() {
    if (process_.state() != QProcess::NotRunning) {
      process_.terminate();
      if (!process_.waitForFinished(15000)) process_.kill();
      process_.waitForFinished(5000);
    }
  }
  bool start() {
    window_ = startOnScreen(screen_, process_, MARLET_SIM, home_.path(), "Korvan Marlet Emulator", 90000);
    if (window_.isEmpty()) return false;
    xtool(screen_.display(), "xdotool", {"windowfocus", "--sync", window_});
    // The start-up picture, then the main screen.
    QThread::msleep(3000);
    return true;
  }
  // A key held as long as a finger would hold it, and a pause for the firmware to react.
  void key(const char* name) {
    xtool(screen_.display(), "xdotool", {"windowfocus", "--sync", window_});
    xtool(screen_.display(), "xdotool", {"keydown", name});
    QThread::msleep(80);
    xtool(screen_.display(), "xdotool", {"keyup", name});
    QThread::msleep(400);
  }
  // The same with Shift held (a switch key moves its switch down).
  void shiftKey(const char* name) {
    xtool(screen_.display(), "xdotool", {"windowfocus", "--sync", window_});
    xtool(screen_.display(), "xdotool", {"keydown", "shift"});
    key(name);
    xtool(screen_.display(), "xdotool", {"keyup", "shift"});
  }
  QImage shot(const char* name) {
    const QString file = home_.path() + "/" + name + ".png";
    const QImage image = grabScreen(screen_.display(), file);
    const QByteArray keep = qgetenv("KORVAN_KEEP_SHOTS");
    if (!keep.isEmpty()) QFile::copy(file, QString(keep) + "/" + name + ".png");
    return image;
  }
  // The window's own "Save screenshot..." action: the LCD widget as it paints the firmware's
  // published frame.
  QImage saveLcd() {
    const QString file = home_.path() + "/lcd.png";
    xtool(screen_.display(), "xdotool", {"windowfocus", "--sync", window_});
    xtool(screen_.display(), "xdotool", {"key", "ctrl+s"});
    answerFileDialog("Save screenshot", file);
    QElapsedTimer waited;
    waited.start();
    QImage image;
    while (waited.elapsed() < 20000 && (image = QImage(file)).isNull()) QThread::msleep(200);
    return image;
  }
  // Waits for the window's file dialog of that title, however slow the machine, gives it the
  // keyboard (without a window manager nothing else does) and answers it with the file.
  void answerFileDialog(const char* title, const QString& file) {
    QElapsedTimer waited;
    waited.start();
    QString dialog;
    while (waited.elapsed() < 20000 && dialog.isEmpty()) {
      QThread::msleep(200);
      dialog = xtool(screen_.display(), "xdotool", {"search", "--onlyvisible", "--name", title})
                   .trimmed().split('\n').first();
    }
    QThread::msleep(500);
    xtool(screen_.display(), "xdotool", {"windowfocus", "--sync", dialog});
    QThread::msleep(200);
    xtool(screen_.display(), "xdotool", {"type", "--delay", "20", file});
    QThread::msleep(300);
    xtool(screen_.display(), "xdotool", {"key", "Return"});
  }
  // Switched off as a user does: the window's close button, then F5 on the power-off question.
  bool switchOff() {
    askToClose();
    QThread::msleep(1500);
    key("5");
    return waitForExit(15000);
  }
  void askToClose() {
    xtool(screen_.display(), "python3", {QString(KORVAN_XVFB_TESTS) + "/wmclose.py", window_});
  }
  bool running() const { return process_.state() == QProcess::Running; }
  bool endBySignal(int number, int ms) { return ::endBySignal(process_, number, ms); }
  bool waitForExit(int ms) { return process_.waitForFinished(ms); }
  int exitCode() const { return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1; }
  QString card(const char* name = "") const {
    return home_.path() + "/Korvan-Studio/Marlet-Emulator/" + name;
  }

private:
  const QTemporaryDir& home_;
  VirtualScreen screen_;
  QProcess process_;
  QString window_;
};

// A data folder prepared before the first start: settings (and a model file when given).
void prepareCard(const QTemporaryDir& home, const QByteArray& settings, const QString& model = {}) {
  const QString card = home.path() + "/Korvan-Studio/Marlet-Emulator";
  QDir().mkpath(card + "/Model");
  QFile config(card + "/Config.jsn");
  ASSERT_TRUE(config.open(QIODevice::WriteOnly));
  config.write(settings);
  config.close();
  if (!model.isEmpty()) {
    ASSERT_EQ(QProcess::execute("python3", {QString(KORVAN_XVFB_TESTS) + "/make_flight_model.py",
                                            QString(KORVAN_GEN1_MODEL_DATA) + "/aero.jsn",
                                            card + "/Model/" + model}),
              0);
  }
}

// Pixels of a rectangle of two shots are the same.
bool sameArea(const QImage& a, const QImage& b, const QRect& area) { return a.copy(area) == b.copy(area); }

// The flight model on a card with default settings, started; the card has no calibration, so
// the boot's banner about the inputs form goes first.
void startOnFlightModel(const QTemporaryDir& home, Marlet& marlet) {
  prepareCard(home, "{\"version\": \"5.08\", \"hw\": 678, \"model-File\": \"flight.jsn\"}", "flight.jsn");
  ASSERT_TRUE(marlet.start());
  QThread::msleep(3500);
}

int checkSettings(const QString& file, int color) {
  return QProcess::execute("python3", {QString(KORVAN_XVFB_TESTS) + "/checkconfig.py", file,
                                       QString::number(color)});
}

}  // namespace

TEST(MarletWindow, FirstStartShowsTheFirmwareFrameAndClosingAsksBeforeSwitchingOff) {
  QTemporaryDir home;
  Marlet marlet(home);
  ASSERT_TRUE(marlet.start());
  // Without a model the boot opens New Model; ESC leaves it for the main screen.
  marlet.key("Escape");
  QThread::msleep(1500);
  for (const char* sub : {"Model", "Log", "Img", "Lang", "Apps"})
    EXPECT_TRUE(QDir(marlet.card(sub)).exists()) << sub;
  EXPECT_TRUE(QFile::exists(marlet.card("Calib.jsn")));
  EXPECT_TRUE(QFile::exists(marlet.card("Config.jsn")));
  EXPECT_EQ(checkSettings(marlet.card("Config.jsn"), 0), 0);

  // The status bar's clock ticks between the saved frame and the grab: the screen below it
  // must agree pixel for pixel, and the bar stands right above it.
  const QImage lcd = marlet.saveLcd();
  ASSERT_EQ(lcd.size(), QSize(kLcdWidth, kLcdHeight));
  const QImage screen = marlet.shot("main");
  const QPoint below = locate(screen, lcd.copy(0, kStatusBar, kLcdWidth, kLcdHeight - kStatusBar));
  ASSERT_NE(below, QPoint(-1, -1)) << "the view does not show the frame pixel for pixel";
  const QPoint at = below - QPoint(0, kStatusBar);
  // Colour profile 0: the status bar's grey.
  EXPECT_EQ(QColor(screen.pixel(at)), QColor(170, 170, 170));

  // The quick menu: the colour profile one step on, kept in the settings when it closes.
  for (const char* k : {"1", "Return", "Up", "Return", "1"}) marlet.key(k);
  QThread::msleep(500);
  EXPECT_EQ(checkSettings(marlet.card("Config.jsn"), 1), 0);
  EXPECT_EQ(QColor(marlet.shot("profile1").pixel(at)), QColor(253, 177, 181));

  // The window's close button asks the firmware's power-off question instead of closing.
  marlet.askToClose();
  QThread::msleep(1500);
  EXPECT_TRUE(marlet.running());
  const QImage asking = marlet.shot("asking");
  EXPECT_NE(asking.copy(QRect(at, lcd.size())), screen.copy(QRect(at, lcd.size())));
  marlet.key("5");
  ASSERT_TRUE(marlet.waitForExit(15000));
  EXPECT_EQ(marlet.exitCode(), 0);
  EXPECT_EQ(checkSettings(marlet.card("Config.jsn"), 1), 0);
}

TEST(MarletWindow, TheColourProfileOfTheSettingsColoursTheScreen) {
  QTemporaryDir home;
  QDir().mkpath(home.path() + "/Korvan-Studio/Marlet-Emulator");
  QFile config(home.path() + "/Korvan-Studio/Marlet-Emulator/Config.jsn");
  ASSERT_TRUE(config.open(QIODevice::WriteOnly));
  config.write("{\"version\": \"5.08\", \"hw\": 678, \"color\": 1}");
  config.close();
  Marlet marlet(home);
  ASSERT_TRUE(marlet.start());
  const QImage lcd = marlet.saveLcd();
  ASSERT_EQ(lcd.size(), QSize(kLcdWidth, kLcdHeight));
  EXPECT_EQ(lcd.pixelColor(0, 0), QColor(253, 177, 181));
}

// The settings' screenshot switch on Sa, as these tests assign it.
constexpr const char* kScreenOnSa = "\"Screen\": \"9,0,0,0,1,4000,-1,0\"";

// Moves Sa up and waits for the firmware's screenshot file of that number; Sa goes back down
// and the banner that names the file is let go.
QImage firmwareShot(Marlet& marlet, const char* file) {
  marlet.key("a");
  QImage saved;
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 10000 && (saved = QImage(marlet.card(file))).isNull()) QThread::msleep(200);
  marlet.shiftKey("a");
  QThread::msleep(2500);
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
    QTemporaryDir home;
    prepareCard(home, "{\"version\": \"5.08\", \"hw\": 678, \"color\": " + QByteArray::number(c.profile) +
                          ", " + kScreenOnSa + "}");
    Marlet marlet(home);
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
  QTemporaryDir home;
  prepareCard(home, QByteArray("{\"version\": \"5.08\", \"hw\": 678, \"model-File\": \"flight.jsn\", ") +
                        kScreenOnSa + "}",
              "flight.jsn");
  Marlet marlet(home);
  ASSERT_TRUE(marlet.start());
  // The card has no calibration: the boot's banner about the inputs form goes first.
  QThread::msleep(3500);
  const QImage frame = firmwareShot(marlet, "Screen001.png");
  ASSERT_EQ(frame.size(), QSize(kLcdWidth, kLcdHeight));
  const QImage before = marlet.shot("flight-before");
  if (!qgetenv("KORVAN_KEEP_SHOTS").isEmpty()) frame.save(qgetenv("KORVAN_KEEP_SHOTS") + "/flight-frame.png");
  // The status bar's clock may tick between the two: the screen below it is compared.
  const QPoint below = locate(before, frame.copy(0, kStatusBar, kLcdWidth, kLcdHeight - kStatusBar));
  ASSERT_NE(below, QPoint(-1, -1)) << "the view does not show the firmware's frame pixel for pixel";
  // The timer window in the first slot, and the timer key (F4) among the soft keys.
  const QRect timerWindow(below + QPoint(5, 0), QSize(152, 90));
  const QRect timerKey(below + QPoint(192, 185), QSize(64, 25));

  QThread::msleep(1200);
  const QImage standing = marlet.shot("flight-standing");
  EXPECT_TRUE(sameArea(before, standing, timerWindow)) << "the timer ran before its switch";

  marlet.key("d");
  QThread::msleep(1500);
  const QImage running = marlet.shot("flight-running");
  QThread::msleep(1200);
  const QImage later = marlet.shot("flight-later");
  EXPECT_FALSE(sameArea(standing, running, timerWindow));
  EXPECT_FALSE(sameArea(running, later, timerWindow)) << "the timer stands still while switched on";
  EXPECT_FALSE(sameArea(standing, running, timerKey)) << "the timer key still offers to start";
  EXPECT_TRUE(sameArea(running, later, timerKey));
}

// The timer key starts the timers and with them the telemetry log, which needs no application:
// one log named by the host's clock under "./Log", with the model's name and the transmitter's
// row, closed when the key stops the timers again.
TEST(MarletWindow, TheTimerKeyLogsTheFlight) {
  QTemporaryDir home;
  Marlet marlet(home);
  ASSERT_NO_FATAL_FAILURE(startOnFlightModel(home, marlet));
  EXPECT_FALSE(QDir(marlet.card("Log")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size() > 0)
      << "a log before the timers ran";
  marlet.key("4");
  QThread::msleep(1500);
  marlet.key("4");
  QThread::msleep(800);
  EXPECT_EQ(QProcess::execute("python3", {QString(KORVAN_XVFB_TESTS) + "/checklog.py", marlet.card(),
                                          "Extra 330 SC"}),
            0);
}

// What python3 reads of a model file (tests/firmware-gen1/menus/read_model.py).
QStringList readModel(const QString& file, const QStringList& keys) {
  QProcess p;
  p.start("python3", QStringList{QString(KORVAN_GEN1_MENUS_TESTS) + "/read_model.py", file} + keys);
  if (!p.waitForFinished(20000) || p.exitCode() != 0) return {};
  return QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

// A fresh data folder has no model: the boot opens New Model, where the user names an
// aeroplane, gives it a gear servo in its basic properties and takes the proposed functions.
// There the gear switch, moved from the keyboard, turns the gear function's cross into a tick
// on the screen; then the model is created, its file appears and python3 reads it.
TEST(MarletWindow, ANewAeroplaneIsMadeThroughTheFormsAndFlown) {
  QTemporaryDir home;
  Marlet marlet(home);
  ASSERT_TRUE(marlet.start());
  // Where the LCD view stands: the window's own grab of it, found in a shot of the screen.
  const QImage lcd = marlet.saveLcd();
  ASSERT_EQ(lcd.size(), QSize(kLcdWidth, kLcdHeight));
  const QImage opened = marlet.shot("newmodel-open");
  // The title's help hint fades in and out: the lower part of the screen stands still.
  constexpr int kStill = 190;
  const QPoint still = locate(opened, lcd.copy(0, kStill, kLcdWidth, kLcdHeight - kStill));
  ASSERT_NE(still, QPoint(-1, -1)) << "the view does not show the frame pixel for pixel";
  const QPoint below = still - QPoint(0, kStill - kStatusBar);
  const QRect content(below, QSize(kLcdWidth, kLcdHeight - kStatusBar));

  // The name: the text entry writes its first symbol twice ("Aa"), 5 accepts.
  for (const char* k : {"Return", "Return", "Return", "5"}) marlet.key(k);
  // The type row, Aero, and on to the steps.
  for (const char* k : {"Down", "Return", "Return"}) marlet.key(k);
  EXPECT_FALSE(sameArea(opened, marlet.shot("newmodel-typed"), content));
  marlet.key("5");
  QThread::msleep(800);
  // Basic properties: wing, tail, engines, airbrake, then one gear servo.
  for (const char* k : {"Down", "Down", "Down", "Down", "Return", "Up", "Return"}) marlet.key(k);
  marlet.shot("basic-properties");
  marlet.key("5");
  QThread::msleep(1000);

  // Functions Assignment: the gear follows its switch (the last two-position one, Sj). The
  // rows under the title are compared (the title's help hint comes and goes).
  const QRect rows(below + QPoint(0, 40), QSize(kLcdWidth, 140));
  const QImage gearOff = marlet.shot("functions-gear-off");
  marlet.key("j");
  QThread::msleep(800);
  const QImage gearOn = marlet.shot("functions-gear-on");
  EXPECT_FALSE(sameArea(gearOff, gearOn, rows)) << "the switch changed nothing on the screen";
  marlet.shiftKey("j");
  QThread::msleep(800);
  EXPECT_TRUE(sameArea(gearOff, marlet.shot("functions-gear-off-again"), rows));

  marlet.key("5");
  QThread::msleep(800);
  marlet.shot("create-question");
  marlet.key("5");
  QThread::msleep(2000);
  EXPECT_FALSE(sameArea(gearOff, marlet.shot("main-screen"), content));

  const QDir models(marlet.card("Model"));
  const QStringList files = models.entryList({"*.jsn"}, QDir::Files);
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
  QFile settings(marlet.card("Config.jsn"));
  ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
  EXPECT_TRUE(settings.readAll().contains(("\"" + files.first() + "\"").toUtf8()))
      << "the settings name the new model's file";
}

// A user gives the first function a trim as its control: Functions Assignment, ENTER on the
// function's control box opens "Select Input Control"; F4 clears the stick, F1 shows the source
// menu, "Digital Trim" opens its group, "Tr1" is taken with F5 and F5 stores it. After switching
// off, python3 finds the trim's source type 106 in the function's "Control".
TEST(MarletWindow, ATrimPickedInTheSourceMenuBecomesTheFunctionsControl) {
  QTemporaryDir home;
  Marlet marlet(home);
  ASSERT_NO_FATAL_FAILURE(startOnFlightModel(home, marlet));
  // The main menu, its first group "Model", the fifth row "Functions Assignment".
  for (const char* k : {"space", "Return", "Down", "Down", "Down", "Down", "Return"}) marlet.key(k);
  QThread::msleep(800);
  marlet.shot("trim-functions");
  // Into the first function's row (its name), on to the control box (the frames' UP key moves
  // on to the next item), ENTER opens the dialog.
  for (const char* k : {"Return", "Up", "Return"}) marlet.key(k);
  QThread::msleep(800);
  marlet.shot("trim-dialog");
  for (const char* k : {"4", "1"}) marlet.key(k);
  marlet.shot("trim-menu");
  for (const char* k : {"Up", "Up", "Up", "Up", "Return"}) marlet.key(k);
  QThread::msleep(500);
  marlet.shot("trim-group");
  for (const char* k : {"Up", "5"}) marlet.key(k);
  marlet.shot("trim-taken");
  marlet.key("5");
  QThread::msleep(800);
  marlet.shot("trim-stored");
  for (const char* k : {"Escape", "Escape", "Escape"}) marlet.key(k);
  QThread::msleep(800);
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
  QTemporaryDir home;
  Marlet marlet(home);
  ASSERT_NO_FATAL_FAILURE(startOnFlightModel(home, marlet));
  // The main menu's last group "System", its row "USB".
  marlet.key("space");
  for (int i = 0; i < 5; ++i) marlet.key("Up");
  marlet.key("Return");
  marlet.shot("usb-system");
  for (int i = 0; i < 6; ++i) marlet.key("Up");
  marlet.key("Return");
  QThread::msleep(800);
  marlet.shot("usb-screen");
  for (const char* k : {"2", "Return"}) marlet.key(k);
  QThread::msleep(500);
  marlet.shot("usb-picker");
  for (const char* k : {"Up", "Return"}) marlet.key(k);
  QThread::msleep(800);
  marlet.shot("usb-picked");
  for (const char* k : {"Escape", "Escape"}) marlet.key(k);
  QThread::msleep(500);
  ASSERT_TRUE(marlet.switchOff());
  QProcess p;
  p.start("python3", {"-c", "import json,sys; print(json.load(open(sys.argv[1]))['Joy'])",
                      marlet.card("Config.jsn")});
  ASSERT_TRUE(p.waitForFinished(20000));
  EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), "1");
}

// A model selected from the card through Select Model (the host's file dialog) becomes the
// active model; switched off, the transmitter writes it back over its own file, byte for byte,
// and names it in the settings.
TEST(MarletWindow, AModelSelectedThroughSelectModelIsWrittenBackByteForByteOnPowerOff) {
  QTemporaryDir home;
  prepareCard(home, "{\"version\": \"5.08\", \"hw\": 678, \"model-File\": \"flight.jsn\"}", "flight.jsn");
  // The fixture of an aeroplane as this transmitter writes it, with no control required in a
  // start position.
  QFile fixture(QString(KORVAN_GEN1_MODEL_DATA) + "/full.jsn");
  ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
  const QByteArray original =
      QString::fromUtf8(fixture.readAll()).replace(QRegularExpression("\"Req-Pos\":\\d"), "\"Req-Pos\":0").toUtf8();
  const QString target = home.path() + "/Korvan-Studio/Marlet-Emulator/Model/full.jsn";
  {
    QFile out(target);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(original);
  }
  Marlet marlet(home);
  ASSERT_TRUE(marlet.start());
  // The card has no calibration: the boot's banner about the inputs form goes first.
  QThread::msleep(3500);
  // MENU, "Model", "Select Model", then ENTER opens the host's file dialog.
  for (const char* k : {"space", "Return", "Return"}) marlet.key(k);
  QThread::msleep(1500);
  marlet.shot("select-model");
  marlet.key("Return");
  marlet.answerFileDialog("Open json model file", target);
  QThread::msleep(3000);
  marlet.shot("selected");

  marlet.askToClose();
  QThread::msleep(1500);
  marlet.key("5");
  ASSERT_TRUE(marlet.waitForExit(15000));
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
  QTemporaryDir home;
  Marlet marlet(home);
  startOnFlightModel(home, marlet);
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
