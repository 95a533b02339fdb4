// The RC switch settings: enabling and disabling (with a question), pairing and its timer,
// polarity, the control switch and the sounds, all written to the model inside edit brackets
// and kept by the model file.
#include <cstdio>
#include <functional>
#include <string>

#include "../ui/test_forms_fixture.h"
#include "system/formpowerswitch.h"
#include "system/systemimages.h"
#include "ui/buttonbox.h"
#include "ui/formyesno.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/label.h"
#include "ui/selectbox.h"

namespace {

// Component positions as focusFront takes them. The form has a single component while the switch
// is disabled and seven once it is enabled, so every position but the first needs an enabled
// switch.
enum Row : int { ROW_ENABLED = 0, ROW_PAIR = 2, ROW_SWITCH = 3, ROW_INVERTED = 4, ROW_SOUND_ON = 5 };

class PowerSwitchTest : public FormsTest {
protected:
  Model* model() { return config.getModel(); }

  // A model with a paired, inverted switch, a control switch and both sounds.
  void pairedModel() {
    // Writes the fields directly and leaves `changed` alone, so tests can tell changes made by the
    // form from this set-up. The two halves of the id differ, so swapping them would be noticed.
    Model* m = model();
    m->receiverStatus |= Model::RS_RCSWITCH_USED;
    m->rcSwitchId = 0x00020001;
    m->rcSwitchChannel = 3;
    m->rcSwitchBits |= Model::RCB_INVERTED;
    m->rcSwitchItem.id = 5;
    m->rcSwitchItem.source = 0;
    std::snprintf(m->rcSwitchText1, sizeof m->rcSwitchText1, "on.wav");
    std::snprintf(m->rcSwitchText2, sizeof m->rcSwitchText2, "off.wav");
  }

  // Opens the form; at tick 2 focuses `row` and presses Enter; a question that comes up is
  // answered with `answer` (F5 yes, F1 no). `after` runs every tick from then on with the form;
  // it returns true to close it.
  using Step = std::function<bool(unsigned tick, FormPowerSwitchSetting* form)>;
  // A negative row presses nothing. Without `after` the form closes at tick 4, or later if a
  // question is still open then. `limit` is the number of ticks the run may take.
  void run(int row, uint32_t answer, Step after = nullptr, unsigned limit = 200) {
    auto* form = new FormPowerSwitchSetting();
    uint32_t held = 0;
    asked = 0;
    runForm(form, [&](unsigned tick) {
      // A key pressed in one tick is released in the next, so every press is a single tap.
      if (held) testhost::releaseKeys(held);
      held = 0;
      Form* top = fm->topForm();
      if (dynamic_cast<FormYesNo*>(top)) {
        // questionTick is the last tick without a question on top, so the answer comes in the
        // question's second tick: last seen at 2, first shown at 3, answered at 4. A question that
        // stays open is answered and counted again, which makes asked == 1 mean that one answer
        // was enough.
        if (tick > questionTick + 1) {
          ++asked;
          held = answer;
          testhost::pressKeys(held);
        }
        return false;
      }
      questionTick = tick;
      if (tick == 2 && row >= 0) {
        form->focusFront(row);
        held = BUTTON_ENTER;
        testhost::pressKeys(held);
        return false;
      }
      // Leaves the form time to act on the Enter of tick 2 before `after` looks at the result.
      if (tick < 4) return false;
      return after ? after(tick, form) : true;
    }, false, limit);
    // The run can end while a key is still down; it must not reach the next form.
    testhost::releaseAllKeys();
  }

