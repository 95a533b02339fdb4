#include "ui/formcomponent.h"
#include "ui/framewrapstoosoon.h"

#include "runtime/colorprofile.h"
#include "ui/formmanager.h"
#include "ui/scrollrule.h"
#include "ui/uihooks.h"

// ---- FormComponent

FormComponent::FormComponent(bool focusable)
    : width(0), height(0xFFFF), padding(0), flags(VISIBLE | (focusable ? FOCUSABLE : 0)),
      parent(nullptr), callback(nullptr), callbackContext(nullptr) {}

void FormComponent::printComponent(DisplayAdapter*, bool) {}

int FormComponent::addComponent(FormComponent*) { return UI_UNSUPPORTED; }

FormComponent* FormComponent::getComponent(int) { return nullptr; }

bool FormComponent::setFocus(bool focus) {
  const bool can = isFocusable() && isVisible();
  setFlag(FOCUSED, can && focus);
  return can;
}

int16_t FormComponent::getComponentsHeight() { return int16_t(height); }

bool FormComponent::focusNext() {
  setFlag(FOCUSED, false);
  return false;
}

bool FormComponent::focusPrev() {
  setFlag(FOCUSED, false);
  return false;
}

bool FormComponent::buttonClicked(ButtonCode, int) { return false; }

void FormComponent::returnFocus() {
  if (!parent) return;
  parent->setFlag(FOCUSED, true);
  parent->returnFocus();
}

void FormComponent::check(FormComponent*) {}

void FormComponent::setVisible(bool visible) {
  const bool hadFocus = isFocused();
  setFlag(VISIBLE, visible);
  if (!visible && hadFocus) {
    returnFocus();
    if (parent) parent->setFocus(true);
  }
}

void FormComponent::disableFocus(bool disable) {
  setFlag(FOCUSABLE, !disable);
  if (disable && isFocused()) {
    setFlag(FOCUSED, false);
    returnFocus();
    if (parent) parent->setFocus(true);
  }
}

void FormComponent::preventDefault() {
  if (FormManager* m = FormManager::instance(nullptr)) m->keyConsumed = 1;
}

void FormComponent::setDimensions(int16_t w, int16_t h, int16_t p) {
  width = uint16_t(w);
  height = uint16_t(h);
  padding = uint8_t(p);
}

// ---- Spacer

Spacer::Spacer(int16_t w, int16_t h) : FormComponent(false) {
  width = uint16_t(w);
  height = uint16_t(h);
}

// ---- Frame

uint8_t Frame::ticksFromLastRollup = 0;
uint32_t frameWrapsTooSoon = 0;

Frame::Frame(int16_t w, int16_t h, int16_t p, bool flag, bool focusable)
    : FormComponent(focusable), frameFlags(flag ? 1 : 0), scrollPos(0), scrollTarget(0),
      focusedIndex(-1), columnWidths{-1, -1, -1, -1} {
  width = uint16_t(w);
  height = uint16_t(h);
  padding = uint8_t(p);
  ticksFromLastRollup = 0;
}

Frame::~Frame() {
  ticksFromLastRollup = 0;
  for (int i = 0; i < components.count; ++i) delete components.data[i];
  components.count = 0;
}

void Frame::setLayout(FrameLayout l, int16_t w0, int16_t w1, int16_t w2, int16_t w3) {
  frameFlags = uint8_t((frameFlags & 0x0F) | (l << 4));
  columnWidths[0] = w0;
  columnWidths[1] = w1;
  columnWidths[2] = w2;
  columnWidths[3] = w3;
}

void Frame::setBorder(BorderType b) { frameFlags = uint8_t((frameFlags & ~0x0E) | ((b & 7) << 1)); }

int Frame::addComponent(FormComponent* child) {
  if (child) child->parent = this;
  const uint16_t before = components.count;
  components.append(child);
  return components.count == before ? UI_NO_MEMORY : UI_OK;
}

FormComponent* Frame::getComponent(int index) {
  return index >= 0 && index < components.count ? components.data[index] : nullptr;
}

void Frame::clearComponents() {
  for (int i = 0; i < components.count; ++i) delete components.data[i];
  components.count = 0;
  focusedIndex = -1;
  setFocus(false);
}

