/*
 * Copies the ticked logs one after another in a worker thread: each file is read into memory,
 * parsed as CSV and sent to the page as a telemetry package. The file model and the library are
 * reached by signals that the page answers. After sending a package or reporting a file error, the
 * worker waits for the page's decision before it goes on.
 */
#include "transmitter/syncworker.h"

#include "devices/serialportwrapper.h"
#include "shell/config.h"
#include "telemetry/csvlogloader.h"
#include "telemetry/telemetrydata.h"
#include "transmitter/transmitterlogs.h"

#include <QBuffer>
#include <QDebug>
#include <QFile>
#include <QLocale>

SyncWorker::SyncWorker(const QList<QPersistentModelIndex>& list) : logs(list)
{
    // Arguments of queued signals are copied by their registered type, so both types must be known
    // before the first signal crosses threads.
    qRegisterMetaType<SyncWorker::ErrorType>("SyncWorker::ErrorType");
    qRegisterMetaType<TelemetryDataPackage>("TelemetryDataPackage");
    if (SerialPortWrapper* link = Config::getInstance()->serialPort)
        connect(this, &SyncWorker::currentLogProgress, link, &SerialPortWrapper::setPercentageLoaded);
}

// False ends the whole run without finished; true lets the loop go on, also after a log that was
// reported and skipped.
bool SyncWorker::syncLog(const QPersistentModelIndex& log)
{
    QVariant modelValue;
    emit requestGetLogsModelData(modelValue, log, TransmitterLogsModel::ModelDataRole);
    ModelData model = modelValue.value<ModelData>();
    QFileInfo info;
    emit requestGetLogsModelFileInfo(info, log);
    QDateTime when;
    emit requestGetLogsModelDateTime(when, log);
    // The row may have gone while the page answered, which would leave the values above empty.
    if (!log.isValid())
        return false;

    // The page fills in the new id, which is then written back to the log's row and later sent
    // along with logCreated.
    if (!isModelPersistent(model)) {
        bool stored = false;
        emit requestSubmitNewModel(stored, model);
        bool written = false;
        if (stored) {
            emit requestSetLogsModelData(written, log, QVariant::fromValue(model), TransmitterLogsModel::ModelDataRole);
            if (!log.isValid())
                return false;
        }
        if (!stored || !written) {
            qDebug() << "Unable to create model in database";
            emit error(Fatal, tr("There was an error during creating a model in database."));
            return false;
        }
    }

    const QString path = info.absoluteFilePath();
    emit processedFile(info.fileName());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug() << "Unable to open logfile: " + path;
        emit error(FileError, QStringLiteral("%1: %2").arg(tr("Unable to open the log file"), path));
        waitForDecision();
        return true;
    }

    emit currentLogProgress(0);
    const qint64 size = file.size();
    QByteArray bytes;
    bytes.reserve(size);
    QByteArray block(32768, Qt::Uninitialized);
    bool readFailed = false;
    for (;;) {
        const qint64 n = file.read(block.data(), block.size());
        if (n < 0) {
            readFailed = true;
            break;
        }
        if (n == 0)
            break;
        bytes.append(block.constData(), n);
        // For 100000 bytes the four blocks report 32, 65, 98 and 100; qMin keeps the value at 100
        // if the file grows meanwhile.
        if (size > 0)
            emit currentLogProgress(int(qMin<qint64>(bytes.size(), size) * 100 / size));
        if (abortRequested)
            return true;
    }
    file.close();

    // The buffer reads from bytes without copying, so bytes must outlive the loader.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TelemetryData telemetry;
    telemetry.loadingStarted();
    CSVLogLoader loader(&buffer);
    if (readFailed || !loader.loadLog(&telemetry.getData())) {
        qDebug() << "Unable to load log: " + path;
        emit error(FileError, QStringLiteral("%1: %2").arg(tr("Unable to load the log file"), path));
        waitForDecision();
        return true;
    }
    if (abortRequested)
        return true;
    if (!when.isValid()) {
        qDebug() << "Unexpected log datetime.";
        when = info.lastModified();
    }
    TelemetryDataPackage& package = telemetry.getData();
    package.setLogName(info.completeBaseName());
    package.setLogDateTime(when);
    package.setComment(QLocale::system().toString(when, QLocale::LongFormat));
    telemetry.loadingFinished(true);
    emit logCreated(model.id, telemetry.getData());
    // Counts a log only once the page has accepted it: index 2 of 8 logs gives 3 * 100 / 8 = 37.
    if (waitForDecision() == ContinueDecision)
        emit progressChanged(int((qint64(itemIndex) + 1) * 100 / logs.size()));
    return true;
}

void SyncWorker::startWorker()
{
    itemIndex = 0;
    while (itemIndex < logs.size() && !abortRequested) {
        if (!syncLog(logs.at(itemIndex)))
            return;
        ++itemIndex;
    }
    emit currentLogProgress(100);
    if (!abortRequested)
        emit finished();
}

// Called here and not left to the base class, whose destructor runs only after logs has been
// destroyed.
SyncWorker::~SyncWorker() { stopBeforeDestruction(); }
