/*
 * Keeps the state of the time graph: which curves are shown, how each is drawn, what stretch of
 * time is visible and which surface the frame goes to. Two lists work together: property records
 * keyed by sensor and parameter, which save and load carry, and pointers into the hub's telemetry,
 * which sensorsUpdated rebuilds from those records. Changes to the view only mark it dirty; the
 * animate timer turns the mark into one redraw at its next tick and also scrolls while live
 * telemetry is followed. The constructor picks the surface from the answer of a probe program,
 * which is kept for the life of the process.
 */
#include "widgetgraph.h"

#include <algorithm>

#include "shell/config.h"
#include "shell/databasemanager.h"
#include "shell/jsonutil.h"
#include "shell/widgetmanager.h"
#include "openglprobe.h"
#include "widgetgraphproperties.h"

#include <QAction>
#include <QDateTime>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMainWindow>
#include <QOpenGLWidget>
#include <QPushButton>
#include <QSpacerItem>
#include <QSurfaceFormat>
#include <QTimer>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

struct ThemeColors
{
    QColor background, grid, marker, text;
};

ThemeColors themeColors(int theme)
{
    switch (theme) {
    case WidgetGraph::Black:
        return {QColor(0x00, 0x00, 0x00), QColor(0x55, 0x55, 0x55), QColor(0x99, 0x99, 0x99), QColor(0xdd, 0xdd, 0xdd)};
    case WidgetGraph::Gray:
        return {QColor(Qt::lightGray), QColor(0xaa, 0xaa, 0xaa), QColor(0x99, 0x99, 0x99), QColor(Qt::black)};
    default:
        return {QColor(Qt::white), QColor(0xdd, 0xdd, 0xdd), QColor(0xaa, 0xaa, 0xaa), QColor(Qt::black)};
    }
}

// Rows are indexed by themeNumber, so their order has to follow the Theme enum: White, Black,
// Gray. getColor draws from nine entries per row, and more entries than the four colours it avoids
// is what lets its loop end.
const Qt::GlobalColor kPalettes[3][9] = {
    {Qt::black, Qt::gray, Qt::blue, Qt::darkYellow, Qt::darkRed, Qt::darkGreen, Qt::darkBlue, Qt::darkCyan,
     Qt::darkMagenta},
    {Qt::white, Qt::gray, Qt::red, Qt::green, Qt::magenta, Qt::darkYellow, Qt::darkRed, Qt::darkGreen, Qt::darkCyan},
    {Qt::black, Qt::white, Qt::green, Qt::blue, Qt::darkYellow, Qt::darkRed, Qt::darkGreen, Qt::darkCyan,
     Qt::darkMagenta},
};

const char* const kAnalysisButtonStyle =
    "background: rgb(255, 80, 80);color: white;font-weight: bold;font-size: 13px;border-radius: 5px;"
    "text-align: center;padding: 10px";

}  // namespace

// The OpenGL surface: the graph's painting routine on an OpenGL child of the same size. The
// graph itself takes the mouse, the keys and the drops.
class WidgetGraph::OpenGLSurface : public QOpenGLWidget
{
public:
    explicit OpenGLSurface(WidgetGraph* graph)
        : QOpenGLWidget(graph)
        , graph(graph)
    {
        // The format has to be set before the widget creates its context, which happens when it is
        // first shown; a later change would not reach the existing context. Four samples smooth
        // the curve edges.
        QSurfaceFormat surface = format();
        surface.setSamples(4);
        setFormat(surface);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        connect(this, &QOpenGLWidget::frameSwapped, graph, &WidgetGraph::frameSwapped);
    }

protected:
    void initializeGL() override { graph->initializeGL(); }
    void paintGL() override { graph->paintGL(); }

private:
    WidgetGraph* graph;
};

