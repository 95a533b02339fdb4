// Row and BigRow: components side by side, focused as a whole, navigated inside after ENTER.
#include "runtime/colorprofile.h"
#include "ui/formcomponent.h"

template <int N>
SlotRow<N>::SlotRow(int16_t slots)
    : FormComponent(true), focusedIndex(-1), slotCount(int8_t(slots)), rowFlags(0), childCount(0) {
  width = 0xFFFF;
  height = 0;
  padding = 2;
  for (int i = 0; i < N; ++i) {
    // -1 means an equal share of the row, worked out from slotCount when drawing.
    slotWidths[i] = -1;
    children[i] = nullptr;
  }
}

template <int N>
SlotRow<N>::~SlotRow() {
  // The row owns its children, so they must be heap objects that nobody else deletes.
  for (int i = 0; i < childCount; ++i) delete children[i];
}

template <int N>
int SlotRow<N>::addComponent(FormComponent* child, int16_t w) {
  // A refused child is not stored, so it remains the caller's to delete.
  if (childCount >= N || (!child && !acceptsNull())) return UI_NO_MEMORY;
  child->parent = this;
  slotWidths[childCount] = w;
  children[childCount++] = child;
  const int h = child->getHeight() + 2 * padding;
  if (h > height) height = uint16_t(h);
  // Must follow the store above, because BigRow's version counts the children up to childCount.
  classify();
  return UI_OK;
}

template <int N>
FormComponent* SlotRow<N>::getComponent(int index) {
  return index >= 0 && index < childCount ? children[index] : nullptr;
}

template <int N>
bool SlotRow<N>::setFocus(bool focus) {
  if (!focus) {
    if (FormComponent* c = focusedChild()) c->setFocus(false);
    focusedIndex = -1;
    setFlag(FOCUSED, false);
    return true;
  }
  const bool can = FormComponent::setFocus(true);
  // A row that gains focus is first highlighted as a whole; ENTER has to turn inner navigation on
  // again.
  rowFlags &= uint8_t(~INNER_NAVIGATION);
  return can;
}

// Focuses the first child from start onward that accepts. The result is true even if none does;
// focusedIndex is then -1 and the row itself stays focused.
template <int N>
bool SlotRow<N>::setFocus(bool focus, int start) {
  if (!isFocusable() || !isVisible()) return false;
  if (!focus) {
    setFlag(FOCUSED, false);
    return true;
  }
  setFlag(FOCUSED, true);
  if (start < 0) start = 0;
  focusedIndex = -1;
  for (int i = start; i < childCount; ++i) {
    if (children[i]->setFocus(true)) {
      focusedIndex = int8_t(i);
      break;
    }
  }
  return true;
}

template <int N>
bool SlotRow<N>::setFocusBack(bool focus, int start) {
  if (!isFocusable() || !isVisible()) return false;
  if (!focus) {
    setFlag(FOCUSED, false);
    return true;
  }
  setFlag(FOCUSED, true);
  focusedIndex = -1;
  for (int i = start < childCount ? start : childCount - 1; i >= 0; --i) {
    if (children[i]->setFocus(true)) {
      focusedIndex = int8_t(i);
      break;
    }
  }
  return true;
}

// True means the focus found a new place inside the row, false that the move has to continue
// outside it. A row not navigated inside gives up its focus at once, as a single item.
template <int N>
bool SlotRow<N>::focusMove(bool forward) {
  if (!innerNavigation() || singleFocusable()) {
    setFlag(FOCUSED, false);
    return false;
  }
  FormComponent* c = focusedChild();
  // A child that has parts of its own may move within itself before the row steps to the next
  // child.
  if (c && (forward ? c->focusNext() : c->focusPrev())) return true;
  if (c) c->setFocus(false);
  const int step = forward ? 1 : -1;
  // Without a focused child the search starts just outside the row, so the first step lands on
  // index 0 or childCount - 1.
  const int from = focusedIndex >= 0 ? focusedIndex : (forward ? -1 : childCount);
  for (int i = from + step; i >= 0 && i < childCount; i += step) {
    if (children[i]->setFocus(true)) {
      focusedIndex = int8_t(i);
      return true;
    }
  }
  focusedIndex = -1;
  return false;
}

