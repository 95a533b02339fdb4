// The main screen compared before drawing: the form stack prints it into a digest and leaves
// it as drawn while nothing it shows has changed. The same scripted changes run once so and
// once with a whole redraw every period: every tick's shown frame is the same in both runs,
// and the compared screen is drawn again only when something it shows changed.
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "mainscreen_fixture.h"
#include "stillscreen.h"
#include "ui/font.h"
#include "ui/formheader.h"

namespace {

using CountedMainPage = CountedPage<FormMainPage>;
using Change = ScriptedChange;

}  // namespace

class MainScreenStillTest : public MainScreenTest {
protected:
  void SetUp() override {
    MainScreenTest::SetUp();
    Timer t;
    t.setValues("Flight", 0, 0, Timer::TYPE_STANDARD, 0, SwitchItem(false, false), 0, 0, 0,
                SwitchItem(false, false));
    m->startEditing();
    m->addTimer(t);
    m->finishEditing(false);
    m->flightModes[0].displayedItems.count = 0;
    Telemetry sensor(0x10, 1);
    sensor.setLabel("Volt", 4);
    sensor.setValue(0, 100, 1);
    m->sensors.append(sensor);
    item(DISPLAYED_TIMER, m->timers.data[0].id);
    item(DISPLAYED_SENSOR, 0x10, 1);
    item(DISPLAYED_SYSTEM, 8, 0, true);  // the trims
    ModelFunction aileron(2);
    m->startEditing();
    m->addFunction(aileron);
    m->flightModes[0].trims[2].funcId = 2;
    m->finishEditing(false);
  }

  // Runs the script on a fresh main screen; gives a digest of the shown frame at every tick
  // and the form's drawings at every tick.
  void run(bool compared, const std::vector<Change>& changes, unsigned ticks, std::vector<size_t>* frames,
           std::vector<int>* drawings, std::vector<bool>* status = nullptr) {
    m->timers.data[0].time = 0;
    m->sensors.data[0].value = 100;
    m->sensors.data[0].age = 0;
    m->stateWord = 4;  // the receiver's values are shown; "Receiver Bound" for 3 s at first
    resetSystemAlarms();
    m->flightModes[0].trims[2].value = 0;
    Form::statusMessage.clear();
    testhost::setClock((946684800ull + 1000000) * 1000 + 58000);  // the minute turns at tick 100
    testhost::screen::clear(0);
    LCD_SwitchLayer();
    FormHeader header;
    fm->setHeader(&header);
    auto* form = new CountedMainPage(compared);
    place(form);
    for (unsigned t = 0; t < ticks; ++t) {
      for (const Change& c : changes) {
        if (c.tick != t) continue;
        const std::string what = c.what;
        if (what == "timer") m->timers.data[0].time += 1000;
        else if (what == "sensor") m->sensors.data[0].value += 7;
        else if (what == "trim") m->flightModes[0].trims[2].value += 10;
        else if (what == "status") Form::setStatusMessage("Still", 1);
        else ADD_FAILURE() << what;
      }
      tick();
      frames->push_back(shownFrameDigest());
      drawings->push_back(form->drawings);
      if (status) status->push_back(Form::statusShowing());
    }
    fm->setHeader(nullptr);
    fm->reset();
    Form::resetStatus();
  }
};

