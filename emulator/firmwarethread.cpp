#include "firmwarethread.h"

#include "devicesimulate.h"
#include "firmwaretasks.h"
#include "hostinputs.h"

#include "runtime/sdram.h"
#include "menus/modelsetup_register.h"
#include "system/formload.h"
#include "ui/display.h"
#include "ui/font.h"
#include "ui/formheader.h"
#include "ui/formmainpage.h"
#include "ui/formmanager.h"

void prepareFirmwareMemory() {
  static const bool ready = [] {
    init_memory_pool(kSdramSize, sdram_heap);
    Font font(Font::getFont(1));
    return true;
  }();
  (void)ready;
}

namespace {

// The installed bus bridge, run after the GUI tools' tasks on every tick.
void (*firmwareThreadBridge)(int16_t) = nullptr;

void firmwareThreadTick(int16_t elapsedMs) {
  FirmwareTasks::runPending();
  if (firmwareThreadBridge) firmwareThreadBridge(elapsedMs);
}

}  // namespace

struct MyThread::Backlight {
  Display display;
};

MyThread::MyThread() : display_(new Backlight) {}

MyThread::~MyThread() = default;

void MyThread::run() {
  // The bus bridge lives on this thread from before the first form to the end of the loop.
  std::unique_ptr<DeviceSimulate> bridge(new DeviceSimulate());
  installBusBridge(bridge.get());
  firmwareThreadBridge = txBusBridgeStep;
  txBusBridgeStep = firmwareThreadTick;
  FirmwareTasks::setFirmwareRunning(true);
  manager_ = FormManager::instance(&display_->display);
  std::unique_ptr<FormHeader> header(new FormHeader());
  manager_->setHeader(header.get());
  registerModelSetupForms();
  manager_->addForm(new FormLoad(), true);
  manager_->addForm(new FormMainPage(), true);
  manager_->setHeader(nullptr);
  FirmwareTasks::setFirmwareRunning(false);
  installBusBridge(nullptr);
  firmwareThreadBridge = nullptr;
}
