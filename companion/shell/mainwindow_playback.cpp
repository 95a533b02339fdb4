// Main window: the live-recording and playback toolbars and the playback clock.
#include "mainwindow.h"

#include "ui_mainwindow.h"
#include "widgetmanager.h"

#include <QDoubleSpinBox>
#include <QSlider>
#include <QTimeEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <cmath>

namespace {

// Builds the recording and playback toolbars and runs the playback clock. The time field holds the
// playback position: the slider, the timer and timestamp requests write to it, and its change
// signal moves the slider and passes the time to the widget manager. Changes of the logging state
// decide which buttons can be used, and updateSecToolbar puts playback back to the start. Most
// menu actions click a button or move the slider, so they follow the same path as the toolbar.
QIcon icon(const char* file)
{
    return QIcon(QStringLiteral(":/Icons/Program/Resources/") + QLatin1String(file));
}

// Milliseconds since midnight of a time field; an invalid time counts as 0.
int msOf(const QTime& time)
{
    return time.isValid() ? time.msecsSinceStartOfDay() : 0;
}

}  // namespace

void MainWindow::buildToolbar()
{
    playbackTimer = new QTimer(this);
    // 40 ms gives 25 ticks a second; playTimerTick multiplies this interval by the rate, so
    // changing it does not change the playback speed.
    playbackTimer->setInterval(40);
    connect(playbackTimer, &QTimer::timeout, this, &MainWindow::playTimerTick);

    ui->mainToolBar->setWindowTitle(tr("Telemetry recording controls"));
    startRecordButton = new QToolButton(this);
    startRecordButton->setIcon(icon("play_rec32x32.png"));
    startRecordButton->setToolTip(tr("Start real-time telemetry"));
    ui->mainToolBar->addWidget(startRecordButton)->setCheckable(true);
    pauseRecordButton = new QToolButton(this);
    pauseRecordButton->setIcon(icon("pause32x32.png"));
    pauseRecordButton->setToolTip(tr("Pause real-time telemetry"));
    pauseRecordButton->setEnabled(false);
    ui->mainToolBar->addWidget(pauseRecordButton);
    stopRecordButton = new QToolButton(this);
    stopRecordButton->setEnabled(false);
    stopRecordButton->setIcon(icon("stop32x32.png"));
    stopRecordButton->setToolTip(tr("Stop real-time telemetry"));
    ui->mainToolBar->addWidget(stopRecordButton);
    ui->mainToolBar->addSeparator();

    playbackToolbar = new QToolBar(this);
    playbackToolbar->setWindowTitle(tr("Telemetry playback controls"));
    // saveState() identifies tool bars by object name, so renaming this one would lose its saved
    // position.
    playbackToolbar->setObjectName(QStringLiteral("Playback-Toolbar"));
    // Stays disabled until updateSecToolbar finds a log that is not empty.
    playbackToolbar->setEnabled(false);
    positionSlider = new QSlider(Qt::Horizontal, this);
    positionSlider->setToolTip(tr("Position in time"));
    playbackToolbar->addWidget(positionSlider);
    playbackToolbar->addSeparator();
    timeEdit = new QTimeEdit(this);
    timeEdit->setToolTip(tr("Time"));
    timeEdit->setDisplayFormat(QStringLiteral("hh:mm:ss"));
    timeEdit->setCurrentSection(QDateTimeEdit::SecondSection);
    playbackToolbar->addWidget(timeEdit);
    playbackToolbar->addSeparator();
    rateSpinBox = new QDoubleSpinBox(this);
    rateSpinBox->setDecimals(1);
    rateSpinBox->setRange(0.1, 50.0);
    rateSpinBox->setValue(1.0);
    rateSpinBox->setSuffix(QStringLiteral("x"));
    rateSpinBox->setSingleStep(0.1);
    playbackToolbar->addWidget(rateSpinBox);
    playPauseButton = new QToolButton(this);
    playPauseButton->setIcon(icon("play.png"));
    playPauseButton->setToolTip(tr("Start/pause playback"));
    playPauseButton->setCheckable(true);
    playbackToolbar->addWidget(playPauseButton);
    stopPlaybackButton = new QToolButton(this);
    stopPlaybackButton->setToolTip(tr("Stop playback"));
    stopPlaybackButton->setIcon(icon("stop.png"));
    stopPlaybackButton->setEnabled(false);
    playbackToolbar->addWidget(stopPlaybackButton);
    addToolBar(Qt::TopToolBarArea, playbackToolbar);

    // These run before the telemetry model's own receivers of the same signals, which are
    // connected later: the toolbar sees the log as it was before the model reacts.
    connect(startRecordButton, &QToolButton::clicked, this, [this] { widgetManager->logStatusChanged(true); });
    connect(pauseRecordButton, &QToolButton::clicked, this, [this] { widgetManager->logStatusChanged(false); });
    connect(stopRecordButton, &QToolButton::clicked, this, [this] {
        widgetManager->logStatusChanged(false);
        widgetManager->loggingStopped(true);
    });
    connect(widgetManager, &WidgetManager::setLogStatusRequest, this, &MainWindow::onLogStatus);
    connect(widgetManager, &WidgetManager::setLoggingStoppedRequest, this, &MainWindow::onLoggingStopped);
    connect(&telemetry, &TelemetryData::loggingStatusChanged, this, &MainWindow::onLogStatus);
    connect(&telemetry, &TelemetryData::logFileLoaded, this, &MainWindow::onLogFileLoaded);

    // actionTriggered comes from user actions and setSliderPosition, but not from setValue, so the
    // slider update in the timeChanged handler does not return here. At this moment
    // sliderPosition() is already new while value() is still the old one. The slider counts
    // seconds, the clock milliseconds.
    connect(positionSlider, &QSlider::actionTriggered, this, [this] {
        timeEdit->setTime(QTime::fromMSecsSinceStartOfDay(positionSlider->sliderPosition() * 1000));
    });
    connect(timeEdit, &QTimeEdit::timeChanged, this, [this](const QTime& t) {
        // At 00:01:30.400, ms is 90400 and the slider goes to 90, while the time field keeps its
        // 400 ms.
        const int ms = msOf(t);
        // setValue, not setSliderPosition: the slider follows without snapping the time
        // back to a whole second.
        if (ms / 1000 != positionSlider->sliderPosition())
            positionSlider->setValue(ms / 1000);
        stopPlaybackButton->setEnabled(true);
        widgetManager->mouseOverTimestampMoved(ms, true);
    });
    // clicked follows a click but not setChecked(), so code that releases the button elsewhere
    // must also stop the timer and restore the icon.
    connect(playPauseButton, &QToolButton::clicked, this, [this](bool checked) {
        if (checked) {
            playbackTimer->start();
            stopPlaybackButton->setEnabled(true);
            playPauseButton->setIcon(icon("pause.png"));
        } else {
            playbackTimer->stop();
            playPauseButton->setIcon(icon("play.png"));
        }
    });
    connect(stopPlaybackButton, &QToolButton::clicked, this, [this] {
        playbackTimer->stop();
        playPauseButton->setChecked(false);
        playPauseButton->setIcon(icon("play.png"));
        stopPlaybackButton->setEnabled(false);
        // The widgets are told that no time is selected, but the time field keeps its value, so
        // the next start continues from there.
        widgetManager->mouseOverTimestampMoved(-1, false);
    });
    connect(widgetManager, &WidgetManager::mouseOverTimestampRequest, this, &MainWindow::onTimestampRequest);
}

