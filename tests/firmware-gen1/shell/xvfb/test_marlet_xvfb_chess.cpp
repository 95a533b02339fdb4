// Chess in marlet-sim's real window, as a user reaches it: MENU, Applications, Games, Chess;
// the level set to 5 in the side panel, a new game as White, a pawn moved with the keys, the
// cursor still answering while the computer thinks, its reply on the board, and "Quit " back
// to the games menu. Every step waits for the screen to show its effect.
#include <QColor>
#include <QImage>
#include <QRect>
#include <gtest/gtest.h>

#include <functional>

#include "emulatorrun.h"

namespace marlet_chess {

constexpr int kStatusBar = 30;
constexpr int kWaitMs = 60000;
constexpr int kReplyMs = 180000;    // the deepest search of a sanitizer build on a loaded machine
const QColor kCursor(255, 0, 0);    // colour role 4 of profile 0: the cursor's outline

// The form area (under the status bar) of the LCD as the screen shows it.
class ChessWindow {
public:
  explicit ChessWindow(Emulator& emu) : emu_(emu) {}
  bool start() {
    if (!emu_.launch(QByteArray())) return false;
    const QRect lcd = emu_.locateLcd(180000);
    if (!lcd.isValid()) return false;
    area_ = lcd.adjusted(0, kStatusBar, 0, 0);
    return true;
  }
  QImage area(const char* name = "marlet-chess") { return emu_.grabArea(area_, name); }
  // The area now, kept under the name where KORVAN_KEEP_SHOTS asks.
  QImage keep(const char* name) {
    const QImage image = area(name);
    emu_.keepShot(name);
    return image;
  }
  // The boot's end as the firmware's trace tells it: the New Model form that a card without
  // models opens, no status message over it, the screen at rest and shown.
  bool booted() {
    return emu_.waitForForm("FormModelType", Emulator::kStartMs) && emu_.waitForStatusGone() &&
           emu_.waitForSettled();
  }
  // Waits until the firmware's screen has come to rest and the area shows it.
  bool settle() { return emu_.waitForRest(area_, "marlet-chess"); }
  // A key the firmware takes once (its trace tells); true once the area changed.
  bool press(const char* key) {
    const QImage before = area();
    if (!emu_.key(key)) return false;
    return emu_.waitUntilPainted([&] { return area() != before; }, kWaitMs);
  }
  // The cursor stepped by a key, taken once, to the square (col, row).
  bool step(const char* key, int col, int row) {
    if (!emu_.key(key)) return false;
    return until([&](const QImage& a) { return cursorOn(a, col, row); }, kWaitMs);
  }
  // The side panel's focus bar (colour role 2 across the row) by its top; -1 when none shows.
  static int focusTop(const QImage& a) {
    for (int y = 6; y < 180; ++y)
      if (QColor(a.pixel(305, y)) == QColor(Qt::black) && QColor(a.pixel(305, y + 8)) == QColor(Qt::black))
        return y;
    return -1;
  }
  // A key that moves the panel's focus: true once the bar stands elsewhere.
  bool panelStep(const char* key) {
    const int before = focusTop(area());
    if (!emu_.key(key)) return false;
    return until([&](const QImage& a) { return focusTop(a) >= 0 && focusTop(a) != before; }, kWaitMs);
  }
  // Red of the hatched mask around a piece shown as selected.
  static int redIn(const QImage& a, int col, int row) {
    const QPoint c = corner(col, row);
    int n = 0;
    for (int y = 0; y < 18; ++y)
      for (int x = 0; x < 18; ++x) n += QColor(a.pixel(c.x() + x, c.y() + y)) == kCursor;
    return n;
  }
  // Waits until `check` holds for a grab of the area.
  bool until(const std::function<bool(const QImage&)>& check, int ms) {
    return emu_.waitUntilPainted([&] { return check(area()); }, ms);
  }

  // The board: the square of column i and row j (row 0 at the bottom) has its corner at
  // x = 11 + 23 i, y = 172 - 23 j; the cursor's outline runs one pixel outside it.
  static QPoint corner(int col, int row) { return QPoint(11 + 23 * col, 172 - 23 * row); }
  static bool cursorOn(const QImage& a, int col, int row) {
    const QPoint c = corner(col, row);
    return QColor(a.pixel(c.x() - 1, c.y() + 9)) == kCursor;
  }
  // A black piece: the grey of its shape (colour role 6) on its black block.
  static int greyIn(const QImage& a, int col, int row) {
    const QPoint c = corner(col, row);
    int n = 0;
    for (int y = 0; y < 18; ++y)
      for (int x = 0; x < 18; ++x) {
        const QColor p(a.pixel(c.x() + x, c.y() + y));
        n += p.red() == p.green() && p.green() == p.blue() && p.red() > 0x40 && p.red() < 0xD0;
      }
    return n;
  }
  static int blackIn(const QImage& a, int col, int row) {
    const QPoint c = corner(col, row);
    int n = 0;
    for (int y = 0; y < 18; ++y)
      for (int x = 0; x < 18; ++x) n += QColor(a.pixel(c.x() + x, c.y() + y)) == QColor(Qt::black);
    return n;
  }
  // Black pieces standing on rows 0 to 5 (the first six ranks).
  static int blackPiecesForward(const QImage& a) {
    int n = 0;
    for (int row = 0; row < 6; ++row)
      for (int col = 0; col < 8; ++col) n += greyIn(a, col, row) > 10;
    return n;
  }
  // The side panel: its border's top edge right of the board.
  static bool panelShown(const QImage& a) { return QColor(a.pixel(260, 5)) == QColor(Qt::black); }

private:
  Emulator& emu_;
  QRect area_;
};

}  // namespace marlet_chess

