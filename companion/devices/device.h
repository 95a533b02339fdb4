// The companion's table of known devices (bus devices, ports of bus devices, transmitters on
// USB) and the ring of requests for the bus devices.
#pragma once

#include "fwdata/fwvector.h"

#include <QMetaType>
#include <QObject>
#include <QSharedPointer>

#include <stdint.h>

// Opaque data that copies of a device record share (a transmitter's identity table).
class DeviceUserData
{
public:
    virtual ~DeviceUserData() = default;
};

enum DeviceStatus : int32_t { Unidentified = 0, Online = 1, Offline = 2 };
enum DeviceType : int32_t { BusDevice = 0, TerminalDevice = 1, Transmitter = 2, GpsLogger = 3 };
enum DeviceCommand : uint8_t { CommandRead = 'W', CommandWrite = 'T' };

struct Device
{
    uint32_t id = 0;
    char name[20] = {};
    uint8_t numExt = 0;
    uint16_t versionHW = 0;
    uint8_t protocol = 0;
    uint32_t hash = 0;
    uint8_t seqNo = 0;
    uint32_t parentId = 0;
    uint8_t parentPort = 0;
    int16_t pollElapsed = 0;
    int16_t pollInterval = 3000;
    uint8_t versionH = 0;
    uint8_t versionL = 0;
    uint16_t build = 0;
    char path[32] = {};
    DeviceStatus state = Unidentified;
    DeviceType devType = BusDevice;
    QSharedPointer<DeviceUserData> userData;
};
Q_DECLARE_METATYPE(Device)
Q_DECLARE_METATYPE(Vector<Device>)

// Copies at most size - 1 characters and a terminator; true when the whole text fitted.
bool strcpy_safe(char* buffer, unsigned size, const char* text);
// Appends within the same limit, always terminated; true when the whole text fitted.
bool strcat_safe(char* buffer, unsigned size, const char* text);

// One debug line: milliseconds since the first call, the caption and the bytes in hex.
void printbuffer(const char* caption, const uint8_t* bytes, unsigned n);

namespace Array {
// The 32-bit little-endian value at offset, 0 (with a critical message) outside the buffer.
uint32_t getValue(const uint8_t* buffer, unsigned length, unsigned offset);
}

class DeviceStruct : public QObject
{
    Q_OBJECT
public:
    static constexpr unsigned kSlots = 10;
    static constexpr unsigned kSlotBytes = 30;
    static constexpr unsigned kMaxDevices = 16;

    enum SlotState : int32_t { SlotFree = 0, SlotPending = 1, SlotAnswered = 2 };
    struct BufferSlot
    {
        uint8_t data[kSlotBytes] = {};
        uint8_t length = 0;
        uint8_t sendCount = 0;
        uint8_t maxSends = 15;
        SlotState state = SlotFree;
    };

    explicit DeviceStruct(QObject* parent = nullptr);

    bool updateDevices(int elapsed);
    const uint8_t* getBufferNext(uint8_t* outLen);
    void receivePacket(const uint8_t* packet, uint8_t length);
    bool addBuffer(const uint8_t* packet, uint8_t length, uint8_t maxSends);
    bool addReadBufferCommand(const uint8_t* payload, uint8_t n, uint32_t id, uint8_t maxSends);
    bool addWriteBufferCommand(const uint8_t* payload, uint8_t n, uint32_t id, uint8_t maxSends, uint8_t writeMode);
    bool getResponse(DeviceCommand letter, uint32_t id, uint8_t* buffer, uint8_t bufferSize, uint8_t* outLen,
                     uint8_t* outStatus);
    bool getTelemetryResponse(uint8_t* out, uint8_t* outLen, uint8_t* outFlag);
    bool isBufferEmpty() const;
    bool isDeviceInBuffer(uint32_t id) const;
    DeviceStatus getDeviceState(uint32_t id) const;
    Device* getDeviceById(uint32_t id);
    // The bus went silent: every bus device is shown disconnected until it answers again.
    void markBusDevicesOffline();

    const Vector<Device>& getDevices() const { return devices; }
    const BufferSlot& slotAt(unsigned i) const { return ring[i % kSlots]; }
    uint8_t getLastIndex() const { return lastIndex; }

public slots:
    void reset(bool clearDevices);
    int addDevice(uint32_t id, uint32_t hash, uint16_t versionHW, uint32_t parentId = 0, uint8_t parentPort = 0,
                  uint8_t protocol = 0, uint8_t numExt = 0, const char* name = nullptr, uint8_t versionL = 0,
                  uint8_t versionH = 0, DeviceType devType = BusDevice, const char* path = nullptr,
                  uint16_t build = 0, QSharedPointer<DeviceUserData> userData = {});
    int addDevice(const Device& dev);
    bool removeDevice(uint32_t id);

signals:
    void deviceAdded(Vector<Device> devs);
    void deviceStateChanged(int devId, int state);

private:
    void setOffline(Device& d);
    bool isTaken(unsigned i) const { return ring[i].state != SlotFree && ring[i].length != 0; }
    void freeSlot(unsigned i);
    int findFreeSlot() const;
    bool queue(const uint8_t* packet, uint8_t length, uint8_t maxSends);
    void markOnlineAnswered(uint32_t id);
    void handleAnnouncement(unsigned slot, const uint8_t* packet, uint8_t length);

    Vector<Device> devices;
    BufferSlot ring[kSlots];
    uint8_t lastIndex = 0;
    uint8_t sequence = 0;
    uint8_t pollIndex = 0;
    // The time since the last poll pass. A 16-bit count wraps after half a minute of
    // scanning an empty bus; this one is wide enough and restarts with every pass.
    int32_t pollAccum = 0;
    uint8_t packetCounter = 0;
};
