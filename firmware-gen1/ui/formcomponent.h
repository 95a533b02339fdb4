// The widget tree of the first generation's forms: the component base every component derives
// from, and the containers Frame (a scrolling list or grid), Row (up to 4 components side by
// side), BigRow (up to 8) and Spacer.
#pragma once

#include <stdint.h>

#include "runtime/vector.h"
#include "ui/displayadapter.h"

// Key bits as the host's key mask holds them; Release alone reports that every key was let go.
enum ButtonCode : uint32_t {
  BTN_F1 = 1,
  BTN_F2 = 2,
  BTN_F3 = 4,
  BTN_F4 = 8,
  BTN_F5 = 16,
  BTN_ESC = 32,
  BTN_ENTER = 64,
  BTN_MENU = 128,
  BTN_UP = 256,
  BTN_DOWN = 512,
  BTN_POWER = 1024,
  BTN_TRIM0_UP = 2048,
  BTN_TRIM0_DOWN = 4096,
  BTN_TRIM1_UP = 8192,
  BTN_TRIM1_DOWN = 16384,
  BTN_TRIM2_UP = 32768,
  BTN_TRIM2_DOWN = 65536,
  BTN_TRIM3_UP = 131072,
  BTN_TRIM3_DOWN = 262144,
  BTN_RELEASE = 2147483648u,
};

// Result codes of the framework.
enum : int { UI_OK = 0, UI_NO_MEMORY = 1, UI_NO_FORM = 4, UI_UNSUPPORTED = 7 };

class FormComponent;
typedef void (*ComponentCallback)(void* context, FormComponent* sender);

class FormComponent {
public:
  enum : uint8_t { FOCUSABLE = 1, FOCUSED = 2, VISIBLE = 8 };

  uint16_t width;   // 0xFFFF: the whole width the container offers
  uint16_t height;
  uint8_t padding;
  uint8_t flags;    // FOCUSABLE, FOCUSED, VISIBLE; other bits free for derived classes
  FormComponent* parent;
  ComponentCallback callback;
  void* callbackContext;

  explicit FormComponent(bool focusable);
  virtual ~FormComponent() {}
  virtual void printComponent(DisplayAdapter* adapter, bool focused);
  virtual int addComponent(FormComponent* child);
  virtual FormComponent* getComponent(int index);
  virtual bool setFocus(bool focus);
  virtual int16_t getComponentsHeight();
  virtual bool focusNext();
  virtual bool focusPrev();
  virtual bool buttonClicked(ButtonCode code, int count);
  virtual void returnFocus();
  virtual void check(FormComponent* target);
  virtual uint8_t getPadding() { return padding; }
  virtual uint16_t getWidth() { return width; }
  virtual uint16_t getHeight() { return isVisible() ? height : 0; }
  virtual void setVisible(bool visible);

  void disableFocus(bool disable);
  // Marks the current key press as consumed: the form and the key defaults skip it.
  static void preventDefault();
  void setDimensions(int16_t width, int16_t height, int16_t padding);

  bool isFocusable() const { return flags & FOCUSABLE; }
  bool isFocused() const { return flags & FOCUSED; }
  bool isVisible() const { return flags & VISIBLE; }
  void setFlag(uint8_t bit, bool on) { flags = uint8_t(on ? flags | bit : flags & ~bit); }
  // Runs the change callback when one is set.
  void fireCallback() {
    if (callback) callback(callbackContext, this);
  }
};

enum FrameLayout : uint8_t { LAYOUT_LIST = 0, LAYOUT_TWO_COLUMNS = 2, LAYOUT_LABEL_COLUMN = 3 };
enum BorderType : uint8_t { BORDER_NONE = 0, BORDER_RECT = 1, BORDER_ROUNDED = 2, BORDER_DOTTED = 3 };

class Frame : public FormComponent {
public:
  uint8_t frameFlags;  // bit 0 the owner's flag, bits 1-3 BorderType, bits 4-7 FrameLayout
  int16_t scrollPos;
  int16_t scrollTarget;
  int16_t focusedIndex;
  int16_t columnWidths[4];
  Vector<FormComponent*> components;

  // Frame prints left before the focus may wrap around an end again; shared by all frames.
  static uint8_t ticksFromLastRollup;

  Frame(int16_t width, int16_t height, int16_t padding, bool flag, bool focusable);
  ~Frame() override;

  void setLayout(FrameLayout layout, int16_t w0 = -1, int16_t w1 = -1, int16_t w2 = -1,
                 int16_t w3 = -1);
  void setBorder(BorderType border);
  FrameLayout layout() const { return FrameLayout(frameFlags >> 4); }
  BorderType border() const { return BorderType((frameFlags >> 1) & 7); }
  int count() const { return components.count; }

