#include "firmwarethread.h"

#include "ui/display.h"
#include "hal/buttons.h"
#include "hal/hal.h"
#include "marlethost.h"

void MyThread::run() {
  Display display;
  display.clear();
  display.reDraw();
  const FirmwareHooks hooks = MarletHost::hooks();
  while (!hooks.turningOff()) {
    if (buttonStates.load() & BUTTON_POWER) hooks.setTurnOff();
    txSleep(20);
  }
}
