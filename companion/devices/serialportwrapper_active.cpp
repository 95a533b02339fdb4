// The bus master's part for the one bus device a configuration window made active: its
// parameters are read, refreshed and written through requests in the device ring, and the
// answers update the active copy of its description.
#include "devices/serialportwrapper.h"

#include <QDebug>

namespace {

constexpr int kActiveAnswerLimit = 22;
constexpr int kActiveShortAnswerLimit = 20;
constexpr int kActivePollPeriod = 1000;
constexpr int kActiveRetryDelay = 100;
constexpr uint8_t kActiveMaxSends = 15;
constexpr uint8_t kActiveWriteMode = 2;
constexpr uint8_t kActiveMaxRetries = 10;

// A request for one device being built: entries of a 16-bit address, a byte count and, for
// writes, the bytes. `answerBytes` is what the request costs against the size limit.
struct ActiveRequest {
  uint8_t bytes[32] = {};
  int length = 0;
  int answerBytes = 0;
  int entry = -1;    // offset of the entry that a next parameter may extend
  int runEnd = -1;   // address just behind that entry

  bool isEmpty() const { return length == 0; }
  void endRun() { runEnd = -1; }
  void clear() { *this = ActiveRequest(); }

  // Adds the parameter's entry (with its value when writing); false when it does not fit.
  bool add(const DevParamMap& p, bool withValue, int limit) {
    const int width = p.size;
    if (runEnd == p.addr && answerBytes + width <= limit && bytes[entry + 2] + width <= 255) {
      bytes[entry + 2] = uint8_t(bytes[entry + 2] + width);
    } else if (answerBytes + 3 + width <= limit) {
      entry = length;
      bytes[length++] = uint8_t(p.addr & 0xFF);
      bytes[length++] = uint8_t(p.addr >> 8);
      bytes[length++] = uint8_t(width);
      answerBytes += 3;
    } else {
      return false;
    }
    answerBytes += width;
    runEnd = p.addr + width;
    if (withValue) {
      const uint32_t value = valueInWidth(p.value, p.size);
      for (int i = 0; i < width; i++) bytes[length++] = uint8_t(value >> (8 * i));
    }
    return true;
  }
};

}  // namespace

void SerialPortWrapper::setActiveDevice(DeviceSettings properties)
{
    if (properties.deviceId != 0 && properties.deviceId == activeDeviceId) {
        // A window refreshes what it shows of the same device.
        activeSettings.guiItems = properties.guiItems;
        activeSettings.params = properties.params;
        activeSettings.updateParamMapIndexes();
        for (const DevParamMap& p : std::as_const(activeSettings.params)) {
            if ((p.state & ParamRead) && !(p.state & ParamLoaded)) {
                setPercentageLoaded(0);
                break;
            }
        }
        return;
    }
    activeSettings.reset();
    devices->reset(false);
    activeDeviceId = properties.deviceId;
    setPercentageLoaded(activeDeviceId == 0 ? 100 : 0);
    qDebug() << "Reload request" << activeDeviceId;
    if (activeDeviceId != 0) {
        activeSettings = properties;
        activeSettings.updateParamMapIndexes();
    }
}

void SerialPortWrapper::ZetaBusDeviceWrite(DevParamVector records)
{
    bool changed = false;
    for (const DevParamMap& record : std::as_const(records)) {
        DevParamMap* p = activeSettings.getDeviceParamByAddr(record.addr, nullptr);
        if (p == nullptr)
            continue;
        // Only a known value is written: an unread record would overwrite the device with 0.
        if (!(record.state & ParamLoaded)) {
            qDebug() << "Not written, the value was never read:" << record.addr;
            continue;
        }
        if (p->state & ParamFloat) {
            if (!((record.state & ParamFloat) && record.size == 4 && p->size == 4)) {
                qDebug() << "Not written, not a float of the register's width:" << record.addr;
                continue;
            }
            p->value = record.value;
        } else {
            p->value = valueInWidth(uint32_t(record.numericValue()), p->size);
        }
        p->state |= ParamWritePending;
        changed = true;
    }
    if (changed && activeDeviceId != 0) {
        pollCountdown = 0;
        writeRequested = true;
        if (records.size() > 1)
            setPercentageLoaded(0);
    }
}

