// The library set: the io table on the card, what os and package leave out, the preloads.
#include <dirent.h>
#include <locale.h>
#include <signal.h>

#include <filesystem>

#include "luatest.h"

TEST_F(LuaTest, IoOpenModes) {
  testhost::writeFile("f.txt", "abc");
  struct Case {
    const char* mode;
    const char* expected;  // what the app prints
  } const cases[] = {
      {"r", "ok"},
      {"w+", "ok"},
      {"a", "ok"},
      {"rb", "ok"},
      {"r+b", "ok"},
      {"rt", "bad argument #2 to 'io.open' (invalid mode)"},
      {"rw", "bad argument #2 to 'io.open' (invalid mode)"},
      {"rb+", "bad argument #2 to 'io.open' (invalid mode)"},
      {"r+bb", "bad argument #2 to 'io.open' (invalid mode)"},
      {"", "bad argument #2 to 'io.open' (invalid mode)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Lua::resetForTests();
    clearVector(apps);
    out.clear();
    const std::string printed = run(std::string("local ok, f = pcall(io.open, 'f.txt', '") + c.mode +
                                    "')\nprint(ok and (f and 'ok' or 'nil') or f)");
    EXPECT_NE(printed.find(c.expected), std::string::npos) << printed;
  }
  EXPECT_EQ(testhost::readFile("f.txt"), "") << "w+ truncated the file";
}

TEST_F(LuaTest, IoWritesAndReadsTheCardsFiles) {
  testhost::writeFile("Out/.keep", "");
  installApp("FileIo.lua");
  loadAndInit();
  EXPECT_EQ(testhost::readFile("Out/data.txt"), "line one\n42 1.5\r\ntail");
  EXPECT_NE(out.find("line one\n42 1.5\r\ntail\n\n21\n"), std::string::npos) << out;
}

TEST_F(LuaTest, IoReadSeekAndReadall) {
  testhost::writeFile("n.txt", "0123456789");
  testhost::writeFile("empty.txt", "");
  const std::string printed = run(R"(
    local f = io.open('n.txt')
    print(io.read(f, 4), io.read(f, 100), '[' .. io.read(f, 3) .. ']')
    print(io.seek(f, 2), io.read(f, 2))
    print(io.seek(f, 'end'), io.seek(f, 'set', 4), io.read(f, 1), io.seek(f))
    print(io.readall('empty.txt'), io.readall('missing.txt'), io.readall('n.txt'))
    io.close(f)
    print(pcall(io.read, f, 1))
    print(pcall(io.write, io.open('w.txt', 'w'), true))
  )");
  EXPECT_NE(printed.find("0123\t456789\t[]\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find("0\t23\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find("10\t4\t4\t5\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find("nil\tnil\t0123456789\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find("false\tattempt to use a closed file"), std::string::npos) << printed;
  EXPECT_NE(printed.find("false\tbad argument #2 to 'io.write' (string expected, got boolean)"), std::string::npos)
      << printed;
}

TEST_F(LuaTest, IoPathsStayOnTheCard) {
  const std::string printed = run(R"(
    local f = assert(io.open('../../../escape.txt', 'w'))
    io.write(f, 'inside') io.close(f)
    f = assert(io.open('/abs.txt', 'w')) io.write(f, 'root') io.close(f)
    print(io.mkdir('/Sub/../New'), io.rename('abs.txt', '../../moved.txt'))
    print(io.open('/etc/passwd'))
    print(io.remove('../../../moved.txt'), io.readall('moved.txt'))
  )");
  EXPECT_EQ(testhost::readFile("escape.txt"), "inside");
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(card()).parent_path() / "escape.txt"));
  EXPECT_TRUE(std::filesystem::is_directory("New"));
  EXPECT_NE(printed.find("true\ttrue\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find("nil\t/etc/passwd: No such file or directory\t2\n"), std::string::npos) << printed;
  // The file moved to the card's root, not above it, and was removed there.
  EXPECT_NE(printed.find("2\ntrue\n"), std::string::npos) << printed;
  EXPECT_FALSE(testhost::exists("moved.txt"));
}

TEST_F(LuaTest, CollectedFileHandlesAreClosed) {
  testhost::writeFile("f.txt", "abc");
  const int before = openDescriptors();
  // The step's full collection takes the 20 unreferenced handles.
  run("for i = 1, 20 do assert(io.open('f.txt')) end");
  EXPECT_LE(openDescriptors(), before);
}

TEST_F(LuaTest, NothingReachesPastTheCard) {
  testhost::writeFile("Lib/mod.lua", "return { answer = 42 }");
  const std::string printed = run(R"(
    print(os.execute, os.exit, os.getenv, os.tmpname, io.popen, package.loadlib)
    print(package.cpath, #package.searchers)
    print(pcall(require, 'mobdebug'))
    print(loadfile('/Lib/mod.lua')().answer, dofile('../../Lib/mod.lua').answer)
    print(type(os.time()), type(os.clock()), os.remove('nothing-here'))
  )");
  EXPECT_NE(printed.find("nil\tnil\tnil\tnil\tnil\tnil\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find("\t2\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find("false\tmodule 'mobdebug' is not available"), std::string::npos) << printed;
  EXPECT_NE(printed.find("42\t42\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find("number\tnumber\tnil\tnothing-here: No such file or directory"), std::string::npos)
      << printed;
}

// A locale with a decimal comma the process can set: de_DE.UTF-8 where it is installed, else
// compiled into the card's folder (LOCPATH) where localedef is there; empty when neither works.
std::string commaLocale() {
  const char* const name = "de_DE.UTF-8";
  const std::string before = setlocale(LC_ALL, nullptr);
  bool usable = setlocale(LC_ALL, name) != nullptr;
  if (!usable && system("command -v localedef > /dev/null 2>&1") == 0) {
    const std::string folder = std::filesystem::current_path().string() + "/locales";
    std::filesystem::create_directories(folder);
    const std::string cmd = "localedef -i de_DE -f UTF-8 '" + folder + "/" + name + "' > /dev/null 2>&1";
    if (system(cmd.c_str()) >= 0) {
      setenv("LOCPATH", folder.c_str(), 1);
      usable = setlocale(LC_ALL, name) != nullptr;
    }
  }
  setlocale(LC_ALL, before.c_str());
  return usable ? name : "";
}

// No app changes the process's locale: numbers read and write with a decimal point for every
// app and the firmware after one asked for a locale with a decimal comma.
TEST_F(LuaTest, AnAppLeavesTheLocaleAsItWas) {
  const std::string comma = commaLocale();
  ASSERT_FALSE(comma.empty()) << "no locale with a decimal comma to ask for";
  const std::string before = setlocale(LC_ALL, nullptr);
  writeApp("Setter.lua", "return { init = function() print('asked', os.setlocale('" + comma +
                             "'), os.setlocale('" + comma + "', 'numeric')) "
                             "print('query', os.setlocale(), os.setlocale(nil, 'numeric'), os.setlocale('" +
                             before + "')) end }");
  writeApp("Reader.lua",
           "return { loop = function() print('read', tostring(1.5), json.encode({1.5, 2.25}), "
           "json.decode('[1.5]')[1], string.format('%.2f', 1.5), tonumber('2.5')) end }");
  loadAndInit();
  step();
  unsetenv("LOCPATH");
  EXPECT_NE(out.find("asked\tnil\tnil\n"), std::string::npos) << out << err;
  EXPECT_NE(out.find("query\t" + before + "\t" + before + "\t" + before + "\n"), std::string::npos) << out;
  EXPECT_NE(out.find("read\t1.5\t[1.5,2.25]\t1.5\t1.50\t2.5\n"), std::string::npos) << out << err;
  EXPECT_EQ(std::string(setlocale(LC_ALL, nullptr)), before);
  char text[16];
  snprintf(text, sizeof text, "%.2f", 1.5);
  EXPECT_STREQ(text, "1.50");
}

// math.randomseed seeds the apps' generator only: the C library's rand(), which the firmware
// draws from, goes on as it would have.
TEST_F(LuaTest, AnAppsSeedLeavesTheFirmwaresRandomNumbers) {
  srand(7);
  const int expected = rand();
  srand(7);
  const std::string printed = run("math.randomseed(42) local a = math.random(1000000) "
                                  "math.randomseed(42) print('same', a == math.random(1000000))");
  EXPECT_EQ(rand(), expected);
  EXPECT_NE(printed.find("same\ttrue\n"), std::string::npos) << printed << err;
}

// Opening LuaSocket leaves the process's signal handling alone; a send to a closed peer
// fails with its error instead of a signal that ends the program.
TEST_F(LuaTest, SocketsLeaveTheSignalHandlingAsItWas) {
  struct sigaction before {};
  sigaction(SIGPIPE, nullptr, &before);
  const std::string printed = run(R"(
    local socket = require('socket')
    local server = assert(socket.bind('127.0.0.1', 0))
    local ip, port = server:getsockname()
    local client = assert(socket.connect(ip, port))
    server:settimeout(1)
    local peer = assert(server:accept())
    peer:close()
    local result, why
    for i = 1, 50 do
      result, why = client:send(string.rep('x', 65536))
      if not result then break end
    end
    print('send', result, why)
  )");
  struct sigaction after {};
  sigaction(SIGPIPE, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
  EXPECT_TRUE(printed.find("send\tnil\tclosed\n") != std::string::npos ||
              printed.find("send\tnil\tconnection reset by peer\n") != std::string::npos)
      << printed << err;
}

// A path whose link leads out of the card names a file that does not exist there, as any
// missing file does; a link that leads nowhere hides none of the folder's other entries.
TEST_F(LuaTest, LinksOutOfTheCardOrToNothingAreMissingEntries) {
  const std::filesystem::path outside = std::filesystem::path(card()).parent_path() / "outside-links";
  std::filesystem::create_directories(outside);
  std::ofstream(outside / "secret.txt") << "host file";
  std::filesystem::create_directory_symlink(outside, std::filesystem::path(card()) / "Out");
  testhost::writeFile("Box/keep.txt", "x");
  for (const char* name : {"gone1", "gone2", "gone3", "gone4", "gone5"})
    std::filesystem::create_symlink("nothing-there", std::filesystem::path(card()) / "Box" / name);
  for (int i = 0; i < 12; ++i) testhost::writeFile("Box/f" + std::to_string(i) + ".txt", "y");
  const std::string printed = run(R"(
    print(io.open('Out/secret.txt'))
    print(io.open('Out/new.txt', 'w'))
    print(io.remove('Out/secret.txt'))
    local names = {}
    for name in dir('Box') do names[#names + 1] = name end
    table.sort(names)
    print(#names, names[3], names[#names])
  )");
  for (const char* line : {"nil\tOut/secret.txt: No such file or directory\t2\n",
                           "nil\tOut/new.txt: No such file or directory\t2\n"}) {
    EXPECT_NE(printed.find(line), std::string::npos) << line << "\n" << printed << err;
  }
  EXPECT_NE(printed.find("15\tf0.txt\tkeep.txt\n"), std::string::npos) << printed << err;
  EXPECT_TRUE(std::filesystem::exists(outside / "secret.txt"));
  EXPECT_FALSE(std::filesystem::exists(outside / "new.txt"));
  std::filesystem::remove_all(outside);
}

// An app must not reach the host's registry (other apps' callbacks, the typed userdata's
// metatables), give a userdata another type's metatable, change a C function's upvalues or
// swap the budget's hook; what helps finding faults in its own code stays.
TEST_F(LuaTest, TheDebugLibraryKeepsTheSandbox) {
  const std::string printed = run(R"(
    print(debug.getregistry, debug.setmetatable, debug.setupvalue, debug.setuservalue, debug.sethook, debug.debug)
    print(type(debug.getinfo), type(debug.traceback), type(debug.getlocal), type(debug.getmetatable))
    print(debug.getinfo(print).what)
  )");
  EXPECT_NE(printed.find("nil\tnil\tnil\tnil\tnil\tnil\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find("function\tfunction\tfunction\tfunction\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find("\nC\n"), std::string::npos) << printed;
}

// A library's buffer lives in a slot of its C frame: an app that overwrites it (with nil, or
// with a file handle that the buffer's finalizer would then free) while the library still
// writes into it must not reach it.
TEST_F(LuaTest, AnAppCannotWriteTheSlotsOfACFunctionsFrame) {
  config.luaLimit = 0;
  const std::string printed = run(R"(
    local f = io.open('Slot.txt', 'w')
    for _, value in ipairs({false, f}) do
      local text = string.rep('ab', 1500)
      local r = text:gsub('a', function()
        if debug.setlocal then
          for slot = 4, 12 do debug.setlocal(2, slot, value or nil) end
        end
        collectgarbage()
        return 'xyz'
      end)
      print('replaced', #r)
    end
    io.close(f)
  )");
  EXPECT_NE(printed.find("replaced\t6000\nreplaced\t6000\n"), std::string::npos) << printed << err;
}

// getlocal reads an app's own frames: no slot of a C function's frame (the buffer of the
// gsub that called back, a table.sort's state) nor a stale temporary; named locals, varargs
// and parameter names still read.
TEST_F(LuaTest, GetlocalHandsOutNoSlotOfACFrame) {
  config.luaLimit = 0;
  const std::string printed = run(R"(
    local seen = {}
    local function look()
      for level = 1, 40 do
        if not debug.getinfo(level, 'S') then break end
        for slot = -3, 40 do
          local name, value = debug.getlocal(level, slot)
          if type(value) == 'userdata' then seen[#seen + 1] = level .. ':' .. tostring(name) end
        end
      end
    end
    local text, calls = string.rep('ab', 3000), 0
    -- by the 2000th call the buffer has left the C stack for a box in the frame
    text:gsub('a', function() calls = calls + 1 if calls == 2000 then look() end return 'xyz' end)
    local t = {3, 1, 2}
    table.sort(t, function(a, b) look() return a < b end)
    local co = coroutine.create(function() text:gsub('a', function() error('x') end) end)
    coroutine.resume(co)
    for level = 0, 5 do
      for slot = 1, 40 do
        local ok, name, value = pcall(debug.getlocal, co, level, slot)
        if ok and type(value) == 'userdata' then seen[#seen + 1] = 'co' .. level .. ':' .. tostring(name) end
      end
    end
    print('userdata seen', #seen, seen[1])
    local function named(a, b, ...) local c = a + b return debug.getlocal(1, 3), debug.getlocal(1, -1) end
    print(named(1, 2, 'extra'))
    print(debug.getlocal(named, 2), debug.getinfo(1, 'S').what)
  )");
  EXPECT_NE(printed.find("userdata seen\t0\tnil\n"), std::string::npos) << printed << err;
  EXPECT_NE(printed.find("c\t(*vararg)\textra\n"), std::string::npos) << printed << err;
  EXPECT_NE(printed.find("b\tLua\n"), std::string::npos) << printed << err;
}

TEST_F(LuaTest, LuaSocketModulesArePreloaded) {
  const std::string printed = run(R"(
    local socket = require('socket')
    local url = require('socket.url')
    local mime = require('mime')
    local ltn12 = require('ltn12')
    print(socket._VERSION, type(socket.tcp), url.escape('a b'), (mime.b64('hi')), type(ltn12.sink))
  )");
  EXPECT_NE(printed.find("LuaSocket 3.0.0\tfunction\ta%20b\taGk=\ttable\n"), std::string::npos) << printed;
}

TEST_F(LuaTest, LuaSocketTcpExchangesALineWithALocalPeer) {
  // The peer: one connection on 127.0.0.1, one line read, one line answered.
  FILE* peer = popen(
      "python3 -c \""
      "import socket, sys\n"
      "s = socket.socket(); s.bind(('127.0.0.1', 0)); s.listen(1); s.settimeout(120)\n"
      "print(s.getsockname()[1], flush=True)\n"
      "c, _ = s.accept(); c.settimeout(120)\n"
      "line = c.makefile('rb').readline()\n"
      "c.sendall(b'peer got ' + line)\n"
      "print(line.decode().strip(), flush=True)\n"
      "\"",
      "r");
  ASSERT_NE(peer, nullptr);
  char portLine[32] = {0};
  ASSERT_NE(fgets(portLine, sizeof portLine, peer), nullptr);
  const int port = atoi(portLine);
  ASSERT_GT(port, 0);
  // The app connects and sends in its init and reads the answer in its loop, once the peer
  // has sent it: an app's socket waits are short (its wait budget), and a peer on a loaded
  // machine may answer later than that.
  writeApp("T.lua",
           "local socket = require('socket')\n"
           "local c\n"
           "return {\n"
           "  init = function()\n"
           "    c = assert(socket.connect('127.0.0.1', " + std::to_string(port) + "))\n"
           "    assert(c:send('hello from lua\\n'))\n"
           "  end,\n"
           "  loop = function()\n"
           "    c:settimeout(1)\n"
           "    print('reply', c:receive('*l'))\n"
           "    c:close()\n"
           "  end }\n");
  loadAndInit();
  char heard[64] = {0};
  ASSERT_NE(fgets(heard, sizeof heard, peer), nullptr);
  pclose(peer);
  EXPECT_STREQ(heard, "hello from lua\n");
  step();
  EXPECT_NE(out.find("reply\tpeer got hello from lua\tnil\tnil\n"), std::string::npos) << out << err;
}

TEST_F(LuaTest, AppsLoadTextChunksOnly) {
  // A compiled chunk is refused however it arrives: a patched one would write through wild
  // pointers.
  testhost::writeFile("Evil.bin", patchedChunk());
  const std::string printed = run(R"(
    local bin = string.dump(function() return 1 end)
    local patched = io.readall('Evil.bin')
    print('load', load(bin))
    print('patched', load(patched))
    print('as binary', load(bin, 'b', 'b'))
    print('text as binary', load('return 7', 't', 'b'))
    print('text', load('return 7')(), load('return 8', 'x', 'bt')())
    local pieces = {bin}
    print('reader', load(function() return table.remove(pieces) end))
    io.mkdir('Lib')
    local f = io.open('Lib/bin.lua', 'w')
    io.write(f, bin)
    io.close(f)
    print('loadfile', loadfile('Lib/bin.lua'))
    print('patched as binary', load(patched, 'p', 'b'))
    print('patched file', pcall(dofile, 'Evil.bin'))
    print('dofile', pcall(dofile, 'Lib/bin.lua'))
    package.path = 'Lib/?.lua'
    print('require', pcall(require, 'bin'))
  )");
  const char* refused = "attempt to load a binary chunk (mode is 't')";
  for (const char* line : {"load\tnil\t", "patched\tnil\t", "reader\tnil\t", "loadfile\tnil\t", "dofile\tfalse\t"}) {
    SCOPED_TRACE(line);
    EXPECT_NE(printed.find(std::string(line) + refused), std::string::npos) << printed << err;
  }
  // A mode without text refuses both kinds and names itself.
  for (const char* line : {"as binary\tnil\tattempt to load a binary chunk (mode is 'b')",
                           "patched as binary\tnil\tattempt to load a binary chunk (mode is 'b')",
                           "text as binary\tnil\tattempt to load a text chunk (mode is 'b')",
                           "patched file\tfalse\tattempt to load a binary chunk (mode is 't')"})
    EXPECT_NE(printed.find(line), std::string::npos) << line << "\n" << printed;
  EXPECT_NE(printed.find("text\t7\t8\n"), std::string::npos) << printed;
  EXPECT_NE(printed.find("require\tfalse\terror loading module 'bin' from file 'Lib/bin.lua':"), std::string::npos)
      << printed;
  EXPECT_EQ(app("T.lua")->status, Lua::RUNNING) << err;
}
