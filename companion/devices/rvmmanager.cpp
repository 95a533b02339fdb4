/*
 * A periodic tick drives the work: processTick serves one postponed download or else polls, and a
 * successful poll stages a message in sendBuffer that the same tick writes to the port. Frames
 * from the device take the other way: readResponse strips the framing, procMsgX30 queues telemetry
 * payloads, and readResponse drains that queue as signals. Card transfers go through sdcard and
 * wait in a nested event loop, so they are marked as blocking and ticks stand back meanwhile. The
 * card tables must be loaded before a download, because a recording is named by its position among
 * the valid entries.
 */
#include "devices/rvmmanager.h"

#include "devices/rvmmsg.h"
#include "telemetry/telemetrydata.h"

#include <QDateTime>
#include <QDebug>
#include <QSerialPort>

#include <string.h>

const uint8_t RvMManager::kEnableMessage[kEnableLength] = {0x3E, 0x02, 0x18, 0x00, 0x0F, 0x16, 0x41, 0x01,
                                                           0x00, 0x01, 0x42, 0x01, 0x00, 0x01, 0x45, 0x01,
                                                           0x00, 0x01, 0x47, 0x01, 0x00, 0x01, 0x97, 0xEA};

RvMManager::RvMManager(QSerialPort* port, QObject* parent) : DeviceManager(port, parent)
{
    sdcard.setSerial(port);
    sdcard.progress = [this](int p) { emit progressChanged(p); };
    // Queued connections look argument types up in the meta-type registry, so the types are
    // registered before a signal carries them.
    qRegisterMetaType<SoundFATVector>("SoundFATVector");
    qRegisterMetaType<QList<SensorData>>("QVector<SensorData>");
    qRegisterMetaType<QList<TelemetryDataPackage>>("QVector<TelemetryDataPackage>");
    qRegisterMetaType<QList<int>>("QVector<int>");
    qRegisterMetaType<Device>("Device");
}

void RvMManager::reset()
{
    // A full accumulator makes the next update poll at once instead of waiting out a period.
    pollAccumulator = kPollPeriod;
    sendLength = 0;
    connected = false;
    sendBuffer[0] = 0;
}

void RvMManager::connectionChanged(bool open)
{
    // The cached tables belong to the old connection; dropping them makes the next load read them
    // from the card again.
    if (!open)
        sdcard.invalidate();
}

void RvMManager::readRvMaxelFATRequest()
{
    // The load itself waits for a tick on which the device is connected; repeated requests before
    // that merge into one.
    tableRequest = 1;
}

bool RvMManager::update(qint64 elapsed)
{
    // The clamp ignores negative time and counts a long pause as one period. With 1500 ms
    // accumulated, 700 ms more give 2200: one poll, and 200 ms carry over.
    pollAccumulator += int(qBound(qint64(0), elapsed, qint64(kPollPeriod)));
    // Between polls the last known state is returned, so true does not mean that a poll has just
    // taken place.
    if (pollAccumulator < kPollPeriod)
        return connected;
    pollAccumulator -= kPollPeriod;
    int rc;
    {
        BlockingGuard guard(this);
        rc = getInfo();
    }
    connected = rc == 0;
    if (!connected)
        return false;
    memcpy(sendBuffer, kEnableMessage, kEnableLength);
    sendLength = kEnableLength;
    return true;
}

// Hands the staged message out once: the length is cleared on the way, so a second call returns
// null until the next successful poll. The pointer refers to the member buffer, which update
// overwrites.
const uint8_t* RvMManager::getBuffer(int* length)
{
    *length = sendLength;
    if (sendLength == 0)
        return nullptr;
    sendLength = 0;
    return sendBuffer;
}

QByteArray RvMManager::getTelemetry()
{
    return telemetryQueue.isEmpty() ? QByteArray() : telemetryQueue.takeFirst();
}

