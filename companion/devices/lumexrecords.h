// The data side of the GPS-logger import: the logger's answers decoded, its recordings held
// while they are downloaded, its identity as a device, and a downloaded recording (NMEA
// sentences with one impulse value per item) turned into a telemetry log.
#pragma once

#include "devices/device.h"
#include "telemetry/nmealogloader.h"
#include "telemetry/telemetrymodel.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>

#include <stdint.h>

namespace Lumex {
// Longest NMEA sentence: a longer text from the logger is cut to it.
constexpr int kMaxText = 82;
// First byte of the text in an answer.
constexpr int kTextOffset = 28;
// Most items a recording may claim; a header claiming more is not listed (the item lists of
// a recording are allocated from its count).
constexpr uint32_t kMaxRecordItems = 1u << 20;
// Variables the import adds to the logger's sensor.
constexpr int kParamAbsoluteSpeed = 8;
constexpr int kParamImpulse = 12;
}  // namespace Lumex

// One decoded answer of the logger. A field is 0 (the text empty) when the answer does not
// reach its bytes or its length byte differs from the bytes received.
struct Lumex_NMEA_Packet
{
    Lumex_NMEA_Packet(const uint8_t* bytes, int n);

    uint32_t address = 0;
    uint32_t count = 0;
    uint16_t header = 0;
    uint16_t track = 0;
    uint16_t value = 0;
    uint8_t length = 0;
    uint8_t command = 0;
    uint8_t spare1 = 0;
    uint8_t spare2 = 0;
    // As received (up to 127); the text holds at most Lumex::kMaxText of those bytes.
    uint8_t textLength = 0;
    uint8_t day = 0;
    uint8_t month = 0;
    uint8_t year = 0;
    QByteArray text;
};

struct LumexRecord
{
    QDateTime dateTime;
    QString name;
    int missing = 0;
    QList<QByteArray> texts;
    QList<int> values;
    uint32_t address = 0;
    uint32_t count = 0;
    uint16_t track = 0;
    uint16_t value = 0;
    uint8_t spare = 0;
};
using LumexRecords = QList<LumexRecord>;
Q_DECLARE_METATYPE(LumexRecord)
Q_DECLARE_METATYPE(LumexRecords)

// A centred window over position fixes: get() gives the fix in the middle of the window,
// its position and time averaged over the usable fixes around it.
class MovingAverage
{
public:
    explicit MovingAverage(int half);

    void insert(const MyGeoPositionInfo& fix);
    void moveNext();
    MyGeoPositionInfo get() const;
    int size() const { return count; }

private:
    QList<MyGeoPositionInfo> items;
    int half;
    int start = 0;
    int count = 0;
    int capacity;
    int cursor = 0;
};

namespace LumexLog {
// The logger's identity from its version answer.
Device deviceFromVersion(const uint8_t* bytes, int n);
// Appends the recording of a header answer; false when the answer ends the list (no text
// and no items) or claims more items than a recording may hold.
bool appendHead(LumexRecords& records, const Lumex_NMEA_Packet& packet);
// Stores an item answer at `address` into the recording; true when stored.
bool addTrace(LumexRecord& record, uint32_t address, const Lumex_NMEA_Packet& packet);
// The recording's name: date and track number.
QString recordName(const Lumex_NMEA_Packet& packet);
// The fixes of an NMEA text, smoothed over a window of 2 * half + 1, one for each line read.
QList<MyGeoPositionInfo> smoothFixes(const QByteArray& nmea, int half);
// The logs of every recording with downloaded text, in list order.
QList<TelemetryDataPackage> buildLogs(const LumexRecords& records, const Device& logger);
}  // namespace LumexLog
