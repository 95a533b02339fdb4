// The start-up form: the start-up picture, then (half a second later) the boot sequence:
// settings, the start-up question, calibration, the last model, its start-up checks; any step
// may open further forms on top. When the sequence has run the form closes itself and the main
// screen follows.
#pragma once

#include <stdint.h>

#include "ui/form.h"

// What the boot sequence asks of the model layer, which fills these at start-up. A null entry
// stands for a layer that is not built: its step is passed over (the firmware thread does
// not start while one is null; a test of the boot alone fills what it needs).
struct StartupHooks {
  void (*detectControls)() = nullptr;
  // "./Calib.jsn" into the control set: 0 or a file result code.
  int (*loadCalibration)() = nullptr;
  // True while a model is active (a form of the sequence loaded or created one).
  bool (*modelActive)() = nullptr;
  // Loads the configured model file into the active model: 0 or a result code.
  int (*loadModel)(const char* fileName) = nullptr;
  // True when the active model's controls differ from the transmitter's.
  bool (*controlsDiffer)() = nullptr;
  // The Lua applications of the settings: 0 or a result code.
  int (*loadLuaApps)() = nullptr;
};
StartupHooks& startupHooks();

class FormLoad : public Form {
public:
  static constexpr int kBootDelayMs = 500;

  FormLoad();
  ~FormLoad() override;

  bool buttonClicked(ButtonCode, int) override { return false; }
  bool timerCallback() override;
  int getTimeout() override { return kBootDelayMs; }
  int64_t returnValue() override { return 0; }
  void printForm(DisplayAdapter* adapter) override;

  void initSystem();
};

// The start-up picture, 320 x 85 from the top of the surface, with the series logo on its
// right (the main screen shows it too, above an empty page).
void drawLogoTop(DisplayAdapter* a);

// The text shown for a result code of a file operation (message 313 + code).
const char* resultText(int code);
