/*
 * Registers the sound and voice forms under their menu codes, so that the menus can open them
 * through their instance functions. The audio player is also given its options form, and the
 * preflight alarm is registered as a later form that is created anew on each request.
 */
#include "menus/soundsetup.h"

#include "menus/formalarms.h"
#include "menus/formaudiooptions.h"
#include "menus/formaudioplayer.h"
#include "menus/formeventsound.h"
#include "menus/formpreflight.h"
#include "menus/formsoundvolume.h"
#include "menus/formsystemsound.h"
#include "menus/formvario.h"
#include "menus/formvoiceoutput.h"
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
  // The argument is ignored: this form takes no parameter.
  registerLaterForm(LF_PREFLIGHT_ALARM, [](int) -> Form* { return new FormPreflightAlarm(); });
}
