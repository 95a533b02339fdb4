// Watches for a transmitter plugged in over USB as a mass-storage volume: polls the block
// devices and the mount table on a thread of its own, reads the volume's identity and
// announces transmitters that come and go.
#pragma once

#include "devices/device.h"
#include "devices/transmitteridtable.h"

#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QThread>

class QTimer;

// The extra data of a transmitter's device record.
class TransmitterData : public DeviceUserData
{
public:
    bool fontInstalled = false;
    QList<McuInfo> mcuRows;
    bool mcuRowsValid = false;
};

namespace Transmitters {
// The transmitter's name for a hardware code; "Unknown Transmitter" for codes not listed.
const char* nameForHardware(int hw);
// The transmitters' hardware codes in the order of the hardware table.
QList<int> hardwareCodes();
// A record for a transmitter found on USB.
Device createTransmitter(uint32_t id, const char* name, uint16_t versionHW, uint8_t versionH, uint8_t versionL,
                         uint16_t build, bool fontInstalled, const TransmitterIdTable* table, const char* path);
// A field of the mount table with its octal escapes ("\040" for a space) decoded.
QString decodeMountField(const QString& field);
}

class TransmitterWatcher : public QObject
{
    Q_OBJECT
public:
    static const char* vendorStr;
    static const char* productStr;

    // The block-device folder and the mount table are the system's unless given.
    explicit TransmitterWatcher(int intervalMs = 500, const QString& blockRoot = QStringLiteral("/sys/block"),
                                const QString& mountTable = QStringLiteral("/proc/mounts"));
    ~TransmitterWatcher() override;

    QThread watcherThread;

signals:
    void transmitterConnected(const Device& device);
    void transmitterRemoved(uint32_t id);

public slots:
    void checkTransmitters();

private:
    QString mountPointOf(const QString& blockName) const;
    void announce(const QString& mountPoint);

    QTimer* checkTimer;
    QString blockRoot;
    QString mountTable;
    QSet<QString> previousTransmitters;
    QMap<QString, QString> mountpointToDevice;
};
