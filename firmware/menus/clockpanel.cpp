/*
 * Builds the fixed choices of the clock panel and translates between a list index and the three
 * model fields that store the choice. An entry is recognised by id, parameter and kind together,
 * not by a stored position, so the list may be built differently each time.
 */
#include "menus/clockpanel.h"

#include "model/model.h"
#include "runtime/locale.h"

namespace {

struct FixedEntry {
  uint8_t param;
  int message;
};
// "Default (display clock)", "Voltage Rx", "Antenna", "Model Time".
const FixedEntry kFixed[4] = {{0, 583}, {4, 258}, {2, 377}, {10, 446}};

}  // namespace

void appendClockPanelFixed(Vector<String*>& names, Vector<TimerTelemList>& entries) {
  for (const FixedEntry& f : kFixed) {
    String* name = new String(locale.get(LocaleMessages(f.message)));
    const int before = names.count;
    names.append(name);
    // An append that did not grow the list has failed: the name is freed here and the loop ends
    // before an entry is added that would have no name beside it.
    if (names.count == before) {
      delete name;
      return;
    }
    entries.append(TimerTelemList(DISPLAYED_SYSTEM, 0, f.param));
  }
}

int clockPanelIndex(Model* model, const Vector<TimerTelemList>& entries) {
  int found = 0;
  model->startEditing();
  for (int i = 0; i < entries.count; ++i) {
    const TimerTelemList& e = entries.data[i];
    if (uint32_t(e.id) == model->clockId && e.param == model->clockParameter && e.kind() == model->clockType)
      found = i;
  }
  // Closes the bracket with false because the model was only read.
  model->finishEditing(false);
  return found;
}

void storeClockPanel(Model* model, const Vector<TimerTelemList>& entries, int index) {
  model->startEditing();
  if (index < 0 || index >= entries.count) {
    model->clockId = 0;
    model->clockParameter = 0;
    model->clockType = 2;
  } else {
    const TimerTelemList& e = entries.data[index];
    model->clockId = uint32_t(e.id);
    model->clockParameter = e.param;
    model->clockType = e.kind();
  }
  model->finishEditing(true);
}
