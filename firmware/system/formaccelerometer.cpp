/*
 * Edits the model's accelerometer settings and shows the sensor's live readings. The constructor
 * builds ten number boxes, and setValues fills them from the model. A change in one box writes all
 * ten back in a single edit, while the updating flag keeps setValues from triggering that. Drawing
 * switches between the setting rows with a narrow panel beside them and a live view over the full
 * width, as the first soft key toggles liveView.
 */
#include "system/formaccelerometer.h"

#include <stdio.h>

#include "model/control.h"
#include "model/imu.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "ui/buttonbox.h"
#include "ui/display.h"
#include "ui/font.h"
#include "ui/images.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/row.h"

using widget::useColor;

namespace {

enum : int {
  ACCEL_MSG_DEAD_ZONE = 455,
  ACCEL_MSG_ACCELEROMETER = 484,
  ACCEL_MSG_FILTERING = 512,
  ACCEL_MSG_PITCH_OFFSET = 513,
  ACCEL_MSG_SENSITIVITY = 514,
};

// The first box of each group in boxes: 0-2 filter, 3-5 sensitivity, 6-8 dead zone, 9 pitch
// offset. The constructor, setValues and the change callback all rely on this layout, in which the
// groups must not overlap.
enum : int { ACCEL_BOX_FILTER = 0, ACCEL_BOX_SENSITIVITY = 3, ACCEL_BOX_DEAD_ZONE = 6, ACCEL_BOX_PITCH_OFFSET = 9 };

// The outline of a box or bar in the text colour (absolute coordinates).
void accelFrame(DisplayAdapter* s, int x, int y, int w, int h) {
  // The line ends are inclusive, hence the - 1: x = 10 with w = 20 covers 10 to 29.
  useColor(COLOR_TEXT);
  s->hLineOrdered(x, x + w - 1, y);
  s->hLineOrdered(x, x + w - 1, y + h - 1);
  s->vLineOrdered(y, y + h - 1, x);
  s->vLineOrdered(y, y + h - 1, x + w - 1);
}

}  // namespace

Form* FormAccelerometer::instance(void*) { return new FormAccelerometer(); }

FormAccelerometer::FormAccelerometer() {
  // The title and the suffixes are handed on by address, so they are members that last as long as
  // the form.
  title_.assign(locale.get(ACCEL_MSG_ACCELEROMETER).data);
  setTitle(&title_);
  axesNote_.assign("[x,y,z]");
  percent_.assign("%");
  degree_.assign("\xC2\xB0");
  setButton(0, SOFTKEY_IMAGE, &Images::Refresh);
  setButton(4, SOFTKEY_TEXT, &locale.get(MSG_OK));

  struct Group {
    int message;
    int first, count;
    int32_t lo, hi, initial;
    String* suffix;
  };
  // One row per group: heading, first box, number of boxes, lowest, highest and initial value,
  // suffix. Sensitivity, for example, runs from 0 to 400 % and starts at 100.
  const Group groups[4] = {
      {ACCEL_MSG_FILTERING, ACCEL_BOX_FILTER, 3, 0, 10, 1, nullptr},
      {ACCEL_MSG_SENSITIVITY, ACCEL_BOX_SENSITIVITY, 3, 0, 400, 100, &percent_},
      {ACCEL_MSG_DEAD_ZONE, ACCEL_BOX_DEAD_ZONE, 3, 0, 100, 0, &percent_},
      {ACCEL_MSG_PITCH_OFFSET, ACCEL_BOX_PITCH_OFFSET, 1, -90, 90, 35, &degree_},
  };
  for (int g = 0; g < 4; ++g) {
    if (g) addComponent(new Spacer(0, 10));
    Row* head = new Row();
    head->addComponent(new Label(locale.get(groups[g].message).data, false, 10, Font_Enum(0)));
    // The axes note belongs only to groups with a box for each axis; the pitch offset has a single
    // box.
    if (groups[g].count == 3) head->addComponent(new Label(axesNote_.data, true, 10, Font_Enum(0)));
    addComponent(head);
    Row* row = new Row();
    for (int i = 0; i < groups[g].count; ++i) {
      Intbox32* box = new Intbox32(groups[g].lo, groups[g].hi, groups[g].initial, 1, 3,
                                   groups[g].suffix, Font_Enum(0));
      box->setChangeCallback(&selectedIndexChanged, this);
      boxes[groups[g].first + i] = box;
      row->addComponent(box);
    }
    addComponent(row);
  }
  // Comes after the loop because it needs all ten boxes; the model's values replace the initial
  // ones.
  setValues();
}