bool Frame::setFocus(bool focus, int start) {
  const int n = components.count;
  if (!isFocusable() || n == 0) {
    setFlag(FOCUSED, false);
    return false;
  }
  if (start < 0) start = 0;
  if (start > n) start = n - 1;
  if (FormComponent* c = getComponent(focusedIndex)) c->setFocus(false);
  if (!focus) {
    setFlag(FOCUSED, false);
    return true;
  }
  setFlag(FOCUSED, true);
  for (int i = start; i < n; ++i) {
    if (components.data[i]->setFocus(true)) {
      focusedIndex = int16_t(i);
      scrollTo(i);
      return true;
    }
  }
  focusedIndex = -1;
  return false;
}

bool Frame::setFocusBack(bool focus, int start) {
  const int n = components.count;
  if (!isFocusable() || n == 0) return false;
  if (start < 0) start = 0;
  if (start > n - 1) start = n - 1;
  if (FormComponent* c = getComponent(focusedIndex)) c->setFocus(false);
  if (!focus) {
    setFlag(FOCUSED, false);
    return true;
  }
  setFlag(FOCUSED, true);
  for (int i = start; i >= 0; --i) {
    if (components.data[i]->setFocus(true)) {
      focusedIndex = int16_t(i);
      scrollTo(i);
      return true;
    }
  }
  focusedIndex = -1;
  return false;
}

bool Frame::focusMove(bool forward) {
  FormComponent* c = getComponent(focusedIndex);
  if (!c) return false;
  if (forward ? c->focusNext() : c->focusPrev()) return true;
  c->setFocus(false);
  const int step = forward ? 1 : -1;
  for (int i = focusedIndex + step; i >= 0 && i < components.count; i += step) {
    focusedIndex = int16_t(i);
    if (components.data[i]->setFocus(true)) {
      scrollTo(i);
      return true;
    }
  }
  focusedIndex = -1;
  return false;
}

void Frame::nextComponent() {
  if (focusNext()) {
    ticksFromLastRollup = 12;
  } else if (uiHooks().rolloverNavigation() && ticksFromLastRollup == 0) {
    setFocus(true);
  } else {
    if (uiHooks().rolloverNavigation()) ++frameWrapsTooSoon;
    setFocusBack(true, components.count - 1);
    ticksFromLastRollup = 12;
  }
}

void Frame::prevComponent() {
  if (focusPrev()) {
    ticksFromLastRollup = 12;
  } else if (uiHooks().rolloverNavigation() && ticksFromLastRollup == 0) {
    setFocusBack(true, components.count - 1);
  } else {
    if (uiHooks().rolloverNavigation()) ++frameWrapsTooSoon;
    setFocus(true);
    ticksFromLastRollup = 12;
  }
}

void Frame::scrollTo(int index) {
  if (components.count == 0) return;
  const int H = int(height) - 2 * padding;
  const int T = getComponentsTop(index);
  const int C = getComponentsHeight();
  if (C < scrollTarget + H) scrollTarget = int16_t(C - H > 0 ? C - H : 0);
  FormComponent* c = getComponent(index);
  const int ch = c ? c->getHeight() : 0;
  if (T < scrollTarget)
    scrollTarget = int16_t(T);
  else if (T + ch > scrollTarget + H)
    scrollTarget = int16_t(T + ch - H);
  if (layout() != LAYOUT_LIST) return;
  // Each run of components that take no focus (a heading) shows with the stop after it.
  int runTop = -1;
  for (int i = 0; i < components.count; ++i) {
    FormComponent* k = components.data[i];
    if (!k->isVisible()) continue;
    if (!k->isFocusable()) {
      if (runTop < 0) runTop = getComponentsTop(i);
      continue;
    }
    if (runTop >= 0)
      scrollTarget = int16_t(keepTopWithStop(scrollTarget, runTop, getComponentsTop(i) + k->getHeight(), T, T + ch, H));
    runTop = -1;
  }
  for (int i = 0, y = 0; i < components.count && y < scrollTarget; ++i) {
    const int h = components.data[i]->getHeight();
    scrollTarget = int16_t(endOnRowEdge(scrollTarget, C - H, y, y + h, T));
    y += h;
  }
}

