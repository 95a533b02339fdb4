// Main window: construction, status bar, menus and the few slots of the window as a whole.
#include "mainwindow.h"

#include "config.h"
#include "screenfit.h"
#include "devices/serialcombobox.h"
#include "devices/serialportwrapper.h"
#include "ui_mainwindow.h"
#include "viewer/widgetgraph.h"
#include "widgetcontainer.h"
#include "widgetfactory.h"
#include "widgetmanager.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QReadLocker>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

namespace {
const char* const kExportFolder = "Export";  // sub-folder of the user-data folder
}

MainWindow::MainWindow(QWidget* parent, SlowLeaves slowLeaves)
    : QMainWindow(parent)
    , ui(new Ui_MainWindow)
{
    Config* config = Config::getInstance();
    pendingLeaves = slowLeaves == SlowLeaves::AfterFirstPaint;
    WidgetContainer::DeferSlowKinds = pendingLeaves;

    QDir dataDir(Config::configLocation());
    if (dataDir.exists()) {
        if (!dataDir.exists(QLatin1String(kExportFolder)))
            dataDir.mkdir(QLatin1String(kExportFolder));
        // The application log may have made the folder: without settings this is still
        // the first start.
        userDataCreated = !QFile::exists(config->configFilePath);
    } else if (!dataDir.mkpath(QStringLiteral("."))) {
        QMessageBox::warning(this, tr("Error"), tr("Error creating user data"), QMessageBox::Ok);
        return;
    } else {
        userDataCreated = true;
    }

    ui->setupUi(this);
    setAcceptDrops(true);

    serialStatusLabel = new QLabel(this);
    serialStatusLabel->setAlignment(Qt::AlignRight);
    progressBar = new QProgressBar(this);
    progressBar->setRange(0, 100);
    progressBar->setTextVisible(false);
    progressBar->setAlignment(Qt::AlignRight);
    progressBar->setMinimumWidth(200);
    progressBar->setMaximumWidth(200);
    progressBar->hide();
    serialComboBox = new SerialComboBox(config->serialPort, this, true);
    ui->statusBar->addPermanentWidget(progressBar);
    ui->statusBar->addPermanentWidget(serialComboBox);
    ui->statusBar->addPermanentWidget(serialStatusLabel);
    connectedPixmap.load(QStringLiteral(":/Icons/Program/Resources/nm_adhoc.png"));
    disconnectedPixmap.load(QStringLiteral(":/Icons/Program/Resources/nm_no_connection.png"));

    widgetManager = new WidgetManager(&telemetry, this);
    WidgetContainer::Manager = widgetManager;

    centralContainer = new WidgetContainer(this);
    setCentralWidget(centralContainer);

    buildToolbar();

    connect(config->serialPort, &SerialPortWrapper::portOpenedStatus, this, &MainWindow::serialStatusChanged);
    bool opened = false;
    {
        SerialParameters* parameters = config->serialPort->getParameters();
        QReadLocker locker(&parameters->lock);
        opened = parameters->openStatus;
    }
    serialStatusChanged(opened);

    if (!Config::initializeDb()) {
        QMessageBox::warning(this, tr("Error"), tr("<b>Error loading database</b><br><br>Exiting..."),
                             QMessageBox::Ok);
        return;
    }

    // Without saved settings (a first start) the window takes most of its screen, so the
    // default layout's library, sensor tree and chart have room.
    if (!config->loaded || !restoreGeometry(QByteArray::fromPercentEncoding(config->windowGeometry))) {
        if (QScreen* screen = this->screen())
            setGeometry(screenfit::firstWindowGeometry(screen->availableGeometry()));
    }
    if (config->loaded)
        restoreState(QByteArray::fromPercentEncoding(config->windowState), 0);

    connectTelemetry();
    connectDevices();
    connectTransmitter();
    connectBusDevices();
    connectUpdates();
    connectDeviceUpdater();

    // Without settings and with every leaf built at once, the layout is built once the window
    // is shown (show()), and so are the menus. With the slow leaves held, the default layout is built here: its
    // places are in the window when it is made (for OpenGL where their leaves need it), and
    // they see the log opened before the window shows.
    if (config->loaded || pendingLeaves)
        buildMenus();
    if (config->modelId != 0)
        loadModel(config->modelId);
    else
        loadWindowState();
    if (!config->loaded && pendingLeaves)
        defaultLayoutLoaded = loadDefaultLayout();

    if (config->checkDev)
        ui->statusBar->showMessage(
            tr("Checking for testing builds is enabled! Start with \"-disabletest\" parameter to disable."));
    // A damaged library the user kept: said for as long as it is open.
    if (config->libraryReadOnly)
        ui->statusBar->showMessage(damagedLibraryText(Config::getDatabase()->unreadableTables().size())
                                       .arg(QDir::toNativeSeparators(Config::configLocation() + QStringLiteral("/data.sqlite"))));

    initialised = true;
}

