// Which part of the model drives each output channel: one choice per channel among entries
// built from the model's type and basic properties, stored as the servo's code.
#pragma once

#include <stdint.h>

#include "menus/setupstep.h"
#include "runtime/vector.h"

class Selectbox;

class FormServoAssignment : public SetupStepForm {
public:
  static constexpr int kVantorChannels = 6;
  static const int16_t VantorCodes[kVantorChannels];

  // Null: the current model.
  explicit FormServoAssignment(Model* model);
  ~FormServoAssignment() override;
  static Form* instance(void* unused);

  // Rebuilds the entry list from the model.
  void loadServoLabels();
  // The first entry with the code; 0 ("...") when none has it.
  int findServoCodeIndex(int16_t code) const;
  // Rebuilds the rows; `reset` assigns entry n to channel n.
  void buildMenu(bool reset);
  // Writes the rows into the servo records: every row, or only `onlyRow` when it is not -1.
  void store(int onlyRow);
  bool buttonClicked(ButtonCode code, int count) override;

  static void changedCallback(void* context, FormComponent* sender);

  Vector<String*> labels;
  Vector<int16_t> codes;
  Vector<Selectbox*> boxes;
  // Per row: a stored code that no entry carries, kept until the row is changed (0: none).
  Vector<int16_t> keptCodes;
  bool noticeGiven = false;

private:
  void addEntry(const String& label, int16_t code);
  void addEntry(int messageId, int16_t code) { addEntry(text(messageId), code); }
  // The name of function f when the model has it, else the message text.
  void functionLabel(String* out, int16_t function, int messageId);
  void addNumbered(int16_t function, int messageId, int n, bool numbered, int16_t code);
  bool isVantorRow(int row) const;
  void showNotice();
};
