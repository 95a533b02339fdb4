// What the model layer reads of the system settings and of the language table, for as long as
// the first generation's own settings ("./Config.jsn") and language tables are not part of
// this build: the one configuration object with its control table, the current model, the
// voice recogniser's state, the colour scheme and the texts the model layer names by message
// number.
#include <string.h>

#include "audio/audio.h"
#include "model/model.h"
#include "runtime/colorprofile.h"
#include "runtime/config.h"
#include "runtime/locale.h"

Config config;
Locale locale;
int64_t timeOffset = 0;

Config::Config() {
  voiceData = new VoiceRecognitionData();
  setDefaults();
}

Config::~Config() {
  delete model;
  delete voiceData;
}

void Config::setDefaults() {
  strcpy(language, "en");
  languageIndex = -1;
  stickMode = 0;
  trainerMode = TRAINER_OFF;
  colorProfile = 0;
  testMode = false;
  servoOutputCount = -1;
  // Every control keeps the type its input was detected as; controls K and L start unused.
  for (int i = 0; i < kControlTypes; i++) controlTypes[i] = i < 10 ? CONTROL_DEFAULT : CONTROL_NONE;
  for (int32_t& t : controlTypesProportional) t = CONTROL_DEFAULT;
  modelFile[0] = 0;
}

void Config::reset() {
  delete model;
  model = nullptr;
  delete voiceData;
  voiceData = new VoiceRecognitionData();
  controls = Control();
  resetRadioState();
  setDefaults();
}

Model* Config::getModel() {
  if (!model) model = new Model(Model::kServoCount);
  return model;
}

void Config::setColorProfile(uint8_t profile) {
  colorProfile = profile;
  SetColorProfile(profile);
}

// The timers' announcement lists come with the voice output; until then a timer announces
// nothing.
Vector<AudioItem>* Config::getAudioTimerList(ReportType) { return nullptr; }

namespace {

// The texts of the model layer, by message number.
struct Text {
  int id;
  const char* text;
};
const Text kTexts[] = {
    {22, "Default"},
    {349, "Autorot."},
};

}  // namespace

Locale::Locale() : texts_(LOCALE_MESSAGE_COUNT), voice_(nullptr) {
  const String empty;
  for (int i = 0; i < LOCALE_MESSAGE_COUNT; i++) texts_.append(empty);
  for (const Text& t : kTexts)
    if (t.id < LOCALE_MESSAGE_COUNT) texts_[unsigned(t.id)].assign(t.text);
}

Locale::~Locale() = default;

String& Locale::get(LocaleMessages id) {
  return texts_[unsigned(id) < unsigned(LOCALE_MESSAGE_COUNT) ? unsigned(id) : 0u];
}
