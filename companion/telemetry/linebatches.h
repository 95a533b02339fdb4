#pragma once

// A device read a batch of whole lines at a time into buffers used again, and helpers that
// read the lines of batches nobody reads yet while the ones before are stored.

#include <QtCore/QIODevice>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "telemetry/helperthreads.h"

namespace linebatches {

// From this size on a file's lines are read with helpers.
constexpr qint64 kFromSize = qint64(4) << 20;
constexpr qsizetype kBytes = 256 * 1024;

// The helpers for a file of `size` bytes: none below kFromSize.
inline int readersFor(qint64 size) { return size >= kFromSize ? helperthreads::available() : 0; }

// Whole lines of the input.
struct Lines {
  std::vector<char> bytes;       // read from a device into the batch's own room
  const char* data = nullptr;    // the lines: in bytes, or where they lie in memory
  qsizetype filled = 0;  // bytes read
  qsizetype lines = 0;   // of them the whole lines (all at the input's end)
  qint64 offset = 0;     // of the first byte in the input

  // Whether another thread has read the same lines first: this batch is not stored then, and
  // its read may stop where it is.
  bool readDropped() const { return dropped.set.load(std::memory_order_relaxed); }

  // Not taken along by a copy of the batch.
  struct Dropped {
    std::atomic<bool> set{false};
    Dropped() = default;
    Dropped(const Dropped&) {}
    Dropped& operator=(const Dropped&) { return *this; }
  } dropped;
};

// Fills batches with a device's next whole lines, the unfinished line carried to the next.
class Filler {
public:
  Filler(QIODevice* device, qsizetype batchBytes) : device(device), batchBytes(batchBytes) {}
  // The lines of bytes in memory, taken where they lie.
  Filler(const char* memory, qint64 size, qsizetype batchBytes)
      : device(nullptr), batchBytes(batchBytes), memory(memory), memorySize(size) {}

  // Whether the lines are taken where they lie in memory: a fill then only looks for a line end.
  bool inMemory() const { return memory != nullptr; }

  // False when no bytes are left.
  bool fill(Lines& b) {
    if (memory) return fillInPlace(b);
    if (atEnd) return false;
    b.bytes.resize(std::max({b.bytes.size(), size_t(batchBytes), carry.size() * 2}));
    std::copy(carry.cbegin(), carry.cend(), b.bytes.begin());
    b.filled = qsizetype(carry.size());
    for (;;) {
      while (!atEnd && size_t(b.filled) < b.bytes.size()) {
        const qint64 got = device->read(b.bytes.data() + b.filled, qint64(b.bytes.size()) - b.filled);
        if (got <= 0)
          atEnd = true;
        else
          b.filled += qsizetype(got);
      }
      if (atEnd) {
        b.lines = b.filled;
        break;
      }
      if (const void* nl = memrchr(b.bytes.data(), '\n', size_t(b.filled))) {
        b.lines = static_cast<const char*>(nl) - b.bytes.data() + 1;
        break;
      }
      b.bytes.resize(b.bytes.size() * 2);  // a line longer than the batch
    }
    carry.assign(b.bytes.data() + b.lines, b.bytes.data() + b.filled);
    b.data = b.bytes.data();
    b.offset = offset;
    offset += b.lines;
    return b.filled > 0;
  }

  // A batch grown for a long line gives its memory back.
  void shrink(Lines& b) const {
    if (b.bytes.size() > size_t(batchBytes) * 4) std::vector<char>().swap(b.bytes);
  }

private:
  // Up to the last line feed within a batch's bytes, or the first after them for a longer line.
  bool fillInPlace(Lines& b) {
    if (offset >= memorySize) return false;
    const char* const from = memory + offset;
    const qint64 left = memorySize - offset;
    qint64 lines = left;
    if (left > batchBytes) {
      if (const void* nl = memrchr(from, '\n', size_t(batchBytes)))
        lines = static_cast<const char*>(nl) - from + 1;
      else if (const void* later = std::memchr(from + batchBytes, '\n', size_t(left - batchBytes)))
        lines = static_cast<const char*>(later) - from + 1;
    }
    b.data = from;
    b.filled = b.lines = qsizetype(lines);
    b.offset = offset;
    offset += lines;
    return true;
  }

