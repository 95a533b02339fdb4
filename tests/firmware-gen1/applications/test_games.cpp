// The games menu, Snake and the FM tuner's form, run headless: keys and stick values drive
// the games with the generator seeded; the tuner's file is read back by python3.
#include <stdio.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "hal/hal.h"
#include "applications/formfmradio.h"
#include "applications/formsnake.h"
#include "applications/games.h"
#include "menus/menucodes.h"
#include "menus/menus.h"
#include "runtime/config.h"
#include "runtime/fwmath.h"
#include "system-screens/formyesno.h"
#include "system-screens/laterforms.h"
#include "system-screens/systemhooks.h"
#include "ui/forms_fixture.h"
#include "ui/textcomponents.h"

namespace {

std::vector<std::string> rowsOf(Form* form) {
  std::vector<std::string> out;
  for (int i = 0; i < form->content->count(); ++i)
    out.push_back(static_cast<Link*>(form->content->getComponent(i))->label.data);
  return out;
}

class GamesTest : public Gen1FormsTest {
protected:
  void SetUp() override {
    Gen1FormsTest::SetUp();
    config.reset();
    installSystemHooks();
    registerMenus();
    TResetMenu();
    seedrnd(12345);
  }
  void TearDown() override {
    for (int i = 0; i < Control::kCount; ++i) config.controls.item(i).value = 0;
    for (int i = 0; i < kMenuForms; ++i) registerMenuForm(i, nullptr);
    config.reset();
    TResetMenu();
    Gen1FormsTest::TearDown();
  }
  // Runs the game's timer for ms milliseconds, redrawing after every tick as the form stack
  // does.
  void play(Form* game, int ms) {
    for (int t = 0; t < ms; t += 20) {
      game->timerCallback();
      game->printForm(&fm->root);
    }
  }
};

// A snake lying in a row, head first at (x, y), heading right.
void layRow(FormSnake& s, int x, int y, int length) {
  s.body.clear();
  for (int i = 0; i < length; ++i) s.body.append(SnakeCell{int8_t(x - i), int8_t(y)});
  s.direction = 1;
}

std::string python(const std::string& script) {
  const std::string command = std::string(KORVAN_TEST_PYTHON) + " -c '" + script + "'";
  FILE* p = popen(command.c_str(), "r");
  std::string out;
  char buf[256];
  while (p && fgets(buf, sizeof buf, p)) out += buf;
  if (p) pclose(p);
  return out;
}

}  // namespace

TEST_F(GamesTest, ApplicationsOpenTheGamesMenuWithTheFourGames) {
  FormAppMenu apps;
  std::vector<std::string> rows = rowsOf(&apps);
  EXPECT_NE(std::find(rows.begin(), rows.end(), "Games"), rows.end());
  EXPECT_NE(std::find(rows.begin(), rows.end(), "FM Tuner"), rows.end());
  Form* games = createMenuForm(MC_GAMES, nullptr);
  ASSERT_NE(games, nullptr);
  EXPECT_STREQ(games->title->data, "Games");
  EXPECT_EQ(rowsOf(games), (std::vector<std::string>{"Snake", "Tetris", "Gomoku", "Chess"}));
  EXPECT_EQ(games->height, Form::kAreaHeight - Form::kTitleHeight);  // no soft keys
  delete games;
  Form* tuner = createMenuForm(MC_FM_TUNER, nullptr);
  ASSERT_NE(tuner, nullptr);
  EXPECT_STREQ(tuner->title->data, "FM Tuner");
  delete tuner;
}

TEST_F(GamesTest, SnakeStartsAsFourCellsInALineMovingAwayFromItsBody) {
  for (unsigned seed : {1u, 7u, 99u, 4242u}) {
    seedrnd(seed);
    FormSnake s;
    ASSERT_EQ(s.body.count, 4);
    EXPECT_EQ(s.height, Form::kAreaHeight);
    EXPECT_EQ(s.fruits.count, 10);
    EXPECT_EQ(s.batch, 10);
    EXPECT_LT(s.body[0].x, 30);
    EXPECT_LT(s.body[0].y, 19);
    for (unsigned i = 0; i < s.fruits.count; ++i) {
      EXPECT_LT(s.fruits[i].x, 30);
      EXPECT_LT(s.fruits[i].y, 19);
    }
    // The first step leaves the body behind.
    s.step();
    EXPECT_FALSE(s.over) << seed;
  }
}

