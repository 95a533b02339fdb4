#include "system/formpwrcolor.h"

#include "runtime/config.h"
#include "runtime/locale.h"
#include "runtime/pwrcontrol.h"
#include "ui/buttonbox.h"
#include "ui/font.h"
#include "ui/images.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/row.h"
#include "ui/selectbox.h"

namespace {

enum : int {
  MSG_INTENSITY = 49,
  MSG_AUTO_BACKLIGHT = 621,
  MSG_POWER_LED = 740,
  MSG_POWER_ON = 741,
  MSG_CHARGED = 742,
  MSG_WHITE = 743,  // to 749
};

const PwrControl::PwrConfig kColourItems[3] = {PwrControl::ITEM_POWER_ON, PwrControl::ITEM_CHARGING,
                                               PwrControl::ITEM_CHARGED};

}  // namespace

Form* FormPwrColor::instance(void*) { return new FormPwrColor(); }

FormPwrColor::FormPwrColor() {
  setButton(4, SOFTKEY_TEXT, &locale.get(MSG_OK));
  setTitle(&locale.get(MSG_POWER_LED));
  for (int i = 0; i < kColours; ++i) colourNames[i] = new String(locale.get(MSG_WHITE + i));
  const int labels[3] = {MSG_POWER_ON, MSG_CHARGING, MSG_CHARGED};
  for (int k = 0; k < 3; ++k) {
    Row* r = new Row();
    r->addComponent(new Label(locale.get(labels[k]).data, false, 10, Font_Enum(0)));
    colourBoxes[k] = new Selectbox(colourNames, kColours, Font_Enum(0), true);
    colourBoxes[k]->setIndex(config.pwrControl.readConfig(kColourItems[k]));
    colourBoxes[k]->setChangeCallback(&changedCallback, this);
    r->addComponent(colourBoxes[k]);
    addComponent(r);
  }
  addComponent(new Spacer(0, int16_t(Font::getFontHeight(Font::getFont(0)))));
  Row* r = new Row();
  r->addComponent(new Label(locale.get(MSG_AUTO_BACKLIGHT).data, false, 10, Font_Enum(0)));
  autoBox = new Buttonbox(nullptr, config.powerLedAuto ? &Images::ConfirmSmall : &Images::RejectSmall, Font_Enum(0));
  autoBox->setChangeCallback(&changedCallback, this);
  r->addComponent(autoBox);
  addComponent(r);
  r = new Row();
  r->addComponent(new Label(locale.get(MSG_INTENSITY).data, false, 10, Font_Enum(0)));
  intensityBox = new Intbox32(0, 255, config.pwrControl.readConfig(PwrControl::ITEM_INTENSITY), 32, 3, nullptr,
                              Font_Enum(0));
  intensityBox->setChangeCallback(&changedCallback, this);
  intensityBox->disableFocus(config.powerLedAuto);
  r->addComponent(intensityBox);
  addComponent(r);
  focusFront(0);
}

FormPwrColor::~FormPwrColor() {
  clearComponents();
  for (String* s : colourNames) delete s;
}

void FormPwrColor::changedCallback(void* context, FormComponent* sender) {
  auto* f = static_cast<FormPwrColor*>(context);
  PwrControl& led = config.pwrControl;
  for (int k = 0; k < 3; ++k) {
    if (sender != f->colourBoxes[k] || f->colourBoxes[k]->selected < 0) continue;
    led.updateConfig(kColourItems[k], f->colourBoxes[k]->selected);
    led.updateConfig(PwrControl::ITEM_COLOR_PREVIEW, f->colourBoxes[k]->selected);
  }
  if (sender == f->autoBox) {
    if (!f->autoBox->selected) return;
    f->autoBox->selected = 0;
    config.powerLedAuto = !config.powerLedAuto;
    config.modified = true;
    f->autoBox->picture = config.powerLedAuto ? &Images::ConfirmSmall : &Images::RejectSmall;
    if (!config.powerLedAuto) led.updateConfig(PwrControl::ITEM_INTENSITY, f->intensityBox->value);
    f->intensityBox->disableFocus(config.powerLedAuto);
  }
  if (sender == f->intensityBox) led.updateConfig(PwrControl::ITEM_INTENSITY, f->intensityBox->value);
}

void FormPwrColor::updatePreview() {
  for (int k = 0; k < 3; ++k) {
    if (colourBoxes[k]->hasFocusInside() || colourBoxes[k]->hasFocus()) {
      config.pwrControl.updateConfig(PwrControl::ITEM_COLOR_PREVIEW, colourBoxes[k]->selected);
      return;
    }
  }
  config.pwrControl.updateConfig(PwrControl::ITEM_PREVIEW_OFF, 0);
}

bool FormPwrColor::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) {
    updatePreview();
    return true;
  }
  if (code == BUTTON_F5 || code == BUTTON_ESC) {
    Form::removeForm();
    return true;
  }
  return false;
}
