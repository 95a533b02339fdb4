// The tail and wing mixes: "V-Tail Mix" (FormVTail), "Delta/Elevon Mix" (FormDelta) and
// "Ailevator" (FormAilevator): per servo, the share of the elevator and of the rudder or the
// aileron, in the flight mode shown or in all of them.
#pragma once

#include <stdint.h>

#include "menus/wingmix.h"
#include "runtime/fwstring.h"
#include "ui/form.h"

class Buttonbox;
class Intbox;
class Model;

class FormTailMix : public Form {
public:
  explicit FormTailMix(wingmix::Tail tail);

  void setValues();
  void setSymKey();
  static void selectedIndexChanged(void* context, FormComponent* sender);
  static void globalLocalChanged(void* context, FormComponent* sender);
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return 100; }

  wingmix::Tail tail;
  Model* model;
  int16_t shownFlightMode = -1;
  int n = 2;
  uint8_t loading = 0;
  Buttonbox* scopeButton = nullptr;
  Intbox* boxes[2][4] = {};  // row 0 the elevator, row 1 the rudder or aileron

private:
  String title_, sym_, ok_, rowNames_[2], captions_[4];
};

class FormVTail : public FormTailMix {
public:
  FormVTail() : FormTailMix(wingmix::VTAIL) {}
  static Form* instance(void*) { return new FormVTail(); }
};

class FormDelta : public FormTailMix {
public:
  FormDelta() : FormTailMix(wingmix::DELTA) {}
  static Form* instance(void*) { return new FormDelta(); }
};

class FormAilevator : public FormTailMix {
public:
  FormAilevator() : FormTailMix(wingmix::AILEVATOR) {}
  static Form* instance(void*) { return new FormAilevator(); }
};
