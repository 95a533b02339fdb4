/*
 * Small services for the tuning forms: a modal question, the sorted list of sound names with its
 * search, the focused list row and the soft keys of curve editors. soundChoices and findSound
 * belong together, as the search relies on the case-insensitive order the sort produces.
 */
#include "tuning/tunetexts.h"

#include <strings.h>

#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/formregistry.h"
#include "ui/formyesno.h"
#include "ui/label.h"
#include "ui/row.h"

namespace tune {

bool ask(const String* question, const String* first) {
  FormManager* fm = FormManager::instance();
  // Cleared first, so that an answer left by an earlier form cannot count as Yes.
  fm->formResult = 0;
  fm->addForm(new FormYesNo(question, first, nullptr, 0, false, 0), true);
  return fm->formResult != 0;
}

// files owns the strings and names only borrows their characters, so pointers taken from names are
// dead after the next call.
void soundChoices(Vector<String*>& files, Vector<const char*>& names) {
  for (int i = 0; i < files.count; ++i) delete files.data[i];
  files.setSize(0);
  names.setSize(0);
  // The system keeps no sound files of its own to offer: the list holds the "none" entry.
  files.append(new String(tx(TM_DOTS)));
  for (int i = 0; i < files.count; ++i) names.append(files.data[i]->data);
  for (int i = 1; i < names.count; ++i)
    for (int j = i; j > 0 && strcasecmp(names.data[j - 1], names.data[j]) > 0; --j) {
      const char* t = names.data[j];
      names.data[j] = names.data[j - 1];
      names.data[j - 1] = t;
    }
}

int findSound(const Vector<const char*>& names, const char* name) {
  // An empty list gives hi = -1, skips the loop and returns 0.
  int lo = 0, hi = names.count - 1;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    const int c = strcasecmp(names.data[mid], name);
    if (c == 0) return mid;
    if (c < 0) lo = mid + 1;
    else hi = mid - 1;
  }
  return 0;
}

int focusedRow(Frame* list) {
  if (!list->hasFocusInside() && !list->hasFocus()) return -1;
  return list->focusIndex < list->componentCount() ? list->focusIndex : -1;
}

void openOutputMonitor() { openExternalForm(EXT_RECEIVER_OUTPUT, true); }

Label* functionName(const String& label) {
  Label* name = fillsRow(new Label(label.data, false, 10, Font_Enum(0)));
  name->narrowsToFit = true;
  return name;
}

}  // namespace tune

void tune::setCurveKeys(Form& form, int selected, int count) {
  // With 5 points, 1 to 3 are inner points; 0 and 4 can only move up and down, and -1 disables all
  // four keys.
  const bool inner = selected > 0 && selected < count - 1;
  form.setButton(0, imageKey(inner), &Images::ButtonLeft);
  form.setButton(1, imageKey(inner), &Images::ButtonRight);
  form.setButton(2, imageKey(selected >= 0), &Images::ButtonDown);
  form.setButton(3, imageKey(selected >= 0), &Images::ButtonUp);
}