WidgetGraph::WidgetGraph(QWidget* parent)
    : StudioWidget<QWidget>(parent)
{
    setTheme(White);
    backgroundChanged = true;

    // Asked once per graph. From here on a null openGLSurface is what tells redraw, isValid,
    // grabFramebuffer and resizeEvent that the graph is on the raster path.
    if (chosenSurface() == Surface::OpenGL) {
        openGLSurface = new OpenGLSurface(this);
        openGLSurface->lower();
    } else {
        // Every pixel is painted by the graph.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    analysisBtn = new QPushButton(tr("Graph \nAnalysis"), this);
    analysisBtn->setStyleSheet(QLatin1String(kAnalysisButtonStyle));
    analysisBtn->setCursor(Qt::PointingHandCursor);
    analysisBtn->hide();
    connect(analysisBtn, &QPushButton::clicked, this, &WidgetGraph::graphAnalysisButtonClicked);
    auto* grid = new QGridLayout(this);
    // The first spacer takes the spare height in row 0 and the second the spare width in column 1,
    // which pushes the button in row 2, column 0 into the bottom left corner.
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 0);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 1);
    grid->addWidget(analysisBtn, 2, 0);

    setMinimumSize(200, 100);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAcceptDrops(true);
    setAttribute(Qt::WA_MouseTracking);
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &WidgetGraph::customMenuRequested);

    QPalette pal = palette();
    pal.setBrush(QPalette::All, QPalette::Window, QBrush(Qt::white, Qt::SolidPattern));
    setPalette(pal);
    setAutoFillBackground(false);

    helpIcon = QPixmap(QStringLiteral(":/Icons/Program/Resources/help32x32.png"));
    alertIcon = QPixmap(QStringLiteral(":/Icons/Program/Resources/alert32x32.png"));

    animationTimer = new QTimer(this);
    connect(animationTimer, &QTimer::timeout, this, &WidgetGraph::animate);
    animationTimer->start(50);

    // Column widths are measured once from sample texts, so each axis gets the same width and the
    // plot's left edge depends only on the number of curves, not on the values shown.
    axisColumn = QFontMetrics(font()).boundingRect(QStringLiteral(" +12357.9")).width();
    QFont bold = font();
    bold.setWeight(QFont::Bold);
    legendColumn = QFontMetrics(bold).boundingRect(QStringLiteral("Example sensor [X]")).width();
    // animate adds the time since lastStep to firstTime; left at 0, the first scrolling step could
    // jump by the whole time since the epoch.
    lastStep = QDateTime::currentMSecsSinceEpoch();
}

WidgetGraph::~WidgetGraph() = default;

namespace {

// The two members are the probe's stages: neither set before it starts, process set while it runs,
// answer set once it is settled. An answer is final and is not asked for again.
struct OpenGLProbe
{
    std::unique_ptr<openglprobe::Process> process;
    std::optional<openglprobe::Kind> answer;
};

OpenGLProbe& openGLProbe()
{
    static OpenGLProbe probe;
    return probe;
}

// The probe program's answer; where it gave none (missing, dead, rubbish, too slow), a
// context made here.
openglprobe::Kind openGLKind()
{
    // The first caller pays for the wait and later ones read the stored answer. startOpenGLProbe
    // does nothing if the program was already started, and otherwise starts it now, so process is
    // non-null when it is dereferenced below.
    OpenGLProbe& probe = openGLProbe();
    if (!probe.answer) {
        WidgetGraph::startOpenGLProbe();
        probe.answer = openglprobe::settle(*probe.process, 20000);
        probe.process.reset();
    }
    return *probe.answer;
}

}  // namespace

void WidgetGraph::startOpenGLProbe()
{
    OpenGLProbe& probe = openGLProbe();
    // An existing answer also blocks a start: openGLKind drops the process after settling, so
    // testing the process alone would launch the program again.
    if (probe.process || probe.answer)
        return;
    // Only the program beside this one, never one found through the search path.
    probe.process = std::make_unique<openglprobe::Process>();
    probe.process->start(QCoreApplication::applicationDirPath() + QLatin1Char('/') + openglprobe::programName());
}

void WidgetGraph::endOpenGLProbe()
{
    // Not waited for: an answer nobody asked for is not needed any more.
    openGLProbe().process.reset();
}

bool WidgetGraph::openGLAvailable()
{
    return openGLKind() != openglprobe::Kind::None;
}

