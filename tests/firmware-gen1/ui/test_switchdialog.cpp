// The switch assignment dialog and its source menu, driven key by key as the form manager hands
// keys on (the menu frame first, then the dialog): the states and their soft keys, detection of
// a moved control, the groups of the menu and the sources they give, the switch point keys,
// store and close, the question after a change and the MENU key.
#include "../../firmware/ui/layout_reference.h"
#include "model/control.h"
#include "model/model.h"
#include "model/modelhooks.h"
#include "model/records.h"
#include "runtime/colorprofile.h"
#include "runtime/voicecommands.h"
#include "system-screens/systemhooks.h"
#include "ui/forminputbox2.h"
#include "ui/forms_fixture.h"
#include "ui/intbox.h"
#include "ui/textcomponents.h"

namespace {

class SwitchDialogTest : public Gen1FormsTest {
protected:
  void SetUp() override {
    Gen1FormsTest::SetUp();
    installSystemHooks();
    installModelHooks();
    config.controls.detectControls();
    for (int i = 0; i < Control::kCount; ++i) config.controls.item(i).value = 0;
    uiHooks().askYesNo = [](const char* question) {
      lastQuestion = question;
      ++questions;
      return answerYes;
    };
    questions = 0;
    answerYes = false;
  }
  ControlItem& control(int i) { return config.controls.item(i); }
  // One key as the form manager hands it on; true when the dialog asked to close.
  bool press(FormInputBox2& f, ButtonCode code) {
    fm->keyConsumed = 0;
    fm->closeRequest = 0;
    f.content->buttonClicked(code, 1);
    if (!fm->keyConsumed) f.buttonClicked(code, 1);
    return fm->closeRequest != 0;
  }
  // Draws the dialog's own part, as the frame manager does before the menu frame.
  void draw(FormInputBox2& f) {
    DisplayAdapter root(display);
    DisplayAdapter a(&root);
    a.setDimensions(0, 62, 320, 185);
    f.printForm(&a);
  }
  // The text of the link or first label of menu row k.
  static std::string rowText(FormInputBox2& f, int k) {
    FormComponent* c = f.content->getComponent(k);
    if (auto* link = dynamic_cast<LinkSmall*>(c)) return link->label.data;
    for (int i = 0; c && i < 2; ++i) {
      FormComponent* part = c->getComponent(i);
      if (auto* link = dynamic_cast<LinkSmall*>(part)) return link->label.data;
      if (auto* label = dynamic_cast<Label*>(part)) return label->label.data;
    }
    return "";
  }
  // Opens group `row` of the top list with ENTER on its link; the menu rebuilds at the drawing.
  void openGroup(FormInputBox2& f, int row) {
    f.content->setFocus(true, row);
    press(f, BTN_ENTER);
    draw(f);
  }
  static inline int questions = 0;
  static inline bool answerYes = false;
  static inline std::string lastQuestion;
};

}  // namespace

TEST_F(SwitchDialogTest, AnItemWithoutSourceOpensWithThePromptAndTheKeysAddAndOk) {
  SwitchItem none(true, false);
  FormInputBox2 f(&none);
  EXPECT_TRUE(f.selecting);
  EXPECT_STREQ(f.title->data, "Select Input Control");
  EXPECT_EQ(f.buttons[0].kind, uint32_t(KEY_PICTURE));
  for (int i = 1; i < 4; ++i) EXPECT_EQ(f.buttons[i].kind, uint32_t(KEY_EMPTY)) << i;
  EXPECT_EQ(f.buttons[4].kind, uint32_t(KEY_TEXT));
  EXPECT_STREQ(static_cast<const String*>(f.buttons[4].caption)->data, "Ok");
  EXPECT_FALSE(f.menuShown());
  EXPECT_EQ(f.getTimeout(), 50);

  SwitchItem sw(false, false);
  sw.setSwitchFunc(12, control(12).id, 4000);
  FormInputBox2 g(&sw);
  EXPECT_FALSE(g.selecting);
  EXPECT_EQ(g.buttons[0].kind, uint32_t(KEY_PICTURE)) << "the switch point key";
  EXPECT_STREQ(static_cast<const String*>(g.buttons[2].caption)->data, "Rev.");
  EXPECT_STREQ(static_cast<const String*>(g.buttons[3].caption)->data, "Clr");
}

