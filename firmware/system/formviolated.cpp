#include "system/formviolated.h"

#include "model/model.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "runtime/txhelpers.h"
#include "system/systemimages.h"
#include "ui/display.h"
#include "ui/font.h"
#include "ui/formmanager.h"
#include "ui/theme.h"

namespace {

enum : int { MSG_LAYOUT_CHANGED = 431 };

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlack = 0xFF000000;

bool isAssigned(const ControlItem& c) { return c.type != CONTROL_NONE && c.type != CONTROL_ABSENT; }

// The index of the control whose auto-trim switch is on while the start-up check runs (that
// also holds the start), or -1.
int autotrimBlocking(Model* model) {
  SwitchItem& sw = model->autotrimSwitch;
  if (!(model->optionWord & Model::OW_POSITION_VIOLATED) || !sw.isAssigned() || !sw.isControl()) return -1;
  if (sw.controlIndex >= Control::kCount || sw.getValue() <= 0) return -1;
  return sw.controlIndex;
}


}  // namespace

// ---- FormViolated ---------------------------------------------------------------------

FormViolated::FormViolated() : model(config.getModel()) {
  powerFormDisabled = 1;
  setButton(4, SOFTKEY_TEXT, &locale.get(MSG_OK));
}

FormViolated::~FormViolated() { powerFormDisabled = 0; }

const ControlPosition* FormViolated::getPositions(uint8_t* count) {
  if (count) *count = kMarkedIds;
  return devicepicture::positions(isSorelXX());
}

bool FormViolated::timerCallback() {
  blink ^= 1;
  if (!(model->optionWord & Model::OW_POSITION_VIOLATED)) Form::removeForm();
  return true;
}

bool FormViolated::buttonClicked(ButtonCode code, int) {
  if (code != BUTTON_F5 && code != BUTTON_ESC) return false;
  Form::removeForm();
  return true;
}

void FormViolated::printDevice(DisplayAdapter* s, int* x, int* y) {
  Current_Color = kWhite;
  s->filledRoundedRectangle(s->offsetX(), s->offsetY(), s->width(), s->height(), 5);
  const Image& picture = isSorelXX() ? Images::DeviceSorel : Images::Device;
  *x = (s->width() - picture.width) / 2;
  *y = (s->height() - picture.height) / 2;
  Current_Color = kBlack;
  s->drawBitmap(picture.data, *x, *y, picture.width, picture.height, uint8_t(255), picture.format);
}

void FormViolated::markControl(DisplayAdapter* s, int x, int y, int id) {
  if (id < 1 || id > kMarkedIds) return;
  const ControlPosition& p = getPositions(nullptr)[id - 1];
  Current_Color = withAlpha(GetColor(COLOR_ALARM), 0xDD);
  s->filledRectangle(s->offsetX() + x + p.x, s->offsetY() + y + p.y, p.width, p.height);
}

void FormViolated::printForm(DisplayAdapter* s) {
  int x = 0, y = 0;
  printDevice(s, &x, &y);
  String even, odd;
  const int autotrim = autotrimBlocking(model);
  for (int i = 0; i < Control::kCount; ++i) {
    const ControlItem& c = config.controls.item(i);
    if (!isAssigned(c) || (!c.outOfPosition && i != autotrim) || c.id < 1) continue;
    if (c.id <= kMarkedIds) {
      if (blink == 0) markControl(s, x, y, c.id);
    } else {
      devicepicture::appendName(c.id % 2 == 0 ? even : odd, c);
    }
  }
  if (!even.length && !odd.length) return;
  const Font_Enum f1 = Font::getFont(1);
  const int h = Font::getFontHeight(f1);
  const int W = s->width(), H = s->height();
  Current_Color = withAlpha(GetColor(COLOR_BACKGROUND), 0xC0);
  s->filledRectangle(s->offsetX(), s->offsetY() + H - h - 10, W, h + 10);
  Current_Color = GetColor(COLOR_TEXT);
  const String* lists[2] = {&even, &odd};
  for (int k = 0; k < 2; ++k) {
    const int w = Font::getFontWidth(f1, lists[k]->data, 255);
    const int centre = k == 0 ? W / 4 : 3 * W / 4;
    s->string(s->offsetX() + centre - w / 2, s->offsetY() + H - h - 4, lists[k]->data, f1);
  }
}

// ---- FormViolatedInputs ---------------------------------------------------------------

FormViolatedInputs::FormViolatedInputs() : model(config.getModel()) {
  powerFormDisabled = 1;
  setButton(0, SOFTKEY_TEXT, &locale.get(MSG_OFF));
  setButton(2, SOFTKEY_TEXT, &locale.get(MSG_OK));
}

FormViolatedInputs::~FormViolatedInputs() { powerFormDisabled = 0; }

bool FormViolatedInputs::timerCallback() {
  blink ^= 1;
  Form::setStatusMessage(&locale.get(MSG_LAYOUT_CHANGED), 2);
  return true;
}

bool FormViolatedInputs::buttonClicked(ButtonCode code, int) {
  switch (code) {
    case BUTTON_F1:
      model->stopTelemetry();
      TurnOff();
      return false;
    case BUTTON_F3:
      model->startEditing();
      model->clearControlDifferent();
      model->finishEditing(false);
      Form::removeForm();
      return true;
    default:
      return false;
  }
}

void FormViolatedInputs::printForm(DisplayAdapter* s) {
  int x = 0, y = 0;
  FormViolated::printDevice(s, &x, &y);
  if (blink != 1) return;
  for (int id = 1; id <= FormViolated::kMarkedIds; ++id)
    if (model->controlDifferent & (1 << id)) FormViolated::markControl(s, x, y, id);
}
