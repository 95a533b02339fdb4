// The first generation's main screen: one redraw with six windows (a big timer, the flight
// mode, the receiver voltage, the transmitter battery, the model time, a big trims window),
// the model box and the status bar, as a share of the 40 ms redraw budget.
#include "benchreport.h"
#include "model/model.h"
#include "model/modelhooks.h"
#include "runtime/colorprofile.h"
#include "runtime/config.h"
#include "system-screens/formmainpage.h"
#include "system-screens/modelscreens.h"
#include "system-screens/systemhooks.h"
#include "screen.h"
#include "testhost.h"
#include "ui/formheader.h"
#include "ui/formmanager.h"
#include "ui/uihooks.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

void fillMainStatus(StatusValues* v) {
  v->online = true;
  v->signal = true;
  v->txPercent1 = 90;
  v->packetAge1 = 10;
  v->flightMode = "Thermal";
  v->batteryVoltage = 395;
  v->warningVoltage = 350;
  v->batteryCharge = 71;
  v->volumes[0] = 8;
}

// The active model with its six windows on the first page.
void sixWindows() {
  Model* m = config.getModel();
  m->name.assign("Extra 330 SC");
  if (m->flightModeCount == 0) {
    FlightMode mode;
    mode.name.assign("Thermal");
    m->addFlightMode(mode);
  }
  m->globalBits = uint8_t(m->globalBits & ~Model::GB_G_TELEM);
  Timer timer;
  timer.name.assign("Flight");
  timer.time = 123456;
  m->startEditing();
  m->addTimer(timer);  // timer 1, which also adds its window
  m->finishEditing(false);
  while (m->getDisplayedItem(0, 0)) m->deleteDisplayedItemByIndex(0, 0);
  const TimerTelemList items[] = {
      TimerTelemList(1, 1, 0, true), TimerTelemList(3, 1), TimerTelemList(3, 4),
      TimerTelemList(3, 9),          TimerTelemList(3, 10), TimerTelemList(3, 8, 0, true)};
  for (const TimerTelemList& item : items) {
    m->addDisplayedItem(0, item.kind(), int16_t(item.id));
    const int last = m->flightModes[0].displayedItems.count - 1;
    m->getDisplayedItem(int16_t(last), 0)->kindFlags = item.kindFlags;
  }
  m->flightModes[0].trims[2].funcId = 1;
  m->flightModes[0].trims[2].value = 40;
}

void BM_MainScreenRedraw(benchmark::State& state) {
  testhost::ensureSdramPool();
  Display display;
  installSystemHooks();
  installModelHooks();
  installModelScreens();
  sixWindows();
  FormManager* fm = FormManager::instance(&display);
  uiHooks().statusValues = fillMainStatus;
  FormHeader header;
  fm->setHeader(&header);
  // The page goes on the stack and its loop ends at once (the transmitter is turning off):
  // the benchmark draws it.
  uiHooks().turningOff = [] { return true; };
  auto* page = new FormMainPage();
  fm->addForm(page, true);
  if (page->getDisplayIndex(0, 5) < 0) state.SkipWithError("the six windows are not on the page");
  for (auto _ : state) {
    fm->redraw();
    benchmark::ClobberMemory();
  }
  fm->setHeader(nullptr);
  FormManager::destroy();
  resetUiHooks();
  config.reset();
}
BENCHMARK(BM_MainScreenRedraw);

}  // namespace

int main(int argc, char** argv) {
  benchreport::TimeReporter reporter;
  if (!benchreport::runAll(argc, argv, reporter)) return 1;
  for (const auto& [name, seconds] : reporter.seconds)
    std::printf("%s: %.2f %% of the 40 ms redraw budget (%s)\n", name.c_str(), seconds / 0.040 * 100,
                reporter.kind(name).c_str());
  return 0;
}
