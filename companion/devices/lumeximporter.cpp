/*
 * Downloads recordings from a Lumex GPS logger over a serial adapter that echoes what is sent. The
 * public commands only note what is wanted; processTick connects if necessary and lets tickState
 * do one step of the work. Each step sends framed, CRC-protected requests through exchange, which
 * blocks until an answer or a time limit. A download goes through the requested rows at the fast
 * rate, fills gaps item by item, returns to the slow rate and emits the logs. The header list must
 * be read first, because rows are indexes into records.
 */
#include "devices/lumeximporter.h"

#include "fwdata/fwmath.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QSerialPort>
#include <QSignalBlocker>

#include <atomic>
#include <cmath>

namespace {

constexpr uint8_t kLumexRequestStart[2] = {0x3E, 0x01};
constexpr uint8_t kLumexAnswerStart[2] = {0x3C, 0x01};
// Answers are at most this long; a longer length byte is never an answer.
constexpr int kLumexMaxAnswer = 127;
// The smallest frame is two start bytes, the length byte and two CRC bytes.
constexpr int kLumexMinAnswer = 5;
// Times the rest of a partly echoed request is written again within one exchange.
constexpr int kLumexMaxRewrites = 3;
constexpr int kLumexWriteWaitMs = 100;

// Appends the low byte first: 0x0113 with width 2 becomes 13 01.
void lumexAppendLe(QByteArray& bytes, uint32_t value, int width)
{
    for (int i = 0; i < width; i++)
        bytes.append(char((value >> (8 * i)) & 0xFF));
}

}  // namespace

void LumexImporter::Message::append(uint8_t byte)
{
    // A byte added after the CRC would make it wrong, so the old CRC is removed and has to be
    // appended anew.
    if (crcAppended) {
        bytes.chop(2);
        crcAppended = false;
    }
    bytes.append(char(byte));
}

void LumexImporter::Message::appendCrc()
{
    // Repeated calls change nothing, which lets the same message go through exchange several
    // times.
    if (crcAppended)
        return;
    const uint16_t crc = getCrc16Init(bytes.constData(), unsigned(bytes.size()), 0);
    // With the low byte first, the CRC taken over the whole frame comes out as 0; exchange tests
    // answers that way.
    bytes.append(char(crc & 0xFF));
    bytes.append(char(crc >> 8));
    crcAppended = true;
}

LumexImporter::Message LumexImporter::request(uint8_t command, const QByteArray& parameters)
{
    Message m;
    m.append(kLumexRequestStart[0]);
    m.append(kLumexRequestStart[1]);
    // The length counts the whole frame: two start bytes, length and command make 4, then the
    // parameters and 2 for the CRC. A request with three parameter bytes carries 9.
    m.append(uint8_t(4 + parameters.size() + 2));
    m.append(command);
    for (char c : parameters)
        m.append(uint8_t(c));
    m.appendCrc();
    return m;
}

LumexImporter::Message LumexImporter::readRequest(uint8_t command, uint32_t start, uint16_t count, uint8_t flag)
{
    QByteArray p;
    lumexAppendLe(p, start, 4);
    lumexAppendLe(p, count, 2);
    p.append('\0');
    p.append(char(flag));
    return request(command, p);
}

int LumexImporter::rateDivisor(int baud)
{
    // This is 8000000 / baud, rounded to the nearest integer: 9600 gives 833 and 115200 gives 69.
    // The baud rate must not be 0.
    return int(std::lround(1000000.0 / double(baud) * 8.0));
}

namespace {
std::atomic<int> exchangeWaits{LumexImporter::kExchangeMs};
std::atomic<int> dataWaits{LumexImporter::kDataWaitMs};
}  // namespace

void LumexImporter::setWaits(int exchangeMs, int dataWaitMs)
{
    // The constructor reads these values, so they have to be set before an importer is created.
    exchangeWaits = exchangeMs;
    dataWaits = dataWaitMs;
}

LumexImporter::LumexImporter(QSerialPort* port, QObject* parent)
    : DeviceManager(port, parent), noAnswer(this), exchangeWait(exchangeWaits), dataWait(dataWaits)
{
    // The record list travels in signals; registering its type allows queued connections to carry
    // it.
    qRegisterMetaType<LumexRecords>("LumexRecords");
    noAnswer.setSingleShot(true);
    noAnswer.setInterval(kNoAnswerMs);
    // This deadline spans several failed attempts of detect, so a missing logger is reported once
    // per interval and not on each tick.
    connect(&noAnswer, &QTimer::timeout, this, [this] {
        emit error(tr("No Lumex module detected."));
        state = Idle;
    });
}