TEST_F(GamesTest, SnakeEatsAFruitOnAScriptedRouteAndGrowsByOne) {
  FormSnake s;
  layRow(s, 10, 5, 4);
  s.fruits.clear();
  s.fruits.append(SnakeCell{11, 6});
  play(&s, 100);  // one step right: (11, 5)
  EXPECT_EQ(s.body[0], (SnakeCell{11, 5}));
  EXPECT_EQ(s.body.count, 4);
  s.buttonClicked(BTN_UP, 1);  // clockwise: down
  play(&s, 100);
  EXPECT_EQ(s.body[0], (SnakeCell{11, 6}));
  EXPECT_EQ(s.body.count, 5);
  // The tail stayed where it was; the next batch holds nine fruits.
  EXPECT_EQ(s.body[4], (SnakeCell{8, 5}));
  EXPECT_EQ(s.batch, 9);
  EXPECT_EQ(s.fruits.count, 9);
  EXPECT_FALSE(s.over);
}

TEST_F(GamesTest, SnakeBatchesShrinkToOneFruit) {
  FormSnake s;
  layRow(s, 5, 2, 4);
  std::vector<int> batches;
  for (int i = 0; i < 12; ++i) {
    // Only one fruit left, just ahead of the head.
    s.fruits.clear();
    s.fruits.append(SnakeCell{int8_t(s.body[0].x + 1), s.body[0].y});
    s.step();
    ASSERT_FALSE(s.over);
    batches.push_back(int(s.fruits.count));
  }
  EXPECT_EQ(batches, (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1, 1, 1, 1}));
  EXPECT_EQ(s.body.count, 16);
}

TEST_F(GamesTest, TwoKeyTurnsInOneStepEndTheGameAndGameOverShowsTheLength) {
  FormSnake* s = new FormSnake();
  layRow(*s, 10, 5, 4);
  s->fruits.clear();
  s->fruits.append(SnakeCell{0, 0});
  bool overSeen = false;
  runForm(s, [&](unsigned t) {
    // A key only counts once per tick: the second turn comes a tick later.
    if (t == 2) s->buttonClicked(BTN_UP, 1);
    if (t == 3) s->buttonClicked(BTN_UP, 1);
    if (t == 12) {
      overSeen = s->over;
      EXPECT_EQ(s->body[0], (SnakeCell{10, 5}));  // it stays where it was
      testhost::pressKeys(BTN_ESC);
    }
    if (t == 14) testhost::releaseKeys(BTN_ESC);
    return false;
  });
  EXPECT_TRUE(overSeen);
  EXPECT_EQ(fm->formCount(), 0);
}

TEST_F(GamesTest, ASecondKeyInTheSameTickIsIgnored) {
  FormSnake s;
  layRow(s, 10, 5, 4);
  s.timerCallback();
  s.buttonClicked(BTN_UP, 1);
  s.buttonClicked(BTN_UP, 1);
  EXPECT_EQ(s.direction, 2);
  EXPECT_FALSE(s.buttonClicked(BTN_ESC, 1));  // also ignored until the next tick
  EXPECT_EQ(fm->closeRequest, 0);
  s.timerCallback();
  s.buttonClicked(BTN_DOWN, 1);
  EXPECT_EQ(s.direction, 1);
}

TEST_F(GamesTest, TheStickOfTheStickModeSteersAndNeverReverses) {
  struct Case {
    int mode, control, value, direction;
  };
  // Heading right (1); modes 1 and 3 (stored 0 and 2) steer with P3/P4, 2 and 4 with P1/P2.
  const Case cases[] = {
      {0, 3, 1500, 1},  {0, 3, -1500, 1},  // left is a reversal
      {0, 2, 1500, 0},  {0, 2, -1500, 2},  {2, 2, 1500, 0}, {1, 1, -1500, 2},
      {3, 1, 1500, 0},  {1, 2, 1500, 1},   // P4 is the throttle side in mode 2
      {0, 2, 1000, 1},  {1, 0, 999, 1},    // within +-1000
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.control << " " << c.value);
    config.stickMode = c.mode;
    FormSnake s;
    layRow(s, 10, 5, 4);
    config.controls.item(c.control).value = int16_t(c.value);
    s.timerCallback();
    EXPECT_EQ(s.direction, c.direction);
    config.controls.item(c.control).value = 0;
  }
  // Equal values on both axes ask for nothing.
  config.stickMode = 0;
  FormSnake s;
  layRow(s, 10, 5, 4);
  config.controls.item(3).value = 2000;
  config.controls.item(2).value = -2000;
  s.timerCallback();
  EXPECT_EQ(s.direction, 1);
}

TEST_F(GamesTest, ASnakeFillingTheFruitAreaWinsInsteadOfSearchingForever) {
  FormSnake s;
  s.body.clear();
  s.body.append(SnakeCell{28, 18});
  for (int y = 0; y < FormSnake::kFruitRows; ++y)
    for (int x = 0; x < FormSnake::kFruitColumns; ++x)
      if (!((x == 28 || x == 29) && y == 18)) s.body.append(SnakeCell{int8_t(x), int8_t(y)});
  s.direction = 1;
  s.fruits.clear();
  s.fruits.append(SnakeCell{29, 18});
  s.batch = 1;
  s.step();
  EXPECT_EQ(s.body.count, FormSnake::kFruitColumns * FormSnake::kFruitRows);
  EXPECT_EQ(s.fruits.count, 0);
  EXPECT_TRUE(s.over);
}

