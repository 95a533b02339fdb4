#include <gtest/gtest.h>

#include "devices/device.h"

#include <QList>
#include <QPair>

#include <string.h>

namespace {

struct RingRecorder
{
    explicit RingRecorder(DeviceStruct& ds)
    {
        QObject::connect(&ds, &DeviceStruct::deviceAdded, [this](Vector<Device> d) { lists.append(d); });
        QObject::connect(&ds, &DeviceStruct::deviceStateChanged,
                         [this](int id, int state) { states.append(qMakePair(id, state)); });
    }
    QList<Vector<Device>> lists;
    QList<QPair<int, int>> states;
};

void putLe32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        p[i] = uint8_t(v >> (8 * i));
}

// An announcement as a device sends it in answer to a scan or poll with sequence `seq`.
QByteArray announcement(uint8_t seq, uint32_t id, uint16_t hw, uint8_t numExt, const char* name, uint8_t vl,
                        uint8_t vh, bool full = true)
{
    QByteArray p(full ? 25 : 12, '\0');
    auto* b = reinterpret_cast<uint8_t*>(p.data());
    b[0] = seq;
    b[1] = '@';
    b[2] = uint8_t(p.size() - 3);
    putLe32(b + 3, id);
    b[7] = uint8_t(hw);
    b[8] = uint8_t(hw >> 8);
    b[9] = 1;
    b[10] = numExt;
    for (unsigned i = 0; name[i] != 0 && 11 + i < unsigned(p.size()) && i < 12; i++)
        b[11 + i] = uint8_t(name[i]);
    if (full) {
        b[23] = vl;
        b[24] = vh;
    }
    return p;
}

void receive(DeviceStruct& ds, const QByteArray& p)
{
    ds.receivePacket(reinterpret_cast<const uint8_t*>(p.constData()), uint8_t(p.size()));
}

// Takes the next request; empty when none.
QByteArray next(DeviceStruct& ds)
{
    uint8_t n = 0;
    const uint8_t* data = ds.getBufferNext(&n);
    return data ? QByteArray(reinterpret_cast<const char*>(data), n) : QByteArray();
}

// Brings a device online through the scan it answers.
void bringOnline(DeviceStruct& ds, uint32_t id, uint8_t numExt = 0)
{
    ds.updateDevices(20);
    QByteArray scan;
    for (int i = 0; i < 10 && scan.isEmpty(); i++) {
        QByteArray r = next(ds);
        if (r.size() >= 2 && r[1] == '@')
            scan = r;
    }
    ASSERT_FALSE(scan.isEmpty());
    receive(ds, announcement(uint8_t(scan[0]), id, 0xA415, numExt, "TESTDEV", 5, 1));
}

TEST(DeviceRing, EmptyListScansOneAtATimeAndDropsAnUnansweredScanAfterTwoSends)
{
    DeviceStruct ds;
    EXPECT_TRUE(ds.updateDevices(20));
    EXPECT_FALSE(ds.updateDevices(20));  // the second scan is refused, telemetry is not due
    int scans = 0;
    for (unsigned i = 0; i < DeviceStruct::kSlots; i++)
        if (ds.slotAt(i).state == DeviceStruct::SlotPending && ds.slotAt(i).data[1] == '@')
            scans++;
    EXPECT_EQ(scans, 1);
    // Hand out every pending request until the ring is empty; the scan goes twice.
    int scanSends = 0;
    for (int i = 0; i < 20; i++) {
        const QByteArray r = next(ds);
        if (r.isEmpty())
            break;
        if (r[1] == '@')
            scanSends++;
    }
    EXPECT_EQ(scanSends, 2);
    EXPECT_TRUE(next(ds).isEmpty());
}

TEST(DeviceRing, PendingRequestsAreHandedOutRoundTheRing)
{
    DeviceStruct ds;
    const uint8_t a[3] = {1, 'S', 0}, b[3] = {2, 'S', 0}, c[3] = {3, 'S', 0};
    ASSERT_TRUE(ds.addBuffer(a, 3, 15));
    ASSERT_TRUE(ds.addBuffer(b, 3, 15));
    ASSERT_TRUE(ds.addBuffer(c, 3, 15));
    QList<int> order;
    for (int i = 0; i < 6; i++)
        order.append(next(ds).at(0));
    EXPECT_EQ(order, (QList<int>{1, 2, 3, 1, 2, 3}));
    EXPECT_EQ(ds.getLastIndex(), 3);
    const uint8_t d[3] = {4, 'S', 0};
    ASSERT_TRUE(ds.addBuffer(d, 3, 15));
    EXPECT_EQ(ds.slotAt(4).data[0], 4);
}

