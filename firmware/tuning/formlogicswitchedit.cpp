#include "tuning/formlogicswitchedit.h"

#include <initializer_list>

#include "menus/logicswitch.h"
#include "menus/setupstep.h"
#include "runtime/locale.h"
#include "tuning/formlogicswitches.h"
#include "ui/images_sources.h"
#include "ui/modelpictures.h"
#include "ui/buttonbox.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/row.h"
#include "ui/selectbox.h"
#include "ui/textbox.h"

namespace {
enum : int { TXT_LSE_TITLE = 356, TXT_LSE_ENABLED = 242, TXT_LSE_CONDITION = 358 };
constexpr uint8_t kLseHelpPage = 43;
constexpr int kLseLabelLength = 10;

Frame* lseDivider() {
  Frame* f = new Frame(-1, 0, false, false);
  f->fixedHeight = 1;
  f->setBorder(BORDER_RECTANGLE, COLOR_TEXT, true, COLOR_TEXT, true);
  return f;
}

bool lseEnabled(const LogicSwitch* ls) { return logicswitch::enabled(*ls); }
}  // namespace

const char* const* const FormLogicSwitchEdit::kConditionNames = logicswitch::kConditionNames;
const char* const FormLogicSwitchEdit::kLogicNames[9] = {
    "...", "AND", "OR", "Multi", "XOR", "A\xF0\x9F\xA0\xAD B\xF0\x9F\xA0\xAF", "A>B", "A<B", "A=B"};

FormLogicSwitchEdit::FormLogicSwitchEdit(Model* m, LogicSwitch* l) : model(m), ls(l) {
  setTitle(&text(TXT_LSE_TITLE));
  helpPage = kLseHelpPage;
  setButton(4, SOFTKEY_TEXT, &text(MSG_OK));
  if (!model || !ls) {
    removeForm();
    return;
  }
  model->startEditing();
  nameText.assign("[");
  nameText.append(ls->shortName);
  nameText.append("]");
  Row* first = new Row();
  first->addComponent(new Label(nameText.data, false, 5, Font_Enum(1)));
  first->addComponent(new Label(text(TXT_LABEL).data, false, 10, Font_Enum(0)));
  labelBox = new Textbox(String(ls->label.data), kLseLabelLength, Font_Enum(0), false);
  first->addComponent(labelBox);
  first->addComponent(new Label(text(TXT_LSE_ENABLED).data, false, 10, Font_Enum(0)));
  enableButton = new Buttonbox(nullptr, &Images::RejectSmall, Font_Enum(0));
  first->addComponent(enableButton, 40);
  addComponent(first);

  addComponent(new Spacer(0, 10));
  addComponent(lseDivider());
  addComponent(new Spacer(0, 10));

  const SwitchItem* inputs[2] = {&ls->inputA, &ls->inputB};
  const int conditions[2] = {logicswitch::condition(*ls, 0), logicswitch::condition(*ls, 1)};
  const int16_t values[2] = {ls->referenceA, ls->referenceB};
  // The captions' column holds the wider caption whole.
  int inputWidth = 120;
  for (int k = 0; k < 2; ++k) {
    inputTexts[k].assign(k == 0 ? "A) " : "B) ");
    inputTexts[k].append(text(TXT_CONTROL));
    inputTexts[k].append(k == 0 ? " 1" : " 2");
    const int w = Label(inputTexts[k].data, false, 5, Font_Enum(1)).componentWidth();
    if (w > inputWidth) inputWidth = w;
  }
  for (int k = 0; k < 2; ++k) {
    Row* r = new Row();
    r->addComponent(new Label(inputTexts[k].data, false, 5, Font_Enum(1)), int16_t(inputWidth));
    inputBoxes[k] = new Inputbox(inputs[k], Font_Enum(0));
    r->addComponent(inputBoxes[k]);
    conditionBoxes[k] = new Selectbox(kConditionNames, 7, Font_Enum(0), false);
    conditionBoxes[k]->setIndex(conditions[k] <= 6 ? conditions[k] : 0);
    r->addComponent(conditionBoxes[k], 80);
    valueBoxes[k] = new Intbox32(-100, 100, Model::toRelative(values[k]), 1, 4,
                                 &locale.get(LocaleMessages(MSG_PERCENT)), Font_Enum(0));
    r->addComponent(valueBoxes[k], 90);
    addComponent(r);
  }
  addComponent(new Spacer(0, 8));

  Row* cond = new Row();
  cond->addComponent(new Label(text(TXT_LSE_CONDITION).data, false, 5, Font_Enum(1)));
  logicBox = new Selectbox(kLogicNames, 9, Font_Enum(0), false);
  logicBox->setIndex(ls->combination >= 0 && ls->combination <= 8 ? ls->combination : 0);
  cond->addComponent(logicBox, 80);
  cond->addComponent(new Spacer(20, 0), 20);
  upTypeButton = new Buttonbox(nullptr, &Images::DelayRampUp, Font_Enum(0));
  cond->addComponent(upTypeButton, 30);
  upTimeBox = new Intbox32(0, logicswitch::kMaxDelay, logicswitch::shownDelay(*ls, true), 1, 3, &locale.get(LocaleMessages(TXT_SECONDS)),
                           Font_Enum(0));
  upTimeBox->setDecimals(1);
  cond->addComponent(upTimeBox, 70);
  cond->addComponent(new Spacer(20, 0), 20);
  downTypeButton = new Buttonbox(nullptr, &Images::DelayRampDown, Font_Enum(0));
  cond->addComponent(downTypeButton, 30);
  downTimeBox = new Intbox32(0, logicswitch::kMaxDelay, logicswitch::shownDelay(*ls, false), 1, 3, &locale.get(LocaleMessages(TXT_SECONDS)),
                             Font_Enum(0));
  downTimeBox->setDecimals(1);
  cond->addComponent(downTimeBox, 70);
  addComponent(cond);

  addComponent(new Spacer(0, 10));
  addComponent(lseDivider());
  addComponent(new Spacer(0, 10));

  Row* live = new Row();
  live->disableFocus(true);
  liveValue = new Label("", false, 0, Font_Enum(2));
  liveValue->alignment = Label::ALIGN_CENTRED;
  liveValue->setVisible(false);
  live->addComponent(liveValue);
  liveState = new Buttonbox(nullptr, &Images::RejectBig, Font_Enum(0));
  liveState->disableFocus(true);
  liveState->setVisible(false);
  live->addComponent(liveState);
  addComponent(live);
  model->finishEditing(false);

  // Callbacks only after the boxes hold the record, so that filling never writes back.
  FormComponent* editors[] = {labelBox,         inputBoxes[0],    inputBoxes[1], conditionBoxes[0],
                              conditionBoxes[1], valueBoxes[0],   valueBoxes[1], logicBox,
                              upTimeBox,         downTimeBox};
  for (FormComponent* c : editors) c->setChangeCallback(&selectedIndexChanged, this);
  Buttonbox* buttons[] = {enableButton, upTypeButton, downTypeButton};
  for (Buttonbox* b : buttons) b->setChangeCallback(&selectedIndexChanged, this);
  checkButtons();
  timerCallback();
}

