/*
 * Builds a settings form whose rows depend on the model's type, stores each change in the model
 * and draws pictures from the current selections. The constructor runs the one build method that
 * fits the type, and the boxes of other types stay null. A change in any box reaches updateModel,
 * which gathers the values of all boxes and hands them to applyBasicProperties in one go. For
 * helicopters, checkButtons first adapts which rows are visible. On leaving outside the setup
 * sequence, checkChanged completes the default functions and may open the two assignment forms.
 */
#include "menus/2_formbasicproperties.h"

#include "menus/basicproperties.h"

#include <string.h>

#include "menus/3_formfunctionassignment.h"
#include "menus/4_formservoassignment.h"
#include "runtime/config.h"
#include "runtime/fwmath.h"
#include "runtime/locale.h"
#include "ui/buttonbox.h"
#include "ui/canvas.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/modelpictures.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/row.h"
#include "ui/selectbox.h"
#include "ui/textbox.h"

namespace {

// No comes first, so a box's selected index can be read as a flag: 0 is off, 1 is on.
const int kNoYesMessages[2] = {MSG_NO, MSG_YES};

// Width in pixels of the wing and tail drawings. Their x positions count from the left edge of a
// band this wide, which is centred in the canvas.
constexpr int kWingWidth = 310;
// Entry g belongs to gyro g + 1. Helicopters use entries 1 and 2 only, because their rows start at
// the second gyro.
constexpr uint8_t kGyroBits[3] = {Model::OB_GYRO1, Model::OB_GYRO2, Model::OB_GYRO3};

// The fallback stands in for a box that the current model type does not have.
int valueOf(Intbox32* box, int fallback) { return box ? box->value : fallback; }
// The fallback also covers a box with nothing selected, whose index is negative.
int indexOf(Selectbox* box, int fallback) { return box && box->selected >= 0 ? box->selected : fallback; }

// Replaces the first occurrence of an ASCII digit or its full-width form.
void replaceDigit(String& s, char from, char to) {
  // The ASCII pass covers the whole text first and a hit ends the search, so at most one digit
  // changes. If neither form is found the text stays as it is, so checkButtons may call this again
  // on a heading that already shows the wanted digit.
  for (int i = 0; i < s.length; ++i)
    if (s.data[i] == from) {
      s.data[i] = to;
      return;
    }
  // Full-width digits: EF BC 90+d.
  for (int i = 0; i + 2 < s.length; ++i)
    if (uint8_t(s.data[i]) == 0xEF && uint8_t(s.data[i + 1]) == 0xBC &&
        uint8_t(s.data[i + 2]) == 0x90 + (from - '0')) {
      // Only the last byte changes, so the length stays the same: turning 4 into 3 makes EF BC 93
      // out of EF BC 94.
      s.data[i + 2] = char(0x90 + (to - '0'));
      return;
    }
}

}  // namespace

Form* FormBasicProperties::instance(void*) { return new FormBasicProperties(nullptr); }

FormBasicProperties::FormBasicProperties(Model* m) : SetupStepForm(m) {
  if (inSequence) {
    setButton(0, SOFTKEY_IMAGE, &Images::Backward);
    setButton(4, SOFTKEY_IMAGE, &Images::Forward);
  } else {
    setButton(4, SOFTKEY_TEXT, &text(MSG_OK));
  }
  setTitle(&text(TXT_BASIC_PROPERTIES));
  margin = 0;

  model->startEditing();
  // Within the sequence these two boxes are not made and stay null, and updateModel then leaves
  // name and description alone.
  if (!inSequence) {
    Frame* f = addGroupFrame(this, false);
    nameBox = new Textbox(model->name, 20, Font_Enum(1), false);
    Row* r = new Row();
    r->addComponent(new Label(text(TXT_NAME).data, false, 0, Font_Enum(1)));
    r->addComponent(nameBox);
    f->addComponent(r);
    descBox = new Textbox(model->description, 32, Font_Enum(0), false);
    r = new Row();
    r->addComponent(new Label(text(bptext::DESCRIPTION).data, false, 0, Font_Enum(0)));
    r->addComponent(descBox);
    f->addComponent(r);
    nameBox->setChangeCallback(&updateModel, this);
    descBox->setChangeCallback(&updateModel, this);
  }
  // One build method runs at most. The boxes it does not create stay null, and updateModel, the
  // drawings and checkButtons rely on that to tell which settings apply.
  switch (model->modelType) {
    case MODEL_AERO: buildAero(); break;
    case MODEL_HELI: buildHeli(); break;
    case MODEL_GENERAL: buildGeneral(); break;
    case MODEL_COPTER: buildCopter(); break;
    default: break;
  }
  model->finishEditing(false);
}