void Frame::check(FormComponent* target) {
  for (int i = 0; i < components.count; ++i)
    components.data[i]->check(components.data[i] == target ? target : nullptr);
}

bool Frame::buttonClicked(ButtonCode code, int count) {
  if (!isVisible()) return false;
  FormComponent* child = getComponent(focusedIndex);
  if (code == BTN_UP || code == BTN_DOWN) {
    if (!isFocused()) return child ? child->buttonClicked(code, count) : false;
    const bool reversed = uiHooks().reversedNavigation() && layout() != LAYOUT_TWO_COLUMNS;
    if ((code == BTN_UP) != reversed)
      nextComponent();
    else
      prevComponent();
    fireCallback();
    preventDefault();
    return true;
  }
  if (code == BTN_ENTER) setFlag(FOCUSED, false);
  return child ? child->buttonClicked(code, count) : false;
}

int16_t Frame::getComponentsTop(int index) {
  const int n = components.count;
  int sum = 0;
  switch (layout()) {
    case LAYOUT_LIST:
      for (int i = 0; i < (index < n ? index : n); ++i) sum += components.data[i]->getHeight();
      return int16_t(sum);
    case LAYOUT_LABEL_COLUMN:
      if (index == n - 1) return 0;
      for (int i = 0; i < (index < n - 1 ? index : n - 1); ++i)
        sum += components.data[i]->getHeight();
      return int16_t(sum);
    case LAYOUT_TWO_COLUMNS:
      return getColumnsTop(2, index);
    default:
      return 0;
  }
}

int16_t Frame::getComponentsHeight() {
  const int n = components.count;
  int sum = 0;
  switch (layout()) {
    case LAYOUT_LIST:
      for (int i = 0; i < n; ++i) sum += components.data[i]->getHeight();
      return int16_t(sum);
    case LAYOUT_LABEL_COLUMN:
      for (int i = 0; i < n - 1; ++i) sum += components.data[i]->getHeight();
      return int16_t(sum);
    case LAYOUT_TWO_COLUMNS:
      return getColumnsComponentsHeight(2);
    default:
      return 0;
  }
}

int16_t Frame::getColumnsComponentsHeight(int16_t columns) {
  const int c = columns < 4 ? columns : 4;
  if (c <= 0) return 0;
  int sum = 0;
  for (int row = 0; row < components.count; row += c) {
    int h = 0;
    for (int i = row; i < row + c && i < components.count; ++i) {
      const int ch = components.data[i]->getHeight();
      if (ch > h) h = ch;
    }
    sum += h;
  }
  return int16_t(sum);
}

int16_t Frame::getColumnsTop(int16_t columns, int index) {
  const int c = columns < 4 ? columns : 4;
  if (c <= 0 || components.count == 0) return 0;
  if (index >= components.count) index = components.count - 1;
  const int rowStart = index - index % c;
  int sum = 0;
  for (int row = 0; row < rowStart; row += c) {
    int h = 0;
    for (int i = row; i < row + c; ++i) {
      const int ch = components.data[i]->getHeight();
      if (ch > h) h = ch;
    }
    sum += h;
  }
  return int16_t(sum);
}

void Frame::animate() {
  const int16_t d = int16_t(scrollPos - scrollTarget);
  if (d > 1)
    scrollPos = int16_t(scrollPos - (d + 2) / 3);
  else if (d < -1)
    scrollPos = int16_t(scrollPos - (d - 2) / 3);
  else
    scrollPos = scrollTarget;
}

void Frame::printSlider(DisplayAdapter* a) {
  const int H = int(height) - 2 * padding;
  const int C = getComponentsHeight();
  if (components.count == 0 || C <= H) return;
  const uint32_t role2 = GetColor(2);
  a->setColor((role2 & 0x00FFFFFF) | ((role2 & 0x60000000)));
  const int b = border() != BORDER_NONE ? padding - 3 : padding - 1;
  const int x = int(width) - padding + 1;
  a->filledRectangle(x, padding, unsigned(b), 4);
  a->filledRectangle(x, int(height) - padding - 4, unsigned(b), 4);
  a->line(int(width) - (padding + 1) / 2, padding + 4, int(width) - (padding + 1) / 2,
          int(height) - padding - 5, true);
  a->setColor(role2);
  // A list whose last row ends above the frame's bottom scrolls further than its rows need: the
  // thumb stops at the track's end.
  const int t = (scrollPos < C - H ? scrollPos : C - H) * (H - 28) / (C - H);
  a->filledRectangle(x, padding + 4 + t, unsigned(b), 20);
}

