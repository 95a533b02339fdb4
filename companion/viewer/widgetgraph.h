// The time graph of the workspace: telemetry variables against one shared time axis, each
// with its own Y axis, colour and range, following live telemetry while it is recorded.
#pragma once

#include "graphmath.h"
#include "shell/studiowidget.h"
#include "telemetry/telemetrymodel.h"
#include "viewer/telemetryproperties.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QWidget>
#include <QPointer>

#include <array>

class QMainWindow;
class QOpenGLWidget;
class QPainter;
class QPushButton;
class QTimer;
class WidgetGraphProperties;

// Drawn by its painting routine on a surface of its own: an OpenGL child where the machine's
// OpenGL is hardware, the window's raster backing store otherwise.
class WidgetGraph : public StudioWidget<QWidget>
{
    Q_OBJECT

public:
    enum Theme { White = 0, Black = 1, Gray = 2 };
    static constexpr int kAnalysisSlots = 30;
    static constexpr int kDefaultStatistics = 3850;
    // The line widths a curve can have (the properties dialog's range).
    static constexpr double kMinLineWidth = 0.5;
    static constexpr double kMaxLineWidth = 10.0;

    explicit WidgetGraph(QWidget* parent);
    ~WidgetGraph() override;

    enum class Surface { Raster, OpenGL };

    // Whether the platform gives OpenGL contexts, and whether only a software renderer
    // draws them. Waits for the probe program, or probes here where it gave no answer.
    static bool openGLAvailable();
    static bool hardwareOpenGL();
    // Starts the probe program beside this one, without waiting for it. Called once the
    // application object exists; does nothing once started or answered.
    static void startOpenGLProbe();
    // Ends the probe program where it still runs (before the application ends).
    static void endOpenGLProbe();
    // The surface a graph made now draws on: OpenGL where it is hardware, raster otherwise.
    // KORVAN_GRAPH_SURFACE=raster, or =opengl where a context can be made, chooses it instead
    // (the tests run both).
    static Surface chosenSurface();

    Surface surface() const { return openGLSurface != nullptr ? Surface::OpenGL : Surface::Raster; }
    // Whether the surface can draw (an OpenGL one needs its context), and its last frame.
    bool isValid() const;
    QImage grabFramebuffer();

    int load(Vector<JsonKeyValue*>* object) override;
    int save(Json* json, bool isExport) override;
    void connectManager(WidgetManager* manager) override;
    void releaseData() override;

    // The graph drawn for export into a white picture of that size; null when the picture
    // cannot be allocated.
    QImage renderPixmap(int width, int height);

    QColor getColor(unsigned unused = 0);
    void checkSensorRange(TelemetryProperties& record, const TelemetryVar* var) const;
    qint64 getMaxTime() const;
    void checkStickToEnd();
    void setTheme(int theme);

    // Adds a variable without asking whether this graph is the active widget.
    void addVariable(const TelemetryVar* var);

    // State, read by the dialogs and the tests.
    const QList<const TelemetryVar*>& shownVariables() const { return shown; }
    const QList<TelemetryProperties>& curveProperties() const { return properties; }
    double getTimeWindow() const { return timeWindow; }
    qint64 getFirstTime() const { return firstTime; }
    void setTimeView(qint64 first, double window);
    int getTheme() const { return themeNumber; }
    QColor backgroundColor() const { return colorBackground; }
    bool showsMessages() const { return showMessages; }
    bool showsGrid() const { return showGrid; }
    bool isLogging() const { return logging; }
    bool isStickToEnd() const { return stickToEnd; }
    bool isOverride() const { return timestampOverride; }
    qint64 externalTimestamp() const { return externalTime; }
    bool axesLocked() const { return axesLock; }
    int statisticsMask() const { return statMask; }
    int lastAnalysedVariable() const { return lastSensor; }
    int axisWidth() const { return axisColumn; }
    int legendWidth() const { return legendColumn; }
    graphmath::Geometry geometryFor(int w, int h) const;
    WidgetGraphProperties* propertiesDialog() const { return propertiesWindow; }
    QPushButton* analysisButton() const { return analysisBtn; }
    // The analysis windows in their slots (null for a slot not in use).
    QMainWindow* analysisWindow(int slot) const;
    int analysisSlotCount() const { return slotCount; }
    // Runs the analysis of the interval from start to end; without the dialog while adjusting.
    void analyse(qint64 start, qint64 end);

signals:
    // A frame has been drawn and handed to the window.
    void frameSwapped();
    void gotFocus();
    void mouseOverTimestamp(long timestamp, bool override);
    void markerOverTimestamp(long timestamp);
    void unitChanged(TelemetrySimplePair sensorParam, QString convertToUnit);
    void removeTelemetryBeforeTimestamp(long timestamp);
    void removeTelemetryAfterTimestamp(long timestamp);

public slots:
    void setTimeMarker(long time);
    void dataUpdated(const QList<TelemetrySensor>* data);
    void sensorsUpdated(const QList<TelemetrySensor>* data);
    void setLogging(bool on);
    void logFileLoaded();
    void removeSensor();
    void sensorProperties();
    void toggleAutoRange();
    void animate();
    void externalTimestampMoved(long timestamp, bool overriden);
    void addData(const TelemetryVar* var);
    void graphAnalysisButtonClicked();
    void customMenuRequested(QPoint pos);
    void setShowMessages(bool on);
    void setShowGrid(bool on);
    void updateProperties(TelemetryProperties record);
    void resetTimeline();
    void unlockAxes();
    void exportBitmap();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct AnalysisSlot
    {
        QPointer<QMainWindow> window;
        qint64 start = 0;
        qint64 end = 0;
    };