bool WidgetGraph::hardwareOpenGL()
{
    return openGLKind() == openglprobe::Kind::Hardware;
}

WidgetGraph::Surface WidgetGraph::chosenSurface()
{
    // The forced raster case returns before any probe question, so it never waits. A forced opengl
    // also accepts a software renderer, while the unforced choice takes OpenGL only for hardware.
    // Any other value of the variable counts as unset.
    const QString forced = qEnvironmentVariable("KORVAN_GRAPH_SURFACE");
    if (forced == QLatin1String("raster"))
        return Surface::Raster;
    if (forced == QLatin1String("opengl"))
        return openGLAvailable() ? Surface::OpenGL : Surface::Raster;
    return hardwareOpenGL() ? Surface::OpenGL : Surface::Raster;
}

bool WidgetGraph::isValid() const
{
    return openGLSurface == nullptr || openGLSurface->isValid();
}

QImage WidgetGraph::grabFramebuffer()
{
    return openGLSurface != nullptr ? openGLSurface->grabFramebuffer() : grab().toImage();
}

void WidgetGraph::redraw()
{
    if (openGLSurface != nullptr)
        openGLSurface->update();
    else
        update();
}

void WidgetGraph::resizeEvent(QResizeEvent* event)
{
    // The surface is not in the layout, which holds only the spacers and the button, so its size
    // has to follow the graph's by hand.
    if (openGLSurface != nullptr)
        openGLSurface->setGeometry(rect());
    QWidget::resizeEvent(event);
}

void WidgetGraph::setTheme(int theme)
{
    // An unknown number, for example from a saved layout, falls back to White. This keeps
    // themeNumber within 0 to 2, which getColor relies on when it indexes the palettes.
    themeNumber = (theme == Black || theme == Gray) ? theme : White;
    const ThemeColors c = themeColors(themeNumber);
    colorBackground = c.background;
    colorGrid = c.grid;
    colorMarker = c.marker;
    colorText = c.text;
}

// Null until a hub with telemetry is connected, so callers test the result. The pointer leads into
// the hub's telemetry and is not owned here.
const TelemetryDataPackage* WidgetGraph::package() const
{
    if (manager == nullptr || manager->getTelemetry() == nullptr)
        return nullptr;
    return &manager->getTelemetry()->getConstData();
}

// Gathers the present state into plain numbers for the coordinate arithmetic. The result is a
// snapshot: adding a curve or moving the view makes it stale, so it is built anew for each use.
graphmath::Geometry WidgetGraph::geometryFor(int w, int h) const
{
    graphmath::Geometry g;
    g.legendWidth = legendColumn;
    g.axisWidth = axisColumn;
    g.count = int(shown.size());
    g.width = w;
    g.height = h;
    g.firstTime = firstTime;
    g.window = timeWindow;
    return g;
}

void WidgetGraph::setTimeView(qint64 first, double window)
{
    firstTime = first;
    timeWindow = window;
    // Moving the view decides whether it goes on following: a view whose end lies before the
    // newest value lets go of the live end, and one that reaches it again takes hold.
    checkStickToEnd();
    markDirty();
}

