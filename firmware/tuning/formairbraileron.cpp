#include "tuning/formairbraileron.h"

#include "menus/airbrakeset.h"
#include "menus/menutable.h"
#include "menus/setupstep.h"
#include "runtime/locale.h"
#include "tuning/flightscope.h"
#include "ui/buttonbox.h"
#include "ui/display.h"
#include "ui/font.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/row.h"

namespace {
enum : int { TXT_ABA_TITLE = 470, TXT_ABA_DIFF = 466, TXT_ABA_FLAPS = 112 };

}  // namespace

FormAirbrAileron::FormAirbrAileron(Model* m) : AirbrakeDetailForm(m, true) {
  setTitle(&text(TXT_ABA_TITLE));
  cols = na > nf ? na : nf;
  if (cols < 1) cols = 1;
  buildMenu();
  if (!scope::appliesOrClose(applies)) return;
  setValues();
}

void FormAirbrAileron::buildMenu() {
  const int16_t w = columnWidth(cols);
  Row* head = new Row();
  head->disableFocus(true);
  head->addComponent(new Spacer(0, 0));
  for (int k = 0; k < cols; ++k) {
    columnTexts[k].assign("S");
    columnTexts[k].int2string(k + 1, 0, 0, '.', false);
    head->addComponent(new Label(columnTexts[k].data, true, 10, Font_Enum(0)), w);
  }
  addComponent(head);
  model->startEditing();
  functionName(model, 1, TXT_AILERONS, names[0]);
  functionName(model, 6, TXT_ABA_FLAPS, names[1]);
  model->finishEditing(false);
  const int fontHeight = Font::getFontHeight(Font::getFont(3));
  struct {
    const char* label;
    Font_Enum font;
    Intbox32** boxes;
    int count, limit;
  } rows[3] = {{names[0].data, Font_Enum(1), aileronBoxes, na, 200},
               {text(TXT_ABA_DIFF).data, Font_Enum(0), diffBoxes, na, 100},
               {names[1].data, Font_Enum(1), flapBoxes, nf, 200}};
  for (int r = 0; r < 3; ++r) {
    Row* row = new Row();
    row->addComponent(new Label(rows[r].label, false, 10, rows[r].font));
    for (int k = 0; k < rows[r].count; ++k) {
      Intbox32* b = new Intbox32(-rows[r].limit, rows[r].limit, 0, 1, 4,
                                 &locale.get(LocaleMessages(TXT_PERCENT)), Font_Enum(0));
      b->setOption(Intbox32::HIDE_ICON, true);
      b->setChangeCallback(&selectedIndexChanged, this);
      rows[r].boxes[k] = b;
      row->addComponent(b, w);
    }
    for (int k = rows[r].count; k < cols; ++k) row->addComponent(new Spacer(0, 0), w);
    addComponent(row);
    if (r < 2) addComponent(new Spacer(0, int16_t(fontHeight)));
  }
}

void FormAirbrAileron::setValues() {
  scope::Loading guard(loading);
  model->startEditing();
  if (FlightMode* fm = model->getFlightMode(shownFlightMode)) {
    for (int k = 0; k < na; ++k) {
      aileronBoxes[k]->setValue(fm->brakeMix[k], true);
      diffBoxes[k]->setValue(fm->brakeDiff[k], true);
    }
    for (int k = 0; k < nf; ++k) flapBoxes[k]->setValue(fm->brakeMix[4 + k], true);
  }
  model->finishEditing(false);
  setApplyKey();
}

void FormAirbrAileron::selectedIndexChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormAirbrAileron*>(context);
  if (!self || scope::ignored(self->loading, self->shownFlightMode)) return;
  Model* m = self->model;
  scope::Loading guard(self->loading);
  m->startEditing();
  FlightMode* shown = m->getFlightMode(self->shownFlightMode);
  int values[3][4] = {};
  int row = -1, column = -1;
  Intbox32** rows[3] = {self->aileronBoxes, self->diffBoxes, self->flapBoxes};
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < self->cols; ++k) {
      values[r][k] = rows[r][k] ? rows[r][k]->value : 0;
      if (sender && rows[r][k] == sender) row = r, column = k;
    }
  airbrake::editTravels(m, self->shownFlightMode, self->cols, values, row, column, SymmetricDisp_Get() != 0);
  for (int k = 0; shown && k < self->cols; ++k) {
    Intbox32* column[3] = {self->aileronBoxes[k], self->diffBoxes[k], self->flapBoxes[k]};
    if (column[0] == sender || column[1] == sender || column[2] == sender) continue;
    if (column[0]) column[0]->setValue(shown->brakeMix[k], true);
    if (column[1]) column[1]->setValue(shown->brakeDiff[k], true);
    if (column[2]) column[2]->setValue(shown->brakeMix[4 + k], true);
  }
  m->finishEditing(true);
}

bool FormAirbrAileron::preview(int box, int switchValue, int percentage, int limit, int* out) {
  return airbrake::preview(box, switchValue, percentage, limit, out);
}

void FormAirbrAileron::printForm(DisplayAdapter* s) {
  Form::printForm(s);
  int sValue = 0;
  int8_t adjust[4] = {};
  bool assigned = false;
  model->startEditing();
  if (FlightMode* active = model->getFlightMode(model->currentFlightMode)) {
    for (int i = 0; i < 4; ++i) adjust[i] = active->brakeAdjust[i];
    assigned = active->brakeAdjustSwitch.isAssigned();
    if (assigned) sValue = active->brakeAdjustSwitch.getValue();
  }
  model->finishEditing(false);
  if (!assigned) sValue = 0;
  Current_Color = 0xFF777777u;
  const Font_Enum f3 = Font::getFont(3);
  const int w = 10 * s->width() / (10 * cols + 15);
  const int pct = Font::getFontWidth(Font::getFont(0), text(TXT_PERCENT).data, 0x7FFFFFFF);
  struct {
    Intbox32** boxes;
    int count, percentage, limit;
  } rows[3] = {{aileronBoxes, na, adjust[0], 200}, {diffBoxes, na, adjust[3], 100}, {flapBoxes, nf, adjust[1], 200}};
  int bottom = 0;
  for (int r = 0; r < 3; ++r) {
    if (rows[r].count < 1) continue;
    const int top = getComponentsTop(indexOfChild(rows[r].boxes[0]->parent) + 1) - scrollPosition;
    bottom = top + Font::getFontHeight(f3);
    for (int k = 0; k < rows[r].count; ++k) {
      String t("(");
      int v = 0;
      if (preview(rows[r].boxes[k]->value, sValue, rows[r].percentage, rows[r].limit, &v)) t.int2string(v, 0, 4, '.', false);
      else t.append("    ");
      t.append(")");
      const int right = s->width() - pct - (cols - 1 - k) * w;
      s->string(s->offsetX() + right - Font::getFontWidth(f3, t.data, 0x7FFFFFFF), s->offsetY() + top, t.data, f3);
    }
  }
  const Image* scopeImage = scope::picture(global());
  Current_Color = GetColor(COLOR_TEXT);
  s->drawBitmap(scopeImage->data, 5, bottom, scopeImage->width, scopeImage->height, uint8_t(255),
                scopeImage->format);
}
