#include "tuning/formglobalsingleselect.h"

#include "runtime/locale.h"
#include "tuning/flightscope.h"
#include "ui/buttonbox.h"
#include "ui/font.h"
#include "ui/label.h"
#include "ui/row.h"

namespace {

enum : int {
  kSelectMsgOk = 10,
  kSelectMsgEsc = 24,
  kSelectMsgGlobal = 207,
  kSelectMsgSeparate = 208,
  kSelectMsgTitle = 464,
  kSelectMsgGroup = 532,
};

const String& selectText(int id) { return locale.get(LocaleMessages(id)); }

}  // namespace

FormGlobalSingleSelect::FormGlobalSingleSelect(int choice) : current(choice), result(choice) {
  setTitle(&selectText(kSelectMsgTitle));
  setButton(0, SOFTKEY_TEXT, &selectText(kSelectMsgEsc));
  setButton(4, SOFTKEY_TEXT, &selectText(kSelectMsgOk));
  for (int g = 0; g < 2; ++g) {
    groupTexts[g].assign(selectText(kSelectMsgGroup));
    groupTexts[g].append(g == 0 ? " A" : " B");
  }
  const char* captions[kChoices] = {selectText(kSelectMsgGlobal).data, selectText(kSelectMsgSeparate).data,
                                    groupTexts[0].data, groupTexts[1].data};
  const int16_t rowHeight = int16_t(Font::getFontHeight(Font_Enum(0)) * 3 / 2);
  for (int i = 0; i < kChoices; ++i) {
    Row* row = new Row();
    row->fixedHeight = rowHeight;
    Buttonbox* picture = new Buttonbox(nullptr, scope::trimPicture(i), Font_Enum(0));
    picture->disableFocus(true);
    row->addComponent(picture, 50);
    row->addComponent(new Label(captions[i], false, 10, Font_Enum(0)));
    addComponent(row);
  }
  int start = current < 0 ? 0 : current >= kChoices ? kChoices - 1 : current;
  while (start > 0 && !getComponent(start)->isFocusable()) --start;
  setFocus(true, start);
}

bool FormGlobalSingleSelect::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  switch (code) {
    case BUTTON_F1:
    case BUTTON_ESC:
      result = current;
      removeForm();
      return true;
    case BUTTON_F5:
    case BUTTON_ENTER:
      result = focusIndex;
      removeForm();
      return true;
    default:
      return false;
  }
}
