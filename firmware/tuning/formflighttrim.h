// "Flight Mode Trim": the per-flight-mode trim offsets of every servo of every function.
#pragma once

#include <stdint.h>

#include "model/model.h"
#include "ui/form.h"

class Buttonbox;
class Intbox32;

class FormFlightTrim : public Form {
public:
  // The pointers refer to components in the list and are replaced by each buildMenu. Entries of
  // boxes from servos on stay null.
  struct TrimRow {
    Intbox32* boxes[4] = {};
    Buttonbox* scope = nullptr;
    int servos = 0;
  };

  FormFlightTrim();
  static Form* instance(void* unused);

  void buildMenu();
  void setValues();
  void styleKeys();
  int focusedRow();
  static void indexChanged(void* context, FormComponent* sender);
  static void changedCallback(void* context, FormComponent* sender);
  static void globalLocalIndexChanged(void* context, FormComponent* sender);
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int16_t getTimeout() override { return 100; }

  Model* model;
  Frame* list;
  // The index is both row and function number; entries from rowCount on are not in use.
  TrimRow rows[Model::kMaxFunctions];
  int rowCount = 0;
  int16_t shownFlightMode = -1;
  // Non-zero while the form itself sets values, which changedCallback then ignores.
  uint8_t loading = 0;
};
