// marlet-sim's data graph redrawn: three series of a minute's window (128 points each, the
// current one three pixels wide), its scales and the time labels, as a share of the 40 ms
// redraw budget; and the window reloaded from a log of 10,000 rows, as a zoom key does.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "benchreport.h"
#include "telemetry/formdatagraph.h"
#include "runtime/colorprofile.h"
#include "screen.h"
#include "testhost.h"
#include "ui/display.h"
#include "ui/displayadapter.h"

#include <benchmark/benchmark.h>

namespace {

// Two devices with three values, a row every 100 ms for 1,000 s; the card is a temporary folder
// made the working directory.
const char* graphLog() {
  static bool made = false;
  if (!made) {
    char tmpl[] = "/tmp/korvan-bench-graphXXXXXX";
    if (mkdtemp(tmpl) && chdir(tmpl) == 0) {
      if (FILE* f = fopen("g.log", "wb")) {
        std::fprintf(f, "# Bench\n000000000;0000100002;0;Rx;\n000000000;0000100002;1;U Rx;V\n"
                        "000000000;0000100002;2;Height;m\n000000000;0000300004;0;Vario;\n"
                        "000000000;0000300004;1;Climb;m/s\n");
        for (unsigned i = 0; i < 10000; ++i) {
          std::fprintf(f, "%09u;0000100002;1;1;2;%u;2;1;0;%u\n", 1000 + i * 100, 500 + i % 40, i % 300);
          std::fprintf(f, "%09u;0000300004;1;1;2;%d\n", 1000 + i * 100, int(i % 2000) - 1000);
        }
        std::fclose(f);
      }
    }
    made = true;
  }
  return "./g.log";
}

struct GraphSetup {
  String path{60};
  TelemetryParser parser;
  Vector<Telemetry> sensors{16};
  GraphSetup() {
    path.assign(graphLog());
    parser.getSensors(path.data, &sensors);
  }
  Telemetry* value(unsigned i) {
    unsigned seen = 0;
    for (unsigned k = 0; k < sensors.count; ++k)
      if (sensors.data[k].param != 0 && seen++ == i) return &sensors.data[k];
    return nullptr;
  }
};

void BM_DataGraphRedraw(benchmark::State& state) {
  testhost::ensureSdramPool();
  Display display;
  GraphSetup g;
  FormDataGraph graph(&g.path, &g.parser, g.value(0), g.value(1), g.value(2));
  graph.cursor = 40;
  DisplayAdapter root(&display);
  DisplayAdapter a(&root);
  a.setDimensions(0, 62, 320, 153);
  for (auto _ : state) {
    a.setColor(GetColor(ColorRole(1)));
    graph.printForm(&a);
    benchmark::ClobberMemory();
  }
  if (graph.counts[0] == 0) state.SkipWithError("no points loaded");
}
BENCHMARK(BM_DataGraphRedraw);

void BM_DataGraphReload(benchmark::State& state) {
  testhost::ensureSdramPool();
  GraphSetup g;
  FormDataGraph graph(&g.path, &g.parser, g.value(0), g.value(1), g.value(2));
  graph.start = 400;
  graph.length = int32_t(state.range(0));
  for (auto _ : state) {
    graph.buildMenu(graph.selected);
    benchmark::DoNotOptimize(graph.counts[0]);
  }
  if (graph.counts[0] == 0) state.SkipWithError("no points loaded");
}
BENCHMARK(BM_DataGraphReload)->Arg(60)->Arg(600);

}  // namespace

int main(int argc, char** argv) { return benchreport::runPrintingShares(argc, argv, 40); }
