// File transfer with a bus device: listing, receiving, sending and deleting against a device
// that answers through the ring, with its faults, time-outs and cancels.
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "devices/deviceftp.h"
#include "ftppeer.h"
#include "model/model.h"
#include "runtime/config.h"

using namespace devtest;

namespace {

// Byte i is 'A' + i % 26, so a chunk of 20 bytes never starts with the same letter as the one
// before it: the first starts with 'A', the second with 'U' (20 % 26), the third with 'O' (40 %
// 26). A lost, doubled or swapped neighbouring chunk therefore breaks the content comparison.
std::string ftpTestPattern(size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s.push_back(char('A' + i % 26));
  return s;
}

// Both ends of a transfer run in one thread and meet only in the shared ring: DeviceFTP queues its
// packets there, and peer.serve() takes them and puts the device's answers back. Nothing moves by
// itself, so a test advances a transfer by calling serve() and updateDeviceFTP() in turn.
class Ftp : public DeviceTest {
protected:
  // The model pointer is fetched after config.reset(). The device is registered under peer.id with
  // the file feature and then set active, because progress is reported as failed for an inactive
  // device.
  void SetUp() override {
    DeviceTest::SetUp();
    config.reset();
    model = config.getModel();
    ring.addDevice(peer.id, 7, 0, 0, 1, 0, "SERVO", 1, 2, Device::kFeatureFiles);
    ring.getDeviceById(peer.id)->state = DEVICE_ACTIVE;
  }
  void TearDown() override {
    config.reset();
    DeviceTest::TearDown();
  }

  // Ticks until the operation completed, failed or maxTicks passed; the number of ticks.
  int run(DeviceFTP& ftp, int maxTicks = 2000) {
    int ticks = 0;
    uint8_t op = 0;
    while (ticks < maxTicks) {
      // The peer goes first, so a request queued by the previous update or by the start call is
      // answered before time advances for the operation.
      peer.serve(ring);
      ftp.updateDeviceFTP(20);
      ++ticks;
      // A failed operation never reports itself finished, so without this check a failure would
      // spin until maxTicks.
      if (ftp.state() == DeviceFTP::ST_ERROR) break;
      // operationFinished() is also true when no operation is running, hence the OP_NONE check
      // before it.
      if (ftp.operation() != DeviceFTP::OP_NONE && ftp.operationFinished(&op)) break;
    }
    return ticks;
  }

  // A 200-byte download into "part.bin", a few chunks in.
  void startHalfwayReceive(DeviceFTP& ftp) {
    peer.files = {{"data.bin", ftpTestPattern(200)}};
    // A failed ASSERT leaves only this helper, not the calling test.
    ASSERT_EQ(ftp.receiveFile("data.bin", "part.bin", peer.id, 200), 0);
    // 200 bytes need ten chunks of 20, so six rounds leave the download open with part of the file
    // written.
    for (int i = 0; i < 6; ++i) {
      peer.serve(ring);
      ftp.updateDeviceFTP(20);
    }
  }

  // The packets the device got with one letter.
  std::vector<Bytes> sent(uint8_t letter) const {
    // Byte 1 of a logged packet is its letter, byte 2 the payload length, and the payload starts
    // at byte 3. For data and acknowledgement packets that first payload byte is the chunk number.
    std::vector<Bytes> out;
    for (const Bytes& p : peer.log)
      if (p[1] == letter) out.push_back(p);
    return out;
  }

  Model* model = nullptr;
  FtpPeer peer;
};

TEST_F(Ftp, ListingTwoEntriesEndsWithTheFinishingHandshake) {
  // The peer can mark the end of a listing in two ways; both must give the same list and the same
  // handshake.
  for (bool endf : {false, true}) {
    SCOPED_TRACE(endf ? "ENDF" : "empty end");
    peer.log.clear();
    peer.useEndf = endf;
    peer.files = {{"log.txt", "12345"}};
    peer.folders = {{"zdir", true}};
    DeviceFTP ftp(model, &ring);
    ASSERT_EQ(ftp.listFiles(peer.id, ""), 0);
    EXPECT_FALSE(ring.autoPoll) << "polling is suspended during a listing";
    run(ftp);
    uint8_t op = 0;
    ASSERT_TRUE(ftp.operationFinished(&op));
    EXPECT_EQ(op, DeviceFTP::OP_LIST);
    const Vector<FileFolder>* list = ftp.getFileList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count, 2);
    // The folder is expected first although its name sorts after "log.txt", and it carries the
    // directory attribute and size 0.
    EXPECT_STREQ((*list)[0].name.data, "zdir");
    EXPECT_EQ((*list)[0].attributes, kAttrDirectory);
    EXPECT_EQ((*list)[0].size, 0u);
    EXPECT_STREQ((*list)[1].name.data, "log.txt");
    EXPECT_EQ((*list)[1].attributes, 0);
    EXPECT_EQ((*list)[1].size, 5u);
    const auto requests = sent('a');
    ASSERT_EQ(requests.size(), 1u);
    // The payload is 5 bytes long: four for the device id, low byte first, and the terminating
    // zero of the empty path.
    EXPECT_EQ(Bytes(requests[0].begin() + 2, requests[0].end()), cat({{5}, le32(peer.id), {0}}));
    const auto acks = sent('e');
    // Two entries give two acknowledgements numbered 1 and 2; the end of the list adds no third
    // one, whichever way it is marked.
    ASSERT_EQ(acks.size(), 2u);
    EXPECT_EQ(acks[0][3], 1);
    EXPECT_EQ(acks[1][3], 2);
    const auto finish = sent('h');
    ASSERT_FALSE(finish.empty());
    EXPECT_EQ(Bytes(finish[0].begin() + 2, finish[0].end()), cat({{5}, le32(peer.id), {0}}));
    EXPECT_FALSE(ring.autoPoll) << "a listing keeps polling off until the owner resets it";
    // The reset gives polling back and also drops the list, so entries must be read before it.
    ftp.resetOperation();
    EXPECT_TRUE(ring.autoPoll);
    EXPECT_EQ(ftp.getFileList(), nullptr);
  }
}

