// The serial table on a real pseudo-terminal pair from socat: the peer reads exactly the
// bytes the app sends, and the peer's bytes reach the app's read callback. Also the ring.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "lauxlib.h"
#include "lua.h"
#include "lua/buffer.h"
#include "lua/luaserialport.h"
#include "luatest.h"

namespace {

// A socat pty pair: `app` for the app, `peer` opened raw by the test.
class SerialPair {
public:
  SerialPair() {
    char folder[] = "/tmp/kserXXXXXX";
    if (!mkdtemp(folder)) return;
    dir = folder;
    app = dir + "/a";
    const std::string peerPath = dir + "/b";
    pid = fork();
    if (pid == 0) {
      const std::string left = "pty,raw,echo=0,link=" + app;
      const std::string right = "pty,raw,echo=0,link=" + peerPath;
      execlp("socat", "socat", left.c_str(), right.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    // socat may take long to start on a loaded machine.
    for (int i = 0; i < 6000 && (access(app.c_str(), F_OK) != 0 || access(peerPath.c_str(), F_OK) != 0); ++i)
      usleep(10000);
    peer = open(peerPath.c_str(), O_RDWR | O_NOCTTY);
    if (peer >= 0) {
      termios tio;
      tcgetattr(peer, &tio);
      cfmakeraw(&tio);
      tcsetattr(peer, TCSANOW, &tio);
    }
  }
  ~SerialPair() {
    if (peer >= 0) close(peer);
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
    if (!dir.empty()) {
      unlink((dir + "/a").c_str());
      unlink((dir + "/b").c_str());
      rmdir(dir.c_str());
    }
  }
  bool ok() const { return peer >= 0; }
  // What the peer receives until `expected` bytes have come, each wait bounded by `ms` (the
  // pty is slow on a loaded machine).
  std::string readPeer(size_t expected, int ms = 60000) {
    std::string got;
    pollfd p = {peer, POLLIN, 0};
    while (got.size() < expected && poll(&p, 1, ms) > 0) {
      char chunk[256];
      const ssize_t n = read(peer, chunk, sizeof chunk);
      if (n <= 0) break;
      got.append(chunk, size_t(n));
    }
    return got;
  }
  void writePeer(const std::string& bytes) { ASSERT_EQ(write(peer, bytes.data(), bytes.size()), ssize_t(bytes.size())); }

  std::string dir;
  std::string app;
  pid_t pid = -1;
  int peer = -1;
};

}  // namespace

TEST(LuaBuffer, RingKeepsOneByteFreeAndWraps) {
  testhost::ensureSdramPool();
  Buffer ring;
  ASSERT_TRUE(ring.init(8));
  const uint8_t bytes[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  EXPECT_EQ(ring.write(bytes, 10), 7u);  // n - 1 fit
  EXPECT_EQ(ring.getFull(), 7u);
  EXPECT_EQ(ring.write(bytes, 1), 0u);
  uint8_t out[10] = {};
  EXPECT_EQ(ring.read(out, 5), 5u);
  EXPECT_EQ(out[4], 5);
  EXPECT_EQ(ring.write(bytes + 7, 3), 3u);  // wraps at the end of the memory
  EXPECT_EQ(ring.getFull(), 5u);
  EXPECT_EQ(ring.read(out, 10), 5u);
  EXPECT_EQ(std::vector<uint8_t>(out, out + 5), (std::vector<uint8_t>{6, 7, 8, 9, 10}));
  EXPECT_EQ(ring.read(out, 1), 0u);
  ring.clear();
  ring.deInit();
  EXPECT_EQ(ring.getSize(), 0u);
  EXPECT_EQ(ring.write(bytes, 1), 0u);
  EXPECT_FALSE(ring.init(0xFFFFFFF0u));  // more than the pool holds
  EXPECT_EQ(ring.getSize(), 0u);
}

TEST_F(LuaTest, SerialPeerReadsExactlyTheBytesSentAndItsBytesReachOnRead) {
  SerialPair pair;
  ASSERT_TRUE(pair.ok()) << "socat pty pair";
  writeApp("S.lua", "local port = '" + pair.app + R"('
    local marked
    return { init = function()
      print('init', serial.init(port, 115200))
      print('again', serial.init(port, 9600))
      print('onRead', serial.onRead(1, function(bytes) print('got', #bytes, (bytes:gsub('\0', '<0>'))) end))
      print('write', serial.write(1, 65, 'B\0C', 0, 255, ''))
      print('none', serial.write(1))
      print('rate', serial.setBaudrate(1, 57600), serial.setBaudrate(1, 12345))
      print(pcall(serial.write, 1, 300))
      print(pcall(serial.write, 2, 1))
      print(pcall(serial.write, 1, {}))
    end, loop = function()
      if not marked then marked = serial.write(1, '!') end
    end }
  )");
  loadAndInit();
  step();
  // The marker the first loop sends comes right after the bytes of init: nothing else went out.
  EXPECT_EQ(pair.readPeer(7), std::string("AB\0C\0\xFF!", 7));
  EXPECT_NE(out.find("init\t1\nagain\tfalse\tAlready configured\nonRead\ttrue\nwrite\t6\nnone\t0\n"
                     "rate\ttrue\tfalse\n"
                     "false\tinvalid number\n"
                     "false\tbad argument #1 to 'serial.write' (Unknown serial)\n"
                     "false\tbad argument #2 to 'serial.write' (string expected, got table)\n"),
            std::string::npos)
      << out << err;

  pair.writePeer(std::string("hello\0world", 11));
  out.clear();
  for (int i = 0; i < 6000 && out.find("got") == std::string::npos; ++i) {  // bytes through the pty, however slow
    usleep(10000);
    step();
  }
  EXPECT_NE(out.find("got\t11\thello<0>world\n"), std::string::npos) << out;
}

TEST_F(LuaTest, SerialOwnershipAndClosing) {
  SerialPair pair;
  ASSERT_TRUE(pair.ok()) << "socat pty pair";
  writeApp("A.lua", "local port = '" + pair.app + R"('
    return { init = function()
      print('A early', serial.setBaudrate(1, 9600))
      print('A init', serial.init(port, 9600))
      print('A silence', serial.onRead(1, nil))
    end, loop = function() end,
    destroy = function() end }
  )");
  writeApp("B.lua", R"(local done
    return { loop = function()
      if done then return end
      done = true
      print('B write', serial.write(1, 1))
      print('B deinit', serial.deinit(1))
      print('B init', serial.init('ttyNOPE0', 9600))
      print('B long', serial.init('/dev/nothing-with-a-long-name', 9600))
      print('B ports', type(serial.getPorts()))
    end }
  )");
  loadAndInit();
  step();
  EXPECT_NE(out.find("A early\tfalse\tLocked\nA init\t1\nA silence\ttrue\n"), std::string::npos) << out << err;
  EXPECT_NE(out.find("B write\tfalse\tLocked\nB deinit\tfalse\tLocked\nB init\tfalse\tAlready configured\n"
                     "B long\tfalse\tAlready configured\nB ports\ttable\n"),
            std::string::npos)
      << out << err;
  // Without a read callback the received bytes are discarded: the port reads them (its debug
  // log says what it read), and nothing keeps them for later.
  const auto readFromPort = [] {
    std::string bytes;
    for (const std::string& line : testhost::debugLines())
      if (line.rfind("Read: ", 0) == 0) bytes += line.substr(6);
    return bytes;
  };
  const std::string before = out;
  pair.writePeer("dropped");
  for (int i = 0; i < 6000 && readFromPort().find("dropped") == std::string::npos; ++i) {  // however slow the pty
    usleep(10000);
    step();
  }
  EXPECT_EQ(readFromPort(), "dropped");
  EXPECT_EQ(::serial.rx.getFull(), 0u);
  EXPECT_EQ(out, before);
  EXPECT_TRUE(::serial.isConfigured());

  // Closing the state closes the port: a new app may open another one.
  Lua::resetForTests();
  clearVector(apps);
  out.clear();
  writeApp("C.lua", R"(return { init = function()
      print('C', serial.init('ttyNOPE0', 9600))
      print('C long', serial.init('/dev/nothing-with-a-long-name', 9600))
      print('C outside', serial.init('../etc/passwd', 9600))
    end }
  )");
  loadAndInit();
  EXPECT_NE(out.find("C\tfalse\tError opening: serial port\nC long\tfalse\tError opening: serial port\n"
                     "C outside\tfalse\tError opening: serial port\n"),
            std::string::npos)
      << out << err;
  capture();
  const int rc = luaL_dostring(Lua::L, "return serial.init('x', 1)");
  release();
  EXPECT_NE(rc, 0);
  EXPECT_NE(std::string(lua_tostring(Lua::L, -1)).find("App not running!"), std::string::npos);
  lua_pop(Lua::L, 1);
}