void WidgetGraph::connectManager(WidgetManager* hub)
{
    // Set before anything else, because package() below and the slots connected here reach the
    // telemetry through it.
    manager = hub;
    connect(hub, &WidgetManager::addSensorRequest, this, &WidgetGraph::addData);
    connect(hub, &WidgetManager::setLogStatusRequest, this, &WidgetGraph::setLogging);
    connect(hub, &WidgetManager::updateSensorsRequest, this, &WidgetGraph::sensorsUpdated);
    connect(hub, &WidgetManager::logFileLoadedRequest, this, &WidgetGraph::logFileLoaded);
    connect(hub, &WidgetManager::mouseOverTimestampRequest, this, &WidgetGraph::externalTimestampMoved);
    connect(this, &WidgetGraph::gotFocus, hub, &WidgetManager::focusUpdated);
    connect(this, &WidgetGraph::mouseOverTimestamp, hub, &WidgetManager::mouseOverTimestampMoved);
    connect(this, &WidgetGraph::unitChanged, hub, &WidgetManager::unitChanged);
    connect(this, &WidgetGraph::removeTelemetryBeforeTimestamp, hub, &WidgetManager::removeTelemetryBeforeTimestamp);
    connect(this, &WidgetGraph::removeTelemetryAfterTimestamp, hub, &WidgetManager::removeTelemetryAfterTimestamp);
    if (const TelemetryData* telemetry = hub->getTelemetry())
        connect(telemetry, &TelemetryData::loggingStatusChanged, this, &WidgetGraph::setLogging);
    connect(hub, &WidgetManager::valueAddedRequest, this, &WidgetGraph::dataUpdated);
    // The signals report only later changes, so a recording that is already running has to be read
    // here. checkStickToEnd comes after it because it depends on logging.
    logging = package() != nullptr && package()->isTelemetryLogging();
    checkStickToEnd();
    markDirty();
}

void WidgetGraph::releaseData()
{
    // The curves point into the hub's data, which may go before this graph does.
    animationTimer->stop();
    shown.clear();
    logging = false;
    stickToEnd = false;
}

QColor WidgetGraph::getColor(unsigned)
{
    // Draws at random until the colour differs from those of the last four records. With seven
    // records, numbers 3 to 6 are compared and older colours may come back, so the search still
    // ends however many curves there are.
    const Qt::GlobalColor* palette = kPalettes[themeNumber];
    const int from = std::max(0, int(properties.size()) - 4);
    for (;;) {
        const Qt::GlobalColor entry = palette[std::rand() % 9];
        const QColor candidate(entry);
        bool used = false;
        for (int i = from; i < properties.size(); ++i)
            used = used || properties.at(i).color == candidate;
        if (!used)
            return candidate;
    }
}

void WidgetGraph::checkSensorRange(TelemetryProperties& record, const TelemetryVar* var) const
{
    // A fixed range also switches off autoRange. Where no rule below matches, the record stays as
    // it came.
    auto fixed = [&record](double lo, double hi) {
        record.rangeMin = lo;
        record.rangeMax = hi;
        record.autoRange = false;
    };
    // Order matters: the names A1 and A2 win over the unit. For degrees the lowest value decides,
    // so a minimum of -12 gives -180 to 180 and a minimum of 5 gives 0 to 360. GPS variables are
    // left out although they may carry the same unit.
    if (var->getName() == QLatin1String("A1") || var->getName() == QLatin1String("A2"))
        fixed(0, 9);
    else if (var->getRawUnit() == QLatin1String("%"))
        fixed(0, 100);
    else if (var->getRawUnit() == QString(QChar(0x00B0)) && var->getType() != TelemetryItem::Gps)
        var->getMinDouble() < 0 ? fixed(-180, 180) : fixed(0, 360);
}

qint64 WidgetGraph::getMaxTime() const
{
    qint64 latest = 0;
    for (const TelemetryVar* var : shown)
        latest = std::max(latest, var->getMaxTime());
    return latest;
}

void WidgetGraph::checkStickToEnd()
{
    // Follows only while recording and while the view's end reaches the newest value. With
    // firstTime 0 and a window of 30000, a newest value at 28000 keeps it following and one at
    // 31000 does not.
    stickToEnd = logging && firstTime + timeWindow >= getMaxTime();
}

TelemetryProperties* WidgetGraph::findRecord(const TelemetrySimplePair& key)
{
    // The result points into the list, so it holds only until properties changes; look the record
    // up again after anything that may rebuild the list.
    for (TelemetryProperties& record : properties) {
        if (record.sensor == key)
            return &record;
    }
    return nullptr;
}

TelemetryProperties WidgetGraph::recordFor(const TelemetryVar* var) const
{
    const TelemetrySimplePair key(var->getSensorID(), var->getParam());
    // Returns a copy, so changes to it do not reach the list. A variable without a record gets a
    // default one, which spares the callers a null check.
    for (const TelemetryProperties& record : properties) {
        if (record.sensor == key)
            return record;
    }
    return TelemetryProperties(key);
}

