// Drawing helpers that the main screen's window files share: positions inside a window are
// relative to its area; values end at x 145.
#pragma once

#include "runtime/font.h"
#include "system-screens/mainpagelayout.h"
#include "ui/displayadapter.h"
#include "ui/form.h"

constexpr int kPageRightEdge = 145;

inline int pageTextWidth(const char* t, Font_Enum font) {
  return Font::getFontWidth(Font_Enum(font & 7), t, -1);
}

// Text right-aligned at x; its left edge.
inline int pageRightAligned(DisplayAdapter* a, int x, int y, const char* t, Font_Enum font) {
  const int left = x - pageTextWidth(t, font);
  a->string(left, y, t, font);
  return left;
}

inline bool itemIsBig(const DisplayedItem& item) { return (item.flags & 0x08) != 0; }

// A window's title on its title bar, then the value colour.
inline void pageWindowTitle(DisplayAdapter* a, const char* t) {
  Form::setColor(a, 3);
  a->string(8, 8, t, FONT_10x12_BOLD);
  Form::setColor(a, 1);
}