    class OpenGLSurface;

    // Painting steps.
    void initializeGL();
    void paintGL();
    void redraw();
    void renderBitmap(QPainter& painter, int w, int h, bool forExport);
    void paintChart(QPainter& painter, int h, int w);
    void paintAxisX(QPainter& painter, int w, int h, bool forExport);
    void paintMessages(QPainter& painter, int w, int h);
    void paintTimeMarkers(int w, bool forExport, int h, QPainter& painter);
    void paintAnalysis(QPainter& painter, int w, int h);
    void doForTimestep(QPainter& painter, int w, const std::function<void(QPainter&, qint64)>& callback,
                       bool allSteps);
    void applyClearColor();

    TelemetryProperties recordFor(const TelemetryVar* var) const;
    TelemetryProperties* findRecord(const TelemetrySimplePair& key);
    const TelemetryDataPackage* package() const;
    void markDirty() { dirty = true; }
    int actionIndex() const;

    // Analysis helpers.
    int analysisLimit(int w) const { return (int(shown.size()) + 2) * axisColumn; }
    int positionOf(qint64 t, int w) const;
    qint64 timeAtPosition(int x, int w) const;
    int recordingSlot() const;
    void endAnalysis(bool madeWindow);
    void makeAnalysisWindow(int slot, const TelemetryVar* var, const QVector<double>& sortedInput,
                            qint64 shownStart, qint64 shownEnd, double initialValue, double endValue);
    void adjustTimeClicked();
    void changeValuesClicked();
    void setPicking(bool on);

    WidgetManager* manager = nullptr;
    QList<const TelemetryVar*> shown;
    QList<TelemetryProperties> properties;
    double timeWindow = 30000;
    qint64 firstTime = 0;
    bool showMessages = true;
    bool showGrid = true;
    int themeNumber = White;
    QColor colorBackground, colorGrid, colorMarker, colorText;
    int axisColumn = 0;
    int legendColumn = 0;
    bool logging = false;
    bool stickToEnd = false;
    bool scrolling = false;
    quint64 frameCounter = 0;
    qint64 lastStep = 0;
    bool dirty = true;
    bool backgroundChanged = true;
    qint64 externalTime = -1;
    bool timestampOverride = false;
    qint64 lastMessageTime = 0;
    qint16 messageFade = 0;
    bool axesLock = false;
    QPixmap helpIcon;
    QPixmap alertIcon;
    QTimer* animationTimer = nullptr;
    WidgetGraphProperties* propertiesWindow = nullptr;
    QOpenGLWidget* openGLSurface = nullptr;

    // Mouse and wheel.
    QPoint pressPos;
    QPoint dragStart;
    int axisDrag = -1;
    int wheelSum = 0;
    qint64 lastHoverTime = 0;
    qint64 lastTooltipTime = 0;

    // Analysis.
    QPushButton* analysisBtn = nullptr;
    bool picking = false;
    bool selecting = false;
    bool adjusting = false;
    bool changeValues = false;
    bool leftHover = false, rightHover = false;
    bool leftDrag = false, rightDrag = false;
    bool freshAdjustment = true;
    qint32 markerTime = 0;
    int leftEdge = 0, rightEdge = 0;
    int statMask = kDefaultStatistics;
    int savedMask = kDefaultStatistics;
    int lastSensor = 0;
    std::array<AnalysisSlot, kAnalysisSlots> analysisSlots{};
    int slotCount = 0;
    int currentSlot = 0;
    int adjustedSlot = 0;
    int changedSlot = 0;
};
