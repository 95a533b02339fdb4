/*
 * Draws two screens over the model's logical switches: a scrolling list with a live state column,
 * and an editor for one record. Names, labels and conditions in the list are label components
 * filled from the records, while the state column is painted over them by printForm, so it can
 * change without a rebuild. The list passes a record pointer to the editor and rewrites that one
 * line once the editor has closed. The editor stores each change in the record as it is made and
 * then lets checkButtons derive pictures and visibility from it. Record access sits between
 * startEditing and finishEditing, with true passed only after a change.
 */
#include "tuning/formlogicswitches.h"

#include "menus/logicswitch.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/font.h"
#include "system-screens/systemhooks.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

namespace {

enum : int {
  kLsOk = 10,
  kLsEdit = 12,
  kLsPercent = 26,
  kLsSeconds = 27,
  kLsControl = 133,
  kLsLabel = 138,
  kLsEnabled = 242,
  kLsTitle = 356,
  kLsCondition = 358,
};
constexpr uint8_t kLsHelp = 43;
// The font's highlighted variant.
constexpr Font_Enum kLsHighlight = 8;
// Where a line's texts start below the line's place: the frame's margin and the row's own.
constexpr int kLsTextTop = 6;
// A live percentage takes the small bold font, in which "-100%" keeps clear of ">>", on the
// baseline of its line's texts.
constexpr Font_Enum kLsPercentFont = FONT_10x12_BOLD;
constexpr int kLsPercentTop = kLsTextTop + 4;
// The editor's gaps below the label line and above the condition line: the condition line is
// as tall as its transition pictures (32 pixels), and ends above the line at y 115 that the
// live output stands under, so the output never lies on its focus bar.
constexpr int16_t kLsGapBelowLabel = 8;
constexpr int16_t kLsGapAboveCondition = 4;

// A picture button that switches a setting on each press.
Buttonbox* lsButton(const Image* image, FormLogicSwitchEdit* form) {
  auto* b = new Buttonbox(image);
  // The picture buttons share the one callback of the editor's other fields, which tells them
  // apart by the sender's address.
  b->callback = FormLogicSwitchEdit::selectedIndexChanged;
  b->callbackContext = form;
  return b;
}

}  // namespace

// The position in this table is the operation number exchanged with logicswitch::operation and
// setOperation, so the order must not change on its own. The space after \x1E also ends the hex
// escape; without it the B would be read as a further hex digit.
const char* const FormLogicSwitchEdit::kOperations[9] = {"...", "AND", "OR", "Multi", "XOR",
                                                         "A\x1E B\x1F", "A>B", "A<B", "A=B"};

// ---- The list

Form* FormLogicSwitches::instance(void*) { return new FormLogicSwitches(); }

// Builds one row per logical switch with empty conditions first, then fills the conditions through
// refreshLine, the same path that is used after an edit.
FormLogicSwitches::FormLogicSwitches()
    : model(config.getModel()), title_(text(kLsTitle)), edit_(text(kLsEdit)), ok_(text(kLsOk)),
      percent_(text(kLsPercent)) {
  buttons[3] = {KEY_TEXT, &edit_};
  buttons[4] = {KEY_TEXT, &ok_};
  setHelp(kLsHelp);
  setTitle(&title_);
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  // Without a model no rows are made and labels.count stays 0, so refreshLine and the edit key
  // return before they use the model.
  if (!model) return;
  model->startEditing();
  // The records end at the first null. Rows, labels and conditions are added in step and nothing
  // else goes into the content, so one index serves for the record, its row and its two labels.
  for (int i = 0; LogicSwitch* ls = model->getLogicSwitch(i); ++i) {
    Row* row = new Row(4);
    // The name takes the label's 5 pixel inner margin as its own room ("L10" to "L32" are
    // wider than 25 pixels); the label's text starts where it did, 30 pixels in.
    constexpr int16_t kNameWidth = 25, kLabelMargin = 5;
    row->addComponent(new Label(ls->shortName, false, 0, FONT_14x18_BOLD), kNameWidth + kLabelMargin);
    auto* label = new Label(ls->label.data, false, 0, FONT_14x18_BOLD);
    // The first two cells take 30 + 103 = 133 pixels and the condition 105 more, which makes 238;
    // the dividers that printForm draws at 135 and 240 depend on these widths.
    row->addComponent(label, 108 - kLabelMargin);
    auto* condition = new Label("", FONT_14x18);
    condition->setCenterAlignment(true);
    condition->padding = 3;
    condition->height = 18;
    row->addComponent(condition, 105);
    row->addComponent(new Label(">>", true, 5, FONT_14x18), 65);
    content->addComponent(row);
    labels.append(label);
    conditions.append(condition);
  }
  // Closed here because refreshLine opens and closes its own access for each line.
  model->finishEditing(false);
  for (int i = 0; i < labels.count; ++i) refreshLine(i);
  if (content->count()) content->setFocus(true, 0);
}

