/*
 * Edits ten motion-sensor numbers of the current model and draws indicators next to them. The
 * constructor copies the model's settings into the boxes, and selectedIndexChanged writes all of
 * them back whenever one changes. printForm chooses between two drawings by detailView; F1 toggles
 * it together with the frame's visibility, because the detail drawing uses the frame's area. Each
 * access to the model's accelerometer record sits between startEditing and finishEditing, with
 * true passed only after a write.
 */
#include "system-screens/formaccelerometer.h"

#include <stdio.h>
#include <stdlib.h>

#include "model/control.h"
#include "model/imu.h"
#include "model/model.h"
#include "runtime/config.h"
#include "system-screens/systemhooks.h"
#include "ui/displayadapter.h"
#include "ui/images.h"
#include "ui/intbox.h"
#include "ui/textcomponents.h"

namespace {

enum : int { kAcOk = 10, kAcPercent = 26, kAcDegree = 35, kAcDeadZone = 455, kAcTitle = 484, kAcFiltering = 512,
             kAcPitchOffset = 513, kAcSensitivity = 514 };
constexpr uint8_t kAcHelp = 2;
constexpr int kAcLabelChars = 12;
constexpr int16_t kAcHeadInset = 2;
constexpr ColorRole kAcBackground = 0, kAcText = 1, kAcMarker = 2;

// "<value / 10^decimals>" with its decimals, right-aligned in `places` characters.
void fixedText(char* out, size_t size, int value, int decimals, int places) {
  int scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  const int whole = abs(value) / scale, fraction = abs(value) % scale;
  // The sign is written on its own because the whole part can be 0: -50 with 2 decimals splits
  // into 0 and 50 and becomes "-0.50", while 1250 becomes "12.50".
  char digits[24];
  snprintf(digits, sizeof digits, "%s%d.%0*d", value < 0 ? "-" : "", whole, decimals, fraction);
  // A text longer than the caller's buffer is cut there.
  if (snprintf(out, size, "%*s", places, digits) < 0) out[0] = '\0';
}

}  // namespace

FormAccelerometer::FormAccelerometer()
    : model(config.getModel()), title_(text(kAcTitle)), ok_(text(kAcOk)), percent_(text(kAcPercent)),
      degree_(text(kAcDegree)) {
  setTitle(&title_);
  setHelp(kAcHelp);
  buttons[0] = {KEY_PICTURE, &Images::Refresh};
  buttons[4] = {KEY_TEXT, &ok_};
  formFlags |= CONTENT_OPAQUE;
  Frame* frame = new Frame(kFrameWidth, int16_t(height), 5, true, true);
  setComponent(frame);

  struct Group {
    int label;
    int16_t maximum, initial;
    uint8_t places;
    String* unit;
  };
  // The group order fixes the layout of axisBoxes; the field choice below and the arguments of
  // setAxes in selectedIndexChanged rely on it, so all three must change together.
  const Group groups[3] = {{kAcFiltering, 10, 1, 2, nullptr},
                           {kAcSensitivity, 400, 100, 3, &percent_},
                           {kAcDeadZone, 100, 0, 3, &percent_}};
  model->startEditing();
  const AccelerometerSetting& s = model->accelerometer;
  for (int g = 0; g < 3; ++g) {
    if (g) frame->addComponent(new Spacer(0, 4));
    heads_[g].assign(text(groups[g].label));
    heads_[g].paddingTo(kAcLabelChars, false, ' ');
    heads_[g].append("[x,y,z]");
    // A small inset: a long heading ("Empfindlichkeit" takes no blanks) keeps to the frame.
    frame->addComponent(new Label(heads_[g].data, false, kAcHeadInset, FONT_14x18_BOLD));
    Row* row = new Row(3);
    for (int axis = 0; axis < 3; ++axis) {
      auto* box = new Intbox(0, groups[g].maximum, groups[g].initial, 1, groups[g].places, nullptr, FONT_14x18);
      if (groups[g].unit) box->setToAppend(groups[g].unit);
      box->height = 18;
      // Edited in place, never through a list: no list icon, the number takes the cell.
      box->boxFlags |= Intbox::NO_LIST_ICON;
      const int value = g == 0 ? s.axes[axis].filter : g == 1 ? s.axes[axis].sensitivity : s.axes[axis].deadZone;
      box->setValue(int16_t(value), true);
      // Sensitivity of the third axis, for example, is g = 1 and axis = 2, which gives box 5.
      axisBoxes[g * 3 + axis] = box;
      row->addComponent(box, -1);
    }
    frame->addComponent(row);
  }
  frame->addComponent(new Spacer(0, 4));
  Row* pitch = new Row(2);
  pitch->addComponent(new Label(text(kAcPitchOffset), FONT_14x18), 115);
  pitchBox = new Intbox(-90, 90, 0, 1, 3, nullptr, FONT_14x18);
  pitchBox->setToAppend(&degree_);
  pitchBox->height = 18;
  // The one pitch offset is kept in neutralZone of the first axis; the other axes' neutralZone is
  // not read here.
  pitchBox->setValue(s.axes[0].neutralZone, true);
  pitch->addComponent(pitchBox, -1);
  frame->addComponent(pitch);
  model->finishEditing(false);
  // Callbacks only once the boxes show the model.
  for (Intbox* box : axisBoxes) {
    box->callback = selectedIndexChanged;
    box->callbackContext = this;
  }
  pitchBox->callback = selectedIndexChanged;
  pitchBox->callbackContext = this;
  frame->setFocus(true, 0);
}