Frame* FormBasicProperties::addGroup() { return addGroupFrame(this, true); }

// A negative labelWidth skips the widening and goes to the row unchanged. With a column of 100, a
// caption 130 wide gets 130. The row is returned so that callers can keep it and hide it later.
Row* FormBasicProperties::addRow(Frame* frame, int messageId, int labelWidth, FormComponent* box) {
  Row* r = new Row();
  Label* label = new Label(text(messageId).data, false, 0, Font_Enum(0));
  // A caption wider than its column widens it: the box beside it takes what is left.
  if (labelWidth >= 0 && label->componentWidth() > labelWidth) labelWidth = label->componentWidth();
  r->addComponent(label, int16_t(labelWidth));
  r->addComponent(box);
  frame->addComponent(r);
  return r;
}

// Fills storage with pointers to the translated texts and hands that array to the box. Callers
// pass member arrays, which exist as long as the form does, and each box on a form needs its own.
Selectbox* FormBasicProperties::choice(const int* messages, int count, String** storage, int index) {
  for (int i = 0; i < count; ++i) storage[i] = &locale.get(LocaleMessages(messages[i]));
  Selectbox* box = new Selectbox(storage, count, Font_Enum(0), true);
  // An index outside the list selects the first entry: a stored 9 with 7 choices shows entry 0.
  box->setIndex(index >= 0 && index < count ? index : 0);
  // Attached only after the start index is set, so that setting it cannot run updateModel while
  // later boxes are still missing.
  box->setChangeCallback(&updateModel, this);
  return box;
}

// As in choice, the start value is set before the callback is attached. A unitMessage of 0 means a
// number without a unit.
Intbox32* FormBasicProperties::number(int minimum, int maximum, int value, int unitMessage) {
  Intbox32* box = new Intbox32(minimum, maximum, value, 1, 3,
                               unitMessage ? &locale.get(LocaleMessages(unitMessage)) : nullptr,
                               Font_Enum(0));
  box->setValue(value, true);
  box->setChangeCallback(&updateModel, this);
  return box;
}

// A gyro without a box counts as 0, that is "no". This holds for the first gyro of a helicopter
// and for all three of a general model.
int FormBasicProperties::gyroIndex(int gyro) const {
  return gyroBoxes[gyro] ? gyroBoxes[gyro]->selected : 0;
}

// The index counts from 0 but the caption from 1, so gyro 1 gets the text ending in " 2". The row
// is kept in gyroRows because checkButtons hides it for some helicopter settings.
void FormBasicProperties::addGyroRow(Frame* frame, int gyro, bool on) {
  gyroLabels[gyro].assign(text(bptext::USE_GYRO));
  gyroLabels[gyro].append(gyro == 0 ? " 1" : gyro == 1 ? " 2" : " 3");
  gyroBoxes[gyro] = choice(kNoYesMessages, 2, noYesTexts[gyro], on ? 1 : 0);
  Row* r = new Row();
  r->addComponent(new Label(gyroLabels[gyro].data, false, 0, Font_Enum(0)), 200);
  r->addComponent(gyroBoxes[gyro]);
  frame->addComponent(r);
  gyroRows[gyro] = r;
}

