// A few threads kept for the whole program that help a thread with work it does itself: a
// helper only takes parts of the work that nobody has taken yet, so a helper the scheduler does
// not run never delays the thread it helps, and nobody waits for a helper that has not started.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <new>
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

// For tests: called with each part of RedoneParts before it is done, on a helper that has
// taken it (true) or on the calling thread (false); a helper held there is one the scheduler
// does not run. Null: none.
void setPartHook(void (*hook)(bool helper));
void partHook(bool helper);

// Parts of work that only reads what the function holds, whose results the calling thread
// takes one at a time with result(i), each once, in any order: helpers do the parts nobody has
// taken, from the second on (the first is the caller's), and a part a helper has taken but not
// finished when it is asked for is done again here instead of waiting for it; whichever finishes
// first counts, and a helper's late result is dropped. Helpers may still run the work after the
// caller is done: the function, and whatever it holds, lives until the last of them leaves it.
template <class Result>
class RedoneParts {
public:
  RedoneParts(size_t count, int helpers, std::function<Result(size_t)> work) : parts(std::make_shared<Parts>()) {
    parts->work = std::move(work);
    parts->count = count;
    parts->steps.reset(new std::atomic<int>[count]);
    for (size_t i = 0; i < count; i++) parts->steps[i].store(Free, std::memory_order_relaxed);
    parts->helped.resize(count);
    helpers = int(std::min<size_t>(size_t(std::max(helpers, 0)), count > 0 ? count - 1 : 0));
    if (helpers == 0) return;
    try {
      offer([p = parts] { p->help(); }, helpers);
    } catch (const std::bad_alloc&) {
      // Helpers asked for before it may still come: the parts are done here all the same.
    }
  }
  RedoneParts(const RedoneParts&) = delete;
  RedoneParts& operator=(const RedoneParts&) = delete;

  // The result of part i: a helper's where it has finished the part, else the part done here.
  Result result(size_t i) {
    int step = parts->steps[i].load(std::memory_order_acquire);
    for (;;) {
      if (step == Done) return std::move(parts->helped[i]);
      // Not taken or not finished: done here, unless a helper takes or finishes it meanwhile
      // (step then holds where it is).
      if (parts->steps[i].compare_exchange_strong(step, Here, std::memory_order_acquire)) {
        partHook(false);
        return parts->work(i);
      }
    }
  }
  // Does here, in turn, every part after the first that no helper has taken yet, giving its
  // result to done(i, result).
  template <class Take>
  void takeUntaken(Take&& done) {
    for (size_t i; (i = parts->next.fetch_add(1, std::memory_order_relaxed)) < parts->count;) {
      int free = Free;
      if (parts->steps[i].compare_exchange_strong(free, Here, std::memory_order_relaxed)) {
        partHook(false);
        done(i, parts->work(i));
      }
    }
  }

private:
  enum Step : int { Free, Taken, Done, Here };
  struct Parts {
    std::function<Result(size_t)> work;
    size_t count = 0;
    std::atomic<size_t> next{1};  // the first part is the caller's
    std::unique_ptr<std::atomic<int>[]> steps;
    std::vector<Result> helped;  // a helper's result, read once its step is Done

    void help() {
      for (size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < count;) {
        int free = Free;
        if (!steps[i].compare_exchange_strong(free, Taken, std::memory_order_relaxed)) continue;
        try {
          partHook(true);
          helped[i] = work(i);
        } catch (...) {  // left Taken: the caller does it again and meets the error itself
          continue;
        }
        int taken = Taken;
        steps[i].compare_exchange_strong(taken, Done, std::memory_order_release, std::memory_order_relaxed);
      }
    }
  };
  std::shared_ptr<Parts> parts;
};

// The results of work(i) for every i below count, for work that only reads what the function
// holds: the calling thread takes the parts no helper has taken, then does again each part a
// helper has taken and not finished instead of waiting for it (RedoneParts).
template <class Result>
std::vector<Result> shareRedone(size_t count, int helpers, std::function<Result(size_t)> work) {
  std::vector<Result> results(count);
  if (std::min<size_t>(size_t(std::max(helpers, 0)), count > 0 ? count - 1 : 0) == 0) {
    for (size_t i = 0; i < count; i++) results[i] = work(i);
    return results;
  }
  RedoneParts<Result> parts(count, helpers, std::move(work));
  std::vector<char> here(count);
  results[0] = parts.result(0);
  parts.takeUntaken([&](size_t i, Result&& r) {
    results[i] = std::move(r);
    here[i] = 1;
  });
  for (size_t i = 1; i < count; i++)
    if (!here[i]) results[i] = parts.result(i);
  return results;
}

}  // namespace helperthreads