int SerialPortWrapper::ZetaBusDeviceExecCommand(int paramAddr, int value, int size)
{
    if (activeDeviceId == 0 || size < 1 || size > 4 || paramAddr < 0 || paramAddr > 0xFFFF)
        return 1;
    uint8_t payload[7] = {uint8_t(paramAddr & 0xFF), uint8_t(paramAddr >> 8), uint8_t(size)};
    for (int i = 0; i < size; i++)
        payload[3 + i] = uint8_t(uint32_t(value) >> (8 * i));
    if (!devices->addWriteBufferCommand(payload, uint8_t(3 + size), activeDeviceId, kActiveMaxSends, kActiveWriteMode))
        return 1;
    pollCountdown = 0;
    return 0;
}

void SerialPortWrapper::updateDeviceProperties(int16_t elapsed)
{
    enum { NoError, Disconnected, ReadError, WriteError } noted = NoError;
    bool loaded = false;
    if (devices->getDeviceState(activeDeviceId) != Online)
        noted = Disconnected;
    uint8_t answer[30];
    uint8_t length = 0;
    uint8_t status = 1;
    if (devices->getResponse(CommandRead, activeDeviceId, answer, sizeof answer, &length, &status)) {
        if (status != 0) {
            if (noted == NoError)
                noted = ReadError;
        } else {
            readZetaBusData(answer, length, false);
            pollCountdown = 0;
            loaded = true;
        }
    }
    if (devices->getResponse(CommandWrite, activeDeviceId, answer, sizeof answer, &length, &status)) {
        if (status != 0) {
            if (noted == NoError)
                noted = WriteError;
        } else {
            readZetaBusData(answer, length, true);
            pollCountdown = 0;
            loaded = true;
        }
    }
    if (activeSettings.refreshGuiParams(elapsed) || pollCountdown <= 0)
        pollActiveDevice();
    else
        pollCountdown -= elapsed;

    if (noted != NoError) {
        devices->reset(false);
        activeSettings.reset();
        activeDeviceId = 0;
        const QString text = noted == Disconnected ? tr("Zeta Bus: Device disconnected")
                             : noted == ReadError  ? tr("Zeta Bus: Error reading device")
                                                   : tr("Zeta Bus: Error writing device");
        emit ZetaBusError(text);
    } else if (loaded) {
        setZetaBusValuesLoaded();
    }
}

