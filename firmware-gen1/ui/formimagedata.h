// The picture viewer: the JPEG and PNG pictures of a folder one after the other on the whole
// screen, each fading in and the next after 5 s. F3/UP and F2/DOWN step, F1 shows a small
// options frame ("Select image >>"), F5 closes. The soft keys and the status bar come back
// for 2 s with any key. Opened without a path it starts where "./Images.jsn" says and writes
// the last picture there when closed with F5.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "runtime/media.h"
#include "ui/form.h"

class LinkSmall;

class FormImageData : public Form {
public:
  static constexpr int kSlideMs = 5000;
  static constexpr int16_t kIdleTicks = 100;
  static constexpr int kOptionsWidth = 250;

  // The picture or folder to show; null: the one "./Images.jsn" keeps (or "./Img").
  explicit FormImageData(const char* path);
  ~FormImageData() override;
  static Form* instance(void*) { return new FormImageData(nullptr); }

  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return 20; }
  void printForm(DisplayAdapter* adapter) override;

  void checkButtons();
  // The soft keys shown, the status bar back and the power form allowed.
  void enableButtons();

  String path;
  uint8_t noPath = 0;
  Media::MediaImage picture;
  int result = 0;             // of the last decoding: 0 or a file result code
  int32_t elapsed = 0;        // ms since the picture changed
  int16_t fade = 0;           // 0-255
  int16_t idle = 0;           // ticks before the soft keys hide again
  uint8_t drawn = 0;          // the current picture has been drawn once
  Form* statusBar = nullptr;  // taken off the screen while the pictures show
  uint32_t bandColor = 0;     // of the band behind the error text; 0 (none) while a picture shows
  LinkSmall* selectLink = nullptr;

private:
  // The picture of path decoded (the next one once more when it fails).
  void load();
  void step(bool backwards);
  // Full screen: no soft keys, no status bar.
  void hideButtons();
  bool optionsShown() const;
  void showOptions(bool shown);
  static void selectedIndexChanged(void* form, FormComponent* sender);
  String ok_;
};
