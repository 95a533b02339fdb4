// A device description with one page of 64,000 items loaded by the companion, beside the same
// load of 8,000 items: "ratio_to_linear" is the large load's time over eight times the small
// one's (1 when the load is linear in the items; the goal for the large load is at most 1 s).
#include "devices/device.h"
#include "devices/devicesettings.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "benchbigpage.h"

namespace {

QString folder;

// CPU seconds of one load of a description of `items` page items (negative when it failed).
double loadSeconds(int items)
{
    // A plain file: a header whose key index needs no key, the text padded to whole words.
    QByteArray body = QByteArray::fromStdString(benchBigPageDescription(items));
    while (body.size() % 4)
        body.append(' ');
    QFile f(folder + QStringLiteral("/Bench.bin"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return -1;
    f.write(QByteArray(16, '\0') + body);
    f.close();
    Device device;
    device.id = 0x12345678;
    strcpy_safe(device.name, sizeof device.name, "Bench");
    device.versionHW = 4660;
    device.protocol = 1;
    DeviceSettings settings;
    const double start = benchThreadSeconds();
    const int result = settings.loadAllSettings(&device, 1, nullptr, true);
    const double s = benchThreadSeconds() - start;
    return result == 0 && int(settings.guiItems.count()) == items ? s : -1;
}

void BM_LoadBigPage(benchmark::State& state)
{
    QTemporaryDir dir;
    folder = dir.path();
    DeviceSettings::setDevicesFolder(folder);
    runBigPageLoads(state, benchBigPageItems(64000), loadSeconds);
    DeviceSettings::setDevicesFolder(QString());
}
BENCHMARK(BM_LoadBigPage)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
