// The games and the FM tuner reached through marlet-sim's real window, as a user goes there:
// MENU, Applications, Games or FM Tuner. Every step waits for the screen to show its effect.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include <functional>

#include "emulatorrun.h"

namespace {

constexpr int kWaitMs = 30000;
const QColor kCircle(255, 0, 0);           // five in a row's circles in colour profile 0

// marlet-sim run by the window tests' runner on an empty card.
class GameWindow {
public:
  bool start() {
    if (!emu_.launch(QByteArray())) return false;
    // The first start writes the settings and the calibration; the window says where its view
    // stands once it has painted a frame.
    if (!waitUntil([&] { return QFile::exists(card("Calib.jsn")); })) return false;
    const QRect lcd = emu_.locateLcd(Emulator::kStartMs);
    lcd_ = lcd.topLeft();
    return lcd.isValid();
  }
  QString card(const char* name) const {
    return emu_.home() + "/Korvan-Studio/" + emu_.program().folder + "/" + name;
  }

  static bool waitUntil(const std::function<bool()>& check, int ms = kWaitMs) {
    return Emulator::waitUntil(check, ms);
  }
  // Waits until `check` holds for the screen, looking again as the window paints.
  bool watch(const std::function<bool()>& check, int ms = kWaitMs) { return emu_.waitUntilPainted(check, ms); }
  // The form area of the LCD (under the status bar), as the window shows it now.
  QImage area() { return grabScreen(emu_.display(), formArea()); }
  // The boot's end as the firmware's trace tells it: the New Model form that a card without
  // models opens, no status message over it, the screen at rest and shown.
  bool booted() {
    return emu_.waitForForm("FormModelType", Emulator::kStartMs) && emu_.waitForStatusGone() &&
           emu_.waitForSettled();
  }
  // A key the firmware takes once (key()); true once the form area changed.
  bool press(const char* name, int ms = kWaitMs) {
    const QImage before = area();
    return key(name) && watch([&] { return area() != before; }, ms);
  }
  // A key the firmware takes once (its trace tells; a move past the end of the panel's list
  // is tapped again when it came too soon to wrap).
  bool key(const char* name) { return emu_.key(name); }
  // Five in a row: the cursor's translucent red on the cell's box (it blinks: shown half of
  // the time).
  bool cursorOn(int col, int row) {
    const QColor c(area().pixel(5 + 13 * col + 6, 5 + 13 * row + 6));
    return c.red() == 255 && c.green() > 64 && c.green() < 192 && c.blue() == c.green();
  }
  // Five in a row's side panel: its border's top edge.
  bool panelShown() { return QColor(area().pixel(260, 5)) == QColor(Qt::black); }
  // Pixels of the form area in that colour.
  int count(const QColor& colour) {
    const QImage now = area();
    int n = 0;
    for (int y = 0; y < now.height(); ++y)
      for (int x = 0; x < now.width(); ++x) n += QColor(now.pixel(x, y)) == colour;
    return n;
  }
  // The form area once the firmware's screen has come to rest and two looks agree (the X
  // server may take the window's last picture a moment after the trace named it), kept as
  // keep() keeps it: a picture that a later look must match exactly.
  QImage still(const char* name) {
    emu_.waitForRest(formArea(), name);
    return keep(name);
  }
  // The form area, kept under the name where KORVAN_KEEP_SHOTS asks.
  QImage keep(const char* name) {
    const QImage image = area();
    const QByteArray folder = qgetenv("KORVAN_KEEP_SHOTS");
    if (!folder.isEmpty()) image.save(QString(folder) + "/" + name + ".png");
    return image;
  }

private:
  QRect formArea() const { return QRect(lcd_.x(), lcd_.y() + 30, 320, 210); }

  Emulator emu_{marletSim()};
  QPoint lcd_;
};

// Leaves a game with the key: true once the games menu shows as it was. The key is followed
// until the firmware has taken its release too: a key of the menu pressed before that read
// would come while the leaving key is still held, and the menu it opened does not take it.
bool leaveTo(GameWindow& w, const char* key, const QImage& menu) {
  return w.key(key) && w.watch([&] { return w.area() == menu; });
}

// Presses the keys one after another, each awaited.
void walk(GameWindow& w, std::initializer_list<const char*> keys) {
  for (const char* k : keys) ASSERT_TRUE(w.press(k)) << "no change after " << k;
}

}  // namespace

TEST(MarletGames, TheGamesRunOnTheirOwnAndTheTunerKeepsItsRegion) {
  GameWindow w;
  ASSERT_TRUE(w.start());
  ASSERT_TRUE(w.booted());
  w.keep("start");
  // New Model opens on a card without models; ESC leaves it. MENU, Applications, Games (UP
  // steps to the next row).
  walk(w, {"Escape", "space", "Up", "Return"});
  w.keep("applications");
  walk(w, {"Up", "Up", "Up", "Return"});
  const QImage onSnake = w.still("games");
  walk(w, {"Return"});
  const QImage first = w.keep("snake1");
  ASSERT_TRUE(w.watch([&] { return w.area() != first; })) << "the snake stands still";
  w.keep("snake2");
  // ESC leaves the game for the games menu.
  ASSERT_TRUE(leaveTo(w, "Escape", onSnake));
  // The falling blocks: the piece falls by itself.
  walk(w, {"Up"});
  const QImage onTetris = w.still("games-tetris");
  walk(w, {"Return"});
  const QImage falling = w.keep("tetris1");
  ASSERT_TRUE(w.watch([&] { return w.area() != falling; })) << "nothing falls";
  w.keep("tetris2");
  ASSERT_TRUE(leaveTo(w, "Escape", onTetris));
  // Five in a row: the level box edited to 5 (ENTER, UP three times, ENTER), New Game, then
  // a cross in the centre that the computer answers at its deepest search.
  walk(w, {"Up"});
  const QImage onGomoku = w.still("games-gomoku");
  walk(w, {"Return"});
  w.keep("gomoku-panel");
  walk(w, {"Up", "Return", "Up", "Up", "Up", "Return"});
  w.keep("gomoku-level5");
  walk(w, {"Down", "Return"});
  w.keep("gomoku-new");
  walk(w, {"Return"});
  // The computer's reply, then the cursor steps on with the next key.
  const bool replied = w.watch([&] { return w.count(kCircle) > 0; });
  w.keep("gomoku-reply");
  ASSERT_TRUE(replied) << "no reply";
  ASSERT_TRUE(w.key("Up"));
  ASSERT_TRUE(w.watch([&] { return w.cursorOn(8, 7); }));
  w.keep("gomoku-cursor");
  // ESC shows the panel again; its "Quit " leaves.
  ASSERT_TRUE(w.key("Escape"));
  ASSERT_TRUE(w.watch([&] { return w.panelShown(); }));
  for (const char* k : {"Up", "Up"}) ASSERT_TRUE(w.key(k));
  ASSERT_TRUE(leaveTo(w, "Return", onGomoku));
  walk(w, {"Escape", "Up", "Up", "Up", "Return"});
  w.keep("fm-tuner");
  walk(w, {"Escape"});
  w.keep("fm-question");
  const QString file = w.card("FMRadio.jsn");
  walk(w, {"5"});
  ASSERT_TRUE(GameWindow::waitUntil([&] { return QFile::exists(file); }));
  QProcess p;
  p.start(KORVAN_TEST_PYTHON, {"-c", "import json,sys; print(json.load(open(sys.argv[1]))['Region'])", file});
  ASSERT_TRUE(p.waitForFinished(20000));
  EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), "0");
}
