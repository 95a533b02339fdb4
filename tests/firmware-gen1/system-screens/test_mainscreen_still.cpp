// The main screen compared before drawing (first generation): the form stack prints the
// screen into a digest and leaves it as drawn while nothing it shows has changed. The same
// scripted changes run once so and once with a whole redraw every period: every tick's shown
// frame is the same in both runs, and the compared screen is drawn again only when what it
// shows changed.
#include <functional>
#include <string>
#include <string_view>

#include "mainscreen_fixture.h"
#include "stillscreen.h"
#include "ui/formheader.h"

namespace {

using CountedMainPage = CountedPage<FormMainPage>;
using Change = ScriptedChange;

class MainScreenStillTest : public MainScreenTest {
protected:
  struct Run {
    std::vector<size_t> frames;  // a digest of the shown frame after every tick
    std::vector<int> drawings;
    std::vector<bool> status;    // a status message up
  };
  Run run(bool compared, const std::vector<Change>& changes, unsigned ticks) {
    Model* m = config.getModel();
    m->timers.data[0].time = 0;
    m->flightModes[0].trims[2].value = 0;
    m->stateWord = 4;
    statusMessage.clear();
    messageTimeout = 0;
    testhost::setClock((946684800ull + 1000000) * 1000 + 58000);  // the minute turns at tick 100
    testhost::screen::clear(0);
    LCD_SwitchLayer();
    Run r;
    FormHeader header;  // its timer asks for a redraw every 100 ms
    fm->setHeader(&header);
    auto* page = new CountedMainPage(compared);
    runForm(page, [&](unsigned t) {
      if (t > 0) {
        r.frames.push_back(shownFrameDigest());
        r.drawings.push_back(page->drawings);
        r.status.push_back(statusMessage.length != 0 && uint64_t(txGetTime()) < messageTimeout);
      }
      for (const Change& c : changes) {
        if (c.tick != t) continue;
        const std::string what = c.what;
        if (what == "timer") m->timers.data[0].time += 1000;
        else if (what == "trim") m->flightModes[0].trims[2].value += 10;
        else if (what == "status") Form::setStatusMessage("Still", 1);
        else ADD_FAILURE() << what;
      }
      return t == ticks;
    });
    fm->setHeader(nullptr);
    return r;
  }
};

}  // namespace

TEST_F(MainScreenStillTest, ChangesShowInTheSameFrameAsAWholeRedrawAndARestingScreenStaysAsDrawn) {
  Model* m = config.getModel();
  onlyTimer();
  modelShowing({TimerTelemList(1, 1, 0, false), TimerTelemList(3, 8, 0, true)});
  ModelFunction f(1);
  f.control.setSwitchFunc(0, 1, 0);
  m->clearFunctions();
  ASSERT_GE(m->addFunction(f), 0);
  for (TrimParams& t : m->flightModes[0].trims) t = TrimParams();
  m->flightModes[0].trims[2].funcId = 1;

  const std::vector<Change> changes = {{40, "timer"}, {41, "timer"}, {80, "trim"}, {120, "status"}, {300, "timer"}};
  const unsigned ticks = 340;
  const Run compared = run(true, changes, ticks);
  const Run whole = run(false, changes, ticks);
  ASSERT_EQ(compared.frames.size(), whole.frames.size());
  ASSERT_GE(compared.frames.size(), size_t(ticks - 1));
  for (size_t t = 0; t < compared.frames.size(); ++t) EXPECT_EQ(compared.frames[t], whole.frames[t]) << "tick " << t + 1;

  // Each change is drawn by the next redraw (every other tick).
  for (const Change& c : changes)
    EXPECT_GT(compared.drawings[c.tick + 2], compared.drawings[c.tick - 2]) << c.what << " at " << c.tick;
  // Otherwise the screen is drawn only when what it shows changed (a status message draws
  // it while it shows and fades).
  int needless = 0, drawn = 0;
  for (size_t t = 4; t < compared.frames.size(); ++t) {
    bool status = false;
    for (size_t back = 0; back <= 4; ++back) status = status || compared.status[t - back];
    if (compared.drawings[t] == compared.drawings[t - 1] || status) continue;
    ++drawn;
    if (compared.frames[t] == compared.frames[t - 1]) ++needless;
  }
  EXPECT_EQ(needless, 0);
  EXPECT_LT(drawn, 20);
  EXPECT_GT(whole.drawings.back(), 150) << "the whole redraw runs every period";
}

// An application's window is its own drawing: the main screen printed into a digest does not
// run the application, and the digest is unknown, so the screen is drawn every period.
TEST_F(MainScreenStillTest, AnApplicationsWindowIsDrawnEveryPeriod) {
  static int printed = 0;
  printed = 0;
  mainPageHooks().luaWindowSize = [](uint32_t, uint8_t) { return 1; };
  mainPageHooks().luaWindowTitle = [](uint32_t, uint8_t) -> const char* { return "App"; };
  mainPageHooks().luaPrintWindow = [](uint32_t, uint8_t, DisplayAdapter*) { ++printed; };
  modelShowing({TimerTelemList(4, 77, 1, false)});
  auto* page = new CountedMainPage(true);
  DrawDigest digest;
  int drawings = 0;  // the page is gone once its loop ends
  runForm(page, [&](unsigned t) {
    drawings = page->drawings;
    if (t == 10) {
      const int before = printed;
      DisplayAdapter::digest = &digest;
      DisplayAdapter root(display);
      page->printForm(&root);
      DisplayAdapter::digest = nullptr;
      EXPECT_EQ(printed, before) << "the application ran for the digest";
    }
    return t == 60;
  });
  EXPECT_TRUE(digest.unknown);
  EXPECT_GT(drawings, 25) << "drawn every period";
  EXPECT_GT(printed, 25);
}