template <int N>
bool SlotRow<N>::buttonClicked(ButtonCode code, int count) {
  const int n = keyFocusables();
  FormComponent* child = focusedChild();
  if (code == BTN_ENTER) {
    // The row drops FOCUSED when it hands control to a child, so from then on the keys go straight
    // to that child.
    if (!isFocused()) return child ? child->buttonClicked(code, count) : false;
    if (n == 0) {
      setFlag(FOCUSED, true);
      returnFocus();
      return true;
    }
    if (n == 1) {
      // With one candidate there is nothing to choose, so the same ENTER focuses the child and is
      // passed on to it.
      setFocus(true, 0);
      child = focusedChild();
      if (!child) return false;
      setFlag(FOCUSED, false);
      rowFlags &= uint8_t(~INNER_NAVIGATION);
      return child->buttonClicked(code, count);
    }
    if (innerNavigation()) {
      if (!child) return false;
      setFlag(FOCUSED, false);
      rowFlags &= uint8_t(~INNER_NAVIGATION);
      return child->buttonClicked(code, count);
    }
    // The first ENTER on a row with several candidates only starts the choice among them; the next
    // one reaches the chosen child through the branch above.
    if (setFocus(true, 0)) rowFlags |= INNER_NAVIGATION;
    preventDefault();
    return true;
  }
  if (code == BTN_ESC) {
    if (isFocused() && n == 1) {
      rowFlags |= INNER_NAVIGATION;
      returnFocus();
      rowFlags &= uint8_t(~INNER_NAVIGATION);
      return true;
    }
    if (innerNavigation()) {
      // The flag must still be set during this call: cleared earlier, returnFocus would switch
      // inner navigation on again in a row with several candidates instead of leaving it.
      returnFocus();
      rowFlags &= uint8_t(~INNER_NAVIGATION);
      preventDefault();
      return true;
    }
    return child ? child->buttonClicked(code, count) : false;
  }
  if ((code == BTN_UP || code == BTN_DOWN) && isFocused()) {
    // A move past either end wraps round; only a wrap is reported.
    const bool wrapped = code == BTN_UP ? !focusNext() : !focusPrev();
    if (wrapped) {
      // UP moves forward, so in a row of three focusable children UP on index 2 goes to 0 and DOWN
      // on index 0 goes to 2.
      if (code == BTN_UP) setFocus(true, 0);
      else setFocusBack(true, childCount - 1);
      wrappedRound();
    }
    preventDefault();
    return true;
  }
  return child ? child->buttonClicked(code, count) : false;
}

// Leaves the row only from inner navigation or when there is no choice of children. Otherwise a
// child was in control, and the focus falls back to choosing among the children.
template <int N>
void SlotRow<N>::returnFocus() {
  if (innerNavigation() || keyFocusables() <= 1) {
    if (FormComponent* c = focusedChild()) c->setFocus(false);
    baseReturnFocus();
  } else {
    rowFlags |= INNER_NAVIGATION;
  }
}

template <int N>
void SlotRow<N>::check(FormComponent* target) {
  for (int i = 0; i < childCount; ++i) children[i]->check(children[i] == target ? target : nullptr);
}

// Measured afresh at each call, so it follows children whose height changes, while the height
// field only grows as children are added. An empty row gives 0, without padding.
template <int N>
uint16_t SlotRow<N>::getHeight() {
  if (!isVisible()) return 0;
  int h = 0;
  for (int i = 0; i < childCount; ++i) {
    const int ch = children[i]->getHeight();
    if (ch > h) h = ch;
  }
  return uint16_t(childCount ? h + 2 * padding : 0);
}

