/*
 * Builds and refreshes the two form rows that tie one model function to its set point, tuning
 * control, range and scope button. find has to run first, because build prints the name it
 * composes and look reads the index it stores. Afterwards look reports a change of position and
 * showPosition puts it on screen, since look itself leaves the label's text alone.
 */
#include "tuning/positiontune.h"

#include "menus/setupstep.h"
#include "model/model.h"
#include "runtime/locale.h"
#include "ui/buttonbox.h"
#include "ui/frame.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/row.h"

namespace {
enum : int { TXT_PT_POSITION = 343, TXT_PT_TUNING = 469 };
}  // namespace

void PositionBlock::find(Model* model, int16_t code) {
  ModelFunction* f = model->getFunctionById(code, &index);
  exists = f != nullptr;
  // A missing function leaves exists false and the name as it was.
  if (!f) return;
  name.assign("[");
  name.append(f->label);
  name.append("]");
}

void PositionBlock::build(Frame* form, int valueLo, int valueHi, int rangeLo, int rangeHi,
                          int tuningMargin, bool spaced, void (*changed)(void*, FormComponent*),
                          void (*toggled)(void*, FormComponent*), void* context) {
  Row* info = new Row();
  info->disableFocus(true);
  positionLabel = new Label(text(TXT_PT_POSITION).data, false, 0, Font_Enum(0));
  info->addComponent(positionLabel, 120);
  live = new InputViewbox(4000);
  info->addComponent(live, 25);
  if (spaced) info->addComponent(new Spacer(15, 0), 15);
  info->addComponent(new Label(text(TXT_PT_TUNING).data, false, int16_t(tuningMargin), Font_Enum(0)));
  info->addComponent(new Label(name.data, true, 0, Font_Enum(1)), 120);
  form->addComponent(info);

  Row* edit = new Row();
  String* pct = &locale.get(LocaleMessages(TXT_PERCENT));
  valueBox = new Intbox32(valueLo, valueHi, 0, 1, 4, pct, Font_Enum(0));
  edit->addComponent(valueBox);
  edit->addComponent(new Spacer(85, 0), 85);
  tuneBox = new Inputbox(nullptr, Font_Enum(0));
  edit->addComponent(tuneBox);
  edit->addComponent(new Spacer(0, 0));
  rangeBox = new Intbox32(rangeLo, rangeHi, 0, 1, 4, pct, Font_Enum(0));
  edit->addComponent(rangeBox);
  scopeButton = new Buttonbox(nullptr, &Images::Global, Font_Enum(0));
  edit->addComponent(scopeButton, 50);
  form->addComponent(edit);
  // The three boxes share one callback, so the handler has to tell them apart by the sender.
  valueBox->setChangeCallback(changed, context);
  tuneBox->setChangeCallback(changed, context);
  rangeBox->setChangeCallback(changed, context);
  scopeButton->setChangeCallback(toggled, context);
}

// Positions count from 0 but are shown from 1, so position 2 reads as 3. Before build there is no
// label and nothing happens.
void PositionBlock::showPosition() {
  if (!positionLabel) return;
  positionLabel->text.assign(text(TXT_PT_POSITION));
  positionLabel->text.append(" ");
  positionLabel->text.int2string(position + 1, 0, 0, '.', false);
}

bool PositionBlock::look(Model* model) {
  ModelFunction* f = model->getFunction(index);
  if (!exists || !f) return false;
  const int16_t v = f->control.getValue();
  // The live value is refreshed even when the position is unchanged and the result is false.
  if (live) live->value = v;
  const int p = controlPosition(v);
  if (p == position) return false;
  position = p;
  return true;
}
