// What the polygon renderer takes from the first generation's surfaces and pictures: a
// surface hands its area of the draw buffer over by pointer, a picture names its depth bpp.
#pragma once

#include "runtime/media.h"
#include "ui/displayadapter.h"

namespace polysurface {
inline void attach(DisplayAdapter* surface, agg::rendering_buffer& buffer) {
  surface->attachBuffer(&buffer);
}
inline unsigned bitsPerPixel(const Media::MediaImage& picture) { return picture.bpp; }
}  // namespace polysurface
