#include "luaglue_interp.h"

#include <arpa/inet.h>
#include <errno.h>
#include <limits.h>
#include <math.h>
#include <netdb.h>
#include <poll.h>
#include <resolv.h>
#include <stdint.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "lauxlib.h"
#include "ldo.h"
#include "lobject.h"
#include "lstate.h"
#include "lundump.h"

#undef fopen
#undef freopen

namespace {
LuaGlueHooks glueHooks{};
}  // namespace

size_t luaGlueWorkLeft = SIZE_MAX;

namespace {
uint64_t randomState = 1;
}  // namespace

// xorshift64*, its top 31 bits.
unsigned luaGlueRandom(void) {
  randomState ^= randomState >> 12;
  randomState ^= randomState << 25;
  randomState ^= randomState >> 27;
  return unsigned((randomState * 0x2545F4914F6CDD1Dull) >> 33);
}

// Every seed gives a state that is not zero.
void luaGlueRandomSeed(unsigned seed) { randomState = (uint64_t(seed) << 1) | 1; }

void luaGlueInstall(const LuaGlueHooks& hooks) {
  glueHooks = hooks;
  luaGlueRandomSeed(1);
  luaGlueWorkLeft = hooks.work ? 0 : SIZE_MAX;
}

void luaGlueWorkCharge(lua_State* L, size_t units) {
  if (!glueHooks.work) {
    luaGlueWorkLeft = SIZE_MAX;
    return;
  }
  // The hook's own work (the text of its stop) is not charged again.
  static bool charging = false;
  if (charging) return;
  struct Charging {
    Charging() { charging = true; }
    ~Charging() { charging = false; }
  } scope;
  // Nothing is granted while the hook runs: when it raises, the next report comes at once.
  luaGlueWorkLeft = 0;
  luaGlueWorkLeft = glueHooks.work(L, units);
}

void luaGlueChargeWork(lua_State* L, size_t units) { luaGlueWork(L, units); }

long long luaGlueCheckedInteger(lua_State* L, int arg, double n, long long lo, long long hi) {
  // Within lo..hi once truncated: above lo - 1 and below hi + 1 (NaN is neither).
  if (!(n > double(lo) - 1 && n < double(hi) + 1)) luaL_argerror(L, arg, "number has no integer representation");
  const long long i = (long long)n;
  return i < lo ? lo : i > hi ? hi : i;  // hi + 1 may round to hi in a double
}

void luaGlueOwe(size_t units) {
  if (glueHooks.owe && glueHooks.owe(units)) luaGlueSteps = 1;
}

namespace {

double monotonicSeconds() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The seconds the running app may still wait: none below zero, no bound without the hooks.
double waitRoom() {
  if (!glueHooks.waitRoom) return INFINITY;
  const double room = glueHooks.waitRoom();
  return room > 0 ? room : 0;
}

void waited(double since) {
  if (!glueHooks.waited) return;
  glueHooks.waited(monotonicSeconds() - since);
  // Once nothing is left to wait, the budget's check comes at the next instruction.
  if (waitRoom() <= 0) luaGlueSteps = 1;
}

// The collector's settings an app may choose: one that collects a whole cycle at every
// allocation would run the full heap's work at every instruction.
constexpr int kGcPauseMin = 100;
constexpr int kGcStepMulMax = 400;

size_t heapBytes(lua_State* L) {
  return size_t(lua_gc(L, LUA_GCCOUNT, 0)) * 1024u + size_t(lua_gc(L, LUA_GCCOUNTB, 0));
}

}  // namespace

int luaGlueGc(lua_State* L, int what, int data) {
  switch (what) {
    case LUA_GCCOLLECT:
      luaGlueWork(L, heapBytes(L));
      break;
    case LUA_GCSTEP: {
      const size_t heap = heapBytes(L);
      const size_t asked = data > 0 ? size_t(data) * 1024u : 0;
      luaGlueWork(L, (asked < heap ? asked : heap) / 4 + heap / 64 + 1);
      break;
    }
    case LUA_GCSETPAUSE:
      if (data < kGcPauseMin) data = kGcPauseMin;
      break;
    case LUA_GCSETSTEPMUL:
      if (data > kGcStepMulMax) data = kGcStepMulMax;
      break;
    default:
      break;
  }
  return lua_gc(L, what, data);
}

