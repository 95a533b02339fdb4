#include "devices/serialportwrapper.h"

#include "devices/deviceupdater.h"
#include "devices/lumeximporter.h"
#include "devices/rvmmanager.h"

#include "desktop/safeserialport.h"
#include "korvan/zetabus.h"

#include <QDateTime>
#include <QDebug>
#include <QMetaEnum>
#include <QTimerEvent>

#include <string.h>

using namespace korvan::zetabus;

void SerialParameters::setOpenStatus(bool open)
{
    QWriteLocker locker(&lock);
    openStatus = open;
}

SerialPortWrapper::SerialPortWrapper(QObject* parent)
    : QObject(parent)
    , port(new SafeSerialPort(this))
    , joystick(new SDLJoystick(this))
    , parameters(new SerialParameters(this))
    , devices(new DeviceStruct(this))
    , rvm(new RvMManager(port, this))
    , updater(new DeviceUpdater(port, this))
    , gpsImporter(new LumexImporter(port, this))
    , watcher(500)
{
    qRegisterMetaType<QSerialPort::SerialPortError>("QSerialPort::SerialPortError");
    qRegisterMetaType<DeviceSettings>("DeviceSettings");
    qRegisterMetaType<DevParamVector>("DevParamVector");
    qRegisterMetaType<JoystickVector>("JoystickVector");
    qRegisterMetaType<JoystickAxisMap>("JoystickAxisMap");
    connect(port, &SafeSerialPort::openStatusChanged, parameters, &SerialParameters::setOpenStatus);
    connect(port, &QSerialPort::readyRead, this, &SerialPortWrapper::readResponse);
    // Errors are handled after the call that caused them has returned.
    connect(port, &QSerialPort::errorOccurred, this, &SerialPortWrapper::handleError, Qt::QueuedConnection);
    connect(devices, &DeviceStruct::deviceAdded, this, &SerialPortWrapper::deviceAdded);
    connect(devices, &DeviceStruct::deviceStateChanged, this, &SerialPortWrapper::deviceStateChanged);
    // Transmitters on USB join the device list from the watcher's thread.
    connect(&watcher, &TransmitterWatcher::transmitterConnected, devices,
            qOverload<const Device&>(&DeviceStruct::addDevice));
    connect(&watcher, &TransmitterWatcher::transmitterRemoved, devices, &DeviceStruct::removeDevice);
    watcher.watcherThread.start(QThread::InheritPriority);

    // The terminal-device manager: its device joins the list, its results are relayed.
    connect(rvm, &DeviceManager::progressChanged, this, &SerialPortWrapper::setPercentageLoaded);
    connect(rvm, &RvMManager::newDevice, devices, qOverload<const Device&>(&DeviceStruct::addDevice));
    connect(this, &SerialPortWrapper::portOpenedStatus, rvm, &RvMManager::connectionChanged);
    connect(rvm, &RvMManager::aliveTimerRestartRequest, this, [this] { modeTimer.restart(); });
    connect(rvm, &RvMManager::portFailure, this, &SerialPortWrapper::reportFailure);
    connect(rvm, &RvMManager::telemetryReceived, this, &SerialPortWrapper::telemetryReceived);
    connect(rvm, &RvMManager::RvMaxelLogItemsLoaded, this, &SerialPortWrapper::RvMaxelLogItemsLoaded);
    connect(rvm, &RvMManager::RvMaxelLogItemStarted, this, &SerialPortWrapper::RvMaxelLogItemStarted);
    connect(rvm, &RvMManager::recordsLoaded, this, &SerialPortWrapper::RvMaxelRecordsLoaded);
    connect(rvm, &RvMManager::sensorsDetected, this, &SerialPortWrapper::RvMaxelSensorsDetected);
    connect(rvm, &RvMManager::soundFilesLoaded, this, &SerialPortWrapper::RvMaxelSoundFilesLoaded);

    // The device firmware updater of the update mode.
    connect(updater, &DeviceManager::progressChanged, this, &SerialPortWrapper::setPercentageLoaded);
    connect(updater, &DeviceUpdater::updatingStatusChanged, this, &SerialPortWrapper::UpdaterUpdatingStatusChanged);
    connect(updater, &DeviceUpdater::detectedFirmwares, this, &SerialPortWrapper::UpdaterDetectedFirmwares);
    connect(updater, &DeviceUpdater::detectedUpdateInfo, this, &SerialPortWrapper::UpdaterDetectedUpdateInfo);

    // The GPS-logger importer of the GPS-logger mode.
    qRegisterMetaType<QList<TelemetryDataPackage>>("QVector<TelemetryDataPackage>");
    connect(gpsImporter, &DeviceManager::progressChanged, this, &SerialPortWrapper::setPercentageLoaded);
    connect(gpsImporter, &LumexImporter::headersLoaded, this, &SerialPortWrapper::LumexHeadersLoaded);
    connect(gpsImporter, &LumexImporter::recordsLoaded, this, &SerialPortWrapper::LumexRecordsLoaded);
    connect(gpsImporter, &LumexImporter::error, this, &SerialPortWrapper::LumexError);
    connect(gpsImporter, &LumexImporter::newDevice, devices, qOverload<const Device&>(&DeviceStruct::addDevice));
}