void WidgetGraph::addVariable(const TelemetryVar* var)
{
    if (var == nullptr)
        return;
    TelemetryProperties record(TelemetrySimplePair(var->getSensorID(), var->getParam()));
    // Removing before appending keeps a variable that is added again from being listed twice; it
    // moves to the end instead.
    shown.removeAll(var);
    properties.removeAll(record);

    SensorData stored;
    DatabaseManager* db = Config::getDatabase();
    if (db != nullptr && db->getSensorDataById(var->getSensorID(), uchar(var->getParam()), &stored) && stored.updated) {
        record.color = QColor::fromRgb(stored.defaultColor);
        record.rangeMin = stored.defaultMin;
        record.rangeMax = stored.defaultMax;
        record.convertToUnit = stored.unitConversion;
        // Stored limits switch autoRange off only when they span something. Equal limits give a
        // width of 0, the comparison fails and the record keeps its autoRange setting, as it does
        // when the width is vanishingly small next to the limits.
        const double width = std::fabs(record.rangeMax - record.rangeMin);
        if (std::min(std::fabs(record.rangeMin), std::fabs(record.rangeMax)) < width * 1e12)
            record.autoRange = false;
    } else {
        // Chosen before the record is appended, so the new curve is compared with the existing
        // ones and not with itself.
        record.color = getColor();
        checkSensorRange(record, var);
    }
    shown.append(var);
    properties.append(record);
    // The view goes back to the start and the window only grows: with 30000 visible, a variable
    // reaching 95000 widens it to 95000, and one reaching 10000 leaves it alone.
    firstTime = 0;
    timeWindow = std::max(timeWindow, double(var->getMaxTime()));
    markDirty();
}

void WidgetGraph::addData(const TelemetryVar* var)
{
    // The hub's request reaches each graph connected to it; only the active widget may take the
    // variable, or it would appear in all of them. addVariable skips this test.
    if (var == nullptr || manager == nullptr || manager->getActiveWidget() != this)
        return;
    addVariable(var);
}

void WidgetGraph::sensorsUpdated(const QList<TelemetrySensor>* data)
{
    if (data == nullptr || data->isEmpty())
        firstTime = 0;
    // The old pointers are dropped first, since they may belong to data that has been replaced.
    // The records stay, so a sensor that is absent now gets its curve back, with its settings,
    // when it turns up in a later list.
    shown.clear();
    if (data != nullptr) {
        for (TelemetryProperties& record : properties) {
            for (const TelemetrySensor& sensor : *data) {
                if (sensor.getId() != record.sensor.sensorId)
                    continue;
                if (const TelemetryVar* var = sensor.getConstVar(int(record.sensor.param))) {
                    record.convertToUnit = var->getUnit();
                    shown.append(var);
                }
                // Only the first sensor with a matching id counts, even when it lacks the
                // parameter. A curve therefore appears at most once per record, in the order of
                // the records.
                break;
            }
        }
    }
    markDirty();
}

void WidgetGraph::updateProperties(TelemetryProperties record)
{
    // A record that is not in the list is ignored, not added. The parameter is a copy, so it
    // outlives whatever the unitChanged receivers do to the list.
    if (TelemetryProperties* existing = findRecord(record.sensor)) {
        if (existing->convertToUnit != record.convertToUnit)
            emit unitChanged(record.sensor, record.convertToUnit);
        // The unit change may have rebuilt the curves: look the record up again.
        if (TelemetryProperties* again = findRecord(record.sensor))
            *again = record;
    }
    markDirty();
}

void WidgetGraph::setTimeMarker(long) {}

void WidgetGraph::dataUpdated(const QList<TelemetrySensor>*)
{
    // The curves point at the live variables, so new values need no copying here, only a repaint.
    markDirty();
}

void WidgetGraph::setShowMessages(bool on)
{
    showMessages = on;
    markDirty();
}

void WidgetGraph::setShowGrid(bool on)
{
    showGrid = on;
    markDirty();
}

