// The "User Applications" screen: the apps loaded for the model with version, CPU share and
// state; keys to open the console, reload, add an app file, remove one, and open an app's
// first form.
#pragma once

#include <stdint.h>

#include "ui/form.h"

class Label;
class Row;

class FormLuaSettings : public Form {
public:
  static Form* instance(void* context);

  FormLuaSettings();
  ~FormLuaSettings() override;

  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int16_t getTimeout() override { return 500; }

  Frame* getList() { return list; }
  bool isModified() const { return modified != 0; }

private:
  void buildMenu();
  void checkButtons();
  void reload();
  void addApp();
  void deleteApp();
  // The status text of app n: "<share>%, <state>".
  static void statusText(int n, char* out, int size);
  // The width a row of the list has for its columns.
  int rowSpace(const Row* row) const;

  Frame* list;
  uint8_t modified = 0;
};