void SerialPortWrapper::setLumexMode(bool enabled)
{
    gpsMode = enabled;
    gpsImporter->reset();
}

void SerialPortWrapper::LumexReadHeaders()
{
    gpsImporter->readHeaders();
}

void SerialPortWrapper::LumexReadRecords(QList<int> rows)
{
    gpsImporter->readRecords(rows);
}

void SerialPortWrapper::LumexCancelLoading()
{
    gpsImporter->cancelLoading();
}

void SerialPortWrapper::setUpdateMode(bool enabled)
{
    updateMode = enabled;
    updater->reset();
}

void SerialPortWrapper::UpdaterRequestUpdateInfo(int index)
{
    updater->requestUpdateInfo(index);
}

void SerialPortWrapper::UpdaterRequestDeviceUpdate(int index)
{
    updater->requestDeviceUpdate(index);
}

void SerialPortWrapper::UpdaterRequestDeviceUpdate(const QString& path)
{
    updater->requestDeviceUpdate(path);
}

DeviceManager* SerialPortWrapper::getManager(SerialState s) const
{
    if (s == StateTerminal)
        return rvm;
    if (s == StateGpsLogger)
        return gpsImporter;
    return s == StateUpdater ? static_cast<DeviceManager*>(updater) : nullptr;
}

void SerialPortWrapper::setRvMMode(bool enabled)
{
    terminalMode = enabled;
    rvm->reset();
}

void SerialPortWrapper::RvMaxelReadFATRequest()
{
    rvm->readRvMaxelFATRequest();
}

void SerialPortWrapper::RvMaxelReadLogItems(QList<int> items)
{
    rvm->readRvMaxelLogItems(items);
    takeLeftBytes();
}

void SerialPortWrapper::takeLeftBytes()
{
    // Bytes that came behind a reply during a manager's exchange raised no new readyRead.
    if (port->isOpen() && port->bytesAvailable() > 0)
        readResponse();
}

SerialPortWrapper::~SerialPortWrapper()
{
    if (timerId != 0)
        killTimer(timerId);
    if (port->isOpen())
        port->close();
}

int SerialPortWrapper::getBaudRate() const
{
    return port->baudRate();
}

void SerialPortWrapper::start()
{
    if (started)
        return;
    started = true;
    timerId = startTimer(10, Qt::CoarseTimer);
}

void SerialPortWrapper::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != timerId) {
        QObject::timerEvent(event);
        return;
    }
    killTimer(timerId);
    timerId = 0;
    event->accept();
    const int delay = run();
    timerId = startTimer(qMax(10, delay), Qt::CoarseTimer);
}

