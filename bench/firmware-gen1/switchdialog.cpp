// The switch assignment dialog of marlet-sim, redrawn with its source menu open on the channel
// group (sixteen rows with live value bars, refreshed by its timer) and with the menu hidden
// on an assigned switch, as shares of the 40 ms redraw budget.
#include "benchreport.h"
#include "system-screens/systemhooks.h"
#include "model/model.h"
#include "model/modelhooks.h"
#include "runtime/colorprofile.h"
#include "runtime/config.h"
#include "screen.h"
#include "testhost.h"
#include "ui/forminputbox2.h"
#include "ui/formmanager.h"
#include "ui/uihooks.h"

#include <benchmark/benchmark.h>

namespace {

// The dialog on the form stack (its loop ends at once: the transmitter is turning off).
FormInputBox2* openDialog(Display* display, SwitchItem* item) {
  testhost::ensureSdramPool();
  config.reset();
  installModelHooks();  // the current model the sources are read from
  config.controls.detectControls();
  FormManager* fm = FormManager::instance(display);
  auto* dialog = new FormInputBox2(item);
  uiHooks().turningOff = [] { return true; };
  fm->addForm(dialog, true);
  return dialog;
}

void BM_DialogWithSourceMenu(benchmark::State& state) {
  installSystemHooks();  // the hooks the program installs at start
  Display display;
  SwitchItem item(true, false);
  FormInputBox2* dialog = openDialog(&display, &item);
  dialog->buttonClicked(BTN_F1, 1);
  dialog->submenu = switchassign::GROUP_CHANNEL;
  dialog->buildMenu();
  FormManager* fm = FormManager::instance(nullptr);
  for (auto _ : state) {
    dialog->timerCallback();
    fm->redraw();
    benchmark::ClobberMemory();
  }
  FormManager::destroy();
  resetUiHooks();
}
BENCHMARK(BM_DialogWithSourceMenu);

void BM_DialogAssignedSwitch(benchmark::State& state) {
  installSystemHooks();  // the hooks the program installs at start
  Display display;
  SwitchItem item(false, false);
  item.setSpecialFunc(106, 1200, 0);
  openDialog(&display, &item);
  FormManager* fm = FormManager::instance(nullptr);
  for (auto _ : state) {
    fm->redraw();
    benchmark::ClobberMemory();
  }
  FormManager::destroy();
  resetUiHooks();
}
BENCHMARK(BM_DialogAssignedSwitch);

}  // namespace

int main(int argc, char** argv) { return benchreport::runPrintingShares(argc, argv, 40); }