  QIODevice* device;
  qsizetype batchBytes;
  std::vector<char> carry;
  qint64 offset = 0;
  bool atEnd = false;
  const char* memory = nullptr;
  qint64 memorySize = 0;
};

// The batches of one readInOrder and their steps, shared with the helpers, which take only
// filled batches that nobody reads yet, and stored batches that nobody finishes yet. The
// filling and the storing are the caller's. Where the lines lie in memory, a slot whose batch
// a helper still reads or finishes may be given another batch meanwhile, so that nobody waits
// for a helper the scheduler does not run: the helper gives its batch back when it is done.
template <class Batch>
struct BatchRing {
  enum Step : char { Free, Filled, Reading, Read, Stored, Finishing };
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::unique_ptr<Batch>> owned;  // every batch, in a slot or not
  std::vector<Batch*> batches;                // each slot's batch
  std::vector<Batch*> spare;                  // batches in no slot and not in use
  std::vector<Step> steps;
  std::vector<std::exception_ptr> errors;
  size_t head = 0;  // the next to store
  size_t tail = 0;  // the next to fill
  const std::function<void(Batch&)>* readBatch = nullptr;
  const std::function<void(Batch&)>* finishBatch = nullptr;
  std::exception_ptr finishError;  // the first a finish threw
  // The lines' source; helpers fill batches too where its lines lie in memory (a fill only
  // looks for a line end then, under the lock).
  Filler* filler = nullptr;
  bool atEnd = false;  // the filler has no more lines
  bool ended = false;  // no batch is taken any more
  int helping = 0;     // batches helpers read or finish
  int finishingAside = 0;  // finishes of batches whose slot was given another one
  int active = 0;      // helpers asked for that have not left yet
  // The caller's read of the head's lines again, while a helper reads them too: the slot and
  // the caller's batch, nullptr when there is none.
  size_t againSlot = 0;
  Batch* again = nullptr;

