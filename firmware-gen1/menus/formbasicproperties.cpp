/*
 * Builds the rows of a model's structural settings for its type and writes them back as they
 * change. The constructor fills the choice texts, adds the rows and lets checkButtons hide those
 * that do not apply; from then on the boxes report to updateModel, which gathers the whole set
 * into a BasicPropertiesValues and applies it. Boxes that a type does not have stay null, and the
 * shared code reads null as "not there". Leaving goes through buttonClicked, whose flags become
 * the form's result in returnValue. Once checkChanged has dropped the rows, cleared_ keeps the
 * other methods away from them.
 */
#include "menus/formbasicproperties.h"

#include "menus/basicproperties.h"
#include "menus/formfunctionassignment.h"
#include "menus/modelsetup.h"
#include "model/model.h"
#include "runtime/config.h"
#include "system-screens/systemhooks.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/intbox.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

#include <initializer_list>

namespace {

enum : int {
  kBpYes = 8,
  kBpNo = 9,
  kBpOk = 10,
  kBpPercent = 26,
  kBpDegrees = 35,
  kBpBasicProperties = 61,
  kBpHeliKind = 81,
  kBpName = 84,
  kBpGovernor = 341,
  kBpCheckAssignment = 350,
};
constexpr int kBpNameLength = 20;
constexpr uint8_t kBpLeverMargin = 4;
// The helicopter's kind and swash type: the caption's column holds the longest caption
// ("Taumelscheibe"), the choice's the longest choice beside its list icon, whose margin is a
// pixel narrower to leave both their room in the row.
constexpr int16_t kBpHeliCaption = 124;
// Caption and choice add up to 124 + 186 = 310, the same total as the 200 + 110 and 68 + 242 rows,
// so widening one means narrowing the other.
constexpr int16_t kBpHeliChoice = 186;
constexpr uint8_t kBpHeliChoiceMargin = 9;
constexpr int kBpDescriptionLength = 32;
// This and kBpMechanical are compared with or set as box indices, so they depend on the order of
// HELI_CHOICES and SWASH_CHOICES.
constexpr uint8_t kBpVantor = 1;
constexpr int32_t kBpMechanical = 2;

// N comes from the id table, so out needs room for at least that many pointers; nothing checks it.
// The strings are allocated here and deleted in the destructor.
template <int N>
void bpFetchTexts(String** out, const int (&ids)[N]) {
  for (int i = 0; i < N; ++i) out[i] = new String(text(ids[i]));
}

// A missing box counts as index 0, unlike the kNoBox that updateModel passes for most boxes.
int bpIndex(Selectbox* box) { return box ? box->selectedIndex() : 0; }

}  // namespace

Form* FormBasicProperties::instance(void*) { return new FormBasicProperties(nullptr); }

