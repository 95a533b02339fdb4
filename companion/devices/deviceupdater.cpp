#include "devices/deviceupdater.h"

#include "fwdata/fwmath.h"
#include "telemetry/telemetrymodel.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSerialPort>

#include <algorithm>
#include <string.h>

namespace {

// Expected answer tag of a packet type; null for types without one.
const char* updaterAnswerTag(int type)
{
    switch (type) {
    case 1:
    case 2:
        return "R8";
    case 3:
        return "R6";
    case 5:
        return "R5";
    case 15:
        return "R1";
    default:
        return nullptr;
    }
}

int updaterRecordLength(const uint8_t* record)
{
    return ((record[0] >> 4) << 8) | record[1];
}

}  // namespace

DeviceUpdater::DeviceUpdater(QSerialPort* port, QObject* parent) : DeviceManager(port, parent)
{
    qRegisterMetaType<UpdatingStatus>("UpdatingStatus");
}

void DeviceUpdater::reset()
{
    state.status = Connecting;
    state.progress = -1;
    state.error = 0;
    state.connectAttempts = 0;
    state.detectionScore = 0;
    state.requestedUpdate = -1;
    state.updateFile.clear();
    state.text.clear();
    programAttempts = 0;
}

void DeviceUpdater::setText(const QString& text, bool error, bool emitNow)
{
    if (state.text != text) {
        state.text = text;
        state.error = error ? 1 : 0;
    }
    if (emitNow)
        emit updatingStatusChanged(state);
}

void DeviceUpdater::requestUpdateInfo(int index)
{
    const DeviceUpdate* u = tabs.getUpdateAt(index);
    emit detectedUpdateInfo(u ? CProgTabs::getDescriptionList(u->hwId, u->variant, u->version) : QStringList());
}

void DeviceUpdater::requestDeviceUpdate(int index)
{
    state.requestedUpdate = index;
    state.status = UpdateRequested;
    programAttempts = 0;
}

void DeviceUpdater::requestDeviceUpdate(const QString& path)
{
    state.updateFile = path;
    state.status = UpdateRequested;
    programAttempts = 0;
}

bool DeviceUpdater::connectAttempt(int waitMs)
{
    BlockingGuard guard(this);
    serial->write(reinterpret_cast<const char*>(BootLoader::kConnectRequest), sizeof BootLoader::kConnectRequest);
    serial->flush();
    if (waitMs == 0)
        return false;
    const bool wasBlocked = serial->blockSignals(true);
    bool found = false;
    if (serial->bytesAvailable() > 1 || serial->waitForReadyRead(waitMs)) {
        // The echo of the request comes first; give the acknowledgement its moment.
        QElapsedTimer clock;
        clock.start();
        char previous = 0;
        bool havePrevious = false;
        while (!found) {
            char c;
            if (serial->bytesAvailable() == 0 && (clock.elapsed() >= waitMs || !serial->waitForReadyRead(10)))
                break;
            if (!serial->getChar(&c))
                break;
            found = havePrevious && uint8_t(previous) == BootLoader::kAcknowledge[0] &&
                    uint8_t(c) == BootLoader::kAcknowledge[1];
            previous = c;
            havePrevious = true;
        }
    }
    serial->clearError();
    serial->blockSignals(wasBlocked);
    return found;
}

int DeviceUpdater::checkAnswer(const uint8_t* request, int requestSize, const QByteArray& buffer,
                               QByteArray* plain) const
{
    if (requestSize < 3)
        return 1;
    const char* tag = updaterAnswerTag(request[0] & 0x0F);
    if (!tag)
        return 2;
    if (buffer.size() < 5)
        return 3;
    if (uint8_t(buffer.at(0)) != BootLoader::kAnswerStart)
        return 4;
    const int n = uint8_t(buffer.at(2));
    if (buffer.size() < n + 5)
        return 5;
    if (getCrc16Init(buffer.constData(), unsigned(n + 5), BootLoader::kAnswerCrcInit) != 0)
        return 6;
    // Unscrambled into a copy: the received bytes stay as they came for a later check.
    QByteArray copy = buffer.left(n + 5);
    const uint8_t key = uint8_t(buffer.at(1));
    for (int i = 3; i < n + 5; i++)
        copy[i] = char(uint8_t(uint8_t(copy.at(i)) + BootLoader::kUnscramble) ^ key);
    if (n < 2 || copy.at(3) != tag[0] || copy.at(4) != tag[1])
        return 7;
    if (plain)
        *plain = copy;
    return 0;
}

