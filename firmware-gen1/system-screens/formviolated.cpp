/*
 * Two warning forms draw the same front view and lay boxes over the controls concerned. The view
 * is painted once per product line into a one-bit picture, and place() scales boxes by the same
 * rule, so they land on the painted controls. FormViolated reads the live position flags and
 * closes itself when the model's flag clears. FormViolatedInputs reads a stored bit record and
 * waits for a key. Both keep the power form disabled while they exist.
 */
#include "system-screens/formviolated.h"

#include <stdlib.h>

#include "model/control.h"
#include "model/model.h"
#include "runtime/colorprofile.h"
#include "runtime/config.h"
#include "runtime/txhelpers.h"
#include "system-screens/systemhooks.h"
#include "ui/formmanager.h"

namespace {

constexpr int kOff = 7;
constexpr int kOk = 10;
constexpr int kLayoutChanged = 431;  // "Warning: Controls layout has changed."
constexpr int kInputError = 695;
constexpr int kStripMargin = 5;
constexpr int kLayoutChangedSeconds = 2;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;
constexpr uint32_t kOpaqueBlack = 0xFF000000;

// Picture coordinates of the second generation's front view on this screen's picture.
int violatedScaleX(int x) { return x * FormViolated::kPictureWidth / devicepicture::kWidth; }
int violatedScaleY(int y) { return y * FormViolated::kPictureHeight / devicepicture::kHeight; }

// The front view painted into a one-bit picture, scaled: every shape keeps at least one pixel.
struct ViolatedPicture {
  // Rounded up to whole bytes: (320 + 7) / 8 = 40 per line, 6000 for the picture.
  static constexpr int kStride = (FormViolated::kPictureWidth + 7) / 8;
  uint8_t bits[kStride * FormViolated::kPictureHeight] = {};
  Image image{};

  void set(int x, int y) {
    if (x < 0 || y < 0 || x >= FormViolated::kPictureWidth || y >= FormViolated::kPictureHeight) return;
    // The leftmost pixel is the highest bit: x = 10 lands in byte 1 with mask 0x20. The check
    // above lets shapes reach past the edge without writing outside the array.
    bits[y * kStride + x / 8] |= uint8_t(0x80u >> (x % 8));
  }
  // The scaled box of a picture rectangle.
  static void box(int x, int y, int w, int h, int* x0, int* y0, int* x1, int* y1) {
    *x0 = violatedScaleX(x);
    *y0 = violatedScaleY(y);
    *x1 = violatedScaleX(x + w);
    *y1 = violatedScaleY(y + h);
    // Integer division can map both edges of a thin shape to the same pixel, which would leave
    // nothing to draw.
    if (*x1 <= *x0) *x1 = *x0 + 1;
    if (*y1 <= *y0) *y1 = *y0 + 1;
  }
  // The flag is unused: shapes add pixels and never clear them. The other shapes also scale
  // through box(), so they agree on the edges.
  void fill(int x, int y, int w, int h, bool) {
    int x0, y0, x1, y1;
    box(x, y, w, h, &x0, &y0, &x1, &y1);
    for (int r = y0; r < y1; ++r)
      for (int c = x0; c < x1; ++c) set(c, r);
  }
  // Each side is scaled on its own, so even a thin line keeps one pixel.
  void frame(int x, int y, int w, int h, int t, bool ink) {
    fill(x, y, w, t, ink);
    fill(x, y + h - t, w, t, ink);
    fill(x, y, t, h, ink);
    fill(x + w - t, y, t, h, ink);
  }
  static bool inEllipse(int c, int r, int x0, int y0, int x1, int y1) {
    const long w = x1 - x0, h = y1 - y0;
    // Distances from the centre are doubled, so pixel centres stay whole numbers, and the ellipse
    // equation is multiplied out to avoid division. In a 4 by 4 box the corner gives -3 and -3,
    // 288 against 256, and is outside; its neighbour gives -1 and -3, 160, and is inside.
    const long dx = 2L * (c - x0) + 1 - w, dy = 2L * (r - y0) + 1 - h;
    return dx * dx * h * h + dy * dy * w * w <= w * w * h * h;
  }
  void ellipse(int x, int y, int w, int h, bool) {
    int x0, y0, x1, y1;
    box(x, y, w, h, &x0, &y0, &x1, &y1);
    for (int r = y0; r < y1; ++r)
      for (int c = x0; c < x1; ++c)
        if (inEllipse(c, r, x0, y0, x1, y1)) set(c, r);
  }
  // The line is one screen pixel wide whatever thickness is passed: the ellipse less the one inset
  // by a pixel on each side.
  void ring(int x, int y, int w, int h, int, bool) {
    int x0, y0, x1, y1;
    box(x, y, w, h, &x0, &y0, &x1, &y1);
    for (int r = y0; r < y1; ++r)
      for (int c = x0; c < x1; ++c)
        if (inEllipse(c, r, x0, y0, x1, y1) && !inEllipse(c, r, x0 + 1, y0 + 1, x1 - 1, y1 - 1)) set(c, r);
  }
  explicit ViolatedPicture(int shiftY) {
    devicepicture::paint(*this, 0, shiftY, true);
    // The image points into this object's own bits, so a copy of the object would still refer to
    // the original. Use the two statics below by reference, as picture() does.
    image = Image{uint16_t(FormViolated::kPictureWidth), uint16_t(FormViolated::kPictureHeight), 1, bits};
  }
};

const ViolatedPicture violatedSorel(devicepicture::kSorelShiftY);
const ViolatedPicture violatedOther(devicepicture::kOtherShiftY);


}  // namespace

