// The "Accelerometer" screen: the current model's motion-sensor settings (filtering,
// sensitivity and dead zone per axis, the pitch offset) beside the processed outputs, and on F1
// a live view of the sensor's angles, accelerations and rates.
#pragma once

#include "runtime/fwstring.h"
#include "ui/form.h"

class Intbox32;

class FormAccelerometer : public Form {
public:
  static constexpr int kBoxes = 10;
  static constexpr int kPanelWidth = 167;

  Intbox32* boxes[kBoxes] = {};  // filter x3, sensitivity x3, dead zone x3, pitch offset
  bool liveView = false;
  bool updating = false;

  FormAccelerometer();
  static Form* instance(void* unused);

  // The model's settings into the boxes.
  void setValues();
  static void selectedIndexChanged(void* context, FormComponent* sender);
  bool buttonClicked(ButtonCode code, int count) override;
  int16_t getTimeout() override { return 40; }
  bool timerCallback() override { return true; }
  void printForm(DisplayAdapter* surface) override;

  // A box with a centred cross marker for X horizontally and Y upwards (4000 = half the side).
  static void printControl2D(DisplayAdapter* s, int x, int y, int w, int h, int valueX, int valueY);
  // A vertical bar filled from its centre (4000 = half the height).
  static void printControl1D(DisplayAdapter* s, int x, int y, int w, int h, int value);
  // A horizontal bar filled from its centre (4000 = half the width).
  static void printControl1DHorizont(DisplayAdapter* s, int x, int y, int w, int h, int value);

private:
  void printSettingsPanel(DisplayAdapter* s, const float* angles);
  void printLiveView(DisplayAdapter* s, const float* angles, const float* real);

  String title_;
  String axesNote_;
  String percent_;
  String degree_;
};
