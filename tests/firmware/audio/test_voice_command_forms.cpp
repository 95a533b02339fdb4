// The voice command list, one command's settings and the distance table.
#include <gtest/gtest.h>

#include <string>

#include "audio/audio.h"
#include "audio/formvoicecommand.h"
#include "../menus/menus_fixture.h"
#include "runtime/config.h"
#include "runtime/sdram.h"
#include "screen.h"
#include "ui/buttonbox.h"
#include "ui/formyesno.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/link.h"
#include "ui/row.h"
#include "ui/selectbox.h"
#include "ui/textbox.h"

namespace {

// Checks the voice command list, the settings of one command and the distance table by reading
// back the model, the global config.voiceData and the soft keys. Some tests build a form on the
// stack and call its callbacks directly; others hand a new form to runForm or runKeys, which drive
// it tick by tick with key presses. Which commands are enabled and the mode belong to the model
// `m`, while names, templates and recognition results sit in config.voiceData and are shared by
// all models. Tests therefore set the shared fields they depend on.
class VoiceCommandForms : public MenusTest {
protected:
  void SetUp() override {
    MenusTest::SetUp();
    // Templates in these tests are allocated with tlsf_malloc from sdram_heap, so the pool has to
    // exist before a test body runs.
    testhost::ensureSdramPool();
    // Default settings give every test the same start; the first test relies on the mode being
    // off.
    m->voiceRecognition = VoiceRecognitionSettings();
  }
  // Templates hang on config.voiceData and not on a form, so closing a form does not release them.
  // The loop visits every slot, filled or not, and runs before the base class takes its own state
  // down.
  void TearDown() override {
    for (int s = 0; s < VoiceRecognitionData::kCommands; ++s)
      for (TimeSeries& t : config.voiceData->templates[s]) t.destroy();
    MenusTest::TearDown();
  }
  // Needs at least one open form; with an empty formVec the index would be -1.
  Form* top() { return formVec.data[formVec.count - 1]; }
  // Runs the change callback with the arguments a real change would pass. The component must have
  // a callback set.
  static void fire(FormComponent* c) { c->changeCallback(c->callbackContext, c); }
  // Only for keys whose content is a String: the cast is unchecked, and an image key would be
  // misread. Key 0 is F1.
  static std::string caption(const Form& f, int key) {
    return static_cast<const String*>(f.softKeys[key].content)->data;
  }
};

TEST_F(VoiceCommandForms, ModeOffShowsOnlyTheModeRowAndKeywordShowsTheInfoBoxOnce) {
  auto* form = new FormVoiceCommand();
  bool onlyMode = true;
  // Starts at 1 because child 0 is the mode row, the only one that stays visible.
  for (int i = 1; i < form->children.count; ++i) onlyMode &= !form->children.data[i]->isVisible();
  EXPECT_TRUE(onlyMode);
  int infoBoxes = 0;
  bool keywordShown = false, pttShown = true, commandsShown = false;
  // While the information box is open, its own loop goes on calling this function. The `fire` of
  // tick 2 therefore returns only after tick 5 has pressed F5.
  runForm(form, [&](unsigned tick) {
    testhost::releaseAllKeys();
    if (tick == 2) {
      form->modeBox->setIndex(2);
      fire(form->modeBox);  // the information box runs its own loop here
    }
    // Tick 5 expects the box. Tick 15 looks again after the second mode change, where a box would
    // raise the count to 2 and be closed, so the run could still end.
    if (tick == 5 || tick == 15) {
      if (auto* box = dynamic_cast<FormYesNo*>(top())) {
        infoBoxes++;
        EXPECT_STREQ(box->question->data, "Voice Commands");
        EXPECT_STREQ(box->text->data, "Commands are global among all models.");
        EXPECT_STREQ(box->secondText->data, "Choose which are enabled for this model.");
        testhost::pressKeys(BUTTON_F5);
      }
    }
    if (tick == 10) {
      keywordShown = form->keywordLink->isVisible();
      pttShown = form->pttRow->isVisible();
      commandsShown = form->commandRows[1]->isVisible() && form->commandRows[15]->isVisible();
      form->modeBox->setIndex(1);  // keyword to push-to-talk: no box
      fire(form->modeBox);
    }
    return tick >= 20;
  });
  EXPECT_EQ(infoBoxes, 1);
  EXPECT_TRUE(keywordShown);
  EXPECT_FALSE(pttShown);
  EXPECT_TRUE(commandsShown);
  EXPECT_EQ(m->voiceRecognition.mode, 1);
}

TEST_F(VoiceCommandForms, CheckButtonsToggleTheirBitAndNamesAreStored) {
  m->voiceRecognition.mode = 1;
  // Bit n of `active` stands for command n: 1 << 5 enables command 5 only. Pressing box 3 adds 8
  // to these 32, and pressing it again takes the 8 away.
  m->voiceRecognition.active = 1 << 5;
  FormVoiceCommand form;
  EXPECT_EQ(form.enableBoxes[5]->picture, &Images::ConfirmSmall);
  EXPECT_EQ(form.enableBoxes[3]->picture, &Images::RejectSmall);
  fire(form.enableBoxes[3]);
  EXPECT_EQ(m->voiceRecognition.active, (1 << 5) | (1 << 3));
  EXPECT_EQ(form.enableBoxes[3]->picture, &Images::ConfirmSmall);
  fire(form.enableBoxes[3]);
  EXPECT_EQ(m->voiceRecognition.active, 1 << 5);
  form.nameBoxes[2]->text.assign("Gear");
  fire(form.nameBoxes[2]);
  EXPECT_EQ(testhost::str(config.voiceData->commandNames[2]), "Gear");
  EXPECT_EQ(m->voiceRecognition.mode, 1);
}

TEST_F(VoiceCommandForms, F1ShowsTheRecognisedCommandAndF3F4FollowTheFocus) {
  m->voiceRecognition.mode = 2;
  config.voiceData->recognisedCommand = -1;
  FormVoiceCommand form;
  EXPECT_EQ(caption(form, 0), "...");
  EXPECT_EQ(form.softKeys[2].type, SOFTKEY_IMAGE_DISABLED);  // focus on the mode row
  form.setFocus(true, 2);  // the keyword link
  // The soft keys are brought up to date by the timer callback, so it has to run after a change of
  // focus or of the recognised command and before the keys are checked.
  form.timerCallback();
  EXPECT_EQ(form.focusedSlot(), 0);
  EXPECT_EQ(form.softKeys[2].type, SOFTKEY_IMAGE);
  EXPECT_EQ(form.softKeys[3].type, SOFTKEY_TEXT);
  config.voiceData->recognisedCommand = 3;
  form.timerCallback();
  EXPECT_EQ(caption(form, 0), "3)");
  // TearDown releases templates only, so the shared result is put back by hand.
  config.voiceData->recognisedCommand = -1;
}

TEST_F(VoiceCommandForms, F3OnACommandRowResetsItOnYes) {
  m->voiceRecognition.mode = 1;
  auto& t = config.voiceData->templates[4][1];
  // Room for 39 * 20 floats, passed to the series with the matching sizes 20 and 39. The series
  // takes over the memory, which its destroy gives back.
  t = TimeSeries(static_cast<float*>(tlsf_malloc(39 * 20 * sizeof(float), sdram_heap)), 20, 0, 39);
  // File names count from 1 and the arrays from 0: templates[4][1] belongs to "VC05-2.bin".
  testhost::writeFile("Voice/Samples/VC05-2.bin", "x");
  auto* form = new FormVoiceCommand();
  int row = -1;
  // The row is found by its pointer, as its index among the children differs from the command
  // number.
  for (int i = 0; i < form->children.count; ++i)
    if (form->children.data[i] == form->commandRows[4]) row = i;
  form->setFocus(true, row);
  std::string question;
  runForm(form, [&](unsigned tick) {
    testhost::releaseAllKeys();
    if (tick == 2) testhost::pressKeys(BUTTON_F3);
    if (tick == 6) {
      // If no question is open the string stays empty and the comparison after the run fails.
      if (auto* q = dynamic_cast<FormYesNo*>(top())) question = q->question->data;
      testhost::pressKeys(BUTTON_F5);
    }
    return tick >= 12;
  });
  EXPECT_EQ(question, "Reset the voice command?");
  EXPECT_FALSE(config.voiceData->templates[4][1].present());
  EXPECT_FALSE(testhost::exists("Voice/Samples/VC05-2.bin"));
}

TEST_F(VoiceCommandForms, TheKeywordSettingsLearnWhileOpenAndStoreTheirNumbers) {
  bool learning = false;
  int learnCommand = -1;
  std::string heading;
  auto* form = new FormVoiceCommandSettings(m, 0);
  // Copied before the run, because the form is not touched once runForm has closed it.
  heading = form->headingText.data;
  runForm(form, [&](unsigned tick) {
    testhost::releaseAllKeys();
    if (tick == 2) {
      // Learning is on only while the form is open, so it must be sampled inside the run.
      learning = config.voiceData->learning;
      learnCommand = config.voiceData->learnCommand;
      form->sensitivityBox->setValue(70, false);
    }
    return tick >= 4;
  });
  EXPECT_EQ(heading, "[KEY]  Keyword");
  EXPECT_TRUE(learning);
  EXPECT_EQ(learnCommand, 0);
  EXPECT_FALSE(config.voiceData->learning);
  EXPECT_EQ(config.voiceData->sensitivity, 70);
}

TEST_F(VoiceCommandForms, SettingsStatusLineNamesTheRecognisedCommand) {
  config.voiceData->commandNames[3].assign("Flaps");
  FormVoiceCommandSettings form(m, 3);
  String s;
  form.statusText(&s);
  EXPECT_EQ(testhost::str(s), "");
  config.voiceData->recognisedCommand = 3;
  // The number joins command and template, three templates to a command: 3 * 3 + 2 = 11 is
  // template 2 of command 3. The status line shows that 2, and the distance 41.7 cut to 41.
  config.voiceData->bestTemplate = 3 * 3 + 2;
  config.voiceData->bestDistance = 41.7f;
  form.statusText(&s);
  EXPECT_EQ(testhost::str(s), "3) Flaps [2, 41]");
  // Waiting takes precedence: the command is still set, but its name is no longer shown.
  config.voiceData->waiting = true;
  form.statusText(&s);
  EXPECT_EQ(testhost::str(s), "Waiting");
  config.voiceData->recognisedCommand = -1;
}

TEST_F(VoiceCommandForms, TheDistanceTablePagesAndNoiseView) {
  FormVoiceRecognitionTest form(true);
  EXPECT_EQ(form.softKeys[1].type, SOFTKEY_IMAGE_DISABLED);
  EXPECT_EQ(form.softKeys[3].type, SOFTKEY_IMAGE_HIGHLIGHTED);
  EXPECT_EQ(form.getTimeout(), 40);
  // From page 0 the key does two things at once: it turns the page and leaves the noise view.
  // There is no page after 1, so F3 is then disabled.
  form.buttonClicked(BUTTON_F3, 1);
  EXPECT_EQ(form.page, 1);
  EXPECT_FALSE(form.noiseView);
  EXPECT_EQ(form.softKeys[2].type, SOFTKEY_IMAGE_DISABLED);
  form.buttonClicked(BUTTON_F4, 1);
  EXPECT_TRUE(form.noiseView);
  form.buttonClicked(BUTTON_F3, 1);  // on page 1: only the noise view goes off
  EXPECT_EQ(form.page, 1);
  EXPECT_FALSE(form.noiseView);
  form.buttonClicked(BUTTON_F2, 1);
  EXPECT_EQ(form.page, 0);
}

TEST_F(VoiceCommandForms, BothPagesOfTheTableAndTheSettingsStatusLineDraw) {
  // Gives the table one present template with a distance, so that drawing meets a filled cell as
  // well as empty ones.
  config.voiceData->templates[9][2] =
      TimeSeries(static_cast<float*>(tlsf_malloc(39 * 20 * sizeof(float), sdram_heap)), 20, 0, 39);
  config.voiceData->distances[9][2] = 12.5f;
  runKeys(new FormVoiceRecognitionTest(false), {{3, BUTTON_F3}}, 8);
  bool learning = false;
  runKeys(new FormVoiceCommandSettings(m, 9), {}, 6, [&] { learning = config.voiceData->learning; });
  EXPECT_TRUE(learning);
  EXPECT_FALSE(config.voiceData->learning);  // closing ends it
  EXPECT_EQ(formVec.count, 0);
}

}  // namespace