FormViolated::FormViolated() : model(config.getModel()), ok_(text(kOk)) {
  powerFormDisabled = 1;
  buttons[4] = {KEY_TEXT, &ok_};
}

FormViolated::~FormViolated() { powerFormDisabled = 0; }

const Image& FormViolated::picture() { return isSorelXX() ? violatedSorel.image : violatedOther.image; }

ControlPosition FormViolated::place(int positionNumber) {
  // Position numbers start at 1 and the table at 0, so callers must rule out smaller numbers
  // first.
  const ControlPosition& p = devicepicture::positions(isSorelXX())[positionNumber - 1];
  int x0, y0, x1, y1;
  ViolatedPicture::box(p.x, p.y, p.width, p.height, &x0, &y0, &x1, &y1);
  // Only the top is shifted, as the picture starts at x = 0: a scaled top of 10 becomes 40 on the
  // screen.
  return ControlPosition{int16_t(x0), int16_t(y0 + kPictureTop), int16_t(x1 - x0), int16_t(y1 - y0)};
}

bool FormViolated::buttonClicked(ButtonCode code, int) {
  if (code != BTN_F5 && code != BTN_ESC) return false;
  removeForm();
  return true;
}

bool FormViolated::timerCallback() {
  blink ^= 1;
  // Without a model there is nothing to wait for, so the form closes as well.
  if (!model || !(model->optionWord & Model::OW_POSITION_VIOLATED)) removeForm();
  return true;
}

void FormViolated::printForm(DisplayAdapter* a) {
  a->setColor(kOpaqueWhite);
  a->filledRectangle(0, 0, a->width, a->height);
  a->setColor(kOpaqueBlack);
  a->bitmap(picture(), 0, kPictureTop);
  // Keeps the colour of the role and replaces its alpha with 0xDD, about 87 percent, so the
  // control stays faintly visible under its box.
  a->setColor((GetColor(ColorRole(4)) & 0x00FFFFFFu) | 0xDD000000u);
  String even, odd;
  for (int i = 0; i < Control::kCount; ++i) {
    const ControlItem& c = config.controls.item(i);
    if (!c.outOfPosition || c.id < 1) continue;
    if (c.id <= devicepicture::kMarkedControls) {
      if (!blink) {
        const ControlPosition p = place(c.id);
        a->filledRectangle(p.x, p.y, unsigned(p.width), unsigned(p.height));
      }
    } else {
      // Names are gathered in both blink phases, so they stand still while the boxes blink. Even
      // ids go to the left half, odd ids to the right.
      devicepicture::appendName(c.id % 2 == 0 ? even : odd, c);
    }
  }
  if (!even.length && !odd.length) return;
  drawStrip(a);
  const int w = a->width;
  if (even.length)
    a->string((w / 2 - Font::getFontWidth(FONT_14x18_BOLD, even.data, -1)) / 2, 160, even, FONT_14x18_BOLD);
  // Centred in the right half: with a width of 320 and a text of 100, (480 - 100) / 2 = 190, which
  // puts its middle at 240.
  if (odd.length)
    a->string((w * 3 / 2 - Font::getFontWidth(FONT_14x18_BOLD, odd.data, -1)) / 2, 160, odd, FONT_14x18_BOLD);
}

