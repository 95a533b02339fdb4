// The data analyzer's display units: six quantities, each by its logged unit, with the units
// into which the analyzer converts its values. Every change goes into the analyzer at once.
#pragma once

#include "runtime/fwstring.h"
#include "telemetry/analyzerstate.h"
#include "ui/form.h"

class Selectbox;

class FormDataAnalyzerConfig : public Form {
public:
  AnalyzerState* analyzer;
  Selectbox* boxes[AnalyzerState::kUnits] = {};
  String temperatureTexts[2];
  String* temperatureList[2] = {};
  String titleText;

  explicit FormDataAnalyzerConfig(AnalyzerState* analyzer);
  bool buttonClicked(ButtonCode code, int count) override;
  static void selectedIndexChanged(void* context, FormComponent* sender);
};