TEST_F(SwitchDialogTest, AControlMovedByMoreThan2000IsTakenLowestIndexFirst) {
  SwitchItem item(true, false);
  item.flags |= SwitchItem::PROPORTIONAL;
  FormInputBox2 f(&item);
  control(5).value = 2000;
  control(2).value = -2000;
  f.timerCallback();
  EXPECT_TRUE(f.selecting) << "exactly 2000 is not enough";
  control(5).value = 2001;
  control(2).value = -2001;
  f.timerCallback();
  ASSERT_FALSE(f.selecting);
  EXPECT_TRUE(f.changed);
  EXPECT_EQ(f.item.controlIndex, 2);
  EXPECT_TRUE(f.item.isProportional());
  EXPECT_STREQ(static_cast<const String*>(f.buttons[0].caption)->data, "Centr");
  // While the menu is shown nothing is detected.
  SwitchItem other(true, false);
  FormInputBox2 g(&other);
  press(g, BTN_F1);
  ASSERT_TRUE(g.menuShown());
  control(7).value = 4000;
  g.timerCallback();
  EXPECT_TRUE(g.selecting);
}

// The user's way to a trim: F4 clears the present control, F1 shows the menu, ENTER on "Digital
// Trim", the row "Tr1", F5 takes it and F5 stores it into the caller's item.
TEST_F(SwitchDialogTest, TheTrimChosenFromTheMenuIsStoredWithSourceType106) {
  SwitchItem item(true, false);
  item.setProportionalFunc(0, control(0).id);
  FormInputBox2 f(&item);
  EXPECT_FALSE(press(f, BTN_F4));
  EXPECT_TRUE(f.selecting);
  EXPECT_FALSE(f.item.isAssigned());
  press(f, BTN_F1);
  ASSERT_TRUE(f.menuShown());
  EXPECT_EQ(f.buttons[0].kind, uint32_t(KEY_PICTURE_MARKED));
  ASSERT_EQ(f.content->count(), 12);
  EXPECT_EQ(rowText(f, 4), "Digital Trim");
  openGroup(f, 4);
  EXPECT_EQ(f.submenu, 5);
  ASSERT_EQ(f.content->count(), 7) << "the back link and six trims";
  EXPECT_EQ(f.content->focusedIndex, 0);
  EXPECT_EQ(rowText(f, 1), "Tr1");
  f.content->setFocus(true, 1);
  EXPECT_FALSE(press(f, BTN_F5));
  EXPECT_FALSE(f.selecting);
  EXPECT_FALSE(f.menuShown());
  EXPECT_EQ(f.item.source, 106);
  EXPECT_EQ(f.item.controlIndex, 255);
  EXPECT_TRUE(f.item.flags & SwitchItem::THRESHOLD_MODE);
  EXPECT_EQ(item.source, SwitchItem::SOURCE_CONTROL) << "nothing stored before F5";
  EXPECT_TRUE(press(f, BTN_F5));
  EXPECT_EQ(item.source, 106);
  EXPECT_EQ(item.id, 0);
}