void FormBasicProperties::buildAero() {
  helpPage = 9;
  Frame* f = addGroup();
  // The 7 entries must stay in step with kWings, which printAeroWing indexes with this box's
  // selection.
  wingBox = choice(bptext::WING_CHOICES, 7, wingTexts, model->wingType);
  addRow(f, bptext::WING_TYPE, -1, wingBox);
  f->addComponent(new Canvas(Delegate<void(DisplayAdapter*)>::from<FormBasicProperties,
                                 &FormBasicProperties::printAeroWing>(this), -1, 53));
  tailBox = choice(bptext::TAIL_CHOICES, 6, tailTexts, model->tailType);
  addRow(f, bptext::TAIL_TYPE, 100, tailBox);
  f->addComponent(new Canvas(Delegate<void(DisplayAdapter*)>::from<FormBasicProperties,
                                 &FormBasicProperties::printAeroTail>(this), -1, 40));
  f = addGroup();
  motorBox = number(0, 4, model->motorCount, 0);
  addRow(f, bptext::ENGINE_COUNT, 200, motorBox);
  airbrakeBox = number(0, 2, model->airbrakeServos, 0);
  addRow(f, bptext::AIRBRAKE_SERVOS, 200, airbrakeBox);
  gearBox = number(0, 4, model->gearServos, 0);
  addRow(f, bptext::GEAR_SERVOS, 200, gearBox);
  for (int g = 0; g < 3; ++g) addGyroRow(f, g, (model->optionBits1 & kGyroBits[g]) != 0);
}

void FormBasicProperties::buildHeli() {
  helpPage = 10;
  Frame* f = addGroup();
  heliBox = choice(bptext::HELI_CHOICES, 2, heliTexts, model->heliFlag);
  // This takes the place of the updateModel callback set by choice. selectedIndexChanged adapts
  // the visible rows and then calls updateModel itself, so the value is still stored.
  heliBox->setChangeCallback(&selectedIndexChanged, this);
  addRow(f, TXT_HELI, -1, heliBox);
  swashBox = choice(bptext::SWASH_CHOICES, 3, swashTexts, model->swashType);
  swashBox->setChangeCallback(&selectedIndexChanged, this);
  swashRow = addRow(f, bptext::SWASH_TYPE, -1, swashBox);
  f->addComponent(new Canvas(Delegate<void(DisplayAdapter*)>::from<FormBasicProperties,
                                 &FormBasicProperties::printHeli>(this), kWingWidth, 80));
  rearBox = choice(bptext::REAR_CHOICES, 2, rearTexts, (model->commonBits & Model::CB_SERVO_REAR) ? 1 : 0);
  rearRow = addRow(f, bptext::SINGLE_SERVO, -1, rearBox);
  angleRow = new Row();
  angleLabel = new Label(text(bptext::ANGLE).data, false, 0, Font_Enum(0));
  angleBox = number(30, 150, model->servoAngle, TXT_DEGREES);
  rotationBox = number(-90, 90, model->servoRotation, TXT_DEGREES);
  // The stretching spacer separates the angle pair from the rotation pair. Both share one row, and
  // checkButtons can hide the angle pair alone while the rotation stays visible.
  Spacer* flexible = new Spacer(0, 0);
  flexible->setStretch(true);
  angleRow->addComponent(angleLabel);
  angleRow->addComponent(angleBox);
  angleRow->addComponent(flexible);
  angleRow->addComponent(new Label(text(bptext::ROTATION).data, false, 0, Font_Enum(0)));
  angleRow->addComponent(rotationBox);
  f->addComponent(angleRow);

  leverSpacer = new Spacer(0, 5);
  // Spacer and frame are added to the form itself, not to a group, so checkButtons can hide the
  // whole lever block, gap included.
  addComponent(leverSpacer);
  leverFrame = new Frame(-1, 5, false, false);
  leverFrame->setBorder(BORDER_ROUNDED, COLOR_ROW, true, 6, true);
  addComponent(leverFrame);
  leverHeading = new Label(text(bptext::LEVERS).data, false, 0, Font_Enum(1));
  leverFrame->addComponent(leverHeading);
  Row* levers = new Row();
  // All four boxes are always made. Hiding the fourth is left to checkButtons, so changing the
  // swash type needs no rebuild.
  for (int i = 0; i < 4; ++i) {
    leverBoxes[i] = number(0, 125, model->leverLengths[i], TXT_PERCENT);
    levers->addComponent(leverBoxes[i]);
  }
  leverFrame->addComponent(levers);

  f = addGroup();
  // The text array of gyro 0 is free here, because the gyro rows below start at 1.
  governorBox = choice(kNoYesMessages, 2, noYesTexts[0],
                       (model->optionBits1 & Model::OB_GOVERNOR) ? 1 : 0);
  addRow(f, TXT_GOVERNOR, -1, governorBox);
  for (int g = 1; g < 3; ++g) addGyroRow(f, g, (model->optionBits1 & kGyroBits[g]) != 0);
  // Has to come last: it uses the rows, the lever frame, its heading and the boxes created above
  // without testing most of them for null.
  checkButtons();
}