int luaGluePoll(struct pollfd* fds, nfds_t count, int timeoutMs) {
  const double room = waitRoom();
  if (room < double(INT_MAX) / 1000) {
    const int cap = int(ceil(room * 1000));  // poll counts whole milliseconds
    if (timeoutMs < 0 || timeoutMs > cap) timeoutMs = cap;
  }
  const double start = monotonicSeconds();
  const int rc = poll(fds, count, timeoutMs);
  waited(start);
  return rc;
}

int luaGlueWaitFd(int fd, short events) {
  pollfd p = {fd, events, 0};
  int rc;
  do rc = luaGluePoll(&p, 1, -1);
  while (rc < 0 && errno == EINTR);
  return rc;
}

namespace {

// Lookups running on threads of their own, those that ended no wait among them: each holds a
// thread and the resolver's descriptors until the name server answers or its time is up.
std::mutex lookupsLock;
std::condition_variable lookupsEnded;
int lookupsRunning = 0;
// More are not started: a lookup then fails as one that did not end in time.
constexpr int kLookupsRunningMax = 4;

// The resolver of a lookup's thread asks each name server once and waits a second for it, so
// that a lookup no one waits for ends soon; its descriptors are closed before it counts as
// ended.
template <class Result>
Result resolveOnce(const std::function<Result()>& lookup) {
  if (res_init() == 0) {
    _res.retrans = 1;
    _res.retry = 1;
  }
  Result value = lookup();
  res_nclose(&_res);
  return value;
}

// Runs a name lookup (which may ask a name server and wait seconds) on a thread of its own,
// and waits for it at most as long as the running app may still wait. False when it did not
// end in time: it then ends alone and `drop` releases its result.
template <class Result>
bool boundedLookup(std::function<Result()> lookup, void (*drop)(Result&), Result* result) {
  const double room = waitRoom();
  if (room == INFINITY) {
    *result = lookup();
    return true;
  }
  if (room <= 0) return false;
  {
    std::lock_guard<std::mutex> hold(lookupsLock);
    if (lookupsRunning >= kLookupsRunningMax) return false;
    ++lookupsRunning;
  }
  struct Shared {
    std::mutex lock;
    std::condition_variable ended;
    bool done = false;
    bool abandoned = false;
    Result value{};
  };
  auto shared = std::make_shared<Shared>();
  const double start = monotonicSeconds();
  std::thread([shared, lookup, drop] {
    Result value = resolveOnce(lookup);
    {
      std::lock_guard<std::mutex> hold(shared->lock);
      if (shared->abandoned)
        drop(value);
      else
        shared->value = value;
      shared->done = true;
      shared->ended.notify_all();
    }
    std::lock_guard<std::mutex> hold(lookupsLock);
    --lookupsRunning;
    lookupsEnded.notify_all();
  }).detach();
  bool done;
  {
    std::unique_lock<std::mutex> hold(shared->lock);
    done = shared->ended.wait_for(hold, std::chrono::duration<double>(room), [&] { return shared->done; });
    if (done)
      *result = shared->value;
    else
      shared->abandoned = true;
  }
  waited(start);
  return done;
}

struct AddressLookup {
  int rc;
  addrinfo* list;
};

void dropAddresses(AddressLookup& found) {
  if (found.rc == 0 && found.list) freeaddrinfo(found.list);
}

struct NameLookup {
  int rc;
  std::string host;
  std::string service;
};

void dropName(NameLookup&) {}

// The addresses of a name (IPv4), as gethostbyname gives them, in storage of its own.
hostent* hostEntry(const char* name, const std::vector<in_addr>& addresses) {
  static std::string entryName;
  static in_addr entryAddresses[8];
  static char* addressList[9];
  static char* aliases[1] = {nullptr};
  static hostent entry;
  entryName = name;
  size_t n = 0;
  for (; n < addresses.size() && n < 8; ++n) {
    entryAddresses[n] = addresses[n];
    addressList[n] = reinterpret_cast<char*>(&entryAddresses[n]);
  }
  addressList[n] = nullptr;
  entry.h_name = const_cast<char*>(entryName.c_str());
  entry.h_aliases = aliases;
  entry.h_addrtype = AF_INET;
  entry.h_length = sizeof(in_addr);
  entry.h_addr_list = addressList;
  return &entry;
}

}  // namespace

bool luaGlueLookupsEnd(double seconds) {
  std::unique_lock<std::mutex> hold(lookupsLock);
  return lookupsEnded.wait_for(hold, std::chrono::duration<double>(seconds), [] { return lookupsRunning == 0; });
}

