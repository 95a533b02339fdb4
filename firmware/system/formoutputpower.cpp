#include "system/formoutputpower.h"

#include <stdio.h>

#include "runtime/config.h"
#include "runtime/locale.h"
#include "runtime/radio.h"
#include "ui/buttonbox.h"
#include "ui/display.h"
#include "ui/font.h"
#include "ui/label.h"
#include "ui/row.h"
#include "ui/selectbox.h"

using widget::textWidth;
using widget::useColor;

namespace {
const char* const kPowerOptions[4] = {"Low Power", "Medium Power", "High Power", "High Power 2.4&900"};
}  // namespace

FormOutputPower::FormOutputPower() {
  resetCaption.assign("RST");
  setButton(2, SOFTKEY_TEXT, &resetCaption);
  setButton(4, SOFTKEY_TEXT, &locale.get(MSG_OK));
  backgroundFlag = 6;
  PPMInputsAccepted = 0;
  studentInputsAccepted = 0;
  addComponent(new Spacer(0, 50));
  powerRow = new Row();
  powerRow->addComponent(new Label("RF:", false, 10, Font_Enum(0)));
  powerBox = new Selectbox(kPowerOptions, 4, Font_Enum(0), true);
  powerBox->setIndex(config.rfPower);
  powerBox->setChangeCallback(&selectedIndexChanged, this);
  powerRow->addComponent(powerBox);
  powerRow->setVisible(false);
  addComponent(powerRow);
  ppmLabel = new Label("", false, 10, Font_Enum(0));
  studentLabel = new Label("", false, 10, Font_Enum(0));
  addComponent(ppmLabel);
  addComponent(studentLabel);
}

void FormOutputPower::selectedIndexChanged(void* context, FormComponent*) {
  auto* f = static_cast<FormOutputPower*>(context);
  if (f->powerBox->selected >= 0) config.setOutputPower(f->powerBox->selected);
}

bool FormOutputPower::timerCallback() {
  ppmPackets = PPMInputsAccepted;
  studentPackets = studentInputsAccepted;
  PPMInputsAccepted = studentInputsAccepted = 0;
  char line[64];
  snprintf(line, sizeof line, "Packets from PPM input: %u/s", unsigned(ppmPackets));
  ppmLabel->text.assign(line);
  snprintf(line, sizeof line, "Packets from RF student: %u/s", unsigned(studentPackets));
  studentLabel->text.assign(line);
  return true;
}

void FormOutputPower::printForm(DisplayAdapter* s) {
  Form::printForm(s);
  char line[32];
  snprintf(line, sizeof line, "RX: %2u, %2u", unsigned(txRecvIntensity), unsigned(rxRecvIntensity));
  useColor(COLOR_TEXT);
  s->string(s->offsetX() + 10, s->offsetY() + 10, line, Font::getFont(0));
}

bool FormOutputPower::buttonClicked(ButtonCode code, int count) {
  bool complete = false;
  if (service.take(code, &complete)) {
    if (complete) powerRow->setVisible(true);
    return true;
  }
  if (Form::buttonClicked(code, count)) return true;
  switch (code) {
    case BUTTON_F5:
    case BUTTON_ESC:
      Form::removeForm();
      return true;
    case BUTTON_F3:
      powerBox->setIndex(RF_POWER_NORMAL);
      config.setOutputPower(RF_POWER_NORMAL);
      return true;
    default:
      return false;
  }
}
