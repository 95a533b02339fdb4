// A waiting screen that paints itself once and closes at once: addForm returns after one
// tick while the picture stays on the screen, and the caller does its slow work meanwhile.
#pragma once

#include "ui/form.h"

class FormWaitLoad : public Form {
public:
  String* text;

  // Title and text are optional and not owned.
  FormWaitLoad(String* title, String* text);
  ~FormWaitLoad() override;

  void printForm(DisplayAdapter* surface) override;
};
