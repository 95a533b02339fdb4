#include "telemetry/mappedfile.h"

#include <QtCore/QFileDevice>

#include <cstdint>
#include <mutex>

#include "telemetry/helperthreads.h"

#ifdef Q_OS_LINUX
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>
#ifndef MADV_POPULATE_READ
#define MADV_POPULATE_READ 22
#endif
#endif

#ifdef Q_OS_LINUX

namespace {

// The files mapped now, for the bus-fault handler: a slot each, taken by setting its begin.
constexpr int kSlots = 32;
std::atomic<uintptr_t> slotBegin[kSlots];
std::atomic<uintptr_t> slotEnd[kSlots];
std::atomic<bool> slotFailed[kSlots];
// A slot's begin while it is being taken: no mapping starts there.
constexpr uintptr_t kTaking = 1;

struct sigaction previousBus;
size_t pageBytes = 4096;

// A page of a mapped file that the system cannot give (the file cut short, a read error)
// raises SIGBUS at the access: the page is replaced with zeros and the mapping told, and the
// access goes on. Any other bus fault goes where it went before.
void onBusFault(int signal, siginfo_t* info, void* context) {
  if (info && info->si_code > 0) {  // raised by the system at an access, not sent
    const auto at = reinterpret_cast<uintptr_t>(info->si_addr);
    for (int i = 0; i < kSlots; i++) {
      const uintptr_t begin = slotBegin[i].load(std::memory_order_acquire);
      if (begin <= kTaking || at < begin || at >= slotEnd[i].load(std::memory_order_acquire)) continue;
      void* page = reinterpret_cast<void*>(at & ~uintptr_t(pageBytes - 1));
      if (mmap(page, pageBytes, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED) {
        slotFailed[i].store(true, std::memory_order_release);
        return;
      }
      break;
    }
  }
  if ((previousBus.sa_flags & SA_SIGINFO) && previousBus.sa_sigaction) {
    previousBus.sa_sigaction(signal, info, context);
  } else if (previousBus.sa_handler != SIG_DFL && previousBus.sa_handler != SIG_IGN) {
    previousBus.sa_handler(signal);
  } else {
    // Ends the program as it would have (a fault once the handler returns, a sent signal too).
    struct sigaction fallback = {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(SIGBUS, &fallback, nullptr);
    raise(signal);
  }
}

bool guardBusFaults() {
  static std::once_flag once;
  static bool installed = false;
  std::call_once(once, [] {
    pageBytes = size_t(sysconf(_SC_PAGESIZE));
    struct sigaction action = {};
    action.sa_sigaction = onBusFault;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    installed = sigaction(SIGBUS, &action, &previousBus) == 0;
  });
  return installed;
}

int takeSlot(uintptr_t begin, uintptr_t end) {
  for (int i = 0; i < kSlots; i++) {
    uintptr_t free = 0;
    if (!slotBegin[i].compare_exchange_strong(free, kTaking, std::memory_order_acq_rel)) continue;
    slotFailed[i].store(false, std::memory_order_relaxed);
    slotEnd[i].store(end, std::memory_order_release);
    slotBegin[i].store(begin, std::memory_order_release);
    return i;
  }
  return -1;
}

}  // namespace

std::unique_ptr<MappedFile> MappedFile::map(QIODevice* device) {
  auto* file = qobject_cast<QFileDevice*>(device);
  const int descriptor = file ? file->handle() : -1;
  if (descriptor < 0 || device->isSequential() || !guardBusFaults()) return nullptr;
  const qint64 start = device->pos();
  const qint64 size = device->size() - start;
  if (start < 0 || size <= 0 || quint64(size) > quint64(SIZE_MAX) / 2) return nullptr;
  const qint64 aligned = start / qint64(pageBytes) * qint64(pageBytes);
  const size_t bytes = size_t(start - aligned + size);
  void* memory = mmap(nullptr, bytes, PROT_READ, MAP_PRIVATE, descriptor, off_t(aligned));
  if (memory == MAP_FAILED) return nullptr;
  const auto begin = reinterpret_cast<uintptr_t>(memory);
  const int slot = takeSlot(begin, begin + bytes);
  if (slot < 0) {
    munmap(memory, bytes);
    return nullptr;
  }
  std::unique_ptr<MappedFile> mapped(new MappedFile);
  mapped->mapping = memory;
  mapped->mappingBytes = bytes;
  mapped->bytes = static_cast<const char*>(memory) + (start - aligned);
  mapped->length = size;
  mapped->slot = slot;
  return mapped;
}

MappedFile::~MappedFile() {
  if (!mapping) return;
  slotEnd[slot].store(0, std::memory_order_release);
  slotBegin[slot].store(0, std::memory_order_release);
  // Giving back the pages takes a while: on a helper where there is one.
  void* const memory = mapping;
  const size_t bytes = mappingBytes;
  if (helperthreads::available() > 0) {
    try {
      helperthreads::offerIdle([memory, bytes] { munmap(memory, bytes); });
      return;
    } catch (...) {
    }
  }
  munmap(memory, bytes);
}

bool MappedFile::failed() const { return slotFailed[slot].load(std::memory_order_acquire); }

void MappedFile::readIn(qint64 from, qint64 to) const {
  const auto first = reinterpret_cast<uintptr_t>(bytes + from) & ~uintptr_t(pageBytes - 1);
  const auto last = reinterpret_cast<uintptr_t>(bytes + to);
  if (last > first) madvise(reinterpret_cast<void*>(first), size_t(last - first), MADV_POPULATE_READ);
}

#else

std::unique_ptr<MappedFile> MappedFile::map(QIODevice*) { return nullptr; }
MappedFile::~MappedFile() = default;
bool MappedFile::failed() const { return false; }
void MappedFile::readIn(qint64, qint64) const {}

#endif
