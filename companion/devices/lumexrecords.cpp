/*
 * Turns the logger's raw answers into recordings and finished recordings into telemetry logs. An
 * answer is decoded into a Lumex_NMEA_Packet; appendHead makes a recording with empty item slots
 * from a header packet, and addTrace fills those slots, so the header has to come first. buildLogs
 * then joins the texts of a recording, lets smoothFixes average the parsed positions through a
 * MovingAverage, derives speeds and adds the impulse values. The functions keep no state of their
 * own: what lasts between calls is in the caller's records and the library database.
 */
#include "devices/lumexrecords.h"

#include "shell/config.h"
#include "shell/databasemanager.h"
#include "telemetry/logfileloader.h"
#include "telemetry/telemetrydata.h"

#include <QBuffer>
#include <QDebug>
#include <QGeoCoordinate>

#include <cmath>

namespace {

constexpr qint64 kLumexDayMs = 86400000;

uint16_t lumexLe16(const uint8_t* b, int offset)
{
    // Low byte first: the bytes 34 12 (hex) give 0x1234. The caller checks the bounds.
    return uint16_t(b[offset] | (b[offset + 1] << 8));
}

uint32_t lumexLe32(const uint8_t* b, int offset)
{
    // Each byte is widened before its shift; a top byte of 0x80 or more shifted by 24 as a plain
    // int would reach the sign bit.
    return uint32_t(b[offset]) | (uint32_t(b[offset + 1]) << 8) | (uint32_t(b[offset + 2]) << 16) |
           (uint32_t(b[offset + 3]) << 24);
}

// A value of the version answer; 0 (with a critical line) when the answer is too short for it.
unsigned lumexVersionValue(const uint8_t* bytes, int n, int offset, int width)
{
    if (bytes == nullptr || offset + width > n) {
        qCritical() << "Reading outside array bounds!";
        return 0;
    }
    return width == 1 ? bytes[offset] : lumexLe16(bytes, offset);
}

bool lumexFixUsable(const MyGeoPositionInfo& fix)
{
    // Drops the fixes that MovingAverage::get() marks with an invalid coordinate and time -1.
    return fix.coordinate().isValid() && fix.timestamp().time().isValid() && fix.time >= 0;
}

bool lumexHasAltitude(const MyGeoPositionInfo& fix)
{
    return fix.coordinate().type() == QGeoCoordinate::Coordinate3D;
}

// Adds an item to a variable of the logger's sensor, creating the variable on first use
// with the unit conversion that the library remembers for it.
void lumexAddItem(TelemetrySensor* sensor, int param, const QString& name, const QString& unit, bool sort,
                  const TelemetryItem& item, DatabaseManager* db)
{
    TelemetryVar* var = sensor->getVar(param);
    if (var == nullptr) {
        TelemetryVar created(param, name, unit);
        LogFileLoader::applySensorRow(db, sensor->getId(), created, unit);
        sensor->addVariable(created, sort);
        // Looked up again so that the item goes into the sensor's own variable and not into the
        // local one.
        var = sensor->getVar(param);
        if (var == nullptr)
            return;
    }
    var->addItem(item, false);
}

}  // namespace

Lumex_NMEA_Packet::Lumex_NMEA_Packet(const uint8_t* b, int n)
{
    if (b == nullptr || n < 3)
        return;
    header = lumexLe16(b, 0);
    length = b[2];
    // From here on a mismatch leaves only header and length set. The other fields stay 0, so
    // appendHead takes such a packet for the end of the list.
    if (length != n)
        return;
    // Each field is read only when its last byte was received; a shorter answer leaves the
    // remaining fields at 0.
    if (n > 3)
        command = b[3];
    if (n > 7)
        address = lumexLe32(b, 4);
    if (n > 11)
        count = lumexLe32(b, 8);
    if (n > 12)
        spare1 = b[12];
    if (n > 13)
        spare2 = b[13];
    if (n > 14)
        textLength = b[14];
    if (n > 16)
        track = lumexLe16(b, 15);
    if (n > 18)
        value = lumexLe16(b, 17);
    if (n >= 20)
        day = b[19];
    if (n > 20)
        month = b[20];
    if (n > 21)
        year = b[21];
    // The whole announced text must be there: a textLength of 70 needs at least 98 bytes,
    // otherwise the text stays empty.
    if (n > textLength + Lumex::kTextOffset - 1) {
        // The text field holds one NMEA sentence: a longer text is cut; it ends at a zero byte.
        const int taken = qMin<int>(textLength, Lumex::kMaxText);
        const char* start = reinterpret_cast<const char*>(b + Lumex::kTextOffset);
        text = QByteArray(start, int(qstrnlen(start, size_t(taken))));
    }
}

