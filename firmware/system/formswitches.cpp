#include "system/formswitches.h"

#include "model/control.h"
#include "model/controlsetup.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "runtime/txhelpers.h"
#include "system/systemimages.h"
#include "ui/buttonbox.h"
#include "ui/font.h"
#include "ui/images.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/row.h"
#include "ui/selectbox.h"
#include "ui/theme.h"

using widget::textWidth;
using widget::useColor;

namespace {

enum : int {
  MSG_AUTO = 17,
  MSG_STICKS_SWITCHES = 77,
  MSG_AILERONS = 107,
  MSG_ELEVATOR = 108,
  MSG_RUDDER = 109,
  MSG_THROTTLE = 110,
  MSG_REQUIRED = 244,
  MSG_SWITCH_ON = 245,
  MSG_SWITCH_OFF = 246,
  MSG_CONTROL_NO = 247,
  MSG_TYPE = 248,
  MSG_PROPORTIONAL = 249,
  MSG_STD_SWITCH = 251,
  MSG_3POS_SWITCH = 252,
  MSG_BUTTON = 253,
  MSG_STATUS = 255,
  MSG_BUTTON_MEMORY = 256,
  MSG_TOP_ON = 307,
  MSG_BOTTOM_OFF = 308,
  MSG_CENTER = 309,
  MSG_NEW_MODELS_ONLY = 352,
};

const int kTypeTexts[ControlSetup::kKinds] = {MSG_AUTO, MSG_NONE, MSG_STD_SWITCH, MSG_3POS_SWITCH, MSG_BUTTON,
                                              MSG_PROPORTIONAL};
using ControlSetup::kStickControl1;
using ControlSetup::kStickControl2;

String* newText(int id) { return new String(locale.get(id)); }

Row* labelled(int text, Font_Enum font = Font_Enum(0)) {
  Row* r = new Row();
  r->addComponent(new Label(locale.get(text).data, false, 10, font));
  return r;
}

}  // namespace

Form* FormSwitches::instance(void*) { return new FormSwitches(0); }