void WidgetGraph::unlockAxes()
{
    axesLock = false;
    markDirty();
}

void WidgetGraph::setLogging(bool on)
{
    logging = on;
    checkStickToEnd();
    markDirty();
}

void WidgetGraph::logFileLoaded()
{
    // Shows the whole log: one ending at 95000 gives a view from 0 to 95000. Without telemetry the
    // window keeps its length.
    firstTime = 0;
    if (const TelemetryDataPackage* p = package())
        timeWindow = double(p->getMaxTimestamp());
    markDirty();
}

void WidgetGraph::resetTimeline()
{
    firstTime = 0;
    timeWindow = double(getMaxTime());
    markDirty();
}

void WidgetGraph::externalTimestampMoved(long timestamp, bool overriden)
{
    timestampOverride = overriden;
    externalTime = timestamp;
    if (overriden) {
        // Keeps an overriding time in the middle half of the view. With a view of 0 to 30000 and
        // newer data beyond it, a time of 25000 passes the 22500 mark and moves firstTime to 2500,
        // which puts the time at three quarters again. The left side works the same way and stops
        // at 0.
        if (timestamp > firstTime + 0.75 * timeWindow && firstTime + timeWindow < getMaxTime())
            firstTime = std::llround(timestamp - 0.75 * timeWindow);
        else if (timestamp < firstTime + 0.25 * timeWindow && firstTime > 0)
            firstTime = std::max<qint64>(0, std::llround(timestamp - 0.25 * timeWindow));
    }
    markDirty();
}

void WidgetGraph::animate()
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    bool due = dirty;
    if (!stickToEnd || timestampOverride) {
        scrolling = false;
    } else {
        // Scrolling starts once the newest value passes three quarters of the window, at 22500 for
        // a view of 0 to 30000. After that the wall clock moves the view, so it glides on even
        // when values arrive unevenly.
        if (getMaxTime() > firstTime + 0.75 * timeWindow || scrolling) {
            firstTime += now - lastStep;
            scrolling = true;
            due = true;
        }
        // While the view moves, the time under a resting mouse changes without any mouse event, so
        // it is sent out again on every tenth tick, about twice a second.
        if (frameCounter % 10 == 0) {
            const QPoint c = mapFromGlobal(QCursor::pos());
            if (rect().contains(c)) {
                const int x0 = legendColumn + axisColumn * int(shown.size());
                const double t = firstTime + double(c.x() - x0) / (width() - x0) * timeWindow;
                emit mouseOverTimestamp(long(t), false);
            }
        }
    }
    // Updated on each tick, also when nothing scrolls; otherwise the first scrolling step would
    // make up for the whole pause at once.
    lastStep = now;
    ++frameCounter;
    if (due) {
        dirty = false;
        redraw();
    }
}

int WidgetGraph::save(Json* json, bool isExport)
{
    jsonutil::writeInt(*json, "ShowMessages", showMessages ? 1 : 0);
    jsonutil::writeInt(*json, "ShowGrid", showGrid ? 1 : 0);
    jsonutil::writeInt(*json, "Theme", themeNumber);
    // A cancelled analysis dialog leaves statMask at 0, so the last mask in use is written
    // instead. A later load then still ticks the user's choice.
    jsonutil::writeInt(*json, "CheckedBoxes", statMask != 0 ? statMask : savedMask);
    jsonutil::writeInt(*json, "SensorBox", lastSensor);
    // An export carries only the look and the analysis choice; the time window and the sensors
    // belong to a full save.
    if (isExport)
        return 0;
    // Stored in whole seconds and capped at one hour: 45600 ms is written as 46 and loads as
    // 46000.
    jsonutil::writeInt(*json, "TimeWindow", int(std::min<long>(std::lround(timeWindow / 1000), 3600)));
    jsonutil::writeInt(*json, "TimeFrom", int(std::max<qint64>(firstTime / 1000, 0)));
    json->openObjectVar("Sensors");
    json->openArray();
    for (const TelemetryProperties& r : properties) {
        json->openArray();
        // Positions are the file format that load reads by index, so entries must not be moved.
        // Limits keep two decimals and the line width one: 3.14159 becomes 314 and loads as 3.14.
        // Position 8 is a constant 0 that load passes over.
        const int values[12] = {int(r.sensor.sensorId),
                                int(r.sensor.param),
                                r.autoRange ? 1 : 0,
                                r.locked ? 1 : 0,
                                r.showGrid ? 1 : 0,
                                int(std::lround(r.rangeMin * 100)),
                                int(std::lround(r.rangeMax * 100)),
                                int(r.color.rgb()),
                                0,
                                r.fillChart ? 1 : 0,
                                int(r.fillTransparency),
                                int(std::lround(r.lineWidth * 10))};
        for (int v : values)
            json->addInt(v);
        json->closeArray();
    }
    json->closeArray();
    json->closeObjectVar();
    return 0;
}