TEST(MarletChess, APawnMoveIsAnsweredAtLevelFiveAndTheWindowKeepsAnswering) {
  Emulator emu(marletSim());
  marlet_chess::ChessWindow w(emu);
  ASSERT_TRUE(w.start()) << "the emulator did not come up";
  ASSERT_TRUE(w.booted());
  // New Model opens on a card without models; ESC leaves it. MENU, Applications (UP steps to
  // the next row), Games, then the fourth game: Chess.
  for (const char* k : {"Escape", "space", "Up", "Return", "Up", "Up", "Up", "Return"})
    ASSERT_TRUE(w.press(k)) << "no change after " << k;
  for (const char* k : {"Up", "Up", "Up"}) ASSERT_TRUE(w.press(k)) << "no change after " << k;
  // The games menu as the screen keeps it (at rest): the end comes back to exactly this.
  ASSERT_TRUE(w.settle());
  const QImage onChess = w.keep("marlet-chess-games");
  ASSERT_TRUE(w.press("Return"));
  // The board without a cursor and the panel, its focus on "Undo ".
  ASSERT_TRUE(w.settle());
  const QImage opened = w.keep("marlet-chess-open");
  ASSERT_TRUE(marlet_chess::ChessWindow::panelShown(opened));
  EXPECT_EQ(marlet_chess::ChessWindow::blackPiecesForward(opened), 0);
  // The level row (the fourth), edited from 3 to 5; then "New as White", two rows up.
  for (const char* k : {"Up", "Up", "Up"}) ASSERT_TRUE(w.panelStep(k)) << "the focus did not follow " << k;
  for (const char* k : {"Return", "Up", "Up", "Return"}) ASSERT_TRUE(w.press(k)) << "no change after " << k;
  w.keep("marlet-chess-level5");
  for (const char* k : {"Down", "Down"}) ASSERT_TRUE(w.panelStep(k)) << "the focus did not follow " << k;
  ASSERT_TRUE(w.press("Return"));
  ASSERT_TRUE(w.until([](const QImage& a) { return !marlet_chess::ChessWindow::panelShown(a); }, marlet_chess::kWaitMs));
  // The cursor starts on d2: ENTER takes the pawn, DOWN steps back through the squares in
  // reading order (c2, b2, a2, h3 ... d3), ENTER plays d2-d3.
  ASSERT_TRUE(w.until([](const QImage& a) { return marlet_chess::ChessWindow::cursorOn(a, 3, 1); }, marlet_chess::kWaitMs));
  ASSERT_TRUE(emu.key("Return"));
  ASSERT_TRUE(w.until([](const QImage& a) { return marlet_chess::ChessWindow::redIn(a, 3, 1) > 20; }, marlet_chess::kWaitMs))
      << "the pawn on d2 was not taken";
  const int path[][2] = {{3, 1}, {2, 1}, {1, 1}, {0, 1}, {7, 2}, {6, 2}, {5, 2}, {4, 2}, {3, 2}};
  for (int i = 1; i < 9; ++i) ASSERT_TRUE(w.step("Down", path[i][0], path[i][1])) << "step " << i;
  w.keep("marlet-chess-target");
  ASSERT_TRUE(emu.key("Return"));
  ASSERT_TRUE(w.until([](const QImage& a) { return marlet_chess::ChessWindow::blackIn(a, 3, 2) > 10; }, marlet_chess::kWaitMs))
      << "the pawn did not move to d3";
  // The computer thinks at level 5 on a thread of its own while the firmware ticks on: the
  // next key is taken (the trace tells) and the cursor's step shows, with no clock on it (a
  // quick machine may have the reply on the board first).
  ASSERT_TRUE(emu.key("Up"));
  EXPECT_TRUE(w.until([](const QImage& a) { return marlet_chess::ChessWindow::cursorOn(a, 4, 2); }, marlet_chess::kWaitMs))
      << "the cursor did not step";
  // The reply: a black piece comes forward.
  const bool replied = w.until([](const QImage& a) { return marlet_chess::ChessWindow::blackPiecesForward(a) > 0; }, marlet_chess::kReplyMs);
  w.keep("marlet-chess-reply");
  ASSERT_TRUE(replied) << "no reply";
  // ESC shows the panel; "Quit ", three rows below "New as White", goes back to the games menu.
  ASSERT_TRUE(w.press("Escape"));
  ASSERT_TRUE(w.until([](const QImage& a) { return marlet_chess::ChessWindow::panelShown(a); }, marlet_chess::kWaitMs));
  for (const char* k : {"Up", "Up", "Up"}) ASSERT_TRUE(w.panelStep(k)) << "the focus did not follow " << k;
  ASSERT_TRUE(emu.key("Return"));
  EXPECT_TRUE(w.until([&](const QImage& a) { return a == onChess; }, marlet_chess::kWaitMs)) << "not back in the games menu";
}
