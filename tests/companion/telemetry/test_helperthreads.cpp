#include <gtest/gtest.h>

#include <QtCore/QBuffer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <cstdlib>
#include <mutex>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "telemetry/helperthreads.h"
#include "telemetry/linebatches.h"
#include "telemetry/sampleblocks.h"
#include "telemetry/telemetrymodel.h"

namespace {

TEST(HelperThreads, PreparedThreadsTakeTheFirstWork) {
  // The suite's first case, in a process of its own: the threads are started here, and work
  // for as many helpers as there are finds them there.
  helperthreads::prepare();
  const int prepared = helperthreads::threads();
  EXPECT_GE(prepared, std::min(2 * helperthreads::available(), helperthreads::kThreads));
  std::vector<std::atomic<int>> done(64);
  helperthreads::share(done.size(), helperthreads::available(), [&](size_t i) { done[i].fetch_add(1); });
  EXPECT_EQ(helperthreads::threads(), prepared);
  EXPECT_EQ(size_t(std::count_if(done.begin(), done.end(), [](const std::atomic<int>& d) { return d.load() == 1; })),
            done.size());
}

TEST(HelperThreads, EveryPartIsDoneOnce) {
  const struct {
    size_t count;
    int helpers;
  } cases[] = {{0, 3}, {1, 3}, {5, 0}, {2, 3}, {100, 1}, {5000, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " parts, " << c.helpers << " helpers");
    std::vector<std::atomic<int>> done(c.count);
    helperthreads::share(c.count, c.helpers, [&](size_t i) { done[i].fetch_add(1); });
    size_t once = 0;
    for (const std::atomic<int>& d : done) once += d.load() == 1;
    EXPECT_EQ(once, c.count);
    // The same parts' results where a part may be done twice.
    const std::vector<size_t> got =
        helperthreads::shareRedone<size_t>(c.count, c.helpers, [](size_t i) { return i * i + 1; });
    ASSERT_EQ(got.size(), c.count);
    for (size_t i = 0; i < c.count; i++) EXPECT_EQ(got[i], i * i + 1) << i;
    // The same taken one at a time, the last first.
    helperthreads::RedoneParts<size_t> parts(c.count, c.helpers, [](size_t i) { return i * i + 1; });
    for (size_t i = c.count; i-- > 0;) EXPECT_EQ(parts.result(i), i * i + 1) << i;
  }
}

TEST(HelperThreads, AFailingPartIsThrownOnceTheOthersAreDone) {
  for (const int helpers : {0, 3}) {
    SCOPED_TRACE(helpers);
    std::vector<std::atomic<int>> done(200);
    EXPECT_THROW(helperthreads::share(done.size(), helpers,
                                      [&](size_t i) {
                                        if (i == 7) throw std::runtime_error("part 7");
                                        done[i].fetch_add(1);
                                      }),
                 std::runtime_error);
    if (helpers > 0) {
      // Every other part ran before the throw.
      size_t once = 0;
      for (const std::atomic<int>& d : done) once += d.load() == 1;
      EXPECT_EQ(once, done.size() - 1);
    }
    // A helper's failing part is done again by the caller, which meets the error itself.
    EXPECT_THROW(helperthreads::shareRedone<size_t>(200, helpers,
                                                    [](size_t i) {
                                                      if (i == 7) throw std::runtime_error("part 7");
                                                      return i;
                                                    }),
                 std::runtime_error);
  }
}

TEST(HelperThreads, APartAHelperIsHeldInIsDoneAgainByTheCallerAndTheHelpersResultDropped) {
  if (helperthreads::available() == 0) GTEST_SKIP() << "no helper on this machine";
  // Every helper is held in its first part until the results are back; the caller's first part
  // waits for a helper to be held.
  struct Held {
    std::mutex mutex;
    std::condition_variable changed;
    int held = 0, left = 0;
    bool released = false;
    std::vector<int> values;
  };
  const auto h = std::make_shared<Held>();
  for (int i = 0; i < 64; i++) h->values.push_back(i * 3);
  const std::thread::id caller = std::this_thread::get_id();
  bool helperCame = false;
  const std::vector<int> got = helperthreads::shareRedone<int>(
      h->values.size(), helperthreads::available(), [h, caller, &helperCame](size_t i) {
        std::unique_lock lock(h->mutex);
        if (std::this_thread::get_id() == caller) {
          if (!helperCame) helperCame = h->changed.wait_for(lock, std::chrono::seconds(60), [&] { return h->held > 0; });
          return h->values[i] + 1;
        }
        h->held++;
        h->changed.notify_all();
        // Where the caller waited for this helper it would get this late result after a minute.
        h->changed.wait_for(lock, std::chrono::seconds(60), [&] { return h->released; });
        h->left++;
        h->changed.notify_all();
        return h->values[i] - 1000;
      });
  EXPECT_TRUE(helperCame);
  ASSERT_EQ(got.size(), h->values.size());
  for (size_t i = 0; i < got.size(); i++) EXPECT_EQ(got[i], h->values[i] + 1) << i;
  std::unique_lock lock(h->mutex);
  EXPECT_FALSE(h->released);
  EXPECT_GT(h->held, 0);
  h->released = true;
  h->changed.notify_all();
  h->changed.wait(lock, [&] { return h->left == h->held; });
}

// Lines of random length (none, and longer than the smaller batches), with and without a
// carriage return, the last one with or without its line feed.
QByteArray randomLines(std::mt19937& rng, qsizetype bytes, bool lastLineFeed) {
  QByteArray text;
  while (text.size() < bytes) {
    const int length = rng() % 10 == 0 ? int(rng() % 3000) : int(rng() % 120);
    for (int i = 0; i < length; i++) text += char('a' + rng() % 26);
    if (rng() % 7 == 0) text += '\r';
    text += '\n';
  }
  if (!lastLineFeed && !text.isEmpty()) text.chop(1);
  return text;
}

struct TestBatch : linebatches::Lines {
  std::vector<std::string> read;  // the batch's lines, as its reader cut them
};

void cutLines(TestBatch& b) {
  b.read.clear();
  qsizetype start = 0;
  while (start < b.lines) {
    const char* nl = static_cast<const char*>(memchr(b.data + start, '\n', size_t(b.lines - start)));
    const qsizetype end = nl ? nl - b.data + 1 : b.lines;
    b.read.emplace_back(b.data + start, size_t(end - start));
    start = end;
  }
}

// Batches made once a read is under way, which would ask for memory under the ring's lock:
// counted from the read's first cutLinesCounting() on.
std::atomic<bool> readUnderWay{false};
std::atomic<int> madeDuringRead{0};
struct CountedBatch : TestBatch {
  CountedBatch() {
    if (readUnderWay) madeDuringRead++;
  }
};

void cutLinesCounting(TestBatch& b) {
  readUnderWay = true;
  cutLines(b);
}

// The batches the read made once it was under way; the count starts again for the next read.
int madeOnceUnderWay() {
  readUnderWay = false;
  return madeDuringRead.exchange(0);
}

// The lines as readInOrder gives them to store, read from a device or where they lie in
// memory, with each batch's offset checked against the bytes stored before it and every batch
// but the last ending at a line feed.
std::vector<std::string> readLines(const QByteArray& text, qsizetype batchBytes, int helpers, bool inPlace = false) {
  QByteArray copy = text;
  QBuffer buffer(&copy);
  EXPECT_TRUE(buffer.open(QIODevice::ReadOnly));
  std::vector<std::string> lines;
  qint64 stored = 0;
  linebatches::readInOrder<TestBatch>(
      inPlace ? linebatches::Filler(text.constData(), text.size(), batchBytes) : linebatches::Filler(&buffer, batchBytes),
      helpers, cutLines, [&](TestBatch& b) {
        EXPECT_EQ(b.offset, stored);
        if (inPlace) EXPECT_EQ(b.data, text.constData() + b.offset);
        stored += b.lines;
        if (stored < text.size()) EXPECT_EQ(b.data[b.lines - 1], '\n');
        lines.insert(lines.end(), b.read.begin(), b.read.end());
      });
  EXPECT_EQ(stored, text.size());
  return lines;
}

TEST(LineBatches, HelpersReadAsOneThreadAlone) {
  // Batch edges in the middle of lines, lines longer than a batch, inputs smaller than one
  // batch, empty and without a last line feed: the lines stored in order are the input's
  // lines, whoever read each batch, copied from a device or where they lie.
  std::mt19937 rng(96);
  const QByteArray random = randomLines(rng, 400000, true);
  const QByteArray noLastLineFeed = randomLines(rng, 100000, false);
  const struct {
    const char* name;
    QByteArray text;
    qsizetype batchBytes;
  } cases[] = {
      {"empty", QByteArray(), 64},
      {"one line without its line feed", "abc", 64},
      {"smaller than one batch", "one\ntwo\r\nthree\n", 4096},
      {"a line longer than the batch", QByteArray(1000, 'x') + "\nshort\n" + QByteArray(300, 'y'), 64},
      {"random, tiny batches", random, 7},
      {"random, small batches", random, 4096},
      {"random, the usual batches", random, linebatches::kBytes},
      {"random, one batch", random, 1 << 20},
      {"no last line feed, small batches", noLastLineFeed, 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> want;
    for (qsizetype start = 0; start < c.text.size();) {
      const qsizetype nl = c.text.indexOf('\n', start);
      const qsizetype end = nl < 0 ? c.text.size() : nl + 1;
      want.push_back(c.text.mid(start, end - start).toStdString());
      start = end;
    }
    for (const int helpers : {0, 1, 3})
      for (const bool inPlace : {false, true}) {
        SCOPED_TRACE(testing::Message() << helpers << " helpers" << (inPlace ? ", in place" : ""));
        EXPECT_EQ(readLines(c.text, c.batchBytes, helpers, inPlace), want);
      }
    if (HasFailure()) break;
  }
}

TEST(LineBatches, EachStoredBatchIsFinishedOnceBeforeItIsFilledAgain) {
  // Batches finished by helpers or here: each once, after its store and before its slot is
  // filled again; a drain in a store returns with every batch stored before it finished; all
  // are finished when the read returns.
  std::mt19937 rng(99);
  const QByteArray text = randomLines(rng, 300000, true);
  for (const int helpers : {0, 1, 3, helperthreads::kMaxHelpers}) {
    SCOPED_TRACE(testing::Message() << helpers << " helpers");
    struct Batch : TestBatch {
      std::atomic<int> stored{0}, finished{0};
      qint64 order = -1;  // of its last store
    };
    std::mutex mutex;
    std::vector<bool> finishedOrders;
    qint64 stores = 0;
    std::atomic<int> badFills{0};
    std::vector<std::string> lines;
    linebatches::readInOrder<Batch>(
        linebatches::Filler(text.constData(), text.size(), 4096), helpers,
        [&](Batch& b) {
          if (b.stored != b.finished) badFills++;
          cutLines(b);
        },
        [&](Batch& b, const std::function<void()>& drain) {
          EXPECT_EQ(b.stored.load(), b.finished.load());
          b.stored++;
          lines.insert(lines.end(), b.read.begin(), b.read.end());
          {
            const std::lock_guard lock(mutex);
            b.order = stores++;
            finishedOrders.push_back(false);
          }
          if (b.order % 5 == 4) {
            drain();
            const std::lock_guard lock(mutex);
            EXPECT_EQ(std::count(finishedOrders.begin(), finishedOrders.end() - 1, false), 0);
          }
        },
        [&](Batch& b) {
          b.finished++;
          const std::lock_guard lock(mutex);
          finishedOrders[size_t(b.order)] = true;
        });
    EXPECT_EQ(badFills.load(), 0);
    EXPECT_EQ(std::count(finishedOrders.begin(), finishedOrders.end(), false), 0);
    EXPECT_EQ(lines, readLines(text, 4096, 0));
  }
}

TEST(LineBatches, ASlotAHelperStillFinishesIsFilledWithoutItInMemoryAndOnceItIsDoneFromADevice) {
  // One helper, whose finishes wait until the caller has stored more batches after them: lines
  // in memory go on in another batch while the helper still finishes the slot's (two rings
  // further on, which the ring alone cannot reach); from a device, where the caller runs out of
  // batches to store while the next slot is still being finished, once every other batch of
  // the ring is stored and the finish is done. To the end of the input either way.
  std::mt19937 rng(100);
  const QByteArray text = randomLines(rng, 200000, true);
  const std::thread::id caller = std::this_thread::get_id();
  constexpr int kRing = 2 * 1 + 2;
  for (const bool inMemory : {true, false}) {
    SCOPED_TRACE(inMemory ? "in memory" : "from a device");
    const qint64 ahead = inMemory ? 2 * kRing : kRing;
    QByteArray copy = text;
    QBuffer buffer(&copy);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    std::mutex mutex;
    std::condition_variable storedMore;
    qint64 stored = 0;
    bool ended = false;
    std::atomic<int> timedOut{0};
    struct Batch : CountedBatch {
      qint64 order = -1;
    };
    std::vector<std::string> lines;
    linebatches::readInOrder<Batch>(
        inMemory ? linebatches::Filler(text.constData(), text.size(), 997) : linebatches::Filler(&buffer, 997), 1,
        cutLinesCounting,
        [&](Batch& b, const std::function<void()>&) {
          lines.insert(lines.end(), b.read.begin(), b.read.end());
          const std::lock_guard lock(mutex);
          b.order = stored++;
          ended = b.offset + b.lines == text.size();
          storedMore.notify_all();
        },
        [&](Batch& b) {
          if (std::this_thread::get_id() == caller) return;
          std::unique_lock lock(mutex);
          if (!storedMore.wait_for(lock, std::chrono::seconds(60), [&] { return ended || stored >= b.order + ahead; }))
            timedOut++;
        });
    EXPECT_EQ(timedOut.load(), 0);
    // The batches given to slots meanwhile were there before the read.
    EXPECT_EQ(madeOnceUnderWay(), 0);
    EXPECT_EQ(lines, readLines(text, 997, 0));
  }
}

// A read whose threads a test holds and lets go: its input, the thread that calls the read, and
// the lock and the condition the threads wait on.
struct HeldRead {
  HeldRead(unsigned seed, qsizetype bytes) {
    std::mt19937 rng(seed);
    text = randomLines(rng, bytes, true);
  }
  bool onCaller() const { return std::this_thread::get_id() == caller; }
  QByteArray text;
  const std::thread::id caller = std::this_thread::get_id();
  std::mutex mutex;
  std::condition_variable changed;
};

TEST(LineBatches, AHelperHeldInItsReadOfTheNextBatchToStoreHoldsUpNothingInMemory) {
  // The helper's first read waits until the caller has stored a batch after it, and the
  // caller's first store until the helper is held so: the caller reads the same lines itself
  // and stores them once, and the helper's read is not taken.
  HeldRead t(102, 200000);
  qint64 storedTo = 0;  // the input's bytes stored
  bool held = false;
  bool released = true;
  std::vector<std::string> lines;
  linebatches::readInOrder<CountedBatch>(
      linebatches::Filler(t.text.constData(), t.text.size(), 997), 1,
      [&](CountedBatch& b) {
        cutLinesCounting(b);
        if (t.onCaller()) return;
        std::unique_lock lock(t.mutex);
        if (held) return;
        held = true;
        t.changed.notify_all();
        const qint64 end = b.offset + b.lines;
        released = t.changed.wait_for(lock, std::chrono::seconds(60),
                                      [&] { return storedTo > end || storedTo == t.text.size(); });
      },
      [&](CountedBatch& b) {
        lines.insert(lines.end(), b.read.begin(), b.read.end());
        std::unique_lock lock(t.mutex);
        if (b.offset == 0) t.changed.wait_for(lock, std::chrono::seconds(60), [&] { return held; });
        storedTo = b.offset + b.lines;
        t.changed.notify_all();
      });
  // The batch the caller read the lines into again was there before the read.
  EXPECT_EQ(madeOnceUnderWay(), 0);
  EXPECT_TRUE(held);
  EXPECT_TRUE(released);
  EXPECT_EQ(lines, readLines(t.text, 997, 0));
}

// Whether the batch's read is told to stop within a minute.
bool toldToStop(const TestBatch& b) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!b.readDropped()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

TEST(LineBatches, OfTwoReadsOfTheSameLinesTheOneStillReadingIsToldToStop) {
  // The helper's first read is held until the caller reads the same lines again. Whichever of
  // the two is let finish first, the other is told to stop where it is, and the lines are
  // stored once, from the read that finished.
  for (const bool helperFirst : {true, false}) {
    SCOPED_TRACE(helperFirst ? "the helper first" : "the caller first");
    HeldRead t(104, 200000);
    qint64 heldAt = -1;  // the offset of the helper's first read
    bool callerReads = false, helperLetGo = false, stopped = false;
    std::vector<std::string> lines;
    linebatches::readInOrder<TestBatch>(
        linebatches::Filler(t.text.constData(), t.text.size(), 997), 1,
        [&](TestBatch& b) {
          std::unique_lock lock(t.mutex);
          if (t.onCaller()) {
            // The helper's first read is under way before the caller reads: the caller reads
            // those lines only again.
            const bool helperIn = t.changed.wait_for(lock, std::chrono::seconds(60), [&] { return heldAt >= 0; });
            if (!helperIn || b.offset != heldAt) {
              lock.unlock();
              cutLines(b);
              return;
            }
            callerReads = true;
            t.changed.notify_all();
            lock.unlock();
            cutLines(b);
            if (helperFirst) stopped = toldToStop(b);
            return;
          }
          if (heldAt >= 0) {
            lock.unlock();
            cutLines(b);
            return;
          }
          heldAt = b.offset;
          t.changed.notify_all();
          if (helperFirst) {
            helperLetGo = t.changed.wait_for(lock, std::chrono::seconds(60), [&] { return callerReads; });
            lock.unlock();
            cutLines(b);
          } else {
            lock.unlock();
            stopped = toldToStop(b);
          }
        },
        [&](TestBatch& b) { lines.insert(lines.end(), b.read.begin(), b.read.end()); });
    EXPECT_GE(heldAt, 0);
    if (helperFirst) EXPECT_TRUE(helperLetGo);
    EXPECT_TRUE(callerReads);
    EXPECT_TRUE(stopped);
    EXPECT_EQ(lines, readLines(t.text, 997, 0));
  }
}

TEST(LineBatches, TheBatchesAreGivenBackOnAHelperAfterTheRead) {
  // Giving back a ring's memory waits for every thread faulting pages in: the batches go on a
  // helper once the read has returned, every one of them.
  HeldRead t(103, 100000);
  int made = 0, destroyed = 0, destroyedHere = 0;
  struct Batch : TestBatch {
    std::function<void()> onDestroyed;
    ~Batch() {
      if (onDestroyed) onDestroyed();
    }
  };
  std::vector<std::string> lines;
  linebatches::readInOrder<Batch>(
      linebatches::Filler(t.text.constData(), t.text.size(), 997), 3,
      [&](Batch& b) {
        cutLines(b);
        const std::lock_guard lock(t.mutex);
        if (b.onDestroyed) return;
        made++;
        b.onDestroyed = [&] {
          const std::lock_guard lock(t.mutex);
          destroyed++;
          if (t.onCaller()) destroyedHere++;
          t.changed.notify_all();
        };
      },
      [&](Batch& b) { lines.insert(lines.end(), b.read.begin(), b.read.end()); });
  std::unique_lock lock(t.mutex);
  EXPECT_TRUE(t.changed.wait_for(lock, std::chrono::seconds(60), [&] { return destroyed == made; }));
  EXPECT_GT(made, 0);
  EXPECT_EQ(destroyedHere, 0);
  lock.unlock();
  EXPECT_EQ(lines, readLines(t.text, 997, 0));
}

TEST(LineBatches, HelpersTakeTheNextLinesInMemoryWhileTheCallerStores) {
  // The caller's first store waits until a whole ring of batches has been read: with the
  // caller held there, the helper has to fill the batches after the ones filled for it.
  HeldRead t(101, 200000);
  constexpr int kRing = 2 * 1 + 2;
  int read = 0;
  bool first = true, ringRead = false;
  std::vector<std::string> lines;
  linebatches::readInOrder<TestBatch>(
      linebatches::Filler(t.text.constData(), t.text.size(), 997), 1,
      [&](TestBatch& b) {
        cutLines(b);
        const std::lock_guard lock(t.mutex);
        read++;
        t.changed.notify_all();
      },
      [&](TestBatch& b) {
        lines.insert(lines.end(), b.read.begin(), b.read.end());
        if (!first) return;
        first = false;
        std::unique_lock lock(t.mutex);
        ringRead = t.changed.wait_for(lock, std::chrono::seconds(60), [&] { return read >= kRing; });
      });
  EXPECT_TRUE(ringRead);
  EXPECT_EQ(lines, readLines(t.text, 997, 0));
}

TEST(LineBatches, AFailingReadOrStoreEndsTheReadWithItsErrorAfterTheBatchesBefore) {
  std::mt19937 rng(97);
  const QByteArray text = randomLines(rng, 300000, true);
  const struct {
    const char* name;
    bool inStore;
    qint64 failAt;  // the first batch that reaches this byte fails
  } cases[] = {
      {"a read fails", false, 150000},
      {"a store fails", true, 150000},
      {"the last store fails", true, text.size() - 1},
  };
  for (const auto& c : cases)
    for (const int helpers : {0, 1, 3}) {
      SCOPED_TRACE(testing::Message() << c.name << ", " << helpers << " helpers");
      QByteArray copy = text;
      QBuffer buffer(&copy);
      ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
      qint64 stored = 0, failedStore = -1;
      EXPECT_THROW(linebatches::readInOrder<TestBatch>(
                       linebatches::Filler(&buffer, 4096), helpers,
                       [&](TestBatch& b) {
                         if (!c.inStore && b.offset >= c.failAt) throw std::runtime_error("unreadable");
                         cutLines(b);
                       },
                       [&](TestBatch& b) {
                         EXPECT_EQ(b.offset, stored);
                         EXPECT_LT(failedStore, 0);  // nothing stored after a failed store
                         if (!c.inStore) EXPECT_LT(b.offset, c.failAt);
                         if (c.inStore && b.offset + b.lines > c.failAt) {
                           failedStore = b.offset;
                           throw std::runtime_error("no room");
                         }
                         stored += b.lines;
                       }),
                   std::runtime_error);
      // Every batch before the first failing one.
      if (c.inStore)
        EXPECT_EQ(stored, failedStore);
      else
        EXPECT_GE(stored, c.failAt);
    }
}

TEST(HelperThreads, WorkGoesOnAloneWhileEveryHelperIsHeld) {
  // No helper runs: what asks for them does all of the work itself and never waits for one.
  struct Held {
    std::mutex mutex;
    std::condition_variable changed;
    int held = 0, left = 0;
    bool released = false;
  };
  const auto h = std::make_shared<Held>();
  const auto hold = [h] {
    std::unique_lock lock(h->mutex);
    h->held++;
    h->changed.notify_all();
    h->changed.wait(lock, [&] { return h->released; });
    h->left++;
    h->changed.notify_all();
  };
  for (int held = 0; held < helperthreads::kThreads; held += helperthreads::kMaxHelpers)
    helperthreads::offer(hold, std::min(helperthreads::kMaxHelpers, helperthreads::kThreads - held));
  struct Release {
    Held& h;
    void now() {
      std::unique_lock lock(h.mutex);
      h.released = true;
      h.changed.notify_all();
      h.changed.wait(lock, [this] { return h.left == helperthreads::kThreads; });
    }
    ~Release() { now(); }
  } release{*h};
  {
    std::unique_lock lock(h->mutex);
    h->changed.wait(lock, [&] { return h->held == helperthreads::kThreads; });
  }

  const std::thread::id here = std::this_thread::get_id();
  std::vector<std::thread::id> by(64);
  helperthreads::share(by.size(), helperthreads::kMaxHelpers, [&](size_t i) { by[i] = std::this_thread::get_id(); });
  EXPECT_EQ(size_t(std::count(by.begin(), by.end(), here)), by.size());

  std::mt19937 rng(98);
  const QByteArray text = randomLines(rng, 200000, true);
  EXPECT_EQ(readLines(text, 4096, helperthreads::kMaxHelpers), readLines(text, 4096, 0));

  // Lists reserved with their blocks faulted in by helpers that do not come.
  sampleblocks::Reservations reservations({{300000, 300000}, {600000}});
  std::vector<QList<TelemetryItem>> lists(3);
  for (size_t g = 0; g < 2; g++) {
    std::vector<sampleblocks::Request> requests;
    for (size_t i = g * 2; i < (g == 0 ? 2 : 3); i++) requests.push_back({&lists[i], i < 2 ? 300000 : 600000});
    reservations.reserve(g, requests.data(), requests.size());
  }
  // Groups reserved without a helper of their own, side by side.
  sampleblocks::Reservations apart({{300000}, {300000}}, false);
  std::vector<QList<TelemetryItem>> apartLists(2);
  helperthreads::share(2, helperthreads::kMaxHelpers, [&](size_t g) {
    const sampleblocks::Request request{&apartLists[g], 300000};
    apart.reserve(g, &request, 1);
  });
  for (const QList<TelemetryItem>& items : apartLists) EXPECT_GE(sampleblocks::roomAtEnd(items), 300000);

  // Work for idle helpers and memory to free are left to them: neither waits.
  struct Idle {
    std::mutex mutex;
    std::condition_variable changed;
    bool done = false;
  };
  const auto idle = std::make_shared<Idle>();
  helperthreads::offerIdle([idle] {
    const std::lock_guard lock(idle->mutex);
    idle->done = true;
    idle->changed.notify_all();
  });
  sampleblocks::freeAside(sampleblocks::allocate(sampleblocks::kFromBytes), sampleblocks::kFromBytes);
  {
    const std::lock_guard lock(idle->mutex);
    EXPECT_FALSE(idle->done);
  }

  QList<TelemetryItem> aside;
  const sampleblocks::Request request{&aside, 900000};
  sampleblocks::reserveAllAside(&request, 1);
  for (QList<TelemetryItem>* items : {&lists[0], &lists[1], &lists[2], &aside}) {
    const qsizetype room = sampleblocks::roomAtEnd(*items);
    EXPECT_GE(room, items == &aside ? 900000 : items == &lists[2] ? 600000 : 300000);
    for (qsizetype k = 0; k < room; k += 1000) items->append(TelemetryItem(TelemetryItem::Int16, 0, int(k), k));
    EXPECT_EQ(items->size(), (room + 999) / 1000);
  }
  release.now();
  // Once the helpers are free again, the idle work is done.
  std::unique_lock lock(idle->mutex);
  idle->changed.wait(lock, [&] { return idle->done; });
}

}  // namespace
