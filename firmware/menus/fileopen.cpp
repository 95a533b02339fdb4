// The hand-over of the model file dialog between the firmware thread and the host window.
#include <mutex>
#include <string>
#include <string.h>

#include "hal/hal.h"

std::atomic<bool> fileOpenRequest{false};

namespace {
std::mutex nameLock;
std::string chosenName;
}  // namespace

void setFileOpenName(const char* path) {
  std::lock_guard<std::mutex> hold(nameLock);
  chosenName.assign(path ? path : "");
}

int getFileOpenName(char* out, unsigned size) {
  std::lock_guard<std::mutex> hold(nameLock);
  if (!out || size == 0) return -1;
  // The terminating zero needs room too: a name of 10 characters takes a size of 11. A name that
  // does not fit gives an empty string and -1, not a shortened name.
  if (chosenName.size() + 1 > size) {
    out[0] = 0;
    return -1;
  }
  memcpy(out, chosenName.c_str(), chosenName.size() + 1);
  return int(chosenName.size());
}

int requestFileOpen(char* out, unsigned size, bool (*stop)()) {
  // The old name is cleared before the flag is raised, so if no new one is set the result is an
  // empty name of length 0.
  setFileOpenName("");
  fileOpenRequest.store(true);
  while (fileOpenRequest.load()) {
    // Without a stop callback the wait ends only when another thread lowers the flag.
    if (stop && stop()) {
      fileOpenRequest.store(false);
      if (out && size) out[0] = 0;
      return -1;
    }
    txSleep(1);
  }
  return getFileOpenName(out, size);
}