int luaGlueGetaddrinfo(const char* node, const char* service, const addrinfo* hints, addrinfo** found) {
  // Numbers and no name at all need no name server.
  addrinfo numeric{};
  if (hints) numeric = *hints;
  numeric.ai_flags |= AI_NUMERICHOST;
  if (!node) return getaddrinfo(node, service, hints, found);
  if (getaddrinfo(node, service, &numeric, found) == 0) return 0;
  const std::string name = node;
  const std::string port = service ? service : "";
  const bool hasPort = service != nullptr;
  const bool hasHints = hints != nullptr;
  const addrinfo copied = hints ? *hints : addrinfo{};
  AddressLookup result{EAI_AGAIN, nullptr};
  if (!boundedLookup<AddressLookup>(
          [=] {
            AddressLookup r{0, nullptr};
            r.rc = getaddrinfo(name.c_str(), hasPort ? port.c_str() : nullptr, hasHints ? &copied : nullptr, &r.list);
            return r;
          },
          dropAddresses, &result))
    return EAI_AGAIN;
  if (result.rc == 0) *found = result.list;
  return result.rc;
}

int luaGlueGetnameinfo(const sockaddr* address, socklen_t length, char* host, socklen_t hostSize, char* service,
                       socklen_t serviceSize, int flags) {
  if (!host || hostSize == 0 || (flags & NI_NUMERICHOST))
    return getnameinfo(address, length, host, hostSize, service, serviceSize, flags);
  sockaddr_storage copied{};
  if (length > sizeof copied) return EAI_FAMILY;
  memcpy(&copied, address, length);
  const bool wantsService = service && serviceSize > 0;
  NameLookup result{EAI_AGAIN, {}, {}};
  if (!boundedLookup<NameLookup>(
          [=] {
            char h[NI_MAXHOST] = {0};
            char s[NI_MAXSERV] = {0};
            NameLookup r{0, {}, {}};
            r.rc = getnameinfo(reinterpret_cast<const sockaddr*>(&copied), length, h, sizeof h, wantsService ? s : nullptr,
                               wantsService ? sizeof s : 0, flags);
            r.host = h;
            r.service = s;
            return r;
          },
          dropName, &result))
    return EAI_AGAIN;
  if (result.rc != 0) return result.rc;
  if (result.host.size() + 1 > hostSize || (wantsService && result.service.size() + 1 > serviceSize)) return EAI_OVERFLOW;
  memcpy(host, result.host.c_str(), result.host.size() + 1);
  if (wantsService) memcpy(service, result.service.c_str(), result.service.size() + 1);
  return 0;
}

hostent* luaGlueGethostbyname(const char* name) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  addrinfo* list = nullptr;
  const int rc = luaGlueGetaddrinfo(name, nullptr, &hints, &list);
  if (rc != 0) {
    h_errno = rc == EAI_AGAIN ? TRY_AGAIN : HOST_NOT_FOUND;
    return nullptr;
  }
  std::vector<in_addr> addresses;
  for (addrinfo* a = list; a; a = a->ai_next)
    if (a->ai_family == AF_INET) addresses.push_back(reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr);
  freeaddrinfo(list);
  return hostEntry(name, addresses);
}

hostent* luaGlueGethostbyaddr(const void* address, socklen_t length, int type) {
  if (type != AF_INET || length != sizeof(in_addr)) {
    h_errno = HOST_NOT_FOUND;
    return nullptr;
  }
  sockaddr_in peer{};
  peer.sin_family = AF_INET;
  memcpy(&peer.sin_addr, address, sizeof(in_addr));
  char name[NI_MAXHOST];
  const int rc = luaGlueGetnameinfo(reinterpret_cast<sockaddr*>(&peer), sizeof peer, name, sizeof name, nullptr, 0,
                                    NI_NAMEREQD);
  if (rc != 0) {
    h_errno = rc == EAI_AGAIN ? TRY_AGAIN : HOST_NOT_FOUND;
    return nullptr;
  }
  return hostEntry(name, {peer.sin_addr});
}

int luaGlueSelect(int count, fd_set* readable, fd_set* writable, fd_set* failed, struct timeval* timeout) {
  const double room = waitRoom();
  timeval capped;
  if (room < double(INT_MAX)) {
    capped.tv_sec = time_t(room);
    capped.tv_usec = suseconds_t((room - double(capped.tv_sec)) * 1e6);
    if (!timeout || timeout->tv_sec > capped.tv_sec ||
        (timeout->tv_sec == capped.tv_sec && timeout->tv_usec > capped.tv_usec))
      timeout = &capped;
  }
  const double start = monotonicSeconds();
  const int rc = select(count, readable, writable, failed, timeout);
  waited(start);
  return rc;
}

