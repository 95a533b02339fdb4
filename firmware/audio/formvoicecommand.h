// Voice commands: the list of the 15 commands and the keyword with the model's mode, push-to-
// talk switch and enabled commands; the settings and learning of one command; and the
// distances of the last word to every template.
#pragma once

#include <stdint.h>

#include "model/model.h"
#include "runtime/fwstring.h"
#include "ui/form.h"

class Buttonbox;
class Inputbox;
class Intbox32;
class LinkSmall;
class Row;
class Selectbox;
class Textbox;

class FormVoiceCommand : public Form {
public:
  static constexpr int kSlots = 16;

  Model* model;
  Row* modeRow = nullptr;
  Selectbox* modeBox = nullptr;
  Row* pttRow = nullptr;
  Inputbox* pttBox = nullptr;
  LinkSmall* keywordLink = nullptr;
  FormComponent* spacer = nullptr;
  Row* heading = nullptr;
  Row* commandRows[kSlots] = {};  // slots 1-15
  Textbox* nameBoxes[kSlots] = {};
  Buttonbox* enableBoxes[kSlots] = {};
  String f1Caption;

  FormVoiceCommand();
  ~FormVoiceCommand() override;
  static Form* instance(void*);

  int16_t getTimeout() override { return 20; }
  bool timerCallback() override;
  bool buttonClicked(ButtonCode code, int count) override;
  void checkButtons();

  // The slot of the focused command row or keyword link; -1 elsewhere.
  int focusedSlot() const;
  void openSettings(int slot);
  void showRows();

  static void changed(void* context, FormComponent* sender);
  static void enableClicked(void* context, FormComponent* sender);
  static void learnClicked(void* context, FormComponent* sender);

private:
  const char* modeTexts[3] = {};
  uint8_t filling = 1;
};

class FormVoiceCommandSettings : public Form {
public:
  Model* model;
  int slot;
  Inputbox* pttBox = nullptr;
  Intbox32* sensitivityBox = nullptr;
  Intbox32* volumeBox = nullptr;
  String headingText;
  String lineTexts[4];

  FormVoiceCommandSettings(Model* model, int slot);
  ~FormVoiceCommandSettings() override;

  int16_t getTimeout() override { return 20; }
  bool timerCallback() override { return true; }
  bool buttonClicked(ButtonCode code, int count) override;
  void printForm(DisplayAdapter* surface) override;
  // The right-aligned text of the status line.
  void statusText(String* out) const;

  static void changed(void* context, FormComponent* sender);

private:
  uint8_t filling = 1;
};

class FormVoiceRecognitionTest : public Form {
public:
  uint8_t page = 0;
  bool noiseView;

  explicit FormVoiceRecognitionTest(bool noiseView);

  int16_t getTimeout() override { return 40; }
  bool timerCallback() override { return true; }
  bool buttonClicked(ButtonCode code, int count) override;
  void printForm(DisplayAdapter* surface) override;
  void checkButtons();
};