// The odd capacity gives the window a middle: half 2 makes 5 slots, two on either side. A negative
// half counts as 0.
MovingAverage::MovingAverage(int h) : half(qMax(0, h)), capacity(2 * qMax(0, h) + 1)
{
    for (int i = 0; i < capacity; i++)
        items.append(MyGeoPositionInfo());
}

void MovingAverage::insert(const MyGeoPositionInfo& fix)
{
    // When the ring is full, this slot is the oldest fix, which is overwritten; start then moves
    // on to the next oldest.
    items[(start + count) % capacity] = fix;
    cursor = (cursor + 1) % capacity;
    if (count == capacity)
        start = (start + 1) % capacity;
    else
        count++;
}

// Moves the middle on without new input, so that the last fixes also get their turn once the
// reader has run out.
void MovingAverage::moveNext()
{
    if (count == 0)
        return;
    // The oldest fix is dropped only when the cursor has come round to it. In a window that never
    // filled up, the cursor first passes the unused slots and count stays the same.
    if (cursor == start) {
        count--;
        start = (start + 1) % capacity;
    }
    cursor = (cursor + 1) % capacity;
}

MyGeoPositionInfo MovingAverage::get() const
{
    if (count <= half)
        return MyGeoPositionInfo();
    // The cursor is one past the newest slot after an insert, so half further on in the ring is
    // the fix half places before the newest. With half 2, the third insert leaves the cursor at 3,
    // and (2 + 3) % 5 = 0 is the first fix. The copy keeps the attributes of that fix.
    MyGeoPositionInfo result = items.at((half + cursor) % capacity);
    int n = 0;
    int m = 0;
    double latitude = 0;
    double longitude = 0;
    double altitude = 0;
    double time = 0;
    for (int i = 0; i < count; i++) {
        const MyGeoPositionInfo& fix = items.at((start + i) % capacity);
        if (!fix.coordinate().isValid() || fix.time < 1)
            continue;
        n++;
        latitude += fix.coordinate().latitude();
        longitude += fix.coordinate().longitude();
        time += double(fix.time);
        if (lumexHasAltitude(fix)) {
            m++;
            altitude += fix.coordinate().altitude();
        }
    }
    // More than half usable fixes are required: 3 of 5 in a full window, but all 3 at the ends of
    // a recording, where the window holds no more. The altitude needs as many 3D fixes of its own,
    // or the result stays 2D.
    if (n > half) {
        QGeoCoordinate coordinate(latitude / n, longitude / n);
        if (m > half)
            coordinate.setAltitude(altitude / m);
        result.setCoordinate(coordinate);
        const qint64 mean = qint64(std::llround(time / n));
        // The date comes from the middle fix, the time of day from the mean: 90000000 ms leaves
        // 3600000, which is 01:00.
        result.setTimestamp(QDateTime(result.timestamp().date(),
                                      QTime::fromMSecsSinceStartOfDay(int(mean % kLumexDayMs)), Qt::UTC));
        result.time = mean;
    } else {
        result.setCoordinate(QGeoCoordinate());
        result.setTimestamp(QDateTime());
        result.time = -1;
    }
    return result;
}

