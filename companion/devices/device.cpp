#include "device.h"

#include "korvan/zetabus.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QString>

#include <string.h>

using namespace korvan::zetabus;

bool strcpy_safe(char* buffer, unsigned size, const char* text)
{
    if (buffer == nullptr || size == 0)
        return false;
    buffer[0] = 0;
    if (text == nullptr)
        return false;
    return strcat_safe(buffer, size, text);
}

bool strcat_safe(char* buffer, unsigned size, const char* text)
{
    if (buffer == nullptr || size == 0 || text == nullptr)
        return false;
    unsigned used = 0;
    while (used < size && buffer[used] != 0)
        used++;
    if (used >= size) {
        buffer[0] = 0;
        return false;
    }
    while (*text != 0 && used + 1 < size)
        buffer[used++] = *text++;
    buffer[used] = 0;
    return *text == 0;
}

void printbuffer(const char* caption, const uint8_t* bytes, unsigned n)
{
    static QElapsedTimer since;
    if (!since.isValid())
        since.start();
    QString hex;
    hex.reserve(int(n) * 3);
    for (unsigned i = 0; i < n; i++)
        hex += QString::asprintf("%02X ", bytes[i]);
    qDebug().noquote() << QStringLiteral("%1 | %2").arg(since.elapsed(), 10).arg(QLatin1String(caption) + hex);
}

uint32_t Array::getValue(const uint8_t* buffer, unsigned length, unsigned offset)
{
    if (buffer == nullptr || uint64_t(offset) + 4 > length) {
        qCritical() << "Reading outside array bounds!";
        return 0;
    }
    return uint32_t(buffer[offset]) | uint32_t(buffer[offset + 1]) << 8 | uint32_t(buffer[offset + 2]) << 16 |
           uint32_t(buffer[offset + 3]) << 24;
}

namespace {

uint32_t devLe32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void devPutLe32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

}  // namespace

DeviceStruct::DeviceStruct(QObject* parent)
    : QObject(parent)
    , devices(kMaxDevices, kMaxDevices, true)
{
    qRegisterMetaType<Device>("Device");
    qRegisterMetaType<uint32_t>("uint32_t");
    qRegisterMetaType<Vector<Device>>("Vector<Device>");
    reset(false);
}

void DeviceStruct::freeSlot(unsigned i)
{
    BufferSlot& s = ring[i];
    s.length = 0;
    s.sendCount = 0;
    s.maxSends = 15;
    s.state = SlotFree;
}

void DeviceStruct::reset(bool clearDevices)
{
    if (clearDevices)
        devices.clear();  // releases every record's user data
    for (unsigned i = 0; i < kSlots; i++)
        freeSlot(i);
    lastIndex = 0;
    pollIndex = 0;
    pollAccum = 0;
    emit deviceAdded(devices);
}

int DeviceStruct::findFreeSlot() const
{
    for (unsigned k = 1; k < kSlots; k++) {
        const unsigned i = (lastIndex + k) % kSlots;
        if (!isTaken(i))
            return int(i);
    }
    return -1;
}

bool DeviceStruct::queue(const uint8_t* packet, uint8_t length, uint8_t maxSends)
{
    const int i = findFreeSlot();
    if (i < 0)
        return false;
    BufferSlot& s = ring[i];
    memcpy(s.data, packet, length);
    s.length = length;
    s.sendCount = 0;
    s.maxSends = maxSends;
    s.state = SlotPending;
    return true;
}

bool DeviceStruct::addBuffer(const uint8_t* packet, uint8_t length, uint8_t maxSends)
{
    if (packet == nullptr || length < 2 || length > kSlotBytes)
        return false;
    if (packet[1] == kCmdScan) {
        for (unsigned i = 0; i < kSlots; i++)
            if (ring[i].state == SlotPending && ring[i].length >= 2 && ring[i].data[1] == kCmdScan)
                return false;
    }
    return queue(packet, length, maxSends);
}

