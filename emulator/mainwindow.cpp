#include "mainwindow.h"

#include "corvinaprofile.h"
#include "driver_display.h"
#include "firmwarehost.h"
#include "firmwarethread.h"
#include "hal/hal.h"
#include "serialmonitor.h"

#include <QHBoxLayout>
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
  start(driver_, new MyThread());
  serialMonitor_ = new SerialMonitor(statusBar());
  statusBar()->addPermanentWidget(serialMonitor_);

  // "Reload Lua" asks the firmware thread to restart the model's apps on its next tick.
  if (auto* bar = findChild<QHBoxLayout*>("consoleBar")) {
    auto* reload = new QPushButton(tr("Reload Lua"), this);
    reload->setObjectName("btnReload");
    reload->setFocusPolicy(Qt::NoFocus);
    bar->insertWidget(bar->count() - 1, reload);
    connect(reload, &QPushButton::clicked, this, &MainWindow::on_btnReload_clicked);
  }
}

void MainWindow::on_btnReload_clicked() { LuaReloadRequest.store(1); }

// The firmware thread's text for the log pane, passed as a copy to the GUI thread.
extern "C" void txLogAppend(const char* text) {
  if (!window || !text) return;
  QMetaObject::invokeMethod(window, "appendLog", Qt::QueuedConnection,
                            Q_ARG(QString, QString::fromUtf8(text)));
}