void RvMManager::processTick(qint64 elapsed, int* delay)
{
    Q_UNUSED(delay);
    // An exchange is waiting inside a local event loop: nothing else may touch the port.
    if (blocking)
        return;
    // One postponed batch takes the whole tick; polling resumes on a later one.
    if (!pendingDownloads.isEmpty()) {
        readRvMaxelLogItems(pendingDownloads.takeFirst());
        return;
    }
    if (update(elapsed)) {
        emit aliveTimerRestartRequest();
        // Sixteen characters and the NUL that parseInfoBlock writes at index 16.
        char name[17];
        uint16_t hw = 0;
        uint16_t sw = 0;
        uint32_t id = 0;
        if (sdcard.getRvInfo(name, &hw, &sw, &id)) {
            Device dev;
            dev.id = id;
            strcpy_safe(dev.name, sizeof dev.name, strcmp(name, "Ravlet-Maxel") == 0 ? "Rv Maxel" : name);
            dev.versionHW = hw;
            dev.protocol = 1;
            // The high byte is the major part: 0x0102 gives versionH 1 and versionL 2.
            dev.versionH = uint8_t(sw >> 8);
            dev.versionL = uint8_t(sw & 0xFF);
            dev.pollInterval = 3000;
            dev.devType = TerminalDevice;
            emit newDevice(dev);
        }
        // Reached only while connected, so a request made earlier stays pending. The flag is
        // cleared after the load, so a request arriving during the load merges into it.
        if (tableRequest == 1)
            readRvMaxelFAT();
        tableRequest = 0;
    }
    int length = 0;
    const uint8_t* request = getBuffer(&length);
    if (request == nullptr || serial == nullptr || !serial->isOpen())
        return;
    printbuffer("Request: ", request, unsigned(length));
    if (serial->write(reinterpret_cast<const char*>(request), length) < 0) {
        // The text is built before close, because closing a QIODevice clears its error string.
        const QString text = tr("<b>Serial port error:</b><br>%1").arg(serial->errorString());
        serial->close();
        emit portFailure(text);
    } else {
        serial->flush();
    }
}

void RvMManager::readResponse(const uchar* frame, int length)
{
    if (frame == nullptr || length < 8) {
        if (length > 0 && frame != nullptr)
            printbuffer("Short frame dropped: ", frame, unsigned(length));
        return;
    }
    // Four bytes in front and two CRC bytes behind are cut off: a 20-byte frame leaves a 14-byte
    // packet, whose second byte selects the handler.
    receivePacket(frame + 4, length - 6);
    printbuffer("Response: ", frame, unsigned(length));
    // One receive time is shared by all items of the frame; it is copied in host byte order.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    while (isTelemetry()) {
        QByteArray data(8, '\0');
        memcpy(data.data(), &now, 8);
        data.append(getTelemetry());
        emit telemetryReceived(data);
    }
}

void RvMManager::receivePacket(const uint8_t* data, int length)
{
    // Any frame from the device postpones the next poll.
    pollAccumulator = 0;
    if (length < 2)
        return;
    switch (data[1]) {
    case 0x30:
        procMsgX30(data, length);
        break;
    case 0x10:
    case 0x15:
    default:
        break;
    }
}

// Walks items made of a letter, a 16-bit length with the low byte first, and the body. An item 'A'
// 05 00 with five body bytes takes 8 bytes. A cut item ends the walk with 1, but payloads queued
// before it stay queued.
int RvMManager::procMsgX30(const uint8_t* data, int length)
{
    // Items from byte 2 of the packet (byte 6 of the frame) up to the CRC.
    const uint8_t* p = data + 2;
    int remaining = length - 2;
    while (remaining > 0) {
        if (remaining < 3) {
            qDebug() << "Terminal device: item header cut by the frame end, dropped";
            return 1;
        }
        const int n = p[1] | p[2] << 8;
        // Checked before the body is touched; a length equal to the rest is accepted and ends the
        // loop.
        if (n > remaining - 3) {
            qDebug() << "Terminal device: item" << char(p[0]) << "claims" << n << "bytes, only" << remaining - 3
                     << "left in the frame: dropped";
            return 1;
        }
        const uint8_t letter = p[0];
        const uint8_t* body = p + 3;
        switch (letter) {
        case 'A':
        case 'B':
        case 'G': {
            // The leading zero lands behind the 8 time bytes, the same place where recordingFrame
            // puts its zero.
            QByteArray payload(1, '\0');
            payload.append(reinterpret_cast<const char*>(body), n);
            telemetryQueue.append(payload);
            break;
        }
        case 'C':
        case 'D':
        case 'E':
            setLCD(letter, body, n);
            break;
        default:
            break;
        }
        // Unknown letters are skipped by their length too, and even an empty body advances by 3,
        // so the loop ends.
        p += n + 3;
        remaining -= n + 3;
    }
    return 0;
}

void RvMManager::setLCD(uint8_t letter, const uint8_t* data, int length)
{
    // The live screen is not shown.
    Q_UNUSED(letter);
    Q_UNUSED(data);
    Q_UNUSED(length);
}

int RvMManager::readFAT()
{
    emit progressChanged(0);
    const int info = getInfo();
    if (info != 0)
        return info;
    emit progressChanged(10);
    if (sdcard.readFat() != 0)
        return 1;
    emit progressChanged(70);
    // Runs even when readFat found its tables cached, so the sensor sectors are read on each call.
    if (sdcard.readMxBlock() != 0)
        return 2;
    emit progressChanged(90);
    return 0;
}

