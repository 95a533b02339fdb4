// The menus compared before drawing (first generation): the same scripted changes run once so
// and once with a whole redraw every period; every tick's shown frame is the same in both
// runs, and a compared menu is drawn again only when something it shows changed.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "menus/formadvancedmenu.h"
#include "menus/menus.h"
#include "stillscreen.h"
#include "system-screens/laterforms.h"
#include "system-screens/systemhooks.h"
#include "ui/formheader.h"
#include "ui/forms_fixture.h"

namespace {

struct StillRun {
  std::vector<size_t> frames;  // the shown frame after each tick
  std::vector<int> drawings;   // the menu's drawings so far, after each tick
  std::vector<int> rollup;     // the lists' pause after a roll-over, after each tick
  std::vector<bool> status;    // a status message up
  std::vector<bool> scrolling; // the list still moving towards its target
};

class MenuStillTest : public Gen1FormsTest {
protected:
  void SetUp() override {
    Gen1FormsTest::SetUp();
    installSystemHooks();
  }
  void TearDown() override {
    config.reset();
    TResetMenu();
    Gen1FormsTest::TearDown();
  }
  // The menu over a status bar, ticked `ticks` times; `change` runs before each tick. Each run
  // starts alike: no row remembered, no key lock, the help mark unseen.
  template <class Menu>
  StillRun run(bool compared, unsigned ticks, const std::function<void(unsigned)>& change) {
    StillRun r;
    TResetMenu();
    config.lockCode = -1;
    config.rolloverNavigation = true;
    statusMessage.clear();
    messageTimeout = 0;
    helpTimeout = 0;
    helpDisplayed = 0;
    testhost::setClock((946684800ull + 1000000) * 1000 + 50000);  // the minute turns at tick 500
    testhost::screen::clear(0);
    LCD_SwitchLayer();
    FormHeader header;
    fm->setHeader(&header);
    auto* menu = new CountedPage<Menu>(compared);
    runForm(menu, [&](unsigned tick) {
      if (tick > 0) {
        r.frames.push_back(shownFrameDigest());
        r.drawings.push_back(menu->drawings);
        r.rollup.push_back(Frame::ticksFromLastRollup);
        r.status.push_back(statusMessage.length != 0 && uint64_t(txGetTime()) < messageTimeout);
        r.scrolling.push_back(menu->content && menu->content->isAnimating());
      }
      testhost::releaseAllKeys();
      if (tick >= ticks) return true;
      change(tick);
      return false;
    });
    fm->setHeader(nullptr);
    config.lockCode = -1;
    return r;
  }

  // A row moved to by a key, a status message fading while a key stops at the list's top (the
  // pause after a roll-over counts down), the key lock's soft key set by the main menu's timer
  // without asking for a redraw, the help mark fading in and the clock's minute.
  template <class Menu>
  void expectDrawnAsAWholeRedraw(const char* name) {
    SCOPED_TRACE(name);
    const unsigned ticks = 600;
    const auto script = [](unsigned tick) {
      if (tick == 100 || tick == 236) testhost::pressKeys(BTN_DOWN);
      if (tick == 200) Form::setStatusMessage("Still", 1);
      if (tick == 240 || tick == 246) testhost::pressKeys(BTN_UP);
      if (tick == 350) config.lockCode = 3;
    };
    // The status bar's items take their values in its first timer: a first run starts before.
    run<Menu>(false, 10, [](unsigned) {});
    const StillRun compared = run<Menu>(true, ticks, script);
    const StillRun whole = run<Menu>(false, ticks, script);
    ASSERT_EQ(compared.frames.size(), whole.frames.size());
    ASSERT_GE(compared.frames.size(), size_t(ticks));
    for (size_t t = 0; t < compared.frames.size(); ++t) {
      EXPECT_EQ(compared.frames[t], whole.frames[t]) << "tick " << t + 1;
      EXPECT_EQ(compared.rollup[t], whole.rollup[t]) << "tick " << t + 1;
    }
    // The changes were drawn: the frame moved after each of them.
    for (unsigned t : {100u, 200u, 240u}) EXPECT_NE(compared.frames[t + 4], compared.frames[t - 2]) << "change at " << t;
    // Otherwise the compared menu is drawn only when what it shows changed (a key draws it
    // when pressed and let go, a status message's end when it has faded out), and seldom while
    // nothing but the status bar's item changes.
    int needless = 0;
    for (size_t t = 4; t < compared.frames.size(); ++t) {
      const bool key = (t >= 98 && t <= 103) || (t >= 234 && t <= 249);
      bool status = false, scrolled = false;
      for (size_t back = 0; back <= 4; ++back) status = status || compared.status[t - back];
      // A list that scrolled to a key's row is drawn once more at rest, a period after it (its
      // scroll bar may have reached its end before the rows did).
      for (size_t back = 0; back <= 4; ++back) scrolled = scrolled || compared.scrolling[t - back];
      if (key || status || scrolled || compared.drawings[t] == compared.drawings[t - 1]) continue;
      if (compared.frames[t] == compared.frames[t - 1]) ++needless;
    }
    EXPECT_EQ(needless, 0);
    EXPECT_LE(compared.drawings[340] - compared.drawings[260], 2) << "drawn while still";
    EXPECT_GT(whole.drawings[340] - whole.drawings[260], 35) << "the whole redraw runs every period";
  }
};

}  // namespace

TEST_F(MenuStillTest, ChangesShowInTheSameFrameAsAWholeRedrawAndAStillMenuStaysAsDrawn) {
  expectDrawnAsAWholeRedraw<FormMainMenu>("main menu");
  expectDrawnAsAWholeRedraw<FormModelMenu>("Model");
  expectDrawnAsAWholeRedraw<FormFineTuningMenu>("Fine Tuning");
  expectDrawnAsAWholeRedraw<FormAdvancedMenu>("Advanced Properties");
  expectDrawnAsAWholeRedraw<FormTimersMenu>("Timers/Sensors");
  expectDrawnAsAWholeRedraw<FormSystemMenu>("System");
  expectDrawnAsAWholeRedraw<FormAppMenu>("Applications");
}
