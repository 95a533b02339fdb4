// The firmware's headers come before any Qt header: Qt's keyword macros (slots) would
// rewrite them.
#include "devices/formdevices.h"
#include "audio/controlsetup.h"
#include "tuning/finetuning.h"
#include "menus/firmwarehooks.h"
#include "menus/menus.h"
#include "menus/modelsetup.h"
#include "audio/soundsetup.h"
#include "system-screens/systemsetup.h"
#include "telemetry/timerstelemetry.h"
#include "model/modelhooks.h"
#include "runtime/hookreport.h"
#include "system-screens/formload.h"
#include "system-screens/formmainpage.h"
#include "system-screens/modelscreens.h"
#include "system-screens/systemhooks.h"
#include "ui/display.h"
#include "ui/formheader.h"
#include "ui/formmanager.h"
#include "ui/framewrapstoosoon.h"

#include "devicesimulate.h"
#include "firmwarethread.h"
#include "firmwaretasks.h"
#include "firmwaretrace.h"
#include "marlethost.h"

#include <cstdio>
#include <typeinfo>

#include "hal/hal.h"

namespace {

int componentsIn(FormComponent* c) {
  int n = 1;
  for (int i = 0; FormComponent* child = c->getComponent(i); ++i) n += componentsIn(child);
  return n;
}

// A list under `c` still scrolls towards its focus.
bool animatingIn(FormComponent* c) {
  if (Frame* frame = dynamic_cast<Frame*>(c); frame && frame->isAnimating()) return true;
  for (int i = 0; FormComponent* child = c->getComponent(i); ++i)
    if (animatingIn(child)) return true;
  return false;
}

// The focused child of a container that holds one (-1: none or not a container).
int focusedChildOf(FormComponent* c) {
  if (Frame* frame = dynamic_cast<Frame*>(c)) return frame->focusedIndex;
  if (SlotRow<4>* row = dynamic_cast<SlotRow<4>*>(c)) return row->focusedIndex;
  if (SlotRow<8>* row = dynamic_cast<SlotRow<8>*>(c)) return row->focusedIndex;
  return -1;
}

// The window tests' trace (firmwaretrace.h), taken at the start of every tick.
void traceTick() {
  FormManager* manager = FormManager::instance(nullptr);
  Form* top = manager->topForm();
  TraceFrame frame;
  frame.forms = manager->formCount();
  // A form whose frame lies over a page it draws itself (the main page and its menu) shows that
  // page while the frame is hidden; any other form shows nothing until its frame is shown (the
  // new model's form while it makes the model).
  FirmwareTrace::takeTopForm(frame, top, [](Form* f) { return f->content ? componentsIn(f->content) : 0; },
                             [](Form* f) {
                               return !f->content || f->content->isVisible() ||
                                      (f->formFlags & Form::CONTENT_OPAQUE);
                             });
  const bool statusUp = messageTimeout != 0 && uint64_t(txGetTime()) < messageTimeout;
  frame.status = statusUp ? statusMessage.data : nullptr;
  frame.rollover = Frame::ticksFromLastRollup == 0;
  frame.wrapsTooSoon = frameWrapsTooSoon;
  for (FormComponent* c = top ? top->content : nullptr; c;) {
    const int index = focusedChildOf(c);
    if (index < 0 || !FirmwareTrace::addFocusStep(frame, index)) break;
    c = c->getComponent(index);
  }
  frame.animating = top && top->content && animatingIn(top->content);
  frame.ignoringHeld = manager->ignoreHeldKeys != 0;
  frame.drawn = MarletHost::frame().published();
  FirmwareTrace::tick(frame);
}

void tasksTick() { FirmwareTasks::runPending(); }

void tracedTick() {
  traceTick();
  FirmwareTasks::runPending();
}

}  // namespace

void MyThread::run() {
  Display display;
  installFirmwareForms();
  // Nothing runs while a layer's hook is missing: the program ends before the first form.
  HookReport unfilled;
  reportFirmwareHooks(unfilled);
  if (!unfilled.empty()) {
    for (int i = 0; i < unfilled.count; ++i) fprintf(stderr, "marlet-sim: hook %s is not installed\n", unfilled.names[i]);
    return;
  }
  // The bus bridge lives on this thread from before the first form until the forms are gone.
  DeviceSimulate* bridge = new DeviceSimulate();
  installBusBridge(bridge);
  FormManager* manager = FormManager::instance(&display);
  // The GUI tools' tasks run at the start of every tick, after the trace when it is taken.
  const bool traced = FirmwareTrace::enabled();
  FormManager::setTickProbe(traced ? tracedTick : tasksTick);
  FirmwareTasks::setFirmwareRunning(true);
  FormHeader header;
  manager->setHeader(&header);
  manager->addForm(new FormLoad(), true);
  manager->addForm(new FormMainPage(), true);
  manager->setHeader(nullptr);
  FormManager::setTickProbe(nullptr);
  FirmwareTasks::setFirmwareRunning(false);
  // The forms still on the stack go with the manager.
  FormManager::destroy();
  installBusBridge(nullptr);
  delete bridge;
}
