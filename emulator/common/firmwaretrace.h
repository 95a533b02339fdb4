// The emulators' trace for window tests. With KORVAN_EMULATOR_TRACE set, the program writes to
// its standard output, at the start of the firmware's tick after the one that read the keys,
// handled them and drew, each change of:
//   keys <hex mask>          the key mask the firmware's key dispatch took
//   form <open> <class> <title>   the forms open and the one on top ("-" for none)
//   status <text>            the status message ("status -" once it has gone)
//   components <n>           the components the top form holds (rows that come in later)
//   visible 1|0              whether the top form is shown ("0" while it waits for what it
//                            shows, say a device's values)
//   rollover 1|0             whether a move past the end of a list would wrap around yet (the
//                            firmware wraps only some redraws after the focus last moved)
//   toosoon <n>              the moves past the end of a list that came too soon to wrap
//   focus <i>[.<j>...]|-     the focused component of the top form: the index of each
//                            container's focused child from the form down ("-": none)
//   clock <s>                the firmware's running time in whole seconds (a test that
//                            checks that nothing moves waits for some of them to pass)
//   animating 1|0            whether a list of the top form still scrolls towards its focus
//   held 1|0                 whether the key dispatch passes over the keys down now until all
//                            are let go (keys held from before a form came): a key pressed
//                            while it says 1 is not taken
//   drawn <n>                the frames the firmware has published so far
// and, from the window's thread once it has painted a new frame on the screen,
//   shown <n>                the published frame the LCD view shows
// and, from the window's thread, each change of
//   lcd <x> <y>              where the LCD view's top-left pixel stands on the screen
//   keyat <hex code> <x> <y> where the centre of the window's key of that key code stands
// Window tests wait on these lines instead of a clock. Both firmware generations fill one
// TraceFrame from their form stack; the lines are written here.
#pragma once

#include <stdint.h>

#include <string>
#include <typeinfo>

struct TraceFrame {
  int forms = 0;
  const std::type_info* top = nullptr;  // the top form's class; null without a form
  const char* title = nullptr;          // null or empty: none
  const char* status = nullptr;         // null or empty: no status message up
  int components = 0;
  bool visible = false;
  bool rollover = false;
  uint32_t wrapsTooSoon = 0;
  char focus[64] = "-";  // the focus path (see "focus" above)
  bool animating = false;
  bool ignoringHeld = false;  // see "held" above
  uint32_t drawn = 0;  // frames published
};

namespace FirmwareTrace {
// KORVAN_EMULATOR_TRACE is set and not empty.
bool enabled();
// Called at the start of every tick of the firmware thread.
void tick(const TraceFrame& frame);
// Called by the window once the LCD view has painted published frame `frame`.
void shown(uint32_t frame);
// Called by the window with where the LCD view's top-left pixel stands on the screen.
void lcdAt(int x, int y);
// Called by the window with where the centre of its key for `code` stands on the screen.
void keyAt(uint32_t code, int x, int y);
// Appends ".<index>" (the first without the dot) to the frame's focus path; false when it is
// full (the path stops there).
bool addFocusStep(TraceFrame& frame, int index);
// The top form's part of the frame (either generation's forms: a `title` String); the
// components and whether it shows are the generation's to count.
template <class Form, class Count, class Shown>
void takeTopForm(TraceFrame& frame, Form* top, Count components, Shown visible) {
  if (!top) return;
  frame.top = &typeid(*top);
  frame.title = top->title ? top->title->data : nullptr;
  frame.components = components(top);
  frame.visible = visible(top);
}
}  // namespace FirmwareTrace