int luaGlueNanosleep(const struct timespec* wanted, struct timespec* left) {
  const double room = waitRoom();
  if (room == INFINITY) return nanosleep(wanted, left);
  double seconds = double(wanted->tv_sec) + double(wanted->tv_nsec) / 1e9;
  if (seconds > room) seconds = room;
  const double start = monotonicSeconds();
  const double end = start + seconds;
  for (double now = start; now < end; now = monotonicSeconds()) {
    const double rest = end - now;
    timespec step;
    step.tv_sec = time_t(rest);
    step.tv_nsec = long((rest - double(step.tv_sec)) * 1e9);
    nanosleep(&step, nullptr);
  }
  waited(start);
  return 0;
}

namespace {
// The budget's check (luaGlueBudget): the state it counts for, the host's function and the
// instructions between two checks.
const global_State* budgetState = nullptr;
int (*budgetSpent)(lua_State*) = nullptr;
int budgetInterval = INT_MAX;
}  // namespace

int luaGlueSteps = INT_MAX;

void luaGlueBudget(lua_State* L, int (*spent)(lua_State* L), int interval) {
  budgetState = L && spent ? G(L) : nullptr;
  budgetSpent = spent;
  budgetInterval = budgetState && interval > 0 ? interval : INT_MAX;
  luaGlueSteps = budgetInterval;
}

// Called by the virtual machine before the instruction at which luaGlueSteps ran out, as Lua
// calls a count hook: the frame's registers lie below the top and the host gets stack room.
void luaGlueStepsSpent(lua_State* L) {
  if (G(L) != budgetState) {  // another state, which no budget bounds
    luaGlueSteps = budgetInterval;
    return;
  }
  // Should the host raise (the budget's stop), the next instruction checks again.
  luaGlueSteps = 1;
  CallInfo* ci = L->ci;
  const ptrdiff_t top = savestack(L, L->top);
  const ptrdiff_t ciTop = savestack(L, ci->top);
  luaD_checkstack(L, LUA_MINSTACK);
  ci->top = L->top + LUA_MINSTACK;
  const int next = budgetSpent(L);
  ci->top = restorestack(L, ciTop);
  L->top = restorestack(L, top);
  luaGlueSteps = next > 0 ? next : 1;
}

namespace {
// Set while the host loads one of its own compiled chunks.
thread_local bool trustedLoad = false;
}  // namespace

// The chunk loader's reading of a binary chunk (ldo_binary.c): refused unless it is the host's.
LClosure* luaGlueUndump(lua_State* L, ZIO* Z, const char* name, const char* mode) {
  if (!trustedLoad) {
    luaO_pushfstring(L, "attempt to load a binary chunk (mode is '%s')", mode ? mode : "bt");
    luaD_throw(L, LUA_ERRSYNTAX);
  }
  return luaU_undump(L, Z, name);
}

int luaGlueLoadTrusted(lua_State* L, const unsigned char* chunk, size_t size, const char* name) {
  trustedLoad = true;
  const int rc = luaL_loadbufferx(L, reinterpret_cast<const char*>(chunk), size, name, "b");
  trustedLoad = false;
  return rc;
}

void luaGlueRaiseUnhandled(lua_State* L) { luaD_throw(L, LUA_ERRRUN); }

namespace {

// A handle a record holds, with the function that releases it.
struct Owned {
  void* handle;
  LuaGlueRelease release;
  bool operator==(const Owned& other) const { return handle == other.handle && release == other.release; }
};
struct OwnedHash {
  size_t operator()(const Owned& o) const {
    return std::hash<void*>()(o.handle) ^ (std::hash<void*>()(reinterpret_cast<void*>(o.release)) << 1);
  }
};
// The record of one host state, named by its main thread.
struct OwnerRecord {
  const lua_State* state;
  bool closing;
  std::unordered_map<Owned, bool, OwnedHash> held;
};
// The host's states (one at a time, a few at most): records live outside the pool.
std::vector<std::unique_ptr<OwnerRecord>> owners;

OwnerRecord* ownerNamed(const lua_State* main) {
  for (const std::unique_ptr<OwnerRecord>& r : owners)
    if (r->state == main) return r.get();
  return nullptr;
}

OwnerRecord* ownerOf(lua_State* L) { return L ? ownerNamed(G(L)->mainthread) : nullptr; }

void* fdHandle(int fd) { return reinterpret_cast<void*>(intptr_t(fd)); }

void releaseFd(void* handle) { close(int(reinterpret_cast<intptr_t>(handle))); }

// The record of the state under the budget: the socket library's calls carry no state.
OwnerRecord* budgetOwner();

}  // namespace

