// The still-screen tests of both generations: a form that counts its drawings (the printing
// into a digest alone draws nothing) and the scripted changes a run makes.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include "screen.h"

// The frame the screen shows now as one number: frames that read the same give the same.
inline size_t shownFrameDigest() {
  const hal::FrameBuffer& frame = testhost::screen::frame();
  return std::hash<std::string_view>()(
      std::string_view(reinterpret_cast<const char*>(frame.displayBuffer()), hal::kScreenBytes));
}

template <class Page>
class CountedPage : public Page {
public:
  explicit CountedPage(bool compared) : compared(compared) {}
  void printForm(DisplayAdapter* surface) override {
    if (!DisplayAdapter::digest) ++drawings;
    Page::printForm(surface);
  }
  // Drawn whole every period when not compared; else as the form says.
  bool comparedBeforeDrawing() override { return compared && Page::comparedBeforeDrawing(); }
  bool compared;
  int drawings = 0;
};

// A change a run's script makes before a tick, by name.
struct ScriptedChange {
  unsigned tick;
  const char* what;
};
