// marlet-sim's main window: the shared emulator window with the 320 x 240 LCD and the
// first-generation firmware thread.
#pragma once

#include "emulatorwindow.h"

class LcdWidget;

class MainWindow : public EmulatorWindow {
  Q_OBJECT
public:
  explicit MainWindow(QWidget* parent = nullptr);

  LcdWidget* lcdWidget() const { return lcd_; }

public slots:
  // The developer's font converter; the window offers no entry for it.
  void on_actionFont_converter_triggered();
  // The Tools and Help menus.
  void on_actionLocalization_triggered();
  void on_actionVoice_Tester_triggered();
  void on_actionAbout_triggered();

private:
  LcdWidget* lcd_ = nullptr;
};

// Makes the emulated SDRAM the firmware's pool, once per process.
void prepareFirmwareMemory();

// The one main window.
extern MainWindow* window;
