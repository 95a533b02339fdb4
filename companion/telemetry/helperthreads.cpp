#include "telemetry/helperthreads.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <exception>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include <semaphore.h>

namespace helperthreads {

namespace {

std::atomic<int> limit{-1};
std::atomic<void (*)(bool)> hookOfParts{nullptr};

// The helpers and the tasks offered to them. Never destroyed: its threads wait for tasks until
// the program ends. A task offered is counted in a semaphore, not told through a condition
// variable: a broadcast may wait for the threads it woke before to have run, and the thread
// that offers work must never wait for a helper.
struct Pool {
  std::mutex mutex;
  sem_t offered;  // a count a task
  std::deque<std::function<void()>> tasks;
  std::deque<std::function<void()>> idleTasks;  // taken when no task waits
  int threads = 0;
  int free = 0;  // threads that run no task

  Pool() { sem_init(&offered, 0, 0); }

  void run() {
    // The thread's own heap is made here, before any task: making it maps memory, which waits
    // for every thread faulting pages in.
    void* volatile first = std::malloc(1);
    std::free(first);
    for (;;) {
      while (sem_wait(&offered) != 0) {
      }
      std::unique_lock lock(mutex);
      std::deque<std::function<void()>>& from = tasks.empty() ? idleTasks : tasks;
      std::function<void()> task = std::move(from.front());
      from.pop_front();
      free--;
      lock.unlock();
      task();
      task = nullptr;
      lock.lock();
      free++;
    }
  }
};

Pool& pool() {
  static Pool* const p = new Pool;
  return *p;
}

// Parts of one share() taken by the caller and the helpers; helpers that come late find the
// counter past the end and touch nothing else.
struct Parts {
  size_t count = 0;
  void (*work)(void*, size_t) = nullptr;
  void* context = nullptr;
  std::atomic<size_t> next{0};
  std::mutex mutex;
  std::condition_variable finished;
  size_t done = 0;
  std::exception_ptr error;

  void take() {
    for (size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < count;) {
      std::exception_ptr failed;
      try {
        work(context, i);
      } catch (...) {
        failed = std::current_exception();
      }
      bool last;
      {
        const std::lock_guard lock(mutex);
        if (failed && !error) error = failed;
        last = ++done == count;
      }
      if (last) finished.notify_all();
    }
  }
};

}  // namespace

int available() {
  static const int cores = int(std::max(std::thread::hardware_concurrency(), 1u));
  int helpers = std::min(cores - 1, kMaxHelpers);
  const int most = limit.load(std::memory_order_relaxed);
  if (most >= 0) helpers = std::min(helpers, most);
  return helpers;
}

void setPartHook(void (*hook)(bool helper)) { hookOfParts.store(hook, std::memory_order_release); }

void partHook(bool helper) {
  if (void (*const hook)(bool) = hookOfParts.load(std::memory_order_acquire)) hook(helper);
}

void setLimit(int helpers) { limit.store(helpers < 0 ? -1 : helpers, std::memory_order_relaxed); }

namespace {

// Under the pool's lock: a thread more, free for a task; false where the system has none to
// spare (the ones there are take the tasks in turn).
bool startThread(Pool& p) {
  try {
    std::thread([&p] { p.run(); }).detach();
  } catch (const std::system_error&) {
    return false;
  }
  p.threads++;
  p.free++;
  return true;
}

// Queues count copies of the task and wakes a thread for each.
void push(std::function<void()> task, int count, bool idle) {
  Pool& p = pool();
  std::deque<std::function<void()>>& queue = idle ? p.idleTasks : p.tasks;
  int pushed = 0;
  {
    const std::lock_guard lock(p.mutex);
    try {
      // The last one moved in: a copy left here would be destroyed on this thread after a helper
      // ran the task, and with it whatever the task holds last.
      for (; pushed < count; pushed++) queue.push_back(pushed + 1 == count ? std::move(task) : task);
    } catch (const std::bad_alloc&) {
      if (pushed == 0) throw;
    }
    // Threads for the tasks that no waiting one takes.
    while (p.threads < kThreads && size_t(p.free) < p.tasks.size() + p.idleTasks.size() && startThread(p)) {
    }
  }
  for (int i = 0; i < pushed; i++) sem_post(&p.offered);
}

}  // namespace

void prepare() {
  Pool& p = pool();
  // Room for two pieces of work: a thread started later maps its stack and heap while the work
  // faults memory in.
  const int wanted = std::min(2 * available(), kThreads);
  const std::lock_guard lock(p.mutex);
  while (p.threads < wanted && startThread(p)) {
  }
}

int threads() {
  Pool& p = pool();
  const std::lock_guard lock(p.mutex);
  return p.threads;
}

void offer(std::function<void()> task, int count) {
  count = std::min(count, kMaxHelpers);
  if (count > 0) push(std::move(task), count, false);
}

void offerIdle(std::function<void()> task) {
  if (available() == 0) {
    task();
    return;
  }
  push(std::move(task), 1, true);
}

void share(size_t count, int helpers, void (*work)(void*, size_t), void* context) {
  helpers = int(std::min<size_t>(size_t(std::max(helpers, 0)), count > 0 ? count - 1 : 0));
  if (helpers == 0) {
    for (size_t i = 0; i < count; i++) work(context, i);
    return;
  }
  const auto parts = std::make_shared<Parts>();
  parts->count = count;
  parts->work = work;
  parts->context = context;
  try {
    offer([parts] { parts->take(); }, helpers);
  } catch (const std::bad_alloc&) {
    // Helpers asked for before it may still come: the parts are taken here all the same.
  }
  parts->take();
  std::unique_lock lock(parts->mutex);
  // Only parts a running helper has taken are left.
  parts->finished.wait(lock, [&] { return parts->done == count; });
  if (parts->error) std::rethrow_exception(parts->error);
}

}  // namespace helperthreads
