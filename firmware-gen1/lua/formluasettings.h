// "User Applications": the model's Lua apps with their version, CPU share and state; keys add
// an app file of "./Apps", remove one, reload them all, open an app's first form and the
// console.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "ui/form.h"

class FormLuaSettings : public Form {
public:
  static constexpr int kTimeout = 500;
  static Form* instance(void*);

  FormLuaSettings();

  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return kTimeout; }

  bool changed() const { return changed_ != 0; }

private:
  void buildMenu();
  void checkButtons();
  void reload();
  void addApp();
  void deleteApp();
  bool ask(int message);

  String title_;
  String ok_;
  uint8_t changed_ = 0;
};
