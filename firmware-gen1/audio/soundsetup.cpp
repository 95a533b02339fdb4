#include "audio/soundsetup.h"

#include "audio/formalarms.h"
#include "audio/formaudiooptions.h"
#include "audio/formaudioplayer.h"
#include "audio/formeventsound.h"
#include "menus/formpreflight.h"
#include "audio/formsoundvolume.h"
#include "audio/formsystemsound.h"
#include "audio/formvario.h"
#include "audio/formvoiceoutput.h"
#include "menus/menucodes.h"
#include "system-screens/laterforms.h"

void registerSoundForms() {
  registerMenuForm(MC_SOUND_VOLUME, FormSoundVolume::instance);
  registerMenuForm(MC_ALARMS, FormAlarms::instance);
  registerMenuForm(MC_VARIO, FormVario::instance);
  registerMenuForm(MC_SYSTEM_SOUND, FormSystemSound::instance);
  registerMenuForm(MC_EVENT_SOUNDS, FormEventSound::instance);
  registerMenuForm(MC_VOICE, FormVoiceOutput::instance);
  registerMenuForm(MC_AUDIO_PLAYER, FormAudioPlayer::instance);
  FormAudioPlayer::setOptionsForm(FormAudioOptions::instance);
  registerLaterForm(LF_PREFLIGHT_ALARM, [](int) -> Form* { return new FormPreflightAlarm(); });
}