FormSwitches::FormSwitches(int16_t controlIndex) {
  setTitle(&locale.get(MSG_STICKS_SWITCHES));
  setButton(1, SOFTKEY_IMAGE, &Images::ButtonLeft);
  setButton(2, SOFTKEY_IMAGE, &Images::ButtonRight);
  setButton(4, SOFTKEY_TEXT, &locale.get(MSG_OK));

  // The list reads P1, P2, P3, P4...: table indices 2 and 3 change places.
  int selected = 0;
  for (int k = 0; k < Control::kCount; ++k) {
    const int i = ControlSetup::listToControl(k);
    const ControlItem& item = config.controls.item(i);
    if (item.isAbsent()) continue;
    names[entries] = new String(item.label);
    indexes[entries] = int16_t(i);
    if (i == controlIndex) selected = entries;
    ++entries;
  }
  for (int t = 0; t < ControlSetup::kKinds; ++t) typeNames[t] = newText(kTypeTexts[t]);
  memoryNames[0] = newText(MSG_NO);
  memoryNames[1] = newText(MSG_YES);
  const int required[4] = {MSG_NONE, MSG_BOTTOM_OFF, MSG_TOP_ON, MSG_CENTER};
  for (int r = 0; r < 4; ++r) requiredNames[r] = newText(required[r]);

  updating = 1;
  Row* r = labelled(MSG_CONTROL_NO);
  controlList = new Selectbox(names, entries, Font_Enum(1), true);
  controlList->setIndex(selected);
  controlList->setChangeCallback(&changeCallback, this);
  r->addComponent(controlList);
  addComponent(r);

  typeRow = labelled(MSG_TYPE);
  typeLabel = new Label("", true, 10, Font_Enum(0));
  typeRow->addComponent(typeLabel);
  typeRow->disableFocus(true);
  addComponent(typeRow);

  typeChoiceRow = new Row();
  typeChoiceLabel = new Label(locale.get(MSG_TYPE).data, false, 10, Font_Enum(0));
  typeChoiceRow->addComponent(typeChoiceLabel);
  Buttonbox* tree = new Buttonbox(nullptr, &Images::TreeL, Font_Enum(0));
  tree->disableFocus(true);
  treePicture = tree;
  typeChoiceRow->addComponent(tree);
  typeChoiceRow->addComponent(new Spacer(0, 0));  // takes the room the list leaves
  typeList = new Selectbox(typeNames, ControlSetup::kKinds, Font_Enum(0), true);
  typeList->setChangeCallback(&optionButtonCallback, this);
  typeChoiceRow->addComponent(typeList);
  addComponent(typeChoiceRow);
  addComponent(new Spacer(0, 10));

  onRow = labelled(MSG_SWITCH_ON);
  onBox = new Intbox32(-100, 100, 75, 1, 4, &locale.get(MSG_PERCENT), Font_Enum(0));
  onBox->setChangeCallback(&buttonChangeCallback, this);
  onRow->addComponent(onBox);
  addComponent(onRow);
  offRow = labelled(MSG_SWITCH_OFF);
  offBox = new Intbox32(-100, 100, -75, 1, 4, &locale.get(MSG_PERCENT), Font_Enum(0));
  offBox->setChangeCallback(&buttonChangeCallback, this);
  offRow->addComponent(offBox);
  addComponent(offRow);
  memoryRow = labelled(MSG_BUTTON_MEMORY);
  memoryBox = new Selectbox(memoryNames, 2, Font_Enum(0), true);
  memoryBox->setChangeCallback(&buttonChangeCallback, this);
  memoryRow->addComponent(memoryBox);
  addComponent(memoryRow);
  requiredRow = labelled(MSG_REQUIRED);
  requiredBox = new Selectbox(requiredNames, 4, Font_Enum(0), true);
  requiredBox->setChangeCallback(&buttonChangeCallback, this);
  requiredRow->addComponent(requiredBox);
  addComponent(requiredRow);

  Row* status = labelled(MSG_STATUS);
  statusBox = new Intbox32(-4000, 4000, 0, 1, 5, nullptr, Font_Enum(0));
  statusBox->disableFocus(true);
  status->addComponent(statusBox);
  statusPicture = new Buttonbox(nullptr, &Images::Rec, Font_Enum(0));
  statusPicture->disableFocus(true);
  status->addComponent(statusPicture);
  status->disableFocus(true);
  addComponent(status);
  updating = 0;
  setValues();
  timerCallback();
}

FormSwitches::~FormSwitches() {
  for (String* s : names) delete s;
  for (String* s : typeNames) delete s;
  for (String* s : memoryNames) delete s;
  for (String* s : requiredNames) delete s;
}

int FormSwitches::selectedControl() const {
  const int k = controlList->selected;
  return k >= 0 && k < entries ? indexes[k] : indexes[0];
}

