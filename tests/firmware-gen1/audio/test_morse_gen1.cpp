// The Morse letters' form over the real model: the switch shows or hides the letters, a
// letter's picture box flips only its own bit, a file is stored only from the letter's own
// file box ("..." as it stands), and a stored name the card lacks is shown and kept.
#include <string>

#include "audio/formalarmmorse.h"
#include "audio/formalarms.h"
#include "audio/morseletters.h"
#include "model/model.h"
#include "model/modelhooks.h"
#include "runtime/config.h"
#include "system-screens/systemhooks.h"
#include "ui/forms_fixture.h"
#include "sound_fixture.h"
#include "ui/images.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

namespace {

// Letters are addressed by number throughout, 0 for A up to 25 for Z, and the same number picks
// the form's row, its boxes and the bit in the mask.
class MorseGen1Test : public SoundFormsTest {
protected:
  // A failed assertion here leaves only this helper, so the test that called it runs on with the
  // focus where it was.
  static void focusLetter(FormAlarmMorse& f, int letter) {
    ASSERT_TRUE(f.content->setFocus(true, FormAlarmMorse::LINE_FIRST_LETTER + letter));
  }
  // Packs the statuses into one word, letter n in bit n, so a single comparison also proves that
  // the other letters kept theirs. With only A and D on, the mask is 1 + 8 = 9.
  uint32_t letterMask() {
    uint32_t mask = 0;
    for (int n = 0; n < Model::kMorseLetters; ++n) mask |= uint32_t(m->getSingleMorseAlarmStatus(n)) << n;
    return mask;
  }
};

}  // namespace

TEST_F(MorseGen1Test, LettersShowTheirMorseCode) {
  struct Case {
    int letter;
    const char* label;
  };
  // 26 and -1 lie just outside the alphabet on either side and must give an empty label.
  const Case cases[] = {{0, "A \".-\""}, {20, "U \"..-\""}, {21, "V \"...-\""}, {25, "Z \"--..\""}, {26, ""}, {-1, ""}};
  FormAlarmMorse form;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.letter);
    String out;
    // The text put in beforehand makes the empty cases count: a call that left the string alone
    // would leave "x" and fail.
    out.assign("x");
    morseLetterLabel(c.letter, out);
    // An empty String may hold a null pointer, from which std::string must not be built.
    EXPECT_EQ(std::string(out.data ? out.data : ""), c.label);
    // Numbers outside the alphabet have no row in the form, so only the label function is checked
    // for them.
    if (c.letter < 0 || c.letter >= Model::kMorseLetters) continue;
    auto* row = static_cast<Row*>(form.content->getComponent(FormAlarmMorse::LINE_FIRST_LETTER + c.letter));
    EXPECT_EQ(std::string(static_cast<Label*>(row->getComponent(0))->label.data), c.label);
  }
}

TEST_F(MorseGen1Test, TheSwitchShowsTheLettersOnlyWhileOn) {
  m->startEditing();
  // Cleared before the form is built, since the first check is of the lines as the form opens.
  m->receiverStatus &= uint8_t(~Model::RS_MORSE_ENABLED);
  m->finishEditing(true);
  FormAlarmMorse form;
  // Reads the form afresh at each call, so the same count serves before and after each press.
  auto visible = [&form] {
    int n = 0;
    for (int l = 0; l < FormAlarmMorse::LINE_COUNT; ++l) n += form.content->getComponent(l)->isVisible();
    return n;
  };
  EXPECT_EQ(visible(), 1) << "only the switch's line";
  EXPECT_EQ(form.enableBox->image, &Images::RejectSmall);
  press(form.enableBox);
  EXPECT_TRUE(m->receiverStatus & Model::RS_MORSE_ENABLED);
  EXPECT_EQ(visible(), FormAlarmMorse::LINE_COUNT) << "the captions and all 26 letters";
  EXPECT_EQ(form.enableBox->image, &Images::ConfirmSmall);
  press(form.enableBox);
  EXPECT_FALSE(m->receiverStatus & Model::RS_MORSE_ENABLED);
  EXPECT_EQ(visible(), 1);
}