bool DeviceStruct::addReadBufferCommand(const uint8_t* payload, uint8_t n, uint32_t id, uint8_t maxSends)
{
    if (n > 23 || (n > 0 && payload == nullptr) || isDeviceInBuffer(id) || findFreeSlot() < 0)
        return false;
    uint8_t packet[kSlotBytes];
    packet[0] = sequence++;
    packet[1] = kCmdRead;
    packet[2] = uint8_t(n + 4);
    devPutLe32(packet + 3, id);
    if (n > 0)
        memcpy(packet + 7, payload, n);
    printbuffer("Read packet:  ", packet, n + 7u);
    return queue(packet, uint8_t(n + 7), maxSends);
}

bool DeviceStruct::addWriteBufferCommand(const uint8_t* payload, uint8_t n, uint32_t id, uint8_t maxSends,
                                         uint8_t writeMode)
{
    if (n > 22 || (n > 0 && payload == nullptr) || isDeviceInBuffer(id) || findFreeSlot() < 0)
        return false;
    uint8_t packet[kSlotBytes];
    packet[0] = sequence++;
    packet[1] = kCmdWrite;
    packet[2] = uint8_t(n + 5);
    devPutLe32(packet + 3, id);
    packet[7] = writeMode;
    if (n > 0)
        memcpy(packet + 8, payload, n);
    printbuffer("Write packet: ", packet, n + 8u);
    return queue(packet, uint8_t(n + 8), maxSends);
}

bool DeviceStruct::isBufferEmpty() const
{
    unsigned pending = 0;
    for (const BufferSlot& s : ring)
        if (s.state == SlotPending && s.length != 0)
            pending++;
    return pending <= 4;
}

bool DeviceStruct::isDeviceInBuffer(uint32_t id) const
{
    for (const BufferSlot& s : ring) {
        if (s.state == SlotPending && s.length > 6 && (s.data[1] == kCmdWrite || s.data[1] == kCmdRead) &&
            devLe32(s.data + 3) == id)
            return true;
    }
    return false;
}

DeviceStatus DeviceStruct::getDeviceState(uint32_t id) const
{
    for (const Device& d : devices)
        if (d.id == id)
            return d.state;
    return Unidentified;
}

Device* DeviceStruct::getDeviceById(uint32_t id)
{
    if (id == 0)
        return nullptr;
    for (Device& d : devices)
        if (d.id == id)
            return &d;
    return nullptr;
}

const uint8_t* DeviceStruct::getBufferNext(uint8_t* outLen)
{
    uint8_t dummy = 0;
    if (outLen == nullptr)
        outLen = &dummy;
    *outLen = 0;
    for (;;) {
        unsigned candidate = lastIndex;
        for (unsigned k = 1; k < kSlots; k++) {
            const unsigned i = (lastIndex + k) % kSlots;
            if (ring[i].state == SlotPending && ring[i].length != 0) {
                candidate = i;
                break;
            }
        }
        lastIndex = uint8_t(candidate);
        BufferSlot& s = ring[candidate];
        if (s.state != SlotPending || s.length == 0)
            return nullptr;
        if (s.sendCount < s.maxSends) {
            s.sendCount++;
            *outLen = s.length;
            return s.data;
        }
        // The request has used up its sends.
        const uint8_t letter = s.length >= 2 ? s.data[1] : 0;
        const bool quiet = letter == kCmdScan || letter == kCmdTelemetry ||
                           (letter == kCmdPoll && s.length > 7 && s.data[7] != 0) ||
                           (letter == kCmdWrite && s.length > 7 && s.data[7] == 0);
        const uint32_t target = s.length >= 7 ? devLe32(s.data + 3) : 0;
        freeSlot(candidate);
        if (!quiet && s.length == 0 && target != 0) {
            for (Device& d : devices) {
                if (d.id == target && d.state != Offline) {
                    setOffline(d);
                    break;
                }
            }
        }
    }
}

void DeviceStruct::setOffline(Device& d)
{
    qDebug().noquote() << "Device disconnected: " + QString::number(d.id, 16).toUpper();
    d.pollInterval = 1500;
    d.state = Offline;
    emit deviceStateChanged(int(d.id), Offline);
}

