#include "ui/frame.h"

#include "runtime/fwmath.h"
#include "ui/display.h"
#include "ui/link.h"
#include "ui/row.h"
#include "ui/scrollrule.h"
#include "ui/theme.h"

namespace {
int clipWidth(const DisplayAdapter& s) { return s.clipX2() - s.clipX1() + 1; }
int clipHeight(const DisplayAdapter& s) { return s.clipY2() - s.clipY1() + 1; }
}  // namespace

Frame::Frame(int16_t width, int16_t frameMargin, bool scrollable, bool focusable)
    : options(scrollable ? OPTION_SCROLLABLE : 0) {
  fixedWidth = width;
  fixedHeight = -1;
  margin = uint8_t(frameMargin);
  flags = focusable ? FLAG_FOCUSABLE : 0;
  visibility = VISIBLE;
  focusIndex = -1;
  tag = -1;
}

// The children go first, while this frame is still whole.
Frame::~Frame() { clearComponents(); }

void Frame::clearComponents() {
  for (int i = 0; i < children.count; ++i) {
    FormComponent* c = children.data[i];
    c->parent = nullptr;
    delete c;
  }
  children.count = 0;
  focusIndex = -1;
  listBeneath = nullptr;
}

int Frame::addComponent(FormComponent* child) {
  if (!child) return 1;
  child->parent = this;
  const uint16_t before = children.count;
  children.append(child);
  return children.count == before + 1 ? 0 : 1;
}

FormComponent* Frame::getComponent(int index) {
  return index >= 0 && index < children.count ? children.data[index] : nullptr;
}

bool Frame::setFocus(bool focus, int index) {
  if (index < 0 || index >= children.count) return false;
  if (!focus) {
    clearFocus();
    return true;
  }
  if (index == focusIndex) return true;
  return children.data[index]->setFocus();
}

void Frame::setLayout(FrameLayout newLayout, int16_t p0, int16_t p1, int16_t p2, int16_t p3) {
  layout = newLayout;
  layoutParams[0] = p0;
  layoutParams[1] = p1;
  layoutParams[2] = p2;
  layoutParams[3] = p3;
}

void Frame::setBorder(BorderType type, uint32_t outline, bool outlineIsRole, uint32_t fill,
                      bool fillIsRole) {
  border = uint32_t(type);
  if (outlineIsRole) border |= BORDER_COLOR_IS_ROLE;
  if (fillIsRole) border |= BORDER_FILL_IS_ROLE;
  borderColor = outline;
  fillColor = fill;
}

FormComponent* Frame::selectWhere(int from, int to, bool (*pred)(FormComponent*)) {
  const int n = children.count;
  if (n == 0 || !pred) return nullptr;
  from = imax(0, imin(from, n - 1));
  to = imax(0, imin(to, n - 1));
  const int step = to >= from ? 1 : -1;
  for (int i = from;; i += step) {
    if (pred(children.data[i])) return children.data[i];
    if (i == to) break;
  }
  return nullptr;
}

namespace {
// A child takes the focus: itself when focusable, else its first focusable descendant.
bool takesFocus(FormComponent* c) {
  if (!c->isVisible()) return false;
  if (c->hasFocus() || c->hasFocusInside()) return true;
  return c->isFocusable() ? c->setFocus() : c->focusNext();
}
}  // namespace

bool Frame::focusFront(int index) {
  if (index < 0 || index >= children.count) return false;
  return selectWhere(index, children.count - 1, takesFocus) != nullptr;
}

bool Frame::focusBack(int index) {
  if (index <= 0 || children.count == 0) return false;
  return selectWhere(index - 1, 0, takesFocus) != nullptr;
}

int16_t Frame::childHeight(int index) const {
  return heightOf(children.data[index]);
}

int16_t Frame::getColumnsTop(int16_t columns, int index) const {
  if (columns <= 0) return 0;
  const int n = children.count;
  // Rows past the last child are empty: index n + columns - 1 covers a partial last row.
  const int rowOfIndex = imax(0, imin(index, n + columns - 1)) / columns;
  int top = 0;
  for (int row = 0; row < rowOfIndex; ++row) {
    int tallest = 0;
    for (int k = row * columns; k < (row + 1) * columns && k < n; ++k)
      tallest = imax(tallest, childHeight(k));
    top += tallest;
  }
  return int16_t(top);
}

