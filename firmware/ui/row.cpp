/*
 * Lays out child components side by side and moves the focus between the row as a whole and the
 * children in it. Focus first lands on the row; Enter takes it inside, Esc brings it back, and a
 * row with a single focusable child passes Enter straight on to it. Column widths are worked out
 * afresh at each print from the fixed widths, the children's natural widths and the space left
 * over. The row owns its children and deletes them.
 */
#include "ui/row.h"

#include "ui/display.h"
#include "ui/theme.h"

Row::Row() {
  margin = 2;
  fixedWidth = -1;
  fixedHeight = -1;
  flags = FLAG_FOCUSABLE;
  visibility = VISIBLE;
  focusIndex = -1;
  tag = -1;
}

Row::Row(int16_t) : Row() {}

Row::~Row() {
  for (int i = 0; i < childCount; ++i) {
    // Cleared first so that a child being destroyed cannot reach the row through its parent
    // pointer.
    children[i]->parent = nullptr;
    delete children[i];
  }
  childCount = 0;
}

// Returns 0 on success. On 1, for null or a full row, the child stays with the caller. A width of
// -1 makes the column automatic; other values are fixed pixels.
int Row::addComponent(FormComponent* child, int16_t width) {
  if (!child || childCount >= kMaxChildren) return 1;
  child->parent = this;
  children[childCount] = child;
  columnWidths[childCount] = width;
  ++childCount;
  return 0;
}

FormComponent* Row::getComponent(int index) {
  return index >= 0 && index < childCount ? children[index] : nullptr;
}

int16_t Row::componentHeight() const {
  int tallest = -1;
  for (int i = 0; i < childCount; ++i) {
    FormComponent* c = children[i];
    if (!c->isVisible()) continue;
    const int h = heightOf(c);
    if (h >= 0 && h > tallest) tallest = h;
  }
  // Children 20 and 30 high with margin 2 give 34; without a visible child the row takes no
  // height, not even its margins.
  return tallest < 0 ? 0 : int16_t(tallest + 2 * margin);
}

int Row::focusableChildren() const {
  int n = 0;
  for (int i = 0; i < childCount; ++i)
    if (children[i]->isFocusable() && children[i]->isVisible()) ++n;
  return n;
}

bool Row::step(bool forward) {
  if (!isFocusable() || !isVisible()) return false;
  if (hasFocusInside()) {
    // With one focusable child there is nowhere to step to inside, so false lets the focus leave
    // the row.
    if (focusableChildren() == 1) return false;
    return moveFocus(forward);
  }
  if (hasFocus()) return false;
  return setFocus();
}

bool Row::focusNext() { return step(true); }

bool Row::focusPrev() { return step(false); }

bool Row::buttonClicked(ButtonCode code, int count) {
  if (FormComponent::buttonClicked(code, count)) {
    // When a lone child has finished with a key the focus returns to the row, unless the child is
    // still being edited.
    if (focusableChildren() == 1 && !hasFocus()) {
      FormComponent* leaf = getFocusedComponent();
      if (!leaf || !leaf->isEditing()) setFocus();
    }
    return true;
  }
  const bool inside = hasFocusInside();
  switch (code) {
    case BUTTON_ESC:
      if (!inside) return false;
      setFocus();
      return true;
    case BUTTON_ENTER: {
      const int n = focusableChildren();
      if (n == 0) return false;
      if (n == 1) {
        // The base version is called by name because the row's own focusNext refuses to move when
        // the row itself has the focus. The same Enter then goes to the child, so one press is
        // enough.
        FormComponent::focusNext();
        FormComponent* leaf = getFocusedComponent();
        if (!leaf) return false;
        const bool used = leaf->buttonClicked(code, count);
        if (leaf->isEditing() || hasFocus()) return true;
        setFocus();
        return used;
      }
      if (inside) return false;
      FormComponent::focusNext();
      return true;
    }
    case BUTTON_UP:
      if (!inside) return false;
      focusNext();
      return true;
    case BUTTON_DOWN:
      if (!inside) return false;
      focusPrev();
      return true;
    default:
      return false;
  }
}

void Row::returnFocus() {
  // A row with several children that has not been entered keeps the focus on itself.
  if (!hasFocusInside() && focusableChildren() > 1) return;
  if (FormComponent* c = getComponent(focusIndex)) c->setFocus();
}

void Row::check(FormComponent* selected) {
  for (int i = 0; i < childCount; ++i) children[i]->check(children[i] == selected ? selected : nullptr);
}

