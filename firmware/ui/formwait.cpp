#include "ui/formwait.h"

#include "ui/display.h"
#include "ui/font.h"
#include "ui/images.h"

FormWaitLoad::FormWaitLoad(String* title, String* t) : text(t) {
  if (title) setTitle(title);
}

FormWaitLoad::~FormWaitLoad() {}

void FormWaitLoad::printForm(DisplayAdapter* surface) {
  const Image& wait = Images::WaitSmall;
  surface->drawBitmap(wait.data, (surface->width() - wait.width) / 2, 80, wait.width, wait.height,
                      uint8_t(255), wait.format);
  if (text) drawTextCentred(surface, text->data, 40, Font::getFont(1));
  Form::removeForm();
}
