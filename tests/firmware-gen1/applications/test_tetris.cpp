// The falling-blocks game, played headless with stick values and keys, the clock set so the
// pieces drawn repeat.
#include <string.h>

#include "applications/formtetris.h"
#include "menus/menus.h"
#include "runtime/config.h"
#include "system-screens/systemhooks.h"
#include "ui/forms_fixture.h"

namespace {

// 2020-01-01 00:00:03: hour + minute + second is 3.
constexpr uint64_t kThreeSecondsPastMidnight = 1577836803000ull;

class TetrisTest : public Gen1FormsTest {
protected:
  void SetUp() override {
    Gen1FormsTest::SetUp();
    config.reset();
    installSystemHooks();
    testhost::setClock(kThreeSecondsPastMidnight);
  }
  void TearDown() override {
    stick(0, 0);
    config.reset();
    Gen1FormsTest::TearDown();
  }
  // The stick without the throttle in stick mode 1.
  static void stick(int h, int v) {
    config.controls.item(3).value = int16_t(h);
    config.controls.item(2).value = int16_t(v);
  }
  // One tick of the timer and the frame of its redraw.
  void frames(FormTetris& t, int n) {
    for (int i = 0; i < n; ++i) {
      t.timerCallback();
      t.printForm(&fm->root);
    }
  }
};

// An O piece with its lower left block at column c, row r.
void placeO(FormTetris& t, int c, int r) {
  const uint8_t xs[4] = {uint8_t(6 * c), uint8_t(6 * c + 6), uint8_t(6 * c), uint8_t(6 * c + 6)};
  const uint8_t ys[4] = {uint8_t(6 * r + 6), uint8_t(6 * r + 6), uint8_t(6 * r), uint8_t(6 * r)};
  memcpy(t.current.x, xs, 4);
  memcpy(t.current.y, ys, 4);
  t.current.kind = 2;
  t.current.rotation = 1;
}

void fillRow(FormTetris& t, int row) {
  for (int c = 1; c <= FormTetris::kColumns; ++c) t.board[c][row] = 1;
}

}  // namespace

TEST_F(TetrisTest, ThePiecesFollowTheClockAndStartAtTheTop) {
  FormTetris t;
  EXPECT_EQ(t.height, Form::kAreaHeight);
  // (0 + 3) mod 7 = 3, a Z; then (3 + 3) mod 7 = 6, an L.
  EXPECT_EQ(t.current.kind, 3);
  EXPECT_EQ(t.next.kind, 6);
  const uint8_t zx[4] = {36, 42, 42, 48}, zy[4] = {180, 180, 174, 174};
  EXPECT_EQ(0, memcmp(t.current.x, zx, 4));
  EXPECT_EQ(0, memcmp(t.current.y, zy, 4));
  EXPECT_EQ(t.lives, 3);
  EXPECT_EQ(t.level, 1);
}

TEST_F(TetrisTest, TheStickMovesRotatesOncePerPushAndDropsThreeRows) {
  FormTetris t;
  placeO(t, 8, 20);
  const uint8_t x0 = t.current.x[0];
  stick(2000, 0);
  frames(t, 2);
  EXPECT_EQ(t.current.x[0], x0 + 12);
  stick(-2000, 0);
  frames(t, 1);
  EXPECT_EQ(t.current.x[0], x0 + 6);
  // A T rotated by a held stick turns once.
  t.current = def_Piece{{42, 42, 36, 48}, {120, 114, 114, 114}, 5, 5, 1};
  t.fallCounter = 0;
  stick(0, 2000);
  frames(t, 3);
  EXPECT_EQ(t.current.rotation, 2);
  // Back within +-1000 (with both axes equal the last command would stay), then up again.
  stick(0, 500);
  frames(t, 1);
  stick(0, 2000);
  frames(t, 1);
  EXPECT_EQ(t.current.rotation, 3);
  // Down: three rows in one frame.
  stick(0, -2000);
  const uint8_t y = t.current.y[1];
  frames(t, 1);
  EXPECT_EQ(t.current.y[1], y - 18);
}