// A running timer, new telemetry, a moved trim, status messages and the clock's minute in
// the status bar: each is shown in the same frame as with a whole redraw every period, and
// the screen at rest between them is left as drawn.
TEST_F(MainScreenStillTest, ChangesShowInTheSameFrameAsAWholeRedrawAndARestingScreenStaysAsDrawn) {
  // The first 3 s show the receiver's status message.
  const std::vector<Change> changes = {
      {220, "timer"}, {221, "timer"}, {260, "sensor"}, {300, "trim"}, {340, "status"}, {500, "timer"},
  };
  const unsigned ticks = 540;
  std::vector<size_t> compared, whole;
  std::vector<int> comparedDrawings, wholeDrawings;
  std::vector<bool> status;
  run(true, changes, ticks, &compared, &comparedDrawings, &status);
  run(false, changes, ticks, &whole, &wholeDrawings);
  ASSERT_EQ(compared.size(), whole.size());
  for (unsigned t = 0; t < ticks; ++t) EXPECT_EQ(compared[t], whole[t]) << "tick " << t;

  // Each change is drawn by the next redraw (every other tick), a sensor's value by the next
  // after its 300 ms refresh.
  for (const Change& c : changes) {
    const unsigned within = std::string(c.what) == "sensor" ? 17 : 2;
    EXPECT_GT(comparedDrawings[c.tick + within], comparedDrawings[c.tick - 1]) << c.what << " at " << c.tick;
  }
  // Otherwise the compared screen is drawn only when what it shows changed. A status message
  // draws the whole screen while it shows (and the redraw after it, whose digest is taken).
  int needless = 0, drawn = 0;
  for (unsigned t = 3; t < ticks; ++t) {
    if (status[t] || status[t - 1] || status[t - 2] || comparedDrawings[t] == comparedDrawings[t - 1]) continue;
    ++drawn;
    if (compared[t] == compared[t - 1]) ++needless;
  }
  EXPECT_EQ(needless, 0);
  EXPECT_GE(drawn, int(changes.size()) - 1);
  EXPECT_LT(drawn, 20);
  EXPECT_GT(wholeDrawings.back(), 250) << "the whole redraw runs every period";
}

// The digest of a drawing: equal for the same calls, different for a changed text, place,
// colour, clip or a picture's byte, and unknown (equal to none) for a buffer drawn into
// directly.
TEST(DrawDigestTest, TellsDrawingsApartByWhatTheyPut) {
  std::vector<uint8_t> picture(20 * 10 * 4, 0x40);
  struct Variant {
    const char* name;
    std::function<void()> change;
  };
  std::string text = "12.5";
  int x = 10;
  uint32_t color = 0xFF102030;
  int clipWidth = 200;
  const auto draw = [&] {
    DrawDigest digest;
    DisplayAdapter::digest = &digest;
    DisplayAdapter root;
    DisplayAdapter box(&root);
    box.setDimensions(5, 5, clipWidth, 100);
    Current_Color = color;
    box.string(x, 20, text.c_str(), Font::getFont(0));
    box.drawBitmap(picture.data(), 30, 40, 20, 10, uint8_t(255), uint8_t(32));
    box.filledRoundedRectangle(0, 0, 50, 20, 5);
    DisplayAdapter::digest = nullptr;
    return digest;
  };
  const DrawDigest first = draw();
  EXPECT_TRUE(first.same(draw())) << "the same drawing";
  const Variant variants[] = {
      {"text", [&] { text = "12.6"; }},
      {"place", [&] { x = 11; }},
      {"colour", [&] { color = 0xFF102031; }},
      {"clip", [&] { clipWidth = 199; }},
      {"picture", [&] { picture[picture.size() - 1] = 0x41; }},
  };
  for (const Variant& v : variants) {
    const std::string keptText = text;
    const int keptX = x, keptWidth = clipWidth;
    const uint32_t keptColor = color;
    const std::vector<uint8_t> keptPicture = picture;
    v.change();
    EXPECT_FALSE(first.same(draw())) << v.name;
    text = keptText, x = keptX, clipWidth = keptWidth, color = keptColor, picture = keptPicture;
  }
  EXPECT_TRUE(first.same(draw()));
  struct Buffer {
    void attach(uint8_t*, unsigned, unsigned, int) { attached = true; }
    bool attached = false;
  } buffer;
  DrawDigest direct;
  DisplayAdapter::digest = &direct;
  DisplayAdapter root;
  root.attachBuffer(buffer);
  DisplayAdapter::digest = nullptr;
  EXPECT_FALSE(buffer.attached) << "nothing is drawn while a digest is taken";
  EXPECT_FALSE(direct.same(direct)) << "a direct drawing is unknown";
}
