#include "mainwindow.h"

#include "firmwarethread.h"
#include "fontconv/fontconverter.h"
#include "helpwindow.h"
#include "lcdwidget.h"
#include "localeconverter.h"
#include "lua/lua.h"
#include "marlethost.h"
#include "runtime/sdram.h"
#include "serialmonitor.h"
#include "toolmenus.h"
#include "voicetester.h"

#include <QStatusBar>
#include <iterator>

MainWindow* window = nullptr;

// The emulated SDRAM becomes the firmware's pool once per process, before its thread runs.
void prepareFirmwareMemory() {
  static const bool ready = init_memory_pool(kSdramSize, sdram_heap) > 0;
  (void)ready;
}

MainWindow::MainWindow(QWidget* parent)
    : EmulatorWindow(MarletHost::profile(), MarletHost::hooks(), parent) {
  prepareFirmwareMemory();
  lcd_ = new LcdWidget(MarletHost::frame());
  static const ToolEntry kTools[] = {
      {"actionLocalization", "Localization", false},
      {"actionVoice_Tester", "Voice Tester", false},
  };
  buildToolMenus(this, kTools, int(std::size(kTools)));
  // The serial port of the bus bridge is chosen in the status bar. Everything the window holds
  // is in place before start() fixes its size.
  statusBar()->addPermanentWidget(new SerialMonitor(statusBar()));
  addReloadButton(&LuaReloadRequest);
  start(lcd_, new MyThread());
}

// The firmware thread's text (the Lua console) for the log pane.
extern "C" void txLogAppend(const char* text) { EmulatorWindow::postLog(window, text); }

void MainWindow::on_actionFont_converter_triggered() {
  auto* d = new FontConverter(this);
  d->setAttribute(Qt::WA_DeleteOnClose);
  d->show();
}

void MainWindow::on_actionLocalization_triggered() {
  auto* w = new Localeconverter();
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->setWindowModality(Qt::ApplicationModal);
  w->showNormal();
}

void MainWindow::on_actionVoice_Tester_triggered() {
  auto* d = new Voicetester(this);
  d->setAttribute(Qt::WA_DeleteOnClose);
  d->showNormal();
}

void MainWindow::on_actionAbout_triggered() {
  auto* w = new HelpWindow(profile().version);
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->showNormal();
}