void FormAccelerometer::setValues() {
  // The callbacks are already attached. If filling a box called one without this flag, the model
  // would be overwritten from boxes that are not filled yet.
  updating = true;
  const AccelerometerSetting& a = config.getModel()->accelerometer;
  for (int i = 0; i < 3; ++i) {
    boxes[ACCEL_BOX_FILTER + i]->setValue(a.axes[i].filter, true);
    boxes[ACCEL_BOX_SENSITIVITY + i]->setValue(a.axes[i].sensitivity, true);
    boxes[ACCEL_BOX_DEAD_ZONE + i]->setValue(a.axes[i].deadZone, true);
  }
  // The one offset is read from the first axis.
  boxes[ACCEL_BOX_PITCH_OFFSET]->setValue(a.axes[0].neutralZone, true);
  updating = false;
}

// Ignores which box changed and collects them all, because setAxes takes the whole set at once.
// The context is the form that the constructor registered.
void FormAccelerometer::selectedIndexChanged(void* context, FormComponent*) {
  FormAccelerometer* f = static_cast<FormAccelerometer*>(context);
  if (f->updating) return;
  Model* m = config.getModel();
  m->startEditing();
  int32_t filter[3], sensitivity[3], deadZone[3];
  for (int i = 0; i < 3; ++i) {
    filter[i] = f->boxes[ACCEL_BOX_FILTER + i]->value;
    sensitivity[i] = f->boxes[ACCEL_BOX_SENSITIVITY + i]->value;
    deadZone[i] = f->boxes[ACCEL_BOX_DEAD_ZONE + i]->value;
  }
  m->accelerometer.setAxes(filter, sensitivity, deadZone, f->boxes[ACCEL_BOX_PITCH_OFFSET]->value);
  m->finishEditing(true);
}

bool FormAccelerometer::buttonClicked(ButtonCode code, int count) {
  // The base form goes first; a key it has handled does not reach the switch below.
  if (Form::buttonClicked(code, count)) return true;
  switch (code) {
    case BUTTON_F1:
      liveView = !liveView;
      // The rows are hidden as well as left undrawn during the live view, and the same key brings
      // them back.
      for (int i = 0; i < children.count; ++i) children.data[i]->setVisible(!liveView);
      setButton(0, liveView ? SOFTKEY_IMAGE_HIGHLIGHTED : SOFTKEY_IMAGE, &Images::Refresh);
      return true;
    case BUTTON_F5:
    case BUTTON_ESC:
      // No member is used after removeForm.
      Form::removeForm();
      return true;
    default:
      return false;
  }
}

void FormAccelerometer::printForm(DisplayAdapter* s) {
  useColor(COLOR_ROW);
  s->filledRoundedRectangle(s->offsetX(), s->offsetY(), s->width(), s->height(), 5);
  if (!liveView) {
    // The rows get an adapter narrowed by kPanelWidth, which keeps them clear of the panel on the
    // right.
    DisplayAdapter rows(s);
    rows.setDimensions(0, 0, s->width() - kPanelWidth, s->height());
    Form::printForm(&rows);
  }
  float accel[3];
  for (uint8_t i = 0; i < 3; ++i) accel[i] = float(Control::getAccelInput(i));
  float real[3];
  // Only the live view uses real; the settings panel shows the outputs stored in the model.
  imu.getRealAccel(real, accel);
  float angles[3];
  const AccelerometerSetting& a = config.getModel()->accelerometer;
  if (liveView) {
    imu.getYawPitchRoll(angles);
    printLiveView(s, angles, real);
  } else {
    angles[0] = a.rollOut;
    angles[1] = a.pitchOut;
    angles[2] = a.yawOut;
    printSettingsPanel(s, angles);
  }
}

void FormAccelerometer::printSettingsPanel(DisplayAdapter* s, const float* angles) {
  const int ox = s->offsetX(), oy = s->offsetY();
  const Font_Enum small = Font::getFont(1);
  const int x0 = s->width() - kPanelWidth;
  const int labelWidth = widget::textWidth("GX", small) + 4;
  // The square takes the width that the label and a 10-pixel margin leave in the panel.
  const int side = kPanelWidth - labelWidth - 10;
  const int lineHeight = Font::getFontHeight(small);
  useColor(COLOR_TEXT);
  s->string(ox + x0 + labelWidth + side / 2 - 8, oy + 5, "GY", small);
  const int boxY = 5 + lineHeight;
  s->string(ox + x0, oy + boxY + side / 2 - lineHeight / 2, "GX", small);
  // The factor fits the outputs to the full scale of 4000 used by the drawing helpers: here 80
  // reaches the edge (80 * 50), and on the GZ bar below 200 does (200 * 20).
  printControl2D(s, x0 + labelWidth, boxY, side, side, int(angles[0] * 50.0f), int(angles[1] * 50.0f));
  const int barY = boxY + side + 8;
  useColor(COLOR_TEXT);
  s->string(ox + x0, oy + barY, "GZ", small);
  printControl1DHorizont(s, x0 + labelWidth, barY, side, 14, int(angles[2] * 20.0f));
}

