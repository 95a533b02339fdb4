#include "ui/forminputbox2.h"

#include "model/control.h"
#include "model/controldetect.h"
#include "runtime/config.h"
#include "ui/inputbox.h"
#include "ui/textcomponents.h"
#include "ui/uihooks.h"

namespace {

enum : int { kIbDots = 25, kIbOk = 10, kIbClear = 41, kIbControl = 133 };

}  // namespace

FormInputBox2::FormInputBox2(SwitchItem* t)
    : item(t ? *t : SwitchItem(true, false)),
      target(t),
      title_(uiText(kIbControl)),
      clear_(uiText(kIbClear)),
      ok_(uiText(kIbOk)) {
  static_assert(sizeof baselines / sizeof baselines[0] == Control::kCount, "one reading a control");
  setTitle(&title_);
  buttons[0] = {KEY_TEXT, &clear_};
  buttons[4] = {KEY_TEXT, &ok_};
  // Nothing in it takes the focus: every key comes to the form.
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, false));
  Row* row = new Row(2);
  sourceLabel = new Label("", 2);
  row->addComponent(sourceLabel);
  gauge = new InputViewbox(4000, 0);
  row->addComponent(gauge, 30);
  content->addComponent(row);
  refresh();
}

void FormInputBox2::refresh() {
  sourceLabel->setLabel(item.isAssigned() ? item.getLabel() : uiText(kIbDots));
  gauge->setVisible(item.isAssigned());
  if (item.isAssigned()) gauge->setValue(item.getValue());
}

bool FormInputBox2::timerCallback() {
  // The readings are taken once the form runs, so that the controls have been read anew.
  if (!baselinesTaken_ || assignMovedControl(item, config.controls, baselines)) {
    takeControlBaselines(item, config.controls, baselines);
    baselinesTaken_ = true;
  }
  refresh();
  return true;
}

bool FormInputBox2::buttonClicked(ButtonCode code, int) {
  switch (code) {
    case BTN_F1:
      // Unassigned; a control found next is taken proportionally where the item allows it.
      item.reset();
      if (item.flags & SwitchItem::PROPORTIONAL_ALLOWED) item.flags |= SwitchItem::PROPORTIONAL;
      baselinesTaken_ = false;
      refresh();
      return true;
    case BTN_F5:
    case BTN_ENTER:
      if (target) *target = item;
      removeForm();
      return true;
    case BTN_ESC:
      removeForm();
      return true;
    default:
      return false;
  }
}