TEST_F(MorseGen1Test, ALetterBoxFlipsOnlyItsOwnBit) {
  m->startEditing();
  m->receiverStatus |= Model::RS_MORSE_ENABLED;
  // Every third letter is on, so the loop below meets both directions: letter 0 starts on, 7 and
  // 25 start off.
  for (int n = 0; n < Model::kMorseLetters; ++n) m->setSingleMorseAlarmStatus(n, n % 3 == 0);
  m->finishEditing(true);
  const uint32_t before = letterMask();
  FormAlarmMorse form;
  for (int letter : {0, 7, 25}) {
    SCOPED_TRACE(letter);
    focusLetter(form, letter);
    const bool was = m->getSingleMorseAlarmStatus(letter);
    EXPECT_EQ(form.letterBoxes[letter]->image, was ? &Images::ConfirmSmall : &Images::RejectSmall);
    press(form.letterBoxes[letter]);
    // The exclusive or turns over one bit of the starting mask: for letter 7 the two masks differ
    // by 128 and nothing else.
    EXPECT_EQ(letterMask(), before ^ (1u << letter));
    EXPECT_EQ(form.letterBoxes[letter]->image, was ? &Images::RejectSmall : &Images::ConfirmSmall);
    // The second press restores the mask, which keeps the starting value valid for the next
    // letter.
    press(form.letterBoxes[letter]);
    EXPECT_EQ(letterMask(), before);
  }
}

TEST_F(MorseGen1Test, FilesAreStoredOnlyFromTheirOwnBoxAndAMissingNameIsKept) {
  m->startEditing();
  m->receiverStatus |= Model::RS_MORSE_ENABLED;
  m->setMorseAlarm(2, "gone.wav");
  m->setMorseAlarm(3, "...");
  m->setSingleMorseAlarmStatus(2, false);
  m->finishEditing(true);
  // Copied into a string of its own, so the later comparison is with the text as it was before the
  // form opened.
  const std::string letterA = m->getMorseAlarm(0);
  {
    // This form is gone before the next one is built, which must therefore show what the model
    // holds.
    FormAlarmMorse form;
    // A name the card lacks is shown as itself and survives a change of the letter's bit.
    EXPECT_STREQ(form.fileBoxes[2]->selectedValue(), "gone.wav");
    EXPECT_EQ(form.fileBoxes[3]->index, 0);
    focusLetter(form, 2);
    form.timerCallback();
    EXPECT_EQ(form.buttons[0].kind, uint32_t(KEY_PICTURE)) << "a file is chosen: F1 can play it";
    press(form.letterBoxes[2]);
    EXPECT_TRUE(m->getSingleMorseAlarmStatus(2));
    EXPECT_STREQ(m->getMorseAlarm(2), "gone.wav");
    // "..." chosen in the letter's own file box is stored as it stands.
    form.fileBoxes[2]->setIndex(0);
    // Setting the index is followed by the callback by hand, which stands for the user's choice
    // and makes the form store it.
    form.fileBoxes[2]->fireCallback();
    EXPECT_STREQ(m->getMorseAlarm(2), "...");
    EXPECT_EQ(form.buttons[0].kind, uint32_t(KEY_PICTURE_INACTIVE));
    EXPECT_EQ(std::string(m->getMorseAlarm(0)), letterA) << "another letter's file is untouched";
  }
  FormAlarmMorse reopened;
  EXPECT_EQ(reopened.fileBoxes[2]->index, 0);
  EXPECT_STREQ(reopened.fileBoxes[2]->selectedValue(), "...");
}

TEST_F(MorseGen1Test, TheAlarmListsFirstLineOpensTheLetters) {
  FormAlarms list;
  ASSERT_TRUE(list.content->setFocus(true, FormAlarms::LINE_MORSE));
  bool opened = false;
  // The hook has to be in place before ENTER is pressed, because it is what finds the opened form
  // and answers it with F5 while that key press is still being handled.
  testhost::setSleepHook([&opened](unsigned) {
    if (auto* f = dynamic_cast<FormAlarmMorse*>(FormManager::instance(nullptr)->topForm())) {
      opened = true;
      EXPECT_TRUE(f->buttonClicked(BTN_F5, 1));
    }
  });
  EXPECT_TRUE(list.buttonClicked(BTN_ENTER, 1));
  // The hook refers to a local variable, so it must not outlive the test.
  testhost::setSleepHook(nullptr);
  EXPECT_TRUE(opened);
}