  int asked = 0;
  unsigned questionTick = 0;
};

TEST(PowerSwitchFormat, IdShowsBothHalvesInFiveDigits) {
  // The low half is shown first. 0x12345678 splits into 0x5678 = 22136 and 0x1234 = 4660, which is
  // padded to five digits.
  const struct {
    uint32_t id;
    const char* shown;
  } cases[] = {
      {0, "ID: 00000:00000"},
      {0x00020001, "ID: 00001:00002"},
      {0x12345678, "ID: 22136:04660"},
      {0xFFFFFFFF, "ID: 65535:65535"},
  };
  for (const auto& c : cases) {
    String s;
    FormPowerSwitchSetting::formatId(c.id, &s);
    EXPECT_STREQ(s.data, c.shown) << std::hex << c.id;
  }
}

TEST(PowerSwitchFormat, StoredSoundIsFoundIgnoringCase) {
  // The list is in order regardless of case, with the entry for no sound in front. Names that are
  // missing before, between or after the entries give 0, as does "a", which is only the start of a
  // stored name.
  const char* names[] = {"...", "alarm.wav", "Beep.wav", "gear.wav", "ON.wav"};
  const struct {
    const char* name;
    int index;
  } cases[] = {{"", 0}, {"alarm.wav", 1}, {"BEEP.WAV", 2}, {"gear.wav", 3}, {"on.wav", 4},
               {"missing.wav", 0}, {"zzz", 0}, {"a", 0}};
  for (const auto& c : cases)
    EXPECT_EQ(FormPowerSwitchSetting::findSound(names, 5, c.name), c.index) << c.name;
  // With a count of 0 the result is still 0, the same as for a name that is not found.
  EXPECT_EQ(FormPowerSwitchSetting::findSound(names, 0, "alarm.wav"), 0);
}

TEST_F(PowerSwitchTest, EnablingSetsTheBitAtOnceAndShowsTheOtherRows) {
  int rows = 0;
  run(ROW_ENABLED, BUTTON_F5, [&](unsigned, FormPowerSwitchSetting* f) {
    // Read while the form is still open, one step after Enter, to show that the rows appear
    // without reopening it.
    rows = f->componentCount();
    return true;
  });
  EXPECT_EQ(asked, 0);
  EXPECT_TRUE(model()->receiverStatus & Model::RS_RCSWITCH_USED);
  EXPECT_EQ(model()->changed, 1);
  EXPECT_EQ(rows, 7);
}

TEST_F(PowerSwitchTest, DisablingAsksAndYesForgetsTheSwitch) {
  const struct {
    uint32_t answer;
    bool cleared;
  } cases[] = {{BUTTON_F1, false}, {BUTTON_F5, true}};
  for (const auto& c : cases) {
    // Both answers start from the same paired model; without the reset the second case would
    // inherit the state of the first.
    resetAll();
    pairedModel();
    int rows = 0;
    run(ROW_ENABLED, c.answer, [&](unsigned, FormPowerSwitchSetting* f) {
      rows = f->componentCount();
      return true;
    });
    const Model* m = model();
    SCOPED_TRACE(c.cleared ? "yes" : "no");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ((m->receiverStatus & Model::RS_RCSWITCH_USED) != 0, !c.cleared);
    EXPECT_EQ(m->rcSwitchId, c.cleared ? 0u : 0x00020001u);
    EXPECT_EQ(m->rcSwitchChannel, c.cleared ? 0 : 3);
    EXPECT_EQ((m->rcSwitchBits & Model::RCB_INVERTED) != 0, !c.cleared);
    EXPECT_EQ(m->rcSwitchItem.isAssigned(), !c.cleared);
    EXPECT_EQ(rows, c.cleared ? 1 : 7);
    // Declining must not mark the model, or it would count as edited although nothing is
    // different.
    EXPECT_EQ(m->changed, c.cleared ? 1 : 0);
  }
}

TEST_F(PowerSwitchTest, PairingForgetsTheIdSearchesAndEndsAfterFiveSeconds) {
  pairedModel();
  // Starts from zero, so any value above it after the click was set by the click.
  rejectTimeout = 0;
  bool pairingSeen = false;
  std::string message;
  const Image* picture = nullptr;
  int16_t rejectAfterClick = 0;
  uint32_t endTimerTick = 0;
  run(ROW_PAIR, BUTTON_F5, [&](unsigned tick, FormPowerSwitchSetting* f) {
    const bool pairing = model()->receiverStatus & Model::RS_RCSWITCH_PAIRING;
    if (tick == 4) {
      pairingSeen = pairing;
      message = Form::statusMessage.data;
      rejectAfterClick = rejectTimeout;
    }
    // Taken in the middle of the search. The picture alternates, so either of the two is accepted
    // below.
    if (f->ticks == 20) picture = f->pairButton->picture;
    // Keeps the first timer count at which the pairing bit is found cleared. The run goes on to 70
    // counts, beyond the expected end at 50, and needs a higher limit than the default for that.
    if (!pairing && !endTimerTick) endTimerTick = f->ticks;
    return f->ticks > 70;
  }, 2000);
  EXPECT_TRUE(pairingSeen);
  EXPECT_EQ(message, "Searching...");
  EXPECT_EQ(model()->rcSwitchId, 0u);
  EXPECT_EQ(model()->rcSwitchChannel, 0);
  EXPECT_GT(rejectAfterClick, 0);
  EXPECT_EQ(model()->changed, 0);  // the pairing bracket is closed unchanged
  // Pairing without an id blinks between the two pictures.
  EXPECT_TRUE(picture == &Images::ConfirmSmall || picture == &Images::WaitSmall);
  // Counted in timer ticks of 100 ms: the search ends after 5 s.
  EXPECT_GE(endTimerTick, 48u);
  EXPECT_LE(endTimerTick, 52u);
  EXPECT_FALSE(model()->receiverStatus & Model::RS_RCSWITCH_PAIRING);
}

TEST_F(PowerSwitchTest, FoundSwitchEndsTheSearchEarly) {
  model()->receiverStatus |= Model::RS_RCSWITCH_USED;
  std::string during, after;
  const Image* picture = nullptr;
  run(ROW_PAIR, BUTTON_F5, [&](unsigned tick, FormPowerSwitchSetting* f) {
    if (tick == 6) during = Form::statusMessage.data;
    if (tick == 10) {  // the radio reports the switch
      // Plays the radio's part: the id is stored first and the pairing bit cleared second, so the
      // form never sees the search over without an id.
      model()->rcSwitchId = 0x00110022;
      model()->receiverStatus &= uint8_t(~Model::RS_RCSWITCH_PAIRING);
    }
    // A few ticks later the form's timer must have noticed the end by itself: the message is gone
    // and the picture has stopped blinking.
    if (tick == 14) {
      after = Form::statusMessage.data;
      picture = f->pairButton->picture;
      return true;
    }
    return false;
  });
  EXPECT_EQ(during, "Searching...");
  EXPECT_EQ(after, "");
  EXPECT_EQ(picture, &Images::ConfirmSmall);
}

TEST_F(PowerSwitchTest, ClosingDuringPairingStopsIt) {
  model()->receiverStatus |= Model::RS_RCSWITCH_USED;
  // Closes the form long before the five seconds are over, so the bit and the message have to be
  // cleared by closing and not by the timer.
  run(ROW_PAIR, BUTTON_F5, [&](unsigned tick, FormPowerSwitchSetting*) { return tick > 8; });
  EXPECT_FALSE(model()->receiverStatus & Model::RS_RCSWITCH_PAIRING);
  EXPECT_STREQ(Form::statusMessage.data, "");
}

TEST_F(PowerSwitchTest, PolarityTogglesOnlyOnYes) {
  const struct {
    bool before;
    uint32_t answer;
    bool after;
  } cases[] = {{false, BUTTON_F5, true}, {true, BUTTON_F5, false}, {false, BUTTON_F1, false},
               {true, BUTTON_F1, true}};
  for (const auto& c : cases) {
    resetAll();
    model()->receiverStatus |= Model::RS_RCSWITCH_USED;
    if (c.before) model()->rcSwitchBits |= Model::RCB_INVERTED;
    const Image* picture = nullptr;
    run(ROW_INVERTED, c.answer, [&](unsigned, FormPowerSwitchSetting* f) {
      // The picture is read from the open form and must match the model: the confirm sign for
      // inverted, the reject sign for normal, also after a declined question.
      picture = f->invertedBox->picture;
      return true;
    });
    EXPECT_EQ(asked, 1);
    EXPECT_EQ((model()->rcSwitchBits & Model::RCB_INVERTED) != 0, c.after) << c.before << c.answer;
    EXPECT_EQ(picture, c.after ? &Images::ConfirmSmall : &Images::RejectSmall);
  }
}

TEST_F(PowerSwitchTest, SwitchAndSoundRowsWriteTheModelInsideABracket) {
  model()->receiverStatus |= Model::RS_RCSWITCH_USED;
  // Names a sound that the list does not hold, so the box falls back to entry 0 although the model
  // has a text.
  std::snprintf(model()->rcSwitchText1, sizeof model()->rcSwitchText1, "old.wav");
  auto* form = new FormPowerSwitchSetting();
  place(form);
  EXPECT_EQ(form->soundOnBox->selected, 0);  // not in the list
  SwitchItem item;
  item.id = 7;
  item.source = 0;
  form->switchBox->item = item;
  FormPowerSwitchSetting::changedCallback(form, form->switchBox);
  EXPECT_EQ(model()->rcSwitchItem.id, 7);
  // Back at zero, so the callback has closed the edit bracket it opened.
  EXPECT_EQ(modelEditing, 0);
  EXPECT_EQ(model()->changed, 1);
  // The index was 0 already. Calling the callback still writes it, which replaces the unknown name
  // with an empty text.
  form->soundOnBox->setIndex(0);
  FormPowerSwitchSetting::changedCallback(form, form->soundOnBox);
  EXPECT_STREQ(model()->rcSwitchText1, "");
  EXPECT_EQ(modelEditing, 0);
}

TEST_F(PowerSwitchTest, EditedModelLoadsBackEqual) {
  config.controls.detectControls();
  pairedModel();
  Model* m = model();
  m->name.assign("Switcher");
  m->stateWord = 1;
  FlightMode mode;
  m->addFlightMode(mode);
  // Polarity off through the form, as the user would.
  run(ROW_INVERTED, BUTTON_F5);
  // The model started inverted, so a cleared bit proves that the form changed it. Otherwise the
  // comparison after loading would say nothing about the edit.
  ASSERT_FALSE(m->rcSwitchBits & Model::RCB_INVERTED);
  ASSERT_EQ(m->save(true), 0);
  // A new model object, so each value compared below comes from the file and not from memory.
  Model back;
  ASSERT_EQ(back.load(m->fileName, false), 0);
  EXPECT_EQ(back.receiverStatus & Model::RS_RCSWITCH_USED, Model::RS_RCSWITCH_USED);
  EXPECT_EQ(back.rcSwitchId, m->rcSwitchId);
  EXPECT_EQ(back.rcSwitchChannel, m->rcSwitchChannel);
  EXPECT_EQ(back.rcSwitchBits & Model::RCB_INVERTED, 0);
  EXPECT_EQ(back.rcSwitchItem.id, m->rcSwitchItem.id);
  EXPECT_EQ(back.rcSwitchItem.source, m->rcSwitchItem.source);
  EXPECT_STREQ(back.rcSwitchText1, "on.wav");
  EXPECT_STREQ(back.rcSwitchText2, "off.wav");
}

TEST_F(PowerSwitchTest, SoftKeyShowsTheReportedState) {
  // In the status the top bit says that the receiver reports a state and the lowest bit is that
  // state: 0x81 is on, 0x80 is off, and 0x01 shows no picture because nothing was reported. A
  // disabled switch shows none either.
  const struct {
    bool enabled;
    uint8_t status;
    SoftKeyType type;
    const Image* picture;
  } cases[] = {{true, 0x81, SOFTKEY_IMAGE, &Images::SwOn2},
               {true, 0x80, SOFTKEY_IMAGE, &Images::SwOff2},
               {true, 0x01, SOFTKEY_EMPTY, nullptr},
               {false, 0x81, SOFTKEY_EMPTY, nullptr}};
  for (const auto& c : cases) {
    resetAll();
    if (c.enabled) model()->receiverStatus |= Model::RS_RCSWITCH_USED;
    rxPowerStatus = c.status;
    auto* form = new FormPowerSwitchSetting();
    place(form);
    // Called by hand, since no form loop runs here to drive the timer that updates the key.
    form->timerCallback();
    EXPECT_EQ(form->softKeys[0].type, c.type) << int(c.status);
    if (c.picture) { EXPECT_EQ(form->softKeys[0].content, c.picture); }
    // Takes the form off the stack before resetAll changes the model for the next case.
    fm->reset();
  }
  // The status is global and would otherwise look like a receiver report to later tests.
  rxPowerStatus = 0;
}

}  // namespace
