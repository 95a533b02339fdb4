// The radio modules' transmission, switched once a tick by the model's run state, the PC
// connection and the receivers' identity checks.
#include "hal/hal.h"
#include "model/model.h"
#include "runtime/config.h"

void Model::updateRadioState() {
  const bool loggingOn = loggingSwitch.isAssigned() && loggingSwitch.getValue() > 0;
  if (stateWord != 4) {
    loggingSwitchOn = loggingOn;
    config.stopTransmitting();
    config.setEnabled900(false, false);
    return;
  }
  // A logging switch turned on starts the timers.
  if (config.loggingStatus == 2 && timerButtonState != 1 && loggingOn && !loggingSwitchOn)
    timerButtonState = 1;
  loggingSwitchOn = loggingOn;
  if (USB_Connected) {
    config.stopTransmitting();
    return;
  }
  const bool other1 = isReceiver1Different();
  const bool other2 = isReceiver2Different();
  const bool other900 = isReceiver900Different();
  if (other1 || other900) config.stopTransmitting1();
  else config.startTransmitting1();
  if (other2 || other900) config.stopTransmitting2();
  else config.startTransmitting2();
  config.setEnabled900((radioFlags & RF_RX900) != 0, !other1 && !other900 && (!other2 || !isDual()));
}