TEST_F(Ftp, ReceivesAFileChunkByChunk) {
  peer.files = {{"data.bin", ftpTestPattern(45)}};
  DeviceFTP ftp(model, &ring);
  ASSERT_EQ(ftp.receiveFile("data.bin", "out.bin", peer.id, 45), 0);
  std::vector<uint32_t> progress;
  uint32_t done = 0, total = 0;
  // The loop stops as soon as the finishing state is reached, so the checks below see the file
  // before the device has confirmed the handshake.
  for (int i = 0; i < 200 && ftp.state() != DeviceFTP::ST_FINISHING; ++i) {
    peer.serve(ring);
    ftp.updateDeviceFTP(20);
    ASSERT_TRUE(ftp.getOperationProgress(&done, &total) || ftp.state() == DeviceFTP::ST_FINISHING);
    // Only changes are recorded, since several ticks can pass between chunks: 45 bytes give 20, 40
    // and 45.
    if (total == 45 && (progress.empty() || progress.back() != done)) progress.push_back(done);
  }
  EXPECT_EQ(progress, (std::vector<uint32_t>{20, 40, 45}));
  EXPECT_TRUE(ring.autoPoll) << "the end marker closes the file and resumes polling";
  EXPECT_EQ(cardFileBytes("out.bin"), peer.files["data.bin"]) << "closed before the handshake";
  run(ftp);
  EXPECT_EQ(ftp.state(), DeviceFTP::ST_DONE);
  ftp.resetOperation();
  EXPECT_EQ(cardFileBytes("out.bin"), peer.files["data.bin"]);
}

TEST_F(Ftp, ChunkNumbersWrapInLongTransfers) {
  // 6007 bytes make 300 full chunks and one of 7. A chunk number is a single byte with 256 values,
  // so it has to wrap once on the way.
  peer.files = {{"big.bin", ftpTestPattern(20 * 300 + 7)}};
  DeviceFTP ftp(model, &ring);
  ASSERT_EQ(ftp.receiveFile("big.bin", "big.bin", peer.id, 20 * 300 + 7), 0);
  // The default of 2000 ticks is raised because each of the 301 chunks needs its own exchange.
  run(ftp, 20000);
  EXPECT_EQ(ftp.state(), DeviceFTP::ST_DONE);
  EXPECT_EQ(cardFileBytes("big.bin"), peer.files["big.bin"]);
}

TEST_F(Ftp, SendsAFileInTwentyByteChunksAndAnEmptyLastOne) {
  // The braces around the stream below close it, so the content is on disk before sendFile() opens
  // the file.
  const std::string content = ftpTestPattern(45);
  { std::ofstream("local.bin", std::ios::binary) << content; }
  DeviceFTP ftp(model, &ring);
  ASSERT_EQ(ftp.sendFile("local.bin", "remote.bin", peer.id), 0);
  run(ftp);
  EXPECT_EQ(ftp.state(), DeviceFTP::ST_DONE);
  EXPECT_EQ(peer.files["remote.bin"], content);
  const auto chunks = sent('d');
  ASSERT_EQ(chunks.size(), 4u);
  // Pairs of chunk number and data bytes: 45 bytes go out as 20, 20, 5 and a closing 0, numbered
  // from 2. The length byte also counts the number itself, so it reads 21, 21, 6 and 1.
  const std::vector<std::pair<int, int>> expected = {{2, 20}, {3, 20}, {4, 5}, {5, 0}};
  for (size_t i = 0; i < chunks.size(); ++i) {
    EXPECT_EQ(chunks[i][3], expected[i].first) << i;
    EXPECT_EQ(chunks[i][2], 1 + expected[i].second) << i;
  }
  uint32_t done = 0, total = 0;
  // Progress stays readable after completion, until the operation is reset.
  EXPECT_TRUE(ftp.getOperationProgress(&done, &total));
  EXPECT_EQ(done, 45u);
  EXPECT_EQ(total, 45u);
}