TEST(DeviceRing, RefusedRequests)
{
    DeviceStruct ds;
    uint8_t payload[24] = {};
    EXPECT_FALSE(ds.addReadBufferCommand(payload, 24, 7, 15));
    EXPECT_TRUE(ds.addReadBufferCommand(payload, 23, 7, 15));
    EXPECT_FALSE(ds.addReadBufferCommand(payload, 2, 7, 15));  // one request per device
    EXPECT_FALSE(ds.addWriteBufferCommand(payload, 23, 8, 15, 2));
    EXPECT_TRUE(ds.addWriteBufferCommand(payload, 22, 8, 15, 2));
    EXPECT_FALSE(ds.addBuffer(payload, 1, 15));
    EXPECT_FALSE(ds.addBuffer(payload, 31, 15));
    // Nine free candidates at most: the ring refuses the tenth request.
    int accepted = 0;
    for (uint8_t i = 0; i < 12; i++) {
        const uint8_t p[3] = {uint8_t(100 + i), 'S', 0};
        accepted += ds.addBuffer(p, 3, 15) ? 1 : 0;
    }
    EXPECT_EQ(accepted, 7);
    EXPECT_FALSE(ds.removeDevice(0));
}

TEST(DeviceRing, SilentDeviceGoesOfflineAfterItsSends)
{
    DeviceStruct ds;
    RingRecorder rec(ds);
    bringOnline(ds, 0x00020001);
    ASSERT_EQ(ds.getDeviceState(0x00020001), Online);
    ds.reset(false);
    const uint8_t payload[3] = {0x10, 0x00, 2};
    ASSERT_TRUE(ds.addReadBufferCommand(payload, 3, 0x00020001, 15));
    for (int i = 0; i < 15; i++)
        ASSERT_EQ(next(ds).at(1), 'W') << i;
    EXPECT_TRUE(next(ds).isEmpty());
    EXPECT_EQ(ds.getDeviceState(0x00020001), Offline);
    EXPECT_EQ(ds.getDeviceById(0x00020001)->pollInterval, 1500);
    ASSERT_FALSE(rec.states.isEmpty());
    EXPECT_EQ(rec.states.last(), qMakePair(0x00020001, 2));
}

TEST(DeviceRing, ExpiredPollThroughAPortMarksNoDeviceOffline)
{
    DeviceStruct ds;
    RingRecorder rec(ds);
    bringOnline(ds, 0xAA);
    ds.reset(false);
    uint8_t poll[8] = {9, 'P', 5, 0, 0, 0, 0, 2};
    putLe32(poll + 3, 0xAA);
    ASSERT_TRUE(ds.addBuffer(poll, 8, 1));
    EXPECT_EQ(next(ds).size(), 8);
    EXPECT_TRUE(next(ds).isEmpty());
    EXPECT_EQ(ds.getDeviceState(0xAA), Online);
    EXPECT_TRUE(rec.states.isEmpty());
}

TEST(DeviceRing, AnnouncementAddsDeviceAndItsPorts)
{
    DeviceStruct ds;
    RingRecorder rec(ds);
    bringOnline(ds, 0xA1, 2);
    const Vector<Device>& list = ds.getDevices();
    ASSERT_EQ(list.count(), 3u);
    EXPECT_EQ(list[0].id, 0xA1u);
    EXPECT_STREQ(list[0].name, "TESTDEV");
    EXPECT_EQ(list[0].versionHW, 0xA415);
    EXPECT_EQ(list[0].versionH, 1);
    EXPECT_EQ(list[0].versionL, 5);
    EXPECT_EQ(list[0].seqNo, 1);
    for (unsigned j = 1; j <= 2; j++) {
        EXPECT_EQ(list[j].id, 0u);
        EXPECT_EQ(list[j].state, Unidentified);
        EXPECT_EQ(list[j].parentId, 0xA1u);
        EXPECT_EQ(list[j].parentPort, j);
    }
    // deviceAdded for the device only, not for its ports.
    EXPECT_EQ(rec.lists.size(), 1);

    // A poll to port 2 answered by another device turns the port record into that device.
    ds.reset(false);
    uint8_t poll[8] = {40, 'P', 5, 0, 0, 0, 0, 2};
    putLe32(poll + 3, 0xA1);
    ASSERT_TRUE(ds.addBuffer(poll, 8, 4));
    receive(ds, announcement(40, 0xB2, 0x0101, 0, "CHILD", 0, 2));
    ASSERT_EQ(ds.getDevices().count(), 3u);
    EXPECT_EQ(ds.getDevices()[2].id, 0xB2u);
    EXPECT_EQ(ds.getDevices()[2].parentPort, 2);
    EXPECT_EQ(ds.getDevices()[2].state, Online);
    EXPECT_EQ(rec.lists.last().count(), 3u);
}

