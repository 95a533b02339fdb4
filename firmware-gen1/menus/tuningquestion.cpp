/*
 * Asks a yes/no question in a modal form and reads the manager's result, where 1 means Yes. The
 * strings are locals that outlive the form because the call blocks.
 */
#include "menus/tuningquestion.h"

#include "runtime/fwstring.h"
#include "system-screens/formyesno.h"
#include "system-screens/systemhooks.h"
#include "ui/formmanager.h"

namespace {
enum : int { kTqGlobal = 207, kTqApplyChanges = 360 };
}  // namespace

bool askTuning(int question, int heading) {
  String q(text(question)), h;
  if (heading) h.assign(text(heading));
  FormManager* fm = FormManager::instance(nullptr);
  fm->addForm(new FormYesNo(&q, heading ? &h : nullptr, nullptr, 0, false, 0), true);
  return fm->result == 1;
}

bool askGoingGlobal() { return askTuning(kTqApplyChanges, kTqGlobal); }