void FormBasicProperties::buildGeneral() {
  helpPage = 12;
  Frame* f = addGroup();
  motorBox = number(0, 4, model->motorCount, 0);
  addRow(f, bptext::ENGINE_COUNT, -1, motorBox);
  // The order is reversed against the flag: a set single-direction bit selects entry 0, a clear
  // bit entry 1.
  motorTypeBox = choice(bptext::MOTOR_CHOICES, 2, motorTexts,
                        (model->optionWord & Model::OW_MOTOR_SINGLE_DIRECTION) ? 0 : 1);
  addRow(f, bptext::MOTOR_TYPE, -1, motorTypeBox);
}

void FormBasicProperties::buildCopter() {
  helpPage = 11;
  Frame* f = addGroup();
  gimbalBox = choice(bptext::GIMBAL_CHOICES, 3, gimbalTexts, model->gimbal);
  addRow(f, bptext::CAMERA_GIMBAL, -1, gimbalBox);
  Buttonbox* picture = new Buttonbox(nullptr, &Images::ModelCopter, Font_Enum(0));
  // The button box only shows a picture here, so it must not take the focus.
  picture->disableFocus(true);
  f->addComponent(picture);
  f = addGroup();
  f->addComponent(new Label(text(bptext::TUNING).data, false, 0, Font_Enum(1)));
  for (int g = 0; g < 3; ++g) addGyroRow(f, g, (model->optionBits1 & kGyroBits[g]) != 0);
  gearBox = number(0, 4, model->gearServos, 0);
  addRow(f, bptext::GEAR_SERVOS, -1, gearBox);
}

// Visibility is settled from the new selections first, then updateModel stores the values.
void FormBasicProperties::selectedIndexChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormBasicProperties*>(context);
  if (self->model->modelType == MODEL_HELI) self->checkButtons();
  updateModel(context, sender);
}

// Collects every box whichever one was changed, so the model gets a consistent set. The context is
// the form, as passed to setChangeCallback.
void FormBasicProperties::updateModel(void* context, FormComponent* sender) {
  auto* self = static_cast<FormBasicProperties*>(context);
  Model* m = self->model;
  const int type = m->modelType;
  m->startEditing();
  // Helicopter kind 1 has no second or third gyro and always uses swash entry 2. The boxes
  // themselves are overwritten, so the earlier choice is lost: going from kind 0 with swash 0 to
  // kind 1 and back leaves swash 2 selected. swashBox needs no null test, since a selected kind
  // means buildHeli has run.
  if (type == MODEL_HELI && indexOf(self->heliBox, 0) == 1) {
    // Set without their callbacks.
    for (int g = 1; g < 3; ++g)
      if (self->gyroBoxes[g]) self->gyroBoxes[g]->selected = self->gyroBoxes[g]->saved = 0;
    self->swashBox->selected = self->swashBox->saved = 2;
  }
  BasicPropertiesValues v;
  // kNoBox tells applyBasicProperties that this form has no such setting, as distinct from a real
  // 0. An existing box with nothing selected still gives 0.
  auto box = [](Selectbox* b) { return b ? indexOf(b, 0) : BasicPropertiesValues::kNoBox; };
  auto number = [](Intbox32* b) { return b ? b->value : BasicPropertiesValues::kNoBox; };
  v.wingType = box(self->wingBox);
  v.tailType = box(self->tailBox);
  v.engines = number(self->motorBox);
  v.gearServos = number(self->gearBox);
  v.airbrakeServos = number(self->airbrakeBox);
  v.heliKind = box(self->heliBox);
  v.swashType = box(self->swashBox);
  v.servoRear = box(self->rearBox);
  for (int i = 0; i < 4; ++i) v.levers[i] = number(self->leverBoxes[i]);
  v.angle = number(self->angleBox);
  v.rotation = number(self->rotationBox);
  v.governor = box(self->governorBox);
  for (int g = 0; g < 3; ++g) v.gyros[g] = self->gyroIndex(g);
  v.gimbal = box(self->gimbalBox);
  v.motorType = box(self->motorTypeBox);
  applyBasicProperties(m, v);
  if (type >= MODEL_AERO && type <= MODEL_COPTER) {
    if (self->nameBox) m->name.assign(self->nameBox->text);
    if (self->descBox) m->description.assign(self->descBox->text);
  }
  m->finishEditing(true);
  // Editing only the name or description leaves the flag as it was, so leaving after a mere
  // renaming does not open the assignment forms.
  if (sender != self->nameBox && sender != self->descBox) self->changed = true;
}