int SerialPortWrapper::run()
{
    if (firstRun) {
        firstRun = false;
        if (openAtFirstRun && !port->portName().isEmpty())
            openSerial();
        modeTimer.start();
        tickTimer.start();
    }
    int result = 20;
    const JoystickAxisMap axes = joystick->processEvent();
    if (!axes.isEmpty())
        emit joystickUpdated(axes);
    if (!port->isOpen()) {
        resourceErrors = 0;
        return result;
    }
    // A manager's exchange waits in a local event loop: the link stays as it is until it ends.
    if (DeviceManager* manager = getManager(state); manager != nullptr && manager->useBlocking()) {
        modeTimer.restart();
        return result;
    }
    if (updateMode) {
        if (state != StateUpdater)
            changeState(StateUpdater);
    } else if (terminalMode) {
        if (state != StateTerminal)
            changeState(StateTerminal);
    } else if (gpsMode) {
        if (state != StateGpsLogger)
            changeState(StateGpsLogger);
    } else {
        if (state == StateUpdater)
            changeState(StateBusMaster);
        if (modeTimer.elapsed() > stateTimeout(state)) {
            // No valid frame for the whole period: the bus devices are gone.
            if (state == StateBusMaster)
                devices->markBusDevicesOffline();
            goNextState();
            openSerial();
            modeTimer.restart();
        }
    }
    const qint64 elapsed = tickTimer.restart();
    if (state == StateBusMaster) {
        tick(elapsed);
    } else if (DeviceManager* manager = getManager(state)) {
        manager->processTick(elapsed, &result);
        takeLeftBytes();
    }
    return result;
}

void SerialPortWrapper::changeState(SerialState next)
{
    state = next;
    receiver.reset();
    qDebug() << "Serial state:" << int(state);
    openSerial();
    modeTimer.restart();
}

void SerialPortWrapper::goNextState()
{
    receiver.reset();
    if (DeviceManager* manager = getManager(state))
        manager->reset();
    switch (state) {
    case StateBusMaster:
        state = StateTerminal;
        break;
    case StateTerminal:
        state = StateGpsLogger;
        break;
    case StateGpsLogger:
        state = StateBusMaster;
        break;
    case StateUpdater:
        state = StateTerminal;
        break;
    }
    qDebug() << "Serial state:" << int(state);
}

void SerialPortWrapper::reportFailure(const QString& text)
{
    {
        QWriteLocker locker(&parameters->lock);
        parameters->statusText = text;
    }
    emit portOpenedStatus(port->isOpen());
    emit error();
}

void SerialPortWrapper::openSerial()
{
    if (!port->isOpen() && !port->open(QIODevice::ReadWrite)) {
        reportFailure(tr("Unable to open serial port %1.\nError: %2").arg(port->portName(), port->errorString()));
        return;
    }
    int rate = kBaudBus;
    switch (state) {
    case StateBusMaster:
        devices->reset(false);
        rate = kBaudBus;
        break;
    case StateTerminal:
        rate = kBaudTerminal;
        break;
    case StateGpsLogger:
        rate = kBaudGpsLogger;
        break;
    case StateUpdater:
        rate = kBaudUpdater;
        break;
    }
    bool ok = true;
    if (port->baudRate() != rate)
        ok = port->setBaudRate(rate) && ok;
    if (port->stopBits() != QSerialPort::OneStop)
        ok = port->setStopBits(QSerialPort::OneStop) && ok;
    if (port->dataBits() != QSerialPort::Data8)
        ok = port->setDataBits(QSerialPort::Data8) && ok;
    if (port->parity() != QSerialPort::NoParity)
        ok = port->setParity(QSerialPort::NoParity) && ok;
    if (port->flowControl() != QSerialPort::NoFlowControl)
        ok = port->setFlowControl(QSerialPort::NoFlowControl) && ok;
    if (port->isBreakEnabled())
        ok = port->setBreakEnabled(false) && ok;
    if (!ok)
        reportFailure(tr("Unable to set serial port parameters!\nError: %1").arg(port->errorString()));
    if (port->isTextModeEnabled())
        port->setTextModeEnabled(false);
}

void SerialPortWrapper::setSerialPort(const QString& name)
{
    openAtFirstRun = false;
    if (port->isOpen())
        port->close();
    port->setPortName(name);
    {
        QWriteLocker locker(&parameters->lock);
        parameters->portName = name;
    }
    if (!name.isEmpty()) {
        qInfo() << "Set Port:" << name;
        openSerial();
    }
    emit portOpenedStatus(port->isOpen());
}

void SerialPortWrapper::detectJoysticks()
{
    emit detectedJoysticks(joystick->scan());
}

void SerialPortWrapper::setJoystick(const QString& guid)
{
    joystick->setJoystick(guid);
}

void SerialPortWrapper::resetDevices(bool clearDevices)
{
    devices->reset(clearDevices);
}

