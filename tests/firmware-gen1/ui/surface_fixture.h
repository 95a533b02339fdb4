// Form tests that draw single components into surfaces of the screen.
#pragma once

#include "forms_fixture.h"
#include "ui/displayadapter.h"

class SurfaceTest : public Gen1FormsTest {
protected:
  void SetUp() override {
    Gen1FormsTest::SetUp();
    root = new DisplayAdapter(display);
    background = testhost::screen::pixel(0, 0);
  }
  void TearDown() override {
    delete root;
    Gen1FormsTest::TearDown();
  }
  // Draws a component into a surface at (x, y) of w x h.
  void draw(FormComponent* box, int x, int y, int w, int h, bool focused = false) {
    DisplayAdapter a(root);
    a.setDimensions(int16_t(x), int16_t(y), uint16_t(w), uint16_t(h));
    box->printComponent(&a, focused);
  }
  DisplayAdapter* root = nullptr;
  uint32_t background = 0;
};
