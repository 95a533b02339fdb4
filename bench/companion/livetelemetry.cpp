// Live bus telemetry frames decoded into the open log, against the bus's frame rate (one
// telemetry frame every 20 ms): frames of a sensor the log knows, and frames of a sensor
// that neither the log nor the library knows (each one looked up in the sensors table).
// The counter "x_frame_rate" is how many times faster than the bus.
#include "shell/config.h"
#include "shell/databasemanager.h"
#include "telemetry/telemetrydata.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <string.h>

namespace {

constexpr double kFramesPerSecond = 50.0;
QTemporaryDir* workDir = nullptr;

QByteArray benchFrame(qint64 time, int kind, uint32_t id, const QByteArray& payload)
{
    QByteArray f(8, '\0');
    memcpy(f.data(), &time, 8);
    f.append('\0');
    f.append(char(0x9F));
    f.append(char((kind << 6) | ((6 + payload.size()) & 0x3F)));
    for (int i = 0; i < 4; i++)
        f.append(char((id >> (8 * i)) & 0xFF));
    f.append('\0');
    f.append(payload);
    return f;
}

// Fifteen two-byte values, parameters 1 to 15, and the frame's trailing byte.
QByteArray benchValues()
{
    QByteArray p;
    for (int param = 1; param <= 15; param++) {
        p.append(char((param << 4) | 1));
        p.append(char(param));
        p.append(char(0x20));
    }
    p.append('\0');
    return p;
}

void runFrames(benchmark::State& state, uint32_t id, bool named)
{
    const QByteArray values = benchValues();
    for (auto _ : state) {
        state.PauseTiming();
        TelemetryData data;
        data.setLogging(true);
        if (named) {
            for (int param = 0; param <= 15; param++) {
                QByteArray label("P");
                label.append(char('A' + param));
                QByteArray p;
                p.append(char(param));
                p.append(char(label.size() << 3));
                data.parseZetaTelemetry(benchFrame(0, 0, id, p + label));
            }
        }
        state.ResumeTiming();
        for (int i = 0; i < 1000; i++)
            data.parseZetaTelemetry(benchFrame(20 * i, 1, id, values));
        benchmark::DoNotOptimize(data.getConstData().getMaxTimestamp());
    }
    state.counters["x_frame_rate"] =
        benchmark::Counter(1000.0 / kFramesPerSecond, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_LiveFramesKnownSensor(benchmark::State& state)
{
    runFrames(state, 0x00C80021, true);
}
BENCHMARK(BM_LiveFramesKnownSensor)->Unit(benchmark::kMillisecond);

void BM_LiveFramesUnknownSensor(benchmark::State& state)
{
    runFrames(state, 0x00C8FF21, false);
}
BENCHMARK(BM_LiveFramesUnknownSensor)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    workDir = new QTemporaryDir;
    Config* config = Config::getInstance();
    config->databaseManager->openDB(workDir->filePath(QStringLiteral("data.sqlite")));
    config->dbReady = config->databaseManager->initializeDB();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Config::resetInstance();
    delete workDir;
    return 0;
}
