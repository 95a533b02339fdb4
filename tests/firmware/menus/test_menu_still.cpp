// The main menu compared before drawing: the same scripted changes run once so and once with
// a whole redraw every period; every tick's shown frame is the same in both runs, and the
// compared menu is drawn again only when something it shows changed.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "menus/formmainmenu.h"
#include "menus_fixture.h"
#include "stillscreen.h"
#include "ui/formheader.h"

namespace {

struct StillRun {
  std::vector<size_t> frames;  // the shown frame after each tick
  std::vector<int> drawings;   // the menu's drawings so far, after each tick
  std::vector<bool> status;    // a status message showing
};

}  // namespace

class MenuStillTest : public MenusTest {
protected:
  // The menu over a status bar, ticked `ticks` times; `change` runs before each tick.
  StillRun run(bool compared, unsigned ticks, const std::function<void(unsigned)>& change) {
    StillRun r;
    resetMenuState();
    config.lockOwner = uint8_t(-1);
    Form::resetStatus();
    testhost::setClock((946684800ull + 1000000) * 1000 + 50000);  // the minute turns at tick 500
    testhost::screen::clear(0);
    LCD_SwitchLayer();
    FormHeader header;
    fm->setHeader(&header);
    auto* menu = new CountedPage<FormMainMenu>(compared);
    runForm(menu, [&](unsigned tick) {
      r.frames.push_back(shownFrameDigest());
      r.drawings.push_back(menu->drawings);
      r.status.push_back(Form::statusShowing());
      testhost::releaseAllKeys();
      if (tick >= ticks) return true;
      change(tick);
      return false;
    });
    fm->setHeader(nullptr);
    Form::resetStatus();
    config.lockOwner = uint8_t(-1);
    return r;
  }
};

// A row moved to by a key, a status message, the key lock's soft key set by the menu's timer
// (no redraw asked for) and the clock's minute in the status bar: each shows in the same frame
// as with a whole redraw every period, and between them the menu is left as drawn.
TEST_F(MenuStillTest, ChangesShowInTheSameFrameAsAWholeRedrawAndAStillMenuStaysAsDrawn) {
  const unsigned ticks = 600;
  const auto script = [](unsigned tick) {
    if (tick == 100) testhost::pressKeys(BUTTON_DOWN);
    if (tick == 200) Form::setStatusMessage("Still", 1);
    if (tick == 350) config.lockOwner = 0;
  };
  // The status bar's items take their values in its first timer: a first run starts before.
  run(false, 10, [](unsigned) {});
  const StillRun compared = run(true, ticks, script);
  const StillRun whole = run(false, ticks, script);
  ASSERT_EQ(compared.frames.size(), whole.frames.size());
  ASSERT_GE(compared.frames.size(), size_t(ticks));
  for (size_t t = 0; t < compared.frames.size(); ++t)
    EXPECT_EQ(compared.frames[t], whole.frames[t]) << "tick " << t + 1;

  // The changes were drawn: the frame moved after each of them.
  for (unsigned t : {100u, 200u, 350u}) EXPECT_NE(compared.frames[t + 6], compared.frames[t - 2]) << "change at " << t;
  // Otherwise the compared menu is drawn only when what it shows changed (a status message
  // draws the whole screen while it shows and the redraw after it, a key when it is pressed
  // and let go).
  int needless = 0, drawn = 0;
  for (size_t t = 3; t < compared.frames.size(); ++t) {
    if (compared.status[t] || compared.status[t - 1] || compared.status[t - 2] || (t >= 99 && t <= 103) ||
        compared.drawings[t] == compared.drawings[t - 1])
      continue;
    ++drawn;
    if (compared.frames[t] == compared.frames[t - 1]) ++needless;
  }
  EXPECT_EQ(needless, 0);
  EXPECT_GE(drawn, 1);
  EXPECT_LT(drawn, 20);
  EXPECT_GT(whole.drawings.back(), 250) << "the whole redraw runs every period";
}
