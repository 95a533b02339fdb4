// The system screens, opened from the menus by their menu codes and from the main screen by
// name.
#include "menus/menutable.h"
#include "system/formaccelerometer.h"
#include "system/formappmenu.h"
#include "system/formbluetooth.h"
#include "system/formconfig.h"
#include "system/forminfo.h"
#include "system/forminputs.h"
#include "system/formpassword.h"
#include "system/formpowerswitch.h"
#include "system/formpwrcolor.h"
#include "system/formreceiveroutput.h"
#include "system/formswitches.h"
#include "system/formtrainer.h"
#include "system/formusb.h"
#include "ui/formregistry.h"

namespace {

Form* lockForm(void*) { return new FormPassword(true); }
Form* unlockForm(void*) { return new FormPassword(false); }
Form* inputsPage2(void*) { return new FormInputs2(); }

Form* usbScreen(Model*, bool) { return new FormUsb(); }
Form* receiverOutputScreen(Model*, bool) { return new FormReceiverOutput(); }
Form* debugScreen(Model*, bool) { return new FormDebugConfig(); }
Form* trainerScreen(Model*, bool) { return new FormTrainer(); }

struct ScreenRegistration {
  ScreenRegistration() {
    registerExternalForm(EXT_USB, usbScreen);
    registerExternalForm(EXT_RECEIVER_OUTPUT, receiverOutputScreen);
    registerExternalForm(EXT_DEBUG_CONFIG, debugScreen);
    registerExternalForm(EXT_TRAINER, trainerScreen);
  }
} screenRegistration;

}  // namespace

REGISTER_MENU_FORM(MENU_MODEL_LOCK, lockForm);
REGISTER_MENU_FORM(MENU_MODEL_UNLOCK, unlockForm);
REGISTER_MENU_FORM(MENU_CONFIGURATION, &FormConfig::instance);
REGISTER_MENU_FORM(MENU_VIEW_INPUTS, &FormInputs::instance);
REGISTER_MENU_FORM(MENU_INPUTS1, &FormInputs::instance);
REGISTER_MENU_FORM(MENU_INPUTS2, inputsPage2);
REGISTER_MENU_FORM(MENU_STICKS_SWITCHES, &FormSwitches::instance);
REGISTER_MENU_FORM(MENU_RECEIVER_OUTPUT, &FormReceiverOutput::instance);
REGISTER_MENU_FORM(MENU_SERVO_TEST, &FormServoTest::instance);
REGISTER_MENU_FORM(MENU_USB, &FormUsb::instance);
REGISTER_MENU_FORM(MENU_INFO, &FormInfo::instance);
REGISTER_MENU_FORM(MENU_APP_MENU, &FormAppMenu::instance);
REGISTER_MENU_FORM(MENU_MAIN_SCREEN_SETTINGS, &FormMainScreenSettings::instance);
REGISTER_MENU_FORM(MENU_SENSOR_TRANSMITTER, &FormSensorTransmitter::instance);
REGISTER_MENU_FORM(MENU_TIMER_OPTIONS, &FormTimerOptions::instance);
REGISTER_MENU_FORM(MENU_POWER_LED, &FormPwrColor::instance);
REGISTER_MENU_FORM(MENU_BLUETOOTH, &FormBluetooth::instance);
REGISTER_MENU_FORM(MENU_RC_SWITCH, &FormPowerSwitchSetting::instance);
REGISTER_MENU_FORM(MENU_TRAINER, &FormTrainer::instance);
REGISTER_MENU_FORM(MENU_ACCELEROMETER, &FormAccelerometer::instance);
