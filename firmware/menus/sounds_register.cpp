// The menus open the sound forms by their menu codes.
#include "menus/formaudioplayer.h"
#include "menus/formeventsound.h"
#include "menus/formmicrophone.h"
#include "menus/formsoundofcontrol.h"
#include "menus/formsoundvolume.h"
#include "menus/formtelemetrycontrol.h"
#include "menus/formvoicecommand.h"
#include "menus/formvario.h"
#include "menus/formvoiceoutput.h"
#include "menus/menutable.h"

REGISTER_MENU_FORM(MENU_EVENT_SOUNDS, &FormEventSound::instance);
REGISTER_MENU_FORM(MENU_SOUND_VOLUME, &FormSoundVolume::instance);
REGISTER_MENU_FORM(MENU_SYSTEM_SOUND, &FormSystemSound::instance);
REGISTER_MENU_FORM(MENU_SOUND_OF_CONTROLS, &FormSoundOfControl::instance);
REGISTER_MENU_FORM(MENU_VARIO, &FormVario::instance);
REGISTER_MENU_FORM(MENU_VOICE_OUTPUT, &FormVoiceOutput::instance);
REGISTER_MENU_FORM(MENU_AUDIO_PLAYER, &FormAudioPlayer::instance);
REGISTER_MENU_FORM(MENU_TELEMETRY_CONTROLS, &FormTelemetryControl::instance);
REGISTER_MENU_FORM(MENU_MICROPHONE, &FormMicrophone::instance);
REGISTER_MENU_FORM(MENU_VOICE_COMMANDS, &FormVoiceCommand::instance);