void FormViolated::drawStrip(DisplayAdapter* a) {
  a->setColor((GetColor(ColorRole(0)) & 0x00FFFFFFu) | 0xC0000000u);
  a->filledRectangle(0, 155, a->width, 30);
  // Leaves the text colour set, so callers can write on the strip straight away.
  Form::setColor(a, 1);
}

// ---- FormViolatedInputs ----

FormViolatedInputs::FormViolatedInputs() : model(config.getModel()), off_(text(kOff)), ok_(text(kOk)) {
  powerFormDisabled = 1;
  buttons[0] = {KEY_TEXT, &off_};
  buttons[2] = {KEY_TEXT, &ok_};
}

FormViolatedInputs::~FormViolatedInputs() { powerFormDisabled = 0; }

bool FormViolatedInputs::timerCallback() {
  blink ^= 1;
  // Renewed every 500 ms and shown for 2 seconds, so the message stays up as long as the form
  // does.
  Form::setStatusMessage(text(kLayoutChanged), kLayoutChangedSeconds);
  return true;
}

bool FormViolatedInputs::buttonClicked(ButtonCode code, int) {
  if (code == BTN_F1) {
    // Telemetry is stopped before the transmitter is told to turn off.
    if (model) model->stopTelemetry();
    TurnOff();
    return false;
  }
  // ESC does not close this form: the user has to choose between F1 and F3.
  if (code != BTN_F3) return false;
  // Only the record in memory goes: the model is not marked changed, its file stays as it is.
  if (model) {
    model->startEditing();
    model->clearControlDifferent();
    model->finishEditing(false);
  }
  removeForm();
  return true;
}

void FormViolatedInputs::printForm(DisplayAdapter* a) {
  a->setColor(kOpaqueWhite);
  a->filledRectangle(0, 0, a->width, a->height);
  a->setColor(kOpaqueBlack);
  a->bitmap(FormViolated::picture(), 0, FormViolated::kPictureTop);
  if (blink && model) {
    a->setColor((GetColor(ColorRole(4)) & 0x00FFFFFFu) | 0xDD000000u);
    const uint32_t record = uint32_t(model->controlDifferent);
    // Bit i stands for item i of the controls, so a record of 5 marks items 0 and 2. The limit of
    // 32 keeps the shift within the width of the record.
    for (int i = 0; i < Control::kCount && i < 32; ++i) {
      if (!(record & (1u << i))) continue;
      const int id = config.controls.item(i).id;
      // Controls without a place in the picture get no box.
      if (id < 1 || id > devicepicture::kMarkedControls) continue;
      const ControlPosition p = FormViolated::place(id);
      a->filledRectangle(p.x, p.y, unsigned(p.width), unsigned(p.height));
    }
  }
  if (!isSorelXX()) return;
  FormViolated::drawStrip(a);
  String line(text(kInputError));
  line.append(kUnplaced);
  // A translation too long for the band in the bold font takes the small bold font.
  Font_Enum font = FONT_14x18_BOLD;
  // The band offers 320 - 2 * 5 = 310 pixels on a screen 320 wide.
  if (Font::getFontWidth(font, line.data, -1) > int(a->width) - 2 * kStripMargin) font = FONT_10x12_BOLD;
  // The smaller font starts 3 pixels lower to stay near the middle of the strip.
  const int top = font == FONT_14x18_BOLD ? 160 : 163;
  a->string((a->width - Font::getFontWidth(font, line.data, -1)) / 2, top, line, font);
}
