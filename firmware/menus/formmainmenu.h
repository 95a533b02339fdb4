// The root of the menu tree: the seven menu groups, or the current model's own user menu.
#pragma once

#include <stdint.h>

#include "runtime/config.h"
#include "runtime/languagemark.h"
#include "ui/form.h"

class Model;

class FormMainMenu : public Form {
public:
  Model* model;
  uint8_t changed = 0;
  uint8_t reopenGroup = 0;  // enter the remembered group at the first tick

  FormMainMenu();

  static Form* instance(void*);
  void rebuildMenu();
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int16_t getTimeout() override { return 100; }
  // A language changed while the menu lay under other forms rebuilds the rows before they show.
  void printForm(DisplayAdapter* surface) override;
  // Rows of texts and pictures: left as drawn while what they print is unchanged.
  bool comparedBeforeDrawing() override { return true; }

  static void indexChangedCallback(void* context, FormComponent* sender);
  static void changedCallback(void* context, FormComponent* sender);

  // Whether the user-menu view is shown (chosen and a model loaded).
  bool userMenuShown() const;

private:
  void setThrottleKey();
  void setViewKeys();
  LanguageMark language_;
};