  size_t slot(size_t n) const { return n % batches.size(); }
  // Whether the next batch can be filled now: its slot is not being finished (or can be given
  // another batch).
  bool fillable() const {
    return !atEnd && tail - head < batches.size() && (steps[slot(tail)] != Finishing || filler->inMemory());
  }
  // Under the lock: a batch in no slot.
  Batch* spareBatch() {
    if (spare.empty()) {
      owned.push_back(std::make_unique<Batch>());
      return owned.back().get();
    }
    Batch* b = spare.back();
    spare.pop_back();
    return b;
  }
  // Under the lock, which it leaves meanwhile: b's lines read, with what the read threw.
  std::exception_ptr readLines(Batch& b, std::unique_lock<std::mutex>& lock) {
    b.dropped.set.store(false, std::memory_order_relaxed);
    lock.unlock();
    std::exception_ptr failed;
    try {
      (*readBatch)(b);
    } catch (...) {
      failed = std::current_exception();
    }
    lock.lock();
    return failed;
  }
  // Under the lock: whether b, taken from slot s, is still that slot's; if not it is spare now.
  bool stillIn(size_t s, Batch* b) {
    if (batches[s] == b) return true;
    spare.push_back(b);
    return false;
  }
  // Under the lock, which it leaves while a stored batch in the slot is finished and while a
  // device is read: the next batch filled, marked so; false when it was not (the slot's batch
  // finished meanwhile, or the input's end).
  bool fillNext(std::unique_lock<std::mutex>& lock) {
    const size_t s = slot(tail);
    if (steps[s] == Stored) {
      steps[s] = Finishing;
      finish(s, lock);
      // Another thread may have filled it meanwhile.
      return false;
    }
    if (steps[s] == Finishing) {
      // Its batch stays with the one finishing it.
      batches[s] = spareBatch();
      finishingAside++;
      steps[s] = Free;
    }
    Batch& b = *batches[s];
    bool more;
    if (filler->inMemory()) {
      more = filler->fill(b);
    } else {
      // Nobody else fills from a device: the slot stays this thread's while it reads.
      lock.unlock();
      filler->shrink(b);
      more = filler->fill(b);
      lock.lock();
    }
    if (!more) {
      atEnd = true;
      changed.notify_all();
      return false;
    }
    steps[s] = Filled;
    tail++;
    return true;
  }
  // Under the lock: the first filled batch from the head on that nobody reads, marked as read
  // by the one who asks; -1 when there is none.
  ptrdiff_t take() {
    for (size_t n = head; n < tail; n++)
      if (steps[slot(n)] == Filled) {
        steps[slot(n)] = Reading;
        return ptrdiff_t(slot(n));
      }
    return -1;
  }
  size_t filledUnread() const {
    size_t n = 0;
    for (size_t i = head; i < tail; i++) n += steps[slot(i)] == Filled;
    return n;
  }
  // The same for the stored batches nobody finishes, the one to fill next first.
  ptrdiff_t takeStored() {
    for (size_t n = tail; n < tail + batches.size(); n++)
      if (steps[slot(n)] == Stored) {
        steps[slot(n)] = Finishing;
        return ptrdiff_t(slot(n));
      }
    return -1;
  }
  size_t storedUnfinished() const { return size_t(std::count(steps.cbegin(), steps.cend(), Stored)); }
  bool finishing() const {
    return finishingAside > 0 || std::find(steps.cbegin(), steps.cend(), Finishing) != steps.cend();
  }
  // Under the lock, which it leaves meanwhile: the batch at slot s finished (marked so).
  void finish(size_t s, std::unique_lock<std::mutex>& lock) {
    Batch* const b = batches[s];
    lock.unlock();
    std::exception_ptr failed;
    try {
      (*finishBatch)(*b);
    } catch (...) {
      failed = std::current_exception();
    }
    lock.lock();
    if (failed && !finishError) finishError = failed;
    if (stillIn(s, b))
      steps[s] = Free;
    else
      finishingAside--;
    changed.notify_all();
  }
  // A helper's work: the stored batches nobody finishes and the filled ones nobody reads, until
  // none is left (the caller offers the work again when there is more), so that an idle helper
  // is free for other work meanwhile.
  void help() {
    std::unique_lock lock(mutex);
    while (!ended) {
      if (const ptrdiff_t s = takeStored(); s >= 0) {
        helping++;
        finish(size_t(s), lock);
        helping--;
        changed.notify_all();
        continue;
      }
      ptrdiff_t s = take();
      if (s < 0 && filler->inMemory() && fillable()) {
        // The next lines taken here instead of waiting for the caller to fill them.
        helping++;
        fillNext(lock);
        helping--;
        continue;
      }
      if (s < 0) break;
      helping++;
      Batch* const b = batches[size_t(s)];
      const std::exception_ptr failed = readLines(*b, lock);
      // The caller may have read the same lines into another batch meanwhile and taken that.
      if (stillIn(size_t(s), b)) {
        errors[size_t(s)] = failed;
        steps[size_t(s)] = Read;
        if (again && againSlot == size_t(s)) again->dropped.set.store(true, std::memory_order_relaxed);
      }
      helping--;
      changed.notify_all();
    }
    active--;
  }
};

// Reads the filler's lines in batches, each read by readBatch, then given to store in the
// input's order, and then to finish (where given) before the batch is filled again. The calling
// thread fills, reads, stores and finishes the batches itself; up to `helpers` helpers read
// filled batches nobody reads yet and finish stored ones nobody finishes, so that the caller
// mostly fills and stores, and a helper that does not run delays nothing. Store may call the
// drain it is given: every batch stored before is finished when it returns. All are finished
// when readInOrder returns.
template <class Batch>
void readInOrder(Filler filler, int helpers, const std::function<void(Batch&)>& readBatch,
                 const std::function<void(Batch&, const std::function<void()>& drain)>& store,
                 const std::function<void(Batch&)>& finish) {
  helpers = std::clamp(helpers, 0, helperthreads::kMaxHelpers);
  if (helpers == 0) {
    Batch b;
    const std::function<void()> nothing = [] {};
    while (filler.fill(b)) {
      readBatch(b);
      store(b, nothing);
      if (finish) finish(b);
      filler.shrink(b);
    }
    return;
  }

  const size_t slotCount = size_t(helpers) * 2 + 2;
  auto ring = std::make_shared<BatchRing<Batch>>();
  for (size_t s = 0; s < slotCount; s++) {
    ring->owned.push_back(std::make_unique<Batch>());
    ring->batches.push_back(ring->owned.back().get());
  }
  // Where the lines lie in memory, each helper and this thread may hold one batch out of the
  // slots: made here, as a batch made later would ask for memory under the ring's lock.
  if (filler.inMemory())
    for (int s = 0; s <= helpers; s++) {
      ring->owned.push_back(std::make_unique<Batch>());
      ring->spare.push_back(ring->owned.back().get());
    }
  ring->steps.assign(slotCount, BatchRing<Batch>::Free);
  ring->errors.resize(slotCount);
  ring->readBatch = &readBatch;
  ring->finishBatch = &finish;
  ring->filler = &filler;
  // The batches' memory given back on a helper once the read has ended: unmapping it waits for
  // every thread faulting pages in.
  struct Release {
    std::shared_ptr<BatchRing<Batch>>& ring;
    ~Release() {
      try {
        helperthreads::offerIdle([done = std::move(ring)] {});
      } catch (...) {  // no room for the task: given back here
      }
    }
  } release{ring};
  // However the read ends, every stored batch is finished and no helper touches a batch after it.
  struct End {
    BatchRing<Batch>& ring;
    ~End() {
      std::unique_lock lock(ring.mutex);
      for (size_t s = 0; s < ring.steps.size(); s++)
        if (ring.steps[s] == BatchRing<Batch>::Stored) {
          ring.steps[s] = BatchRing<Batch>::Finishing;
          ring.finish(s, lock);
        }
      ring.ended = true;
      ring.changed.notify_all();
      ring.changed.wait(lock, [this] { return ring.helping == 0; });
    }
  } end{*ring};

  std::unique_lock lock(ring->mutex);
  // Helpers for the batches nobody reads or finishes, up to `helpers` at a time; unless `now`,
  // only once a few batches wait (a helper's wake-up costs this thread a good part of a
  // batch's storing). Leaves the lock while it wakes them.
  const auto askHelpers = [&](bool now) {
    const int waiting = int(ring->filledUnread() + ring->storedUnfinished());
    if (!now && waiting < std::max(1, helpers / 2)) return;
    const int wanted = std::min(helpers, waiting) - ring->active;
    if (wanted <= 0) return;
    ring->active += wanted;
    lock.unlock();
    helperthreads::offer([ring] { ring->help(); }, wanted);
    lock.lock();
  };
  const auto fillable = [&] { return ring->fillable(); };
  // Where helpers fill too, a slot whose stored batch is still to be finished is left to them
  // while this thread has batches to store: the finish copies a whole batch.
  const auto fillsAhead = [&] {
    return fillable() && !(filler.inMemory() && ring->steps[ring->slot(ring->tail)] == BatchRing<Batch>::Stored);
  };
  // Fills the next batch, finishing the one in its slot here first where it waits for that;
  // false when it did not (at the input's end, or a helper filled it meanwhile).
  const auto fillOne = [&] {
    if (!ring->fillNext(lock)) return false;
    askHelpers(false);
    return true;
  };
  // Every stored batch finished: here where nobody has taken it. Under the lock.
  const auto finishAll = [&] {
    for (size_t s = 0; s < slotCount; s++)
      if (ring->steps[s] == BatchRing<Batch>::Stored) {
        ring->steps[s] = BatchRing<Batch>::Finishing;
        ring->finish(s, lock);
      }
    ring->changed.wait(lock, [&] { return !ring->finishing(); });
    if (ring->finishError) std::rethrow_exception(ring->finishError);
  };
  const std::function<void()> drain = [&] {
    lock.lock();
    finishAll();
    lock.unlock();
  };
  // A batch's failure is thrown when it is the one to store, after the batches before it.
  const auto readHere = [&](size_t s) {
    ring->errors[s] = ring->readLines(*ring->batches[s], lock);
    ring->steps[s] = BatchRing<Batch>::Read;
  };
  // The head's lines, which a helper reads, read here too into a batch of this thread's, which
  // takes the slot if the helper is not done first (a helper descheduled holds up nothing).
  // Whichever read ends second is told to stop where it is.
  const auto readHeadAgain = [&](size_t h) {
    if (ring->steps[h] != BatchRing<Batch>::Reading) return;
    Batch* const copy = ring->spareBatch();
    static_cast<Lines&>(*copy) = static_cast<const Lines&>(*ring->batches[h]);
    ring->again = copy;
    ring->againSlot = h;
    const std::exception_ptr failed = ring->readLines(*copy, lock);
    ring->again = nullptr;
    if (ring->steps[h] != BatchRing<Batch>::Reading) {
      ring->spare.push_back(copy);
      return;
    }
    ring->batches[h]->dropped.set.store(true, std::memory_order_relaxed);
    ring->batches[h] = copy;  // the helper's batch is spare once it is done
    ring->errors[h] = failed;
    ring->steps[h] = BatchRing<Batch>::Read;
  };
  for (;;) {
    // Filled ahead while the helpers take what is there, so that they read and this thread
    // stores; a few batches ahead at most where they do not come.
    while (fillsAhead() && ring->filledUnread() <= size_t(helpers) && fillOne()) {
    }
    if (ring->head == ring->tail) {
      // Nothing to store: the next batch is filled once the helper finishing its slot is done
      // (or a helper fills it).
      ring->changed.wait(lock, [&] { return ring->atEnd || fillable() || ring->head != ring->tail; });
      if (ring->head == ring->tail) {
        if (!fillable()) break;
        fillOne();
        continue;
      }
    }
    const size_t h = ring->slot(ring->head);
    while (ring->steps[h] != BatchRing<Batch>::Read) {
      // This thread is to read or wait: what waits is the helpers' now.
      askHelpers(true);
      if (ring->steps[h] == BatchRing<Batch>::Read) break;
      if (ring->steps[h] == BatchRing<Batch>::Filled) {
        ring->steps[h] = BatchRing<Batch>::Reading;
        readHere(h);
        break;
      }
      // A helper reads the head: meanwhile a later batch is read, filled or finished here.
      // Where helpers fill too they read the later batches: this thread only reads the head
      // again, which it can store as soon as it is done.
      if (const ptrdiff_t s = filler.inMemory() ? -1 : ring->take(); s >= 0) {
        readHere(size_t(s));
      } else if (fillable() && fillOne()) {
      } else if (const ptrdiff_t f = ring->takeStored(); f >= 0) {
        ring->finish(size_t(f), lock);
      } else if (filler.inMemory()) {
        readHeadAgain(h);
      } else if (!fillable()) {
        ring->changed.wait(lock, [&] {
          return ring->steps[h] == BatchRing<Batch>::Read || ring->filledUnread() > 0 || fillable() ||
                 ring->storedUnfinished() > 0;
        });
      }
    }
    if (ring->errors[h]) std::rethrow_exception(ring->errors[h]);
    Batch& stored = *ring->batches[h];
    lock.unlock();
    store(stored, drain);
    lock.lock();
    ring->steps[h] = finish ? BatchRing<Batch>::Stored : BatchRing<Batch>::Free;
    ring->head++;
    if (finish) askHelpers(false);
  }
  if (finish) finishAll();
}

template <class Batch>
void readInOrder(Filler filler, int helpers, const std::function<void(Batch&)>& readBatch,
                 const std::function<void(Batch&)>& store) {
  readInOrder<Batch>(
      std::move(filler), helpers, readBatch, [&store](Batch& b, const std::function<void()>&) { store(b); }, nullptr);
}

// The same for a device's lines in batches of `batchBytes`.
template <class Batch>
void readInOrder(QIODevice* device, qsizetype batchBytes, int helpers, const std::function<void(Batch&)>& readBatch,
                 const std::function<void(Batch&)>& store) {
  readInOrder<Batch>(Filler(device, batchBytes), helpers, readBatch, store);
}

}  // namespace linebatches
