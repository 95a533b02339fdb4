// Firmware screens that system.openExternal can open in this generation: ":radio" (the FM
// tuner) first, then the names both generations know in the second generation's order, each
// mapped onto the form this firmware registers for it (a start-up form or a menu row's form;
// a screen not built yet says so on the status line).
#include <string.h>

#include "lua/luahost.h"
#include "menus/menucodes.h"
#include "system-screens/laterforms.h"
#include "ui/formmanager.h"

namespace {

enum ScreenKind : uint8_t { LATER, MENU };

const struct {
  const char* name;
  ScreenKind kind;
  uint8_t id;  // a LaterForm or a MenuCode
} externalScreens[] = {
    {":radio", LATER, LF_FM_RADIO},
    {":images", MENU, MC_IMAGE_SETTINGS},
    {":microphone", MENU, MC_MICROPHONE},
    {":selectModel", LATER, LF_SELECT_MODEL},
    {":newModel", LATER, LF_MODEL_TYPE},
    {":basicProps", MENU, MC_BASIC},
    {":swashMix", MENU, MC_SWASH},
    {":funcAssign", MENU, MC_FUNCTIONS},
    {":servoAssign", MENU, MC_SERVO_ASSIGN},
    {":servoSetup", MENU, MC_SERVO_SETUP},
    {":fMode", MENU, MC_FLIGHT_MODES},
    {":digiTrim", MENU, MC_DIGITAL_TRIM},
    {":fmTrim", MENU, MC_FLIGHT_TRIM},
    {":drExpo", MENU, MC_DR_EXPO},
    {":funcCurve", MENU, MC_CURVES},
    {":gyro", MENU, MC_GYRO},
    {":diff", MENU, MC_DIFFERENTIAL},
    {":vTail", MENU, MC_VTAIL},
    {":ailevator", MENU, MC_AILEVATOR},
    {":delta", MENU, MC_DELTA},
    {":airbrake", MENU, MC_BUTTERFLY},
    {":mixer", MENU, MC_FREE_MIXES},
    {":otherProps", MENU, MC_OTHER_OPTIONS},
    {":switches", MENU, MC_STICKS},
    {":logSw", MENU, MC_LOGICAL},
    {":soundEvent", MENU, MC_EVENT_SOUNDS},
    {":timers", MENU, MC_TIMERS},
    {":alarms", MENU, MC_ALARMS},
    {":sensors", MENU, MC_SENSORS},
    {":dispSensors", MENU, MC_DISPLAYED},
    {":config", LATER, LF_CONFIG},
    {":inputs", LATER, LF_INPUTS},
    {":rxOutput", MENU, MC_RECEIVER_OUTPUT},
    {":sysSound", MENU, MC_SYSTEM_SOUND},
    {":servoTest", MENU, MC_SERVO_TEST},
    {":trainer", LATER, LF_TRAINER},
    {":trim", LATER, LF_TRIM},
    {":userMenu", MENU, MC_USER_MENU},
    {":audioPlayer", MENU, MC_AUDIO_PLAYER},
    {":ravlet", MENU, MC_RAVLET},
    {":usb", MENU, MC_USB},
    {":info", MENU, MC_INFO},
    {":vario", MENU, MC_VARIO},
    {":soundVolume", MENU, MC_SOUND_VOLUME},
    {":throLimit", MENU, MC_THROTTLE_LIMIT},
    {":voiceOutput", MENU, MC_VOICE},
    {":snapRoll", MENU, MC_SNAP_ROLL},
    {":sequencer", MENU, MC_SEQUENCER},
    {":games", MENU, MC_GAMES},
    {":accelerometer", MENU, MC_ACCELEROMETER},
    {":dataAnalyzer", LATER, LF_DATA_ANALYZER},
    {":devExplorer", LATER, LF_DEVICE_LIST},
    {":governor", MENU, MC_GOVERNOR},
    {":heliWizard", LATER, LF_HELI_WIZARD},
    {":soundControl", MENU, MC_SOUND_OF_CONTROLS},
    {":telControl", MENU, MC_TELEMETRY_CONTROLS},
};

}  // namespace

void luaOpenScreen(const char* name) {
  for (const auto& screen : externalScreens) {
    if (strcmp(screen.name, name) != 0) continue;
    if (screen.kind == LATER) {
      openLaterForm(LaterForm(screen.id), true);
    } else if (Form* form = createMenuForm(screen.id, nullptr)) {
      if (FormManager* fm = FormManager::instance(nullptr)) {
        fm->addForm(form, true);
      } else {
        delete form;
      }
    }
    return;
  }
}