void FormLogicSwitches::refreshLine(int index) {
  if (index < 0 || index >= labels.count) return;
  model->startEditing();
  // A record that is no longer found leaves the line with its old texts.
  if (const LogicSwitch* ls = model->getLogicSwitch(index)) {
    labels.data[index]->setLabel(ls->label.data);
    String condition;
    logicswitch::conditionText(*ls, condition, logicswitch::TextStyle{false, true});
    conditions.data[index]->setLabel(condition);
  }
  model->finishEditing(false);
}

bool FormLogicSwitches::buttonClicked(ButtonCode code, int) {
  switch (code) {
    case BTN_F4:
    case BTN_ENTER: {
      const int line = content->focusedIndex;
      // In an empty list this is true for whatever index the content reports, and the key is
      // passed on as not handled.
      if (line < 0 || line >= labels.count) return false;
      model->startEditing();
      LogicSwitch* ls = model->getLogicSwitch(line);
      model->finishEditing(false);
      // The call comes back when the editor is closed, so the refresh below already sees the
      // edited record. The editor keeps the pointer while it is open and deals with a null one
      // itself.
      FormManager::instance(nullptr)->addForm(new FormLogicSwitchEdit(model, ls), true);
      content->setFocus(true, line);
      refreshLine(line);
      return true;
    }
    case BTN_F5:
    case BTN_ESC:
      removeForm();
      return true;
    default:
      return false;
  }
}

void FormLogicSwitches::printForm(DisplayAdapter* a) {
  if (!model) return;
  // The dividers end with the last row: three rows scrolled by 22 pixels give 3 * 22 - 22 = 44.
  const int lines = labels.count * kLineHeight - content->scrollPos;
  Form::setColor(a, ColorRole(1));
  a->line(135, 0, 135, lines);
  a->line(240, 0, 240, lines);
  model->startEditing();
  for (int n = 0; n < labels.count; ++n) {
    const LogicSwitch* ls = model->getLogicSwitch(n);
    // The states go with their lines when the list has scrolled.
    const int y = 1 + kLineHeight * n - content->scrollPos;
    // A row that is cut off at the top or bottom gets no state. Scrolled by 22 pixels, row 0 has y
    // -21 and is skipped, and row 1 takes its place at y 1.
    if (!ls || y < 0 || y + kLineHeight > height) continue;
    const bool focused = n == content->focusedIndex;
    Form::setColor(a, ColorRole(focused ? 3 : 1));
    const Font_Enum font = Font_Enum(FONT_14x18 | (focused ? kLsHighlight : 0));
    int percent = 0;
    switch (logicswitch::output(*ls, &percent)) {
      case logicswitch::OUT_PERCENT: {
        String t;
        t.int2string(percent, 0, 4, '.', false);
        t.append(percent_);
        a->string(242, y + kLsPercentTop, t, Font_Enum(kLsPercentFont | (focused ? kLsHighlight : 0)));
        break;
      }
      case logicswitch::OUT_ON:
        a->bitmap(Images::ConfirmSmall, 252, y + 3, font);
        break;
      case logicswitch::OUT_OFF:
        // Off has its own colour even on the focused line. It needs no resetting, since the next
        // line sets its colour before it draws.
        Form::setColor(a, ColorRole(4));
        a->bitmap(Images::RejectSmall, 252, y + 3, font);
        break;
      case logicswitch::OUT_ZERO:
        a->string(257, y + kLsTextTop, "0", font);
        break;
      // OUT_HIDDEN ends up here, and the state cell stays empty.
      default:
        break;
    }
  }
  model->finishEditing(false);
}

// ---- The editor

