// Warnings about controls: FormViolated while the model's start-up check finds controls away
// from their required positions; FormViolatedInputs when the model's stored control layout
// differs from the transmitter's. Both mark the controls on a picture of the transmitter.
#pragma once

#include <stdint.h>

#include "system/controlpositions.h"
#include "ui/form.h"

class Model;

class FormViolated : public Form {
public:
  static constexpr int kPictureWidth = devicepicture::kWidth;
  static constexpr int kPictureHeight = devicepicture::kHeight;
  static constexpr int kMarkedIds = devicepicture::kMarkedControls;  // ids 1-20 have a place

  Model* model;
  uint8_t blink = 1;

  FormViolated();
  ~FormViolated() override;

  // The table of this product line, indexed by control id - 1; *count receives its length.
  static const ControlPosition* getPositions(uint8_t* count);

  int16_t getTimeout() override { return 500; }
  bool timerCallback() override;
  bool buttonClicked(ButtonCode code, int count) override;
  void printForm(DisplayAdapter* surface) override;

  // The white card with the transmitter in black; the picture's origin through x and y.
  static void printDevice(DisplayAdapter* surface, int* x, int* y);
  // Fills the place of control id (1-20) in the marking colour.
  static void markControl(DisplayAdapter* surface, int x, int y, int id);
};

class FormViolatedInputs : public Form {
public:
  Model* model;
  uint8_t blink = 1;

  FormViolatedInputs();
  ~FormViolatedInputs() override;

  int16_t getTimeout() override { return 500; }
  bool timerCallback() override;
  bool buttonClicked(ButtonCode code, int count) override;
  void printForm(DisplayAdapter* surface) override;
};
