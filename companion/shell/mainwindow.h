// The one top-level window of KorvanStudio: menus, the recording and playback toolbars, the
// workspace of dockable widgets, the telemetry model of the open log and the current model
// of the library. Its work is split by concern over mainwindow*.cpp.
#pragma once

#include "databasemanager.h"
#include "devices/device.h"
#include "telemetry/telemetrydata.h"
#include "updates/updatechecker.h"

#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <QString>

class Json;
class QDoubleSpinBox;
class QIODevice;
class QLabel;
class ProgramLauncher;
class QProgressBar;
class QSlider;
class QTimeEdit;
class QTimer;
class QToolBar;
class QToolButton;
class SerialComboBox;
class TransmitterWizard;
class Ui_MainWindow;
class WidgetContainer;
class WidgetManager;

// Result of load and save operations: 0 success, 5 a file is missing, 6 a required element
// of a document is missing, 19 a document cannot be read, is not a JSON object or cannot be
// written.
using ErrorCode = int;

class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // How the workspace's leaves of the kinds slow to build (the graph, the Qt Quick pages) are
    // built at the start: with the others, or in places held for them once the window has
    // been painted (the program's start).
    enum class SlowLeaves { AtOnce, AfterFirstPaint };

    explicit MainWindow(QWidget* parent = nullptr, SlowLeaves slowLeaves = SlowLeaves::AtOnce);
    ~MainWindow() override;

    TelemetryData* getLog() { return &telemetry; }

    // Opens a log file, or the library's stored copy of it.
    void loadLogFile(const QString& path);

    bool initialised = false;

    // The status line of a damaged library kept as it is, with %1 for its path.
    static QString damagedLibraryText(qsizetype unreadableTables);

public slots:
    void show();
    // Logs read from a device memory: one opens, several are offered for the library
    // (mainwindow_library.cpp).
    void LogItemsLoaded(int result, QList<TelemetryDataPackage> logs);

    void setStatusMessage(const QString& str);
    void playTimerTick();

private slots:
    // Menus
    void on_actionExit_triggered();
    void on_actionOpen_log_file_triggered();
    void on_actionClose_log_file_triggered();
    void on_actionExport_log_file_triggered();
    void on_actionReset_windows_triggered();
    void on_actionSave_layout_triggered();
    void on_actionLoad_layout_triggered();
    void on_actionImport_layout_triggered();
    void on_actionExport_layout_triggered();
    void on_actionPlay_Pause_triggered();
    void on_actionStop_triggered();
    void on_actionNext_Step_triggered();
    void on_actionPrevious_Step_triggered();
    void on_actionIncrease_Rate_triggered();
    void on_actionDecrease_Rate_triggered();
    void on_actionReset_Rate_triggered();
    void on_actionStartRecord_triggered();

    void actionNewWidgetClicked(QString widgetName);
    // The KML export of the log's GPS track (mainwindow_gps.cpp).
    void exportGPS();
    void activateModelLogfile(int modelId, int fileId);
    void checkDeleteModel();
    // A library entry without its log (a store cut short) or with a damaged one: said, with a
    // way to delete it.
    void offerToDeleteEmptyEntry(int fileId, bool damaged = false);
    void serialStatusChanged(bool opened);
    // The device link (mainwindow_devices.cpp).
    void serialErrorHandler();
    void serialPercentageChanged(int value);
    // The device actions follow the devices present: a terminal device enables "Ravlet Maxel",
    // the last transmitter becomes the wizard action's device.
    void updateDevices(Vector<Device> devices);

    // Settings, help and the other programs of the suite (mainwindow_programs.cpp).
    void on_actionConfiguration_triggered();
    void on_actionAbout_triggered();
    void on_actionHelp_contents_triggered();
    void on_actionRelease_Notes_triggered();
    void on_actionMarlet_Emulator_triggered();
    void on_actionCorvina_Emulator_triggered();
    void on_actionAppwright_triggered();
    void onUpdateDetected(const QString& versionFound, bool isDevBuild);
    void onUpdateNotFound(bool successOperation);
    void onDownloadDeviceStatus(int value);
    void updateStatus() {}
    // The update checker's prompts and the check on request (mainwindow_updates.cpp).
    void onUpdateDevicesDetected(const DeviceDefinitionInfo& updateInfo);
    void on_actionCheck_for_updates_triggered();

    // The device firmware updater (mainwindow_updater.cpp).
    void on_actionDevice_Updater_triggered();
    void onDeviceDatabaseDownloaded();

    // The transmitter wizard (mainwindow_transmitter.cpp).
    void on_actionTransmitter_Wizard_triggered();
    void activateTransmitter(const Device& device);

