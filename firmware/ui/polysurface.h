// What the polygon renderer takes from this generation's drawing surface and pictures.
#pragma once

#include "runtime/media.h"
#include "ui/display.h"

namespace polysurface {
inline void attach(DisplayAdapter* surface, agg::rendering_buffer& buffer) {
  surface->attachBuffer(buffer);
}
inline unsigned bitsPerPixel(const Media::MediaImage& picture) { return picture.depth; }
}  // namespace polysurface
