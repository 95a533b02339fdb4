// The tail and wing mixes of one design: "V-Tail Mix" (FormVTail), "Ailevator"
// (FormAilevator) and "Delta/Elevon Mix" (FormDelta): per servo, how many percent of each of
// two functions it follows, in the flight mode shown.
#pragma once

#include "tuning/aerotuneform.h"
#include "tuning/flightscope.h"

class Buttonbox;

class FormTailMix : public AeroTuneForm {
public:
  // What distinguishes the three forms.
  struct Kind {
    int title;
    int tailType;
    scope::Flag (*flag)(Model*);
    const Image* picture;  // null: a spacer row instead
    bool twoBlanks;        // column labels "S1  " instead of "S1"
    int16_t secondFunction;
    int secondMessage;
    bool editArrow;
    bool columnsFromAilerons;
  };
  static const Kind kVTail, kAilevator, kDelta;

  explicit FormTailMix(const Kind& kind);

  void setValues() override;
  bool buttonClicked(ButtonCode code, int count) override;
  static void selectedIndexChanged(void* context, FormComponent* sender);
  static void globalLocalChanged(void* context, FormComponent* sender);

  const Kind& kind;
  int n = 0;
  Buttonbox* scopeButton = nullptr;
  Intbox32* boxes[2][4] = {};

private:
  String rowNames[2];
  String columnTexts[4];
};

class FormVTail : public FormTailMix {
public:
  FormVTail() : FormTailMix(kVTail) {}
  static Form* instance(void*) { return new FormVTail(); }
};

class FormAilevator : public FormTailMix {
public:
  FormAilevator() : FormTailMix(kAilevator) {}
  static Form* instance(void*) { return new FormAilevator(); }
};

class FormDelta : public FormTailMix {
public:
  FormDelta() : FormTailMix(kDelta) {}
  static Form* instance(void*) { return new FormDelta(); }
};