void FormSwitches::setValues() {
  if (entries == 0) return;
  updating = 1;
  const int index = selectedControl();
  ControlItem& item = config.controls.item(index);
  const ControlType t = item.type;
  typeLabel->text.assign(locale.get(ControlSetup::kindNameMessage(t)).data);
  const bool proportional = t == CONTROL_STICK || t == CONTROL_PROPORTIONAL || t == CONTROL_PROPORTIONAL_CENTER;
  onRow->setVisible(proportional);
  offRow->setVisible(proportional);
  memoryRow->setVisible(t == CONTROL_BUTTON);
  requiredRow->setVisible(proportional || t == CONTROL_SWITCH_2POS || t == CONTROL_SWITCH_3POS || t == CONTROL_BUTTON);

  if (index == kStickControl1 || index == kStickControl2) {
    Model* m = config.getModel();
    m->startEditing();
    const int32_t own = m->stickControls[index - kStickControl1];
    m->finishEditing(false);
    typeList->setIndex(ControlSetup::kindIndex(own));
    typeRow->setVisible(false);
    typeChoiceRow->setVisible(true);
    typeChoiceLabel->setVisible(true);
    treePicture->setVisible(false);
  } else if (isMivor() && (item.id == 7 || item.id == 8)) {
    const int32_t stored = index < Config::kProportionalTypes ? config.controlTypesProportional[index] : 0;
    typeList->setIndex(ControlSetup::kindIndex(stored));
    typeRow->setVisible(true);
    typeChoiceRow->setVisible(true);
    typeChoiceLabel->setVisible(false);
    treePicture->setVisible(true);
  } else if (index < 8) {
    typeRow->setVisible(true);
    typeChoiceRow->setVisible(false);
  } else {
    const int32_t stored = index - 8 < Config::kControlTypes ? config.controlTypes[index - 8] : 0;
    typeList->setIndex(ControlSetup::kindIndex(stored));
    typeRow->setVisible(index < 20);
    typeChoiceRow->setVisible(true);
    typeChoiceLabel->setVisible(false);
    treePicture->setVisible(index < 20);
  }
  onBox->setValue(Model::toRelative(item.switchOn), true);
  offBox->setValue(Model::toRelative(item.switchOff), true);
  memoryBox->setIndex(item.buttonMemory() ? 1 : 0);
  requiredBox->setIndex(item.requiredPosition());
  const int first = indexes[0], last = indexes[entries - 1];
  setButton(1, index == first ? SOFTKEY_IMAGE_DISABLED : SOFTKEY_IMAGE, &Images::ButtonLeft);
  setButton(2, index == last ? SOFTKEY_IMAGE_DISABLED : SOFTKEY_IMAGE, &Images::ButtonRight);
  updating = 0;
}

void FormSwitches::changeCallback(void* context, FormComponent*) {
  auto* self = static_cast<FormSwitches*>(context);
  if (!self->updating) self->setValues();
}

void FormSwitches::optionButtonCallback(void* context, FormComponent*) {
  auto* self = static_cast<FormSwitches*>(context);
  if (self->updating || self->typeList->selected < 0) return;
  const ControlType type = ControlSetup::Kinds[self->typeList->selected];
  const int index = self->selectedControl();
  Model* m = config.getModel();
  m->startEditing();
  if (!ControlSetup::storeKind(m, index, type)) {
    config.controls.setControlType(index, type);
    config.setControlTypeProportional(type, index);
  }
  m->finishEditing(true);
  self->setValues();
}

void FormSwitches::buttonChangeCallback(void* context, FormComponent* sender) {
  auto* self = static_cast<FormSwitches*>(context);
  if (self->updating) return;
  int32_t on = self->onBox->value, off = self->offBox->value;
  if (sender == self->onBox || sender == self->offBox) {
    ControlSetup::keepOnAboveOff(sender == self->onBox, &on, &off);
    self->updating = 1;
    self->onBox->setValue(on, true);
    self->offBox->setValue(off, true);
    self->updating = 0;
  }
  ControlSetup::storePositions(config.controls.item(self->selectedControl()), on, off, self->requiredBox->selected,
                               self->memoryBox->selected == 1);
}

bool FormSwitches::timerCallback() {
  if (entries == 0) return false;
  ControlItem& item = config.controls.item(selectedControl());
  statusBox->setValue(item.getValue(true), true);
  const int16_t reading = item.getValue(false);
  statusPicture->picture = reading > 0 ? &Images::ConfirmSmall : reading < 0 ? &Images::RejectSmall : &Images::Rec;
  return true;
}

bool FormSwitches::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  switch (code) {
    case BUTTON_F2:
    case BUTTON_F3: {
      const int k = controlList->selected + (code == BUTTON_F3 ? 1 : -1);
      if (k >= 0 && k < entries) {
        updating = 1;
        controlList->setIndex(k);
        updating = 0;
      }
      setValues();
      return true;
    }
    case BUTTON_F5:
    case BUTTON_ESC:
      Form::removeForm();
      return true;
    default:
      return false;
  }
}

