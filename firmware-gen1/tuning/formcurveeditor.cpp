/*
 * Runs the left column and the curve box that several curve forms share, while the derived form
 * decides where a curve is stored. Stored data reaches the screen through showCurve, and edits
 * come back through static callbacks that open the model's editing bracket and call storeCurve or
 * toggleSmooth. The loading flag and a negative shownFlightMode keep the form's own filling from
 * being taken for user edits. addCurveRows has to run before showCurve, which uses the boxes it
 * creates.
 */
#include "tuning/formcurveeditor.h"

#include "menus/tuneform.h"
#include "model/model.h"
#include "runtime/config.h"
#include "system-screens/systemhooks.h"
#include "ui/curvebox.h"
#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

namespace {

enum : int { kCeOk = 10, kCeCurveType = 153, kCeSmooth = 691 };

const Image* ceOption(bool on) { return on ? &Images::ConfirmSmall : &Images::RejectSmall; }

}  // namespace

// Limits the type count to 1 to 12, the size of types_, so a request for 15 offers 12. loading is
// still 1 on return, and the edit callbacks do nothing until it is cleared.
FormCurveEditor::FormCurveEditor(Model* m, int titleId, uint8_t help, int types)
    : model(m ? m : config.getModel()), title_(text(titleId)), ok_(text(kCeOk)),
      typeCount_(types < 1 ? 1 : types > 12 ? 12 : types) {
  loading = 1;
  shownFlightMode = int16_t(model->currentFlightMode);
  setHelp(help);
  setTitle(&title_);
  tuneform::curveEditorSetup(this, &ok_);
  tuneform::curveTypeTexts(types_);
}

FormCurveEditor::~FormCurveEditor() { tuneform::freeCurveTypeTexts(types_); }

void FormCurveEditor::addCurveRows(bool global, int16_t gap, bool scopeRow) {
  // The narrow column: the caption starts where the type's text does, and the type box keeps
  // small margins so that "± symmetric" and its kin have the room.
  content->addComponent(new Label(text(kCeCurveType), false, 3, FONT_14x18_BOLD));
  Row* type = new Row(1);
  typeBox = new Selectbox(types_, typeCount_, FONT_14x18, false);
  typeBox->height = 18;
  typeBox->padding = 3;
  typeBox->callback = typeChangedCallback;
  typeBox->callbackContext = this;
  type->addComponent(typeBox);
  content->addComponent(type);
  if (gap) content->addComponent(new Spacer(-1, gap));
  Row* smooth = new Row(2);
  smooth->addComponent(new Label(text(kCeSmooth), FONT_14x18), 94);
  smoothButton = new Buttonbox(&Images::RejectSmall);
  smoothButton->callback = smoothButtonClicked;
  smoothButton->callbackContext = this;
  smooth->addComponent(smoothButton);
  content->addComponent(smooth);
  if (gap) content->addComponent(new Spacer(-1, gap));
  // With scopeRow false scopePicture is not set here, so such a form must not count on it.
  if (scopeRow) {
    Row* scope = new Row(1);
    scopePicture = new Buttonbox(global ? &Images::Global : &Images::Single);
    scopePicture->disableFocus(true);
    scope->addComponent(scopePicture, 40);
    scope->disableFocus(true);
    content->addComponent(scope);
  }
  curve = new Curvebox(FONT_14x18);
  curve->callback = changedCallback;
  curve->callbackContext = this;
  content->addComponent(curve);
}

void FormCurveEditor::showCurve(CurveType type, const int8_t* xs, const int8_t* ys, bool smooth, bool locked) {
  curve->disableFocus(locked);
  typeBox->disableFocus(locked);
  smoothButton->disableFocus(locked);
  if (locked) {
    typeBox->index = -1;
    return;
  }
  // A type beyond the offered ones falls back to the last entry: with 5 types on offer, position 7
  // selects index 4.
  const int position = curveToIndex(type);
  typeBox->setIndex(int16_t(position >= 0 && position < typeCount_ ? position : typeCount_ - 1));
  curve->setValues(type, xs, ys);
  curve->setSmooth(smooth);
  smoothButton->image = ceOption(smooth);
}

void FormCurveEditor::checkButtons() { tuneform::curveEditorKeys(this, curve); }

void FormCurveEditor::typeChangedCallback(void* context, FormComponent*) {
  auto* self = static_cast<FormCurveEditor*>(context);
  if (self->loading || self->typeBox->selectedIndex() < 0) return;
  self->curve->setType(indexToCurve(self->typeBox->selectedIndex()), true);
}

void FormCurveEditor::changedCallback(void* context, FormComponent*) {
  auto* self = static_cast<FormCurveEditor*>(context);
  if (self->loading || self->shownFlightMode < 0) return;
  CurveType type = 0;
  int8_t xs[9], ys[9];
  self->curve->getValues(&type, xs, ys);
  Model* m = self->model;
  m->startEditing();
  self->storeCurve(type, xs, ys);
  m->finishEditing(true);
}

void FormCurveEditor::smoothButtonClicked(void* context, FormComponent* sender) {
  auto* self = static_cast<FormCurveEditor*>(context);
  if (!tuneform::takeClick(self->loading, self->shownFlightMode, sender)) return;
  Model* m = self->model;
  m->startEditing();
  // A result of -1 means nothing was changed, so the picture stays and the bracket closes with
  // false.
  const int on = self->toggleSmooth();
  if (on >= 0) {
    self->smoothButton->image = ceOption(on != 0);
    self->curve->setSmooth(on != 0);
  }
  m->finishEditing(on >= 0);
}

bool FormCurveEditor::buttonClicked(ButtonCode code, int) {
  switch (code) {
    case BTN_F5:
    case BTN_ESC:
      removeForm();
      return true;
    case BTN_F3:
    case BTN_F4:
      return true;
    default:
      return false;
  }
}

bool FormCurveEditor::timerCallback() {
  // After a change of flight mode the form is refilled before the bracket opens, so setValues runs
  // outside it, whereas setMarker is called inside.
  if (tuneform::follow(model, &shownFlightMode)) setValues();
  model->startEditing();
  setMarker();
  model->finishEditing(false);
  checkButtons();
  return true;
}