namespace LumexLog {

Device deviceFromVersion(const uint8_t* bytes, int n)
{
    const unsigned low = lumexVersionValue(bytes, n, 30, 2);
    const unsigned high = lumexVersionValue(bytes, n, 33, 2);
    Device device;
    // The two halves of the ID are not adjacent: byte 32 between them is skipped. Low 0x1234 and
    // high 0x0056 give 0x00561234. An answer under 35 bytes still yields a device, with the values
    // it lacks at 0.
    device.id = uint32_t(low) | (uint32_t(high) << 16);
    device.versionHW = uint16_t(lumexVersionValue(bytes, n, 21, 2));
    device.versionL = uint8_t(lumexVersionValue(bytes, n, 27, 1));
    device.versionH = uint8_t(lumexVersionValue(bytes, n, 28, 1));
    strcpy_safe(device.name, sizeof device.name, "Lumex");
    device.protocol = 1;
    device.devType = GpsLogger;
    qDebug().noquote() << QStringLiteral("Lumex detected, ID %1:%2 (FW ver. %3.%4)")
                              .arg(low)
                              .arg(high)
                              .arg(device.versionH, 2, 16, QLatin1Char('0'))
                              .arg(device.versionL, 2, 16, QLatin1Char('0'));
    return device;
}

QString recordName(const Lumex_NMEA_Packet& packet)
{
    // Numbers only: the name is safe as a file name.
    return QString::asprintf("%04u-%02u-%02u_%02u%02u_%03u", unsigned(packet.year) + 2000u, unsigned(packet.month),
                             unsigned(packet.day), 0u, 0u, unsigned(packet.track));
}

bool appendHead(LumexRecords& records, const Lumex_NMEA_Packet& packet)
{
    if (packet.text.isEmpty() && packet.count == 0)
        return false;
    if (packet.count > Lumex::kMaxRecordItems) {
        qWarning() << "Lumex track" << packet.track << "claims" << packet.count << "items: not listed";
        // Nothing is appended, yet the result is true as for a listed recording; only the end of
        // the list gives false.
        return true;
    }
    LumexRecord record;
    record.name = recordName(packet);
    // The time is taken from fixed places: "$GPGGA,123519" gives 12:35:19. With any other text,
    // dateTime stays invalid.
    if (packet.text.size() > 12 && packet.text.startsWith("$GPGGA")) {
        const QTime time(packet.text.mid(7, 2).toInt(), packet.text.mid(9, 2).toInt(), packet.text.mid(11, 2).toInt());
        record.dateTime = QDateTime(QDate(int(packet.year) + 2000, packet.month, packet.day), time, Qt::LocalTime);
    }
    record.address = packet.address;
    record.count = packet.count;
    record.track = packet.track;
    record.value = packet.value;
    record.spare = packet.spare2;
    record.missing = int(packet.count);
    // One slot per item lets addTrace store by index in any order. An empty text marks an item not
    // yet received, and missing counts these.
    for (uint32_t i = 0; i < packet.count; i++) {
        record.texts.append(QByteArray());
        record.values.append(0);
    }
    records.append(record);
    if (!packet.text.isEmpty() && packet.count > 0)
        qDebug().noquote() << QStringLiteral("Track %1: %2/%3/%4 (%5 items)")
                                  .arg(packet.track, 3, 10, QLatin1Char(' '))
                                  .arg(packet.day, 2, 10, QLatin1Char('0'))
                                  .arg(packet.month, 2, 10, QLatin1Char('0'))
                                  .arg(int(packet.year) + 2000, 4)
                                  .arg(packet.count);
    return true;
}

bool addTrace(LumexRecord& record, uint32_t address, const Lumex_NMEA_Packet& packet)
{
    if (packet.text.isEmpty())
        return false;
    // Addresses count items: with the recording at 100, address 103 is index 3. An address below
    // the start wraps round to a huge unsigned value, so the one range check below rejects it too.
    const uint32_t index = address - record.address;
    if (index >= record.count || index >= uint32_t(record.texts.size())) {
        qDebug().noquote() << QStringLiteral("Error add_Trace, pos>=first_MSG_cnt (%1 >= %2)").arg(index).arg(record.count);
        return false;
    }
    // Only the first arrival lowers missing; an item received again just replaces its text and
    // value.
    if (record.texts.at(int(index)).isEmpty())
        record.missing--;
    record.texts[int(index)] = packet.text;
    record.values[int(index)] = packet.value;
    return true;
}

QList<MyGeoPositionInfo> smoothFixes(const QByteArray& nmea, int half)
{
    QList<MyGeoPositionInfo> out;
    QByteArray copy = nmea;
    QBuffer buffer(&copy);
    if (!buffer.open(QIODevice::ReadOnly | QIODevice::Text))
        return out;
    NmeaInfoSourceLoader reader(&buffer);
    MovingAverage window(half);
    for (;;) {
        if (reader.hasNextItem()) {
            window.insert(reader.getNextItem());
        } else {
            // The input has ended, and the window is drained until no middle is left. Five fixes
            // with half 2 give three results while reading and two here; an input of only two
            // gives none.
            if (window.size() <= half)
                break;
            window.moveNext();
        }
        if (window.size() > half)
            out.append(window.get());
    }
    return out;
}

QList<TelemetryDataPackage> buildLogs(const LumexRecords& records, const Device& logger)
{
    QList<TelemetryDataPackage> logs;
    const QString sensorName = QString::fromLatin1(logger.name, int(qstrnlen(logger.name, sizeof logger.name)));
    for (const LumexRecord& record : records) {
        const QByteArray joined = record.texts.join();
        // Recordings without downloaded text are left out, so positions in the result need not
        // match those in the list.
        if (joined.isEmpty())
            continue;
        TelemetryData telemetry;
        telemetry.loadingStarted();
        TelemetryDataPackage& package = telemetry.getData();
        package.getSensors().append(TelemetrySensor(logger.id, sensorName));
        DatabaseManager* db = Config::getDatabase();
        if (db != nullptr) {
            SensorData row;
            row.id = logger.id;
            row.param = 0;
            row.label = sensorName;
            row.unit = QStringLiteral("");
            row.unitConversion = QStringLiteral("");
            db->addSensorData(row);
        }
        // Points into the package's sensor list, so no further sensor may be appended while it is
        // in use.
        TelemetrySensor* sensor = &package.getSensors().last();
        QList<MyGeoPositionInfo> fixes = smoothFixes(joined, 2);

        // Speeds between each fix and the next, set on the earlier one.
        for (int k = 1; k < fixes.size(); k++) {
            MyGeoPositionInfo& previous = fixes[k - 1];
            const MyGeoPositionInfo& next = fixes.at(k);
            if (!lumexFixUsable(previous) || !lumexFixUsable(next))
                continue;
            const double dt = double(next.time - previous.time) / 1000.0;
            // Equal or backward times give no speed, which also avoids a division by zero.
            if (dt <= 0)
                continue;
            const double distance = previous.coordinate().distanceTo(next.coordinate());
            previous.setAttribute(QGeoPositionInfo::Direction, previous.coordinate().azimuthTo(next.coordinate()));
            previous.setAttribute(QGeoPositionInfo::GroundSpeed, distance / dt);
            if (lumexHasAltitude(previous) && lumexHasAltitude(next)) {
                const double climb = next.coordinate().altitude() - previous.coordinate().altitude();
                previous.setAttribute(QGeoPositionInfo::VerticalSpeed, climb / dt);
                // Speed along the slope: 30 m over ground and 40 m of climb in 2 s make 25 m/s,
                // stored as 250.
                const double speed = std::sqrt(distance * distance + climb * climb) / dt;
                lumexAddItem(sensor, Lumex::kParamAbsoluteSpeed, QStringLiteral("Absolute speed"), QStringLiteral("m/s"),
                             false, TelemetryItem(TelemetryItem::Int16, 1, int(std::lround(speed * 10)), previous.time),
                             db);
            }
        }

        bool first = true;
        // A second pass, because the speeds must be set on a fix before it is handed to loadInfo.
        // The first usable fix sets the time origin.
        for (int k = 0; k < fixes.size(); k++) {
            const MyGeoPositionInfo& fix = fixes.at(k);
            if (!lumexFixUsable(fix))
                continue;
            if (first) {
                package.setTimeOrigin(fix.time);
                first = false;
            }
            NMEALogLoader::loadInfo(sensor, fix);
            // Gives 0 when there are more fixes than items, and so no impulse.
            const int impulse = record.values.value(k);
            // Smaller values would become 0 in the whole-number division by 8; 20 becomes 2.
            if (impulse > 7)
                lumexAddItem(sensor, Lumex::kParamImpulse, QStringLiteral("Impulse"), QStringLiteral("ms"), true,
                             TelemetryItem(TelemetryItem::Int16, 3, impulse / 8, fix.time), db);
        }
        package.setLogName(record.name);
        package.setLogDateTime(record.dateTime);
        telemetry.loadingFinished(true);
        logs.append(telemetry.getData());
    }
    return logs;
}

}  // namespace LumexLog
