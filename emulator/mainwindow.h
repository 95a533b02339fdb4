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

private slots:
  void on_btnReload_clicked();

private:
  DisplayDriver* driver_ = nullptr;
  SerialMonitor* serialMonitor_ = nullptr;
};

// The one main window.
extern MainWindow* window;