// Shows the rows that suit helicopter kind and swash type. Kind 0 with swash 0 has three levers,
// rear servo, angle and rotation; swash 1 has four levers and only the rotation; swash 2, or kind
// 1, has none of these. Other model types have no swashBox and return at once.
void FormBasicProperties::checkButtons() {
  if (!swashBox) return;
  const int h = indexOf(heliBox, 0);
  const int s = indexOf(swashBox, 0);
  swashRow->setVisible(h == 0);
  for (int g = 1; g < 3; ++g)
    if (gyroRows[g]) gyroRows[g]->setVisible(h == 0);
  const bool levers = h == 0 && s != 2;
  leverSpacer->setVisible(levers);
  leverFrame->setVisible(levers);
  // The fourth lever belongs to swash 1 only, the entry that printHeli draws with four servos.
  leverBoxes[3]->setVisible(levers && s == 1);
  if (h == 0 && s == 0) {
    rearRow->setVisible(true);
    angleRow->setVisible(true);
    angleLabel->setVisible(true);
    angleBox->setVisible(true);
    // Keeps the number in the heading equal to the number of visible lever boxes. The last branch
    // can skip this because the frame is hidden there.
    replaceDigit(leverHeading->text, '4', '3');
  } else if (h == 0 && s == 1) {
    rearRow->setVisible(false);
    // The row stays visible for the sake of the rotation; only its angle half is hidden.
    angleRow->setVisible(true);
    angleLabel->setVisible(false);
    angleBox->setVisible(false);
    replaceDigit(leverHeading->text, '3', '4');
  } else {
    rearRow->setVisible(false);
    angleRow->setVisible(false);
  }
}

void FormBasicProperties::checkChanged(FormManager* fm) {
  // Runs even without a change, so that missing default functions are completed on each exit
  // outside the sequence.
  FormFunctionAssignment::assignDefault(model);
  if (!changed) return;
  Form::setStatusMessage(&text(TXT_CHECK_FUNCTIONS), 3);
  clearComponents();
  fm->addForm(new FormFunctionAssignment(model), true);
  // Created only after the call for the function form has returned, so its servo choices are
  // loaded from the functions as that form left them.
  fm->addForm(new FormServoAssignment(model), true);
}

// Changes were stored as they were made, so nothing is left to save here and ESC does not take
// them back. F1 counts only in the sequence, where it carries the back image.
bool FormBasicProperties::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  if (code == BUTTON_ESC || code == BUTTON_F5 || (code == BUTTON_F1 && inSequence)) {
    // Must run before handleStepKeys, while this form still has its model and its changed flag to
    // work with.
    if (!inSequence) checkChanged(FormManager::instance());
    return handleStepKeys(code);
  }
  return false;
}

// ---- Drawings ----------------------------------------------------------------------------