int DeviceUpdater::sendRecMsg(const uint8_t* record, int size, QByteArray* plain)
{
    if (size < 3)
        return 6;
    const int length = updaterRecordLength(record);
    if (!(length < size - 1))
        return 7;
    const QByteArray payload(reinterpret_cast<const char*>(record + 2), length);
    serial->clear(QSerialPort::Input);
    serial->write(payload);
    const int baud = std::max(1, int(serial->baudRate()));
    const int writeWait = std::max(20, 2 * (length * 10000 / baud));
    if (!serial->waitForBytesWritten(writeWait) && serial->bytesToWrite() > 0)
        return 9;
    QByteArray buffer;
    bool echoRemoved = false;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() <= 1000) {
        buffer.append(serial->readAll());
        if (!echoRemoved && buffer.size() >= payload.size() && buffer.startsWith(payload)) {
            buffer.remove(0, int(payload.size()));
            echoRemoved = true;
            continue;
        }
        if (checkAnswer(record, size, buffer, plain) == 0)
            return 0;
        if (!serial->waitForReadyRead(500)) {
            qDebug() << "Device Updater: No data";
            return 9;
        }
    }
    return 9;
}

int DeviceUpdater::sendRecMsgRetry(const uint8_t* record, int size, QByteArray* plain)
{
    for (int i = 0; i < 5; i++)
        if (sendRecMsg(record, size, plain) == 0)
            return 0;
    return 4;
}

bool DeviceUpdater::getDeviceInfo()
{
    QByteArray answer;
    const int result = [&] {
        BlockingGuard guard(this);
        const bool wasBlocked = serial->blockSignals(true);
        const int r = sendRecMsgRetry(BootLoader::kInfoRequest, int(sizeof BootLoader::kInfoRequest), &answer);
        serial->clearError();
        serial->blockSignals(wasBlocked);
        return r;
    }();
    // The five values end at byte 19: a shorter answer is no identity.
    const bool ok = result == 0 && answer.size() >= 3 + 17 + 2 && uint8_t(answer.at(2)) >= 17;
    qDebug().noquote() << "Get device info: " << (ok ? "OK" : "NOT OK");
    if (!ok) {
        tabs.setCurrentDevice(nullptr);
        return false;
    }
    for (int i = 0; i < 5; i++)
        identity[i] = uint16_t(uint8_t(answer.at(6 + 3 * i)) | uint8_t(answer.at(7 + 3 * i)) << 8);
    tabs.setCurrentDevice(this);
    return true;
}

void DeviceUpdater::processTick(qint64, int* delay)
{
    int next = -1;
    switch (state.status) {
    case Connecting:
        tickConnecting();
        next = 5;
        break;
    case Detected:
        if (!getDeviceInfo()) {
            setText(tr("Error getting device info"), true);
            state.status = Failed;
            emit updatingStatusChanged(state);
        } else {
            setText(tr("Connected: ID = [%1:%2], Firmware ver.: <b>%3</b> <i>(HW=%4, BL=%5)</i>")
                        .arg(identity[3], 5, 10, QLatin1Char('0'))
                        .arg(identity[4], 5, 10, QLatin1Char('0'))
                        .arg(TelemetryDataPackage::formatID(identity[1]), TelemetryDataPackage::formatID(identity[0]),
                             TelemetryDataPackage::formatID(identity[2])),
                    false, false);
            state.detectionScore = 0;
            // A failed update that is to be tried again goes on as soon as the device is back.
            const bool again = programAttempts > 0 && (state.requestedUpdate >= 0 || !state.updateFile.isEmpty());
            state.status = again ? UpdateRequested : Connected;
            emit updatingStatusChanged(state);
            emit detectedFirmwares(tabs.getAvailableUpdateStrings());
        }
        next = 500;
        break;
    case Connected:
        if (!getDeviceInfo()) {
            setText(tr("Device Disconnected"), true, false);
            state.status = Failed;
            emit updatingStatusChanged(state);
        }
        next = 500;
        break;
    case UpdateRequested:
        tickUpdate();
        break;
    case Finished:
        if (state.text != tr("Update finished")) {
            setText(tr("Update finished"), false, false);
            state.progress = 100;
            emit updatingStatusChanged(state);
        }
        next = 100;
        break;
    default:
        state.status = Connecting;
        next = 300;
        break;
    }
    if (delay && next >= 0)
        *delay = next;
}