// What the status line says of a damaged library that is only read, by how many of its
// tables cannot be read.
QString MainWindow::damagedLibraryText(qsizetype unreadable)
{
    if (unreadable == 0)
        return tr("The library is damaged and only read: nothing can be stored in it (%1)");
    if (unreadable >= DatabaseManager::kTableCount)
        return tr("The library is damaged and cannot be read: nothing is shown from it or stored in it (%1)");
    return tr("The library is damaged and only read: part of it cannot be read, and nothing can be stored in it (%1)");
}

MainWindow::~MainWindow()
{
    if (pendingLeaves)
        WidgetContainer::DeferSlowKinds = false;
    delete ui;
    if (WidgetContainer::Manager == widgetManager)
        WidgetContainer::Manager = nullptr;
}

void MainWindow::connectTelemetry()
{
    connect(&telemetry, &TelemetryData::sensorsChanged, widgetManager, &WidgetManager::sensorsChanged);
    connect(&telemetry, &TelemetryData::valueAdded, widgetManager, &WidgetManager::valueAdded);
    connect(&telemetry, &TelemetryData::statusChanged, this, &MainWindow::setStatusMessage);
    connect(&telemetry, &TelemetryData::logFileLoaded, widgetManager, &WidgetManager::logFileLoaded);
    connect(widgetManager, &WidgetManager::clearSensorsRequest, &telemetry, &TelemetryData::clearSensors);
    connect(widgetManager, &WidgetManager::setLogStatusRequest, &telemetry, &TelemetryData::setLogging);
    connect(widgetManager, &WidgetManager::setLoggingStoppedRequest, &telemetry, &TelemetryData::stopLogging);
    connect(widgetManager, &WidgetManager::changeUnitRequest, &telemetry, &TelemetryData::setUnit);
    connect(widgetManager, &WidgetManager::removeTelemetryBeforeTimestampRequest, &telemetry,
            &TelemetryData::removeDataBeforeTimestamp);
    connect(widgetManager, &WidgetManager::removeTelemetryAfterTimestampRequest, &telemetry,
            &TelemetryData::removeDataAfterTimestamp);
    // Queued: the library widget finishes its own handler before the workspace is rebuilt.
    connect(widgetManager, &WidgetManager::switchToModelFolderRequest, this, &MainWindow::activateModelLogfile,
            Qt::QueuedConnection);
    connect(widgetManager, &WidgetManager::modelFolderDeletedRequest, this, &MainWindow::checkDeleteModel);
    connect(widgetManager, &WidgetManager::GPSExportRequested, this, &MainWindow::exportGPS);
}

void MainWindow::buildMenus()
{
    if (menusBuilt)
        return;
    menusBuilt = true;
    for (IWidgetCreator* creator : WidgetFactory::getInstance().getCreators()) {
        const QString name = creator->getExportName();
        QAction* action = ui->menuTools->addAction(creator->getIcon(), creator->getLabel());
        connect(action, &QAction::triggered, this, [this, name] { actionNewWidgetClicked(name); });
    }
}

bool MainWindow::event(QEvent* event)
{
    // Queued: the first paint is on the screen before the slow leaves are built.
    if (event->type() == QEvent::Paint && pendingLeaves && !pendingLeavesQueued) {
        pendingLeavesQueued = true;
        QTimer::singleShot(0, this, &MainWindow::buildPendingLeaves);
    }
    return QMainWindow::event(event);
}

void MainWindow::buildPendingLeaves()
{
    // Every layout loaded from now on builds its leaves at once.
    WidgetContainer::DeferSlowKinds = false;
    // The data windows are children of this one.
    if (pendingLeaves && WidgetContainer::buildFirstPendingLeaf(this))
        QTimer::singleShot(0, this, &MainWindow::buildPendingLeaves);
    else
        pendingLeaves = false;
}

void MainWindow::buildAllPendingLeaves()
{
    if (!pendingLeaves)
        return;
    WidgetContainer::DeferSlowKinds = false;
    while (WidgetContainer::buildFirstPendingLeaf(this)) {
    }
    pendingLeaves = false;
}

void MainWindow::show()
{
    QWidget::show();
    if (Config::getInstance()->loaded)
        return;
    buildMenus();
    if (!userDataCreated)
        QMessageBox::warning(this, tr("Error"), tr("<b>Configuration not loaded</b><br><br>Reinitializing..."),
                             QMessageBox::Ok);
    if (!defaultLayoutLoaded)
        loadDefaultLayout();
}

void MainWindow::setStatusMessage(const QString& str)
{
    ui->statusBar->showMessage(str, 2000);
}

void MainWindow::serialStatusChanged(bool opened)
{
    serialStatusLabel->setPixmap(opened ? connectedPixmap : disconnectedPixmap);
    serialStatusLabel->setToolTip(opened ? tr("Serial port connected") : tr("Serial port closed"));
    ui->actionLumex_Import->setEnabled(opened);
}

void MainWindow::on_actionExit_triggered()
{
    close();
}

void MainWindow::critical(const QString& title, const QString& text)
{
    QMessageBox::critical(this, title, text, QMessageBox::Ok);
}
