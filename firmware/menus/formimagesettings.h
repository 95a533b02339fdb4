// "Model Image & Colors": the main screen's opacity, the model picture, the colour profile
// and the background picture with its transparency, pictures chosen from "./Img".
#pragma once

#include <stdint.h>

#include "menus/setupstep.h"
#include "runtime/media.h"

class Intbox32;
class Selectbox;
class Buttonbox;
class Canvas;
class Row;
class LinkSmall;

class FormImageSettings : public SetupStepForm {
public:
  static constexpr int kThumbWidth = 225;
  static constexpr int kThumbHeight = 182;

  // Null: the current model.
  explicit FormImageSettings(Model* model);
  static Form* instance(void* unused);

  void buildMenu();
  bool buttonClicked(ButtonCode code, int count) override;
  void remove();

  static void transparencyIndexChanged(void* context, FormComponent* sender);
  static void colorIndexChanged(void* context, FormComponent* sender);
  static void buttonIndexChanged(void* context, FormComponent* sender);
  static void selectedIndexChanged(void* context, FormComponent* sender);

  void printModelImage(DisplayAdapter* surface);
  void printBgImage(DisplayAdapter* surface);
  // The 225 x 182 centre cut of the picture; empty when it cannot be loaded or scaled.
  void createBgImgThumbnail(const String& path);

  Media::MediaImage thumbnail;
  Intbox32* opacityBox = nullptr;
  Intbox32* bgTransparencyBox = nullptr;
  Selectbox* colorBox = nullptr;
  Buttonbox* bgButton = nullptr;
  Canvas* modelCanvas = nullptr;
  Canvas* bgCanvas = nullptr;
  LinkSmall* modelLink = nullptr;
  LinkSmall* bgLink = nullptr;
  Row* bgTransparencyRow = nullptr;

private:
  void showBackground(bool on);
  String linkText;
};
