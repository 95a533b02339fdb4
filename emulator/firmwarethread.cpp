#include "firmwarethread.h"

#include "devicesimulate.h"
#include "firmwaretasks.h"
#include "hostinputs.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <typeinfo>

#include "runtime/sdram.h"
#include "menus/modelsetup_register.h"
#include "system/formload.h"
#include "hal/hal.h"
#include "ui/display.h"
#include "ui/component.h"
#include "ui/form.h"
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

// With KORVAN_EMULATOR_TRACE set, the program writes to its standard output each change of the
// key mask that the firmware has read ("keys <hex mask>") and of the form on top ("form <forms
// open> <class> <title>", "-" for none) and of the status message ("status <text>", "status -"
// once it has gone), the number of components the top form holds ("components <n>": rows that
// come in later show there), whether it is shown ("visible 1", or "0" while it waits for what
// it shows, say a device's values) and whether a move past the end of a list would wrap around yet ("rollover
// 1" or "0": the firmware wraps only some redraws after the focus last moved), at the start of the tick after the one that read the
// keys, handled them and drew: window tests wait on these lines instead of a clock.
struct KeyTrace {
  uint32_t seen = 0;
  bool pending = false;
  uint32_t printed = ~0u;
  std::string form;
  std::string status;
  int rollover = -1;
  int components = -1;
  int visible = -1;
} trace;

int componentsIn(FormComponent* c) {
  int n = 1;
  for (int i = 0; i < c->componentCount(); ++i)
    if (FormComponent* child = c->getComponent(i)) n += componentsIn(child);
  return n;
}

void traceTick(const char* service) {
  if (std::strcmp(service, "key") == 0) {
    // The key dispatch reads the mask right after this; the line waits for the next tick.
    trace.seen = buttonStates.load();
    trace.pending = true;
    return;
  }
  // The first service of every tick.
  if (std::strcmp(service, "FormManager::checkScreenshot") != 0) return;
  bool wrote = false;
  if (trace.pending && trace.seen != trace.printed) {
    std::printf("keys %x\n", unsigned(trace.seen));
    trace.printed = trace.seen;
    wrote = true;
  }
  trace.pending = false;
  FormManager* manager = FormManager::instance();
  const Form* top = manager->topForm();
  std::string form = std::to_string(manager->formCount()) + " ";
  if (top) {
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(*top).name(), nullptr, nullptr, &status);
    form += status == 0 && name ? name : typeid(*top).name();
    std::free(name);
  } else {
    form += "-";
  }
  form += " ";
  form += top && top->title && top->title->data && top->title->data[0] ? top->title->data : "-";
  if (form != trace.form) {
    std::printf("form %s\n", form.c_str());
    trace.form = form;
    wrote = true;
  }
  const std::string status = Form::statusShowing() && Form::statusMessage.data && Form::statusMessage.data[0]
                                 ? Form::statusMessage.data
                                 : "-";
  if (status != trace.status) {
    std::printf("status %s\n", status.c_str());
    trace.status = status;
    wrote = true;
  }
  const int components = top ? componentsIn(const_cast<Form*>(top)) : 0;
  if (components != trace.components) {
    std::printf("components %d\n", components);
    trace.components = components;
    wrote = true;
  }
  const int visible = top && top->isVisible() ? 1 : 0;
  if (visible != trace.visible) {
    std::printf("visible %d\n", visible);
    trace.visible = visible;
    wrote = true;
  }
  const int rollover = FormComponent::ticksFromLastRollup >= FormComponent::kRolloverTicks ? 1 : 0;
  if (rollover != trace.rollover) {
    std::printf("rollover %d\n", rollover);
    trace.rollover = rollover;
    wrote = true;
  }
  if (wrote) std::fflush(stdout);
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
  const char* traced = std::getenv("KORVAN_EMULATOR_TRACE");
  if (traced && *traced) FormManager::setTickProbe(traceTick);
  std::unique_ptr<FormHeader> header(new FormHeader());
  manager_->setHeader(header.get());
  registerModelSetupForms();
  manager_->addForm(new FormLoad(), true);
  manager_->addForm(new FormMainPage(), true);
  manager_->setHeader(nullptr);
  if (traced && *traced) FormManager::setTickProbe(nullptr);
  FirmwareTasks::setFirmwareRunning(false);
  installBusBridge(nullptr);
  firmwareThreadBridge = nullptr;
}