TEST(DeviceRing, ShortAndHostileAnnouncements)
{
    DeviceStruct ds;
    ds.updateDevices(20);
    const QByteArray scan = next(ds);
    ASSERT_EQ(scan.at(1), '@');
    // 11 bytes: too short, the request is freed and nothing is added.
    QByteArray shortOne = announcement(uint8_t(scan[0]), 5, 1, 0, "X", 0, 0, false).left(11);
    receive(ds, shortOne);
    EXPECT_EQ(ds.getDevices().count(), 0u);
    // A name without terminator up to the packet's end keeps 19 characters at most.
    ds.updateDevices(20);
    QByteArray scan2;
    for (int i = 0; i < 10 && scan2.isEmpty(); i++) {
        const QByteArray r = next(ds);
        if (r.size() > 1 && r[1] == '@')
            scan2 = r;
    }
    ASSERT_FALSE(scan2.isEmpty());
    QByteArray longName(30, 'N');
    longName[0] = scan2[0];
    longName[1] = '@';
    longName[2] = 27;
    putLe32(reinterpret_cast<uint8_t*>(longName.data()) + 3, 77);
    longName[10] = 0;  // no ports
    receive(ds, longName);
    ASSERT_EQ(ds.getDevices().count(), 1u);
    EXPECT_EQ(strlen(ds.getDevices()[0].name), 19u);
}

TEST(DeviceRing, ListHoldsSixteenAndNeverOverwrites)
{
    DeviceStruct ds;
    for (uint32_t id = 1; id <= 16; id++)
        ASSERT_EQ(ds.addDevice(id, 0, 1), 0);
    EXPECT_EQ(ds.addDevice(17, 0, 1), 6);
    EXPECT_EQ(ds.getDevices().count(), 16u);
    EXPECT_EQ(ds.getDevices()[15].id, 16u);
    EXPECT_EQ(ds.addDevice(0, 0, 0), 6);  // neither id nor a complete port
    EXPECT_TRUE(ds.removeDevice(3));
    EXPECT_EQ(ds.getDevices().count(), 15u);
    EXPECT_EQ(ds.getDevices()[2].id, 4u);
}

TEST(DeviceRing, ReadAndWriteAnswers)
{
    struct Case
    {
        const char* what;
        uint8_t letter;
        uint8_t writeMode;
        uint32_t answerId;
        bool stored;
    };
    const Case cases[] = {
        {"read answer of the device", 'W', 0, 0x55, true},
        {"read answer naming another device", 'W', 0, 0x56, false},
        {"write answer, mode 2", 'T', 2, 0x55, true},
        {"write answer, mode 1", 'T', 1, 0x55, false},
    };
    for (const Case& c : cases) {
        DeviceStruct ds;
        const uint8_t payload[3] = {0x20, 0x00, 2};
        ASSERT_TRUE(c.letter == 'W' ? ds.addReadBufferCommand(payload, 3, 0x55, 15)
                                    : ds.addWriteBufferCommand(payload, 3, 0x55, 15, c.writeMode))
            << c.what;
        const QByteArray request = next(ds);
        QByteArray answer(12, '\0');
        auto* b = reinterpret_cast<uint8_t*>(answer.data());
        b[0] = uint8_t(request[0]);
        b[1] = c.letter;
        b[2] = 9;
        putLe32(b + 3, c.answerId);
        b[7] = 0;
        b[8] = 0x20;
        b[9] = 0;
        b[10] = 2;
        b[11] = 0x7F;
        receive(ds, answer);
        uint8_t out[30], len = 0, status = 9;
        EXPECT_EQ(ds.getResponse(DeviceCommand(c.letter), 0x55, out, sizeof out, &len, &status), c.stored) << c.what;
        if (c.stored) {
            EXPECT_EQ(status, 0) << c.what;
            ASSERT_EQ(len, 4) << c.what;
            EXPECT_EQ(out[3], 0x7F) << c.what;
        }
        EXPECT_FALSE(ds.isDeviceInBuffer(0x55)) << c.what;
    }
}

