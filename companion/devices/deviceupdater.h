// Programs a bus device through its boot loader on the serial adapter: finds the boot
// loader, reads the device's identity, offers the device database's firmware for it and
// sends an image packet by packet.
#pragma once

#include "devices/cprogtabs.h"
#include "devices/devicemanager.h"

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <stdint.h>

// What the devices' boot loader defines: the connect request, its acknowledgement, the
// device-information request and the constant of its answer scrambling.
namespace BootLoader {
constexpr uint8_t kConnectRequest[5] = {0x55, 0xAA, 0x5A, 0xA5, 0x01};
constexpr uint8_t kAcknowledge[2] = {0x4B, 0x21};
constexpr uint8_t kInfoRequest[42] = {0x0F, 0x28, 'K', 'V', 'N', '-', 'I', 'N', 'F', 'O', 0x01, 0x02, 0x03, 0x04,
                                      0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10,
                                      0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C,
                                      0x1D, 0x1E, 0x1F, 0x20};
constexpr uint8_t kUnscramble = 0x35;
constexpr uint8_t kAnswerStart = 0xAD;
constexpr uint16_t kAnswerCrcInit = 0x7777;
constexpr qint64 kMaxImageSize = 20971520;
// How often a failed update is tried again once the device is back.
constexpr int kProgramAttempts = 3;
}  // namespace BootLoader

struct UpdatingStatus
{
    int status = 0;
    int progress = -1;
    int error = 0;
    int connectAttempts = 0;
    int detectionScore = 0;
    int requestedUpdate = -1;
    QString text;
    QString updateFile;
};
Q_DECLARE_METATYPE(UpdatingStatus)

class DeviceUpdater : public DeviceManager
{
    Q_OBJECT
public:
    enum State { Connecting = 0, Detected = 1, Connected = 2, UpdateRequested = 3, Finished = 5, Failed = 6 };

    DeviceUpdater(QSerialPort* port, QObject* parent);

    uint16_t hardwareId() const { return identity[0]; }
    const uint16_t* deviceIdentity() const { return identity; }
    const UpdatingStatus& currentStatus() const { return state; }
    CProgTabs& catalogue() { return tabs; }

    // Exchanges; public for the protocol's own tests.
    int checkAnswer(const uint8_t* request, int requestSize, const QByteArray& buffer, QByteArray* plain) const;
    int updateDevice(const char* data, qint64 size);

signals:
    void updatingStatusChanged(UpdatingStatus status);
    void detectedFirmwares(QStringList firmwares);
    void detectedUpdateInfo(QStringList info);

public slots:
    void processTick(qint64 elapsed, int* delay) override;
    void reset() override;
    void requestUpdateInfo(int index);
    void requestDeviceUpdate(int index);
    void requestDeviceUpdate(const QString& path);

private:
    bool connectAttempt(int waitMs);
    int sendRecMsg(const uint8_t* record, int size, QByteArray* plain);
    int sendRecMsgRetry(const uint8_t* record, int size, QByteArray* plain);
    bool getDeviceInfo();
    void setText(const QString& text, bool error, bool emitNow = true);
    void tickConnecting();
    void tickUpdate();
    int updateDeviceQuietly(const char* data, qint64 size);
    void programmingFailed();

    uint16_t identity[5] = {};
    CProgTabs tabs;
    UpdatingStatus state;
    int programAttempts = 0;
};
