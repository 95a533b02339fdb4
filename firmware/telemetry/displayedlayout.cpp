/*
 * Matches windows to pick-list entries, edits the window lists of the flight modes and works out
 * page starts. storeWindow and swapWindows walk the flight modes and skip all but the shown one
 * unless the common-layout flag is set. toggleCommonLayout flips just that flag, so after setting
 * it confirmCommonLayout has to follow, to copy the lists or clear the flag again. pageBreaks is
 * separate and works on a plain array.
 */
#include "telemetry/displayedlayout.h"

#include "model/model.h"
#include "telemetry/picklist.h"

namespace displayedlayout {

namespace {

// A double window at the place counter: 1 -> 4; 5 starts a new page with 2; else + 2.
void doubleWindow(int* units, bool* mark) {
  // The counter is 0 to 5 here, because pageBreaks turns a full page into 0 first.
  if (*units == 1) {
    *units = 4;
  } else if (*units == 5) {
    *mark = true;
    *units = 2;
  } else {
    *units += 2;
  }
}

}  // namespace

int choiceOf(const Vector<TimerTelemList>& choices, const TimerTelemList& item) {
  const int kind = item.kind();
  // Kinds above 4 are treated like an empty window.
  if (kind == 0 || kind > 4) return 0;
  for (int i = 0; i < int(choices.count); ++i) {
    const TimerTelemList& c = choices.data[i];
    if (c.kind() != kind || c.id != item.id) continue;
    // Kind 1 is matched by its identifier alone. Among equal entries the first wins.
    if (kind >= 2 && c.param != item.param) continue;
    return i;
  }
  return 0;
}

SizeChoices sizeChoices(Model* model, const TimerTelemList& item) {
  if (isTerminalWindow(item)) return model->isDual() ? SIZE_TERMINAL : SIZE_NONE;
  // A size of 0 leaves the choice to the user; other values bring their own size or have none.
  if (item.kind() == 4) return picklist::luaValueSize(item) == 0 ? SIZE_NO_YES : SIZE_NONE;
  return SIZE_NO_YES;
}

bool commonLayout(Model* model) { return (model->globalBits & Model::GB_G_TELEM) != 0; }

int windowCount(Model* model, int mode) {
  FlightMode* m = model->getFlightMode(mode);
  return m ? int(m->displayedItems.count) : 0;
}

bool listFull(Model* model, int mode) { return windowCount(model, mode) >= FlightMode::kMaxDisplayedItems; }

void storeWindow(Model* model, int shownMode, int index, const TimerTelemList& choice, bool doubleSize) {
  const int n = windowCount(model, shownMode);
  if (index < 0 || index >= n) return;
  const bool common = commonLayout(model);
  for (int m = 0; m < model->flightModeCount; ++m) {
    if (!common && m != shownMode) continue;
    FlightMode* mode = model->getFlightMode(m);
    // In a list of another length the same position may hold a different window, so it is left
    // alone.
    if (!mode || int(mode->displayedItems.count) != n) continue;
    TimerTelemList& item = mode->displayedItems.data[index];
    // Keeps the upper four bits, puts the kind in the low three and the double size in bit 3: 0x52
    // with kind 3 and double size becomes 0x5B.
    item.kindFlags = uint8_t((item.kindFlags & 0xF0) | (choice.kind() & 0x07) | (doubleSize ? 0x08 : 0));
    item.id = choice.id;
    item.param = choice.param;
  }
}

void swapWindows(Model* model, int shownMode, int a, int b) {
  const bool common = commonLayout(model);
  for (int m = 0; m < model->flightModeCount; ++m) {
    if (!common && m != shownMode) continue;
    FlightMode* mode = model->getFlightMode(m);
    // Tests the lower bound of a and the upper bound of b, which covers both just because a is
    // below b.
    if (!mode || a < 0 || b >= int(mode->displayedItems.count)) continue;
    const TimerTelemList t = mode->displayedItems.data[a];
    mode->displayedItems.data[a] = mode->displayedItems.data[b];
    mode->displayedItems.data[b] = t;
  }
}

bool toggleCommonLayout(Model* model) {
  model->globalBits ^= Model::GB_G_TELEM;
  return commonLayout(model);
}

void confirmCommonLayout(Model* model, int shownMode, bool yes) {
  if (!yes) {
    model->globalBits &= uint8_t(~Model::GB_G_TELEM);
    return;
  }
  const FlightMode* shown = model->getFlightMode(shownMode);
  if (!shown) return;
  for (int m = 0; m < model->flightModeCount; ++m) {
    FlightMode* other = model->getFlightMode(m);
    // Emptying the shown list would destroy the source of the copy.
    if (!other || other == shown) continue;
    other->displayedItems.count = 0;  // plain records
    for (int i = 0; i < int(shown->displayedItems.count); ++i) other->displayedItems.append(shown->displayedItems.data[i]);
  }
}

// marks needs room for count entries. The first window is never marked. A single and two doubles
// count 1, 4, 6, so the window after them starts a page.
void pageBreaks(const TimerTelemList* items, int count, bool* marks) {
  int units = 0;
  for (int i = 0; i < count; ++i) {
    const TimerTelemList& item = items[i];
    bool mark = false;
    if (units == kPageUnits) {
      units = 0;
      mark = true;
    }
    if (isTerminalWindow(item)) {
      if (units != 0) mark = true;
      // A terminal window leaves two places, enough for two singles or one double.
      units = 4;
    } else if (item.kind() == 4) {
      const int size = picklist::luaValueSize(item);
      if (size < 0) {
        // no such value: takes no room
      } else if (size == 1 || (size == 0 && !item.doubleSize())) {
        units += 1;
      } else if (size == 0 || size == 2) {
        doubleWindow(&units, &mark);
      } else {
        if (units != 0) mark = true;
        // Fills the page, so the next window starts another.
        units = kPageUnits;
      }
    } else if (item.doubleSize()) {
      doubleWindow(&units, &mark);
    } else {
      units += 1;
    }
    marks[i] = mark;
  }
}

}  // namespace displayedlayout
