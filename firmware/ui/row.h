// Up to eight components side by side on one line. The row is a single focus stop: the
// selector moves onto the row as a whole, Enter goes into it and Escape leaves it.
#pragma once

#include <stdint.h>

#include "ui/component.h"

// Makes `c` the column that takes the width its row's other columns leave: it has no width of
// its own, so the fixed columns stand in line from row to row (a label there scrolls while its
// row holds the focus when its text is longer).
template <class T>
T* fillsRow(T* c) {
  c->fixedWidth = 0;
  c->setStretch(true);
  return c;
}

// The width of the cell of an on/off picture that closes its row: with the label before it
// filling the row, the pictures of the rows one under the other stand in one column.
constexpr int16_t kPictureCellWidth = 40;

class Row : public FormComponent {
public:
  static constexpr int kMaxChildren = 8;

  int16_t columnWidths[kMaxChildren] = {-1, -1, -1, -1, -1, -1, -1, -1};  // -1 automatic
  FormComponent* children[kMaxChildren] = {};
  uint8_t childCount = 0;

  Row();
  explicit Row(int16_t unused);
  ~Row() override;

  int16_t componentHeight() const override;
  void focusAboutToChange(bool gaining) override { (void)gaining; }
  void printComponent(DisplayAdapter* surface, bool focused) override;
  int addComponent(FormComponent* child) override { return addComponent(child, -1); }
  // 0, or 1 for a null child or a full row.
  int addComponent(FormComponent* child, int16_t width);
  FormComponent* getComponent(int index) override;
  int componentCount() const override { return childCount; }
  bool focusNext() override;
  bool focusPrev() override;
  bool buttonClicked(ButtonCode code, int count) override;
  void returnFocus() override;
  void check(FormComponent* selected) override;
  void setVisible(bool visible) override;

private:
  // Children that are both focusable and visible.
  int focusableChildren() const;
  bool step(bool forward);
};