int16_t Frame::getComponentsHeight() const {
  const int n = children.count;
  int sum = 0;
  switch (layout) {
    case FRAME_LAYOUT_LIST:
      for (int i = 0; i < n; ++i) sum += childHeight(i);
      break;
    case FRAME_LAYOUT_COLUMNS:
      sum = getColumnsTop(2, n + 1);  // every row, the last one also when half full
      break;
    case FRAME_LAYOUT_SIDE:
      for (int i = 0; i + 1 < n; ++i) sum += childHeight(i);
      break;
    default:
      break;
  }
  if (sum > 0) return int16_t(sum + 2 * margin);
  return (border & BORDER_TYPE_MASK) != BORDER_NONE ? 1 : 0;
}

int16_t Frame::getComponentsTop(int index) {
  const int n = children.count;
  int top = margin;
  switch (layout) {
    case FRAME_LAYOUT_LIST:
      for (int i = 0; i < imin(index, n); ++i) top += childHeight(i);
      return int16_t(top);
    case FRAME_LAYOUT_COLUMNS:
      return int16_t(top + getColumnsTop(2, index));
    case FRAME_LAYOUT_SIDE:
      if (index == n - 1) return 0;
      for (int i = 0; i < imin(index, n - 1); ++i) top += childHeight(i);
      return int16_t(top);
    default:
      return int16_t(top);
  }
}

int16_t Frame::columnChildWidth(FormComponent* c, int16_t columnWidth) {
  int w = c->fixedWidth >= 0 ? c->fixedWidth : c->componentWidth();
  if (w == -1) w = columnWidth;
  return int16_t(imin(w, columnWidth));
}

bool Frame::markFocus(DisplayAdapter* surface, FormComponent* c, int x, int y, int w, int h) {
  // A focused cell is marked as a row marks its focused cell (a row marks itself).
  const bool marked = c->hasFocus() && !c->isEditing() && !dynamic_cast<Row*>(c);
  if (marked) {
    Current_Color = GetColor(COLOR_ACCENT);
    surface->filledRoundedRectangle(surface->offsetX() + x, surface->offsetY() + y, w, h, 5);
  }
  return marked;
}

void Frame::drawChild(DisplayAdapter* surface, FormComponent* c, int x, int y, int w, int h,
                      bool focused) {
  DisplayAdapter cell(surface);
  cell.setDimensions(x, y, w, h);
  DisplayAdapter inner(&cell);
  inner.drawComponent(*c, focused);
}

void Frame::printColumns(int16_t columns, DisplayAdapter* surface) {
  if (columns < 1) return;
  if (columns > kMaxColumns) columns = kMaxColumns;
  const int surfaceWidth = clipWidth(*surface);
  int widths[kMaxColumns];
  int x = 0;
  for (int k = 0; k < columns; ++k) {
    int w = layoutParams[k] == -1 ? surfaceWidth / 2 : layoutParams[k];
    if (x + w > surfaceWidth) w = imax(0, surfaceWidth - x);
    widths[k] = w;
    x += w;
  }
  const int n = children.count;
  int y = 0;
  for (int first = 0; first < n; first += columns) {
    int tallest = 0;
    x = 0;
    for (int k = 0; k < columns && first + k < n; ++k) {
      FormComponent* c = children.data[first + k];
      const int h = heightOf(c);
      tallest = imax(tallest, h);
      const int w = columnChildWidth(c, int16_t(widths[k]));
      drawChild(surface, c, x, y, w, h, markFocus(surface, c, x, y, w, h));
      x += widths[k];
    }
    y += tallest;
  }
}

void Frame::printSlider(DisplayAdapter* surface) {
  const int W = clipWidth(*surface), h = clipHeight(*surface), m = margin;
  const int H = getComponentsHeight();
  const int ox = surface->clipX1(), oy = surface->clipY1();
  const uint32_t accent = GetColor(COLOR_ACCENT);
  Current_Color = (accent & 0xFFFFFF) | (((accent >> 24) & 0x60) << 24);
  surface->filledRectangle(ox + W - 3, oy + m, 3, 4);
  surface->filledRectangle(ox + W - 3, oy + h - m - 4, 3, 4);
  surface->vLineOrdered(oy + m + 4, oy + h - m - 5, ox + W - 2);
  Current_Color = accent | 0xFF000000;
  int thumb = m + 4;
  // Scrolled further than its last row needs (a list that ends above the frame's bottom), the
  // thumb stays at the track's end.
  if (H > h) thumb += imin(scrollPosition, H - h) * (h - 2 * m - 28) / (H - h);
  surface->filledRectangle(ox + W - 2, oy + thumb, 3, 20);
}