// ---- exchanges ----

bool LumexImporter::waitForData()
{
    if (serial->bytesAvailable() > 0)
        return true;
    if (serial->waitForReadyRead(dataWait))
        return true;
    // A wait that ran out is no fault of the port.
    if (serial->error() == QSerialPort::TimeoutError)
        serial->clearError();
    return false;
}

bool LumexImporter::writeMessage(const QByteArray& bytes)
{
    if (serial->write(bytes) != bytes.size())
        return false;
    // waitForBytesWritten also returns false when nothing is left to write, so an empty output
    // queue counts as success.
    return serial->waitForBytesWritten(kLumexWriteWaitMs) || serial->bytesToWrite() == 0;
}

// Sends a message, waits for its echo and then for one answer. An empty message skips the first
// half and only receives, which readTrace uses for the further answers of a block. The answer
// buffer is filled only when Accepted is returned.
int LumexImporter::exchange(Message& message, QByteArray* answer)
{
    BlockingGuard guard(this);
    // The port's signals would tell the bus master of every wait that ran out as an error.
    const QSignalBlocker quiet(serial);
    if (!serial->isOpen())
        return NoAnswer;
    QByteArray rx;
    QElapsedTimer clock;
    clock.start();
    if (!message.bytes.isEmpty()) {
        // Old bytes are dropped only before a request. In receive-only mode they must stay,
        // because they may be the next answer.
        serial->clear(QSerialPort::AllDirections);
        message.appendCrc();
        const QByteArray& sent = message.bytes;
        if (!writeMessage(sent))
            return NoAnswer;
        // The adapter echoes every byte: the request comes back before the answer.
        bool echoed = false;
        bool arrived = false;
        int rewrites = 0;
        while (!echoed) {
            char c;
            if (serial->getChar(&c)) {
                arrived = true;
                rx.append(c);
                // rx is a window as long as the request. While it differs, its oldest byte is
                // dropped, so stray bytes ahead of the echo are passed over.
                if (rx.size() == sent.size()) {
                    if (rx == sent) {
                        rx.clear();
                        echoed = true;
                    } else {
                        rx.remove(0, 1);
                    }
                }
                continue;
            }
            if (clock.elapsed() <= exchangeWait && waitForData())
                continue;
            // The adapter echoed only the start of the request: the rest is written again.
            if (arrived && rx.size() >= 2 && rewrites < kLumexMaxRewrites && uint8_t(rx[0]) == kLumexRequestStart[0] &&
                uint8_t(rx[1]) == kLumexRequestStart[1] && sent.startsWith(rx)) {
                rewrites++;
                // Another rewrite needs at least one new byte, so an adapter that has gone silent
                // ends the exchange. If 5 of 14 bytes came back, the other 9 are sent and rx keeps
                // its 5, so the complete echo can still be compared.
                arrived = false;
                if (!writeMessage(sent.mid(rx.size())))
                    return NoAnswer;
                waitForData();
                continue;
            }
            return NoAnswer;
        }
    }
    // Bytes are taken one at a time and reading stops at the end of the frame, so answers that
    // follow stay in the port for the next call. A wrong start or length drops a single byte and
    // the search goes on from the next one.
    for (;;) {
        char c;
        if (serial->getChar(&c)) {
            rx.append(c);
            if (rx.size() <= 4)
                continue;
            if (uint8_t(rx[0]) != kLumexAnswerStart[0] || uint8_t(rx[1]) != kLumexAnswerStart[1]) {
                rx.remove(0, 1);
                continue;
            }
            const int length = uint8_t(rx[2]);
            if (length > kLumexMaxAnswer || length < kLumexMinAnswer) {
                rx.remove(0, 1);
                continue;
            }
            if (rx.size() < length)
                continue;
            // The sum covers the frame with its own CRC, so an intact answer gives 0.
            if (getCrc16Init(rx.constData(), unsigned(rx.size()), 0) != 0)
                return BadCrc;
            if (answer != nullptr)
                *answer = rx;
            return Accepted;
        }
        if (clock.elapsed() > exchangeWait || !waitForData())
            return NoAnswer;
    }
}

