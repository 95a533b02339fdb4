// The first generation's form framework: a surface's text call per font, the redraw of a form
// whose frame holds 20 rows, and the status bar, as shares of the 40 ms redraw budget.
#include "benchreport.h"
#include "system-screens/systemhooks.h"
#include "runtime/colorprofile.h"
#include "runtime/fwstring.h"
#include "screen.h"
#include "testhost.h"
#include "ui/displayadapter.h"
#include "ui/formheader.h"
#include "ui/formmanager.h"
#include "ui/uihooks.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr const char* kLine = "Příliš žluťoučký kůň 12:34 7.4V";

// A row's two cells: a text and a framed value.
class Cell : public FormComponent {
public:
  explicit Cell(const char* t) : FormComponent(true), text(t) { height = 22; width = 0xFFFF; }
  void printComponent(DisplayAdapter* a, bool focused) override {
    a->setColor(GetColor(focused ? 3 : 1));
    a->string(4, 2, text, FONT_14x18);
    a->rectangle(0, 0, a->width, 22);
  }
  String text;
};

void fillStatus(StatusValues* v) {
  v->online = true;
  v->signal = true;
  v->txPercent1 = 90;
  v->packetAge1 = 10;
  v->flightMode = "Thermal";
  v->batteryVoltage = 395;
  v->warningVoltage = 350;
  v->batteryCharge = 71;
  v->volumes[0] = 8;
  v->itemKind = 2;
  v->itemIndex = 2;
}

void BM_SurfaceString(benchmark::State& state) {
  installSystemHooks();  // the hooks the program installs at start
  testhost::ensureSdramPool();
  Display display;
  DisplayAdapter root(&display);
  DisplayAdapter a(&root);
  a.setDimensions(0, 40, 320, 60);
  a.scroll(10);
  a.setColor(GetColor(1));
  const Font_Enum font = Font_Enum(state.range(0));
  for (auto _ : state) {
    a.string(2, 20, kLine, font);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SurfaceString)->DenseRange(0, 4);

void BM_FrameOf20RowsRedraw(benchmark::State& state) {
  installSystemHooks();  // the hooks the program installs at start
  testhost::ensureSdramPool();
  Display display;
  FormManager* fm = FormManager::instance(&display);
  auto* form = new Form;
  auto* frame = new Frame(320, int16_t(form->height), 8, false, true);
  for (int i = 0; i < 20; ++i) {
    auto* row = new Row(2);
    row->addComponent(new Cell("Servo travel"));
    row->addComponent(new Cell("100%"), 110);
    frame->addComponent(row);
  }
  form->setComponent(frame);
  frame->setFocus(true, 10);
  frame->disableAnimating();
  // The form goes on the stack and its loop ends at once (the transmitter is turning off):
  // the benchmark draws it.
  uiHooks().turningOff = [] { return true; };
  fm->addForm(form, true);
  for (auto _ : state) {
    fm->redraw();
    benchmark::ClobberMemory();
  }
  FormManager::destroy();
  resetUiHooks();
}
BENCHMARK(BM_FrameOf20RowsRedraw);

void BM_StatusBar(benchmark::State& state) {
  installSystemHooks();  // the hooks the program installs at start
  testhost::ensureSdramPool();
  Display display;
  uiHooks().statusValues = fillStatus;
  FormHeader header;
  DisplayAdapter root(&display);
  DisplayAdapter a(&root);
  for (auto _ : state) {
    a.setDimensions(0, 0, 320, 30);
    header.printForm(&a);
    benchmark::ClobberMemory();
  }
  resetUiHooks();
}
BENCHMARK(BM_StatusBar);

}  // namespace

int main(int argc, char** argv) {
  benchreport::TimeReporter reporter;
  if (!benchreport::runAll(argc, argv, reporter)) return 1;
  for (const auto& [name, seconds] : reporter.seconds)
    std::printf("%s: %.2f %% of the 40 ms redraw budget (%s)\n", name.c_str(), seconds / 0.040 * 100,
                reporter.kind(name).c_str());
  return 0;
}
