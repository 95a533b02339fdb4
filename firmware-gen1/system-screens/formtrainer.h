// "Wireless Modes/Trainer": how the radio modules serve the current model (normal, student,
// teacher over the radio or the PPM input, double path), the trainer switch, pairing of the
// receivers, the 900 MHz backup and its alarm, the 24-channel multimode, the functions the
// student takes over, four emulated controls, and switching modules off (F1).
#pragma once

#include <stdint.h>

#include "model/trainer.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"

class Buttonbox;
class Inputbox;
class InputViewbox;
class Intbox;
class Label;
class Selectbox;

class FormTrainer : public Form {
public:
  // Rows of the content frame before the tables.
  enum : int {
    ROW_MODE = 0, ROW_SWITCH, ROW_PAIR1, ROW_PAIR2, ROW_BACKUP, ROW_PAIR900, ROW_SPACE, ROW_ALARM,
    ROW_MULTIMODE, ROW_FUNCTION_HEADER, ROW_FIRST_FUNCTION
  };
  static constexpr int16_t kTickMs = 100;

  FormTrainer();
  ~FormTrainer() override;
  static Form* instance(void*);

  static void modeChangeCallback(void* form, FormComponent* sender);
  static void selectedIndexChanged(void* form, FormComponent* sender);
  static void buttonIndexChanged(void* form, FormComponent* sender);
  // The selector's position and the mode it stands for.
  void setSelectedTrainerMode(TrainerMode mode);
  TrainerMode getSelectedTrainerMode() const;

  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return kTickMs; }
  int64_t returnValue() override { return 0; }
  void printForm(DisplayAdapter* adapter) override;

  Selectbox* modeBox = nullptr;
  Inputbox* switchBox = nullptr;
  Buttonbox* pairButtons[4] = {};  // primary, secondary, 900 MHz backup, 900 MHz pairing
  Selectbox* alarmBox = nullptr;
  Buttonbox* multimodeButton = nullptr;
  // Per function, then per emulated control.
  Vector<Label*> notes;
  Vector<Buttonbox*> enabledButtons;
  Vector<InputViewbox*> views;
  Vector<Intbox*> valueBoxes;
  Vector<Intbox*> channelBoxes;
  Vector<Inputbox*> emulatedSwitches;
  int functionCount = 0;
  int emulatedFrom = 0;  // the frame's index of the first emulated-control row
  bool building = false;
  int16_t pairDelay = 0;       // ms the pairing pictures are left alone after a press
  int16_t teacherWindow = 0;   // ms left of a teacher's secondary pairing

private:
  FormComponent* row(int index);
  void modeChanged();
  void store(FormComponent* sender);
  void pressed(Buttonbox* button);
  void showContent(bool shown);
  void setOnlineKey();
  String title_, ok_, percent_;
  String modeNames_[Trainer::kModes], alarmNames_[4], blockNames_[5];
  String* modeEntries_[Trainer::kModes];
  String* alarmEntries_[4];
  String* blockEntries_[5];
};
