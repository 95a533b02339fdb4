// Layout regressions: a whole frame compared with a reference PNG made by this code.
// KORVAN_UPDATE_REFERENCES=1 in the environment writes the references instead of comparing.
#pragma once

#include <stdlib.h>

#include <string>

#include "screen.h"

inline ::testing::AssertionResult layoutMatches(const std::string& name) {
  const std::string reference = std::string(KORVAN_TEST_DATA) + "/layout/" + name + ".png";
  const char* update = getenv("KORVAN_UPDATE_REFERENCES");
  if (update && *update && *update != '0') {
    if (testhost::screen::savePng(reference)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "cannot write " << reference;
  }
  return testhost::screen::matchesPng(reference);
}
