// The check of the hook tables that the layers above fill at start-up: which entries the
// firmware calls are still unfilled, and what a call of an unfilled entry does (it names the
// entry on the standard error and ends the program: nothing runs without its layer).
#pragma once

struct HookReport {
  static constexpr int kMaxNames = 96;
  const char* names[kMaxNames] = {};
  int count = 0;

  void unfilled(const char* name) {
    if (count < kMaxNames) names[count++] = name;
  }
  // The entry holds no function.
  template <typename F>
  void need(F entry, const char* name) {
    if (!entry) unfilled(name);
  }
  // The entry still holds its stand-in (or none).
  template <typename F>
  void needOther(F entry, F standIn, const char* name) {
    if (!entry || entry == standIn) unfilled(name);
  }
  bool empty() const { return count == 0; }
};

[[noreturn]] void unfilledHookCalled(const char* name);
