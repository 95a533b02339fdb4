// The model services of the tick around the controls: reading them with the start-up
// position check, ending that check, and the RC-switch discovery.
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "runtime/statussink.h"

void Model::updateValues() {
  if (stateWord != 1 && stateWord != 2) {
    config.controls.getValues(false);
    optionWord &= uint16_t(~OW_POSITION_VIOLATED);
    return;
  }
  const bool violated = config.controls.getValues(true);
  if (violated) optionWord |= OW_POSITION_VIOLATED;
  else optionWord &= uint16_t(~OW_POSITION_VIOLATED);
  if (autotrimSwitch.isAssigned()) {
    // An auto-trim switch left on also blocks the start.
    if (autotrimSwitch.getValue() > 0) optionWord |= OW_POSITION_VIOLATED;
    else if (!(optionWord & OW_POSITION_VIOLATED)) return;
  } else if (!violated) {
    return;
  }
  timerButtonState = 0;
  if (controlDifferent == 0) StatusSink::post(&locale.get(MSG_CHECK_PREFLIGHT), 1);
}

bool Model::stopPreflightCheck() {
  if (stateWord == 0) return true;
  if (stateWord < 2 || stateWord > 4) return false;
  optionWord &= uint16_t(~OW_POSITION_VIOLATED);
  stateWord = 4;
  return true;
}

void Model::checkRCSwitchStatus() const {
  if ((receiverStatus & RS_RCSWITCH_USED) && rcSwitchId != 0) config.setDiscoveryTX3(true);
}
