// What the form walks of both generations share: the step a walk is at, kept where a crash
// report can print it without allocating, the report itself (from the sanitizers' death
// callback, or from the signal handler of a crash without them), and class names as text.
#pragma once

#include <cxxabi.h>
#include <signal.h>
#include <string.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

// The sanitizers call this before they end the process (weak: absent without them).
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace walkreport {

constexpr size_t kStepSize = 1024;

// The step being taken; empty while no walk runs.
inline char* stepText() {
  static char text[kStepSize] = "";
  return text;
}

inline void setStep(const std::string& step) { snprintf(stepText(), kStepSize, "%s", step.c_str()); }

// Adds to the step ("after ENTER").
inline void appendStep(const std::string& more) {
  const size_t used = strlen(stepText());
  snprintf(stepText() + used, kStepSize - used, "%s", more.c_str());
}

inline void clearStep() { stepText()[0] = 0; }

inline void printStep() {
  if (!stepText()[0]) return;
  static const char head[] = "\nform walk: died at ";
  ssize_t r = write(2, head, sizeof head - 1);
  r = write(2, stepText(), strlen(stepText()));
  r = write(2, "\n", 1);
  (void)r;
}

inline void onSignal(int sig) {
  printStep();
  signal(sig, SIG_DFL);
  raise(sig);
}

// Names the step in the report of a crash or a sanitizer finding.
inline void installDeathReport() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  if (__sanitizer_set_death_callback) {
    __sanitizer_set_death_callback(printStep);
  } else {
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) signal(sig, onSignal);
  }
}

inline std::string demangled(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                               std::free);
  return status == 0 && plain ? plain.get() : type.name();
}

}  // namespace walkreport
