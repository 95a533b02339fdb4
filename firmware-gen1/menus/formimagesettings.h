// "Model Image & Colors": the model's picture, its colour scheme and the main screen's
// background picture with its transparency; the model picture is shown beside the rows. Also
// the first step of the new-model sequence (Back and Next on F1 and F5 there).
#pragma once

#include <stdint.h>

#include "menus/modelsetup.h"
#include "runtime/fwstring.h"

class CharSelectbox;
class Buttonbox;
class Intbox;
class LinkSmall;
class Row;

class FormImageSettings : public SetupStepForm {
public:
  static constexpr int kContentWidth = 170;
  static constexpr int kPictureTop = 10;
  static constexpr uint32_t kFrameColor = 0xFF777777u;

  // Null: the active model.
  explicit FormImageSettings(Model* model);
  ~FormImageSettings() override;
  static Form* instance(void*) { return new FormImageSettings(nullptr); }

  void buildMenu();
  bool buttonClicked(ButtonCode code, int count) override;
  void printForm(DisplayAdapter* adapter) override;
  int getTimeout() override { return 0; }

  // The background picture's opacity for a transparency of 0-100 %.
  static uint8_t backgroundOpacity(int transparency);

  LinkSmall* imageLink = nullptr;
  CharSelectbox* colorBox = nullptr;
  Buttonbox* backgroundButton = nullptr;
  LinkSmall* backgroundLink = nullptr;
  Row* transparencyRow = nullptr;
  Intbox* transparencyBox = nullptr;

private:
  static void selectedIndexChanged(void* form, FormComponent* sender);
  static void colorIndexChanged(void* form, FormComponent* sender);
  static void buttonIndexChanged(void* form, FormComponent* sender);
  static void transparencyIndexChanged(void* form, FormComponent* sender);
  // Shows the background rows while the background picture is on.
  void showBackgroundRows();
  String title_, percent_;
};
