// The window that stands in for a transmitter's case, shared by both emulators: the LCD view,
// keys, sticks, sliders and switch widgets, the Lua console and the serial status; it prepares
// the data folder, starts the firmware thread on its first 20 ms tick and ends the program
// when the firmware has turned off. A program gives its title, settings version, language
// list and data folder (EmulatorProfile), its LCD widget, its firmware thread and the few
// firmware states the window reads (FirmwareHooks).
#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QMainWindow>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "hostinputs.h"
#include "lcdview.h"

namespace Ui {
class MainWindow;
}
class QGraphicsProxyWidget;
class QSlider;
class QThread;
class QTimer;
class SxControl;

struct EmulatorProfile {
  QString title;
  // The settings version ("version" of "Config.jsn") that leaves the data folder as it is.
  QString version;
  // Language tables seeded into the data folder, in this order.
  QStringList languages;
  // The data folder under the configuration location's "Korvan-Studio".
  QString dataFolder;
  // When above 0, a key mask still set this long after the last keyboard press is cleared
  // (a release lost while the window had no focus); 0: keys are let go by their release only.
  qint64 keyLatchMs = 0;
};

// What the window reads of the firmware; each is safe to call from the GUI thread at any time,
// also while the window is being destroyed.
struct FirmwareHooks {
  std::function<int(int i)> switchType;  // control type of switch widget i (HostInputs numbering)
  std::function<bool()> turningOff;
  std::function<void()> setTurnOff;
  std::function<uint8_t()> terminalKeys;  // the terminal device's key byte
  // Switches the transmitter off without asking, saving as its power form does; may be empty.
  std::function<void()> requestPowerOff;
  // Told of a close beside the power key's tap; may be empty.
  std::function<void()> requestClose;
};

class EmulatorWindow : public QMainWindow {
  Q_OBJECT
public:
  // The first tick starts the firmware; the ticks after it follow the switch types, file
  // requests and lost key releases (the LCD repaints when the firmware wakes it).
  static constexpr int kTickMs = 20;
  static constexpr int kLaterTickMs = 100;
  static constexpr int kSwitches = HostInputs::kSwitchCount;

  EmulatorWindow(const EmulatorProfile& profile, const FirmwareHooks& hooks,
                 QWidget* parent = nullptr);
  ~EmulatorWindow() override;

  // Key bits of the mask; GUI thread only. Both show the mask in the status bar.
  void setButton(uint32_t code);
  void clrButton(uint32_t code);

  // Raw position of input 0-25 as the firmware reads it (the GUI thread's mirror).
  int getValue(int index) const;

  SxControl* switchWidget(int i) const { return switches_.value(i); }
  QSlider* slider(int index) const;
  QWidget* lcd() const { return lcd_; }
  bool firmwareStarted() const { return !first_; }
  const EmulatorProfile& profile() const { return profile_; }
  QString dataFolder() const;
  // Hands text of the firmware thread to the window's log pane (a queued copy); a null
  // window or text is ignored. Any thread.
  static void postLog(EmulatorWindow* window, const char* text);

public slots:
  void tickEvent();
  void appendLog(const QString& text);
  // The program is asked to end (a signal): the transmitter switches off and saves, and the
  // program ends when the firmware has stopped. Asked again, or with no firmware running, the
  // program ends at once.
  void endOnRequest();

protected:
  // Called once by the program's window: shows the LCD widget (which the window deletes) at one
  // screen pixel per LCD pixel, prepares and enters the data folder and starts the tick; the
  // firmware thread starts on the first tick.
  void start(LcdView* lcd, QThread* firmware);
  // A button of the Lua console's bar, before its Clear button: "Reload Lua" asks the
  // firmware thread to restart the model's apps on its next tick (the flag it serves).
  void addReloadButton(std::atomic<uint8_t>* request);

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
  // Switches the firmware off when the GUI thread calls exit() (see the source).
  struct ExitGuard;
  static ExitGuard& exitGuard();
  void stopFirmwareAtExit();
  void setUpView();
  void setUpInputs();
  // The trace's places of the window's keys on the screen.
  void traceKeyPlaces();
  void fitViewToScreen();
  void showButtons(bool withTerminalKeys);
  void openModelFile();
  QString cardPathOf(const QString& chosen) const;
  static constexpr const char* kImportFolder = "Import";

  const EmulatorProfile profile_;
  const FirmwareHooks hooks_;
  std::unique_ptr<Ui::MainWindow> ui;
  QTimer* timer_ = nullptr;
  QElapsedTimer keyLatch_;
  LcdView* lcd_ = nullptr;
  QGraphicsProxyWidget* proxy_ = nullptr;
  std::unique_ptr<QThread> thread_;
  QList<SxControl*> switches_;
  bool first_ = true;
  bool fileDialogOpen_ = false;
  bool endRequested_ = false;
};