FormLogicSwitchEdit::FormLogicSwitchEdit(Model* m, LogicSwitch* record)
    : model(m), ls(record), title_(text(kLsTitle)), ok_(text(kLsOk)), percent_(text(kLsPercent)),
      seconds_(text(kLsSeconds)) {
  buttons[4] = {KEY_TEXT, &ok_};
  setHelp(kLsHelp);
  setTitle(&title_);
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  // The boxes are not built in this case. With a null record, checkButtons, selectedIndexChanged
  // and printForm return before they would use them.
  if (!model || !ls) {
    removeForm();
    return;
  }
  model->startEditing();
  name_.assign("[");
  name_.append(ls->shortName);
  name_.append("]");
  // The captions take no inner margin of their own: the frame's margin sets them off its edge,
  // and the cells' room goes to the texts.
  BigRow* first = new BigRow(5);
  first->addComponent(new Label(name_.data, false, 0, FONT_14x18_BOLD), 46);
  first->addComponent(new Label(text(kLsLabel), false, 0, FONT_14x18), 68);
  labelBox = new Textbox(ls->label, logicswitch::kLabelLength, FONT_14x18);
  labelBox->callback = selectedIndexChanged;
  labelBox->callbackContext = this;
  first->addComponent(labelBox, 104);
  first->addComponent(new Label(text(kLsEnabled), false, 0, FONT_14x18), 70);
  enableButton = lsButton(&Images::RejectSmall, this);
  first->addComponent(enableButton);
  content->addComponent(first);
  content->addComponent(new Spacer(-1, kLsGapBelowLabel));
  const SwitchItem* inputs[2] = {&ls->inputA, &ls->inputB};
  for (int k = 0; k < 2; ++k) {
    Row* row = new Row(4);
    // The caption is put together in a member, so the characters the label is given last as long
    // as the form.
    inputTexts_[k].assign(k == 0 ? "A) " : "B) ");
    inputTexts_[k].append(text(kLsControl));
    inputTexts_[k].append(k == 0 ? " 1" : " 2");
    row->addComponent(new Label(inputTexts_[k].data, false, 0, FONT_14x18_BOLD), 118);
    // The box edits a switchItem of its own; selectedIndexChanged copies it into inputA or inputB
    // after a change.
    inputBoxes[k] = new Inputbox(inputs[k], FONT_14x18);
    inputBoxes[k]->callback = selectedIndexChanged;
    inputBoxes[k]->callbackContext = this;
    row->addComponent(inputBoxes[k], 83);
    conditionBoxes[k] = new CharSelectbox(logicswitch::kConditionNames, logicswitch::kConditions, FONT_14x18);
    conditionBoxes[k]->setIndex(logicswitch::condition(*ls, k));
    conditionBoxes[k]->padding = 5;
    conditionBoxes[k]->height = 18;
    conditionBoxes[k]->callback = selectedIndexChanged;
    conditionBoxes[k]->callbackContext = this;
    row->addComponent(conditionBoxes[k], 56);
    valueBoxes[k] = new Intbox(-100, 100, int16_t(logicswitch::referencePercent(*ls, k)), 1, 4, nullptr, FONT_14x18);
    valueBoxes[k]->setToAppend(&percent_);
    valueBoxes[k]->boxFlags |= Intbox::NO_LIST_ICON;
    valueBoxes[k]->callback = selectedIndexChanged;
    valueBoxes[k]->callbackContext = this;
    row->addComponent(valueBoxes[k], 53);
    content->addComponent(row);
  }
  content->addComponent(new Spacer(-1, kLsGapAboveCondition));
  BigRow* last = new BigRow(7);
  last->addComponent(new Label(text(kLsCondition), false, 0, FONT_14x18_BOLD), 94);
  operationBox = new CharSelectbox(kOperations, logicswitch::kOperations, FONT_14x18);
  operationBox->setIndex(logicswitch::operation(*ls));
  operationBox->padding = 8;
  operationBox->callback = selectedIndexChanged;
  operationBox->callbackContext = this;
  last->addComponent(operationBox, 90);
  upTypeButton = lsButton(&Images::DelayRampUp, this);
  last->addComponent(upTypeButton, 10);
  upTimeBox = new Intbox(0, logicswitch::kMaxDelay, int16_t(logicswitch::shownDelay(*ls, true)), 1, 3, &seconds_, FONT_14x18);
  // With one decimal the box counts in tenths, so a value of 15 reads as 1.5 seconds; setDelay is
  // given the same number back.
  upTimeBox->setDecimals(1);
  upTimeBox->boxFlags |= Intbox::NO_LIST_ICON;
  upTimeBox->callback = selectedIndexChanged;
  upTimeBox->callbackContext = this;
  last->addComponent(upTimeBox, 44);
  last->addComponent(new Spacer(18, 0), 18);
  downTypeButton = lsButton(&Images::DelayRampDown, this);
  last->addComponent(downTypeButton, 10);
  downTimeBox = new Intbox(0, logicswitch::kMaxDelay, int16_t(logicswitch::shownDelay(*ls, false)), 1, 3, &seconds_, FONT_14x18);
  downTimeBox->setDecimals(1);
  downTimeBox->boxFlags |= Intbox::NO_LIST_ICON;
  downTimeBox->callback = selectedIndexChanged;
  downTimeBox->callbackContext = this;
  last->addComponent(downTimeBox, 45);
  content->addComponent(last);
  model->finishEditing(false);
  content->setFocus(true, LINE_LABEL);
  checkButtons();
}

