// The slide show: the JPEG and PNG pictures of one folder full screen, each fading in and the
// next after 5 s; Up/Down (F3/F2) step, F1 a small menu to pick a picture, F5/ESC close. Status
// bar and soft keys hide while a picture shows and come back for 2 s with any key. Opened
// without a path it starts from the folder kept in "./Images.jsn" and saves it on closing.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "runtime/media.h"
#include "ui/form.h"

class Spacer;
class LinkSmall;

class FormImageData : public Form {
public:
  static constexpr int kSlideMs = 5000;
  static constexpr int16_t kOverlayTicks = 100;
  static const char* const kDataFile;  // "./Images.jsn"
  static const char* const kStartPath;  // "./Img"

  int32_t loadResult = 0;
  Form* savedHeader = nullptr;
  int32_t slideTime = 0;
  int16_t fade = 0;
  int16_t overlayCountdown = 0;
  Media::MediaImage picture;
  String path;
  uint8_t drawn = 0;
  uint8_t browseMode = 0;
  uint8_t savedMargin = 0;
  Spacer* spacer = nullptr;
  LinkSmall* selectLink = nullptr;

  explicit FormImageData(const char* path);
  ~FormImageData() override;
  static Form* instance(void*) { return new FormImageData(nullptr); }

  int16_t getTimeout() override { return 20; }
  bool timerCallback() override;
  void printForm(DisplayAdapter* surface) override;
  bool buttonClicked(ButtonCode code, int count) override;

  void buildMenu();
  void enableButtons();
  void hideOverlay();
  void getNextFile(bool backwards);
  void loadPicture();
  void loadData();
  int saveData();
  bool menuVisible() const;
  void showMenu(bool visible);
  static void selectedIndexChanged(void* context, FormComponent* sender);

private:
  void stepPicture(bool backwards);
};
