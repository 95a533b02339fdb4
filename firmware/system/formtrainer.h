// "Wireless Modes/Trainer": normal operation, student, teacher (wireless or wired PPM) and
// double path; pairing of the radio modules, the 900 MHz backup, the trainer settings of the
// model's functions and four emulated controls, and switching transmission off.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "model/trainer.h"
#include "runtime/radio.h"
#include "ui/form.h"

class Buttonbox;
class Inputbox;
class InputViewbox;
class Intbox32;
class Label;
class Row;
class Selectbox;

class FormTrainer : public Form {
public:
  static constexpr int kModes = Trainer::kModes;
  static constexpr int kMaxFunctions = 32;
  static constexpr int kEmulated = Trainer::kEmulated;
  static constexpr const TrainerMode* ModeOrder = Trainer::kModeOrder;  // list position -> mode

  Selectbox* modeBox = nullptr;
  Row* switchRow = nullptr;
  Inputbox* switchBox = nullptr;
  Row* pairRows[4] = {};  // primary, secondary, backup enable, 900 MHz pairing
  Buttonbox* pairButtons[4] = {};
  Row* alarmRow = nullptr;
  Selectbox* alarmBox = nullptr;
  Row* multimodeRow = nullptr;
  Buttonbox* multimodeButton = nullptr;
  Row* functionHeader = nullptr;
  Row* functionRows[kMaxFunctions] = {};
  Label* notes[kMaxFunctions] = {};
  Buttonbox* enabledButtons[kMaxFunctions + kEmulated] = {};
  InputViewbox* views[kMaxFunctions + kEmulated] = {};
  Intbox32* percentBoxes[kMaxFunctions] = {};
  Intbox32* channelBoxes[kMaxFunctions + kEmulated] = {};
  Inputbox* emulatedSources[kEmulated] = {};
  Row* emulatedRows[kEmulated] = {};
  FormComponent* emulatedHeading[3] = {};
  int functionCount = 0;
  String* modeNames[kModes] = {};
  String* alarmNames[4] = {};
  String* blockNames[5] = {};
  uint8_t updating = 0;
  int16_t refreshDelay = 0;
  int16_t teacherPairingWindow = 0;

  FormTrainer();
  ~FormTrainer() override;
  static Form* instance(void* unused);

  // The selected mode (0 when nothing is selected) and the mode of the open model.
  TrainerMode selectedMode() const;
  static TrainerMode effectiveMode();

  int16_t getTimeout() override { return 100; }
  bool timerCallback() override;
  bool buttonClicked(ButtonCode code, int count) override;
  void printForm(DisplayAdapter* surface) override;

  static void modeChangeCallback(void* context, FormComponent* sender);
  static void selectedIndexChanged(void* context, FormComponent* sender);
  static void buttonIndexChanged(void* context, FormComponent* sender);

  void apply(FormComponent* sender);

private:
  void modeChanged();
  void setRowsVisible(bool visible);
  void refreshPairing();
  void setOnlineKey();
};