TEST(DeviceRing, TooSmallBufferDropsTheAnswer)
{
    DeviceStruct ds;
    const uint8_t payload[3] = {0x20, 0x00, 20};
    ASSERT_TRUE(ds.addReadBufferCommand(payload, 3, 0x55, 15));
    const QByteArray request = next(ds);
    QByteArray answer(28, '\1');
    auto* b = reinterpret_cast<uint8_t*>(answer.data());
    b[0] = uint8_t(request[0]);
    b[1] = 'W';
    b[2] = 25;
    putLe32(b + 3, 0x55);
    receive(ds, answer);
    uint8_t out[10], len = 7, status = 0;
    EXPECT_TRUE(ds.getResponse(CommandRead, 0x55, out, sizeof out, &len, &status));
    EXPECT_EQ(len, 0);
    EXPECT_EQ(status, 1);
    EXPECT_FALSE(ds.getResponse(CommandRead, 0x55, out, sizeof out, &len, &status));
}

TEST(DeviceRing, TelemetryAnswerBecomesAFrame)
{
    DeviceStruct ds;
    bringOnline(ds, 0x0102);
    ds.reset(false);
    const uint8_t request[3] = {50, ':', 0};
    ASSERT_TRUE(ds.addBuffer(request, 3, 1));
    // A ':' answer naming the device in bytes 5..8, with a lying length byte.
    const uint8_t answer[12] = {50, ':', 200, 0xAB, 0xCD, 0x02, 0x01, 0, 0, 1, 2, 3};
    ds.receivePacket(answer, sizeof answer);
    uint8_t out[32], len = 0, flag = 9;
    ASSERT_TRUE(ds.getTelemetryResponse(out, &len, &flag));
    EXPECT_EQ(flag, 0);
    ASSERT_EQ(len, 10);  // the length is bounded by what was stored
    EXPECT_EQ(out[0], 0x7E);
    EXPECT_EQ(out[1], 0xAB);
    EXPECT_EQ(out[9], 3);
    EXPECT_FALSE(ds.getTelemetryResponse(out, &len, &flag));
}

TEST(DeviceRing, PollsAreSpacedAndScanningDoesNotWrap)
{
    DeviceStruct ds;
    // Scanning an empty bus for a long time must leave the poll timing sane.
    for (int i = 0; i < 3000; i++) {
        ds.updateDevices(20);
        while (!next(ds).isEmpty()) {
        }
    }
    bringOnline(ds, 0x77);
    int polls = 0;
    for (int t = 0; t < 200; t++) {  // 4 s at 20 ms a tick
        ds.updateDevices(20);
        const QByteArray r = next(ds);
        if (r.size() == 8 && r[1] == 'P') {
            polls++;
            receive(ds, announcement(uint8_t(r[0]), 0x77, 0xA415, 0, "TESTDEV", 5, 1));
        }
    }
    EXPECT_GE(polls, 1);
    EXPECT_LE(polls, 2);  // a device every 3000 ms at most
    EXPECT_EQ(ds.getDeviceState(0x77), Online);
}

TEST(DeviceRing, SafeStringCopies)
{
    char buf[5] = "xxxx";
    EXPECT_TRUE(strcpy_safe(buf, sizeof buf, "abcd"));
    EXPECT_STREQ(buf, "abcd");
    EXPECT_FALSE(strcpy_safe(buf, sizeof buf, "abcdef"));
    EXPECT_STREQ(buf, "abcd");
    EXPECT_FALSE(strcpy_safe(buf, sizeof buf, nullptr));
    EXPECT_STREQ(buf, "");
    EXPECT_TRUE(strcpy_safe(buf, sizeof buf, "ab"));
    EXPECT_FALSE(strcat_safe(buf, sizeof buf, "cde"));
    EXPECT_STREQ(buf, "abcd");
    EXPECT_FALSE(strcpy_safe(nullptr, 4, "a"));
    char unterminated[3] = {'a', 'b', 'c'};
    EXPECT_FALSE(strcat_safe(unterminated, sizeof unterminated, "d"));
    EXPECT_EQ(unterminated[0], 0);
    const uint8_t bytes[6] = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(Array::getValue(bytes, 6, 2), 0x06050403u);
    EXPECT_EQ(Array::getValue(bytes, 6, 3), 0u);
    EXPECT_EQ(Array::getValue(bytes, 6, 0xFFFFFFFEu), 0u);
}

}  // namespace
