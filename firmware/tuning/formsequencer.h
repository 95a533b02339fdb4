// "Sequencer": three of the model's ten sequencers as small graphs, and the points of the
// selected one edited with a time cursor and a value.
#pragma once

#include <stdint.h>

#include "model/model.h"
#include "ui/form.h"

class Inputbox;
class Intbox32;
class LinkSmall;
class Row;

class FormSequencer : public Form {
public:
  FormSequencer();
  static Form* instance(void* unused);

  void setValues();
  void checkButtons();
  void updateSequence();
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int16_t getTimeout() override { return 100; }
  void printForm(DisplayAdapter* surface) override;
  // One sequencer's graph in the surface's box, scrolled by `scroll` pixels.
  void printSlider(DisplayAdapter* surface, int8_t index, int scroll, bool selected);
  static void selectedIndexChanged(void* context, FormComponent* sender);

  // The branch the form edits: the return points while an asymmetric sequencer returns.
  static bool editsReturn(const Sequencer& s);
  static int branchCount(const Sequencer& s);
  static uint16_t branchTime(const Sequencer& s, int i);
  static int8_t branchValue(const Sequencer& s, int i);
  // Graph geometry: the scroll and the cursor for a time box value (tenths of a second).
  static int scrollFor(int timeTenths) { return 5 * timeTenths > 190 ? 5 * timeTenths - 190 : 0; }
  static int cursorFor(int timeTenths) { return 5 * timeTenths > 190 ? 190 : 5 * timeTenths; }

  Model* model;
  int selectedSequencer = 0;
  int windowPosition = 0;
  int selectedPoint = -1;
  uint8_t loading = 0;
  bool follow = false;
  bool lastDirection = true;
  Inputbox* switchBox = nullptr;
  Intbox32* timeBox = nullptr;
  Intbox32* valueBox = nullptr;
  LinkSmall* advancedLink = nullptr;
  Row* rows[2] = {};

private:
  Sequencer* current();
};
