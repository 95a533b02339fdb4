/*
 * Requests are built in tx, sent by exchange, and answered by frames that procByte reassembles in
 * rx one byte at a time. A complete frame goes through procMsg, and then the caller's own test
 * decides whether it is the reply being waited for; other frames are passed over until the time
 * limit. The sequence number is shared by all codec objects and advances with each good frame.
 * Received data stays in rx only until the next exchange, so it is copied out first. A separate
 * small class splits downloaded recordings into items.
 */
#include "devices/rvmmsg.h"

#include "fwdata/fwmath.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QSerialPort>
#include <QThread>
#include <QTimer>

#include <string.h>

// Runs from 1 to 15 and back to 1, so it fits the four bits that beginFrame sends.
uint32_t CRvmMsg::s_FSN = 1;

namespace {

// Receive errors go nowhere: the exchange keeps reading until it has a good reply.
void rvmErrLog(const char*) {}

void rvmPut16(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

// Low byte first: 0x12345678 becomes 78 56 34 12. The low half relies on rvmPut16 dropping the
// upper bits.
void rvmPut32(uint8_t* p, uint32_t v)
{
    rvmPut16(p, v);
    rvmPut16(p + 2, v >> 16);
}

}  // namespace

CRvmMsg::CRvmMsg(QSerialPort* port) : port(port)
{
    memset(tx, 0, sizeof tx);
    memset(rx, 0, sizeof rx);
}

void CRvmMsg::init()
{
    memset(tx, 0, sizeof tx);
    memset(rx, 0, sizeof rx);
    rxCount = 0;
    rxStatus = RxIncomplete;
}

// The 7 extra bytes are a 5-byte header and a 2-byte CRC. The stated length is fixed here, so the
// caller must then write exactly dataLength bytes; one data byte gives a total of 8, with the CRC
// at 6 and 7.
int CRvmMsg::beginFrame(int dataLength)
{
    const int total = dataLength + 7;
    tx[0] = 0x3E;
    tx[1] = 0x02;
    rvmPut16(tx + 2, uint32_t(total));
    tx[4] = uint8_t(s_FSN & 0x0F);
    return 5;
}

// The CRC covers all bytes before it, so this comes after the last data byte is in place.
int CRvmMsg::finishFrame(int dataEnd)
{
    const uint16_t crc = getCrc16(tx, unsigned(dataEnd));
    tx[dataEnd] = uint8_t(crc);
    tx[dataEnd + 1] = uint8_t(crc >> 8);
    txLen = dataEnd + 2;
    return txLen;
}

int CRvmMsg::prepMsgReadInfoBlock()
{
    int p = beginFrame(1);
    tx[p++] = 0x02;
    return finishFrame(p);
}

int CRvmMsg::prepMsgReadSecTab(uint8_t table)
{
    int p = beginFrame(4);
    tx[p++] = 0x16;
    tx[p++] = table;
    // A zero 16-bit length: the layout is that of a table write without contents.
    tx[p++] = 0;
    tx[p++] = 0;
    return finishFrame(p);
}

int CRvmMsg::prepMsgWriteSecTab(uint8_t table, const uint8_t* data, int n)
{
    // Returns 0 with tx untouched when header, contents and CRC would not fit.
    if (n < 0 || n + 11 > kMaxTx)
        return 0;
    int p = beginFrame(n + 4);
    tx[p++] = 0x16;
    tx[p++] = table;
    rvmPut16(tx + p, uint32_t(n));
    p += 2;
    memcpy(tx + p, data, size_t(n));
    return finishFrame(p + n);
}

int CRvmMsg::prepMsgReadSector(uint32_t address, uint16_t count)
{
    int p = beginFrame(10);
    tx[p++] = 0x16;
    tx[p++] = 0x10;
    // The inner length counts the 4 address bytes and 2 count bytes that follow.
    rvmPut16(tx + p, 6);
    rvmPut32(tx + p + 2, address);
    rvmPut16(tx + p + 6, count);
    return finishFrame(p + 8);
}

int CRvmMsg::prepMsgWriteSector(uint32_t address, uint16_t count, const uint8_t* data)
{
    const int bytes = kSector * count;
    // Seventeen sectors need 17 + 8704 = 8721 bytes, exactly kMaxTx; eighteen are refused.
    if (17 + bytes > kMaxTx)
        return 0;
    int p = beginFrame(10 + bytes);
    tx[p++] = 0x16;
    tx[p++] = 0x20;
    rvmPut16(tx + p, uint32_t(6 + bytes));
    rvmPut32(tx + p + 2, address);
    rvmPut16(tx + p + 6, count);
    p += 8;
    memcpy(tx + p, data, size_t(bytes));
    return finishFrame(p + bytes);
}

int CRvmMsg::procByte(uint8_t byte)
{
    // The byte after a finished frame, good or bad, starts a new one, so a reply must be used
    // before more bytes are fed in.
    if (rxStatus != RxIncomplete) {
        rxCount = 0;
        rxStatus = RxIncomplete;
    }
    if (rxCount >= kMaxRx) {
        rvmErrLog("procByte overflow");
        rxCount = 0;
        return rxStatus;
    }
    rx[rxCount++] = byte;
    if (rxCount < 6)
        return rxStatus;
    if (rxCount == 6) {
        // Six bytes must begin with 0x3C or 0x3E and a form of 1 or 2. Otherwise one byte is
        // dropped and the test repeats with the next: 00 3E 02 08 00 01 loses its 00 and is back
        // in step.
        if ((rx[0] & 0xFD) != 0x3C || (rx[1] != 1 && rx[1] != 2)) {
            memmove(rx, rx + 1, 5);
            rxCount = 5;
            return rxStatus;
        }
        // Form 1 has a one-byte length, form 2 a 16-bit one.
        rxExpected = rx[1] == 1 ? rx[2] : rx[2] | rx[3] << 8;
        if (rxExpected > kMaxRx) {
            rvmErrLog("Error checkMsg len>MAX");
            rxCount = 0;
            return rxStatus;
        }
    }
    if (rxCount == rxExpected) {
        procMsg();
    } else if (rxCount > rxExpected) {
        // Happens when the stated length is below the 6 bytes already taken; the bytes are dropped
        // and the search starts over.
        rvmErrLog("Error checkMsg len>RQ");
        rxCount = 0;
    }
    return rxStatus;
}

void CRvmMsg::procMsg()
{
    // The CRC comes first, since the sequence byte means nothing in a damaged frame. Form 1
    // carries no sequence number, so only form 2 is compared.
    if (getCrc16(rx, unsigned(rxCount)) != 0) {
        rvmErrLog("procMsg CRC error");
        rxStatus = RxCrcError;
    } else if (rx[1] == 2 && rx[4] != s_FSN) {
        rvmErrLog("procMsg FSN error");
        rxStatus = RxFsnError;
    } else {
        rxStatus = RxOk;
        // An attempt without a good frame leaves the number alone, so its retry repeats it and a
        // late reply still matches.
        incFSN();
    }
}

// Points into rx, behind a header of 5 bytes in form 2 or 3 in form 1; null unless the last frame
// was good.
const uint8_t* CRvmMsg::getDataBF() const
{
    if (rxStatus != RxOk)
        return nullptr;
    return rx + (rx[1] == 2 ? 5 : 3);
}

int CRvmMsg::getDataBF_len() const
{
    if (rxStatus != RxOk)
        return 0;
    // Header and 2 CRC bytes are taken off; a 6-byte form 2 frame would give -1, reported as 0.
    const int n = rx[1] == 2 ? rxCount - 7 : rxCount - 5;
    return n < 0 ? 0 : n;
}

bool CRvmMsg::serialWaitForData()
{
    // Bytes already buffered raise no new readyRead, so waiting for the signal would cost the full
    // second.
    if (port->bytesAvailable() > 0)
        return true;
    QEventLoop loop;
    QTimer timer;
    timer.setInterval(1000);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(port, &QSerialPort::readyRead, &loop, &QEventLoop::quit);
    timer.start();
    // Other events are handled here, including ticks and slots of this thread. True is returned
    // after a timeout too; exchange watches the clock itself.
    loop.exec();
    return true;
}

// The acceptance test runs while rx still holds the frame, so it may copy the data itself. The
// clock starts before the write, so sending counts towards the limit.
int CRvmMsg::exchange(const std::function<bool()>& accepted, bool clearFirst)
{
    QElapsedTimer clock;
    clock.start();
    rxCount = 0;
    rxStatus = RxIncomplete;
    if (port == nullptr)
        return NoPort;
    if (clearFirst)
        port->clear();
    if (port->write(reinterpret_cast<const char*>(tx), txLen) != txLen || !port->waitForBytesWritten(1000))
        return WriteTimeout;
    for (;;) {
        // The program is ending: the serial thread must not sit out the exchange's time limit.
        if (QThread::currentThread()->isInterruptionRequested())
            return ReplyTimeout;
        serialWaitForData();
        if (clock.elapsed() > 1000 || QThread::currentThread()->isInterruptionRequested())
            return ReplyTimeout;
        char c;
        while (port->getChar(&c)) {
            if (procByte(uint8_t(c)) == RxOk && accepted())
                return Ok;
        }
    }
}

int CRvmMsg::readInfoBlock(uint8_t* buffer, int capacity, uint32_t* length)
{
    if (length != nullptr)
        *length = 0;
    prepMsgReadInfoBlock();
    const int rc = exchange(
        [&] {
            const uint8_t* d = getDataBF();
            const int n = getDataBF_len();
            // The reply must repeat the request code and fit the buffer without it: 41 data bytes
            // give a block of 40. The length was zeroed before the exchange, so it stays 0 on
            // failure.
            if (d == nullptr || n < 2 || d[0] != 0x02 || n - 1 > capacity)
                return false;
            memset(buffer, 0, size_t(capacity));
            memcpy(buffer, d + 1, size_t(n - 1));
            if (length != nullptr)
                *length = uint32_t(n - 1);
            return true;
        },
        true);
    return rc;
}

bool CRvmMsg::copySecTab(uint8_t table, uint8_t* buffer, int capacity)
{
    const uint8_t* d = getDataBF();
    const int len = getDataBF_len();
    if (d == nullptr || len < 4 || d[0] != 0x16 || d[1] != table)
        return false;
    // The count must match the frame exactly: n = 100 needs 104 data bytes. The buffer is written
    // only after these checks.
    const int n = d[2] | d[3] << 8;
    if (n <= 4 || n > capacity || len != n + 4)
        return false;
    memset(buffer, 0, size_t(capacity));
    memcpy(buffer, d + 4, size_t(n));
    return true;
}

int CRvmMsg::readTable(uint8_t table, uint8_t* buffer, int capacity)
{
    for (int attempt = 0; attempt < 6; attempt++) {
        // Rebuilt for each attempt, because a good but unwanted frame has moved the sequence
        // number on.
        prepMsgReadSecTab(table);
        if (exchange([&] { return copySecTab(table, buffer, capacity); }, false) == Ok)
            return Ok;
    }
    return AttemptsExhausted;
}

int CRvmMsg::writeActiveSecTab(const uint8_t* data, int n)
{
    for (int attempt = 0; attempt < 6; attempt++) {
        int rc = Ok;
        if (port == nullptr) {
            rc = NoPort;
        } else if (prepMsgWriteSecTab(2, data, n) == 0) {
            rc = NoPort;
        } else if (port->write(reinterpret_cast<const char*>(tx), txLen) != txLen || !port->waitForBytesWritten(1000)) {
            rc = WriteTimeout;
        } else {
            // Success is judged by reading the table back and comparing, not by the reply to the
            // write.
            uint8_t scratch[260];
            prepMsgReadSecTab(2);
            if (exchange([&] { return copySecTab(2, scratch, sizeof scratch); }, false) != Ok || n > int(sizeof scratch) ||
                memcmp(scratch, data, size_t(n)) != 0)
                rc = NoPort;
        }
        QThread::msleep(50);
        if (rc == Ok)
            return Ok;
    }
    return AttemptsExhausted;
}

bool CRvmMsg::readSectorsTest(uint16_t asked) const
{
    const uint8_t* d = getDataBF();
    const int len = getDataBF_len();
    if (d == nullptr || len < 10 || d[0] != 0x16 || d[1] != 0x10)
        return false;
    const int stated = d[8] | d[9] << 8;
    // The reply must carry exactly the sectors that were asked for: more would not fit.
    return stated == asked && len == kSector * stated + 10;
}

// The destination must hold count * 512 bytes. Twenty sectors at 8 per request are read as 8, 8
// and 4, reporting 0, 40 and 80 percent; 100 is never reported here. Each chunk has six attempts
// of its own, and earlier chunks stay in the destination when a later one fails.
int CRvmMsg::readSectors(uint32_t address, uint32_t count, uint32_t perRequest, uint8_t* destination)
{
    if (perRequest == 0)
        return ZeroPerRequest;
    if (perRequest >= 18)
        return TooManyPerRequest;
    if (count == 0)
        return Ok;
    uint32_t remaining = count;
    while (remaining > 0) {
        const uint16_t c = uint16_t(remaining < perRequest ? remaining : perRequest);
        int failures = 0;
        for (;;) {
            prepMsgReadSector(address, c);
            if (exchange([&] { return readSectorsTest(c); }, false) == Ok)
                break;
            if (++failures >= 6)
                return AttemptsExhausted;
        }
        const int bytes = getDataBF_len() - 10;
        memcpy(destination, getDataBF() + 10, size_t(bytes));
        if (progress)
            progress(int(uint64_t(count - remaining) * 100 / count));
        destination += bytes;
        address += c;
        remaining -= c;
    }
    return Ok;
}

int CRvmMsg::writeSectors(uint32_t address, uint32_t count, const uint8_t* data, uint32_t perRequest)
{
    if (perRequest == 0)
        return ZeroPerRequest;
    // Up to 17 sectors fit tx, so prepMsgWriteSector does not refuse a chunk below.
    if (perRequest >= 18)
        return TooManyPerRequest;
    uint32_t remaining = count;
    int failures = 0;
    while (remaining > 0) {
        const uint16_t c = uint16_t(remaining < perRequest ? remaining : perRequest);
        prepMsgWriteSector(address, c, data);
        const int rc = exchange([] { return true; }, false);
        QThread::msleep(50);
        if (rc != Ok) {
            if (++failures >= 6)
                return AttemptsExhausted;
            // Nothing has advanced yet, so the same chunk is sent again; six failures in a row end
            // the write.
            continue;
        }
        failures = 0;
        data += kSector * c;
        address += c;
        remaining -= c;
    }
    return Ok;
}

int CRvDF::procByte(uint8_t byte)
{
    // The byte that finds the buffer full is dropped together with its contents.
    if (count >= kMax) {
        init();
        return 4;
    }
    buf[count++] = byte;
    if (count == 1 && byte != 0xF0 && byte != 0xDF) {
        init();
        return 3;
    }
    if (count < 3)
        return 0;
    // Byte 2 states the total length, with 4 header bytes and 4 timestamp bytes included: 12
    // completes at the twelfth byte and holds 4 data bytes. The caller must call init after a 1.
    // Lengths 0 to 2 never match and run until the buffer is full.
    return buf[2] == count ? 1 : 0;
}

uint32_t CRvDF::getItemTimestamp() const
{
    if (count < 8)
        return 0;
    // The timestamp is the item's last four bytes, low byte first.
    const uint8_t* p = buf + count - 4;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