namespace {

// One wing drawing, with x positions counted from the left edge of the kWingWidth band; the
// heights are fixed in printAeroWing. Each count tells how many entries of the array after it are
// used.
struct WingLayout {
  int8_t edges;             // number of edge segments
  // Start and end x of each segment.
  int16_t edge[4][2];
  int8_t ticks;
  int16_t tick[6];
  int8_t flaps;
  // Left x and width, unlike the edges: {83, 70} reaches from 83 to 153.
  int16_t flap[4][2];
  int8_t servos;
  int16_t servoX[4];
  int8_t numbers;
  int16_t numberX[4];
  const char* numberText[4];
};

// Indexed by the selection in wingBox, so order and number must match the wing choices. Entry 3,
// for example, has two edge segments, flaps from 83 to 153 and from 158 to 228, and S1 and S2 at
// 60 and 234.
const WingLayout kWings[7] = {
    {1, {{6, 303}}, 0, {}, 0, {}, 1, {159}, 0, {}, {}},
    {2, {{6, 100}, {210, 303}}, 2, {100, 210}, 0, {}, 2, {80, 214}, 0, {}, {}},
    {2, {{6, 100}, {210, 303}}, 2, {100, 210}, 1, {{103, 105}}, 2, {80, 214}, 1, {144}, {" 1 "}},
    {2, {{6, 80}, {230, 303}}, 2, {80, 230}, 2, {{83, 70}, {158, 70}}, 2, {60, 234}, 2, {130, 170}, {"1", "2"}},
    {4, {{6, 40}, {43, 80}, {230, 267}, {270, 303}}, 6, {40, 43, 80, 230, 267, 270}, 2,
     {{83, 70}, {158, 70}}, 4, {20, 60, 234, 274}, 2, {130, 170}, {"1", "2"}},
    {2, {{6, 80}, {230, 303}}, 2, {80, 230}, 4, {{83, 33}, {118, 35}, {158, 35}, {195, 33}}, 2,
     {60, 234}, 4, {95, 130, 170, 205}, {"1", "2", "3", "4"}},
    {4, {{6, 40}, {43, 80}, {230, 267}, {270, 303}}, 6, {40, 43, 80, 230, 267, 270}, 4,
     {{83, 33}, {118, 35}, {158, 35}, {195, 33}}, 4, {20, 60, 234, 274}, 4, {95, 130, 170, 205},
     {"1", "2", "3", "4"}},
};

const char* const kServoNames[4] = {"S1", "S2", "S3", "S4"};

}  // namespace

void FormBasicProperties::printAeroWing(DisplayAdapter* s) {
  Form::setColor(s, ColorRole(1));
  // Centres the band: a canvas 400 wide at offset 5 gives 5 + 45 = 50.
  const int x0 = s->offsetX() + (s->width() - kWingWidth) / 2;
  const int y0 = s->offsetY();
  const Image& wing = Images::WingMain;
  // The bitmap gets its position relative to the canvas, while lines, rectangles and texts below
  // include the offset. Hence offsetX is taken off again here and y is 0.
  s->drawBitmap(wing.data, x0 - s->offsetX(), 0, wing.width, wing.height, Font_Enum(0),
                wing.format);
  const int choice = indexOf(wingBox, -1);
  // Without a valid selection only the plain wing is shown, and kWings is not read outside its 7
  // entries.
  if (choice < 0 || choice > 6) return;
  const WingLayout& w = kWings[choice];
  for (int i = 0; i < w.edges; ++i) s->line(x0 + w.edge[i][0], y0 + 30, x0 + w.edge[i][1], y0 + 30, 1);
  for (int i = 0; i < w.ticks; ++i) s->line(x0 + w.tick[i], y0 + 30, x0 + w.tick[i], y0 + 37, 1);
  if (choice == 0) s->filledRectangle(x0 + 153, y0 + 30, 5, 8);
  for (int i = 0; i < w.flaps; ++i) s->filledRectangle(x0 + w.flap[i][0], y0 + 27, w.flap[i][1], 11);
  for (int i = 0; i < w.servos; ++i) s->string(x0 + w.servoX[i], y0 + 17, kServoNames[i], Font_Enum(3));
  // The numbers lie inside the filled flaps, so they must be drawn after them and in another
  // colour to be visible.
  Form::setColor(s, ColorRole(0));
  for (int i = 0; i < w.numbers; ++i) s->string(x0 + w.numberX[i], y0 + 27, w.numberText[i], Font_Enum(3));
}

