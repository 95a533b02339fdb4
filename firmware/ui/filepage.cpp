#include "ui/filepage.h"

#include <string.h>

#include "runtime/files.h"
#include "runtime/locale.h"
#include "ui/display.h"
#include "ui/font.h"
#include "ui/form.h"
#include "ui/label.h"
#include "ui/row.h"

namespace {


// A picture centred in its cell, in the colour of the row's text.
class PictureCell : public FormComponent {
public:
  explicit PictureCell(const Image* p) : picture(p) {}
  int16_t componentHeight() const override { return picture ? int16_t(picture->height) : 0; }
  void printComponent(DisplayAdapter* surface, bool focused) override {
    if (!picture || !isVisible()) return;
    widget::useColor(focused ? COLOR_FOCUS_TEXT : COLOR_ROW_TEXT);
    surface->drawBitmap(picture->data, (surface->width() - picture->width) / 2,
                        (surface->height() - picture->height) / 2, picture->width,
                        picture->height, uint8_t(255), picture->format);
  }

private:
  const Image* picture;
};

}  // namespace

Row* filepage::navigationRow(bool next) {
  auto* row = new Row;
  String text("... ");
  text.append(locale.get(next ? MSG_NEXT : MSG_BACK));
  row->addComponent(new Label(text.data, false, 10, Font::getFont(0)));
  row->addComponent(new Label(next ? ">>" : "<<", true, 10, Font::getFont(1)));
  return row;
}

Row* filepage::entryRow(const Image* picture, const char* name, Font_Enum nameFont,
                        const char* value, Label** nameLabel, Label** valueLabel) {
  auto* row = new Row;
  auto* n = new Label(name, false, 5, nameFont);
  auto* v = new Label(value ? value : "", true, 10, Font::getFont(0));
  row->addComponent(new PictureCell(picture), int16_t(kPictureWidth));
  row->addComponent(n);
  row->addComponent(v);
  if (nameLabel) *nameLabel = n;
  if (valueLabel) *valueLabel = v;
  return row;
}

void filepage::showPictureKey(Form* form, int slot, const Image* picture, bool shown) {
  if (shown)
    form->setButton(slot, SOFTKEY_IMAGE, picture);
  else
    form->setButton(slot, SOFTKEY_EMPTY, static_cast<const Image*>(nullptr));
}