void DeviceStruct::markBusDevicesOffline()
{
    for (Device& d : devices)
        if (d.devType == BusDevice && d.state != Offline)
            setOffline(d);
}

bool DeviceStruct::updateDevices(int elapsed)
{
    for (unsigned i = 0; i < kSlots; i++) {
        if (ring[i].state == SlotAnswered && ring[i].length != 0) {
            if (++ring[i].sendCount > 75)
                freeSlot(i);
        }
    }
    bool accepted = false;
    bool anyOnline = false;
    for (const Device& d : devices)
        if (d.state == Online && d.devType == BusDevice)
            anyOnline = true;
    pollAccum = qBound<int32_t>(0, pollAccum + elapsed, 0x7FFF);
    if (!anyOnline) {
        const uint8_t scan[3] = {sequence++, kCmdScan, 0};
        accepted = addBuffer(scan, 3, 2);
    } else if (pollAccum >= 500) {
        const unsigned count = devices.count();
        bool queued = false;
        int remembered = -1;
        for (unsigned k = pollIndex; k < pollIndex + count; k++) {
            const unsigned h = k % count;
            Device& d = devices[h];
            if (d.devType != BusDevice)
                continue;
            const int16_t t = int16_t(d.pollElapsed + pollAccum);
            if (t < d.pollInterval) {
                d.pollElapsed = t;
                continue;
            }
            d.pollElapsed = d.pollInterval;
            if (queued)
                continue;
            const bool port = d.state == Unidentified;
            const uint32_t target = port ? d.parentId : d.id;
            const uint8_t portNo = port ? d.parentPort : 0;
            if (isDeviceInBuffer(target))
                continue;
            uint8_t poll[8] = {sequence++, kCmdPoll, 5, 0, 0, 0, 0, portNo};
            devPutLe32(poll + 3, target);
            queued = true;
            accepted = addBuffer(poll, 8, d.state == Online ? 15 : 4);
            if (accepted) {
                d.pollElapsed = 0;
                d.pollInterval = 3000;
                remembered = int(h);
            }
        }
        pollAccum = 0;
        if (remembered >= 0)
            pollIndex = uint8_t(remembered);
    }
    if (isBufferEmpty()) {
        if (packetCounter == 0) {
            const uint8_t telemetry[3] = {sequence++, kCmdTelemetry, 0};
            accepted = addBuffer(telemetry, 3, 1) || accepted;
        }
        packetCounter ^= 1;
    }
    return accepted;
}

void DeviceStruct::markOnlineAnswered(uint32_t id)
{
    for (Device& d : devices)
        if (d.state == Online && d.id == id)
            d.pollElapsed = 0;
}

void DeviceStruct::receivePacket(const uint8_t* packet, uint8_t length)
{
    if (packet == nullptr || length < 2 || length > kSlotBytes)
        return;
    int found = -1;
    for (unsigned i = 0; i < kSlots; i++) {
        if (isTaken(i) && ring[i].data[0] == packet[0]) {
            found = int(i);
            break;
        }
    }
    if (found < 0 || ring[found].state != SlotPending)
        return;
    BufferSlot& s = ring[found];
    switch (packet[1]) {
    case kCmdAssist:
        printbuffer("Assist received: ", s.data, s.length);
        return;
    case 'S':
    case 'U':
    case 'V':
        return;
    case kCmdTelemetry:
        if (length <= 5) {
            freeSlot(unsigned(found));
            return;
        }
        memcpy(s.data, packet, length);
        s.length = length;
        s.state = SlotAnswered;
        s.sendCount = 0;
        if (length >= 9)
            markOnlineAnswered(devLe32(packet + 5));
        return;
    case kCmdRead:
    case kCmdWrite: {
        if (length < 7 || s.length < 7 || s.data[1] != packet[1] || devLe32(s.data + 3) != devLe32(packet + 3)) {
            freeSlot(unsigned(found));
            return;
        }
        s.data[2] = packet[2];
        const uint32_t id = devLe32(packet + 3);
        if (s.data[1] == kCmdWrite && s.length > 7 && s.data[7] == 1) {
            freeSlot(unsigned(found));
        } else {
            memcpy(s.data, packet, length);
            s.length = length;
            s.state = SlotAnswered;
            s.sendCount = 0;
        }
        markOnlineAnswered(id);
        return;
    }
    case kCmdScan:
        handleAnnouncement(unsigned(found), packet, length);
        return;
    default:
        freeSlot(unsigned(found));
        return;
    }
}