void FormBasicProperties::printAeroTail(DisplayAdapter* s) {
  Form::setColor(s, ColorRole(1));
  const int x0 = s->offsetX() + (s->width() - kWingWidth) / 2;
  const int y0 = s->offsetY();
  const int choice = indexOf(tailBox, -1);
  // Choices 0 and 2 share a bitmap, and choice 2 gets two rectangles on top. Choices 4 and 5, or
  // no selection, leave the area empty.
  const Image* tail = choice == 0 || choice == 2 ? &Images::WingTailClassic
                      : choice == 1              ? &Images::WingTailV
                      : choice == 3              ? &Images::Tail22
                                                 : nullptr;
  if (tail)
    s->drawBitmap(tail->data, x0 - s->offsetX() + (choice == 1 ? 105 : 107), 0, tail->width,
                  tail->height, Font_Enum(0), tail->format);
  if (choice == 2) {
    s->filledRectangle(x0 + 162, y0 + 23, 5, 8);
    s->filledRectangle(x0 + 143, y0 + 23, 5, 8);
  }
}

void FormBasicProperties::printHeli(DisplayAdapter* s) {
  Current_Color = 0xFF000000;
  const int ox = s->offsetX();
  const int oy = s->offsetY();
  const Image& heli = Images::HeliTop;
  s->drawBitmap(heli.data, 200, 0, heli.width, heli.height, Font_Enum(0), heli.format);
  if (indexOf(heliBox, 0) == 1) {
    const Image& unit = Images::Vantor;
    s->drawBitmap(unit.data, 30, 24, unit.width, unit.height, Font_Enum(0), unit.format);
    return;
  }
  const int swash = indexOf(swashBox, 0);
  // Swash entry 2 has no servo positions to draw, so only the helicopter remains.
  if (swash != 0 && swash != 1) return;
  s->circle(ox + 155, oy + 31, 28);
  s->circle(ox + 155, oy + 31, 3);
  const int R = valueOf(rotationBox, 0);
  const int A = valueOf(angleBox, 120);
  const bool rear = indexOf(rearBox, 0) == 1;
  // Scales a lever in percent to the circle's radius of 28: 100 gives 28, 50 gives 14, and 125
  // gives 35, which lies outside the circle.
  auto distance = [this](int i) { return valueOf(leverBoxes[i], 100) * 28 / 100; };
  // Takes x and y from the centre of the circle with y pointing up, so y is subtracted on the
  // screen. rotate changes both in place. The square of 7 starts 3 left of and above the point,
  // which centres it.
  auto servo = [&](int number, int x, int y, int angle) {
    rotate(&x, &y, angle);
    s->filledRectangle(ox + 152 + x, oy + 28 - y, 7, 7);
    s->line(ox + 155, oy + 31, ox + 155 + x, oy + 31 - y, 1);
    const char digit[2] = {char('0' + number), 0};
    s->string(ox + 159 + x, oy + 33 - y, digit, Font_Enum(1));
  };
  if (swash == 1) {
    // Before rotation, servo 1 is above the centre, 2 to the left, 3 below and 4 to the right.
    servo(2, -distance(1), 0, R);
    servo(4, distance(3), 0, R);
    servo(3, 0, -distance(2), R);
    servo(1, 0, distance(0), R);
  } else {
    // With A = 120 and R = 0 the angles are 0, 120 and -120. With the rear servo they become 180,
    // 60 and -60: servo 1 moves to the opposite side and the others keep their distance A from it.
    servo(1, 0, distance(0), rear ? R + 180 : R);
    servo(2, 0, distance(1), rear ? R + (180 - A) : R + A);
    servo(3, 0, distance(2), rear ? R - (180 - A) : R - A);
  }
}