// ---- baud rates ----

bool LumexImporter::changeRateLogger(int baud)
{
    QByteArray p;
    p.append(char(1));
    lumexAppendLe(p, uint32_t(rateDivisor(baud)), 2);
    Message m = request(0x06, p);
    return exchange(m, nullptr) == Accepted;
}

bool LumexImporter::changeRatePort(int baud)
{
    return serial->setBaudRate(baud, QSerialPort::AllDirections);
}

bool LumexImporter::changeRate(int baud)
{
    // The logger is told first, while both sides still use the old rate; its confirmation is
    // awaited before the port changes.
    bool logger = changeRateLogger(baud);
    bool port = changeRatePort(baud);
    // The result is final if the logger confirmed or the port refused. Otherwise the request is
    // repeated at the new rate, and after that once more from the slow rate.
    if (logger || !port)
        return logger && port;
    // The logger may have switched without its confirmation coming through.
    if (changeRateLogger(baud))
        return true;
    changeRatePort(kSlowBaud);
    logger = changeRateLogger(baud);
    port = changeRatePort(baud);
    return logger && port;
}

// ---- detection and lists ----

bool LumexImporter::detect()
{
    if (!serial->isOpen()) {
        qDebug() << "Error - USB adapter not found";
        emit error(tr("USB adapter not found"));
        return false;
    }
    // Detection talks at the slow rate, so a link left fast by an earlier download is brought back
    // first. The result is not needed, as the connect request shows whether the logger can be
    // reached.
    if (serial->baudRate() != kSlowBaud)
        changeRate(kSlowBaud);
    // A running timer is left alone; restarting it on each attempt would keep it from ever running
    // out.
    if (!noAnswer.isActive())
        noAnswer.start();
    Message connectRequest = request(0x01, QByteArray(1, char(0xFF)));
    if (exchange(connectRequest, nullptr) != Accepted)
        return false;
    noAnswer.stop();
    Message version = request(0x02, QByteArray());
    QByteArray answer;
    if (exchange(version, &answer) != Accepted) {
        qDebug() << "Error_GPS_SndReadVersion !!!";
        emit error(tr("Download error"));
        return false;
    }
    device = LumexLog::deviceFromVersion(reinterpret_cast<const uint8_t*>(answer.constData()), int(answer.size()));
    emit newDevice(device);
    Message stop = request(0x01, QByteArray(1, char(3)));
    if (exchange(stop, nullptr) != Accepted) {
        qDebug() << "Error_GPS_SndDisableRecording !!!";
        emit error(tr("Download error"));
        return false;
    }
    return true;
}

bool LumexImporter::readHeaderList(uint32_t start, int count, uint8_t flag)
{
    // The requested rows are indexes into the old list and lose their meaning with it. Clearing
    // both also lets a repeated attempt start without leftovers.
    records.clear();
    requested.clear();
    Message m = readRequest(0x12, start, uint16_t(count), flag);
    QByteArray answer;
    for (int taken = 0; taken < count; taken++) {
        // The logger steps to its next recording with each identical request.
        if (exchange(m, &answer) != Accepted) {
            qDebug() << "Error_GPS_GetHeads !!!";
            return false;
        }
        const Lumex_NMEA_Packet packet(reinterpret_cast<const uint8_t*>(answer.constData()), int(answer.size()));
        // A refused head ends the list early and still counts as success, so fewer than count
        // entries are normal.
        if (!LumexLog::appendHead(records, packet))
            break;
    }
    return true;
}