template <int N>
void SlotRow<N>::setVisible(bool visible) {
  setFlag(VISIBLE, visible);
  if (visible) return;
  // Hiding must not leave the focus on something unseen: the child or the row gives it up, and the
  // parent takes it.
  if (FormComponent* c = focusedChild()) {
    if (c->isFocused()) {
      c->setFocus(false);
      baseReturnFocus();
      setFlag(FOCUSED, false);
      focusedIndex = -1;
      if (parent) parent->setFocus(true);
      return;
    }
  }
  if (isFocused()) {
    setFlag(FOCUSED, false);
    baseReturnFocus();
    if (parent) parent->setFocus(true);
  }
}

template <int N>
void SlotRow<N>::printComponent(DisplayAdapter* a, bool) {
  if (!isVisible()) return;
  const int aw = a->width;
  const int rowH = getHeight();
  const int def = aw / (slotCount > 0 ? slotCount : 1);
  FormComponent* fc = focusedChild();
  const bool childFocused = fc && fc->isFocused();
  if (isFocused() || childFocused) {
    a->setColor(GetColor(6));
    a->filledRectangle(1, 1, unsigned(aw - 2), unsigned(rowH - 2));
    a->setColor(GetColor(2));
    a->rectangle(0, 0, unsigned(aw), height);
  }
  int x = 0;
  for (int i = 0; i < childCount; ++i) {
    int w = slotWidths[i] == -1 ? def : slotWidths[i];
    // Cells are cut at the row's right edge: fixed widths 60, 60 and 20 in a row of 100 become 60,
    // 40 and 0.
    if (x + w > aw) w = aw - x;
    if (w < 0) w = 0;
    const bool highlighted = isFocused() && (!innerNavigation() || i == focusedIndex);
    if (highlighted) {
      a->setColor(GetColor(2));
      a->filledRectangle(x, 0, unsigned(w), unsigned(rowH));
    }
    DisplayAdapter s(a);
    s.setDimensions(int16_t(x), padding, uint16_t(w), uint16_t(rowH - 2 * padding));
    children[i]->printComponent(&s, highlighted);
    x += w;
  }
  // Fills the space after the last cell, so the bar of a row selected as a whole reaches the right
  // edge.
  if (isFocused() && !innerNavigation() && x < aw) {
    a->setColor(GetColor(2));
    a->filledRectangle(x, 0, unsigned(aw - x), unsigned(rowH));
  }
}

// Gives 3 where printComponent paints the highlight bar and 1 elsewhere. The cell widths are
// computed as they are there, so the two must change together. Two equal slots in a width of 100
// with child 1 focused give 3 at x = 60 and 1 at x = 20.
template <int N>
uint8_t SlotRow<N>::textRoleAt(int x, int rowWidth) const {
  if (!isVisible() || !isFocused()) return 1;
  if (!innerNavigation()) return 3;
  // Navigated inside: only the focused child's cell carries the bar (printComponent).
  const int def = rowWidth / (slotCount > 0 ? slotCount : 1);
  int left = 0;
  for (int i = 0; i < childCount; ++i) {
    int w = slotWidths[i] == -1 ? def : slotWidths[i];
    if (left + w > rowWidth) w = rowWidth - left;
    if (w < 0) w = 0;
    if (x >= left && x < left + w) return i == focusedIndex ? 3 : 1;
    left += w;
  }
  return 1;
}

// Only these two capacities are instantiated; another N needs a line here to link.
template class SlotRow<4>;
template class SlotRow<8>;

int Row::getFocusableItems() {
  int n = 0;
  for (int i = 0; i < childCount; ++i)
    if (children[i]->isFocusable() && children[i]->isVisible()) ++n;
  return n;
}

// Counts hidden children too, unlike Row::getFocusableItems, and stores the result: 0 for none, 1
// for one, 2 for several. A child that changes its focusability later is not noticed until this
// runs again.
void BigRow::classify() {
  int n = 0;
  for (int i = 0; i < childCount; ++i)
    if (children[i]->isFocusable()) ++n;
  focusableKind = int8_t(n > 1 ? 2 : n);
  rowFlags = uint8_t(n == 1 ? rowFlags | SINGLE_FOCUSABLE : rowFlags & ~SINGLE_FOCUSABLE);
}
