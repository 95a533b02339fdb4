// The trim window: the six trims of the model as bars, and the key that switches automatic
// trimming on and off. It closes after 5 s without trim activity while automatic trimming is
// off. The rules are shared with the second generation (menus/trimwindow).
#pragma once

#include "menus/trimwindow.h"
#include "runtime/fwstring.h"
#include "ui/form.h"

class Model;

class FormTrim : public Form {
public:
  Model* model;
  TrimWindowState state;

  // Null: the active model.
  explicit FormTrim(Model* model);
  static Form* instance(void*);

  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return 100; }
  void printForm(DisplayAdapter* adapter) override;

private:
  String back_, auto_;
};