void FormAccelerometer::printLiveView(DisplayAdapter* s, const float* angles, const float* real) {
  const int ox = s->offsetX(), oy = s->offsetY();
  const Font_Enum small = Font::getFont(1);
  const Font_Enum normal = Font::getFont(0);
  useColor(COLOR_TEXT);
  s->string(ox + 10, oy + 5, "Y", small);
  const int top = 5 + Font::getFontHeight(small);
  s->string(ox + 2, oy + top + 70, "X", small);
  printControl2D(s, 14, top, 140, 140, Control::getAccelInput(0), Control::getAccelInput(1));
  const char* const names[4] = {"Z", "dX", "dY", "dZ"};
  const int values[4] = {Control::getAccelInput(2), Control::getGyroInput(0), Control::getGyroInput(1),
                         Control::getGyroInput(2)};
  for (int i = 0; i < 4; ++i) {
    // The bars start at 170, 230, 290 and 350; each is 30 wide, which leaves gaps of 30.
    const int x = 170 + i * 60;
    useColor(COLOR_TEXT);
    s->string(ox + x, oy + 5, names[i], small);
    printControl1D(s, x, top, 30, 140, values[i]);
  }
  const char* const rows[3] = {"Alpha:", "Beta:", "Gamma:"};
  const int lineHeight = Font::getFontHeight(normal) + 2;
  const AccelerometerSetting& a = config.getModel()->accelerometer;
  for (int i = 0; i < 3; ++i) {
    const int y = 210 + i * lineHeight;
    char line[64];
    // The third row also carries the gesture state; snprintf keeps each row within the buffer.
    if (i < 2)
      snprintf(line, sizeof line, "%.2f\xC2\xB0  %.3f", double(angles[i]), double(real[i] / 2.0f));
    else
      snprintf(line, sizeof line, "%.2f\xC2\xB0  %.3f  %2d", double(angles[i]), double(real[i] / 2.0f),
               int(a.gestureState));
    useColor(COLOR_TEXT);
    s->string(ox + 5, oy + y, rows[i], normal);
    s->string(ox + 100, oy + y, line, normal);
  }
}

void FormAccelerometer::printControl2D(DisplayAdapter* s, int x, int y, int w, int h, int valueX,
                                       int valueY) {
  x += s->offsetX();
  y += s->offsetY();
  accelFrame(s, x, y, w, h);
  useColor(COLOR_TEXT);
  s->hLineOrdered(x, x + w - 1, y + h / 2);
  s->vLineOrdered(y, y + h - 1, x + w / 2);
  // Full scale is 4000 either way from the centre: with w = 140, a value of 2000 moves the mark
  // 2000 * 70 / 4000 = 35 pixels to the right. Multiplying before dividing keeps the fraction from
  // being lost. Vertically the shift is subtracted, as y grows downwards and positive values
  // should point up.
  const int mx = x + w / 2 + valueX * (w / 2) / 4000;
  const int my = y + h / 2 - valueY * (h / 2) / 4000;
  // Blanks the axis lines under the mark, so it has to come before the mark is drawn.
  useColor(COLOR_BACKGROUND);
  s->filledRectangle(mx - 3, my - 3, 7, 7);
  useColor(COLOR_ACCENT);
  s->hLineOrdered(mx - 7, mx + 7, my);
  s->vLineOrdered(my - 7, my + 7, mx);
  s->filledRectangle(mx - 1, my - 1, 3, 3);
  s->circle(mx, my, 5);
}

void FormAccelerometer::printControl1D(DisplayAdapter* s, int x, int y, int w, int h, int value) {
  x += s->offsetX();
  y += s->offsetY();
  accelFrame(s, x, y, w, h);
  const int centre = y + h / 2;
  // Half the height stands for 4000: with h = 140, a value of 2000 gives 35 pixels. A positive bar
  // grows up from the centre and a negative one down; values from -57 to 57 round to 0 and show as
  // a line at the centre.
  const int length = value * h / 8000;
  useColor(COLOR_ACCENT);
  if (length > 0) s->filledRectangle(x + 1, centre - length, w - 2, length);
  else if (length < 0) s->filledRectangle(x + 1, centre, w - 2, -length);
  else s->hLineOrdered(x + 1, x + w - 2, centre);
}

void FormAccelerometer::printControl1DHorizont(DisplayAdapter* s, int x, int y, int w, int h,
                                               int value) {
  x += s->offsetX();
  y += s->offsetY();
  accelFrame(s, x, y, w, h);
  const int centre = x + w / 2;
  // Positive values extend to the right, negative ones to the left: with w = 100, -2000 gives -25,
  // so the bar starts 25 pixels before the centre and is 25 wide.
  const int length = value * (w / 2) / 4000;
  useColor(COLOR_ACCENT);
  if (length > 0) s->filledRectangle(centre, y + 1, length, h - 2);
  else if (length < 0) s->filledRectangle(centre + length, y + 1, -length, h - 2);
  // Drawn last and for every value, so the centre stays marked even when the bar has no length.
  s->vLineOrdered(y, y + h - 1, centre);
}
