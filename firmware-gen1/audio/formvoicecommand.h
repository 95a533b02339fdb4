// "Voice Commands": the model's voice-command mode, push-to-talk switch and enabled commands
// with the fifteen command names shared by all models; and the settings of one command (or
// the keyword) that keep its learning on while open.
#pragma once

#include <stdint.h>

#include "audio/voicecommands.h"
#include "model/model.h"
#include "runtime/fwstring.h"
#include "ui/form.h"

class Buttonbox;
class Inputbox;
class Intbox;
class LinkSmall;
class Row;
class Selectbox;
class Textbox;

class FormVoiceCommand : public Form {
public:
  static constexpr int kSlots = voicecommands::kSlots;
  // Lines of the content frame.
  enum : int { LINE_MODE = 0, LINE_PTT, LINE_KEYWORD, LINE_HEADER, LINE_FIRST_COMMAND };

  FormVoiceCommand();
  ~FormVoiceCommand() override;
  static Form* instance(void*) { return new FormVoiceCommand(); }

  // Shows the rows of the selected mode.
  void showRows();
  void checkButtons();
  // The slot of the focused command row (1-15) or keyword link (0); -1 elsewhere.
  int focusedSlot() const;
  void openSettings(int slot);
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return 20; }
  int64_t returnValue() override { return 0; }

  Model* model;
  Selectbox* modeBox = nullptr;
  Inputbox* pttBox = nullptr;
  LinkSmall* keywordLink = nullptr;
  Textbox* nameBoxes[kSlots] = {};
  Buttonbox* enableBoxes[kSlots] = {};
  String f1Caption;

  static void selectedIndexChanged(void* context, FormComponent* sender);
  static void enableClicked(void* context, FormComponent* sender);
  static void learnClicked(void* context, FormComponent* sender);

private:
  String* modeTexts[voicecommands::kModes] = {};
  String learnText_;
  String title_, edit_, ok_;
  uint8_t loading = 1;
};

class FormVoiceCommandSettings : public Form {
public:
  // slot 0: the keyword; 1 to 15: a command.
  FormVoiceCommandSettings(Model* model, int slot);
  ~FormVoiceCommandSettings() override;

  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override { return true; }
  int getTimeout() override { return 20; }
  int64_t returnValue() override { return 0; }

  Model* model;
  int slot;
  Inputbox* pttBox = nullptr;
  Intbox* sensitivityBox = nullptr;
  Intbox* volumeBox = nullptr;

  static void selectedIndexChanged(void* context, FormComponent* sender);

private:
  String heading_, percent_, title_, ok_;
  String lines_[4];
  uint8_t loading = 1;
};
