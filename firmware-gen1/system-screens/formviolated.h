// The picture of controls out of position: the transmitter seen from the front with a blinking
// box on each control that is not where the model wants it at start-up, and the names of those
// the picture has no place for. It closes itself once the controls are in position.
// FormViolatedInputs: the same picture when a model was activated whose stored controls
// differ from the transmitter's; F1 switches off, F3 goes on with the model as it is.
#pragma once

#include <stdint.h>

#include "runtime/font.h"
#include "runtime/fwstring.h"
#include "system/controlpositions.h"
#include "ui/form.h"

class Model;

class FormViolated : public Form {
public:
  // The picture: the second generation's front view scaled to the screen's width, at (0, 30).
  static constexpr int kPictureWidth = 320;
  static constexpr int kPictureHeight = 150;
  static constexpr int kPictureTop = 30;

  FormViolated();
  ~FormViolated() override;

  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return 500; }
  void printForm(DisplayAdapter* adapter) override;

  // The picture of the product line (the Sorel line in marlet-sim).
  static const Image& picture();
  // Where the box of a position number (1-20) goes on the content area.
  static ControlPosition place(int positionNumber);

  Model* model;
  uint8_t blink = 1;

  // The translucent strip over the case's bottom edge that the lists of names are written on.
  static void drawStrip(DisplayAdapter* a);

private:
  String ok_;
};

class FormViolatedInputs : public Form {
public:
  // The strip's words after the "Input error" text: the controls the picture has no place for.
  static constexpr const char* kUnplaced = ": P9, P10, Sm, Sn, So, Sp";

  FormViolatedInputs();
  ~FormViolatedInputs() override;

  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return 500; }
  void printForm(DisplayAdapter* adapter) override;

  Model* model;
  uint8_t blink = 1;

private:
  String off_;
  String ok_;
};
