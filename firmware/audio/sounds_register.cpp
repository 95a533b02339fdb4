// The menus open the sound forms by their menu codes.
#include "audio/formaudioplayer.h"
#include "audio/formeventsound.h"
#include "audio/formmicrophone.h"
#include "audio/formsoundofcontrol.h"
#include "audio/formsoundvolume.h"
#include "audio/formtelemetrycontrol.h"
#include "audio/formvoicecommand.h"
#include "audio/formvario.h"
#include "audio/formvoiceoutput.h"
#include "menus/menutable.h"

// Each entry pairs a menu code with the address of a form's instance member, so a new sound form
// needs both its include above and an entry here.
REGISTER_MENU_FORM(MENU_EVENT_SOUNDS, &FormEventSound::instance);
REGISTER_MENU_FORM(MENU_SOUND_VOLUME, &FormSoundVolume::instance);
// No include above bears this form's name; its declaration comes in through one of the others, so
// dropping a header that seems unrelated can break this entry.
REGISTER_MENU_FORM(MENU_SYSTEM_SOUND, &FormSystemSound::instance);
REGISTER_MENU_FORM(MENU_SOUND_OF_CONTROLS, &FormSoundOfControl::instance);
REGISTER_MENU_FORM(MENU_VARIO, &FormVario::instance);
REGISTER_MENU_FORM(MENU_VOICE_OUTPUT, &FormVoiceOutput::instance);
REGISTER_MENU_FORM(MENU_AUDIO_PLAYER, &FormAudioPlayer::instance);
REGISTER_MENU_FORM(MENU_TELEMETRY_CONTROLS, &FormTelemetryControl::instance);
REGISTER_MENU_FORM(MENU_MICROPHONE, &FormMicrophone::instance);
REGISTER_MENU_FORM(MENU_VOICE_COMMANDS, &FormVoiceCommand::instance);
