// corvina-sim: one tick of the bus bridge with a 6-axis joystick open and the X-Plane link on
// (two datagrams to a loopback port), as a share of the 20 ms firmware tick.
#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QUdpSocket>

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <memory>

#include "devicesimulate.h"
#include "firmwarethread.h"
#include "runtime/config.h"
#include "sdljoystick.h"

namespace {

void BM_BridgeTickWithJoystickAndLink(benchmark::State& state) {
  QTemporaryDir dir;
  QDir::setCurrent(dir.path());
  QUdpSocket sink;
  sink.bind(QHostAddress::LocalHost, 0);
  QUdpSocket probe;
  probe.bind(QHostAddress::LocalHost, 0);
  const int rx = probe.localPort();
  probe.close();
  {
    QSettings s(QStringLiteral("Korvan model"), QCoreApplication::applicationName());
    s.beginGroup("Serial");
    s.setValue("sim", true);
    s.setValue("simAddr", "127.0.0.1");
    s.setValue("simPortRx", rx);
    s.setValue("simPortTx", int(sink.localPort()));
  }
  SDL_Init(SDL_INIT_JOYSTICK);
  SDL_VirtualJoystickDesc d;
  SDL_zero(d);
  d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  d.naxes = 6;
  d.name = "Korvan bench";
  SDL_JoystickAttachVirtualEx(&d);
  auto bridge = std::make_unique<DeviceSimulate>();
  bridge->run(20);  // opens the joystick
  if (!bridge->joystick()->isOpen()) state.SkipWithError("no virtual joystick");
  double seconds = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    bridge->run(20);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.PauseTiming();
    // Keep the sink's queue short so the loopback never drops.
    while (sink.hasPendingDatagrams()) sink.readDatagram(nullptr, 0);
    state.ResumeTiming();
  }
  state.counters["share_of_20ms_tick"] = seconds / double(state.iterations()) / 0.020;
  bridge.reset();
  QSettings(QStringLiteral("Korvan model"), QCoreApplication::applicationName()).clear();
}
BENCHMARK(BM_BridgeTickWithJoystickAndLink)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("bench_bridgetick"));
  prepareFirmwareMemory();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