// model is declared before wizardMode and is therefore set when the origin flag is read through
// it.
FormBasicProperties::FormBasicProperties(Model* m)
    : model(m ? m : config.getModel()),
      wizardMode((model->originFlags & Model::OF_NEW_MODEL) != 0),
      title_(text(kBpBasicProperties)),
      ok_(text(kBpOk)),
      yes_(text(kBpYes)),
      no_(text(kBpNo)) {
  // "No" stands at 0 and "yes" at 1, so the selected index can be used directly as the flag's
  // value.
  yesNoTexts_[0] = &no_;
  yesNoTexts_[1] = &yes_;
  if (wizardMode) {
    buttons[0] = {KEY_PICTURE, &Images::Backward};
    buttons[4] = {KEY_PICTURE, &Images::Forward};
  } else {
    buttons[4] = {KEY_TEXT, &ok_};
  }
  // The arrays have to be filled before the build methods run, because these hand them to the
  // select boxes.
  bpFetchTexts(wingTypeTexts, bptext::WING_CHOICES);
  bpFetchTexts(tailTypeTexts, bptext::TAIL_CHOICES);
  bpFetchTexts(motorTypeTexts, bptext::MOTOR_CHOICES);
  bpFetchTexts(heliKindTexts, bptext::HELI_CHOICES);
  bpFetchTexts(swashTypeTexts, bptext::SWASH_CHOICES);
  bpFetchTexts(servoPositionTexts, bptext::REAR_CHOICES);
  bpFetchTexts(gimbalTexts, bptext::GIMBAL_CHOICES);
  setTitle(&title_);
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));

  // The rows only read the model, so the bracket closes with false; updateModel closes its own
  // with true after writing.
  model->startEditing();
  // In the wizard nameBox and descriptionBox stay null, and printForm leaves out the 48 pixels
  // that these rows take.
  if (!wizardMode) {
    Row* name = new Row(2);
    name->addComponent(new Label(text(kBpName), 1));
    nameBox = new Textbox(String(model->name.data), kBpNameLength, 1);
    nameBox->callback = updateModel;
    nameBox->callbackContext = this;
    name->addComponent(nameBox);
    content->addComponent(name);
    Row* description = new Row(2);
    // The caption takes no inner margin, so that its longer translations keep to the cell.
    description->addComponent(new Label(text(bptext::DESCRIPTION), false, 0, FONT_14x18), 68);
    descriptionBox = new Textbox(String(model->description.data), kBpDescriptionLength, 0);
    descriptionBox->callback = updateModel;
    descriptionBox->callbackContext = this;
    description->addComponent(descriptionBox, 242);
    content->addComponent(description);
    content->addComponent(new Spacer(-1, 6));
  }
  // A type outside these four gets no rows of its own, and its box pointers stay null.
  switch (model->modelType) {
    case MODEL_AERO: buildAero(); break;
    case MODEL_HELI: buildHeli(); break;
    case MODEL_GENERAL: buildGeneral(); break;
    case MODEL_COPTER: buildCopter(); break;
    default: break;
  }
  model->finishEditing(false);
  // Must follow the build methods, since for a helicopter it dereferences the rows they create.
  checkButtons();
}

FormBasicProperties::~FormBasicProperties() {
  for (String* s : wingTypeTexts) delete s;
  for (String* s : tailTypeTexts) delete s;
  for (String* s : motorTypeTexts) delete s;
  for (String* s : heliKindTexts) delete s;
  for (String* s : swashTypeTexts) delete s;
  for (String* s : servoPositionTexts) delete s;
  for (String* s : gimbalTexts) delete s;
  // The components pointing at the texts go with the content frame first.
  delete content;
  content = nullptr;
}

// A stored index outside the list shows the first entry: with count 3, both -1 and 3 become 0,
// which updateModel then passes on at the next change. The callback is attached after the index is
// set, so filling the box does not write to the model while rows are still missing.
Selectbox* FormBasicProperties::choice(String** texts, int count, int index) {
  Selectbox* box = new Selectbox(texts, count, 0, true);
  box->setIndex(index >= 0 && index < count ? index : 0);
  box->callback = updateModel;
  box->callbackContext = this;
  return box;
}

Selectbox* FormBasicProperties::yesNo(bool on) { return choice(yesNoTexts_, 2, on ? 1 : 0); }

// unit may be null for plain counts. As in choice, the callback comes last, so the initial value
// is not reported as an edit.
Intbox* FormBasicProperties::number(int16_t minimum, int16_t maximum, int16_t def, int16_t value,
                                    uint8_t digits, const char* unit) {
  Intbox* box = new Intbox(minimum, maximum, def, 1, digits, nullptr, 0);
  if (unit) box->setToAppend(unit);
  box->setValue(value, true);
  box->callback = updateModel;
  box->callbackContext = this;
  return box;
}

// The row goes into content; the returned pointer is for callers that later hide the row.
Row* FormBasicProperties::labelled(const char* t, FormComponent* box, int16_t labelWidth,
                                   int16_t boxWidth) {
  Row* row = new Row(2);
  row->addComponent(new Label(t, 0), labelWidth);
  row->addComponent(box, boxWidth);
  content->addComponent(row);
  return row;
}

// n is one-based and must be 1 to 3: it is appended as a single digit and indexes gyroBoxes. Gyro
// 2 gets a caption ending in "2" and is kept in gyroBoxes[1].
Row* FormBasicProperties::gyroRow(int n, Selectbox* box, int16_t boxWidth) {
  String caption(text(bptext::USE_GYRO));
  caption.append(' ');
  caption.append(char('0' + n));
  gyroBoxes[n - 1] = box;
  return labelled(caption.data, box, 200, boxWidth);
}

