// "User Menu Setup": the active model's user menu, one row per entry with the menu row it
// offers; F1/F2 move the focused entry down/up, F3 adds an empty place, F4 removes the entry,
// F5 offers every menu row. The list itself is kept by menus/usermenu (shared).
#pragma once

#include <stdint.h>

#include "menus/menucodes.h"
#include "runtime/fwstring.h"
#include "ui/form.h"

class Model;
class Selectbox;

class FormUserMenu : public Form {
public:
  Model* model;
  // The offered codes: 0 (an empty place) first, then every code with a menu row.
  uint8_t codes[kMenuCodes];
  String labels[kMenuCodes];
  String* labelTexts[kMenuCodes];
  int offered = 0;
  bool building = false;

  FormUserMenu();
  static Form* instance(void*);

  void buildMenu();
  void checkButtons();
  static void changedCallback(void* context, FormComponent* sender);
  bool buttonClicked(ButtonCode code, int count) override;
  int getTimeout() override { return 100; }
  bool timerCallback() override;

private:
  String title_, all_;
};
