// The map and data table's hot paths: the drawing cache and paint of a 100,000-point track at
// zoom 12, 15 and 18 as a share of the 50 ms animation step; live growth of the map's track,
// 10,000 fixes in batches of 10, the last batch against the first; and the data table's CSV
// and XLSX of 100,000 rows x 10 columns beside Python's csv writer and xlsxwriter, the XLSX also
// as a process's first export (the program started again to export once). No request reaches the
// network: the program's network manager answers every request with an error of its own.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "../benchgoal.h"
#include "../firmware/benchreport.h"
#include "shell/config.h"
#include "shell/widgetmanager.h"
#include "telemetry/telemetrydata.h"
#include "../benchsize.h"
#include "viewer/mappath.h"
#include "viewer/mapwidget.h"
#include "viewer/tablemodel.h"

namespace {

// The quick run: 2,000 points and 600 rows.
const int kTrackPoints = benchSize(100000, 2000);
const int kRows = benchSize(100000, 600);
const int kLiveFixes = benchSize(9990, 190);
constexpr uint32_t kLogger = 0x0000A801;

GPSPoint fixAt(int i)
{
    // A wandering flight around Prague, 1 s apart.
    return GPSPoint(50.08 + 0.02 * std::sin(i / 700.0) + 0.00001 * (i % 13), 14.42 + 0.03 * std::cos(i / 900.0) + i * 0.000002);
}

// The track projected at a zoom, the cache built and painted into a full-HD frame: what one
// zoom step of the map costs.
void BM_TrackZoom(benchmark::State& state, int zoom)
{
    const MapsProjection projection(20, 256);
    DataPath path;
    for (int i = 0; i < kTrackPoints; ++i) {
        MapsPointCombined p;
        p.coordinate = fixAt(i);
        p.timestamp = i * 1000;
        p.valid = true;
        path.append(p);
    }
    // The view centred on the track's start.
    const QPoint centre = projection.gpsToPoint(fixAt(0), zoom);
    const QPoint offset(960 - centre.x(), 540 - centre.y());
    QImage frame(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        path.zoom(projection, offset, zoom);
        DataPathImage image;
        image.setDataPath(path);
        frame.fill(Qt::white);
        QPainter painter(&frame);
        image.paintPath(painter, frame.size());
        painter.end();
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["cached"] = double(path.getCache().size());
}

// The map on a hub with the GPS logger's variables; fixes arrive in batches of 10.
struct LiveMap
{
    TelemetryData telemetry;
    WidgetManager* hub = nullptr;
    WidgetMaps* map = nullptr;
    int fixes = 0;

    LiveMap()
    {
        TelemetrySensor sensor(kLogger, QStringLiteral("Lumex"));
        for (int param : {2, 3, 4}) {
            TelemetryVar var(param, QStringLiteral("v%1").arg(param), QString());
            var.setSensorID(kLogger);
            sensor.addVariable(var, false);
        }
        telemetry.getData().getSensors().append(sensor);
        hub = new WidgetManager(&telemetry, nullptr);
        map = new WidgetMaps(nullptr);
        map->resize(1280, 800);
        map->connectManager(hub);
        hub->addWidget(map);
        hub->setActive(map);
        add(2);
        map->addData(telemetry.getConstData().getConstParamById(kLogger, 2));
    }
    ~LiveMap()
    {
        delete map;
        delete hub;
    }
    void add(int count)
    {
        TelemetrySensor* s = telemetry.getData().getSensor(kLogger);
        for (int k = 0; k < count; ++k, ++fixes) {
            const GPSPoint p = fixAt(fixes);
            s->getVar(2)->addItem(TelemetryItem::fromGPS(p.latitude, false, fixes * 1000), false);
            s->getVar(3)->addItem(TelemetryItem::fromGPS(p.longitude, true, fixes * 1000), false);
            s->getVar(4)->addItem(TelemetryItem(TelemetryItem::Int16, 0, 1, fixes * 1000), false);
        }
    }
    // One batch as live logging brings it: the values, the map's update and its next frame.
    void batch(QImage& frame)
    {
        add(10);
        emit hub->valueAddedRequest(&telemetry.getConstData().getConstSensors());
        map->render(&frame);
    }
};

void BM_LiveBatch(benchmark::State& state, int before)
{
    QImage frame(1280, 800, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        state.PauseTiming();
        auto live = std::make_unique<LiveMap>();
        live->add(before - live->fixes);
        emit live->hub->valueAddedRequest(&live->telemetry.getConstData().getConstSensors());
        live->map->render(&frame);
        state.ResumeTiming();
        live->batch(frame);
        state.PauseTiming();
        live.reset();
        state.ResumeTiming();
    }
}

// Ten variables of 100,001 samples each, one every 100 ms, in a table of 100,000 rows.
struct Table
{
    TelemetrySensor sensor{0x00050001, QStringLiteral("Bench")};
    DataTableModel model{nullptr};

    Table()
    {
        for (int c = 0; c < 10; ++c) {
            TelemetryVar var(c + 1, QStringLiteral("Column %1").arg(c), QStringLiteral("m"));
            var.setSensorID(0x00050001);
            for (int i = 0; i <= kRows; ++i)
                var.addItem(TelemetryItem(TelemetryItem::Int32, 2, int(std::lround(10000 * std::sin(i / (50.0 + c)))), i * 100), false);
            sensor.addVariable(var, false);
        }
        QList<const TelemetryVar*> vars;
        for (const TelemetryVar& v : sensor.getConstVariables())
            vars.append(&v);
        model.setSamplingPeriod(100, true, false, vars);
    }
};

Table* table = nullptr;
QTemporaryDir* folder = nullptr;

void BM_TableCsv(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(table->model.exportCSV(folder->filePath(QStringLiteral("t.csv"))));
}

// The exports after a process's first: one export is made before the timed ones.
void BM_TableXlsx(benchmark::State& state)
{
    table->model.exportExcel(folder->filePath(QStringLiteral("t.xlsx")));
    for (auto _ : state)
        benchmark::DoNotOptimize(table->model.exportExcel(folder->filePath(QStringLiteral("t.xlsx"))));
}

// Seconds of the first export of a fresh process (this program started as "--first-xlsx
// <file>"), timed there without its start and the table's making, and of the second export
// in that process; negative when it failed.
struct FirstXlsx
{
    double first = -1;
    double second = -1;
};

FirstXlsx firstXlsxSeconds()
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--first-xlsx"), folder->filePath(QStringLiteral("first.xlsx"))});
    if (!child.waitForFinished(600000) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return {};
    const QList<QByteArray> times = child.readAllStandardOutput().simplified().split(' ');
    if (times.size() != 2)
        return {};
    return {times[0].toDouble(), times[1].toDouble()};
}

double medianOf(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

double firstXlsxMedian = -1;
double firstToSecondMedian = -1;

void BM_TableXlsxFirst(benchmark::State& state)
{
    std::vector<double> times;
    std::vector<double> ratios;
    for (auto _ : state) {
        const FirstXlsx seconds = firstXlsxSeconds();
        if (seconds.first <= 0 || seconds.second <= 0) {
            state.SkipWithError("the first export failed");
            return;
        }
        state.SetIterationTime(seconds.first);
        times.push_back(seconds.first);
        ratios.push_back(seconds.first / seconds.second);
    }
    std::sort(times.begin(), times.end());
    std::sort(ratios.begin(), ratios.end());
    state.counters["first_min_s"] = times.front();
    state.counters["first_max_s"] = times.back();
    // The first export against the second in the same process.
    state.counters["to_second_min"] = ratios.front();
    state.counters["to_second_max"] = ratios.back();
    firstXlsxMedian = medianOf(times);
    firstToSecondMedian = medianOf(ratios);
}

// Counts the dialogs shown.
class ShownDialogs : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QDialog*>(watched) != nullptr)
            ++count;
        return false;
    }
};

