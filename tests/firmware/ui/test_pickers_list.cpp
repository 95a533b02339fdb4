// The full-screen list picker of a selection box in picker mode: focus on the present option,
// moving and taking an option with exact results and callbacks, leaving without a change,
// the bold present option, and the layout.
#include "layout_reference.h"
#include "test_widgets_common.h"
#include "ui/formselectbox.h"
#include "ui/label.h"
#include "ui/selectbox.h"

namespace {

const char* const kFiveColours[] = {"Red", "Green", "Blue", "Yellow", "Magenta"};

class ListPickerTest : public WidgetTest {
protected:
  // A form holding one box in picker mode; the script runs through the form stack.
  Selectbox* pickerBox(int selected) {
    auto* box = new Selectbox(kFiveColours, 5, Font::getFont(1), false);
    box->pickerMode = 1;
    box->setIndex(selected);
    calls.attach(*box);
    return box;
  }
  static Label* labelOfRow(Form* f, int row) {
    return static_cast<Label*>(f->getComponent(row)->getComponent(0));
  }
  Recorder<Selectbox, int> calls{readIndex};
};

}  // namespace

TEST_F(ListPickerTest, OpensOnThePresentOptionWithItsTitleAndKeys) {
  Selectbox box(kFiveColours, 5, Font::getFont(1), false);
  box.setIndex(3);
  FormSelectbox picker(&box);
  EXPECT_EQ(picker.componentCount(), 5);
  EXPECT_EQ(picker.focusIndex, 3);
  EXPECT_STREQ(picker.title->data, "Select Option");
  EXPECT_EQ(picker.softKeys[0].type, SOFTKEY_TEXT);
  EXPECT_STREQ(static_cast<const String*>(picker.softKeys[0].content)->data, "Esc");
  EXPECT_STREQ(static_cast<const String*>(picker.softKeys[4].content)->data, "Ok");
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(labelOfRow(&picker, i)->text.data, std::string(kFiveColours[i]));
    EXPECT_EQ(labelOfRow(&picker, i)->font, Font::getFont(i == 3 ? 1 : 0)) << i;
  }
  // moving the focus leaves the present option bold
  picker.buttonClicked(BUTTON_UP, 1);
  EXPECT_EQ(picker.focusIndex, 4);
  EXPECT_EQ(labelOfRow(&picker, 3)->font, Font::getFont(1));
  EXPECT_EQ(box.selected, 3);  // nothing taken before Enter
}

TEST_F(ListPickerTest, OptionsGivenAsStrings) {
  String a("one"), b("two");
  String* list[] = {&a, &b};
  Selectbox box(list, 2, Font::getFont(1), false);
  FormSelectbox picker(&box);
  EXPECT_EQ(labelOfRow(&picker, 1)->text.data, std::string("two"));
}

TEST_F(ListPickerTest, KeyScriptsAgainstTheBox) {
  struct Case {
    const char* name;
    int start;
    std::map<unsigned, uint32_t> keys;  // the picker opens with Enter at tick 2
    int selected;
    Indices callbacks;
  } cases[] = {
      {"two down, Enter", 0,
       {{2, BUTTON_ENTER}, {3, 0}, {5, BUTTON_UP}, {6, 0}, {8, BUTTON_UP}, {9, 0},
        {11, BUTTON_ENTER}, {12, 0}},
       2, {2}},
      {"F5 takes it too", 4, {{2, BUTTON_ENTER}, {3, 0}, {5, BUTTON_DOWN}, {6, 0}, {8, BUTTON_F5}, {9, 0}},
       3, {3}},
      {"Enter on the present option", 1, {{2, BUTTON_ENTER}, {3, 0}, {5, BUTTON_ENTER}, {6, 0}}, 1, {}},
      {"moved and back", 1,
       {{2, BUTTON_ENTER}, {3, 0}, {5, BUTTON_UP}, {6, 0}, {8, BUTTON_DOWN}, {9, 0},
        {11, BUTTON_F5}, {12, 0}},
       1, {}},
      {"Escape", 0, {{2, BUTTON_ENTER}, {3, 0}, {5, BUTTON_UP}, {6, 0}, {8, BUTTON_ESC}, {9, 0}}, 0, {}},
      {"F1", 0, {{2, BUTTON_ENTER}, {3, 0}, {5, BUTTON_UP}, {6, 0}, {8, BUTTON_F1}, {9, 0}}, 0, {}},
      // held Down: 1 step at the press and 2 at the first repeat, held at the top of the list
      {"held Down", 4, {{2, BUTTON_ENTER}, {3, 0}, {5, BUTTON_DOWN}, {80, 0}, {82, BUTTON_ENTER}, {83, 0}},
       0, {0}},
  };
  for (const Case& c : cases) {
    calls.values.clear();
    Selectbox* box = pickerBox(c.start);
    std::map<unsigned, int> forms;
    int selected = -2, saved = -2;
    bool editing = true;
    // the box lives as long as its form: read it before the form closes
    runKeys(formWith(box), c.keys, 90, [&](unsigned tick) {
      forms[tick] = fm->formCount();
      selected = box->selected;
      saved = box->saved;
      editing = box->isEditing();
    });
    EXPECT_EQ(selected, c.selected) << c.name;
    EXPECT_EQ(saved, c.selected) << c.name;
    EXPECT_EQ(calls.values, c.callbacks) << c.name;
    EXPECT_EQ(forms[4], 2) << c.name << ": the picker is open";
    EXPECT_EQ(forms[89], 1) << c.name << ": and closed again";
    EXPECT_FALSE(editing) << c.name;
  }
}

TEST_F(ListPickerTest, ResultTellsWhetherTheSelectionChanged) {
  Selectbox box(kFiveColours, 5, Font::getFont(1), false);
  std::map<unsigned, uint32_t> script = {{2, BUTTON_UP}, {3, 0}, {5, BUTTON_ENTER}, {6, 0}};
  runKeys(new FormSelectbox(&box), script, 20);
  EXPECT_EQ(fm->formResult, 1);
  EXPECT_EQ(box.selected, 1);
  runKeys(new FormSelectbox(&box), {{2, BUTTON_ENTER}, {3, 0}}, 20);
  EXPECT_EQ(fm->formResult, 0);
  Selectbox empty(kFiveColours, 0, Font::getFont(1), false);
  runKeys(new FormSelectbox(&empty), {{2, BUTTON_ENTER}, {3, 0}}, 20);
  EXPECT_EQ(fm->formResult, 0);
  EXPECT_EQ(empty.selected, -1);
  Selectbox noArray(static_cast<const char* const*>(nullptr), 3, Font::getFont(1), false);
  auto* picker = new FormSelectbox(&noArray);
  EXPECT_EQ(picker->componentCount(), 0) << "a count without a list shows no rows";
  runKeys(picker, {{2, BUTTON_ENTER}, {3, 0}}, 20);
  EXPECT_EQ(fm->formResult, 0);
  EXPECT_EQ(noArray.selected, -1);
}

TEST_F(ListPickerTest, Layout) {
  Selectbox box(kFiveColours, 5, Font::getFont(1), false);
  box.setIndex(2);
  place(new FormSelectbox(&box));
  fm->topForm()->buttonClicked(BUTTON_UP, 1);
  fm->redraw();
  EXPECT_TRUE(matchesLayout("list_picker"));
}
