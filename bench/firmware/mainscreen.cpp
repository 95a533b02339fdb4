// A full redraw of the main screen with six items (timer, sensor, trims, flight mode,
// antennas, model time), the paging box and the status bar. One iteration is one
// FormManager::redraw, hand-over of the frame included. After the runs the frame's share of
// the 40 ms redraw budget is printed.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "benchscreen.h"
#include "benchreport.h"
#include "hal/hal.h"
#include "model/model.h"
#include "runtime/alarms.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "screen.h"
#include "testhost.h"
#include "ui/font.h"
#include "ui/formheader.h"
#include "system/formmainpage.h"
#include "ui/formmanager.h"
#include "ui/theme.h"

namespace {


void buildModel(Model* m) {
  FlightMode mode;
  m->addFlightMode(mode);
  m->flightModes[0].name.assign("Thermal");
  m->name.assign("Sparrow");
  m->stateWord = 4;
  m->modelTimeMs = (12 * 3600 + 34 * 60 + 56) * 1000ull;
  Timer t;
  t.setValues("Motor", 0, 0, Timer::TYPE_STANDARD, 0, SwitchItem(false, false), 0, 0, 0,
              SwitchItem(false, false));
  t.time = (1 * 3600 + 23 * 60 + 45) * 1000 + 600;
  m->timers.append(t);
  m->timers.data[0].id = 1;
  Telemetry sensor(0x4401, 3);
  sensor.setLabel("Altitude", 8);
  sensor.setUnit("m", 1);
  sensor.setValue(0, 1234, 1);
  m->sensors.append(sensor);
  const TimerTelemList items[] = {
      TimerTelemList(DISPLAYED_TIMER, 1),     TimerTelemList(DISPLAYED_SENSOR, 0x4401, 3),
      TimerTelemList(DISPLAYED_SYSTEM, 8),    TimerTelemList(DISPLAYED_SYSTEM, 1),
      TimerTelemList(DISPLAYED_SYSTEM, 2),    TimerTelemList(DISPLAYED_SYSTEM, 10),
  };
  for (const TimerTelemList& i : items) m->flightModes[0].displayedItems.append(i);
}

void BM_MainScreenRedraw(benchmark::State& state) {
  Card card;
  if (!card.ok()) {
    state.SkipWithError("no temporary card");
    return;
  }
  FormManager* fm = freshScreen();
  Model* m = config.getModel();
  buildModel(m);

  FormHeader header;
  fm->setHeader(&header);
  header.timerCallback();
  FormMainPage* page = new FormMainPage();
  formVec.append(page);
  fm->redraw();
  // The six items fill every slot: the logo box is left out and nothing is on a second page.
  if (page->getDisplayIndex(0, 5) != 5 || page->getMaxTelemetryIndex() != 0)
    state.SkipWithError("the items are not on one page");
  if (pixelsOtherThan(GetColor(COLOR_BACKGROUND) & 0xFFFFFF) < 100000) state.SkipWithError("the main screen drew too little");

  timeRedraws(state, fm);

  fm->setHeader(nullptr);
  fm->reset();
  ResetThemeImages();
}
BENCHMARK(BM_MainScreenRedraw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runRedrawBenchmarks(argc, argv); }