qint64 MainWindow::logMaxTimestamp() const
{
    return telemetry.getConstData().getMaxTimestamp();
}

// Pausing only swaps the start and pause buttons; stop, export and playback keep their state,
// since the recording has not ended. Starting also locks export and playback.
void MainWindow::onLogStatus(bool logging)
{
    startRecordButton->setEnabled(!logging);
    ui->actionStartRecord->setEnabled(!logging);
    pauseRecordButton->setEnabled(logging);
    if (logging) {
        stopRecordButton->setEnabled(true);
        ui->actionExport_log_file->setEnabled(false);
        updateSecToolbar(false);
    }
}

// A stop makes the log available for export and playback, provided it holds data. A value of false
// puts the buttons into the recording state instead.
void MainWindow::onLoggingStopped(bool stopped)
{
    startRecordButton->setEnabled(stopped);
    ui->actionStartRecord->setEnabled(stopped);
    ui->actionExport_log_file->setEnabled(stopped && !telemetry.getConstData().isEmpty());
    pauseRecordButton->setEnabled(!stopped);
    stopRecordButton->setEnabled(!stopped);
    updateSecToolbar(stopped);
    TelemetryDataPackage& log = telemetry.getData();
    if (log.isLogChanged() && !log.isEmpty()) {
        // Cleared before the offer, so that another stop signal for the same log does not offer it
        // again.
        log.clearLogChanged();
        log.setModelName(currentModel.name);
        offerToStoreLog();
    }
}

void MainWindow::onLogFileLoaded()
{
    startRecordButton->setEnabled(true);
    ui->actionStartRecord->setEnabled(true);
    ui->actionExport_log_file->setEnabled(true);
    pauseRecordButton->setEnabled(false);
    stopRecordButton->setEnabled(false);
    updateSecToolbar(true);
    if (telemetry.getConstData().isLogChanged()) {
        // As after a recording, the mark goes first so that the log is offered once; here the
        // model name in the log is left as loaded.
        telemetry.getData().clearLogChanged();
        offerToStoreLog();
    }
}

