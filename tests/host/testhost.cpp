/*
 * Stands in for the platform under the firmware with process-wide state: the firmware reads and
 * writes it through the tx functions, and tests script and inspect it through testhost. Time moves
 * only when a test advances it or the firmware sleeps, and the sleep hook gives a test its turn
 * inside a running firmware loop. CardTest resets this state and then enters a new temporary
 * folder, so relative paths land on that test's own card.
 */
#include "testhost.h"

#include "hal/hal.h"
#include "runtime/fwmath.h"
#include "runtime/fwstring.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

std::atomic<uint32_t> buttonStates{0};
std::atomic<uint8_t> USB_Connected{0};

namespace {
// 2026-03-14 12:00:00 UTC
constexpr uint64_t kStartClock = 1773489600000ull;
std::atomic<uint64_t> g_clock{kStartClock};
// The steady clock moves with every advance of the virtual clock but not with setClock.
constexpr uint64_t kStartTicks = 1000000;
std::atomic<uint64_t> g_ticks{kStartTicks};
}  // namespace

extern "C" uint64_t txGetTime(void) { return g_clock.load(); }
extern "C" uint64_t txGetTicks(void) { return g_ticks.load(); }

// The calendar of the virtual clock (local time counted as UTC), seconds from 2000-01-01.
int rtc_gettime(RTC_t* t) {
  *t = RTC_t();
  // Whole seconds, less the span from 1970 to 2000: the start clock gives 1773489600 - 946684800 =
  // 826804800. The arithmetic is unsigned, so the clock must not be set before 2000.
  counter_to_struct(unsigned(g_clock.load() / 1000 - 946684800ull), t);
  return 1;
}

namespace {
std::atomic<int32_t> g_controls[testhost::kControlInputs];
}  // namespace

extern "C" int32_t txGetControlValue(int index) {
  // An unknown input reads as 0, like one at rest after reset.
  if (index < 0 || index >= testhost::kControlInputs) return 0;
  return g_controls[index].load();
}

namespace {
std::function<void(unsigned)> g_sleepHook;
unsigned g_sleeps = 0;
unsigned g_bridgeRuns = 0;
int16_t g_bridgeElapsed = 0;
}  // namespace

extern "C" void txSleep(uint32_t ms) {
  g_clock += ms;
  g_ticks += ms;
  ++g_sleeps;
  // Called last, so the hook sees the time after the sleep and gets 1 on the first one.
  if (g_sleepHook) g_sleepHook(g_sleeps);
}

extern "C" void txBusBridgeRun(int16_t elapsedMs) {
  ++g_bridgeRuns;
  g_bridgeElapsed = elapsedMs;
}

namespace {
constexpr size_t kDebugKeep = 1000;
std::vector<std::string> g_debug;
}  // namespace

extern "C" void txDebug(const char* format, ...) {
  char line[512];
  va_list args;
  va_start(args, format);
  // Longer lines are cut to 511 characters and a terminator.
  vsnprintf(line, sizeof line, format, args);
  va_end(args);
  // Drops the oldest line to keep the newest ones.
  if (g_debug.size() >= kDebugKeep) g_debug.erase(g_debug.begin());
  g_debug.emplace_back(line);
}

namespace {
std::string g_windowLog;
}  // namespace

extern "C" void txLogAppend(const char* text) {
  if (text) g_windowLog += text;
}

namespace testhost {

const std::string& windowLog() { return g_windowLog; }
void clearWindowLog() { g_windowLog.clear(); }

void setClock(uint64_t ms) { g_clock = ms; }
uint64_t clock() { return g_clock.load(); }
void advance(uint64_t ms) {
  g_clock += ms;
  g_ticks += ms;
}

// Adds to the keys already held: pressing 1 and then 4 leaves 5.
void pressKeys(uint32_t mask) { buttonStates |= mask; }
void releaseKeys(uint32_t mask) { buttonStates &= ~mask; }
void releaseAllKeys() { buttonStates = 0; }

void setControl(int index, int32_t raw) {
  if (index >= 0 && index < kControlInputs) g_controls[index] = raw;
}
int32_t control(int index) { return txGetControlValue(index); }

void setSleepHook(std::function<void(unsigned)> hook) { g_sleepHook = std::move(hook); }
unsigned sleepCount() { return g_sleeps; }
unsigned busBridgeRuns() { return g_bridgeRuns; }
int16_t lastBusBridgeElapsed() { return g_bridgeElapsed; }

const std::vector<std::string>& debugLines() { return g_debug; }

// A new global above needs its line here, or its value carries over into the next test. Files and
// the working directory are not touched.
void reset() {
  g_clock = kStartClock;
  g_ticks = kStartTicks;
  g_debug.clear();
  g_windowLog.clear();
  buttonStates = 0;
  USB_Connected = 0;
  g_sleepHook = nullptr;
  g_sleeps = 0;
  g_bridgeRuns = 0;
  g_bridgeElapsed = 0;
  for (auto& c : g_controls) c = 0;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
  fs::path p(path);
  // A bare name such as Config.jsn has no parent, and there is no folder to create.
  if (p.has_parent_path()) fs::create_directories(p.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Goes by the stored length, not by a terminator.
std::string str(const String& s) { return std::string(s.data, s.length); }
std::string str(const String* s) { return s ? str(*s) : "<null>"; }

// Looks at the link itself, so a symbolic link whose target is gone still exists.
bool exists(const std::string& path) { return fs::exists(fs::symlink_status(path)); }

}  // namespace testhost

void CardTest::SetUp() {
  testhost::reset();
  // A writable array, because mkdtemp replaces the X characters in place.
  char tmpl[] = "/tmp/korvan-card-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  card_ = tmpl;
  oldCwd_ = fs::current_path().string();
  fs::current_path(card_);
}

void CardTest::TearDown() {
  std::error_code ec;
  // Leaves the card before deleting it. The error code overloads keep a failed cleanup from
  // throwing.
  fs::current_path(oldCwd_, ec);
  // Gives the owner back full rights on the card's top folder, in case a test took them away, so
  // that it can be emptied.
  fs::permissions(card_, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(card_, ec);
}
