#pragma once

// A device read a batch of whole lines at a time into buffers used again, and threads that
// read the lines of the batches given to them while the ones before are stored.

#include <QtCore/QIODevice>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace linebatches {

// From this size on a file's lines are read on a few threads.
constexpr qint64 kFromSize = qint64(4) << 20;
constexpr qsizetype kBytes = 256 * 1024;
constexpr int kMaxReaders = 3;

// The reader threads for a file of `size` bytes: none below kFromSize.
inline int readersFor(qint64 size) {
  return size >= kFromSize ? std::clamp(int(std::thread::hardware_concurrency()) - 1, 0, kMaxReaders) : 0;
}

// Whole lines of the input.
struct Lines {
  std::vector<char> bytes;
  qsizetype filled = 0;  // bytes read
  qsizetype lines = 0;   // of them the whole lines (all at the input's end)
  qint64 offset = 0;     // of the first byte in the input
  bool done = false;     // read by a reader thread
};

// Fills batches with a device's next whole lines, the unfinished line carried to the next.
class Filler {
public:
  Filler(QIODevice* device, qsizetype batchBytes) : device(device), batchBytes(batchBytes) {}

  // False when no bytes are left.
  bool fill(Lines& b) {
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
    b.offset = offset;
    offset += b.lines;
    return b.filled > 0;
  }

  // A batch grown for a long line gives its memory back.
  void shrink(Lines& b) const {
    if (b.bytes.size() > size_t(batchBytes) * 4) std::vector<char>().swap(b.bytes);
  }

private:
  QIODevice* device;
  qsizetype batchBytes;
  std::vector<char> carry;
  qint64 offset = 0;
  bool atEnd = false;
};

// Threads that read the batches given to them, in turns.
template <class Batch>
class Readers {
public:
  Readers(int count, std::function<void(Batch&)> readBatch) : readBatch(std::move(readBatch)) {
    for (int i = 0; i < count; i++) threads.emplace_back([this] { run(); });
  }
  ~Readers() {
    {
      const std::lock_guard lock(mutex);
      stopping = true;
    }
    work.notify_all();
    for (std::thread& t : threads) t.join();
  }
  Readers(const Readers&) = delete;
  Readers& operator=(const Readers&) = delete;

  void read(Batch* b) {
    {
      const std::lock_guard lock(mutex);
      b->done = false;
      queue.push_back(b);
    }
    work.notify_one();
  }
  void wait(const Batch* b) {
    std::unique_lock lock(mutex);
    done.wait(lock, [b] { return b->done; });
  }

private:
  void run() {
    for (;;) {
      Batch* b = nullptr;
      {
        std::unique_lock lock(mutex);
        work.wait(lock, [this] { return stopping || !queue.empty(); });
        if (stopping) return;
        b = queue.front();
        queue.pop_front();
      }
      readBatch(*b);
      {
        const std::lock_guard lock(mutex);
        b->done = true;
      }
      done.notify_all();
    }
  }

  std::function<void(Batch&)> readBatch;
  std::mutex mutex;
  std::condition_variable work, done;
  std::deque<Batch*> queue;
  bool stopping = false;
  std::vector<std::thread> threads;
};

// Reads a device's lines in batches of `batchBytes`, each read by readBatch on one of `readers`
// threads (or here, with none), then given to store in the input's order. With reader threads
// the device is read on a thread of its own too: the batches are filled ahead while the ones
// before are stored.
template <class Batch>
void readInOrder(QIODevice* device, qsizetype batchBytes, int readers, const std::function<void(Batch&)>& readBatch,
                 const std::function<void(Batch&)>& store) {
  Filler filler(device, batchBytes);
  std::vector<Batch> batches(readers ? size_t(readers) * 2 + 2 : 1);
  std::unique_ptr<Readers<Batch>> threads;
  if (readers) threads = std::make_unique<Readers<Batch>>(readers, readBatch);

  // Batches go from free to filled (in the input's order, each given to the readers), then
  // back once stored.
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<Batch*> free, filled;
  for (Batch& b : batches) free.push_back(&b);
  bool ended = false, stopping = false;
  std::thread filling;
  if (threads) {
    try {
      filling = std::thread([&] {
        for (;;) {
          Batch* b;
          {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return stopping || !free.empty(); });
            if (stopping) return;
            b = free.front();
            free.pop_front();
          }
          filler.shrink(*b);
          const bool more = filler.fill(*b);
          if (more) threads->read(b);
          {
            const std::lock_guard lock(mutex);
            if (more)
              filled.push_back(b);
            else
              ended = true;
          }
          changed.notify_all();
          if (!more) return;
        }
      });
    } catch (const std::system_error&) {
      // No thread to spare: filled here.
    }
  }
  if (filling.joinable()) {
    const auto stopFilling = [&] {
      {
        const std::lock_guard lock(mutex);
        stopping = true;
      }
      changed.notify_all();
      filling.join();
    };
    try {
      for (;;) {
        Batch* b;
        {
          std::unique_lock lock(mutex);
          changed.wait(lock, [&] { return ended || !filled.empty(); });
          if (filled.empty()) break;
          b = filled.front();
          filled.pop_front();
        }
        threads->wait(b);
        store(*b);
        {
          const std::lock_guard lock(mutex);
          free.push_back(b);
        }
        changed.notify_all();
      }
    } catch (...) {
      stopFilling();
      throw;
    }
    stopFilling();
    return;
  }

  std::deque<Batch*> pending;
  auto read = [&](Batch* b) {
    if (threads)
      threads->read(b);
    else
      readBatch(*b);
    pending.push_back(b);
  };
  for (Batch& b : batches) {
    if (!filler.fill(b)) break;
    read(&b);
  }
  while (!pending.empty()) {
    Batch* b = pending.front();
    pending.pop_front();
    if (threads) threads->wait(b);
    store(*b);
    filler.shrink(*b);
    if (filler.fill(*b)) read(b);
  }
}

}  // namespace linebatches