void DeviceStruct::handleAnnouncement(unsigned slot, const uint8_t* packet, uint8_t length)
{
    if (length <= 11) {
        freeSlot(slot);
        return;
    }
    const uint32_t id = devLe32(packet + kAnnounceId);
    const uint16_t hw = uint16_t(packet[kAnnounceHw] | packet[kAnnounceHw + 1] << 8);
    const uint8_t protocol = packet[kAnnounceProtocol];
    const uint8_t numExt = packet[kAnnounceNumExt];
    char name[20] = {};
    for (unsigned i = 0; i < 19 && kAnnounceName + i < length && packet[kAnnounceName + i] != 0; i++)
        name[i] = char(packet[kAnnounceName + i]);
    uint8_t versionL = 0;
    uint8_t versionH = 0;
    if (length >= kAnnounceFullLength) {
        versionL = packet[kAnnounceVersionL];
        versionH = packet[kAnnounceVersionH];
    }
    const BufferSlot& s = ring[slot];
    uint32_t parentId = 0;
    uint8_t parentPort = 0;
    if (s.length > 7 && devLe32(s.data + 3) != id && s.data[7] != 0) {
        parentId = devLe32(s.data + 3);
        parentPort = s.data[7];
    }
    if (addDevice(id, 0, hw, parentId, parentPort, protocol, numExt, name, versionL, versionH, BusDevice, nullptr, 0,
                  {}) == 0) {
        for (unsigned j = 1; j <= numExt; j++)
            if (addDevice(0, 0, 0, id, uint8_t(j)) != 0)
                break;
    }
    freeSlot(slot);
}

int DeviceStruct::addDevice(uint32_t id, uint32_t hash, uint16_t versionHW, uint32_t parentId, uint8_t parentPort,
                            uint8_t protocol, uint8_t numExt, const char* name, uint8_t versionL, uint8_t versionH,
                            DeviceType devType, const char* path, uint16_t build,
                            QSharedPointer<DeviceUserData> userData)
{
    if (id == 0 && (parentId == 0 || parentPort == 0))
        return 6;
    const bool addressesPort = parentId != 0 && parentPort != 0;
    int index = -1;
    for (unsigned i = 0; i < devices.count(); i++) {
        const Device& d = devices[i];
        if ((d.id != 0 && d.id == id) || (addressesPort && d.parentId == parentId && d.parentPort == parentPort)) {
            if (id == 0 && d.id == 0)
                return 0;
            index = int(i);
            break;
        }
    }
    bool isNew = false;
    if (index < 0) {
        // The list is full: the new device is refused rather than written over another.
        if (devices.count() >= kMaxDevices) {
            qWarning() << "Device list full, device not added:" << QString::number(id, 16).toUpper();
            return 6;
        }
        Device fresh;
        if (!devices.append(fresh))
            return 6;
        index = int(devices.count() - 1);
        isNew = id != 0;
    } else {
        isNew = id != 0 && devices[unsigned(index)].id == 0;
    }
    Device& d = devices[unsigned(index)];
    if (d.id == 0)
        d.id = id;
    d.versionHW = versionHW;
    if (addressesPort) {
        d.parentId = parentId;
        d.parentPort = parentPort;
    }
    const DeviceStatus oldState = d.state;
    if (d.id != 0) {
        if (versionHW != 0) {
            d.state = Online;
            d.pollElapsed = 0;
        } else {
            d.state = Offline;
            d.pollElapsed = d.pollInterval;
        }
    } else {
        d.state = Unidentified;
        d.pollElapsed = d.pollInterval;
    }
    d.hash = hash;
    if (protocol != 0) {
        d.protocol = protocol;
        d.numExt = numExt;
        d.versionH = versionH;
        d.versionL = versionL;
        d.build = build;
        d.userData = userData;
    }
    if (name != nullptr)
        strcpy_safe(d.name, sizeof d.name, name);
    if (path != nullptr)
        strcpy_safe(d.path, sizeof d.path, path);
    if (isNew) {
        d.devType = devType;
        uint8_t maxSeq = 0;
        for (const Device& other : devices)
            maxSeq = qMax(maxSeq, other.seqNo);
        d.seqNo = uint8_t(maxSeq + 1);
        qDebug().noquote() << QStringLiteral("Device added: %1, Num Ext: %2, HW: %3, Parent:[%4,%5], Name: %6")
                                  .arg(QString::number(d.id, 16).toUpper())
                                  .arg(d.numExt)
                                  .arg(d.versionHW)
                                  .arg(d.parentId)
                                  .arg(d.parentPort)
                                  .arg(QLatin1String(d.name));
        emit deviceAdded(devices);
    } else if (d.state != oldState) {
        emit deviceStateChanged(int(d.id), d.state);
    }
    return 0;
}