TEST_F(TetrisTest, TwoStackedFullRowsClearInTwoFramesAndBothScore) {
  FormTetris t;
  fillRow(t, 1);
  fillRow(t, 2);
  t.board[3][3] = 1;
  frames(t, 1);
  EXPECT_EQ(t.lines, 1);
  EXPECT_EQ(t.score, 100u);
  frames(t, 1);
  EXPECT_EQ(t.lines, 2);
  EXPECT_EQ(t.score, 200u);
  EXPECT_EQ(t.board[3][1], 1);  // what lay above came down
  EXPECT_EQ(t.board[3][3], 0);
}

TEST_F(TetrisTest, ALandedPieceScoresTenTimesTheLevelAndLevelsRiseOnlyAboveTheThresholds) {
  struct Case {
    uint32_t score;
    uint8_t level;
    uint32_t after;
    uint8_t newLevel;
  };
  const Case cases[] = {{990, 1, 1000, 1},      {1000, 1, 1010, 2},     {9990, 2, 10010, 3},
                        {99980, 3, 100010, 4}, {99960, 3, 99990, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    FormTetris t;
    t.score = c.score;
    t.level = c.level;
    placeO(t, 4, 1);  // on the bottom row: it lands with the next move
    t.Move(FormTetris::MOVE_LEFT);
    EXPECT_EQ(t.score, c.after);
    EXPECT_EQ(t.level, c.newLevel);
    EXPECT_EQ(t.board[3][1], 2);  // it moved, then landed
    EXPECT_EQ(t.current.y[0], 180);  // the next piece falls from the top
  }
}

TEST_F(TetrisTest, ASideMoveOntoASupportLandsAtOnce) {
  FormTetris t;
  placeO(t, 8, 10);
  t.board[10][9] = 4;  // under the column to the right
  t.Move(FormTetris::MOVE_RIGHT);
  EXPECT_EQ(t.board[9][10], 2);
  EXPECT_EQ(t.board[10][11], 2);
}

TEST_F(TetrisTest, ABlockInRow27CostsALifeKeepingTheScoreAndThreeEndTheGame) {
  FormTetris* t = new FormTetris();
  t->score = 500;
  t->board[5][27] = 1;
  t->board[9][3] = 1;
  frames(*t, 1);
  EXPECT_EQ(t->lives, 2);
  EXPECT_EQ(t->score, 500u);
  EXPECT_EQ(t->board[9][3], 0);
  t->best = 777;
  t->lives = 1;
  t->board[5][27] = 1;
  frames(*t, 1);
  EXPECT_EQ(t->lives, 0);
  // Game over: nothing moves any more; ESC closes the form.
  const def_Piece before = t->current;
  stick(0, -2000);
  frames(*t, 3);
  EXPECT_EQ(0, memcmp(&before, &t->current, sizeof before));
  runForm(t, [&](unsigned tick) {
    if (tick == 2) testhost::pressKeys(BTN_ESC);
    if (tick == 4) testhost::releaseKeys(BTN_ESC);
    return false;
  });
  EXPECT_EQ(fm->formCount(), 0);
}

TEST_F(TetrisTest, MenuPausesAndResumes) {
  FormTetris t;
  placeO(t, 8, 20);
  t.buttonClicked(BTN_MENU, 1);
  EXPECT_TRUE(t.paused);
  EXPECT_EQ(fm->keyConsumed, 1);
  const uint8_t y = t.current.y[0];
  stick(2000, 0);
  frames(t, 10);
  EXPECT_EQ(t.current.y[0], y);
  t.buttonClicked(BTN_MENU, 1);
  frames(t, 4);
  EXPECT_EQ(t.current.y[0], y - 6);  // one gravity step in four frames at level 1
  EXPECT_EQ(t.current.x[0], 48 + 24);
}
