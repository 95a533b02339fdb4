// A few threads kept for the whole program that help a thread with work it does itself: a
// helper only takes parts of the work that nobody has taken yet, so a helper the scheduler does
// not run never delays the thread it helps, and nobody waits for a helper that has not started.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace helperthreads {

// At most this many helpers for one piece of work, whatever the machine. Where other programs
// keep every core busy, each runnable thread gets about the same share of the machine, so a
// few more helpers than the work would need on a quiet machine still pay.
constexpr int kMaxHelpers = 14;
// The helpers' threads: room for two pieces of work at once (lines read while memory is
// faulted in).
constexpr int kThreads = 2 * kMaxHelpers;

// The helpers a thread may ask for: one core fewer than the machine has, at most kMaxHelpers,
// and no more than setLimit() allows.
int available();
// Limits the helpers for the whole program (0: every thread works alone); negative gives back
// the default.
void setLimit(int helpers);

// Starts the threads for two pieces of work of the helpers available() allows now, where a
// program is to ask for them soon: a thread started while others fault memory in costs the one
// who asks for it the better part of a millisecond.
void prepare();
// The helpers' threads started so far.
int threads();

// Runs task on up to count helpers, each once, whenever they get to it (after the caller may have
// returned: a task holds what it needs and finds out for itself that nothing is left).
void offer(std::function<void()> task, int count);

// Runs task once on a helper when no work offered is waiting (memory to give back and the
// like); here where there is no helper.
void offerIdle(std::function<void()> task);

// work(context, i) for every i below count, each once: the calling thread takes the next i
// after i until none is left, up to `helpers` helpers take them beside it. Returns when all are
// done; an exception of a part is thrown here (the first one), once the parts taken are done.
void share(size_t count, int helpers, void (*work)(void*, size_t), void* context);
template <class Work>
void share(size_t count, int helpers, Work&& work) {
  share(count, helpers, [](void* w, size_t i) { (*static_cast<std::remove_reference_t<Work>*>(w))(i); },
        static_cast<void*>(&work));
}

// The results of work(i) for every i below count, for work that only reads what the function
// holds: the calling thread takes the next i after i as share() does, then does again each part
// a helper has taken and not finished instead of waiting for it, and a helper's late result is
// dropped. Helpers may still run the work after this returns: the function, and whatever it
// holds, lives until the last of them leaves it.
template <class Result>
std::vector<Result> shareRedone(size_t count, int helpers, std::function<Result(size_t)> work) {
  helpers = int(std::min<size_t>(size_t(std::max(helpers, 0)), count > 0 ? count - 1 : 0));
  std::vector<Result> results(count);
  if (helpers == 0) {
    for (size_t i = 0; i < count; i++) results[i] = work(i);
    return results;
  }
  enum Step : int { Free, Taken, Done, Redone };
  struct Parts {
    std::function<Result(size_t)> work;
    size_t count = 0;
    std::atomic<size_t> next{0};
    std::unique_ptr<std::atomic<int>[]> steps;
    std::vector<Result> helped;  // a helper's result, read once its step is Done
  };
  const auto parts = std::make_shared<Parts>();
  parts->work = std::move(work);
  parts->count = count;
  parts->steps.reset(new std::atomic<int>[count]);
  for (size_t i = 0; i < count; i++) parts->steps[i].store(Free, std::memory_order_relaxed);
  parts->helped.resize(count);
  try {
    offer(
        [parts] {
          for (size_t i; (i = parts->next.fetch_add(1, std::memory_order_relaxed)) < parts->count;) {
            int free = Free;
            if (!parts->steps[i].compare_exchange_strong(free, Taken, std::memory_order_relaxed)) continue;
            try {
              parts->helped[i] = parts->work(i);
            } catch (...) {  // left Taken: the caller does it again and meets the error itself
              continue;
            }
            int taken = Taken;
            parts->steps[i].compare_exchange_strong(taken, Done, std::memory_order_release, std::memory_order_relaxed);
          }
        },
        helpers);
  } catch (const std::bad_alloc&) {
    // Helpers asked for before it may still come: the parts are taken here all the same.
  }
  for (size_t i; (i = parts->next.fetch_add(1, std::memory_order_relaxed)) < count;) {
    parts->steps[i].store(Redone, std::memory_order_relaxed);
    results[i] = parts->work(i);
  }
  for (size_t i = 0; i < count; i++) {
    int step = parts->steps[i].load(std::memory_order_acquire);
    while (step != Redone) {
      if (step == Done) {
        results[i] = parts->helped[i];
        break;
      }
      // Not finished: done here, unless a helper takes or finishes it meanwhile (step then
      // holds where it is).
      if (parts->steps[i].compare_exchange_strong(step, Redone, std::memory_order_acquire)) {
        results[i] = parts->work(i);
        break;
      }
    }
  }
  return results;
}

}  // namespace helperthreads
