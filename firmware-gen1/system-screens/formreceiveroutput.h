// "Receiver Output": every output of the model, live, as bars and numbers in four views
// (percent, names, pulse width, the trainer student's inputs), refreshed every 40 ms.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"

class Intbox;
class Label;
class Model;
class Row;

class FormReceiverOutput : public Form {
public:
  enum View : uint8_t { VIEW_PERCENT = 0, VIEW_NAMES, VIEW_PULSE, VIEW_STUDENT };

  Model* model;
  uint8_t view = VIEW_PERCENT;
  int outputs = 0;
  Vector<Row*> rows;
  Vector<Label*> names;
  Vector<Intbox*> boxes;

  FormReceiverOutput();
  ~FormReceiverOutput() override;
  static Form* instance(void*);

  void setValues();
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return 40; }

  // The outputs shown: the model's, at most 16 unless its 24-channel setting is on.
  static int shownOutputs(Model* model);
  // An output of +-4000 in percent, and as a pulse width in microseconds.
  static int percentOf(int value);
  static int pulseOf(int value);
  // The view after `view` for a transmitter of `outputs` outputs in the trainer mode.
  static uint8_t nextView(uint8_t view, int outputs, int trainerMode);

private:
  void applyView();
  String title_, student_, ok_, percent_;
  Vector<String*> labels_;
};
