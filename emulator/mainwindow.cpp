/*
 * Assembles the simulator's main window and opens the tool windows. The constructor prepares the
 * firmware memory, creates the display, menus and status bar widgets, then passes the display and
 * a new firmware thread to start(). Apart from the tests, the tool slots create their window on
 * demand and keep no pointer to it, so windows shown without blocking delete themselves on close.
 */
#include "mainwindow.h"

#include "audiotester.h"
#include "corvinaprofile.h"
#include "driver_display.h"
#include "expressiontester.h"
#include "firmwarehost.h"
#include "firmwarethread.h"
#include "fontconv/fontconverter.h"
#include "hal/hal.h"
#include "helpwindow.h"
#include "toolmenus.h"
#include "imageconverter.h"
#include "localeconverter.h"
#include "localedevconverter.h"
#include "selfcheck.h"
#include "voicetester.h"
#include "serialmonitor.h"

#include <QAction>
#include <iterator>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QPushButton>
#include <QStatusBar>

#include "lua/lua.h"

MainWindow* window = nullptr;

MainWindow::MainWindow(QWidget* parent)
    : EmulatorWindow(corvinaProfile(), FirmwareHost::hooks(), parent) {
  prepareFirmwareMemory();
  driver_ = new DisplayDriver();
  driver_->setFixedSize(hal::kScreenWidth, hal::kScreenHeight);
  buildToolMenus();
  // Everything the window holds is in place before start() fixes its size.
  serialMonitor_ = new SerialMonitor(statusBar());
  statusBar()->addPermanentWidget(serialMonitor_);
  addReloadButton(&LuaReloadRequest);
  start(driver_, new MyThread());
}

void MainWindow::buildToolMenus() {
  // The first string of an entry is the middle of a slot name: actionTests belongs to
  // on_actionTests_triggered, so rename both together.
  static const ToolEntry kTools[] = {
      {"actionBMP_converter", "BMP converter", true},
      {"actionFont_converter", "Font converter", true},
      {"actionLocalization", "Localization", false},
      {"actionDevice_Localization", "Device Localization", false},
      {"actionTests", "Tests (debug console)", true},
      {"actionAudio_tester", "Audio tester", true},
      {"actionVoice_Tester", "Voice Tester", false},
      {"actionExpression_evaluator", "Expression evaluator", true},
  };
  ::buildToolMenus(this, kTools, int(std::size(kTools)));
}

void MainWindow::on_actionExpression_evaluator_triggered() {
  auto* d = new ExpressionTester(this);
  d->setAttribute(Qt::WA_DeleteOnClose);
  d->show();
}

void MainWindow::on_actionBMP_converter_triggered() {
  // Lives on the stack because exec() blocks until the dialog closes; it needs no delete-on-close.
  ImageConverter d(this);
  d.exec();
}

void MainWindow::on_actionFont_converter_triggered() {
  auto* d = new FontConverter(this);
  d->setAttribute(Qt::WA_DeleteOnClose);
  d->show();
}

void MainWindow::on_actionAudio_tester_triggered() {
  // Has no parent, so it is a separate top-level window: closing it deletes it, deleting the main
  // window does not.
  auto* w = new AudioTester();
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->showNormal();
}

void MainWindow::on_actionTests_triggered() {
  Test::testString();
  Test::testVector();
  Test::testComponents();
  // Ends the application's event loop once the output is printed; the three results are not used.
  QCoreApplication::quit();
}

void MainWindow::on_actionVoice_Tester_triggered() {
  auto* d = new Voicetester(this);
  d->setAttribute(Qt::WA_DeleteOnClose);
  d->showNormal();
}

void MainWindow::on_actionLocalization_triggered() {
  auto* w = new Localeconverter();
  w->setAttribute(Qt::WA_DeleteOnClose);
  // Blocks input to the application's other windows while it is open, though this slot returns at
  // once.
  w->setWindowModality(Qt::ApplicationModal);
  w->showNormal();
}

void MainWindow::on_actionDevice_Localization_triggered() {
  auto* w = new localeDevConverter();
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->showNormal();
}

void MainWindow::on_actionAbout_triggered() {
  auto* w = new HelpWindow(profile().version);
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->showNormal();
}


// The firmware thread's text for the log pane, passed as a copy to the GUI thread.
extern "C" void txLogAppend(const char* text) { EmulatorWindow::postLog(window, text); }
