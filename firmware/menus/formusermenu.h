// The editor of the current model's user menu: an ordered list of menu codes, each row a
// choice among the registry's forms. Every change is made inside the model's editing
// bracket and marks the model modified, so the next save writes it.
#pragma once

#include <stdint.h>

#include "menus/menutable.h"
#include "ui/form.h"

class Model;

class FormUserMenu : public Form {
public:
  // Every menu code but the unused 54.
  static constexpr int kChoices = MENU_CODE_COUNT - 1;

  Model* model;
  uint8_t codes[kChoices];
  const char* labels[kChoices];
  uint8_t building = 0;

  FormUserMenu();

  static Form* instance(void*);
  void buildMenu();
  void checkButtons();
  static void changedCallback(void* context, FormComponent* sender);
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int16_t getTimeout() override { return 100; }

private:
  int listCount();
  void swapEntries(int a, int b);
};
