// Five in a row, played headless: the user's keys and stick, the winner's line, and the
// computer's replies from set positions.
#include <string.h>

#include <string>

#include "applications/formgomoku.h"
#include "runtime/config.h"
#include "system-screens/systemhooks.h"
#include "ui/forms_fixture.h"
#include "ui/intbox.h"

namespace {

class GomokuTest : public Gen1FormsTest {
protected:
  void SetUp() override {
    Gen1FormsTest::SetUp();
    config.reset();
    installSystemHooks();
  }
  void TearDown() override {
    config.controls.item(3).value = 0;
    config.controls.item(2).value = 0;
    config.reset();
    Gen1FormsTest::TearDown();
  }
};

void put(FormGomoku& g, int col, int row, int stone) { g.board[row * 15 + col] = int8_t(stone); }

// Places the user's stone at the cursor moved there with the keys (panel hidden).
void playAt(FormGomoku& g, int col, int row) {
  g.cursorCol = uint8_t(col);
  g.cursorRow = uint8_t(row);
  g.buttonClicked(BTN_ENTER, 1);
}

}  // namespace

TEST_F(GomokuTest, OpensWithThePanelAndNewGameStartsTheUsersTurn) {
  FormGomoku g;
  EXPECT_EQ(g.height, Form::kAreaHeight);
  EXPECT_EQ(g.state, FormGomoku::NO_GAME);
  EXPECT_TRUE(g.content->isVisible());
  EXPECT_EQ(g.depth, 5);
  EXPECT_EQ(g.levelBox->value, 2);
  // ENTER on "New Game" starts a game and hides the panel.
  g.content->buttonClicked(BTN_ENTER, 1);
  g.buttonClicked(BTN_ENTER, 1);
  EXPECT_EQ(g.state, FormGomoku::USER_TURN);
  EXPECT_FALSE(g.content->isVisible());
  EXPECT_EQ(testhost::str(g.status), "Your turn      ");
  // ESC brings the panel back without closing the form.
  EXPECT_TRUE(g.buttonClicked(BTN_ESC, 1));
  EXPECT_TRUE(g.content->isVisible());
  EXPECT_EQ(fm->closeRequest, 0);
  // The level box sets the depth at once.
  g.levelBox->value = 5;
  FormGomoku::valueChangedCallback(&g, g.levelBox);
  EXPECT_EQ(g.depth, 8);
}

TEST_F(GomokuTest, FiveCrossesWinAndSplitRowsDoNot) {
  struct Case {
    std::vector<std::pair<int, int>> stones;
    bool wins;
    int direction;
  };
  const Case cases[] = {
      {{{3, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 4}}, true, 0},
      {{{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}}, true, 1},
      {{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}, true, 2},
      {{{9, 0}, {8, 1}, {7, 2}, {6, 3}, {5, 4}}, true, 3},
      {{{12, 3}, {13, 3}, {14, 3}, {0, 4}, {1, 4}}, false, 0},  // across the row's end
      {{{3, 4}, {4, 4}, {6, 4}, {7, 4}, {8, 4}}, false, 0},
  };
  for (const Case& c : cases) {
    FormGomoku g;
    for (auto [col, row] : c.stones) put(g, col, row, 1);
    EXPECT_EQ(g.checkForWinner(1), c.wins);
    if (!c.wins) continue;
    EXPECT_EQ(g.winDirection, c.direction);
    EXPECT_EQ(g.winCol, c.stones[0].first);
    EXPECT_EQ(g.winRow, c.stones[0].second);
    g.endGame();
    for (auto [col, row] : c.stones) EXPECT_EQ(g.board[row * 15 + col], -1);
    EXPECT_EQ(testhost::str(g.status), "You win!     ");
    EXPECT_EQ(g.state, FormGomoku::GAME_OVER);
    EXPECT_FALSE(g.playersMove(0, 14));  // no move after a win
  }
}

TEST_F(GomokuTest, AnOccupiedCellIsRefusedAndTheComputerAnswersOnTheSecondTick) {
  FormGomoku g;
  g.newGame();
  g.content->setVisible(false);
  playAt(g, 7, 7);
  EXPECT_EQ(g.state, FormGomoku::COMPUTER_TURN);
  EXPECT_EQ(testhost::str(g.status), "Busy");
  g.timerCallback();  // lets "Busy" be drawn
  EXPECT_EQ(g.state, FormGomoku::COMPUTER_TURN);
  g.timerCallback();
  EXPECT_EQ(g.state, FormGomoku::USER_TURN);
  int circles = 0;
  for (int8_t v : g.board) circles += v == 2;
  EXPECT_EQ(circles, 1);
  // The same cell again: refused, still the user's turn.
  playAt(g, 7, 7);
  EXPECT_EQ(g.state, FormGomoku::USER_TURN);
  EXPECT_EQ(g.board[7 * 15 + 7], 1);
}

TEST_F(GomokuTest, TheComputerCompletesFiveAtOnceAndBlocksAFour) {
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE(level);
    {
      FormGomoku g;
      g.newGame();
      g.depth = level + 3;
      for (int c = 3; c <= 6; ++c) put(g, c, 2, 2);
      put(g, 2, 2, 1);
      for (int c = 3; c <= 5; ++c) put(g, c, 9, 1);
      ASSERT_TRUE(g.aiMove());
      EXPECT_EQ(g.bestMove, 2 * 15 + 7);
      EXPECT_TRUE(g.checkForWinner(2));
    }
    {
      FormGomoku g;
      g.newGame();
      g.depth = level + 3;
      for (int r = 4; r <= 7; ++r) put(g, 10, r, 1);
      put(g, 10, 3, 2);
      put(g, 2, 2, 2);
      ASSERT_TRUE(g.aiMove());
      EXPECT_EQ(g.bestMove, 8 * 15 + 10);
    }
  }
}

TEST_F(GomokuTest, WithNoCellLeftToRateTheGameEndsDrawnWithoutTouchingAStone) {
  FormGomoku g;
  g.newGame();
  // Alternating pairs fill the board: no empty cell.
  for (int i = 0; i < 225; ++i) g.board[i] = int8_t(((i / 2) % 2) + 1);
  int8_t before[225];
  memcpy(before, g.board, sizeof before);
  g.bestMove = 0;
  g.state = FormGomoku::COMPUTER_TURN;
  g.mayMove = 1;
  g.timerCallback();
  EXPECT_EQ(0, memcmp(before, g.board, sizeof before));
  EXPECT_EQ(g.state, FormGomoku::GAME_OVER);
}

TEST_F(GomokuTest, TheStickMovesTheCursorAtOnceAndRepeatsEveryFiveTicks) {
  FormGomoku g;
  g.newGame();
  config.controls.item(3).value = 2000;  // right, stick mode 1
  std::vector<int> cols;
  for (int i = 0; i < 11; ++i) {
    g.timerCallback();
    cols.push_back(g.cursorCol);
  }
  EXPECT_EQ(cols, (std::vector<int>{8, 8, 8, 8, 8, 9, 9, 9, 9, 9, 10}));
  config.controls.item(3).value = 0;
  config.controls.item(2).value = 2000;  // up
  g.movedLast = 0;
  g.timerCallback();
  EXPECT_EQ(g.cursorRow, 6);
  // The keys step through the cells in reading order.
  g.content->setVisible(false);
  g.cursorCol = 14;
  g.buttonClicked(BTN_UP, 1);
  EXPECT_EQ(g.cursorCol, 0);
  EXPECT_EQ(g.cursorRow, 7);
}