// printAero draws at fixed coordinates, the wing from y 30 and the tail from y 100, so a changed
// row or spacer height here has to be matched there.
void FormBasicProperties::buildAero() {
  setHelp(9);
  wingTypeBox = choice(wingTypeTexts, 7, model->wingType);
  labelled(text(bptext::WING_TYPE), wingTypeBox, -1, -1);
  content->addComponent(new Spacer(-1, 53));
  tailTypeBox = choice(tailTypeTexts, 6, model->tailType);
  labelled(text(bptext::TAIL_TYPE), tailTypeBox, 110, 200);
  content->addComponent(new Spacer(-1, 58));
  engineCountBox = number(0, 4, 1, model->motorCount, 1, nullptr);
  labelled(text(bptext::ENGINE_COUNT), engineCountBox, 200, 100);
  airbrakeServosBox = number(0, 2, 0, model->airbrakeServos, 1, nullptr);
  labelled(text(bptext::AIRBRAKE_SERVOS), airbrakeServosBox, 200, 100);
  gearServosBox = number(0, 4, 0, int16_t(model->gearServos), 1, nullptr);
  labelled(text(bptext::GEAR_SERVOS), gearServosBox, 200, 100);
  gyroRow(1, yesNo(model->optionBits1 & Model::OB_GYRO1), 100);
  gyro2Row = gyroRow(2, yesNo(model->optionBits1 & Model::OB_GYRO2), 100);
  gyro3Row = gyroRow(3, yesNo(model->optionBits1 & Model::OB_GYRO3), 100);
}

void FormBasicProperties::buildHeli() {
  setHelp(10);
  heliKindBox = choice(heliKindTexts, 2, model->heliFlag);
  // Replaces the updateModel that choice attached: the kind and the swash type also decide which
  // rows are visible.
  heliKindBox->callback = selectedIndexChanged;
  heliKindBox->padding = kBpHeliChoiceMargin;
  labelled(text(kBpHeliKind), heliKindBox, kBpHeliCaption, kBpHeliChoice);
  swashTypeBox = choice(swashTypeTexts, 3, model->swashType);
  swashTypeBox->callback = selectedIndexChanged;
  swashTypeBox->padding = kBpHeliChoiceMargin;
  swashTypeRow = labelled(text(bptext::SWASH_TYPE), swashTypeBox, kBpHeliCaption, kBpHeliChoice);
  content->addComponent(new Spacer(-1, 80));
  servoPositionBox = choice(servoPositionTexts, 2, (model->commonBits & Model::CB_SERVO_REAR) ? 1 : 0);
  servoPositionRow = labelled(text(bptext::SINGLE_SERVO), servoPositionBox, 200, 110);

  angleRow = new BigRow(5);
  angleLabel = new Label(text(bptext::ANGLE), 0);
  angleRow->addComponent(angleLabel, 70);
  angleBox = number(30, 150, 90, int16_t(model->servoAngle), 4, text(kBpDegrees));
  angleBox->height = 18;
  angleBox->padding = 5;
  angleRow->addComponent(angleBox, 70);
  angleRow->addComponent(new Spacer(1, 1), 15);
  angleRow->addComponent(new Label(text(bptext::ROTATION), 0), 80);
  rotationBox = number(-90, 90, 0, model->servoRotation, 4, text(kBpDegrees));
  angleRow->addComponent(rotationBox, 75);
  content->addComponent(angleRow);

  leverSpacer = new Spacer(-1, 8);
  content->addComponent(leverSpacer);
  leverLabel = new Label(text(bptext::LEVERS), 1);
  content->addComponent(leverLabel);
  leverRow = new Row(4);
  for (int i = 0; i < 4; ++i) {
    // Lever i belongs to servo i + 1, the numbering that printHeli uses for its markers.
    leverBoxes[i] = number(0, 125, 100, int16_t(model->leverLengths[i]), 4, text(kBpPercent));
    // Four boxes share the line: a narrow margin leaves "125%" its room beside the list icon.
    leverBoxes[i]->padding = kBpLeverMargin;
    leverRow->addComponent(leverBoxes[i]);
  }
  content->addComponent(leverRow);
  content->addComponent(new Spacer(-1, 8));
  governorBox = yesNo(model->optionBits1 & Model::OB_GOVERNOR);
  labelled(text(kBpGovernor), governorBox, 200, 110);
  // A helicopter has no row for gyro 1, so gyroBoxes[0] stays null and updateModel reports it as
  // 0.
  gyro2Row = gyroRow(2, yesNo(model->optionBits1 & Model::OB_GYRO2), 110);
  gyro3Row = gyroRow(3, yesNo(model->optionBits1 & Model::OB_GYRO3), 110);
}

