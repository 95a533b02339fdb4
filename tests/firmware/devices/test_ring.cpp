// The command ring: slots, sequence numbers, hand-out limits, answers and the mailbox.
#include "devicetest.h"

using namespace devtest;

namespace {

class Ring : public DeviceTest {
protected:
  // A 'W' read of one register of the device, queued with the limit.
  bool queueRead(uint32_t id, uint8_t limit = 15) {
    const uint8_t item[3] = {0x10, 0x00, 2};
    return ring.addReadBufferCommand(item, sizeof item, id, limit);
  }
};

TEST_F(Ring, FirstCommandLandsAfterTheCursorAndNineFillTheRing) {
  ASSERT_TRUE(queueRead(0x1001));
  EXPECT_EQ(ring.slot(0).state, SLOT_FREE);
  EXPECT_EQ(ring.slot(1).state, SLOT_PENDING);
  // The layout is sequence number, letter, payload length, then the id with its low byte first.
  // Here the length is 4 id bytes + 3 item bytes = 7.
  EXPECT_EQ(Bytes(ring.slot(1).data, ring.slot(1).data + ring.slot(1).length),
            cat({{0, 'W', 7}, le32(0x1001), {0x10, 0x00, 2}}));
  for (uint32_t id = 2; id <= 9; ++id) ASSERT_TRUE(queueRead(0x1000 + id)) << id;
  EXPECT_EQ(ring.slot(0).state, SLOT_FREE) << "the cursor slot is never taken";
  EXPECT_FALSE(queueRead(0x2000)) << "nine commands fill the ring";
  // Only accepted commands use up a sequence number: the nine took 0 to 8, and the refused one
  // left the counter at 9.
  EXPECT_EQ(ring.sequence(), 9);
}

TEST_F(Ring, RefusesWhatDoesNotFitOrWaitsAlready) {
  const uint8_t big[24] = {};
  EXPECT_FALSE(ring.addGeneralBufferCommand('W', big, 24, 0, 15, 0));
  EXPECT_TRUE(ring.addGeneralBufferCommand('W', big, 23, 0, 15, 0));
  // Duplicates are allowed here and device 5 has nothing waiting, so size alone causes the
  // refusal. A write needs 3 header bytes, 4 id bytes and 1 more before its data: 22 data bytes
  // make 30, the most a slot takes, and 23 make 31.
  EXPECT_FALSE(ring.addWriteBufferCommand(big, 23, 5, 15, 1, true));
  EXPECT_TRUE(ring.addWriteBufferCommand(big, 22, 5, 15, 1, false));
  EXPECT_FALSE(ring.addWriteBufferCommand(big, 2, 5, 15, 1, false)) << "one waiting command per device";
  EXPECT_TRUE(ring.addWriteBufferCommand(big, 2, 5, 15, 1, true)) << "unless duplicates are allowed";
  // The limit of one waiting command counts per device, not per letter: the waiting writes to
  // device 5 also block a read.
  EXPECT_FALSE(queueRead(5));
  const uint8_t scan[3] = {0, '@', 0};
  EXPECT_TRUE(ring.addBuffer(scan, 3, 2));
  EXPECT_FALSE(ring.addBuffer(scan, 3, 2)) << "one scan at a time";
  // One byte is too short for the three-byte header.
  const uint8_t one[1] = {0};
  EXPECT_FALSE(ring.addBuffer(one, 1, 2));
  // The length byte agrees with the size (3 + 28 = 31), so the refusal comes from the 30-byte
  // limit and not from a bad header.
  uint8_t huge[31] = {0, 'Q', 28};
  EXPECT_FALSE(ring.addBuffer(huge, 31, 2));
}

TEST_F(Ring, HandOutLimitsAndAlternation) {
  const uint8_t a[3] = {50, 'Q', 0};
  const uint8_t b[3] = {51, 'R', 0};
  const uint8_t c[3] = {52, 'S', 0};
  // addBuffer keeps the caller's first byte as the sequence number, which lets the order below be
  // read from p[0].
  ASSERT_TRUE(ring.addBuffer(a, 3, 2));
  ASSERT_TRUE(ring.addBuffer(b, 3, 5));
  ASSERT_TRUE(ring.addBuffer(c, 3, 0));
  std::vector<int> order;
  for (int i = 0; i < 8; ++i) {
    const Bytes p = next(ring);
    order.push_back(p.empty() ? -1 : p[0]);
  }
  // a and b alternate; c goes once (limit 0); a expires on its third visit, b after five.
  EXPECT_EQ(order, (std::vector<int>{50, 51, 52, 50, 51, 51, 51, 51}));
  // The ninth call finds b with its five hand-outs used, frees its slot and has nothing left to
  // give.
  EXPECT_TRUE(next(ring).empty());
  for (int i = 0; i < DeviceStruct::kCommandSlots; ++i) EXPECT_EQ(ring.slot(i).state, SLOT_FREE) << i;
}

TEST_F(Ring, RegisterAnswersAreMatchedAndCollectedOnce) {
  ASSERT_TRUE(queueRead(0x12345678));
  const Bytes sent = next(ring);
  ASSERT_EQ(sent.size(), 10u);
  // The result is false although this answer is matched and stored. A true result is seen further
  // down, for data that goes into the mailbox.
  EXPECT_FALSE(receive(ring, cat({{sent[0], 'W', 9}, le32(0x12345678), {0, 0x10, 0x00, 2, 0xAB, 0xCD}})));
  uint8_t data[30], length = 0, mode = 9;
  // Asking with the wrong id must not consume the answer; the next call still collects it.
  EXPECT_FALSE(ring.getResponse('W', 0x87654321, data, &length, &mode));
  ASSERT_TRUE(ring.getResponse('W', 0x12345678, data, &length, &mode));
  // mode was preset to 9, so reading 0 shows that the call filled it in.
  EXPECT_EQ(mode, 0);
  EXPECT_EQ(Bytes(data, data + length), (Bytes{0x10, 0x00, 2, 0xAB, 0xCD}));
  EXPECT_FALSE(ring.getResponse('W', 0x12345678, data, &length, &mode));
}

TEST_F(Ring, AnswersThatDoNotMatchChangeNothingOrDropTheRequest) {
  ASSERT_TRUE(queueRead(0x12345678));
  const Bytes sent = next(ring);
  // Unknown sequence number: nothing.
  receive(ring, cat({{uint8_t(sent[0] + 1), 'W', 5}, le32(0x12345678), {0}}));
  EXPECT_EQ(ring.slot(1).state, SLOT_PENDING);
  // Another device's id: the request is dropped without an answer.
  receive(ring, cat({{sent[0], 'W', 5}, le32(0x11112222), {0}}));
  // The sequence number matched here, so the request counts as settled even though the id is
  // wrong. It is not handed out again.
  EXPECT_EQ(ring.slot(1).state, SLOT_FREE);
  uint8_t data[30], length, mode;
  EXPECT_FALSE(ring.getResponse('W', 0x12345678, data, &length, &mode));
}

TEST_F(Ring, WriteWithoutCollectorIsFreedByItsAnswer) {
  const uint8_t value[4] = {0x0A, 0x00, 1, 50};
  ASSERT_TRUE(ring.addWriteBufferCommand(value, 4, 0x12345678, 15, 1, true));
  const Bytes sent = next(ring);
  EXPECT_EQ(sent, cat({{0, 'T', 9}, le32(0x12345678), {1, 0x0A, 0x00, 1, 50}}));
  receive(ring, cat({{sent[0], 'T', 5}, le32(0x12345678), {0}}));
  // Unlike a 'W' read, whose answer waits in its slot for getResponse, a 'T' write gives its slot
  // back as soon as it is answered.
  EXPECT_EQ(ring.slot(1).state, SLOT_FREE);
}

TEST_F(Ring, CodedRequestsAreCollectedOnlyWithTheirCode) {
  // The cast must come before the shift, as shifting a 32-bit value by 32 is undefined. Bits in
  // the upper half show that the code survives in full; cut to 32 bits it would come back as 7.
  const uint64_t code = (uint64_t(0xBEEF) << 32) | 7;
  ASSERT_TRUE(ring.addGeneralBufferCommand('a', nullptr, 0, 0x12345678, 2, code));
  const Bytes sent = next(ring);
  // The request went out as 'a' and the answer comes as 'd': a coded request is paired by sequence
  // number, not by letter.
  receive(ring, cat({{sent[0], 'd', 5}, le32(0x12345678), {1}}));
  uint8_t data[30], length = 0, mode;
  EXPECT_FALSE(ring.getResponse('d', 0, data, &length, &mode)) << "a coded answer is not taken";
  uint64_t got = 0;
  ASSERT_TRUE(ring.getResponseWithCode(&got, data, &length));
  EXPECT_EQ(got, code);
  // The length covers the whole packet: 3 header bytes + 4 id bytes + 1 data byte = 8.
  EXPECT_EQ(length, 8);
  EXPECT_FALSE(ring.getResponseWithCode(&got, data, &length));
  EXPECT_FALSE(ring.codedAnswer());
}

TEST_F(Ring, CodedRequestExpiresOnceAndALateAnswerIsStillReported) {
  ASSERT_TRUE(ring.addGeneralBufferCommand('b', nullptr, 0, 0x12345678, 1, 99));
  const Bytes sent = next(ring);
  // With a limit of 1 the first visit hands the command out and the second one expires it.
  EXPECT_TRUE(next(ring).empty());
  uint8_t data[30], length = 1;
  uint64_t code = 0;
  ASSERT_TRUE(ring.getResponseWithCode(&code, data, &length));
  EXPECT_EQ(code, 99u);
  // Length 0 tells an expired request from an answered one, whose length includes at least the
  // header. It was preset to 1 to show that it gets written.
  EXPECT_EQ(length, 0);
  EXPECT_FALSE(ring.getResponseWithCode(&code, data, &length));
  // Expired (not yet collected) slots take a late answer.
  ASSERT_TRUE(ring.addGeneralBufferCommand('b', nullptr, 0, 0x12345678, 1, 100));
  const Bytes second = next(ring);
  // This visit expires the request, so the answer below arrives late but before anyone has
  // collected the expiry.
  next(ring);
  receive(ring, {second[0], 'd', 1, 5});
  ASSERT_TRUE(ring.getResponseWithCode(&code, data, &length));
  EXPECT_EQ(code, 100u);
  EXPECT_EQ(length, 4);
}

TEST_F(Ring, MailboxTakesUnsolicitedDataWithinWhatArrived) {
  EXPECT_TRUE(receive(ring, {0, 'j', 4, 1, 2, 3, 4}));
  EXPECT_FALSE(receive(ring, {0, 'j', 31, 1, 2}));
  EXPECT_FALSE(receive(ring, {0, 'j', 5, 1, 2, 3, 4})) << "claims more than arrived";
  uint8_t data[30], length = 0, flag = 1;
  ASSERT_TRUE(ring.getIQSTelemetry(data, &length, &flag));
  // The two refused packets must leave the stored data of the first one untouched.
  EXPECT_EQ(Bytes(data, data + length), (Bytes{1, 2, 3, 4}));
  EXPECT_EQ(flag, 0);
  EXPECT_FALSE(ring.getIQSTelemetry(data, &length, &flag));
}

TEST_F(Ring, UncollectedAnswersAgeOutAndResetKeepsTheSequence) {
  ASSERT_TRUE(queueRead(0x12345678));
  const Bytes sent = next(ring);
  receive(ring, cat({{sent[0], 'W', 5}, le32(0x12345678), {0, 1}}));
  ring.autoPoll = false;
  for (int i = 0; i < 250; ++i) ring.updateDevices(20);
  // 250 calls of 20 ms make 5000 ms, and the answer is still held at exactly that age. The next
  // call, at 5020 ms, frees it.
  EXPECT_EQ(ring.slot(1).state, SLOT_ANSWERED);
  ring.updateDevices(20);
  EXPECT_EQ(ring.slot(1).state, SLOT_FREE);
  const uint8_t before = ring.sequence();
  ring.reset(false);
  ASSERT_TRUE(queueRead(0x12345678));
  // The command lands in slot 1 again, so the slots start over while the numbering goes on. A late
  // answer to the request from before the reset therefore carries another number and cannot be
  // taken for this one.
  EXPECT_EQ(ring.slot(1).data[0], before);
}

TEST_F(Ring, TelemetryAnswerReachesTheHandlerWithinWhatArrived) {
  // Static storage lets the lambda below use the list without a capture. The list then outlives
  // the test, so it is cleared first in case the test is repeated.
  static std::vector<Bytes> seen;
  seen.clear();
  auto* old = DeviceStruct::telemetryHandler;
  DeviceStruct::telemetryHandler = [](const uint8_t* b, uint8_t n) { seen.emplace_back(b, b + n); };
  const uint8_t request[3] = {7, ':', 0};
  ASSERT_TRUE(ring.addBuffer(request, 3, 1));
  next(ring);
  // Claims 20 payload bytes, carries 6.
  receive(ring, {7, ':', 20, 0x0F, 0x08, 0x11, 0x22, 0x33, 0x44});
  // The handler is shared by all tests, so it is put back before the ASSERT below, which would
  // leave the test on failure.
  DeviceStruct::telemetryHandler = old;
  ASSERT_EQ(seen.size(), 1u);
  // After a leading 2 the handler gets the six payload bytes that arrived, not the 20 claimed.
  EXPECT_EQ(seen[0], (Bytes{2, 0x0F, 0x08, 0x11, 0x22, 0x33, 0x44}));
  EXPECT_EQ(ring.slot(1).state, SLOT_FREE);
}

TEST_F(Ring, ShortAndOversizedPacketsAreIgnored) {
  ASSERT_TRUE(queueRead(0x12345678));
  const Bytes sent = next(ring);
  // These are sizes 0, 1, 31 and 2. Those with content start with the right sequence number, so
  // only their size can keep them from matching the request.
  const std::vector<Bytes> bad = {{}, {sent[0]}, Bytes(31, sent[0]), {sent[0], 'W'}};
  for (const Bytes& b : bad) EXPECT_FALSE(receive(ring, b));
  EXPECT_EQ(ring.slot(1).state, SLOT_PENDING);
}

}  // namespace