// The bottom of the first focus stop under `c` whose top is `top`, in the same coordinates; -1
// when there is none. `above` tells whether something visible stands before it. A row is one
// stop; other containers are looked into.
int Frame::firstStopBottom(FormComponent* c, int top, bool* above) {
  for (int i = 0; i < c->componentCount(); ++i) {
    FormComponent* child = c->getComponent(i);
    if (!child || !child->isVisible()) continue;
    const int y = top + c->getComponentsTop(i);
    if (dynamic_cast<Row*>(child) || child->componentCount() == 0) {
      if (child->isFocusable()) return y + heightOf(child);
      *above = *above || heightOf(child) > 0;
      continue;
    }
    const int bottom = firstStopBottom(child, y, above);
    if (bottom >= 0) return bottom;
  }
  return -1;
}

void Frame::applyScrollTo(DisplayAdapter* surface) {
  if (children.count == 0 || focusIndex < 0) return;
  const int V = clipHeight(*surface);
  FormComponent* leaf = this;
  FormComponent* p = this;
  int yL = 0, yP = 0;
  while (leaf->focusIndex != -1) {
    FormComponent* next = leaf->getComponent(leaf->focusIndex);
    if (!next) return;
    yP = yL;
    yL += leaf->getComponentsTop(leaf->focusIndex);
    p = leaf;
    leaf = next;
  }
  int target = scrollTarget;
  if (yL != lastFocusTop) {
    const int T = scrollTarget;
    const bool pVisible = p->isVisible();
    const int hP = pVisible ? heightOf(p) : 0;
    int e;
    if (lastFocusTop < yL) {
      if (pVisible && hP <= V)
        e = imax(yP + hP - V, T);
      else if (!pVisible)
        e = imax(yP - V, T);
      else
        e = imax(yP, T);
    } else {
      if ((pVisible && hP < V) || (!pVisible && V > 0))
        e = imin(yP, T);
      else
        e = imin(yP + hP - V, T);
    }
    int hL = leaf->isVisible() ? heightOf(leaf) : 0;
    if (hL < 0) hL = 0;
    const int mP = p->margin;
    if (e > yL - mP)
      target = yL - mP;
    else
      target = imax(e, yL + hL + mP - V);
    lastFocusTop = int16_t(yL);
  }
  const int highest = getComponentsHeight() - (V - 2 * margin);
  if (target > highest) target = highest;
  if (target < 0) target = 0;
  bool above = false;
  const int first = target > 0 ? firstStopBottom(this, 0, &above) : -1;
  if (above) {
    const int hL = leaf->isVisible() ? imax(0, heightOf(leaf)) : 0;
    target = keepTopWithStop(target, 0, first, yL - p->margin, yL + hL + p->margin, V);
  }
  // A heading further down (a row that takes no focus over one that does) is kept in view with
  // the row under it the same way.
  if (layout == FRAME_LAYOUT_LIST && target > 0) {
    const int hL = leaf->isVisible() ? imax(0, heightOf(leaf)) : 0;
    for (int i = 0; i + 1 < children.count; ++i) {
      FormComponent* heading = children.data[i];
      FormComponent* below = children.data[i + 1];
      if (!heading->isVisible() || heading->isFocusable() || !dynamic_cast<Row*>(heading)) continue;
      if (!below->isVisible() || !below->isFocusable()) continue;
      const int top = getComponentsTop(i);
      target = keepTopWithStop(target, top, getComponentsTop(i + 1) + heightOf(below), yL - p->margin,
                               yL + hL + p->margin, V);
    }
  }
  // The scroll that shows the last row at the view's bottom.
  const int end = getComponentsHeight() - V;
  if (layout == FRAME_LAYOUT_LIST && end > 0)
    for (int i = 0, y = 0; i < children.count && y < target; ++i) {
      const int h = heightOf(children.data[i]);
      target = endOnRowEdge(target, end, y, y + h, yL - p->margin);
      y += h;
    }
  // Two columns: a line of the grid is one row.
  if (layout == FRAME_LAYOUT_COLUMNS && end > 0)
    for (int i = 0; i < children.count && getColumnsTop(2, i) < target; i += 2)
      target = endOnRowEdge(target, end, getColumnsTop(2, i), getColumnsTop(2, i + 2), yL - p->margin);
  scrollTarget = int16_t(target);
}