void DeviceUpdater::tickConnecting()
{
    state.connectAttempts++;
    const int wait = (state.detectionScore > 0 || state.connectAttempts % 10 == 0) ? 50 : 0;
    const bool ok = connectAttempt(wait);
    if (state.connectAttempts % 10 == 0)
        qDebug() << "Update connect attempt:" << state.connectAttempts / 10;
    if (state.connectAttempts > 29) {
        if (!ok && state.status != UpdateRequested) {
            const QString reconnect = tr("Please reconnect your device to the USB Adapter.");
            if (state.text != reconnect) {
                setText(reconnect, false, false);
                state.status = Connecting;
                emit updatingStatusChanged(state);
            }
        }
        state.connectAttempts = 0;
    }
    if (ok) {
        state.connectAttempts = 0;
        state.detectionScore += 3;
    } else if (state.detectionScore > 0) {
        state.detectionScore--;
    }
    if (state.detectionScore > 15) {
        state.status = Detected;
        setText(tr("Device detected"), false, false);
        state.progress = 0;
        state.connectAttempts = 0;
        state.detectionScore = 0;
        emit updatingStatusChanged(state);
    }
}

void DeviceUpdater::tickUpdate()
{
    BlockingGuard guard(this);
    int result = 0;
    if (state.requestedUpdate >= 0) {
        const char* data = nullptr;
        const int size = tabs.getData(state.requestedUpdate, &data);
        result = data ? updateDeviceQuietly(data, size) : 3;
    } else if (!state.updateFile.isEmpty()) {
        QFile file(state.updateFile);
        const bool opened = file.open(QIODevice::ReadOnly);
        if (!opened || file.size() > BootLoader::kMaxImageSize) {
            // Nothing is sent: the request ends here.
            const bool tooLarge = QFileInfo(state.updateFile).size() > BootLoader::kMaxImageSize;
            setText(tooLarge ? tr("Invalid update file.") : tr("Unable to open the update file."), true, false);
            state.updateFile.clear();
            state.status = Failed;
            emit updatingStatusChanged(state);
            return;
        }
        const QByteArray image = file.readAll();
        if (image.size() != file.size()) {
            setText(tr("Unable to open the update file."), true, false);
            state.updateFile.clear();
            state.status = Failed;
            emit updatingStatusChanged(state);
            return;
        }
        result = updateDeviceQuietly(image.constData(), image.size());
    } else {
        state.status = Finished;
        return;
    }
    if (result == 0) {
        state.status = Finished;
        state.requestedUpdate = -1;
        state.updateFile.clear();
        programAttempts = 0;
    } else {
        programmingFailed();
    }
}

int DeviceUpdater::updateDeviceQuietly(const char* data, qint64 size)
{
    // A wait that times out is an error of the port: it is the protocol's to handle, not
    // the bus master's.
    const bool wasBlocked = serial->blockSignals(true);
    const int result = updateDevice(data, size);
    serial->clearError();
    serial->blockSignals(wasBlocked);
    return result;
}

void DeviceUpdater::programmingFailed()
{
    programAttempts++;
    if (programAttempts >= BootLoader::kProgramAttempts) {
        // No more tries: the request is dropped; the user asks again.
        state.requestedUpdate = -1;
        state.updateFile.clear();
        programAttempts = 0;
        setText(tr("Error while programming the device."), true, false);
    } else {
        setText(tr("Error while programming the device. Retrying."), true, false);
    }
    state.status = Failed;
    emit updatingStatusChanged(state);
}

int DeviceUpdater::updateDevice(const char* data, qint64 size)
{
    if (!data || size < 18)
        return 2;
    const auto* bytes = reinterpret_cast<const uint8_t*>(data);
    QList<qint64> starts;
    qint64 at = 16;
    while (at < size) {
        if (bytes[at] == 0)
            break;
        if (at + 2 > size)
            return 2;
        const int length = updaterRecordLength(bytes + at);
        if (length == 0)
            break;
        if (at + 2 + length > size)
            return 2;
        starts.append(at);
        at += 2 + length;
    }
    const int count = int(starts.size());
    for (int k = 0; k < count; k++) {
        emit progressChanged(100 * k / count);
        qDebug().noquote() << QStringLiteral("Packet %1 of %2").arg(k + 1).arg(count);
        const uint8_t* record = bytes + starts.at(k);
        const int result = sendRecMsgRetry(record, 2 + updaterRecordLength(record), nullptr);
        if (result != 0) {
            emit progressChanged(100);
            return result;
        }
    }
    emit progressChanged(100);
    return 0;
}
