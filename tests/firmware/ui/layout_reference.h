// Layout regressions: the frame compared with a reference PNG of tests/firmware/ui/data/layout
// made by this code. With KORVAN_UPDATE_REFERENCES=1 in the environment the frame is written
// as the new reference instead (look at it before committing it).
#pragma once

#include <stdlib.h>

#include <string>

#include "screen.h"

inline ::testing::AssertionResult matchesLayout(const std::string& name) {
  const std::string path = std::string(KORVAN_TEST_DATA) + "/layout/" + name + ".png";
  const char* update = getenv("KORVAN_UPDATE_REFERENCES");
  if (update && *update == '1') {
    if (!testhost::screen::savePng(path))
      return ::testing::AssertionFailure() << "cannot write " << path;
    return ::testing::AssertionSuccess();
  }
  return testhost::screen::matchesPng(path);
}