void luaGlueOwnerOpen(lua_State* L) {
  if (ownerOf(L)) return;
  owners.push_back(std::unique_ptr<OwnerRecord>(new OwnerRecord{G(L)->mainthread, false, {}}));
}

void luaGlueOwnerClosing(lua_State* L) {
  if (OwnerRecord* r = ownerOf(L)) r->closing = true;
}

size_t luaGlueOwnerClose(lua_State* L) {
  for (size_t i = 0; i < owners.size(); ++i) {
    if (owners[i]->state != L) continue;
    std::unique_ptr<OwnerRecord> r = std::move(owners[i]);
    owners.erase(owners.begin() + ptrdiff_t(i));
    for (const auto& entry : r->held) entry.first.release(entry.first.handle);
    return r->held.size();
  }
  return 0;
}

void luaGlueRefuseClosing(lua_State* L) {
  const OwnerRecord* r = ownerOf(L);
  if (r && r->closing) luaL_error(L, "%s", "Lua is closing");
}

void luaGlueOwn(lua_State* L, void* handle, LuaGlueRelease release) {
  if (OwnerRecord* r = ownerOf(L)) r->held[Owned{handle, release}] = true;
}

void luaGlueDisown(void* handle, LuaGlueRelease release) {
  for (const std::unique_ptr<OwnerRecord>& r : owners)
    if (r->held.erase(Owned{handle, release}) > 0) return;
}

void luaGlueReleaseOwned(void* handle, LuaGlueRelease release) {
  luaGlueDisown(handle, release);
  release(handle);
}

size_t luaGlueOwnedCount() {
  size_t n = 0;
  for (const std::unique_ptr<OwnerRecord>& r : owners) n += r->held.size();
  return n;
}

namespace {
OwnerRecord* budgetOwner() { return budgetState ? ownerNamed(budgetState->mainthread) : nullptr; }

// A descriptor the socket library just got: the budget's state owns it, or it is given back at
// once while that state closes.
int ownSocket(int fd) {
  if (fd < 0) return fd;
  OwnerRecord* r = budgetOwner();
  if (r && r->closing) {
    close(fd);
    errno = EPERM;
    return -1;
  }
  if (r) r->held[Owned{fdHandle(fd), releaseFd}] = true;
  return fd;
}
}  // namespace

int luaGlueSocketOpen(int domain, int type, int protocol) {
  const OwnerRecord* r = budgetOwner();
  if (r && r->closing) {
    errno = EPERM;
    return -1;
  }
  return ownSocket(socket(domain, type, protocol));
}

int luaGlueSocketAccept(int fd, struct sockaddr* address, unsigned* length) {
  return ownSocket(accept(fd, address, reinterpret_cast<socklen_t*>(length)));
}

int luaGlueSocketClose(int fd) {
  luaGlueDisown(fdHandle(fd), releaseFd);
  return close(fd);
}

void(lua_writestring)(const char* text, size_t length) {
  if (glueHooks.write) {
    glueHooks.write(text);
    return;
  }
  fwrite(text, 1, length, stdout);
}

void(lua_writeline)(void) {
  if (glueHooks.write) {
    glueHooks.write("\n");
    return;
  }
  fputc('\n', stdout);
  fflush(stdout);
}

void(lua_writestringerror)(const char* format, const char* argument) {
  if (glueHooks.writeError) {
    glueHooks.writeError(format, argument);
    return;
  }
  fprintf(stderr, format, argument);
  fflush(stderr);
}

FILE* korvanLuaFopen(const char* path, const char* mode) {
  if (!glueHooks.mapPath) return fopen(path, mode);
  char mapped[1024];
  if (!path || !glueHooks.mapPath(path, mapped, sizeof mapped)) {
    errno = ENOENT;
    return nullptr;
  }
  return fopen(mapped, mode);
}

FILE* korvanLuaFreopen(const char* path, const char* mode, FILE* stream) {
  if (!glueHooks.mapPath || !path) return freopen(path, mode, stream);
  char mapped[1024];
  if (!glueHooks.mapPath(path, mapped, sizeof mapped)) {
    fclose(stream);
    errno = ENOENT;
    return nullptr;
  }
  return freopen(mapped, mode, stream);
}