TEST_F(SwitchDialogTest, EveryGroupGivesItsSourceCode) {
  Model* m = config.getModel();
  m->startEditing();
  m->commonBits |= Model::CB_24CH;
  m->finishEditing(false);
  struct Case {
    int topRow, row;  // row 1 is the first source
    int type;
    int value;
    int rows;         // rows of the group with its back link; -1 not checked
  };
  const Case cases[] = {
      {1, 3, 66, 0, 9},    {2, 10, 89, 0, 11}, {3, 1, 90, 0, 9},  {4, 6, 111, 0, 7},
      {6, 3, 34, 0, 16},   {7, 10, 125, 0, 11}, {9, 24, 78, 23, 25},
  };
  for (const Case& c : cases) {
    SwitchItem item(false, false);
    FormInputBox2 f(&item);
    press(f, BTN_F1);
    openGroup(f, c.topRow);
    if (c.rows >= 0) { EXPECT_EQ(f.content->count(), c.rows) << "top row " << c.topRow; }
    f.content->setFocus(true, c.row);
    press(f, BTN_ENTER);
    EXPECT_EQ(f.item.source, c.type) << "top row " << c.topRow;
    EXPECT_EQ(f.item.id, c.value) << "top row " << c.topRow;
  }
}

TEST_F(SwitchDialogTest, TheLastLogicRowIsTheConstantMaximum) {
  SwitchItem item(false, false);
  FormInputBox2 f(&item);
  press(f, BTN_F1);
  openGroup(f, 0);
  const int last = f.content->count() - 1;
  ASSERT_GE(last, 1);
  f.content->setFocus(true, last);
  press(f, BTN_F5);
  EXPECT_EQ(f.item.source, 127);
}

TEST_F(SwitchDialogTest, WithoutVoiceCommandsUserApplicationsIsTheSeventhRow) {
  SwitchItem item(false, true);
  FormInputBox2 f(&item);
  press(f, BTN_F1);
  ASSERT_EQ(f.content->count(), 11);
  EXPECT_EQ(rowText(f, 6), "User Applications");
  openGroup(f, 6);
  EXPECT_EQ(f.submenu, 8);
  EXPECT_EQ(f.content->count(), 11) << "ten application controls, defined or not";
  EXPECT_EQ(rowText(f, 1), "...");
}

TEST_F(SwitchDialogTest, EscWalksBackToTheRowLastOpenedAndHidesTheMenu) {
  SwitchItem item(false, false);
  FormInputBox2 f(&item);
  press(f, BTN_F1);
  openGroup(f, 3);
  EXPECT_FALSE(press(f, BTN_ESC));
  EXPECT_EQ(f.submenu, 0);
  EXPECT_EQ(f.content->count(), 12);
  EXPECT_EQ(f.content->focusedIndex, 3);
  // The back link does the same.
  openGroup(f, 5);
  f.content->setFocus(true, 0);
  press(f, BTN_ENTER);
  draw(f);
  EXPECT_EQ(f.submenu, 0);
  EXPECT_EQ(f.content->focusedIndex, 5);
  // F5 on a top row other than the first does nothing; ESC hides the menu.
  EXPECT_FALSE(press(f, BTN_F5));
  EXPECT_TRUE(f.menuShown());
  EXPECT_FALSE(press(f, BTN_ESC));
  EXPECT_FALSE(f.menuShown());
  EXPECT_EQ(questions, 0);
  // F5 with the first top row focused stores and closes.
  press(f, BTN_F1);
  f.content->setFocus(true, 0);
  EXPECT_TRUE(press(f, BTN_F5));
}

TEST_F(SwitchDialogTest, SwitchPointKeysDoNotCountAsAChange) {
  SwitchItem item(false, false);
  item.setSpecialFunc(3, 3960, 0);
  FormInputBox2 f(&item);
  press(f, BTN_UP);
  EXPECT_EQ(f.item.value, 4000);
  press(f, BTN_UP);
  EXPECT_EQ(f.item.value, 4000);
  EXPECT_FALSE(f.changed);
  EXPECT_TRUE(press(f, BTN_ESC));
  EXPECT_EQ(questions, 0);
  EXPECT_EQ(item.value, 3960) << "ESC does not store";

  FormInputBox2 g(&item);
  press(g, BTN_DOWN);
  EXPECT_TRUE(press(g, BTN_F5));
  EXPECT_EQ(item.value, 3920) << "F5 stores";
}