protected:
    bool event(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Construction (mainwindow.cpp)
    void buildMenus();
    // Builds the leaves of the held places, one a turn of the event loop.
    void buildPendingLeaves();
    // Builds them all now.
    void buildAllPendingLeaves();
    void connectTelemetry();
    void connectDevices();
    // The terminal device: its dialog and live telemetry (mainwindow_terminal.cpp).
    void connectTerminal();
    void openTerminalDialog();
    // The GPS logger: its import dialog and its logs (mainwindow_lumex.cpp).
    void connectLumex();
    void openLumexDialog();
    void connectTransmitter();
    void connectUpdates();
    void connectDeviceUpdater();
    // Bus devices: the configuration pages or the register table (mainwindow_busdevice.cpp).
    void connectBusDevices();
    void activateBusDevice(const Device& device, int code);

    // Toolbars and playback (mainwindow_playback.cpp)
    void buildToolbar();
    void updateSecToolbar(bool enable);
    void updatePlaybackMenu(bool enable);
    void onLogStatus(bool logging);
    void onLoggingStopped(bool stopped);
    void onLogFileLoaded();
    void onTimestampRequest(long ms, bool select);
    qint64 logMaxTimestamp() const;

    // Layouts and models (mainwindow_layouts.cpp)
    void saveJson(Json& json, bool isExport);
    ErrorCode loadJson(Json& json);
    ErrorCode loadWindowState();
    ErrorCode saveWindowState();
    bool loadDefaultLayout();
    bool loadModel(int id);
    void checkSaveModel();
    // The layout document in memory; 19 when the writer failed.
    ErrorCode writeLayout(QByteArray& out, bool isExport);
    // Parses a document from a device and rebuilds the workspace from it.
    ErrorCode readLayout(QIODevice* device);

    // Logs (mainwindow_logs.cpp)
    void closeLog();

    // The library (mainwindow_library.cpp)
    void offerToStoreLog();
    // Shows the model and log as the open ones in the library's views.
    void markCurrentInLibrary(int modelId, int fileId);

    // Other programs (mainwindow_programs.cpp)
    void startProgram(const QString& fileName);
    void openHelpPage(const QString& fileName, const char* missingMessage);

    void critical(const QString& title, const QString& text);

    bool userDataCreated = false;
    bool menusBuilt = false;
    bool pendingLeaves = false;  // places may be held for slow leaves
    bool pendingLeavesQueued = false;
    bool defaultLayoutLoaded = false;
    ModelData currentModel;
    WidgetManager* widgetManager = nullptr;
    WidgetContainer* centralContainer = nullptr;
    QToolButton* startRecordButton = nullptr;
    QToolButton* pauseRecordButton = nullptr;
    QToolButton* stopRecordButton = nullptr;
    QToolBar* playbackToolbar = nullptr;
    QTimer* playbackTimer = nullptr;
    QTimeEdit* timeEdit = nullptr;
    QSlider* positionSlider = nullptr;
    QDoubleSpinBox* rateSpinBox = nullptr;
    QToolButton* playPauseButton = nullptr;
    QToolButton* stopPlaybackButton = nullptr;
    QLabel* serialStatusLabel = nullptr;
    QProgressBar* progressBar = nullptr;
    SerialComboBox* serialComboBox = nullptr;
    QPixmap connectedPixmap;
    QPixmap disconnectedPixmap;
    TelemetryData telemetry;
    QPointer<TransmitterWizard> transmitterWizard;
    UpdateChecker* updateChecker = nullptr;
    ProgramLauncher* programs = nullptr;
    Ui_MainWindow* ui;
};
