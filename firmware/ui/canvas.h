// A component that draws through a callback of its owner: the drawing surface is the
// component's box. It takes no keys; its size is set by the form that builds it.
#pragma once

#include "ui/component.h"
#include "ui/display.h"

class Canvas : public FormComponent {
public:
  Delegate<void(DisplayAdapter*)> draw;

  Canvas(Delegate<void(DisplayAdapter*)> callback, int16_t width, int16_t height) : draw(callback) {
    fixedWidth = width;
    fixedHeight = height;
  }
  void printComponent(DisplayAdapter* surface, bool) override {
    if (surface) draw(surface);
  }
};