  int addComponent(FormComponent* child) override;
  FormComponent* getComponent(int index) override;
  void clearComponents();
  bool setFocus(bool focus) override { return setFocus(focus, 0); }
  bool setFocus(bool focus, int start);
  bool setFocusBack(bool focus, int start);
  bool focusNext() override { return focusMove(true); }
  bool focusPrev() override { return focusMove(false); }
  void nextComponent();
  void prevComponent();
  void scrollTo(int index);
  // The group notification: the clicked child gets it with itself, every other child with null.
  void check(FormComponent* target) override;
  bool buttonClicked(ButtonCode code, int count) override;
  void printComponent(DisplayAdapter* adapter, bool focused) override;
  void printSlider(DisplayAdapter* adapter);
  void printColumns(int16_t columns, DisplayAdapter* adapter);
  int16_t getComponentsHeight() override;
  int16_t getColumnsComponentsHeight(int16_t columns);
  int16_t getComponentsTop(int index);
  int16_t getColumnsTop(int16_t columns, int index);
  bool isAnimating() const { return scrollPos != scrollTarget; }
  void disableAnimating() { scrollPos = scrollTarget; }

private:
  void animate();
  bool focusMove(bool forward);
};

// The row logic of Row (4 slots) and BigRow (8 slots).
template <int N>
class SlotRow : public FormComponent {
public:
  enum : uint8_t { INNER_NAVIGATION = 1, SINGLE_FOCUSABLE = 2 };

  int8_t focusedIndex;
  int8_t slotCount;
  uint8_t rowFlags;
  int16_t slotWidths[N];
  FormComponent* children[N];
  int8_t childCount;

  explicit SlotRow(int16_t slots);
  ~SlotRow() override;

  int addComponent(FormComponent* child) override { return addComponent(child, -1); }
  int addComponent(FormComponent* child, int16_t width);
  FormComponent* getComponent(int index) override;
  // Focuses the row as a whole (true) or drops the focus of the row and its child (false).
  bool setFocus(bool focus) override;
  // Focuses the row and its first (last) child from start that takes the focus.
  bool setFocus(bool focus, int start);
  bool setFocusBack(bool focus, int start);
  bool focusNext() override { return focusMove(true); }
  bool focusPrev() override { return focusMove(false); }
  bool buttonClicked(ButtonCode code, int count) override;
  void returnFocus() override;
  void check(FormComponent* target) override;
  uint16_t getHeight() override;
  int16_t getComponentsHeight() override { return int16_t(height); }
  void setVisible(bool visible) override;
  void printComponent(DisplayAdapter* adapter, bool focused) override;

  bool innerNavigation() const { return rowFlags & INNER_NAVIGATION; }
  // The colour role for a text that a form draws over the row at x (the row's own x, the row
  // drawn `rowWidth` wide): the focus bar's text role where the row draws its bar, else the
  // text role.
  uint8_t textRoleAt(int x, int rowWidth) const;

protected:
  // The focusable count the keys go by: visible focusable children (Row) or the kind 0/1/2
  // of the focusable children (BigRow).
  virtual int keyFocusables() = 0;
  // True when exactly one child takes the focus, which the row then never navigates.
  virtual bool singleFocusable() = 0;
  virtual bool acceptsNull() const = 0;
  virtual void classify() {}
  virtual void wrappedRound() {}
  void baseReturnFocus() { FormComponent::returnFocus(); }
  bool focusMove(bool forward);
  FormComponent* focusedChild() const {
    return focusedIndex >= 0 && focusedIndex < childCount ? children[focusedIndex] : nullptr;
  }
};

class Row : public SlotRow<4> {
public:
  explicit Row(int16_t slots) : SlotRow<4>(slots) {}
  int getFocusableItems();

protected:
  int keyFocusables() override { return getFocusableItems(); }
  bool singleFocusable() override { return getFocusableItems() == 1; }
  bool acceptsNull() const override { return false; }
};

// A row of up to 8; its change callback runs when UP or DOWN wraps its focus round an end.
class BigRow : public SlotRow<8> {
public:
  int8_t focusableKind = 0;  // 0 no focusable child, 1 exactly one, 2 several

  explicit BigRow(int16_t slots) : SlotRow<8>(slots) {}

protected:
  int keyFocusables() override { return focusableKind; }
  bool singleFocusable() override { return rowFlags & SINGLE_FOCUSABLE; }
  bool acceptsNull() const override { return false; }
  void classify() override;
  void wrappedRound() override { fireCallback(); }
};

class Spacer : public FormComponent {
public:
  Spacer(int16_t width, int16_t height);
};
