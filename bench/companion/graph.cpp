// The time graph's hot paths: a 1920 x 1080 frame of 4 curves of 1,000,000 items each at a
// window of 10 s, 10 min and the whole log, as a share of the 50 ms animation step; the
// statistics of an interval of 1,000,000 items beside a plain sort of the same values.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "../benchgoal.h"
#include "../firmware/benchreport.h"
#include "shell/widgetmanager.h"
#include "telemetry/telemetrydata.h"
#include "viewer/graphstats.h"
#include "viewer/widgetgraph.h"

namespace {

constexpr int kItems = 1000000;
constexpr qint64 kStep = 10;  // ms between items: the log lasts 10,000 s

// Made by setUp() once the application object exists, used by the benchmarks, and deleted at the
// end of main.
TelemetryData* telemetry = nullptr;
WidgetManager* hub = nullptr;
WidgetGraph* graph = nullptr;

// Fills the telemetry before the manager and the graph are made, then connects the graph to the
// manager before giving it the curves.
void setUp()
{
    telemetry = new TelemetryData;
    TelemetrySensor sensor(0x0005A401, QStringLiteral("Bench"));
    for (int c = 0; c < 4; ++c) {
        TelemetryVar var(c + 1, QStringLiteral("Curve %1").arg(c), QStringLiteral("m"));
        QList<TelemetryItem>& items = var.getItems();
        items.reserve(kItems);
        for (int i = 0; i < kItems; ++i) {
            // A sine of amplitude 10000, slower with each curve (about 3142 items a period for the
            // first, 5027 for the last), plus a jitter of 0 to 96. For c = 0 and i = 1 that is 20
            // + 62 = 82. The product needs 64 bits: 999,999 * 7919 is about 7.9e9, beyond an int.
            const int value = int(std::lround(10000 * std::sin(i / (500.0 + 100 * c)))) + int(qint64(i) * 7919 % 97);
            items.append(TelemetryItem(TelemetryItem::Int32, 1, value, i * kStep));
        }
        var.normalizeItems(0);  // finds the extremes
        sensor.addVariable(var, false);
    }
    telemetry->getData().getSensors().append(sensor);
    // The stamp of the last item, 999,999 * 10 = 9,999,990 ms, since the items were put straight
    // into the lists.
    telemetry->getData().setMaxTimestamp((kItems - 1) * kStep);
    hub = new WidgetManager(telemetry, nullptr);
    graph = new WidgetGraph(nullptr);
    graph->connectManager(hub);
    hub->addWidget(graph);
    hub->setActive(graph);
    // The graph is given the addresses of the telemetry's own variables; the `var` objects of the
    // loop above are gone by now.
    for (const TelemetryVar& v : telemetry->getConstData().getConstSensors().first().getConstVariables())
        graph->addVariable(&v);
}

// `window` is in milliseconds. The view is set before the loop, so only the rendering is timed.
void BM_GraphFrame(benchmark::State& state, double window)
{
    const qint64 middle = (kItems * kStep) / 2;
    // A shorter window is centred in the log: 10 s starts at 5,000,000 - 5,000 = 4,995,000 ms and
    // covers about 1,000 items a curve. A window of the whole log or more starts at 0, never
    // before it.
    graph->setTimeView(window >= kItems * kStep ? 0 : middle - qint64(window / 2), window);
    for (auto _ : state) {
        const QImage frame = graph->renderPixmap(1920, 1080);
        // constBits() reads the image without detaching it, so no copy of the pixels is added to
        // the time.
        benchmark::DoNotOptimize(frame.constBits());
    }
}

// The whole log with the area under every curve filled.
void BM_GraphFrameFilled(benchmark::State& state)
{
    // Keeps the records as they were: the loop below changes copies, and the end of the function
    // puts these back so that later benchmarks draw unfilled curves.
    const QList<TelemetryProperties> plain = graph->curveProperties();
    for (TelemetryProperties record : plain) {
        record.fillChart = true;
        graph->updateProperties(record);
    }
    // Set here too, as a filter may run this benchmark without the ones before it.
    graph->setTimeView(0, double(kItems * kStep));
    for (auto _ : state) {
        const QImage frame = graph->renderPixmap(1920, 1080);
        benchmark::DoNotOptimize(frame.constBits());
    }
    for (const TelemetryProperties& record : plain)
        graph->updateProperties(record);
}

// The thinning alone, without painting, for the whole log of one curve.
void BM_CurveThinning(benchmark::State& state)
{
    const TelemetryVar& var = telemetry->getConstData().getConstSensors().first().getConstVariables().first();
    // The view comes before the geometry, and both stay outside the loop, which times
    // curvePolylines() alone.
    graph->setTimeView(0, double(kItems * kStep));
    const graphmath::Geometry g = graph->geometryFor(1920, 1080);
    for (auto _ : state) {
        const QList<QPolygonF> lines = graphmath::curvePolylines(var, g, graphmath::CurveScale{-1000, 0.5, 0});
        benchmark::DoNotOptimize(lines.size());
    }
}

// The reference points into `telemetry`, so it holds only while that object lives and its lists
// are left unchanged.
const TelemetryVar& firstCurve()
{
    return telemetry->getConstData().getConstSensors().first().getConstVariables().first();
}

void BM_IntervalStatistics(benchmark::State& state)
{
    const TelemetryVar& var = firstCurve();
    for (auto _ : state) {
        // Reading the values out of the items is part of the time here, while BM_PlainSort does it
        // once before its loop. The ratio printed by main therefore includes this reading.
        QVector<double> values;
        values.reserve(kItems);
        for (const TelemetryItem& item : var.getConstItems())
            values.append(item.getDouble(&var));
        const graphstats::Statistics s = graphstats::compute(values);
        benchmark::DoNotOptimize(s.median);
    }
}


void BM_PlainSort(benchmark::State& state)
{
    const TelemetryVar& var = firstCurve();
    QVector<double> source;
    source.reserve(kItems);
    for (const TelemetryItem& item : var.getConstItems())
        source.append(item.getDouble(&var));
    for (auto _ : state) {
        // The copy shares its data with `source` until detach() makes it separate. Each pass thus
        // sorts the values in their original order, not a list already sorted, and the copying
        // counts in the time.
        QVector<double> values = source;
        values.detach();
        std::sort(values.begin(), values.end());
        benchmark::DoNotOptimize(values.constData());
    }
}


}  // namespace

