// The device table: records from announcements, placeholders of extension ports, polls,
// scans, telemetry requests and silent devices.
#include <algorithm>

#include "devicetest.h"

using namespace devtest;

namespace {

class Table : public DeviceTest {
protected:
  // Every packet handed out by one updateDevices call and the ring's hand-outs after it.
  std::vector<Bytes> drain() {
    std::vector<Bytes> out;
    for (int i = 0; i < DeviceStruct::kCommandSlots; ++i) {
      Bytes p = next(ring);
      if (p.empty()) break;
      if (std::find(out.begin(), out.end(), p) != out.end()) break;
      out.push_back(p);
    }
    return out;
  }
  // Counts waiting commands by their letter, which sits after the sequence number. Free and
  // answered slots are left out, as their data may be old.
  int pendingWithLetter(uint8_t letter) {
    int n = 0;
    for (int i = 0; i < DeviceStruct::kCommandSlots; ++i)
      if (ring.slot(i).state == SLOT_PENDING && ring.slot(i).data[1] == letter) ++n;
    return n;
  }
};

TEST_F(Table, EmptyTableScansAndAsksForTelemetry) {
  ring.updateDevices(20);
  EXPECT_EQ(pendingWithLetter('@'), 1);
  EXPECT_EQ(pendingWithLetter(':'), 1);
  // The scan is queued ahead of the telemetry request, so they take slots 1 and 2. Other tests
  // rely on this when they expect the first hand-out to be the scan.
  EXPECT_EQ(ring.slot(1).limit, 2);
  EXPECT_EQ(ring.slot(2).limit, 1);
  ring.updateDevices(20);
  ring.updateDevices(20);
  EXPECT_EQ(pendingWithLetter('@'), 1) << "no second scan while one waits";
  // Calls one and three each queue a telemetry request and call two does not, which gives two
  // after three calls.
  EXPECT_EQ(pendingWithLetter(':'), 2) << "telemetry on every second call";
}

TEST_F(Table, ReceiverIsPolledInTheFirstCycle) {
  ASSERT_EQ(ring.addDevice(0xFF00FF00), 0);
  const Device* d = ring.getDeviceById(0xFF00FF00);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->state, DEVICE_INACTIVE);
  // A new record starts with its timer at 4000, the full poll interval of an inactive device, so
  // it is due at once and need not wait a whole interval first.
  EXPECT_EQ(d->pollTimer, 4000);
  ring.updateDevices(500);
  ASSERT_EQ(pendingWithLetter('P'), 1);
  const CommandSlot& s = ring.slot(1);
  // The sequence number is copied from the slot because it doesn't matter here. Length 5 is the 4
  // id bytes and one 0.
  EXPECT_EQ(Bytes(s.data, s.data + s.length), cat({{s.data[0], 'P', 5}, le32(0xFF00FF00), {0}}));
  EXPECT_EQ(s.limit, 15);
}

TEST_F(Table, AnnouncementAddsTheDeviceAndItsPortsOnce) {
  ring.updateDevices(20);  // queues the scan
  const Bytes scan = next(ring);
  ASSERT_EQ(scan[1], '@');
  // The announcement must repeat the scan's sequence number, since it is matched to the waiting
  // '@' request like other answers.
  receive(ring, announcement(scan[0], 0x12345678, 0x0675, 1, 3, "Servo Hub", true, 2, 1, 4));
  // One record for the device and one for each of its three ports.
  ASSERT_EQ(ring.deviceCount(), 4);
  const Device* d = ring.getDevice(0);
  EXPECT_EQ(d->id, 0x12345678u);
  EXPECT_EQ(d->state, DEVICE_INACTIVE) << "a new announced device starts inactive";
  EXPECT_STREQ(d->name, "Servo Hub");
  EXPECT_EQ(d->hw, 0x0675);
  EXPECT_EQ(d->verL, 2);
  EXPECT_EQ(d->verH, 1);
  EXPECT_EQ(d->features, 4);
  for (int port = 1; port <= 3; ++port) {
    const Device* p = ring.getDevice(port);
    // A placeholder has id 0, so it can't be found by id; its parent and port identify it.
    EXPECT_EQ(p->id, 0u);
    EXPECT_EQ(p->parent, 0x12345678u);
    EXPECT_EQ(p->port, port);
    EXPECT_EQ(p->state, DEVICE_VIA_PARENT);
  }
  // Again: the record becomes active, no further placeholders.
  const uint8_t scan2[3] = {200, '@', 0};
  // The first scan was used up by its answer, so a new request is needed. Its number 200 is chosen
  // freely and repeated in the announcement.
  ASSERT_TRUE(ring.addBuffer(scan2, 3, 2));
  receive(ring, announcement(200, 0x12345678, 0x0675, 1, 3, "Servo Hub", true, 2, 1, 4));
  EXPECT_EQ(ring.deviceCount(), 4);
  EXPECT_EQ(ring.getDeviceState(0x12345678), DEVICE_ACTIVE);
}