int DeviceStruct::addDevice(const Device& dev)
{
    return addDevice(dev.id, dev.hash, dev.versionHW, dev.parentId, dev.parentPort, dev.protocol, dev.numExt, dev.name,
                     dev.versionL, dev.versionH, dev.devType, dev.path, dev.build, dev.userData);
}

bool DeviceStruct::removeDevice(uint32_t id)
{
    if (id == 0)
        return false;
    for (unsigned i = 0; i < devices.count(); i++) {
        const Device& d = devices[i];
        if (d.id != id)
            continue;
        qDebug().noquote() << QStringLiteral("Device removed: %1, Num Ext: %2, HW: %3, Parent:[%4,%5], Name: %6")
                                  .arg(QString::number(d.id, 16))
                                  .arg(d.numExt)
                                  .arg(d.versionHW)
                                  .arg(d.parentId)
                                  .arg(d.parentPort)
                                  .arg(QLatin1String(d.name));
        devices.removeAt(i);
        emit deviceAdded(devices);
        return true;
    }
    return false;
}

bool DeviceStruct::getResponse(DeviceCommand letter, uint32_t id, uint8_t* buffer, uint8_t bufferSize,
                               uint8_t* outLen, uint8_t* outStatus)
{
    if (buffer == nullptr || outLen == nullptr || outStatus == nullptr)
        return false;
    *outLen = 0;
    *outStatus = 1;
    if (letter != CommandRead && letter != CommandWrite)
        return false;
    for (unsigned i = 0; i < kSlots; i++) {
        BufferSlot& s = ring[i];
        if (s.state != SlotAnswered || s.length < 7 || s.data[1] != letter || devLe32(s.data + 3) != id)
            continue;
        if (s.length > 7) {
            const unsigned dataLength = s.length > 8 ? s.length - 8u : 0u;
            if (dataLength > bufferSize) {
                qCritical() << "Output buffer too small";
            } else {
                *outStatus = s.data[7];
                memcpy(buffer, s.data + 8, dataLength);
                *outLen = uint8_t(dataLength);
            }
        }
        freeSlot(i);
        return true;
    }
    return false;
}

bool DeviceStruct::getTelemetryResponse(uint8_t* out, uint8_t* outLen, uint8_t* outFlag)
{
    for (unsigned i = 0; i < kSlots; i++) {
        BufferSlot& s = ring[i];
        if (s.state != SlotAnswered || s.length < 2 || s.data[1] != kCmdTelemetry)
            continue;
        if (s.length > 5 && out != nullptr && outLen != nullptr && outFlag != nullptr) {
            const unsigned stored = s.length - 3u;
            const unsigned n = qMin<unsigned>(s.data[2], stored);
            *outFlag = 0;
            out[0] = 0x7E;
            memcpy(out + 1, s.data + 3, n);
            *outLen = uint8_t(n + 1);
        }
        freeSlot(i);
        return true;
    }
    return false;
}
