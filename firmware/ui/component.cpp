/*
 * Keeps the single focus path of a component tree and moves it for the navigation keys. A move
 * starts at the root, descends along the stored indexes to the focused leaf, and each container
 * tries its further children when the one on the path cannot move. Taking the focus first clears
 * the old path and then writes the new one from the leaf up to the root. Keys follow the same path
 * down, and the redraw counter, shared by all trees, decides when the root may wrap around.
 */
#include "ui/component.h"

#include "runtime/config.h"
#include "ui/wrapstoosoon.h"

uint8_t FormComponent::ticksFromLastRollup = 0;
uint32_t uiWrapsTooSoon = 0;

FormComponent::~FormComponent() {
  // Ends the path at the parent, so that it does not lead to a destroyed child.
  if (parent && parent->focusIndex >= 0 && parent->getComponent(parent->focusIndex) == this)
    parent->focusIndex = -1;
}

void FormComponent::printComponent(DisplayAdapter* surface, bool focused) {
  (void)surface;
  (void)focused;
  if (!parent && ticksFromLastRollup < kRolloverTicks) ++ticksFromLastRollup;
}

int FormComponent::addComponent(FormComponent* child) {
  if (child) child->parent = this;
  return 0;
}

bool FormComponent::setFocus(bool focus) {
  if (focus) return setFocus();
  clearFocus();
  return true;
}

FormComponent* FormComponent::root() {
  FormComponent* c = this;
  while (c->parent) c = c->parent;
  return c;
}

FormComponent* FormComponent::getFocusedComponent() {
  FormComponent* c = root();
  while (c->focusIndex != -1) {
    c = c->getComponent(c->focusIndex);
    if (!c) return nullptr;
  }
  return c;
}

bool FormComponent::hasFocusInside() {
  FormComponent* leaf = getFocusedComponent();
  if (!leaf || leaf == this) return false;
  for (FormComponent* c = leaf->parent; c; c = c->parent)
    if (c == this) return true;
  return false;
}

int FormComponent::indexOfChild(FormComponent* child) {
  const int n = componentCount();
  for (int i = 0; i < n; ++i)
    if (getComponent(i) == child) return i;
  return -1;
}

bool FormComponent::setFocus() {
  FormComponent* current = getFocusedComponent();
  if (current == this) return true;
  if (!isFocusable() || !isVisible()) return false;
  // The old path must go first: clearFocus sets the index of every ancestor to -1 and would wipe
  // out the new path if it ran after the loop below.
  if (current) current->clearFocus();
  focusAboutToChange(true);
  focusIndex = -1;
  for (FormComponent* c = this; c->parent; c = c->parent)
    c->parent->focusIndex = int16_t(c->parent->indexOfChild(c));
  return true;
}

void FormComponent::clearFocus() {
  if (getFocusedComponent() != this) return;
  focusAboutToChange(false);
  setEditing(false);
  for (FormComponent* c = this; c; c = c->parent) c->focusIndex = -1;
}

bool FormComponent::focusNext() { return isVisible() && moveFocus(true); }

bool FormComponent::focusPrev() { return isVisible() && moveFocus(false); }

bool FormComponent::moveFocus(bool forward) {
  const int n = componentCount();
  int index = focusIndex;
  bool startedHere = false;
  if (index == -1) {
    // A component off the path tries to take the focus itself. If it cannot, it enters its
    // children at the first one going forward, or the last one going back.
    if (getFocusedComponent() != this && setFocus()) return true;
    if (n == 0) return false;
    index = forward ? 0 : n - 1;
    startedHere = true;
  }
  const int last = forward ? n - 1 : 0;
  bool moved = false;
  if (FormComponent* child = getComponent(index)) {
    if (stepChild(child, forward)) {
      // A move inside the child already on the path is complete, and this container reports no
      // change of its own.
      if (!startedHere) return true;
      moved = true;
    }
  }
  for (int attempt = 0; !moved && attempt < n; ++attempt) {
    if (index == last) {
      const bool rollover = !parent && config.rolloverNavigation &&
                            ticksFromLastRollup >= kRolloverTicks;
      if (!parent && config.rolloverNavigation && !rollover) ++uiWrapsTooSoon;
      // A try at the end of the list restarts the wait even when it fails, so repeated presses do
      // not wrap; it takes 12 root redraws without a move or a try.
      if (!parent) ticksFromLastRollup = 0;
      if (!rollover) return false;
      // Without this a sole child could not take the focus again after the wrap, since a component
      // that already has it does not count as a move.
      if (FormComponent* leaf = getFocusedComponent()) leaf->clearFocus();
      index = forward ? 0 : n - 1;
    } else {
      index += forward ? 1 : -1;
    }
    FormComponent* child = getComponent(index);
    moved = child && stepChild(child, forward);
  }
  if (!moved) return false;
  ticksFromLastRollup = 0;
  if (changeCallback) changeCallback(callbackContext, this);
  return true;
}

bool FormComponent::buttonClicked(ButtonCode code, int count) {
  if (!isVisible() || focusIndex < 0) return false;
  FormComponent* child = getComponent(focusIndex);
  return child ? child->buttonClicked(code, count) : false;
}

void FormComponent::setVisible(bool visible) {
  visibility = visible ? uint8_t(visibility | VISIBLE) : uint8_t(visibility & ~VISIBLE);
  if (!visible && hasFocus()) {
    returnFocus();
    if (parent) parent->setFocus(true);
  }
}

void FormComponent::disableFocus(bool disable) {
  flags = disable ? uint8_t(flags & ~FLAG_FOCUSABLE) : uint8_t(flags | FLAG_FOCUSABLE);
  if (disable && hasFocus()) {
    returnFocus();
    if (parent) parent->setFocus(true);
  }
}

void FormComponent::setDimensions(int16_t width, int16_t height, int16_t newMargin) {
  fixedWidth = width;
  fixedHeight = height;
  margin = uint8_t(newMargin);
}

int16_t FormComponent::heightOf(FormComponent* c) {
  if (!c || !c->isVisible()) return 0;
  return c->fixedHeight >= 0 ? c->fixedHeight : c->componentHeight();
}
