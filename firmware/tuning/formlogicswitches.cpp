/*
 * Builds a list with one row per logical switch of the current model and keeps the live outputs
 * current. The constructor lays out the rows, then refreshRow fills in label and condition, while
 * timerCallback shows the outputs through showLogicOutput and does so again on every timer call.
 * The edit key opens the editor for the focused row, and the same two methods bring the list up to
 * date afterwards. Row index and logic switch index are the same number throughout. Edits of the
 * model are closed with finishEditing(false) here, as this code changes no switch itself.
 */
#include "tuning/formlogicswitches.h"

#include "menus/logicswitch.h"
#include "menus/setupstep.h"
#include "runtime/fwmath.h"
#include "runtime/locale.h"
#include "runtime/config.h"
#include "tuning/formlogicswitchedit.h"
#include "tuning/tunetexts.h"
#include "ui/buttonbox.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/label.h"
#include "ui/row.h"

namespace {
enum : int { TXT_LS_TITLE = 356 };
constexpr uint8_t kLsHelpPage = 43;
}  // namespace

void logicConditionText(const LogicSwitch& ls, String& out) {
  logicswitch::conditionText(ls, out, logicswitch::TextStyle{true, false});
}

// At most one of the two components is left visible, and both keep their state between calls, so
// every case sets both flags. If a case set just its own, a switch that turns from a percentage
// into on or off would show the two side by side.
void showLogicOutput(const LogicSwitch& ls, Label* value, Buttonbox* state, const Image* on,
                     const Image* off) {
  int percent = 0;
  switch (logicswitch::output(ls, &percent)) {
    case logicswitch::OUT_HIDDEN:
      value->setVisible(false);
      state->setVisible(false);
      break;
    case logicswitch::OUT_PERCENT:
      value->text.clear();
      value->text.int2string(percent, 0, 4, '.', false);
      value->text.append(text(MSG_PERCENT));
      value->setVisible(true);
      state->setVisible(false);
      break;
    case logicswitch::OUT_ZERO:
      value->text.assign("0");
      value->setVisible(true);
      state->setVisible(false);
      break;
    default:
      // Zero and negative values count as off: 1 gives the on picture, 0 and -1 give the off
      // picture.
      state->picture = ls.value > 0 ? on : off;
      value->setVisible(false);
      state->setVisible(true);
  }
}

Form* FormLogicSwitches::instance(void*) { return new FormLogicSwitches(); }

FormLogicSwitches::FormLogicSwitches() : model(config.getModel()) {
  setTitle(&text(TXT_LS_TITLE));
  helpPage = kLsHelpPage;
  setButton(3, SOFTKEY_TEXT, &text(MSG_EDIT));
  setButton(4, SOFTKEY_TEXT, &text(MSG_OK));

  model->startEditing();
  int n = 0;
  while (model->getLogicSwitch(n)) ++n;
  // Without any logic switch one spare element is allocated. rowCount then stays 0, so the element
  // is not read.
  rows = new ListRow[n > 0 ? n : 1];
  for (int i = 0; i < n; ++i) {
    const LogicSwitch* ls = model->getLogicSwitch(i);
    ListRow& r = rows[i];
    r.row = new Row();
    r.row->addComponent(new Label(ls->shortName, false, 5, Font_Enum(1)), 48);
    r.label = new Label(ls->label.data, false, 5, Font_Enum(1));
    r.row->addComponent(r.label, 144);
    r.condition = new Label("", false, 0, Font_Enum(0));
    r.condition->alignment = Label::ALIGN_CENTRED;
    r.row->addComponent(fillsRow(r.condition));  // the room the fixed columns leave, never more
    r.value = new Label("", true, 10, Font_Enum(1));
    r.value->setVisible(false);
    r.row->addComponent(r.value, 70);
    r.state = new Buttonbox(nullptr, &Images::RejectSmall, Font_Enum(0));
    r.state->alignment = Buttonbox::ALIGN_RIGHT;
    r.state->disableFocus(true);
    r.state->setVisible(false);
    // The picture's own width and a small gap: the condition before it takes the rest.
    r.state->margin = 4;
    r.row->addComponent(r.state, int16_t(imax(Images::ConfirmSmall.width, Images::RejectSmall.width) + 4));
    Label* more = new Label(">>", true, 5, Font_Enum(0));
    r.row->addComponent(more, int16_t(imax(30, more->componentWidth())));
    addComponent(r.row);
    // Raised as soon as the row is complete, because refreshRow and timerCallback go by rowCount
    // and not by n.
    rowCount = i + 1;
  }
  model->finishEditing(false);
  for (int i = 0; i < rowCount; ++i) refreshRow(i);
  timerCallback();
}

FormLogicSwitches::~FormLogicSwitches() { delete[] rows; }

void FormLogicSwitches::refreshRow(int index) {
  if (index < 0 || index >= rowCount) return;
  model->startEditing();
  if (const LogicSwitch* ls = model->getLogicSwitch(index)) {
    rows[index].label->text.assign(ls->label.data);
    logicConditionText(*ls, rows[index].condition->text);
  }
  model->finishEditing(false);
}

bool FormLogicSwitches::timerCallback() {
  model->startEditing();
  for (int i = 0; i < rowCount; ++i)
    if (const LogicSwitch* ls = model->getLogicSwitch(i))
      showLogicOutput(*ls, rows[i].value, rows[i].state, &Images::ConfirmSmall, &Images::RejectSmall);
  model->finishEditing(false);
  return true;
}

bool FormLogicSwitches::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  switch (code) {
    case BUTTON_F4:
    case BUTTON_ENTER: {
      const int focused = tune::focusedRow(this);
      // With no row in focus, as in an empty list, the key still counts as handled.
      if (focused < 0 || focused >= rowCount) return true;
      model->startEditing();
      LogicSwitch* ls = model->getLogicSwitch(focused);
      model->finishEditing(false);
      FormManager::instance()->addForm(new FormLogicSwitchEdit(model, ls), true);
      // addForm comes back once the editor is closed, so label, condition and output are read
      // again here with the edits in place.
      refreshRow(focused);
      timerCallback();
      return true;
    }
    case BUTTON_F5:
    case BUTTON_ESC:
      removeForm();
      return true;
    default:
      return false;
  }
}

void FormLogicSwitches::printForm(DisplayAdapter* s) {
  Form::setColor(s, COLOR_ROW);
  s->filledRoundedRectangle(s->offsetX(), s->offsetY(), s->width(), s->height(), 5);
  Form::printForm(s);
}
