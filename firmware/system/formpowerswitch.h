// Setting up the model's RC switch: the electronic receiver switch paired on the third radio
// module, its control switch, polarity and the sounds played when it switches.
#pragma once

#include <stdint.h>

#include "audio/voice.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"

class Buttonbox;
class Inputbox;
class Label;
class Selectbox;

class FormPowerSwitchSetting : public Form {
public:
  static constexpr int16_t kPairingMs = 5000;
  static constexpr int kMaxSoundFiles = 500;

  Buttonbox* enabledBox = nullptr;
  Label* idLabel = nullptr;
  Buttonbox* pairButton = nullptr;
  Inputbox* switchBox = nullptr;
  Buttonbox* invertedBox = nullptr;
  Selectbox* soundOnBox = nullptr;
  Selectbox* soundOffBox = nullptr;
  int16_t pairingMs = 0;  // left of the pairing started here; 0 none
  uint32_t ticks = 0;

  FormPowerSwitchSetting();
  ~FormPowerSwitchSetting() override;
  static Form* instance(void* unused);
  int16_t getTimeout() override { return 100; }
  bool timerCallback() override;
  bool buttonClicked(ButtonCode code, int count) override;
  void printForm(DisplayAdapter* surface) override;
  static void changedCallback(void* context, FormComponent* sender);

  // "ID: " and the low and high halves of the id, five digits each.
  static void formatId(uint32_t id, String* out);
  // The entry of `name` in the sorted pick list (case ignored); 0 when empty or not listed.
  static int findSound(const char* const* names, int count, const char* name);

private:
  Vector<Filestr> soundFiles;
  Vector<const char*> soundNames;
  int soundCount = 0;
  bool rebuildPending = false;
  bool builtEnabled = false;

  void build();
  void reload();
  void updatePairPicture();
  void changed(FormComponent* sender);
  void askDisable();
  void askInvert();
  void startPairing();
};
