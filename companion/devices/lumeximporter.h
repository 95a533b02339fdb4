// The GPS logger on the serial adapter: detects it and announces it as a device, lists the
// recordings in its memory, downloads the chosen ones at the fast baud rate and hands them
// over as telemetry logs. Driven by the bus master's ticks while the link is in GPS-logger
// mode; every exchange is a blocking write and read on the shared port.
#pragma once

#include "devices/device.h"
#include "devices/devicemanager.h"
#include "devices/lumexrecords.h"
#include "telemetry/telemetrymodel.h"

#include <QByteArray>
#include <QList>
#include <QTimer>

#include <stdint.h>

class LumexImporter : public DeviceManager
{
    Q_OBJECT
public:
    enum State {
        ReadHeaders = 1,
        NextRecording = 2,
        FastRate = 3,
        ReadBlocks = 4,
        ReadMissing = 5,
        RecordingDone = 6,
        BuildLogs = 100,
        ReadError = 9001,
        ReportError = 9002,
        Done = 9990,
        Idle = 9999
    };
    // Results of one exchange.
    enum Exchange { Accepted = 0, NoAnswer = 1, BadCrc = 2 };
    static constexpr int kSlowBaud = 38400;
    static constexpr int kFastBaud = 250000;
    static constexpr int kBlockItems = 16;
    static constexpr uint32_t kAllHeaders = 0xFFFFFFFFu;
    static constexpr int kMaxHeaders = 255;
    // How often one missing item is asked for alone before the download is given up.
    static constexpr int kMissingItemTries = 5;
    static constexpr int kExchangeMs = 500;
    static constexpr int kDataWaitMs = 300;
    static constexpr int kNoAnswerMs = 5000;

    // A request under construction; appending a byte drops an appended CRC.
    struct Message
    {
        QByteArray bytes;
        bool crcAppended = false;
        void append(uint8_t byte);
        void appendCrc();
    };
    static Message request(uint8_t command, const QByteArray& parameters);
    static Message readRequest(uint8_t command, uint32_t start, uint16_t count, uint8_t flag);
    // The logger's baud-rate divisor for a rate.
    static int rateDivisor(int baud);

    LumexImporter(QSerialPort* port, QObject* parent);

    int currentState() const { return state; }
    bool isConnected() const { return connected; }
    const LumexRecords& recordList() const { return records; }
    const Device& logger() const { return device; }

    // One exchange: the request (empty: only receive), the accepted answer copied out.
    int exchange(Message& message, QByteArray* answer);
    // How long an exchange and each wait within it may take in the importers made after this
    // (the adapter answers at once; a scripted peer on a busy machine may need longer).
    static void setWaits(int exchangeMs, int dataWaitMs);

signals:
    void headersLoaded(LumexRecords records);
    void recordLoaded(QByteArray nmea);
    void recordsLoaded(int result, QList<TelemetryDataPackage> logs);
    void error(QString message);
    void newDevice(Device dev);

public slots:
    void processTick(qint64 elapsed, int* delay) override;
    void reset() override;
    void readHeaders();
    void readRecords(QList<int> rows);
    void cancelLoading();

private:
    bool waitForData();
    bool writeMessage(const QByteArray& bytes);
    bool detect();
    bool changeRateLogger(int baud);
    bool changeRatePort(int baud);
    bool changeRate(int baud);
    bool readHeaderList(uint32_t start, int count, uint8_t flag);
    int readTrace(int row, uint32_t first, uint32_t count);
    void resetBlockReader() { readTrace(-1, kAllHeaders, 0); }
    // A missing item of the first requested recording read alone; 0 on, 11 when lost.
    int readMissing(int row);
    void printPercent(int row);
    void tickState(int value);

    bool connected = false;
    int nextTick = 20;
    LumexRecords records;
    QList<int> requested;
    Device device;
    int state = Idle;
    int pending = Idle;
    QTimer noAnswer;
    int exchangeWait;
    int dataWait;
    // The block reader: the recording it reads and its completed blocks.
    uint32_t blockFirst = kAllHeaders;
    uint32_t blocks = 0;
    int lastPercent = -1;
    // The missing item asked for last and how often.
    int missingIndex = -1;
    int missingTries = 0;
};
