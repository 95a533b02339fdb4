#include "mainwindow.h"

#include "corvinaprofile.h"
#include "driver_display.h"
#include "firmwarehost.h"
#include "firmwarethread.h"
#include "hal/hal.h"
#include "serialmonitor.h"

#include <QStatusBar>

MainWindow* window = nullptr;

MainWindow::MainWindow(QWidget* parent)
    : EmulatorWindow(corvinaProfile(), FirmwareHost::hooks(), parent) {
  prepareFirmwareMemory();
  driver_ = new DisplayDriver();
  driver_->setFixedSize(hal::kScreenWidth, hal::kScreenHeight);
  start(driver_, new MyThread());
  serialMonitor_ = new SerialMonitor(statusBar());
  statusBar()->addPermanentWidget(serialMonitor_);
}