TEST_F(Ftp, DeleteEndsOnTheDeviceStatus) {
  struct Case {
    const char* name;
    uint8_t state;
  } cases[] = {{"old.txt", DeviceFTP::ST_DONE}, {"missing.txt", DeviceFTP::ST_ERROR}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The file is put back for each case, because the first one deletes it. Deleting "missing.txt"
    // must leave it alone.
    peer.files = {{"old.txt", "x"}};
    DeviceFTP ftp(model, &ring);
    ASSERT_EQ(ftp.deleteFile(c.name, peer.id), 0);
    run(ftp);
    EXPECT_EQ(ftp.state(), c.state);
    EXPECT_EQ(peer.files.count("old.txt"), c.state == DeviceFTP::ST_DONE ? 0u : 1u);
  }
}

TEST_F(Ftp, FailuresEndInTheErrorStateWithoutAPartialFile) {
  struct Case {
    const char* what;
    // The lambdas capture nothing, so they convert to plain function pointers.
    void (*setup)(FtpPeer&);
  } cases[] = {
      {"wrong chunk number", [](FtpPeer& p) { p.skipChunk = 2; }},
      {"device error answer", [](FtpPeer& p) { p.failAtChunk = 1; }},
      {"end before the announced size", [](FtpPeer& p) { p.endAfterBytes = 30; }},
      {"device falls silent", [](FtpPeer& p) { p.silent = true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh peer clears the fault and the log of the case before; the ring reset below drops
    // packets still queued from it.
    peer = FtpPeer();
    peer.files = {{"data.bin", ftpTestPattern(45)}};
    c.setup(peer);
    ring.reset(false);
    ASSERT_EQ(createDir("Export"), 0);
    DeviceFTP ftp(model, &ring);
    ASSERT_EQ(ftp.receiveFile("data.bin", "Export/data.bin", peer.id, 45), 0);
    run(ftp);
    EXPECT_EQ(ftp.state(), DeviceFTP::ST_ERROR);
    uint8_t op = 0;
    // An error counts neither as finished nor as progress; callers have to look at the state to
    // tell it from a running operation.
    EXPECT_FALSE(ftp.operationFinished(&op));
    uint32_t done = 0, total = 0;
    EXPECT_FALSE(ftp.getOperationProgress(&done, &total));
    EXPECT_FALSE(cardFileExists("Export/data.bin"));
    EXPECT_TRUE(ring.autoPoll);
  }
}

TEST_F(Ftp, ASilentDeviceTimesOutOnTheFirstUpdateAfterOneSecond) {
  peer.silent = true;
  DeviceFTP ftp(model, &ring);
  ASSERT_EQ(ftp.listFiles(peer.id, ""), 0);
  // 50 updates of 20 ms add up to exactly 1000 ms, which is still within the limit. The 51st
  // update passes it, returns 1 once and sets the error state.
  for (int i = 0; i < 50; ++i) {
    peer.serve(ring);
    EXPECT_EQ(ftp.updateDeviceFTP(20), 0) << i;
  }
  EXPECT_EQ(ftp.state(), DeviceFTP::ST_REQUEST_SENT);
  EXPECT_EQ(ftp.updateDeviceFTP(20), 1);
  EXPECT_EQ(ftp.state(), DeviceFTP::ST_ERROR);
  EXPECT_EQ(ftp.updateDeviceFTP(20), 0) << "an error stays quiet";
}

TEST_F(Ftp, RefusedStarts) {
  { std::ofstream("local.bin") << "x"; }
  // 22 characters are the longest remote path accepted, 23 are refused with 7 by all four
  // operations. A negative size gives 7 too, while a local file that cannot be opened or created
  // gives 5.
  const std::string p22(22, 'p'), p23(23, 'p');
  DeviceFTP ftp(model, &ring);
  EXPECT_EQ(ftp.listFiles(peer.id, p23.c_str()), 7);
  EXPECT_EQ(ftp.deleteFile(p23.c_str(), peer.id), 7);
  EXPECT_EQ(ftp.receiveFile(p23.c_str(), "a.bin", peer.id, 1), 7);
  EXPECT_EQ(ftp.sendFile("local.bin", p23.c_str(), peer.id), 7);
  EXPECT_EQ(ftp.receiveFile("x", "a.bin", peer.id, -1), 7);
  EXPECT_EQ(ftp.sendFile("nothere.bin", "x", peer.id), 5);
  EXPECT_EQ(ftp.receiveFile("x", "nofolder/a.bin", peer.id, 1), 5);
  // A refused start leaves no operation behind, so the listing below can begin on the same object.
  EXPECT_EQ(ftp.operation(), DeviceFTP::OP_NONE);
  ASSERT_EQ(ftp.listFiles(peer.id, p22.c_str()), 0);
  const Bytes request = next(ring);
  // Three leading bytes, four of device id, then 22 path characters with their terminating zero:
  // 30 bytes.
  ASSERT_EQ(request.size(), 3u + 4 + 23);
  EXPECT_EQ(request[1], 'a');
  EXPECT_EQ(ftp.listFiles(peer.id, ""), 7) << "busy";
  EXPECT_EQ(ftp.deleteFile("x", peer.id), 7) << "busy";
}

TEST_F(Ftp, ARefusedRequestIsQueuedOnALaterUpdate) {
  // Fill the ring so the request waits.
  const uint8_t item[3] = {0x10, 0, 2};
  for (uint32_t i = 1; i <= 9; ++i) ASSERT_TRUE(ring.addReadBufferCommand(item, 3, 0x100 + i, 15));
  DeviceFTP ftp(model, &ring);
  // The start succeeds although the ring has no room. The operation keeps its request state and
  // tries again on each update until the ring takes the packet.
  ASSERT_EQ(ftp.deleteFile("a", peer.id), 0);
  EXPECT_EQ(ftp.state(), DeviceFTP::ST_DELETE_REQUEST);
  ftp.updateDeviceFTP(20);
  EXPECT_EQ(ftp.state(), DeviceFTP::ST_DELETE_REQUEST);
  ring.reset(false);
  ftp.updateDeviceFTP(20);
  EXPECT_EQ(ftp.state(), DeviceFTP::ST_REQUEST_SENT);
  EXPECT_EQ(next(ring)[1], 'g');
}

TEST_F(Ftp, CancelEmptiesTheRingAndRemovesTheDownload) {
  DeviceFTP ftp(model, &ring);
  startHalfwayReceive(ftp);
  uint32_t done = 0, total = 0;
  ASSERT_TRUE(ftp.getOperationProgress(&done, &total));
  // Some bytes must have arrived, or the check for a removed file would prove little.
  ASSERT_GT(done, 0u);
  ftp.cancelOperation();
  EXPECT_EQ(ftp.state(), DeviceFTP::ST_CANCELLED);
  // The value 9 shows that op is written even when the call returns false.
  uint8_t op = 9;
  EXPECT_FALSE(ftp.operationFinished(&op));
  EXPECT_EQ(op, DeviceFTP::OP_NONE);
  EXPECT_TRUE(next(ring).empty()) << "every slot freed";
  EXPECT_FALSE(cardFileExists("part.bin"));
  EXPECT_TRUE(ring.autoPoll);
  ftp.resetOperation();
  // With no operation left after the reset, the answer turns to true.
  EXPECT_TRUE(ftp.operationFinished(&op));
}

TEST_F(Ftp, DestroyingAReceiveMidwayLeavesNoFile) {
  {
    // The inner scope ends with the receive still open, so the destructor has to delete the
    // partial file and resume polling.
    DeviceFTP ftp(model, &ring);
    startHalfwayReceive(ftp);
    EXPECT_FALSE(ring.autoPoll);
  }
  EXPECT_FALSE(cardFileExists("part.bin"));
  EXPECT_TRUE(ring.autoPoll);
}

TEST_F(Ftp, AGoneDeviceFailsTheProgress) {
  peer.files = {{"data.bin", ftpTestPattern(200)}};
  DeviceFTP ftp(model, &ring);
  ASSERT_EQ(ftp.receiveFile("data.bin", "part.bin", peer.id, 200), 0);
  uint32_t done = 0, total = 0;
  EXPECT_TRUE(ftp.getOperationProgress(&done, &total));
  // No update runs between the two progress calls, so only the device's state can change the
  // answer.
  ring.getDeviceById(peer.id)->state = DEVICE_INACTIVE;
  EXPECT_FALSE(ftp.getOperationProgress(&done, &total));
}

TEST_F(Ftp, FinishingAnswersOtherThanZeroAreDropped) {
  peer.files = {{"f", "abc"}};
  // Two refused handshakes and the accepted one make three 'h' packets. The delete itself has
  // already succeeded, and the refusals must not turn it into an error.
  peer.finishRefusals = 2;
  DeviceFTP ftp(model, &ring);
  ASSERT_EQ(ftp.deleteFile("f", peer.id), 0);
  run(ftp);
  EXPECT_EQ(ftp.state(), DeviceFTP::ST_DONE);
  EXPECT_EQ(sent('h').size(), 3u);
}

}  // namespace