void Row::setVisible(bool visible) {
  visibility = visible ? uint8_t(visibility | VISIBLE) : uint8_t(visibility & ~VISIBLE);
  if (visible) return;
  // A hidden row must not hold the focus, be it on itself or on a child.
  if (hasFocusInside()) {
    if (FormComponent* leaf = getFocusedComponent()) leaf->setFocus(false);
  } else if (hasFocus()) {
    clearFocus();
  }
}

void Row::printComponent(DisplayAdapter* surface, bool focused) {
  if (!isVisible()) return;
  const bool inside = hasFocusInside();
  const bool self = hasFocus();
  const int W = surface->width(), H = surface->height(), m = margin;
  const int ox = surface->offsetX(), oy = surface->offsetY();
  if (inside || self) {
    Current_Color = GetColor(COLOR_ACCENT);
    if (self)
      surface->filledRoundedRectangle(ox, oy, W, H, 5);
    else
      surface->roundedRectangle(ox, oy, W, H, 5);
  }

  const int A = W - 2 * m;
  int remaining = A, weight = 0, lastStretch = -1, natural[kMaxChildren] = {}, sumNatural = 0;
  for (int i = 0; i < childCount; ++i) {
    FormComponent* c = children[i];
    if (columnWidths[i] != -1) {
      remaining -= columnWidths[i];
      continue;
    }
    if (!c->isVisible()) continue;
    int w = c->fixedWidth >= 0 ? c->fixedWidth : c->componentWidth();
    if (w < 0) w = 0;
    natural[i] = w;
    sumNatural += w;
    if (!c->isStretch()) {
      remaining -= w;
    } else if (w == A) {
      remaining -= A;
    } else {
      weight += A - w;
      lastStretch = i;
    }
  }
  const int freeSpace = A - sumNatural;
  // freeSpace leaves out the fixed columns, so the receiver's share is corrected by what remains.
  // With A = 200, a fixed 50, a text of 30 and an empty stretching child, that child is first
  // given 170, remaining falls to -50, and it ends at 120.
  const int receiver = lastStretch >= 0 ? lastStretch : childCount - 1;

  int widths[kMaxChildren] = {};
  for (int i = 0; i < childCount; ++i) {
    FormComponent* c = children[i];
    int w;
    if (columnWidths[i] != -1) {
      w = columnWidths[i];
    } else {
      w = natural[i];
      if (c->isStretch() && A - natural[i] != 0 && weight != 0) {
        const int extra = ((A - natural[i]) * freeSpace + weight / 2) / weight;
        w += extra;
        remaining -= extra;
      }
    }
    if (i == receiver) {
      w += remaining;
      remaining = 0;
    }
    widths[i] = w;
  }
  // A text wider than the room the fixed columns leave is cut (and scrolls when focused)
  // rather than pushing them out of line: the automatic column before the stretching one
  // gives up what the stretching one lacks.
  if (lastStretch >= 0 && widths[lastStretch] < 0) {
    // With A = 200, a text of 180, a fixed 50 and an empty stretching child last, the deficit is
    // 30 and the text shrinks to 150.
    const int deficit = -widths[lastStretch];
    widths[lastStretch] = 0;
    for (int j = lastStretch - 1; j >= 0; --j) {
      if (columnWidths[j] != -1 || children[j]->isStretch() || !children[j]->isVisible()) continue;
      widths[j] = widths[j] > deficit ? widths[j] - deficit : 0;
      break;
    }
  }

  int x = m;
  for (int i = 0; i < childCount; ++i) {
    FormComponent* c = children[i];
    int w = widths[i];
    // No column passes x = A, and one that would start beyond it gets width 0.
    if (x + w > A) w = A - x;
    if (w < 0) w = 0;
    const bool childFocused = c->hasFocus();
    if (inside && childFocused && !c->isEditing()) {
      Current_Color = GetColor(COLOR_ACCENT);
      // The last column's highlight runs on to the row's right edge.
      const int cellWidth = i == childCount - 1 ? W - x : w;
      surface->filledRoundedRectangle(ox + x, oy, cellWidth, H, 5);
    }
    if (c->isVisible()) {
      DisplayAdapter cell(surface);
      cell.setDimensions(x, m, w, H - 2 * m);
      DisplayAdapter inner(&cell);
      // A child counts as focused when the whole row is, so that its text suits the filled
      // background.
      inner.drawComponent(*c, self || childFocused);
    }
    x += w;
  }
  (void)focused;
}