// ---- FormStickMode ----------------------------------------------------------------------------

Form* FormStickMode::instance(void*) { return new FormStickMode(); }

FormStickMode::FormStickMode() : mode(config.stickMode) {
  setTitle(&locale.get(MSG_STICK_MODE));
  for (int i = 0; i < 4; ++i) {
    const char digit[2] = {char('1' + i), 0};
    captions[i].assign(digit);
  }
  setKeys();
}

void FormStickMode::setKeys() {
  for (int i = 0; i < 4; ++i) setButton(i, i == mode ? SOFTKEY_TEXT_HIGHLIGHTED : SOFTKEY_TEXT, &captions[i]);
  setButton(4, SOFTKEY_TEXT, &locale.get(MSG_OK));
}

bool FormStickMode::buttonClicked(ButtonCode code, int) {
  switch (code) {
    case BUTTON_F1:
    case BUTTON_F2:
    case BUTTON_F3:
    case BUTTON_F4:
      mode = code == BUTTON_F1 ? 0 : code == BUTTON_F2 ? 1 : code == BUTTON_F3 ? 2 : 3;
      setKeys();
      return true;
    case BUTTON_F5:
    case BUTTON_ENTER:
      config.setMode(mode);
      Form::removeForm();
      return true;
    case BUTTON_ESC:
      Form::removeForm();
      return true;
    default:
      return false;
  }
}

void FormStickMode::printForm(DisplayAdapter* s) {
  useColor(COLOR_ROW);
  s->filledRoundedRectangle(s->offsetX(), s->offsetY(), s->width(), s->height(), 5);
  useColor(COLOR_TEXT);
  drawTextCentred(s, locale.get(MSG_NEW_MODELS_ONLY).data, 5, Font::getFont(0));
  const int areaX = (s->width() - Images::Stick.width) / 2;
  s->drawBitmap(Images::Stick.data, areaX, 65, Images::Stick.width, Images::Stick.height, uint8_t(255),
                Images::Stick.format);
  // Left upper, right upper, left lower, right lower.
  static const int kNames[4][4] = {{MSG_ELEVATOR, MSG_THROTTLE, MSG_RUDDER, MSG_AILERONS},
                                   {MSG_THROTTLE, MSG_ELEVATOR, MSG_RUDDER, MSG_AILERONS},
                                   {MSG_ELEVATOR, MSG_THROTTLE, MSG_AILERONS, MSG_RUDDER},
                                   {MSG_THROTTLE, MSG_ELEVATOR, MSG_AILERONS, MSG_RUDDER}};
  const int m = mode >= 0 && mode < 4 ? mode : 0;
  const Font_Enum font = Font::getFont(1);
  // Positions within the picture's area: the vertical axes' names stand just above the
  // sticks, the horizontal axes' names just below them, never over the picture.
  const int x0 = s->offsetX() + areaX, y0 = s->offsetY();
  const int upper = 65 - Font::getFontHeight(font), lower = 65 + Images::Stick.height;
  auto name = [&](int k) { return locale.get(kNames[m][k]).data; };
  // The left name from `left`, the right one ending at `rightEnd`; names that would come closer
  // than a gap move apart evenly, inside the form's area.
  auto pair = [&](int k0, int k1, int left, int rightEnd, int y) {
    const int gap = 16, w0 = textWidth(name(k0), font), w1 = textWidth(name(k1), font);
    int right = rightEnd - w1;
    const int over = left + w0 + gap - right;
    if (over > 0) {
      left -= over / 2;
      right += over - over / 2;
    }
    const int minX = s->offsetX() + 5, maxX = s->offsetX() + s->width() - 5;
    if (left < minX) left = minX;
    if (right + w1 > maxX) right = maxX - w1;
    s->string(left, y, name(k0), font);
    s->string(right, y, name(k1), font);
  };
  pair(0, 1, x0 + 50, x0 + 270, y0 + upper);
  pair(2, 3, x0 + 30, x0 + 284, y0 + lower);
}
