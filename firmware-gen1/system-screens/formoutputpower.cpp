/*
 * Shows the receive intensities and the packet counts of the RF student and PPM inputs, and holds
 * a transmit power selector that stays hidden until a key sequence completes. Each timer call
 * prints the two shared counters and zeroes them, so a figure covers just the time since the
 * previous call. A power choice goes to the settings immediately.
 */
#include "system-screens/formoutputpower.h"

#include <stdio.h>

#include "runtime/config.h"
#include "runtime/radio.h"
#include "system-screens/systemhooks.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

namespace {

constexpr int kOpOk = 10;
const char* const kOpLevels[4] = {"Low Power", "Medium Power", "High Power", "High Power 2.4&900"};

}  // namespace

FormOutputPower::FormOutputPower() : reset_(new String("RST")), ok_(new String(text(kOpOk))) {
  buttons[2] = {KEY_TEXT, reset_};
  buttons[4] = {KEY_TEXT, ok_};
  // Drops whatever was counted before the form opened, so the first figures don't include it.
  PPMInputsAccepted = 0;
  studentInputsAccepted = 0;
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  content->addComponent(new Spacer(0, 50));
  powerRow = new Row(2);
  powerRow->addComponent(new Label("RF:", 0), 100);
  powerBox = new CharSelectbox(kOpLevels, 4, 0);
  // A stored level outside 0 to 3 is shown as index 0, "Low Power". The callback is attached
  // afterwards, so this selection can't write to the settings.
  powerBox->setIndex(config.rfPower >= 0 && config.rfPower < 4 ? int(config.rfPower) : 0);
  powerBox->callback = selectedIndexChanged;
  powerBox->callbackContext = this;
  powerRow->addComponent(powerBox, 210);
  powerRow->setVisible(false);
  content->addComponent(powerRow);
  studentLabel = new Label("", 0);
  ppmLabel = new Label("", 0);
  content->addComponent(studentLabel);
  content->addComponent(ppmLabel);
  timerCallback();
}

FormOutputPower::~FormOutputPower() {
  delete reset_;
  delete ok_;
}

void FormOutputPower::selectedIndexChanged(void* form, FormComponent*) {
  FormOutputPower* f = static_cast<FormOutputPower*>(form);
  const int level = f->powerBox->selectedIndex();
  if (level >= 0 && level < 4) config.setOutputPower(RF_Power(level));
}

bool FormOutputPower::timerCallback() {
  char line[48];
  snprintf(line, sizeof line, "Packets from RF student: %u/s", unsigned(studentInputsAccepted));
  studentLabel->setLabel(line);
  snprintf(line, sizeof line, "Packets from PPM input: %u/s", unsigned(PPMInputsAccepted));
  ppmLabel->setLabel(line);
  // Zeroed after printing; otherwise the lines would show running totals instead of rates.
  studentInputsAccepted = 0;
  PPMInputsAccepted = 0;
  return true;
}

void FormOutputPower::printForm(DisplayAdapter* a) {
  char line[24];
  snprintf(line, sizeof line, "RX: %2u, %2u", unsigned(txRecvIntensity), unsigned(rxRecvIntensity));
  Form::setColor(a, 1);
  a->string(10, 10, line, 0);
}

bool FormOutputPower::buttonClicked(ButtonCode code, int) {
  bool complete = false;
  // The key sequence sees each key first, and a key it takes never reaches the switch below. Once
  // complete, the row stays visible until the form closes.
  if (service.take(code, &complete)) {
    if (complete) powerRow->setVisible(true);
    return true;
  }
  switch (code) {
    case BTN_F5:
    case BTN_ESC:
      removeForm();
      return true;
    // RST works even while the power row is hidden, and sets both the box and the setting so that
    // they agree.
    case BTN_F3:
      powerBox->setIndex(RF_POWER_NORMAL);
      config.setOutputPower(RF_Power(RF_POWER_NORMAL));
      return false;
    default:
      return false;
  }
}