TEST_F(SwitchDialogTest, EscAfterAChangeAsksApplyChanges) {
  for (bool yes : {false, true}) {
    SwitchItem item(false, false);
    item.setSwitchFunc(12, control(12).id, 4000);
    answerYes = yes;
    questions = 0;
    FormInputBox2 f(&item);
    press(f, BTN_F3);
    EXPECT_TRUE(f.item.isReversed());
    EXPECT_TRUE(press(f, BTN_ESC));
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(lastQuestion, "Apply changes?");
    EXPECT_EQ(item.isReversed(), yes);
  }
}

TEST_F(SwitchDialogTest, MenuIsTakenWithoutEffect) {
  SwitchItem item(false, false);
  FormInputBox2 f(&item);
  fm->keyConsumed = 0;
  EXPECT_FALSE(f.buttonClicked(BTN_MENU, 1));
  EXPECT_TRUE(fm->keyConsumed);
  EXPECT_FALSE(press(f, BTN_MENU));
}

TEST_F(SwitchDialogTest, F2CyclesAndF1TakesTheSwitchPoint) {
  SwitchItem item(true, false);
  item.setSwitchFunc(0, control(0).id, 4000);
  FormInputBox2 f(&item);
  press(f, BTN_F2);
  EXPECT_TRUE(f.item.isProportional());
  EXPECT_EQ(f.buttons[1].kind, uint32_t(KEY_TEXT_MARKED));
  press(f, BTN_F2);
  EXPECT_FALSE(f.item.isProportional());
  EXPECT_TRUE(f.item.flags & SwitchItem::THRESHOLD_MODE);
  control(0).value = 1200;
  press(f, BTN_F1);
  EXPECT_EQ(f.item.value, 1200) << "the stick's present value";
}

TEST_F(SwitchDialogTest, VoiceValuesFollowTheLastCommandAndTheEnableMask) {
  Model* m = config.getModel();
  m->startEditing();
  m->voiceRecognition.active = 1u << 2;
  m->finishEditing(false);
  VoiceRecognitionData voice;
  voice.recognisedCommand = 3;
  config.voiceData = &voice;
  SwitchItem item(false, false);
  FormInputBox2 f(&item);
  press(f, BTN_F1);
  openGroup(f, 6);
  ASSERT_EQ(f.content->count(), 16);
  auto box = [&](int k) { return dynamic_cast<Intbox*>(f.content->getComponent(k)->getComponent(2)); };
  ASSERT_NE(box(3), nullptr);
  EXPECT_EQ(box(3)->value, 100);
  EXPECT_TRUE(box(3)->isVisible());
  EXPECT_EQ(box(2)->value, 0);
  EXPECT_FALSE(box(2)->isVisible());
  config.voiceData = nullptr;
}

// The dialog's drawing against references made by this code: a trim with its switch point
// panel, the position boxes of a three-position switch, and the source menu over the prompt.
TEST_F(SwitchDialogTest, LayoutsOfTheDialogAndItsMenu) {
  struct Case {
    const char* name;
    void (*prepare)(SwitchItem&);
    bool menu;
  };
  const Case cases[] = {
      {"gen1_switch_dialog_trim", [](SwitchItem& i) { i.setSpecialFunc(106, 1200, 0); }, false},
      {"gen1_switch_dialog_positions",
       [](SwitchItem& i) { i.setSwitchFunc(12, config.controls.item(12).id, 4000); }, false},
      {"gen1_switch_dialog_menu", [](SwitchItem&) {}, true},
  };
  for (const Case& c : cases) {
    SwitchItem item(false, false);
    c.prepare(item);
    auto* f = new FormInputBox2(&item);
    if (c.menu) {
      press(*f, BTN_F1);
      openGroup(*f, 4);
      f->content->setFocus(true, 2);
    }
    ::testing::AssertionResult shot = ::testing::AssertionFailure() << "not drawn";
    runForm(f, [&](unsigned tick) {
      if (tick == 4) shot = matchesLayout(c.name);
      return tick == 4;
    });
    EXPECT_TRUE(shot) << c.name;
  }
}