// Runs for a change in any of the ten boxes and hands setAxes the complete set, so a box that did
// not show the model's value would overwrite it.
void FormAccelerometer::selectedIndexChanged(void* context, FormComponent*) {
  auto* f = static_cast<FormAccelerometer*>(context);
  int32_t values[3][3];
  // The inverse of g * 3 + axis: box 7 goes to values[2][1], the dead zone of the second axis.
  for (int i = 0; i < kAxisBoxes; ++i) values[i / 3][i % 3] = f->axisBoxes[i]->value;
  f->model->startEditing();
  f->model->accelerometer.setAxes(values[0], values[1], values[2], f->pitchBox->value);
  f->model->finishEditing(true);
}

bool FormAccelerometer::buttonClicked(ButtonCode code, int) {
  switch (code) {
    case BTN_F1:
      detailView = !detailView;
      content->setVisible(!detailView);
      buttons[0].kind = detailView ? KEY_PICTURE_MARKED : KEY_PICTURE;
      return true;
    case BTN_F5:
    case BTN_ESC:
      removeForm();
      return true;
    default:
      return false;
  }
}

void FormAccelerometer::printForm(DisplayAdapter* a) {
  if (detailView)
    printDetail(a);
  else
    printAttitude(a);
}

// Copies the three angles inside the edit bracket and draws after it, so the model is not held in
// editing during the drawing.
void FormAccelerometer::printAttitude(DisplayAdapter* a) {
  model->startEditing();
  const AccelerometerSetting& s = model->accelerometer;
  const float alpha = s.rollOut, beta = s.pitchOut, gamma = s.yawOut;
  model->finishEditing(false);
  Form::setColor(a, kAcText);
  a->string(210, 5, "GY", FONT_14x18_BOLD);
  a->string(275, 95, "GX", FONT_14x18_BOLD);
  a->string(210, 110, "GZ", FONT_14x18_BOLD);
  // The factors adapt the angles to the indicator's full scale of 4000: a rollOut of 80 gives 80 *
  // 100 / 2 = 4000 and moves the marker 35 pixels, to the edge of the square.
  printSquare(a, 220, 25, int(alpha * 100 / 2), int(beta * 100 / 2));
  // Coarser than the square: a yawOut of 100 gives 2000 and a bar of 17 pixels, and 200 fills it.
  printHorizontalBar(a, 220, 130, int(gamma * 100 / 5));
}