int main(int argc, char** argv)
{
    // Must be set before QApplication is constructed, which picks its platform then. A platform
    // chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Needs the application object, as it makes a widget, and must come before the run, as the
    // benchmarks use its globals.
    setUp();
    // The curves are thinned on several threads: the CPU column counts them all.
    benchmark::RegisterBenchmark("GraphFrame/10s", BM_GraphFrame, 10000.0)
        ->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
    benchmark::RegisterBenchmark("GraphFrame/10min", BM_GraphFrame, 600000.0)
        ->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
    benchmark::RegisterBenchmark("GraphFrame/whole", BM_GraphFrame, double(kItems * kStep))
        ->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
    benchmark::RegisterBenchmark("GraphFrame/whole filled", BM_GraphFrameFilled)
        ->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
    benchmark::RegisterBenchmark("CurveThinning/whole", BM_CurveThinning)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("IntervalStatistics", BM_IntervalStatistics)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("PlainSort", BM_PlainSort)->Unit(benchmark::kMillisecond);
    benchreport::TimeReporter reporter;
    if (!benchreport::runAll(argc, argv, reporter))
        return 1;
    for (const char* name : {"GraphFrame/10s", "GraphFrame/10min", "GraphFrame/whole", "GraphFrame/whole filled"}) {
        // MeasureProcessCPUTime() adds "/process_time" to the reported name, so the lookup needs
        // it. A benchmark left out by a filter is not found and gets no line. As the CPU time sums
        // the threads, it can pass 50 ms for a frame that takes less by the clock.
        const auto it = reporter.seconds.find(std::string(name) + "/process_time");
        if (it != reporter.seconds.end())
            std::printf("%s: %.1f %% of the 50 ms animation step (%s)\n", name, benchreport::shareOf(it->second, 50),
                        reporter.kind(it->first).c_str());
    }
    // A frame is judged by the wall time it keeps the window waiting; its CPU on every thread
    // beside it.
    for (const auto& [name, goal] : {std::pair{"GraphFrame/whole", "graph: a frame of the whole log within the 50 ms step in wall time"},
                                     std::pair{"GraphFrame/whole filled", "graph: a frame of the whole log with the filled curve within the 50 ms step in wall time"}}) {
        const std::string run = std::string(name) + "/process_time";
        const auto wall = reporter.wallSeconds.find(run);
        const auto cpu = reporter.seconds.find(run);
        if (wall == reporter.wallSeconds.end() || cpu == reporter.seconds.end())
            continue;
        const std::string kind = reporter.kind(run);
        // rfind with position 0 tests only the start of the text, so the wall time is called a
        // median just when the kind begins with that word.
        const std::string wallKind = kind.rfind("median", 0) == 0 ? "median wall" : "wall";
        // The ratio is wall seconds over 0.050 with a limit of 1: a frame of 20 ms gives 0.4 and
        // meets the goal, one of 60 ms gives 1.2 and misses it.
        benchgoal::print(goal, benchgoal::seconds(wall->second, wallKind.c_str()) + " (" + benchgoal::seconds(cpu->second, kind.c_str()) + ", every thread)",
                         "step 50 ms wall", wall->second / 0.050, 1);
    }
    double ratio = 0;
    if (reporter.ratio("IntervalStatistics", "PlainSort", &ratio))
        std::printf("Interval statistics of %d items: %.2f times a plain sort of the same values\n", kItems, ratio);
    // Deleted in the reverse of the order they were made, the graph before the manager it is
    // connected to and the telemetry last, all while `app` still exists.
    delete graph;
    delete hub;
    delete telemetry;
    return 0;
}
