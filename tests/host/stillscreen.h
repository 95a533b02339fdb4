// The still-screen tests of both generations: a main screen that counts its drawings (the
// printing into a digest draws nothing) and the scripted changes a run makes.
#pragma once

template <class Page>
class CountedPage : public Page {
public:
  explicit CountedPage(bool compared) : compared(compared) {}
  void printForm(DisplayAdapter* surface) override {
    if (!DisplayAdapter::digest) ++drawings;
    Page::printForm(surface);
  }
  bool comparedBeforeDrawing() override { return compared; }
  bool compared;
  int drawings = 0;
};

// A change a run's script makes before a tick, by name.
struct ScriptedChange {
  unsigned tick;
  const char* what;
};