TEST_F(GamesTest, TheHeadWrapsAtEveryEdge) {
  struct Case {
    int x, y, direction, nx, ny;
  };
  const Case cases[] = {{30, 5, 1, 0, 5}, {0, 5, 3, 30, 5}, {4, 0, 0, 4, 19}, {4, 19, 2, 4, 0}};
  for (const Case& c : cases) {
    FormSnake s;
    s.body.clear();
    s.body.append(SnakeCell{int8_t(c.x), int8_t(c.y)});
    s.fruits.clear();
    s.direction = c.direction;
    s.step();
    EXPECT_EQ(s.body[0], (SnakeCell{int8_t(c.nx), int8_t(c.ny)})) << c.x << "," << c.y;
  }
}

// ---- FM tuner

namespace {

class TunerTest : public GamesTest {
protected:
  // Opens the tuner, closes it with ESC and answers the question with `answer`; the question
  // asked is returned.
  std::string openAndClose(uint32_t answer) {
    std::string asked;
    runForm(FormFMRadio::instance(nullptr), [&](unsigned t) {
      if (t == 3) testhost::pressKeys(BTN_ESC);
      if (t == 5) testhost::releaseKeys(BTN_ESC);
      if (t == 12) {
        if (auto* q = dynamic_cast<FormYesNo*>(fm->topForm())) asked = q->question->data;
        testhost::pressKeys(answer);
      }
      if (t == 14) testhost::releaseKeys(answer);
      return false;
    });
    testhost::releaseAllKeys();
    return asked;
  }
  static std::string regionByPython() {
    return python("import json; print(json.load(open(\"FMRadio.jsn\"))[\"Region\"])");
  }
};

}  // namespace

TEST_F(TunerTest, ClosingAsksAndWritesTheRegionWhichPythonReads) {
  EXPECT_EQ(openAndClose(BTN_F1), "Disable FM tuner?");
  EXPECT_EQ(fm->formCount(), 0);
  ASSERT_TRUE(testhost::exists("FMRadio.jsn"));
  EXPECT_EQ(regionByPython(), "0\n");
  // A region kept by the transmitter is read and written back unchanged, with what else the
  // file holds.
  testhost::writeFile("FMRadio.jsn", "{\"Region\": 3, \"Band\": [1, 2]}");
  FormFMRadio read;
  EXPECT_EQ(read.region, 3);
  EXPECT_EQ(openAndClose(BTN_F5), "Disable FM tuner?");
  EXPECT_EQ(regionByPython(), "3\n");
  EXPECT_EQ(python("import json; print(json.load(open(\"FMRadio.jsn\"))[\"Band\"])"), "[1, 2]\n");
}

TEST_F(TunerTest, WhileLockedTheQuestionIsAskedButNothingIsWritten) {
  config.lockCode = 1;
  EXPECT_EQ(openAndClose(BTN_F5), "Disable FM tuner?");
  EXPECT_FALSE(testhost::exists("FMRadio.jsn"));
}

TEST_F(TunerTest, BadFilesReadAsRegionZeroAndLoseNothing) {
  struct Case {
    const char* content;
    bool kept;  // left byte for byte as it was
  };
  const Case cases[] = {
      {"[1, 2, 3]", true},
      {"{\"Region\": \"north\"}", false},
      {"{\"Region\": 4,", true},
      {"not json", true},
      {"{}", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    testhost::writeFile("FMRadio.jsn", c.content);
    FormFMRadio tuner;
    EXPECT_EQ(tuner.region, 0);
    EXPECT_EQ(tuner.saveRadio(), 0);
    if (c.kept) { EXPECT_EQ(testhost::readFile("FMRadio.jsn"), c.content); }
  }
  // A "Region" of another type stays as it was.
  testhost::writeFile("FMRadio.jsn", "{\"Region\": \"north\"}");
  FormFMRadio tuner;
  tuner.saveRadio();
  EXPECT_EQ(regionByPython(), "north\n");
}

TEST_F(TunerTest, AFileThatCannotBeWrittenIsReported) {
  // A link out of the card: neither read nor written.
  std::filesystem::create_symlink("/nonexistent-folder/FMRadio.jsn", "FMRadio.jsn");
  FormFMRadio tuner;
  EXPECT_EQ(tuner.saveRadio(), FormFMRadio::kSaveFailed);
  openAndClose(BTN_F5);
  EXPECT_EQ(std::string(statusMessage.data), text(331));
}