void MainWindow::onTimestampRequest(long ms, bool select)
{
    if (!playbackToolbar->isEnabled())
        return;
    // Plain hovering does not move the clock. The comparison also ends the round trip when a time
    // set here comes back as a request.
    if (!select || ms == msOf(timeEdit->time()))
        return;
    const QTime time = QTime::fromMSecsSinceStartOfDay(int(ms));
    // Negative values mean no position, and 86400000 ms or more gives an invalid QTime; both leave
    // the clock as it is.
    if (ms >= 0 && time.isValid())
        timeEdit->setTime(time);
}

// Besides enabling the controls this resets playback, even if the state stays the same: new
// ranges, time 0, button released, timer stopped. Call it only when the position may be lost.
void MainWindow::updateSecToolbar(bool enable)
{
    const bool on = enable && !telemetry.getConstData().isEmpty();
    playbackToolbar->setEnabled(on);
    updatePlaybackMenu(on);

    const qint64 max = logMaxTimestamp();
    // The slider works in whole seconds: a log of 125300 ms gives the range 0 to 125.
    positionSlider->setRange(0, qint32(max) / 1000);
    // The clock is a time of day: longer logs end at the last second of the day.
    const qint32 low = qint32(max);
    const QTime end = QTime::fromMSecsSinceStartOfDay(qBound(0, low, 86399999));
    timeEdit->setTimeRange(QTime(0, 0), end);
    timeEdit->setTime(QTime(0, 0));

    // Must follow the changes to the time field: its timeChanged handler enables this button and
    // selects a timestamp, which the last call below withdraws again.
    stopPlaybackButton->setEnabled(false);
    playPauseButton->setChecked(false);
    playPauseButton->setIcon(icon("play.png"));
    playbackTimer->stop();
    widgetManager->mouseOverTimestampMoved(-1, false);
}

void MainWindow::updatePlaybackMenu(bool enable)
{
    for (QAction* action : ui->menuPlayback->actions()) {
        // The record action follows the logging state, which the callers set themselves, and so is
        // left out here.
        if (action != ui->actionStartRecord && !action->isSeparator())
            action->setEnabled(enable);
    }
}

void MainWindow::playTimerTick()
{
    // Each tick advances by interval times rate: 40 ms at 2.5x is 100 ms, at 0.1x it is 4 ms.
    // Rounding keeps a product just below a whole millisecond from losing one.
    const long step = std::lround(playbackTimer->interval() * rateSpinBox->value());
    const QTime next = timeEdit->time().addMSecs(int(step));
    const int nextMs = msOf(next);
    // The end itself is not played: in a log of 10000 ms at 1.0x, the tick at 9960 computes 10000,
    // which is not below the maximum, and playback stops with the clock at 9960.
    if (playbackToolbar->isEnabled() && nextMs < logMaxTimestamp()) {
        timeEdit->setTime(next);
        widgetManager->mouseOverTimestampMoved(nextMs, true);
        return;
    }
    playbackTimer->stop();
    playPauseButton->setChecked(false);
    playPauseButton->setIcon(icon("play.png"));
    stopPlaybackButton->setEnabled(false);
    widgetManager->mouseOverTimestampMoved(-1, false);
    if (!playbackToolbar->isEnabled())
        timeEdit->setTime(QTime(0, 0));
}

void MainWindow::on_actionPlay_Pause_triggered()
{
    // click() toggles the button and emits clicked as the mouse would, and does nothing while the
    // button is disabled.
    playPauseButton->click();
}

void MainWindow::on_actionStop_triggered()
{
    stopPlaybackButton->click();
}

void MainWindow::on_actionNext_Step_triggered()
{
    // Ten seconds forward. setSliderPosition keeps to the slider's range and triggers the slider
    // action that updates the clock, which setValue would not do.
    positionSlider->setSliderPosition(positionSlider->sliderPosition() + 10);
}

void MainWindow::on_actionPrevious_Step_triggered()
{
    // Ten seconds back; from second 5 this stops at 0.
    positionSlider->setSliderPosition(positionSlider->sliderPosition() - 10);
}

void MainWindow::on_actionIncrease_Rate_triggered()
{
    // Goes to the next whole rate: 1.5 becomes 2.0 and 0.1 becomes 1.0. The spin box holds the
    // result at 50.0.
    rateSpinBox->setValue(std::trunc(rateSpinBox->value()) + 1);
}

void MainWindow::on_actionDecrease_Rate_triggered()
{
    // The fraction is dropped before subtracting, so 2.5 becomes 1.0. From 1.0 the result is 0,
    // which the spin box raises to its minimum of 0.1.
    rateSpinBox->setValue(std::trunc(rateSpinBox->value()) - 1);
}

void MainWindow::on_actionReset_Rate_triggered()
{
    rateSpinBox->setValue(1.0);
}

void MainWindow::on_actionStartRecord_triggered()
{
    // Going through the button reaches every receiver of its clicked signal, not just the widget
    // manager.
    startRecordButton->click();
}