void SerialPortWrapper::setPercentageLoaded(int percents)
{
    if (percents == percentage)
        return;
    percentage = percents;
    emit percentageChanged(percents);
}

void SerialPortWrapper::tick(qint64 elapsed)
{
    if (activeDeviceId != 0)
        updateDeviceProperties(int16_t(qMin<qint64>(elapsed, 0x7FFF)));
    devices->updateDevices(int(qMin<qint64>(elapsed, 0x7FFF)));
    uint8_t requestLength = 0;
    const uint8_t* request = devices->getBufferNext(&requestLength);
    // Two centred values, or eight from the open joystick's axes in ascending order.
    uint8_t channels[kChannelBytesJoystick] = {uint8_t(kChannelCentre & 0xFF), uint8_t(kChannelCentre >> 8),
                                               uint8_t(kChannelCentre & 0xFF), uint8_t(kChannelCentre >> 8)};
    unsigned channelBytes = kChannelBytesIdle;
    if (joystick->current.handle != nullptr) {
        short values[8] = {};
        bool present[8] = {};
        const JoystickAxisMap axes = joystick->getCurrentAxes();
        unsigned i = 0;
        for (auto it = axes.cbegin(); it != axes.cend() && i < 8; ++it, ++i) {
            values[i] = it.value();
            present[i] = true;
        }
        zetabus::joystickChannels(channels, values, present);
        channelBytes = kChannelBytesJoystick;
    }
    uint8_t frame[zetabus::kMaxMasterWrite];
    const unsigned n = zetabus::buildMasterFrame(frame, sizeof frame, channels, channelBytes, request, requestLength);
    if (n == 0 || !port->isOpen())
        return;
    if (port->write(reinterpret_cast<const char*>(frame), qint64(n)) < 0) {
        // A failed write must not close the port silently: the user is told why.
        const QString text = tr("<b>Serial port error:</b><br>%1").arg(port->errorString());
        port->close();
        reportFailure(text);
        return;
    }
    port->flush();
}

void SerialPortWrapper::readResponse()
{
    resourceErrors = 0;
    // The manager's exchange reads the port itself.
    if (DeviceManager* manager = getManager(state); manager != nullptr && manager->useBlocking())
        return;
    if (port->bytesAvailable() <= 0)
        return;
    const QByteArray bytes = port->readAll();
    tickTimer.restart();
    receiver.feed(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()),
                  [this](const uint8_t* frame, unsigned length, bool fromDevice, bool ok) {
                      frameReceived(frame, length, fromDevice, ok);
                  });
}

void SerialPortWrapper::frameReceived(const uint8_t* frame, unsigned length, bool fromDevice, bool crcOk)
{
    if (!crcOk) {
        printbuffer("CRC Error: ", frame, length);
        return;
    }
    resourceErrors = 0;
    if (!fromDevice)
        return;
    modeTimer.restart();
    if (state == StateTerminal) {
        rvm->readResponse(frame, int(length));
        return;
    }
    if (state != StateBusMaster || length < kMinFrameLength)
        return;
    devices->receivePacket(frame + 3, uint8_t(length - 5));
    uint8_t answer[DeviceStruct::kSlotBytes + 1];
    uint8_t answerLength = 0;
    uint8_t flag = 0;
    if (devices->getTelemetryResponse(answer, &answerLength, &flag) && answerLength > 0) {
        QByteArray data(8, '\0');
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        memcpy(data.data(), &now, 8);
        data.append(reinterpret_cast<const char*>(answer), answerLength);
        emit telemetryReceived(data);
    }
}

void SerialPortWrapper::handleError(QSerialPort::SerialPortError code)
{
    if (code == QSerialPort::NoError || !port->isOpen())
        return;
    if (code == QSerialPort::ResourceError && resourceErrors < kResourceErrorLimit) {
        resourceErrors++;
        qDebug() << "Error" << resourceErrors << QMetaEnum::fromType<QSerialPort::SerialPortError>().valueToKey(code)
                 << port->errorString();
        receiver.reset();
        return;
    }
    resourceErrors = 0;
    const QString text = tr("<b>Serial port error:</b><br>%1").arg(port->errorString());
    port->close();
    reportFailure(text);
}