int WidgetGraph::load(Vector<JsonKeyValue*>* object)
{
    // The lists are emptied even when the layout has no sensors. The other settings keep their
    // present value when their key is missing, except the time window, which falls back to 30
    // seconds.
    properties.clear();
    shown.clear();
    if (const int* v = Json::findInt("ShowMessages", object))
        showMessages = *v != 0;
    if (const int* v = Json::findInt("ShowGrid", object))
        showGrid = *v != 0;
    if (const int* v = Json::findInt("Theme", object))
        setTheme(*v);
    if (const int* v = Json::findInt("CheckedBoxes", object)) {
        statMask = *v;
        savedMask = *v;
    }
    if (const int* v = Json::findInt("SensorBox", object))
        lastSensor = *v;
    const int* window = Json::findInt("TimeWindow", object);
    timeWindow = window != nullptr ? double(*window) * 1000 : 30000;
    firstTime = 0;
    lastStep = QDateTime::currentMSecsSinceEpoch();
    if (Vector<JsonValue*>* list = Json::findArray("Sensors", object)) {
        for (int i = 0; i < int(list->size()); ++i) {
            Vector<JsonValue*>* entry = Json::findArray(i, list);
            if (entry == nullptr)
                continue;
            const int* id = Json::findInt(0, entry);
            const int* param = Json::findInt(1, entry);
            // An entry without both halves of its key cannot be matched to a variable, so it is
            // dropped and the rest still load.
            if (id == nullptr || param == nullptr)
                continue;
            TelemetryProperties r{TelemetrySimplePair(uint32_t(*id), uint32_t(*param))};
            // A missing position leaves the record's default, so shorter arrays load too.
            auto flag = [entry](int pos, bool& out) {
                if (const int* v = Json::findInt(pos, entry))
                    out = *v != 0;
            };
            flag(2, r.autoRange);
            flag(3, r.locked);
            flag(4, r.showGrid);
            flag(9, r.fillChart);
            if (const int* v = Json::findInt(5, entry))
                r.rangeMin = *v / 100.0;
            if (const int* v = Json::findInt(6, entry))
                r.rangeMax = *v / 100.0;
            // The colour was saved as a signed int and comes back through uint32_t: opaque black,
            // 0xff000000, is stored as -16777216 and returns to the same bits.
            if (const int* v = Json::findInt(7, entry))
                r.color.setRgb(QRgb(uint32_t(*v)));
            // Wraps any integer into 0 to 255, also negative ones, for which % alone gives a
            // negative result: 300 becomes 44 and -1 becomes 255.
            if (const int* v = Json::findInt(10, entry))
                r.fillTransparency = quint8(((*v % 256) + 256) % 256);
            // The line width within what the properties dialog offers: a pen of thousands
            // of pixels from a damaged layout would hide the plot and stall its painting.
            if (const int* v = Json::findInt(11, entry))
                r.lineWidth = std::clamp(*v / 10.0, kMinLineWidth, kMaxLineWidth);
            properties.append(r);
        }
    }
    // Turns the loaded records into curves at once when telemetry is present. Without it they wait
    // for the hub's next sensor update.
    if (const TelemetryDataPackage* p = package())
        sensorsUpdated(&p->getConstSensors());
    return 0;
}