void Frame::printComponent(DisplayAdapter* surface, bool focused) {
  FormComponent::printComponent(surface, focused);
  sliderShown = 0;
  if (!isVisible()) return;
  if (isScrollable()) applyScrollTo(surface);

  const uint32_t type = border & BORDER_TYPE_MASK;
  if (type != BORDER_NONE) {
    DisplayAdapter b(surface);
    b.setDimensions(surface->clipX1() - surface->offsetX(), surface->clipY1() - surface->offsetY(),
                    clipWidth(*surface), clipHeight(*surface));
    const int x = b.offsetX(), y = b.offsetY(), w = b.width(), h = b.height();
    if (type == BORDER_RECTANGLE || type == BORDER_ROUNDED) {
      const int radius = type == BORDER_ROUNDED ? 5 : 0;
      const uint32_t fill =
          (border & BORDER_FILL_IS_ROLE) ? GetColor(ColorRole(fillColor)) : fillColor;
      const uint32_t outline =
          (border & BORDER_COLOR_IS_ROLE) ? GetColor(ColorRole(borderColor)) : borderColor;
      if (fill >> 24) {
        Current_Color = fill;
        b.filledRoundedRectangle(x, y, w, h, radius);
      }
      if (outline >> 24) {
        Current_Color = outline;
        b.roundedRectangle(x, y, w, h, radius);
      }
    } else if (type == BORDER_LINES) {
      b.drawLine(0, 0, w - 1, 0, 1);
      b.drawLine(0, h - 1, w - 1, h - 1, 1);
      b.drawLine(0, 0, 0, h - 1, 1);
      b.drawLine(w - 1, 0, w - 1, h - 1, 1);
    }
  }

  Current_Color = GetColor(COLOR_TEXT);
  const int height = getComponentsHeight();
  if (isScrollable() && clipHeight(*surface) < height) {
    sliderShown = 1;
    if (children.count) printSlider(surface);
  }
  // The area inside the margin, as a child of the given surface so the caller's surface is
  // left as it was.
  DisplayAdapter area(surface);
  area.setDimensions(margin, margin, clipWidth(*surface) - 2 * margin - sliderRoom(),
                     surface->height() - 2 * margin);

  const int d = scrollPosition - scrollTarget;
  if (d > 1)
    scrollPosition = int16_t(scrollPosition - (d + 2) / 3);
  else if (d < -1)
    scrollPosition = int16_t(scrollPosition + (-d + 2) / 3);
  else
    scrollPosition = scrollTarget;

  DisplayAdapter content(&area);
  content.setDimensions(0, -scrollPosition, clipWidth(area), height);
  const int n = children.count;
  switch (layout) {
    case FRAME_LAYOUT_LIST: {
      // The children above a list that scrolls beneath them leave its scroll bar's room.
      int beneath = -1;
      for (int i = 0; listBeneath && i < n && beneath < 0; ++i)
        if (children.data[i] == listBeneath) beneath = i;
      int y = 0;
      for (int i = 0; i < n; ++i) {
        FormComponent* c = children.data[i];
        const int h = heightOf(c);
        const int w = c->fixedWidth >= 0 ? c->fixedWidth : clipWidth(content) - (i < beneath ? kSliderRoom : 0);
        const bool marked = (options & OPTION_MARK_FOCUS) && !dynamic_cast<LinkSmall*>(c) &&
                            markFocus(&content, c, 0, y, w, h);
        drawChild(&content, c, 0, y, w, h, marked);
        y += h;
      }
      break;
    }
    case FRAME_LAYOUT_COLUMNS:
      printColumns(2, &content);
      break;
    case FRAME_LAYOUT_SIDE: {
      const int listWidth = layoutParams[0] == -1 ? clipWidth(content) / 2 : layoutParams[0];
      int y = 0;
      for (int i = 0; i + 1 < n; ++i) {
        FormComponent* c = children.data[i];
        const int h = heightOf(c);
        drawChild(&content, c, 0, y, columnChildWidth(c, int16_t(listWidth)), h);
        y += h;
      }
      if (n > 0) {
        area.setDimensions(margin + listWidth, margin, clipWidth(area) - listWidth - 2 * margin,
                           clipHeight(area) - 2 * margin);
        FormComponent* side = children.data[n - 1];
        DisplayAdapter inner(&area);
        inner.drawComponent(*side, false);
      }
      break;
    }
    default:
      break;
  }
}

void Frame::focusNear(int index) {
  const int n = componentCount();
  if (n <= 0) return;
  int r = index < 0 ? 0 : index >= n ? n - 1 : index;
  while (r > 0 && !getComponent(r)->isFocusable()) --r;
  setFocus(true, r);
}
