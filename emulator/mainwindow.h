// The emulator's main window: the LCD view, keys, sticks, sliders and switch widgets, the
// console; it prepares the data folder, starts the firmware thread on its first 20 ms tick and
// ends the program when the firmware has turned off.
#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QMainWindow>
#include <memory>

#include "ui/component.h"

namespace Ui {
class MainWindow;
}
class DisplayDriver;
class MyThread;
class QGraphicsProxyWidget;
class QSlider;
class QTimer;
class SxControl;

class MainWindow : public QMainWindow {
  Q_OBJECT
public:
  static constexpr int kTickMs = 20;
  static constexpr qint64 kKeyReleaseMs = 1000;
  static constexpr int kSwitches = 10;

  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  // Key bits of the mask; GUI thread only. Both show the mask in the status bar.
  void setButton(ButtonCode code);
  void clrButton(ButtonCode code);

  // Raw position of input 0-25 as the firmware reads it (the GUI thread's mirror).
  int getValue(int index) const;

  DisplayDriver* displayDriver() const { return driver_; }
  SxControl* switchWidget(int i) const { return switches_.value(i); }
  QSlider* slider(int index) const;
  bool firmwareStarted() const { return !first_; }

public slots:
  void tickEvent();
  void appendLog(const QString& text);

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private slots:
  void on_actionSave_screenshot_triggered();
  void on_actionClose_triggered();
  void on_actionOpen_data_folder_triggered();
  void on_pushButton_20_clicked();
  void firmwareFinished();

private:
  void setUpView();
  void setUpInputs();
  void fitViewToScreen();
  void mirror(int index, int value);
  void showButtons(bool withTerminalKeys);
  void openModelFile();
  static QString cardPathOf(const QString& chosen);
  static constexpr const char* kImportFolder = "Import";

  std::unique_ptr<Ui::MainWindow> ui;
  QTimer* timer_ = nullptr;
  QElapsedTimer keyRelease_;
  DisplayDriver* driver_ = nullptr;
  QGraphicsProxyWidget* proxy_ = nullptr;
  std::unique_ptr<MyThread> thread_;
  QList<SxControl*> switches_;
  bool first_ = true;
  bool fileDialogOpen_ = false;
};

// The one main window.
extern MainWindow* window;
