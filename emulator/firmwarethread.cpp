#include "firmwarethread.h"

#include "devicesimulate.h"
#include "driver_display.h"
#include "firmwaretasks.h"
#include "firmwaretrace.h"
#include "hostinputs.h"

#include <cstring>
#include <typeinfo>

#include "runtime/sdram.h"
#include "menus/modelsetup_register.h"
#include "system/firmwareservices.h"
#include "system/formload.h"
#include "hal/hal.h"
#include "ui/display.h"
#include "ui/component.h"
#include "ui/form.h"
#include "ui/font.h"
#include "ui/formheader.h"
#include "system/formmainpage.h"
#include "ui/formmanager.h"
#include "ui/frame.h"
#include "ui/wrapstoosoon.h"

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
  // A tool's task may change what the forms show.
  if (FirmwareTasks::runPending()) FormManager::invalidate();
  if (firmwareThreadBridge) firmwareThreadBridge(elapsedMs);
}

int componentsIn(FormComponent* c) {
  int n = 1;
  for (int i = 0; i < c->componentCount(); ++i)
    if (FormComponent* child = c->getComponent(i)) n += componentsIn(child);
  return n;
}

// A list under `c` still scrolls towards its focus.
bool animatingIn(FormComponent* c) {
  if (Frame* frame = dynamic_cast<Frame*>(c); frame && frame->scrollPosition != frame->scrollTarget)
    return true;
  for (int i = 0; i < c->componentCount(); ++i)
    if (FormComponent* child = c->getComponent(i); child && animatingIn(child)) return true;
  return false;
}

// The window tests' trace (firmwaretrace.h), taken at the first service of every tick.
void traceTick(const char* service) {
  if (std::strcmp(service, "FormManager::checkScreenshot") != 0) return;
  FormManager* manager = FormManager::instance();
  Form* top = manager->topForm();
  TraceFrame frame;
  frame.forms = manager->formCount();
  FirmwareTrace::takeTopForm(frame, top, [](Form* f) { return componentsIn(f); },
                             [](Form* f) { return f->isVisible(); });
  frame.status = Form::statusShowing() ? Form::statusMessage.data : nullptr;
  frame.rollover = FormComponent::ticksFromLastRollup >= FormComponent::kRolloverTicks;
  frame.wrapsTooSoon = uiWrapsTooSoon;
  for (FormComponent* c = top; c && c->focusIndex != -1; c = c->getComponent(c->focusIndex))
    if (!FirmwareTrace::addFocusStep(frame, c->focusIndex)) break;
  frame.animating = top && animatingIn(top);
  frame.ignoringHeld = manager->ignoreHeldKeys != 0;
  if (DisplayDriver* display = DisplayDriver::instance()) frame.drawn = display->frame().published();
  FirmwareTrace::tick(frame);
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
  const bool traced = FirmwareTrace::enabled();
  if (traced) FormManager::setTickProbe(traceTick);
  std::unique_ptr<FormHeader> header(new FormHeader());
  manager_->setHeader(header.get());
  installFirmwareServices();
  registerModelSetupForms();
  manager_->addForm(new FormLoad(), true);
  manager_->addForm(new FormMainPage(), true);
  manager_->setHeader(nullptr);
  if (traced) FormManager::setTickProbe(nullptr);
  FirmwareTasks::setFirmwareRunning(false);
  installBusBridge(nullptr);
  firmwareThreadBridge = nullptr;
}
