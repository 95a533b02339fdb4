// "Advanced Properties": the menu group of the model's advanced settings (other options,
// sticks and switches, trainer, logical switches, sounds, telemetry controls, voice commands,
// sequencer, accelerometer), then the apps registered for it. It remembers its focused row at
// menu level 1.
#pragma once

#include "menus/menus.h"

class FormAdvancedMenu : public GroupMenu {
public:
  FormAdvancedMenu();
  static Form* instance(void*);
  int getTimeout() override { return 0; }

protected:
  void addRows() override;
};