void FormBasicProperties::buildGeneral() {
  setHelp(12);
  engineCountBox = number(0, 4, 1, model->motorCount, 1, nullptr);
  labelled(text(bptext::ENGINE_COUNT), engineCountBox, -1, -1);
  // Reversed against the other flag boxes: a set bit selects index 0, a clear one index 1.
  motorTypeBox = choice(motorTypeTexts, 2, (model->optionWord & Model::OW_MOTOR_SINGLE_DIRECTION) ? 0 : 1);
  labelled(text(bptext::MOTOR_TYPE), motorTypeBox, -1, -1);
}

void FormBasicProperties::buildCopter() {
  setHelp(11);
  gimbalBox = choice(gimbalTexts, 3, model->gimbal);
  labelled(text(bptext::CAMERA_GIMBAL), gimbalBox, 150, 160);
  Buttonbox* picture = new Buttonbox(&Images::ModelCopter);
  // The button box serves as a plain picture here, so it must not take the focus from the rows.
  picture->disableFocus(true);
  content->addComponent(picture);
  content->addComponent(new Label(text(bptext::TUNING), 1));
  gyroRow(1, yesNo(model->optionBits1 & Model::OB_GYRO1), 110);
  gyro2Row = gyroRow(2, yesNo(model->optionBits1 & Model::OB_GYRO2), 110);
  gyro3Row = gyroRow(3, yesNo(model->optionBits1 & Model::OB_GYRO3), 110);
  content->addComponent(new Spacer(-1, 8));
  gearServosBox = number(0, 4, 0, int16_t(model->gearServos), 1, nullptr);
  labelled(text(bptext::GEAR_SERVOS), gearServosBox, -1, -1);
}

// Callback of the boxes, with the form as context. It collects all values on each call, whichever
// box changed, so that applyBasicProperties sees one consistent set.
void FormBasicProperties::updateModel(void* context, FormComponent* sender) {
  auto* self = static_cast<FormBasicProperties*>(context);
  // After checkChanged the box pointers are still non-null but their rows are gone, so this has to
  // come before any box is read.
  if (self->cleared_) return;
  Model* m = self->model;
  Selectbox** gyro = self->gyroBoxes;
  // checkButtons hides the swash and gyro rows for this kind, so the user could not reset them.
  // They are forced before the values are gathered, which lets the model receive the forced ones.
  if (m->modelType == MODEL_HELI && bpIndex(self->heliKindBox) == kBpVantor) {
    gyro[1]->setIndex(0);
    gyro[2]->setIndex(0);
    self->swashTypeBox->setIndex(int(kBpMechanical));
  }
  auto box = [](Selectbox* b) { return b ? int(b->selectedIndex()) : BasicPropertiesValues::kNoBox; };
  auto number = [](Intbox* b) { return b ? int(b->value) : BasicPropertiesValues::kNoBox; };
  BasicPropertiesValues v;
  v.wingType = box(self->wingTypeBox);
  v.tailType = box(self->tailTypeBox);
  v.engines = number(self->engineCountBox);
  v.gearServos = number(self->gearServosBox);
  v.airbrakeServos = number(self->airbrakeServosBox);
  v.heliKind = box(self->heliKindBox);
  v.swashType = box(self->swashTypeBox);
  v.servoRear = box(self->servoPositionBox);
  for (int i = 0; i < 4; ++i) v.levers[i] = number(self->leverBoxes[i]);
  v.angle = number(self->angleBox);
  v.rotation = number(self->rotationBox);
  v.governor = box(self->governorBox);
  // Gyros without a box are passed as 0, that is off, not as kNoBox.
  for (int g = 0; g < 3; ++g) v.gyros[g] = bpIndex(gyro[g]);
  v.gimbal = box(self->gimbalBox);
  v.motorType = box(self->motorTypeBox);
  m->startEditing();
  applyBasicProperties(m, v);
  if (m->modelType >= MODEL_AERO && m->modelType <= MODEL_COPTER) {
    if (self->nameBox) m->name.assign(self->nameBox->text);
    if (self->descriptionBox) m->description.assign(self->descriptionBox->text);
  }
  m->finishEditing(true);
  // Name and description do not affect the assignments. For other senders the flag is set and
  // stays set, even if the old value is chosen again.
  if (sender != self->nameBox && sender != self->descriptionBox) self->structureChanged = true;
}