void FormAccelerometer::printDetail(DisplayAdapter* a) {
  float raw[3], real[3], angles[3];
  for (uint8_t i = 0; i < 3; ++i) raw[i] = float(Control::getAccelInput(i));
  imu.getYawPitchRoll(angles);
  imu.getRealAccel(real, raw);
  model->startEditing();
  const int gesture = model->accelerometer.gestureState;
  model->finishEditing(false);
  static const char* const names[3] = {"Alpha:", "Beta:", "Gamma:"};
  Form::setColor(a, kAcText);
  for (int i = 0; i < 3; ++i) {
    const int y = 110 + 15 * i;
    char angle[16], accel[16], line[48];
    fixedText(angle, sizeof angle, int(angles[i] * 100), 2, 7);
    // Half the value with three decimals: 2000 becomes 1000 and is shown as "1.000", padded to
    // seven characters.
    fixedText(accel, sizeof accel, int(real[i] / 2), 3, 7);
    if (i < 2)
      snprintf(line, sizeof line, "%s%s%s", angle, degree_.data, accel);
    else
      snprintf(line, sizeof line, "%s%s%s%2d", angle, degree_.data, accel, gesture);
    a->string(5, y, names[i], FONT_10x12_BOLD);
    a->string(100, y, line, FONT_10x12_BOLD);
  }
  a->string(5, 10, "Y", FONT_14x18_BOLD);
  a->string(75, 85, "X", FONT_14x18_BOLD);
  printSquare(a, 20, 10, Control::getAccelInput(0), Control::getAccelInput(1));
  // printSquare leaves the marker colour set, so the text colour must be chosen again.
  Form::setColor(a, kAcText);
  a->string(95 + 5, 10 + 75, "Z", FONT_14x18_BOLD);
  printVerticalBar(a, 95, 10, Control::getAccelInput(2));
  static const char* const rates[3] = {"dX", "dY", "dZ"};
  for (uint8_t i = 0; i < 3; ++i) {
    const int x = 135 + 25 * i;
    Form::setColor(a, kAcText);
    a->string(x + 2, 10 + 75, rates[i], FONT_14x18_BOLD);
    printVerticalBar(a, x, 10, Control::getGyroInput(i));
  }
}

void FormAccelerometer::printSquare(DisplayAdapter* a, int left, int top, int x, int y) {
  constexpr int side = 2 * kIndicatorHalf;
  Form::setColor(a, kAcText);
  a->rectangle(left, top, side, side);
  a->line(left, top + kIndicatorHalf, left + side - 1, top + kIndicatorHalf);
  a->line(left + kIndicatorHalf, top, left + kIndicatorHalf, top + side - 1);
  // Screen y grows downwards, so the y offset is subtracted. With left 20, top 10, x = 2000 and y
  // = -1000 the offsets are 17 and -8, and the marker is centred at (72, 53).
  const int cx = left + kIndicatorHalf + scaled(x), cy = top + kIndicatorHalf - scaled(y);
  Form::setColor(a, kAcBackground);
  // Clears the crossing lines under the marker first; drawn later it would erase the marker's
  // centre.
  a->filledRectangle(cx - 3, cy - 3, 7, 7);
  Form::setColor(a, kAcMarker);
  a->line(cx - 7, cy, cx + 7, cy);
  a->line(cx, cy - 7, cx, cy + 7);
  a->filledRectangle(cx - 1, cy - 1, 3, 3);
  a->circle(cx, cy, 5);
}

void FormAccelerometer::printVerticalBar(DisplayAdapter* a, int left, int top, int value) {
  constexpr int side = 2 * kIndicatorHalf;
  Form::setColor(a, kAcText);
  a->rectangle(left, top, 20, side);
  // Truncation makes an input from -114 to 114 a length of 0, which is drawn as a centre line
  // instead of an empty rectangle.
  const int centre = top + kIndicatorHalf, length = scaled(value);
  Form::setColor(a, kAcMarker);
  if (length > 0)
    a->filledRectangle(left + 2, centre - length, 16, unsigned(length));
  else if (length < 0)
    a->filledRectangle(left + 2, centre, 16, unsigned(-length));
  else
    a->line(left + 2, centre, left + 17, centre);
}

void FormAccelerometer::printHorizontalBar(DisplayAdapter* a, int left, int top, int value) {
  constexpr int side = 2 * kIndicatorHalf;
  Form::setColor(a, kAcText);
  a->rectangle(left, top, side, 9);
  // For value = -2000 and left = 220 the centre is 255 and the length -17, so the fill starts at
  // 238 and runs 17 pixels to the centre.
  const int centre = left + kIndicatorHalf, length = scaled(value);
  Form::setColor(a, kAcMarker);
  if (length > 0)
    a->filledRectangle(centre, top + 2, unsigned(length), 5);
  else if (length < 0)
    a->filledRectangle(centre + length, top + 2, unsigned(-length), 5);
  else
    a->line(centre, top + 1, centre, top + 7);
}
