// A few threads kept for the whole program that help a thread with work it does itself: a
// helper only takes parts of the work that nobody has taken yet, so a helper the scheduler does
// not run never delays the thread it helps, and nobody waits for a helper that has not started.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

namespace helperthreads {

// At most this many helpers for one piece of work, whatever the machine. Where other programs
// keep every core busy, each runnable thread gets about the same share of the machine, so a
// few more helpers than the work would need on a quiet machine still pay.
constexpr int kMaxHelpers = 10;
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

}  // namespace helperthreads