void FormLogicSwitchEdit::selectedIndexChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormLogicSwitchEdit*>(context);
  if (!self || !sender || !self->ls) return;
  LogicSwitch* ls = self->ls;
  // A button reports each press: it is let go again at once.
  for (Buttonbox* b : {self->enableButton, self->upTypeButton, self->downTypeButton})
    if (sender == b) {
      if (!b->selected) return;
      b->selected = 0;
    }
  self->model->startEditing();
  // Only the field of the component that changed: the boxes show rounded values, so writing
  // the others back would change what they hold.
  if (sender == self->enableButton) {
    logicswitch::toggleEnabled(*ls);
  } else if (sender == self->upTypeButton) {
    logicswitch::toggleUpType(*ls);
  } else if (sender == self->downTypeButton) {
    logicswitch::toggleDownType(*ls);
  } else if (sender == self->labelBox) {
    ls->label.assign(self->labelBox->text);
  } else if (sender == self->conditionBoxes[0] || sender == self->conditionBoxes[1]) {
    const int side = sender == self->conditionBoxes[0] ? 0 : 1;
    logicswitch::setCondition(*ls, side, self->conditionBoxes[side]->selected & 0x0F);
  } else if (sender == self->valueBoxes[0] || sender == self->valueBoxes[1]) {
    const int side = sender == self->valueBoxes[0] ? 0 : 1;
    logicswitch::setReferencePercent(*ls, side, self->valueBoxes[side]->value);
  } else if (sender == self->logicBox) {
    logicswitch::setOperation(*ls, self->logicBox->selected < 0 ? 0 : self->logicBox->selected);
  } else if (sender == self->inputBoxes[0]) {
    ls->inputA = self->inputBoxes[0]->item;
  } else if (sender == self->inputBoxes[1]) {
    ls->inputB = self->inputBoxes[1]->item;
  } else if (sender == self->upTimeBox) {
    logicswitch::setDelay(*ls, true, self->upTimeBox->value);
  } else if (sender == self->downTimeBox) {
    logicswitch::setDelay(*ls, false, self->downTimeBox->value);
  }
  self->model->finishEditing(true);
  self->checkButtons();
}

void FormLogicSwitchEdit::checkButtons() {
  if (!ls) return;
  const bool on = lseEnabled(ls);
  enableButton->picture = on ? &Images::ConfirmSmall : &Images::RejectSmall;
  for (int i = 1; i < componentCount(); ++i) getComponent(i)->setVisible(on);
  upTypeButton->picture = logicswitch::upStep(*ls) ? &Images::DelayStepUp : &Images::DelayRampUp;
  downTypeButton->picture = logicswitch::downStep(*ls) ? &Images::DelayStepDown : &Images::DelayRampDown;
  for (int k = 0; k < 2; ++k) {
    const SwitchItem& in = inputBoxes[k]->item;
    conditionBoxes[k]->setVisible(logicswitch::conditionShown(in));
    valueBoxes[k]->setVisible(logicswitch::valueShown(in, conditionBoxes[k]->selected));
  }
}

bool FormLogicSwitchEdit::timerCallback() {
  if (!ls) return false;
  model->startEditing();
  if (lseEnabled(ls)) showLogicOutput(*ls, liveValue, liveState, &Images::ConfirmBig, &Images::RejectBig);
  model->finishEditing(false);
  return true;
}

bool FormLogicSwitchEdit::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  if (code == BUTTON_F5 || code == BUTTON_ESC) {
    removeForm();
    return true;
  }
  return false;
}

void FormLogicSwitchEdit::printForm(DisplayAdapter* s) {
  Form::setColor(s, COLOR_ROW);
  s->filledRoundedRectangle(s->offsetX(), s->offsetY(), s->width(), s->height(), 5);
  Form::printForm(s);
}
