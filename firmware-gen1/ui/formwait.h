// A waiting screen that paints itself once and closes at once: addForm returns after the
// first drawing while the picture stays on the screen, and the caller does its slow work
// meanwhile.
#pragma once

#include "runtime/fwstring.h"
#include "ui/form.h"

class FormWaitLoad : public Form {
public:
  // Title and text are optional and not owned.
  FormWaitLoad(String* title, String* text);

  void printForm(DisplayAdapter* surface) override;
  bool buttonClicked(ButtonCode code, int count) override;

  String* text;

private:
  String ok_;
};
