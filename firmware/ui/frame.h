// The vertical container: a list, two columns, or a list beside one side component; an
// optional border; smooth scrolling that keeps the focused component in view.
#pragma once

#include <stdint.h>

#include "runtime/vector.h"
#include "ui/component.h"

enum BorderType : uint8_t {
  BORDER_NONE = 0,
  BORDER_RECTANGLE = 1,  // fill, then a one-pixel outline
  BORDER_ROUNDED = 2,    // fill and outline with radius 5
  BORDER_LINES = 3,      // four one-pixel lines in the current colour
};

enum FrameLayout : uint32_t {
  FRAME_LAYOUT_LIST = 0,
  FRAME_LAYOUT_COLUMNS = 2,
  FRAME_LAYOUT_SIDE = 3,
};

class Frame : public FormComponent {
public:
  // OPTION_MARK_FOCUS: a list marks its focused child as a column does (for pages whose items
  // sit on the frame itself rather than in rows). OPTION_SLIDER_ROOM: the rows leave the scroll
  // bar's room whether it shows or not, so they keep their place as the list grows.
  enum : uint8_t { OPTION_SCROLLABLE = 0x01, OPTION_MARK_FOCUS = 0x02, OPTION_SLIDER_ROOM = 0x04 };
  enum : uint32_t {
    BORDER_TYPE_MASK = 0xFF,
    BORDER_COLOR_IS_ROLE = 0x100,
    BORDER_FILL_IS_ROLE = 0x200,
  };
  static constexpr int kMaxColumns = 4;

  uint8_t options;
  uint32_t border = 0;       // BorderType in the low byte, the two role bits above
  uint32_t borderColor = 0;  // colour word, or a colour role with BORDER_COLOR_IS_ROLE
  uint32_t fillColor = 0;    // colour word, or a colour role with BORDER_FILL_IS_ROLE
  FrameLayout layout = FRAME_LAYOUT_LIST;
  int16_t scrollPosition = 0;
  int16_t scrollTarget = 0;
  int16_t layoutParams[kMaxColumns] = {-1, -1, -1, -1};
  Vector<FormComponent*> children;
  int16_t lastFocusTop = 0;
  uint8_t sliderShown = 0;
  // A list child that scrolls beneath the children before it (Form::addScrollingList): they
  // leave the room of its scroll bar as its rows do, so a heading stands over its columns.
  Frame* listBeneath = nullptr;
  // The room a shown scroll bar takes at the right of the rows.
  static constexpr int kSliderRoom = 3;
  // The room the rows leave for the scroll bar as last drawn.
  int sliderRoom() const { return sliderShown || (options & OPTION_SLIDER_ROOM) ? kSliderRoom : 0; }

  Frame(int16_t width, int16_t margin, bool scrollable, bool focusable);
  ~Frame() override;

  int16_t componentHeight() const override { return getComponentsHeight(); }
  void printComponent(DisplayAdapter* surface, bool focused) override;
  // 0, or 1 when the list cannot take the child (the caller then still owns it).
  int addComponent(FormComponent* child) override;
  FormComponent* getComponent(int index) override;
  int componentCount() const override { return children.count; }
  int16_t getComponentsTop(int index) override;
  using FormComponent::setFocus;
  bool setFocus(bool focus) override { return FormComponent::setFocus(focus); }
  // Focus to child `index`: false outside the children; false argument clears the frame's focus.
  bool setFocus(bool focus, int index);
  // Focuses the child at index, clamped to the children, or the nearest focusable one before it
  // (a list rebuilt with fewer rows keeps the user's place).
  void focusNear(int index);

  void setLayout(FrameLayout newLayout, int16_t p0, int16_t p1, int16_t p2, int16_t p3);
  void setBorder(BorderType type, uint32_t outline, bool outlineIsRole, uint32_t fill,
                 bool fillIsRole);
  bool isScrollable() const { return (options & OPTION_SCROLLABLE) != 0; }

  // The first child from `from` towards `to` (either direction) for which pred is true.
  FormComponent* selectWhere(int from, int to, bool (*pred)(FormComponent*));
  // Focuses the first child from `index` on that takes the focus; false when none does.
  bool focusFront(int index);
  // Focuses the last child before `index` that takes the focus; false when none does.
  bool focusBack(int index);
  // Deletes every child and removes the focus from the frame.
  void clearComponents();

  int16_t getComponentsHeight() const;
  int16_t getColumnsTop(int16_t columns, int index) const;
  void printColumns(int16_t columns, DisplayAdapter* surface);
  void applyScrollTo(DisplayAdapter* surface);
  void printSlider(DisplayAdapter* surface);

private:
  int16_t childHeight(int index) const;
  static int firstStopBottom(FormComponent* c, int top, bool* above);
  // Width of a child in a column: its fixed width, else componentWidth(), else the column's.
  static int16_t columnChildWidth(FormComponent* c, int16_t columnWidth);
  // Marks the cell (x, y, w, h) of a focused child that is no row; true when marked.
  static bool markFocus(DisplayAdapter* surface, FormComponent* c, int x, int y, int w, int h);
  // Draws a child in a cell (x, y, w, h) of the surface.
  static void drawChild(DisplayAdapter* surface, FormComponent* c, int x, int y, int w, int h,
                        bool focused = false);
};
