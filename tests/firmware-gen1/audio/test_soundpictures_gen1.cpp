// The sound forms' pictures: play and stop on F1 and F2 of the forms that pick sound files, and
// the vario's scale drawn under the range or over the tone bar by the mode.
#include <functional>
#include <memory>
#include <string>

#include "audio/audio.h"
#include "audio/alarmedit.h"
#include "audio/formalarmmorse.h"
#include "audio/formalarms.h"
#include "audio/formeventsound.h"
#include "audio/formsystemsound.h"
#include "audio/formvario.h"
#include "model/model.h"
#include "model/modelhooks.h"
#include "runtime/config.h"
#include "system-screens/systemhooks.h"
#include "ui/displayadapter.h"
#include "ui/forms_fixture.h"
#include "sound_fixture.h"
#include "ui/images.h"
#include "ui/images_sources.h"

namespace {

class SoundPicturesGen1Test : public SoundFormsTest {};

}  // namespace

TEST_F(SoundPicturesGen1Test, SoundFormsPlayOnF1AndStopOnF2) {
  // The alarm editor is built for an alarm's index, so one has to exist first.
  const int alarm = alarmedit::addAlarm(m);
  ASSERT_GE(alarm, 0);
  struct Case {
    const char* form;
    // A factory instead of a finished form: each form is built only at its turn and destroyed
    // before the next one.
    std::function<Form*()> make;
  };
  const Case cases[] = {
      {"alarm", [alarm] { return new FormAlarmEdit(alarm); }},
      {"Morse", [] { return new FormAlarmMorse(); }},
      {"event sounds", [] { return new FormEventSound(); }},
      {"system sound", [] { return new FormSystemSound(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    std::unique_ptr<Form> f(c.make());
    // Captions are compared by address, so the key must carry this very picture and not just a
    // similar one.
    EXPECT_EQ(f->buttons[0].caption, &Images::PlayButton);
    EXPECT_EQ(f->buttons[1].caption, &Images::StopButton);
  }
}

TEST_F(SoundPicturesGen1Test, TheVarioScaleFollowsTheMode) {
  DisplayAdapter root(display);
  // Lit pixels of the scale's rows at y over the picture's width.
  auto lit = [](int y) {
    int n = 0;
    for (int r = y; r < y + Images::Vario.height; ++r)
      for (int x = 93; x < 93 + Images::Vario.width; ++x) n += testhost::screen::pixel(x, r) != 0;
    return n;
  };
  struct Case {
    uint32_t mode;
    bool enabled;
    bool underRange, overBar;
  };
  // In the sensor mode the scale depends on the set being enabled; in the alarm and app modes it
  // is expected over the bar even with the set disabled. Off shows neither, although its set is
  // enabled.
  const Case cases[] = {{Vario::MODE_OFF, true, false, false},   {Vario::MODE_ALARMS, false, false, true},
                        {Vario::MODE_SENSOR, true, true, false}, {Vario::MODE_SENSOR, false, false, false},
                        {Vario::MODE_APP, false, false, true}};
  for (const Case& c : cases) {
    // The last digit tells whether the set is enabled and the rest is the mode: mode 2 with an
    // enabled set is traced as 21.
    SCOPED_TRACE(c.mode * 10 + c.enabled);
    m->startEditing();
    Vario* v = m->getVario();
    v->mode = c.mode;
    v->getSettings(0).enabled = c.enabled;
    m->finishEditing(true);
    FormVario form;
    root.setColor(0xff000000u);
    // The whole screen is blackened first, or pixels left by the previous case would be counted as
    // lit.
    root.filledRectangle(0, 0, 320, 240);
    root.setColor(0xffffffffu);
    form.printForm(&root);
    EXPECT_EQ(lit(112) > 0, c.underRange);
    EXPECT_EQ(lit(52) > 0, c.overBar);
    if (c.underRange) {
      // Two single pixels pin the picture's position, which the count alone would not: x 193 in
      // its top row, and x 96 two rows lower.
      EXPECT_NE(testhost::screen::pixel(93 + 100, 112), 0u) << "the centre mark";
      EXPECT_NE(testhost::screen::pixel(93 + 3, 114), 0u) << "the leftmost arrow's point";
    }
  }
}