TEST_F(Table, AnnouncementFieldsComeOnlyFromBytesThatArrived) {
  struct Case {
    const char* what;
    Bytes packet;
    bool listed;
    uint8_t verL, verH, features;
  };
  Bytes longForm = announcement(1, 0x22334455, 0x06A1, 1, 0, "Long", true, 7, 3, 5);
  // The full packet has 3 + 23 = 26 bytes. Cut to 24 it still holds the low version byte, yet both
  // halves are expected as 0: the version is taken whole or not at all.
  Bytes cutVersion(longForm.begin(), longForm.begin() + 24);  // n says 23, version high missing
  // At 25 bytes both version bytes are there and only the last one, the features, is missing.
  Bytes cutFeatures(longForm.begin(), longForm.begin() + 25);
  Bytes shortForm = announcement(1, 0x22334455, 0x06A1, 1, 0, "Short", false);
  shortForm.push_back(9);
  shortForm.push_back(9);  // trailing bytes of a short form are not a version
  const std::vector<Case> cases = {
      {"long form", longForm, true, 7, 3, 5},
      {"cut before version high", cutVersion, true, 0, 0, 0},
      {"cut before features", cutFeatures, true, 7, 3, 0},
      {"short form", shortForm, true, 0, 0, 0},
      {"eleven bytes", Bytes(longForm.begin(), longForm.begin() + 11), false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // The cases share one id, so a record left from the case before would make a refused packet
    // look listed.
    ring.resetAll();
    const uint8_t scan[3] = {1, '@', 0};
    ASSERT_TRUE(ring.addBuffer(scan, 3, 2));
    receive(ring, c.packet);
    const Device* d = ring.getDeviceById(0x22334455);
    ASSERT_EQ(d != nullptr, c.listed) << c.what;
    // Only a case that expects no record gets here with null; for the others the ASSERT above has
    // already ended the test.
    if (!d) continue;
    EXPECT_EQ(d->verL, c.verL) << c.what;
    EXPECT_EQ(d->verH, c.verH) << c.what;
    EXPECT_EQ(d->features, c.features) << c.what;
  }
}

TEST_F(Table, DevicesOnPortsTakeOverPlaceholdersAndRecords) {
  ASSERT_EQ(ring.addDevice(0xA0000000, 0x100, 0, 0, 1, 2, "Hub"), 0);
  ASSERT_EQ(ring.addDevice(0, 0, 0xA0000000, 1), 0);
  ASSERT_EQ(ring.addDevice(0, 0, 0xA0000000, 2), 0);
  // Adding the same placeholder again reports success but makes no second record.
  EXPECT_EQ(ring.addDevice(0, 0, 0xA0000000, 2), 0);
  EXPECT_EQ(ring.deviceCount(), 3);
  // A device announced on port 2 takes the placeholder's record.
  ASSERT_EQ(ring.addDevice(0xB0000000, 0x200, 0xA0000000, 2, 1, 0, "Servo"), 0);
  EXPECT_EQ(ring.deviceCount(), 3);
  EXPECT_EQ(ring.getDevice(2)->id, 0xB0000000u);
  // Taking over a placeholder makes the device active at once, whereas a device that gets a fresh
  // record starts inactive and needs a second announcement.
  EXPECT_EQ(ring.getDevice(2)->state, DEVICE_ACTIVE);
  // Another device on the same port takes over that record; the old id is gone.
  ASSERT_EQ(ring.addDevice(0xC0000000, 0x300, 0xA0000000, 2, 1, 0, "Other"), 0);
  // A port holds one device, so the newcomer overwrites the record in place and the count stays at
  // 3.
  EXPECT_EQ(ring.getDeviceById(0xB0000000), nullptr);
  EXPECT_STREQ(ring.getDevice(2)->name, "Other");
  // A placeholder where a real device sits adds nothing.
  EXPECT_EQ(ring.addDevice(0, 0, 0xA0000000, 2), 0);
  EXPECT_EQ(ring.deviceCount(), 3);
  // The device moves to port 1: it takes that port, the port-1 placeholder stays.
  ASSERT_EQ(ring.addDevice(0xC0000000, 0x300, 0xA0000000, 1, 1, 0, "Other"), 0);
  // The record is found by its id and given the new port, so a move doesn't list the device twice.
  EXPECT_EQ(ring.getDeviceById(0xC0000000)->port, 1);
  EXPECT_EQ(ring.deviceCount(), 3);
}

TEST_F(Table, RealActiveDeviceStopsTheScans) {
  struct Case {
    uint32_t id;
    bool scans;
  };
  // All three ids become active, but only the first counts as a real device; with either of the
  // others the scans must go on.
  for (const Case& c : {Case{0x12345678, false}, Case{0x11111111, true}, Case{0x1234, true}}) {
    ring.resetAll();
    ASSERT_EQ(ring.addDevice(c.id, 0x100, 0, 0, 1, 0, "X"), 0);
    EXPECT_EQ(ring.getDeviceState(c.id), DEVICE_INACTIVE);
    // The first call leaves the device inactive, and only an active one can stop the scans.
    ASSERT_EQ(ring.addDevice(c.id, 0x100, 0, 0, 1, 0, "X"), 0);  // announced again
    ASSERT_EQ(ring.getDeviceState(c.id), DEVICE_ACTIVE);
    ring.updateDevices(20);
    EXPECT_EQ(pendingWithLetter('@'), c.scans ? 1 : 0) << std::hex << c.id;
  }
}

TEST_F(Table, OnePollACycleAndSilentDevicesTurnInactive) {
  // The second round announces both devices again, which turns them from inactive to active.
  for (int twice = 0; twice < 2; ++twice) {
    ASSERT_EQ(ring.addDevice(0x12345678, 0x100, 0, 0, 1, 0, "A"), 0);
    ASSERT_EQ(ring.addDevice(0x23456789, 0x100, 0, 0, 1, 0, "B"), 0);
  }
  ASSERT_EQ(ring.getDeviceState(0x12345678), DEVICE_ACTIVE);
  // Both active and due: one poll per 500 ms cycle.
  ring.getDevice(0)->pollTimer = 4000;
  // Both timers are set to 4000 so that both devices are due in the same cycle, and the limit of
  // one poll is what holds the second back.
  ring.getDevice(1)->pollTimer = 4000;
  ring.autoPoll = true;
  ring.updateDevices(500);
  EXPECT_EQ(pendingWithLetter('P'), 1);
  ring.updateDevices(500);
  // The second cycle polls the other device, as the first poll is still waiting in the ring.
  EXPECT_EQ(pendingWithLetter('P'), 2);
  // Nobody answers: after 15 hand-outs the poll expires and the device turns inactive.
  for (int i = 0; i < 40; ++i) next(ring);
  // Two polls of 15 hand-outs each need 30 calls. The 40 made above leave room for the visits that
  // expire them and for a telemetry request in between.
  EXPECT_EQ(ring.getDeviceState(0x12345678), DEVICE_INACTIVE);
  // Turning inactive also sets the interval to 4000 ms, so a silent device is asked less often
  // than once a cycle.
  EXPECT_EQ(ring.getDeviceById(0x12345678)->pollInterval, 4000);
  const auto& lines = testhost::debugLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Device disconnected: 12345678"), lines.end());
}

TEST_F(Table, SixteenRecordsAtMost) {
  for (uint32_t id = 1; id <= 16; ++id) ASSERT_EQ(ring.addDevice(0x10000000 + id), 0);
  // A full table is reported as 1, where success is 0.
  EXPECT_EQ(ring.addDevice(0x20000000), 1);
  EXPECT_EQ(ring.addDevice(0x10000003, 0x55, 0, 0, 1, 0, "Upd"), 0) << "updates still work";
  // This id was added third in the loop above, so the call counts as its second announcement and
  // activates it without needing a free record.
  EXPECT_EQ(ring.getDeviceState(0x10000003), DEVICE_ACTIVE);
}

}  // namespace