// Runs once after building and again after each stored change, because every choice can alter
// which other fields apply.
void FormLogicSwitchEdit::checkButtons() {
  if (!ls) return;
  model->startEditing();
  const bool on = logicswitch::enabled(*ls);
  enableButton->image = on ? &Images::ConfirmSmall : &Images::RejectSmall;
  for (int i = 1; i < content->count(); ++i) content->components.data[i]->setVisible(on);
  upTypeButton->image = logicswitch::upStep(*ls) ? &Images::DelayStepUp : &Images::DelayRampUp;
  downTypeButton->image = logicswitch::downStep(*ls) ? &Images::DelayStepDown : &Images::DelayRampDown;
  for (int k = 0; k < 2; ++k) {
    // The cells need their own test after the whole lines: an input may have no condition to
    // choose, and the reference value also depends on the condition picked. Testing "on" again
    // keeps a cell from being shown on a hidden line.
    const SwitchItem& in = inputBoxes[k]->switchItem;
    conditionBoxes[k]->setVisible(on && logicswitch::conditionShown(in));
    valueBoxes[k]->setVisible(on && logicswitch::valueShown(in, conditionBoxes[k]->index));
  }
  model->finishEditing(false);
}

void FormLogicSwitchEdit::selectedIndexChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormLogicSwitchEdit*>(context);
  if (!self->ls || !sender) return;
  LogicSwitch& ls = *self->ls;
  for (Buttonbox* b : {self->enableButton, self->upTypeButton, self->downTypeButton})
    if (sender == b) {
      // A call from a button that has not been pressed must not toggle anything. Clearing the mark
      // makes one press count once.
      if (!b->selected) return;
      b->selected = 0;
    }
  self->model->startEditing();
  // Only the field of the component that changed: a value box shows whole percent, so writing
  // it back unasked would round a stored value.
  if (sender == self->enableButton) {
    logicswitch::toggleEnabled(ls);
  } else if (sender == self->upTypeButton) {
    logicswitch::toggleUpType(ls);
  } else if (sender == self->downTypeButton) {
    logicswitch::toggleDownType(ls);
  } else if (sender == self->labelBox) {
    ls.label.assign(self->labelBox->text);
  } else if (sender == self->operationBox) {
    logicswitch::setOperation(ls, self->operationBox->index);
  } else if (sender == self->upTimeBox || sender == self->downTimeBox) {
    const bool up = sender == self->upTimeBox;
    logicswitch::setDelay(ls, up, (up ? self->upTimeBox : self->downTimeBox)->value);
  } else {
    // The sender matches at most one of these six boxes. An input is copied as a whole item, not
    // just its number.
    for (int k = 0; k < 2; ++k) {
      if (sender == self->conditionBoxes[k]) logicswitch::setCondition(ls, k, self->conditionBoxes[k]->index);
      if (sender == self->valueBoxes[k]) logicswitch::setReferencePercent(ls, k, self->valueBoxes[k]->value);
      if (sender == self->inputBoxes[k]) (k == 0 ? ls.inputA : ls.inputB) = self->inputBoxes[k]->switchItem;
    }
  }
  self->model->finishEditing(true);
  // Comes after finishEditing because checkButtons opens its own access to the record.
  self->checkButtons();
}

// Both keys simply close the form: the changes are already in the record, so there is nothing to
// store and Esc does not take them back.
bool FormLogicSwitchEdit::buttonClicked(ButtonCode code, int) {
  if (code != BTN_F5 && code != BTN_ESC) return false;
  removeForm();
  return true;
}

void FormLogicSwitchEdit::printForm(DisplayAdapter* a) {
  if (!ls) return;
  model->startEditing();
  int percent = 0;
  const logicswitch::Output out = logicswitch::output(*ls, &percent);
  model->finishEditing(false);
  // Neither the live output nor the two lines that frame the fields are drawn for a hidden output.
  if (out == logicswitch::OUT_HIDDEN) return;
  Form::setColor(a, ColorRole(1));
  a->line(0, 28, width, 28);
  a->line(0, 115, width, 115);
  auto centred = [&](const String& t) {
    // The text starts at half the remaining width: 60 pixels of text on a width of 320 begin at
    // 130. The parameter is a const reference so that the temporary String("0") can bind to it,
    // which makes the cast necessary for string().
    a->string((width - Font::getFontWidth(FONT_19x22_BOLD, t.data, -1)) / 2, 118, const_cast<String&>(t),
              FONT_19x22_BOLD);
  };
  if (out == logicswitch::OUT_PERCENT) {
    String t;
    t.int2string(percent, 0, 0, '.', false);
    t.append(percent_);
    centred(t);
  } else if (out == logicswitch::OUT_ZERO) {
    centred(String("0"));
  } else {
    const Image& picture = out == logicswitch::OUT_ON ? Images::ConfirmBig : Images::RejectBig;
    a->bitmap(picture, (width - picture.width) / 2, 120);
  }
}