int LumexImporter::readTrace(int row, uint32_t first, uint32_t count)
{
    // This combination of arguments reads nothing and only rewinds the block position.
    if (row == -1 && first == kAllHeaders && count == 0) {
        blockFirst = kAllHeaders;
        blocks = 0;
        return 0;
    }
    if (row < 0 || row >= records.size())
        return 0;
    // Each call reads one block, and the position is kept between calls. A different start address
    // begins again at block 0.
    if (first != blockFirst) {
        blockFirst = first;
        blocks = 0;
    }
    const uint32_t done = uint32_t(kBlockItems) * blocks;
    const uint32_t remaining = count > done ? count - done : 0;
    // The last block may be short: for two full blocks and 5 more items, the third call has 5
    // remaining and asks for 5.
    const uint32_t chunk = qMin<uint32_t>(remaining, kBlockItems);
    const uint32_t base = first + done;
    Message m = readRequest(0x13, base, uint16_t(chunk), 0);
    QByteArray answer;
    if (exchange(m, &answer) != Accepted) {
        qDebug() << "Error_GPS_SndReadMemory !!!";
        // After a lost answer the link is set up again from the slow rate. The block counter has
        // not moved, so the result 2 makes the caller repeat this block; 11, like any result above
        // 10, ends the download.
        return detect() && changeRate(kFastBaud) ? 2 : 11;
    }
    LumexLog::addTrace(records[row], base,
                       Lumex_NMEA_Packet(reinterpret_cast<const uint8_t*>(answer.constData()), int(answer.size())));
    int bad = 0;
    if (remaining > 1) {
        Message receiveOnly;
        // One request brings the whole block. The first answer is already stored, so the loop
        // starts at 1 and only listens.
        for (uint32_t i = 1; i < chunk; i++) {
            const int result = exchange(receiveOnly, &answer);
            if (result == NoAnswer)
                return 2;
            if (result == BadCrc) {
                bad++;
                continue;
            }
            // Each answer carries how many items of the block are still to come.
            const Lumex_NMEA_Packet packet(reinterpret_cast<const uint8_t*>(answer.constData()), int(answer.size()));
            // The place comes from the answer and not from the loop counter, so a damaged answer
            // does not shift the later ones. With base 100 and a chunk of 10, a count of 9 belongs
            // to item 101 and a count of 1 to item 109.
            LumexLog::addTrace(records[row], base + chunk - packet.count, packet);
        }
    }
    // More than 8 damaged answers repeat the block, as the counter stays put. Up to 8 are
    // accepted, and readMissing fetches those items singly.
    if (bad > 8)
        return 1;
    // The product is taken in 64 bits so that it cannot wrap for large counts. A count that fills
    // its blocks exactly ends here without an extra empty block.
    if (uint64_t(kBlockItems) * (blocks + 1) < count) {
        blocks++;
        return 1;
    }
    blocks = 0;
    return 0;
}

int LumexImporter::readMissing(int row)
{
    const LumexRecord& record = records.at(row);
    // An item not received yet has an empty text, so the first empty entry is the next one to ask
    // for.
    const int index = int(record.texts.indexOf(QByteArray()));
    if (index < 0)
        return 0;
    // Tries are counted for one item at a time; once it has arrived, the search finds a later
    // index and the count starts again at 1.
    if (index == missingIndex) {
        missingTries++;
    } else {
        missingIndex = index;
        missingTries = 1;
    }
    if (missingTries > kMissingItemTries) {
        qDebug().noquote() << QStringLiteral("Lumex item %1 of \"%2\" still missing after %3 tries")
                                  .arg(index)
                                  .arg(record.name)
                                  .arg(kMissingItemTries);
        return 11;
    }
    return readTrace(row, record.address + uint32_t(index), 1);
}

void LumexImporter::printPercent(int row)
{
    if (row < 0 || row >= records.size())
        return;
    const LumexRecord& record = records.at(row);
    if (record.count == 0)
        return;
    // With 50 of 200 items missing this gives 100 - 25 = 75. The product is formed in 64 bits to
    // avoid overflow.
    const int percent = 100 - int(qint64(record.missing) * 100 / qint64(record.count));
    if (percent == lastPercent)
        return;
    lastPercent = percent;
    qDebug().noquote() << QStringLiteral("Loading log \"%1\": %2%").arg(record.name).arg(percent);
    emit progressChanged(percent);
}

// ---- commands ----

void LumexImporter::readHeaders()
{
    // Cancelling must come first, as it may clear the pending command and the row list; the new
    // request would be lost in the other order.
    cancelLoading();
    pending = ReadHeaders;
}

void LumexImporter::readRecords(QList<int> rows)
{
    cancelLoading();
    requested.append(rows);
    pending = NextRecording;
}

