// "Accelerometer": the model's motion-sensor settings per axis (filtering, sensitivity, dead
// zone) and the pitch offset in a frame at the left, the model's attitude beside them; F1
// switches to a detail view of the sensor's raw inputs, the filter's angles and the
// gravity-corrected acceleration.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "ui/form.h"

class DisplayAdapter;
class Intbox;
class Model;

class FormAccelerometer : public Form {
public:
  static constexpr int kAxisBoxes = 9;  // filtering x3, sensitivity x3, dead zone x3
  static constexpr int kFrameWidth = 200;
  static constexpr int kIndicatorScale = 4000;  // the full scale of an indicator
  static constexpr int kIndicatorHalf = 35;     // pixels of the full scale

  Model* model;
  Intbox* axisBoxes[kAxisBoxes] = {};
  Intbox* pitchBox = nullptr;
  bool detailView = false;

  FormAccelerometer();
  static Form* instance(void*) { return new FormAccelerometer(); }

  static void selectedIndexChanged(void* context, FormComponent* sender);
  bool buttonClicked(ButtonCode code, int count) override;
  int getTimeout() override { return 100; }
  bool timerCallback() override { return true; }
  int64_t returnValue() override { return 0; }
  void printForm(DisplayAdapter* adapter) override;

  // An indicator's offset in pixels: value * 35 / 4000, truncated towards zero.
  static int scaled(int value) { return value * kIndicatorHalf / kIndicatorScale; }
  // A 70x70 square with a marker at (x, y) (x to the right, y upwards).
  static void printSquare(DisplayAdapter* a, int left, int top, int x, int y);
  // A 20x70 bar filled from its centre line, up for positive values.
  static void printVerticalBar(DisplayAdapter* a, int left, int top, int value);
  // A 70x9 bar filled from its centre, to the right for positive values.
  static void printHorizontalBar(DisplayAdapter* a, int left, int top, int value);

private:
  void printAttitude(DisplayAdapter* a);
  void printDetail(DisplayAdapter* a);

  String title_, ok_, percent_, degree_;
  String heads_[3];
};
