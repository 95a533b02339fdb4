// The bus master's terminal-device protocol: finds the extended terminal device by polling
// its information block, announces it, passes the telemetry of its live frames on, loads
// the tables of its memory card and downloads its recordings as telemetry logs.
#pragma once

#include "devices/device.h"
#include "devices/devicemanager.h"
#include "devices/sdcard.h"
#include "telemetry/telemetrymodel.h"

#include <QByteArray>
#include <QList>

class TelemetryData;

class RvMManager : public DeviceManager
{
    Q_OBJECT
public:
    static constexpr int kPollPeriod = 2000;
    static constexpr int kEnableLength = 24;
    static const uint8_t kEnableMessage[kEnableLength];
    // Largest recording the manager downloads; a card entry claiming more is refused.
    static constexpr uint32_t kMaxItemBytes = 64u << 20;

    RvMManager(QSerialPort* port, QObject* parent);

    void processTick(qint64 elapsed, int* delay) override;
    void reset() override;
    void readResponse(const uchar* frame, int length) override;

    // Decodes a downloaded recording: into `telemetry`, or emitted as telemetry frames when null.
    void parseRvMaxelLog(const QByteArray& bytes, TelemetryData* telemetry);
    // The telemetry frame of a recording item: 64-bit time, 0x00, 0x9F and the item's data.
    static QByteArray recordingFrame(uint32_t timestamp, const uint8_t* data, int length);

    bool isConnected() const { return connected; }
    const CSdcard& card() const { return sdcard; }

signals:
    void sensorsDetected(QList<SensorData> sensors);
    void soundFilesLoaded(SoundFATVector records);
    void recordsLoaded(SoundFATVector records);
    void RvMaxelLogItemStarted();
    void RvMaxelLogItemsLoaded(int result, QList<TelemetryDataPackage> logs);
    void newDevice(Device dev);
    void aliveTimerRestartRequest();
    // Telemetry for the GUI: 8 bytes of time, then the bus telemetry frame.
    void telemetryReceived(QByteArray data);
    // A write to the port failed and the port was closed; the text says why.
    void portFailure(const QString& text);

public slots:
    QByteArray readLogItem(uint32_t sect, uint32_t item, int* result);
    void connectionChanged(bool open);
    void readRvMaxelFATRequest();
    void readRvMaxelLogItems(QList<int> items);

private:
    bool update(qint64 elapsed);
    const uint8_t* getBuffer(int* length);
    bool isTelemetry() const { return !telemetryQueue.isEmpty(); }
    QByteArray getTelemetry();
    int getInfo() { return sdcard.readInfoBlock(); }
    int readFAT();
    void readRvMaxelFAT();
    SoundFATVector listValidRecords() const { return sdcard.fat(4).listValidRecords(); }
    SoundFATVector listValidSoundFiles() const { return sdcard.fat(2).listValidRecords(); }
    void receivePacket(const uint8_t* data, int length);
    int procMsgX30(const uint8_t* data, int length);
    void setLCD(uint8_t letter, const uint8_t* data, int length);

    int pollAccumulator = kPollPeriod;
    uint8_t sendBuffer[256] = {};
    int sendLength = 0;
    QList<QByteArray> telemetryQueue;
    CSdcard sdcard;
    bool connected = false;
    int tableRequest = 0;
    // A download asked for while an exchange was waiting; served by the next free tick.
    QList<QList<int>> pendingDownloads;
};