// checkButtons may run first because it works out the swash type from the kind itself and does not
// need the index that updateModel forces.
void FormBasicProperties::selectedIndexChanged(void* context, FormComponent* sender) {
  static_cast<FormBasicProperties*>(context)->checkButtons();
  updateModel(context, sender);
}

// Shows the rows that fit the kind k and swash type s. With k = 0 and s = 0 these are three
// levers, the servo position, angle and rotation; with s = 1 four levers and the rotation; with s
// = 2 none of them. Any other kind is treated as s = 2 and also loses the swash and gyro rows.
// Going back to k = 0 shows s = 2 first, since updateModel has set that index.
void FormBasicProperties::checkButtons() {
  if (cleared_ || model->modelType != MODEL_HELI || !heliKindBox) return;
  const int k = bpIndex(heliKindBox);
  const int s = k != 0 ? 2 : bpIndex(swashTypeBox);
  swashTypeRow->setVisible(k == 0);
  gyro2Row->setVisible(k == 0);
  gyro3Row->setVisible(k == 0);
  const bool levers = k == 0 && s != 2;
  leverRow->setVisible(levers);
  leverLabel->setVisible(levers);
  leverSpacer->setVisible(levers);
  leverBoxes[3]->setVisible(k == 0 && s == 1);
  servoPositionRow->setVisible(s == 0);
  angleRow->setVisible(s == 0 || s == 1);
  // Angle and rotation share one row; with s = 1 the row stays for the rotation while the angle's
  // label and box disappear.
  if (s == 0 || s == 1) {
    angleBox->setVisible(s == 0);
    angleLabel->setVisible(s == 0);
  }
  // The label names servos 1 to 3 or 1 to 4.
  char* t = leverLabel->label.data;
  // The first matching digit is exchanged in place, which keeps the text's length. For s = 1 "1-3"
  // becomes "1-4"; a second call finds no '3' and changes nothing. With s = 2 the label is hidden
  // and left as it is.
  const char from = s == 0 ? '4' : s == 1 ? '3' : 0;
  if (from && t) {
    for (; *t; ++t)
      if (*t == from) {
        *t = s == 0 ? '3' : '4';
        break;
      }
  }
}

// Back wins over next in the wizard. Outside it nextPressed is not set and backPressed is ignored,
// so the result is 0.
int64_t FormBasicProperties::returnValue() {
  if (wizardMode && backPressed) return SETUP_BACK;
  return nextPressed ? SETUP_NEXT : 0;
}

// The default functions are completed even when nothing structural changed; the rest needs a
// change and a form manager.
void FormBasicProperties::checkChanged(FormManager* manager) {
  FormFunctionAssignment::assignDefault(model);
  if (!structureChanged || !manager) return;
  setStatusMessage(text(kBpCheckAssignment), 3, 0, kStatusSeconds);
  content->clearComponents();
  // From here printForm, updateModel and checkButtons return early, so the two forms that follow
  // can run while this one has no rows.
  cleared_ = true;
  runSetupForm(SF_FUNCTIONS, model, nullptr);
  runSetupForm(SF_SERVO_ASSIGNMENT, model, nullptr);
}

bool FormBasicProperties::buttonClicked(ButtonCode code, int) {
  FormManager* manager = FormManager::instance(nullptr);
  switch (code) {
    case BTN_ESC:
      // Edits are already in the model, so ESC does not undo them and the assignments need the
      // same completion as with F5.
      if (!wizardMode) checkChanged(manager);
      backPressed = true;
      removeForm();
      return true;
    case BTN_F1:
      if (!wizardMode) return false;
      backPressed = true;
      removeForm();
      return true;
    case BTN_F5:
      if (wizardMode)
        nextPressed = true;
      else
        checkChanged(manager);
      removeForm();
      return true;
    default:
      return false;
  }
}