// The three lists are announced on failure as well, with empty records and sounds, and 100 closes
// the progress. The guard is held until the end, so a download requested directly from one of
// these signals is postponed.
void RvMManager::readRvMaxelFAT()
{
    BlockingGuard guard(this);
    emit progressChanged(0);
    SoundFATVector records;
    SoundFATVector sounds;
    if (readFAT() == 0) {
        emit aliveTimerRestartRequest();
        records = listValidRecords();
        sounds = listValidSoundFiles();
    }
    emit sensorsDetected(sdcard.getSensors());
    emit recordsLoaded(records);
    emit soundFilesLoaded(sounds);
    emit progressChanged(100);
}

QByteArray RvMManager::readLogItem(uint32_t sect, uint32_t item, int* result)
{
    int dummy = 0;
    if (result == nullptr)
        result = &dummy;
    emit progressChanged(0);
    if (sect >= 5) {
        *result = 1;
        return QByteArray();
    }
    const CSdcFat& fat = sdcard.fat(int(sect));
    // With valid entries in table rows 0, 2 and 5, item 1 is row 2 and item 3 is refused.
    if (item >= uint32_t(fat.getItemCnt())) {
        *result = 2;
        return QByteArray();
    }
    // Positions count valid entries; invalid ones may lie between them in the table.
    const int entry = fat.validIndex(int(item));
    const uint32_t length = fat.getItemLen(entry);
    if (length > kMaxItemBytes) {
        qWarning() << "Card entry" << item << "of section" << sect << "claims" << length << "bytes: refused";
        *result = CSdcard::TooLarge;
        return QByteArray();
    }
    // On a failed read the caller still gets this zero-filled buffer at full length, so the result
    // code must be checked before the bytes are used.
    QByteArray bytes(int(length), '\0');
    *result = sdcard.readSecItem(int(sect), entry, reinterpret_cast<uint8_t*>(bytes.data()), length);
    emit progressChanged(100);
    return bytes;
}

// On a little-endian host, timestamp 0x01020304 gives 04 03 02 01 00 00 00 00 00 9F, followed by
// the data.
QByteArray RvMManager::recordingFrame(uint32_t timestamp, const uint8_t* data, int length)
{
    QByteArray frame(10, '\0');
    const qint64 t = qint64(timestamp);
    memcpy(frame.data(), &t, 8);
    frame[8] = '\0';
    frame[9] = char(0x9F);
    frame.append(reinterpret_cast<const char*>(data), length);
    return frame;
}

void RvMManager::parseRvMaxelLog(const QByteArray& bytes, TelemetryData* telemetry)
{
    CRvDF df;
    for (char c : bytes) {
        const int r = df.procByte(uint8_t(c));
        if (r == 1) {
            const uint8_t source = df.getItemSource();
            if (source == 0xA0 || source == 0xB0 || source == 0xD0) {
                // The getters read the splitter's buffer, so the frame must be copied out before
                // init below restarts it.
                const QByteArray frame = recordingFrame(df.getItemTimestamp(), df.getItemData(), df.getDataLen());
                if (telemetry != nullptr)
                    telemetry->parseZetaTelemetry(frame);
                else
                    emit telemetryReceived(frame);
            }
        }
        if (r != 0)
            df.init();
    }
}

void RvMManager::readRvMaxelLogItems(QList<int> items)
{
    if (blocking) {
        // Called from inside a waiting exchange: no nesting, the next free tick serves it.
        pendingDownloads.append(items);
        return;
    }
    // Listed in the same order in which readLogItem counts, so k names the same entry in both.
    const SoundFATVector records = listValidRecords();
    QList<TelemetryDataPackage> logs;
    int result = 0;
    for (int k : items) {
        TelemetryData telemetry;
        telemetry.loadingStarted();
        emit progressChanged(0);
        QByteArray bytes;
        {
            BlockingGuard guard(this);
            bytes = k < 0 ? QByteArray() : readLogItem(4, uint32_t(k), &result);
            // A negative position would turn into a huge unsigned one; it gets the same code as a
            // position past the end.
            if (k < 0)
                result = 2;
        }
        // The first failure ends the batch; logs finished before it are still delivered with the
        // error code.
        if (result != 0)
            break;
        parseRvMaxelLog(bytes, &telemetry);
        emit aliveTimerRestartRequest();
        emit progressChanged(100);
        const SoundFatItem_t& record = records.at(k);
        // The name is NUL-padded: it ends at its first NUL.
        const char* name = reinterpret_cast<const char*>(record.name);
        telemetry.getData().setLogName(QString::fromLatin1(name, int(strnlen(name, sizeof record.name))));
        telemetry.getData().setLogDateTime(fatTimestampToDateTime(record.binaryRTC));
        telemetry.loadingFinished(true);
        logs.append(telemetry.getConstData());
    }
    emit RvMaxelLogItemsLoaded(result, logs);
}
