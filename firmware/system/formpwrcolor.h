// The power LED's colours and brightness.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "ui/form.h"

class Buttonbox;
class Intbox32;
class Selectbox;

class FormPwrColor : public Form {
public:
  static constexpr int kColours = 7;

  Selectbox* colourBoxes[3] = {};
  Buttonbox* autoBox = nullptr;
  Intbox32* intensityBox = nullptr;
  String* colourNames[kColours] = {};

  FormPwrColor();
  ~FormPwrColor() override;
  static Form* instance(void* unused);
  bool buttonClicked(ButtonCode code, int count) override;
  static void changedCallback(void* context, FormComponent* sender);

private:
  void updatePreview();
};