void LumexImporter::cancelLoading()
{
    emit progressChanged(100);
    resetBlockReader();
    // The next tick has to detect the logger again, which also brings the link back to the slow
    // rate.
    connected = false;
    missingIndex = -1;
    missingTries = 0;
    // A download asked for and not begun yet is called off as well.
    if (pending >= NextRecording && pending <= 99) {
        pending = Idle;
        requested.clear();
    }
    // States from NextRecording to 99 belong to a download. Outside them the records are left as
    // they are.
    if (state < NextRecording || state > 99)
        return;
    for (LumexRecord& record : records) {
        // The headers stay but their items are emptied, so a later download of the same row counts
        // every item as missing again.
        record.missing = int(record.count);
        for (QByteArray& text : record.texts)
            text.clear();
        for (int& value : record.values)
            value = 0;
    }
    requested.clear();
    state = Idle;
}

void LumexImporter::reset()
{
    connected = false;
    records.clear();
    requested.clear();
    resetBlockReader();
    missingIndex = -1;
    missingTries = 0;
    state = Idle;
}

void LumexImporter::processTick(qint64 elapsed, int* delay)
{
    Q_UNUSED(elapsed);
    nextTick = 20;
    if (!connected)
        connected = detect();
    if (connected) {
        // A pending command replaces the current state, but only once the logger is connected;
        // until then it waits. A step that leaves state unchanged is run again on the next tick.
        const int value = pending != Idle ? pending : state;
        pending = Idle;
        state = value;
        tickState(value);
    }
    if (delay != nullptr)
        *delay = nextTick;
}

void LumexImporter::tickState(int value)
{
    // The first requested row is the one being worked on; it stays in front until RecordingDone
    // removes it.
    const int row = requested.isEmpty() ? -1 : requested.first();
    switch (value) {
    case ReadHeaders: {
        bool read = false;
        for (int i = 0; i < 3 && !read; i++)
            read = readHeaderList(kAllHeaders, kMaxHeaders, 0);
        if (!read) {
            state = ReadError;
        } else if (!records.isEmpty()) {
            qDebug() << "Total track count:" << records.size();
            emit headersLoaded(records);
            state = Idle;
        } else {
            qDebug() << "No records on Lumex.";
            emit headersLoaded(LumexRecords());
            state = Done;
        }
        break;
    }
    case NextRecording:
        // A row that does not exist ends the download with what was read.
        state = row >= 0 && row < records.size() ? FastRate : BuildLogs;
        break;
    case FastRate:
        nextTick = 5;
        state = changeRate(kFastBaud) ? ReadBlocks : ReadError;
        break;
    case ReadBlocks: {
        nextTick = 5;
        if (row < 0 || row >= records.size()) {
            state = BuildLogs;
            break;
        }
        printPercent(row);
        // Results 1 and 2 leave the state alone, so the next tick reads the next block or repeats
        // this one.
        const int result = readTrace(row, records.at(row).address, records.at(row).count);
        if (result == 0)
            state = ReadMissing;
        else if (result > 10)
            state = ReadError;
        break;
    }
    case ReadMissing:
        nextTick = 5;
        if (row < 0 || row >= records.size()) {
            state = BuildLogs;
            break;
        }
        printPercent(row);
        if (records.at(row).missing > 0) {
            if (readMissing(row) > 10)
                state = ReadError;
        } else {
            state = RecordingDone;
        }
        break;
    case RecordingDone:
        nextTick = 5;
        if (row >= 0 && row < records.size()) {
            qDebug().noquote() << QStringLiteral("Loading log \"%1\": 100%").arg(records.at(row).name);
            emit progressChanged(100);
            emit recordLoaded(records.at(row).texts.join());
        }
        if (!requested.isEmpty())
            requested.removeFirst();
        // The next recording may have a gap at the same index and must not inherit the tries of
        // this one.
        missingIndex = -1;
        missingTries = 0;
        state = NextRecording;
        break;
    case BuildLogs:
        // The logger goes back to the slow rate before the logs are built. The outcome is ignored,
        // as the data is already here.
        changeRate(kSlowBaud);
        qDebug() << "Lumex read done. Data saved.";
        emit recordsLoaded(0, LumexLog::buildLogs(records, device));
        state = Done;
        break;
    case ReadError:
        qDebug() << "Lumex read error! (Try again, please)";
        // The error signal follows one tick later, and the state then returns to Idle.
        state = ReportError;
        break;
    case ReportError:
        emit error(tr("Download error"));
        state = Idle;
        break;
    // Idle and Done both arrive here, so a finished job settles in Idle until a new command is
    // pending.
    default:
        state = Idle;
        break;
    }
}
