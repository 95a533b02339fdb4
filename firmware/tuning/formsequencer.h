// "Sequencer": three of the model's ten sequencers as small graphs, and the points of the
// selected one edited with a time cursor and a value.
#pragma once

#include <stdint.h>

#include "menus/seqedit.h"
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

  // Graph geometry: the scroll and the cursor for a time box value (tenths of a second).
  static int scrollFor(int timeTenths) { return seqedit::scrollFor(timeTenths); }
  static int cursorFor(int timeTenths) { return seqedit::cursorFor(timeTenths); }

  Model* model;
  int selectedSequencer = 0;
  int windowPosition = 0;
  int selectedPoint = -1;
  uint8_t loading = 0;
  seqedit::Follow follow;
  Inputbox* switchBox = nullptr;
  Intbox32* timeBox = nullptr;
  Intbox32* valueBox = nullptr;
  LinkSmall* advancedLink = nullptr;
  Row* rows[2] = {};

private:
  Sequencer* current();
};
