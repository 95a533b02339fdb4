// corvina-sim's main window: the shared emulator window with the 480 x 480 display driver and
// the second-generation firmware thread.
#pragma once

#include "emulatorwindow.h"

class DisplayDriver;
class SerialMonitor;

class MainWindow : public EmulatorWindow {
  Q_OBJECT
public:
  explicit MainWindow(QWidget* parent = nullptr);

  DisplayDriver* displayDriver() const { return driver_; }
  SerialMonitor* serialMonitor() const { return serialMonitor_; }

  // The developer tools of the Tools menu and the About box; public so tests reach them
  // although start-up removes most of their menu entries.
public slots:
  void on_actionExpression_evaluator_triggered();
  void on_actionAbout_triggered();
  void on_actionBMP_converter_triggered();
  void on_actionFont_converter_triggered();
  void on_actionAudio_tester_triggered();
  void on_actionTests_triggered();
  void on_actionVoice_Tester_triggered();
  void on_actionLocalization_triggered();
  void on_actionDevice_Localization_triggered();

private slots:

private:
  void buildToolMenus();

  DisplayDriver* driver_ = nullptr;
  SerialMonitor* serialMonitor_ = nullptr;
};

// The one main window.
extern MainWindow* window;