void Frame::printColumns(int16_t columns, DisplayAdapter* a) {
  const int c = columns < 4 ? columns : 4;
  if (c <= 0) return;
  const int aw = a->width;
  const int def = aw / c;
  int colX[4], colW[4];
  int x = 0;
  for (int i = 0; i < c; ++i) {
    int w = columnWidths[i] == -1 ? def : columnWidths[i];
    if (x >= aw)
      w = 0;
    else if (x + w > aw)
      w = aw - x;
    colX[i] = x;
    colW[i] = w;
    x += w;
  }
  int y = 0;
  for (int row = 0; row < components.count; row += c) {
    int rowH = 0;
    for (int i = 0; i < c && row + i < components.count; ++i) {
      FormComponent* child = components.data[row + i];
      const int ch = child->getHeight();
      if (ch > rowH) rowH = ch;
      const int cw = child->getWidth() == 0xFFFF ? colW[i]
                     : child->getWidth() < colW[i] ? child->getWidth() : colW[i];
      DisplayAdapter s(a);
      s.setDimensions(int16_t(colX[i]), int16_t(y), uint16_t(cw), uint16_t(ch));
      if (s.width && s.height) child->printComponent(&s, false);
    }
    y += rowH;
  }
}

void Frame::printComponent(DisplayAdapter* a, bool) {
  if (ticksFromLastRollup > 0) --ticksFromLastRollup;
  if (!isVisible()) return;
  a->setColor(GetColor(1));
  switch (border()) {
    case BORDER_RECT: a->rectangle(0, 0, width, height); break;
    case BORDER_ROUNDED: a->rectangle(0, 0, width, height, padding); break;
    case BORDER_DOTTED:
      a->line(0, 0, width, 0, true);
      a->line(0, height - 1, width, height - 1, true);
      a->line(0, 0, 0, height, true);
      a->line(width - 1, 0, width - 1, height, true);
      break;
    default: break;
  }
  const FrameLayout l = layout();
  const uint16_t savedWidth = width;
  if (l == LAYOUT_LABEL_COLUMN) width = uint16_t(columnWidths[0]);
  printSlider(a);
  // The inner area, scrolled: a surface inside the frame's own.
  DisplayAdapter inner(a);
  inner.setDimensions(padding, padding, uint16_t(width - 2 * padding),
                      uint16_t(height - 2 * padding));
  animate();
  inner.scroll(scrollPos);
  width = savedWidth;
  const int n = components.count;
  if (l == LAYOUT_LIST || l == LAYOUT_LABEL_COLUMN) {
    const int stacked = l == LAYOUT_LIST ? n : n - 1;
    int y = 0;
    for (int i = 0; i < stacked; ++i) {
      FormComponent* child = components.data[i];
      const int ch = child->getHeight();
      int cw;
      if (l == LAYOUT_LIST) {
        cw = child->getWidth() == 0xFFFF ? inner.width : child->getWidth();
      } else {
        cw = child->getWidth() == 0xFFFF || child->getWidth() > columnWidths[0] ? columnWidths[0]
                                                                             : child->getWidth();
      }
      DisplayAdapter s(&inner);
      s.setDimensions(0, int16_t(y), uint16_t(cw), uint16_t(ch));
      if (s.width && s.height) child->printComponent(&s, false);
      y += ch;
    }
    if (l == LAYOUT_LABEL_COLUMN && n > 0) {
      DisplayAdapter right(a);
      right.setDimensions(int16_t(padding + columnWidths[0]), padding,
                          uint16_t(width - columnWidths[0] - 2 * padding),
                          uint16_t(height - 2 * padding));
      DisplayAdapter s(&right);
      FormComponent* last = components.data[n - 1];
      if (s.width && s.height) last->printComponent(&s, false);
    }
  } else if (l == LAYOUT_TWO_COLUMNS) {
    printColumns(2, &inner);
  }
}
