#include "ui/filerows.h"

#include "runtime/fwstring.h"
#include "runtime/messages.h"
#include "ui/textcomponents.h"
#include "ui/uihooks.h"

Row* filePageRow(bool next) {
  String text("... ");
  text.append(uiText(next ? MSG_NEXT : MSG_BACK));
  auto* row = new Row(2);
  row->addComponent(new Label(text.data, false, 30, FONT_14x18_BOLD));
  row->addComponent(new Label(next ? ">>" : "<<", true, 20, FONT_14x18_BOLD));
  return row;
}