// Every request the views make is answered at once with an error, without the network: the
// request goes to a file that does not exist.
std::atomic<int> refusedRequests{0};
class OfflineNetwork : public QNetworkAccessManager
{
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* data) override
    {
        if (refusedRequests++ == 0)
            std::fprintf(stderr, "no network in the benchmark: a request to %s refused\n", qPrintable(request.url().host()));
        return QNetworkAccessManager::createRequest(op, QNetworkRequest(QUrl(QStringLiteral("file:///nonexistent/offline"))), data);
    }
};

// Seconds Python takes for the same table (best of three), written by csv or by xlsxwriter
// with the exporter's formats (a bold title row, the time as a spreadsheet time).
double pythonSeconds(bool xlsx)
{
    const char* code =
        "import sys,time,math,csv\n"
        "rows=[[ '%d:%02d:%02d.%03d'%(t//3600000,t//60000%60,t//1000%60,t%1000)]+"
        "[math.sin(k/(50.0+c))*100 for c in range(10)] for k,t in ((k,k*100) for k in range(1,int(sys.argv[3])+1))]\n"
        "best=1e9\n"
        "for _ in range(3):\n"
        "  s=time.perf_counter()\n"
        "  if sys.argv[1]=='x':\n"
        "    import xlsxwriter\n"
        "    wb=xlsxwriter.Workbook(sys.argv[2]); ws=wb.add_worksheet()\n"
        "    bold=wb.add_format({'bold':True}); tf=wb.add_format({'num_format':'[h]:mm:ss.000'})\n"
        "    ws.write_row(0,0,['Time']+['Column %d [m]'%c for c in range(10)],bold)\n"
        "    for i,(k,r) in enumerate(zip(range(1,len(rows)+1),rows)):\n"
        "      ws.write_number(i+1,0,k*100/86400000.0,tf)\n"
        "      for c in range(10): ws.write_number(i+1,c+1,r[c+1])\n"
        "    wb.close()\n"
        "  else:\n"
        "    with open(sys.argv[2],'w',newline='',encoding='utf-8') as f:\n"
        "      w=csv.writer(f,delimiter=';',lineterminator='\\n')\n"
        "      w.writerow(['Time']+['Column %d [m]'%c for c in range(10)])\n"
        "      for r in rows: w.writerow([r[0]]+['%.2f'%v for v in r[1:]])\n"
        "  best=min(best,time.perf_counter()-s)\n"
        "print(best)\n";
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromLatin1(code), xlsx ? QStringLiteral("x") : QStringLiteral("c"),
                  folder->filePath(xlsx ? QStringLiteral("py.xlsx") : QStringLiteral("py.csv")), QString::number(kRows)});
    if (!python.waitForFinished(600000) || python.exitCode() != 0)
        return -1;
    return python.readAllStandardOutput().trimmed().toDouble();
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    // The output keeps to the figures: the map's debug lines (each tile request cancelled) go.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    // The map reaches no tile service from a benchmark.
    Config* config = Config::getInstance();
    config->networkManager = new OfflineNetwork(config);
    config->mapsGoogleUrl = QStringLiteral("http://127.0.0.1:1");
    config->mapsSeznamUrl = QStringLiteral("http://127.0.0.1:1");
    folder = new QTemporaryDir;
    table = new Table;
    if (argc == 3 && std::strcmp(argv[1], "--first-xlsx") == 0) {
        // The first export, then a second one in the same process: "<first> <second>" seconds;
        // whether each brought up its progress dialog goes to the error channel.
        ShownDialogs shown;
        app.installEventFilter(&shown);
        bool written = true;
        for (int k = 0; k < 2 && written; ++k) {
            shown.count = 0;
            QElapsedTimer timer;
            timer.start();
            written = table->model.exportExcel(QString::fromLocal8Bit(argv[2]));
            std::printf(k == 0 ? "%.6f" : " %.6f\n", timer.nsecsElapsed() / 1e9);
            std::fprintf(stderr, "export %d: progress dialog %s\n", k + 1, shown.count > 0 ? "shown" : "not shown");
        }
        delete table;
        delete folder;
        return written ? 0 : 1;
    }
    for (int zoom : {12, 15, 18})
        benchmark::RegisterBenchmark(QStringLiteral("TrackZoom/%1").arg(zoom).toLatin1().constData(), BM_TrackZoom, zoom)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("LiveBatch/first", BM_LiveBatch, 2)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("LiveBatch/last", BM_LiveBatch, kLiveFixes)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("TableCsv", BM_TableCsv)->Unit(benchmark::kMillisecond);
    // One fresh process in the quick run.
    benchmark::RegisterBenchmark("TableXlsx/first", BM_TableXlsxFirst)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(benchSize(5, 1));
    benchmark::RegisterBenchmark("TableXlsx", BM_TableXlsx)->Unit(benchmark::kMillisecond)->Iterations(benchSize(3, 1));
    benchreport::TimeReporter reporter;
    if (!benchreport::runAll(argc, argv, reporter))
        return 1;
    for (const char* name : {"TrackZoom/12", "TrackZoom/15", "TrackZoom/18"}) {
        const auto it = reporter.seconds.find(name);
        if (it != reporter.seconds.end())
            std::printf("%s: %.1f %% of the 50 ms animation step (%s)\n", name, benchreport::shareOf(it->second, 50),
                        reporter.kind(name).c_str());
    }
    const auto track = reporter.seconds.find("TrackZoom/18");
    if (track != reporter.seconds.end())
        benchgoal::print("map: a track's frame at zoom 18 within the 50 ms step",
                         benchgoal::seconds(track->second, reporter.kind(track->first).c_str()), "step 50 ms",
                         track->second / 0.050, 1);
    double last = 0;
    if (reporter.ratio("LiveBatch/last", "LiveBatch/first", &last))
        std::printf("Live growth: the batch after %d fixes takes %.2f times the first batch\n", kLiveFixes, last);
    const auto csv = reporter.seconds.find("TableCsv");
    if (csv != reporter.seconds.end()) {
        const double py = pythonSeconds(false);
        if (py > 0)
            std::printf("CSV of %d x 10: %.2f times Python's csv writer\n", kRows, csv->second / py);
    }
    // Named with its iteration count.
    const auto xlsx = std::find_if(reporter.seconds.begin(), reporter.seconds.end(),
                                   [](const auto& run) { return run.first.rfind("TableXlsx/iterations", 0) == 0; });
    if (xlsx != reporter.seconds.end()) {
        const double py = pythonSeconds(true);
        if (py > 0)
            std::printf("XLSX of %d x 10: %.2f times xlsxwriter (later exports)\n", kRows, xlsx->second / py);
        if (py > 0 && firstXlsxMedian > 0)
            std::printf("XLSX of %d x 10, a process's first export: %.3f s (median), %.2f times xlsxwriter\n", kRows, firstXlsxMedian,
                        firstXlsxMedian / py);
        if (firstXlsxMedian > 0)
            benchgoal::print("a process's first XLSX export at least 2 times xlsxwriter's speed",
                             benchgoal::seconds(firstXlsxMedian, "wall") + ", median of fresh processes",
                             py > 0 ? "xlsxwriter " + benchgoal::seconds(py, "wall") + ", best of 3" : std::string("xlsxwriter not found"),
                             py > 0 ? firstXlsxMedian / py : 0, 0.5);
    }
    if (firstToSecondMedian > 0)
        benchgoal::print("a process's first XLSX export at most 1.3 times its second",
                         benchgoal::seconds(firstXlsxMedian, "wall") + ", median of fresh processes",
                         "the second export in the same process", firstToSecondMedian, 1.3);
    std::printf("Network requests refused: %d\n", refusedRequests.load());
    delete table;
    delete folder;
    return 0;
}