void SerialPortWrapper::pollActiveDevice()
{
    pollCountdown = kActivePollPeriod;
    const int limit = shortAnswers ? kActiveShortAnswerLimit : kActiveAnswerLimit;
    Vector<DevParamMap>& params = activeSettings.params;
    ActiveRequest request;

    // Parameters never read yet; one that keeps failing is left to the refresh.
    bool toRead = false;
    for (DevParamMap& p : params) {
        if (!(p.state & ParamRead) || (p.state & ParamLoaded)) {
            request.endRun();
            continue;
        }
        if (++p.retries > kActiveMaxRetries) {
            p.state = uint16_t((p.state & ~(ParamRead | ParamWrite | ParamRefresh)) | ParamRefresh);
            request.endRun();
            continue;
        }
        toRead = true;
        if (request.add(p, false, limit))
            continue;
        const bool queued =
            devices->addReadBufferCommand(request.bytes, uint8_t(request.length), activeDeviceId, kActiveMaxSends);
        request.clear();
        if (!queued) {
            pollCountdown = kActiveRetryDelay;
            return;
        }
        request.add(p, false, limit);
    }
    if (toRead) {
        if (!request.isEmpty() &&
            !devices->addReadBufferCommand(request.bytes, uint8_t(request.length), activeDeviceId, kActiveMaxSends))
            pollCountdown = kActiveRetryDelay;
        return;
    }

    // Parameters whose refresh fell due.
    bool refreshed = false;
    if (!writeRequested) {
        for (DevParamMap& p : params) {
            if (!(p.state & ParamReadRequested)) {
                request.endRun();
                continue;
            }
            refreshed = true;
            if (!request.add(p, false, limit))
                break;
        }
        if (!request.isEmpty()) {
            if (!devices->addReadBufferCommand(request.bytes, uint8_t(request.length), activeDeviceId,
                                               kActiveMaxSends))
                pollCountdown = kActiveRetryDelay;
            return;
        }
    }
    if (!writeRequested && refreshed)
        return;

    // Values waiting to be written.
    request.clear();
    for (DevParamMap& p : params) {
        if (!p.has(ParamLoaded | ParamWrite | ParamWritePending)) {
            request.endRun();
            continue;
        }
        if (!request.add(p, true, limit))
            break;
    }
    if (request.isEmpty())
        return;
    // Queued or refused, the next pass comes soon: to read the confirmation or to try again.
    devices->addWriteBufferCommand(request.bytes, uint8_t(request.length), activeDeviceId, kActiveMaxSends,
                                   kActiveWriteMode);
    pollCountdown = kActiveRetryDelay;
}

void SerialPortWrapper::readZetaBusData(const uint8_t* data, int count, bool verify)
{
    bool decoded = false;
    int pos = 0;
    while (data != nullptr && pos + 3 <= count) {
        uint16_t addr = uint16_t(data[pos] | data[pos + 1] << 8);
        const int entryBytes = data[pos + 2];
        pos += 3;
        // Only the bytes that really arrived are decoded.
        const int end = qMin(pos + entryBytes, count);
        if (entryBytes > 0)
            decoded = true;
        for (int at = pos; at < end;) {
            DevParamMap* p = activeSettings.getDeviceParamByAddr(addr, nullptr);
            if (p == nullptr) {
                emit ZetaBusCommandConfirmed(addr);
                if (!decoded || count <= 2)
                    shortAnswers = true;
                return;
            }
            const int width = p->size;
            if (width == 0 || at + width > end)
                break;
            uint32_t value = 0;
            if (width == 1 || width == 2 || width == 4)
                for (int i = 0; i < width; i++)
                    value |= uint32_t(data[at + i]) << (8 * i);
            if (!verify) {
                p->value = value;
                if (!(p->state & ParamLoaded) || (p->state & ParamReadRequested))
                    p->state |= ParamChanged;
                p->state &= uint16_t(~(ParamReadRequested | ParamWritePending));
                p->state |= ParamLoaded;
            } else if (value == valueInWidth(p->value, p->size)) {
                p->state &= uint16_t(~ParamWritePending);
                p->state |= ParamChanged;
            }
            addr = uint16_t(addr + width);
            at += width;
        }
        pos += entryBytes;
    }
    if (count <= 2 || !decoded)
        shortAnswers = true;
}

void SerialPortWrapper::setZetaBusValuesLoaded()
{
    int done = 0;
    int writable = 0;
    int pending = 0;
    DevParamVector changed;
    for (DevParamMap& p : activeSettings.params) {
        if (p.state & (ParamLoaded | ParamRefresh))
            done++;
        if (p.state & ParamWrite) {
            writable++;
            if (p.state & ParamWritePending)
                pending++;
        }
        if (p.state & ParamChanged) {
            changed.append(p);
            p.state &= uint16_t(~ParamChanged);
        }
    }
    if (!changed.isEmpty())
        emit ZetaBusValuesLoaded(changed);
    if (pending > 0) {
        setPercentageLoaded((writable - pending) * 100 / writable);
        return;
    }
    writeRequested = false;
    const int total = int(activeSettings.params.count());
    setPercentageLoaded(!changed.isEmpty() && total > 0 ? done * 100 / total : 100);
}
