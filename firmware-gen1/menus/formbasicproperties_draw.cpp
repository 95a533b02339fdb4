// The servo-layout pictures of the basic properties: the wing and tail of an aeroplane, the
// swash plate of a helicopter. They stand in the room the spacer rows leave them and scroll
// with the rows, so a scrolled list never runs under a picture.
#include "menus/formbasicproperties.h"

#include "model/model.h"
#include "runtime/colorprofile.h"
#include "runtime/fwmath.h"
#include "ui/images.h"
#include "ui/intbox.h"
#include "ui/selectbox.h"

namespace {

constexpr int kNamesShift = 48;     // the name and description rows outside the sequence
// Room of the rows above the swash picture. The second kind hides the swash type row, so its
// picture moves up from 47 to 25.
constexpr int kHeliDefaultShift = 47;
constexpr int kHeliVantorShift = 25;
constexpr int kServoLabelY = 47;
constexpr int kFlapNumberY = 57;
// Middle and radius of the swash plate. servoMarker's 152 and 28 are this centre less 3, half of
// its 7-pixel box, and must move along with it.
constexpr int kCentreX = 155, kCentreY = 31, kRadius = 28;

struct Segment {
  int x1, y1, x2, y2;
};
struct Box {
  int x, y, w, h;
};
struct Text {
  const char* text;
  int x;
};

// Both sides leave the middle from 100 to 210 open; the single flap box of wing type 2 fills it
// from 103 to 208.
const Segment kLines1[] = {{6, 60, 100, 60}, {210, 60, 303, 60}, {100, 60, 100, 67}, {210, 60, 210, 67}};
const Segment kLines3[] = {{6, 60, 80, 60}, {230, 60, 303, 60}, {80, 60, 80, 67}, {230, 60, 230, 67}};
// As kLines3, but each side is split by a 3-pixel gap, at 40 to 43 and at 267 to 270, which gives
// four surfaces for four servos.
const Segment kLines4[] = {{6, 60, 40, 60},    {43, 60, 80, 60},    {80, 60, 80, 67},
                           {40, 60, 40, 67},   {43, 60, 43, 67},    {230, 60, 267, 60},
                           {270, 60, 303, 60}, {230, 60, 230, 67},  {267, 60, 267, 67},
                           {270, 60, 270, 67}};
const Box kBoxes3[] = {{83, 57, 70, 11}, {158, 57, 70, 11}};
// Covers the same span as kBoxes3, 83 to 153 and 158 to 228, with each half divided in two.
const Box kBoxes5[] = {{83, 57, 33, 11}, {118, 57, 35, 11}, {158, 57, 35, 11}, {195, 57, 33, 11}};
const Text kServos2[] = {{"S1", 80}, {"S2", 214}};
const Text kServos3[] = {{"S1", 60}, {"S2", 234}};
const Text kServos4[] = {{"S1", 20}, {"S2", 60}, {"S3", 234}, {"S4", 274}};
const Text kFlaps3[] = {{"1", 130}, {"2", 170}};
const Text kFlaps5[] = {{"1", 95}, {"2", 130}, {"3", 170}, {"4", 205}};

template <int N>
void drawLines(DisplayAdapter* a, const Segment (&lines)[N]) {
  for (const Segment& s : lines) a->line(s.x1, s.y1, s.x2, s.y2, false);
}
template <int N>
void drawBoxes(DisplayAdapter* a, const Box (&boxes)[N]) {
  for (const Box& b : boxes) a->filledRectangle(b.x, b.y, unsigned(b.w), unsigned(b.h));
}
template <int N>
void drawServos(DisplayAdapter* a, const Text (&texts)[N]) {
  for (const Text& t : texts) a->string(t.x, kServoLabelY, t.text, 3);
}
// The numbers stand on the filled flap boxes, so they use the other colour and have to be drawn
// after drawBoxes. Colour 1 is restored for whatever is drawn next.
template <int N>
void drawFlaps(DisplayAdapter* a, const Text (&texts)[N]) {
  a->setColor(GetColor(0));
  for (const Text& t : texts) a->string(t.x, kFlapNumberY, t.text, 11);
  a->setColor(GetColor(1));
}

// Percent to pixels, multiplied before the integer division: 100 gives 28, on the circle, and 125
// gives 35, outside it. A missing box gives 0.
int lever(Intbox* box) { return box ? kRadius * box->value / 100 : 0; }
int boxValue(Intbox* box) { return box ? box->value : 0; }

// A servo marker at the offset (a, b) turned by deg: its box, a dotted line from the centre
// and its number.
void servoMarker(DisplayAdapter* a, int x, int y, int deg, int number) {
  // Offsets count y upwards while the screen counts downwards, hence the subtractions. An offset
  // of (0, 28) after turning puts the box at 152, 0, centred on 155, 3.
  rotate(&x, &y, deg);
  a->filledRectangle(152 + x, 28 - y, 7, 7);
  a->line(kCentreX, kCentreY, kCentreX + x, kCentreY - y, true);
  // Holds one digit, so number must stay within 0 to 9.
  const char digit[2] = {char('0' + number), 0};
  a->string(159 + x, 33 - y, digit, 1);
}

}  // namespace

void FormBasicProperties::printForm(DisplayAdapter* adapter) {
  if (cleared_) return;
  // Becomes negative once the list is scrolled far enough: 48 - 60 = -12 starts the picture 12
  // pixels above the top and makes it 12 pixels higher, so its lower edge stays put.
  const int d = (wizardMode ? 0 : kNamesShift) - (content ? content->scrollPos : 0);
  DisplayAdapter picture(adapter);
  if (model->modelType == MODEL_AERO) {
    // The height is unsigned, so an offset beyond the display has to give 0 and not a wrapped,
    // huge value.
    picture.setDimensions(0, int16_t(d), adapter->width, uint16_t(adapter->height > d ? adapter->height - d : 0));
    printAero(&picture);
  } else if (model->modelType == MODEL_HELI && heliKindBox) {
    const int shift = d + (heliKindBox->selectedIndex() == 0 ? kHeliDefaultShift : kHeliVantorShift);
    picture.setDimensions(0, int16_t(shift), adapter->width,
                          uint16_t(adapter->height > shift ? adapter->height - shift : 0));
    printHeli(&picture);
  }
}

void FormBasicProperties::printAero(DisplayAdapter* a) {
  a->setColor(GetColor(1));
  a->bitmap(Images::WingMain, 0, 30);
  // The cases follow the order of the wing choices; a missing box draws the first one.
  switch (wingTypeBox ? wingTypeBox->selectedIndex() : 0) {
    case 0:
      a->line(6, 60, 303, 60, false);
      a->filledRectangle(153, 60, 5, 8);
      a->string(159, kServoLabelY, "S1", 3);
      break;
    case 1:
      drawLines(a, kLines1);
      drawServos(a, kServos2);
      break;
    case 2:
      drawLines(a, kLines1);
      a->filledRectangle(103, 57, 105, 11);
      drawServos(a, kServos2);
      a->setColor(GetColor(0));
      a->string(144, kFlapNumberY, " 1 ", 11);
      a->setColor(GetColor(1));
      break;
    case 3:
      drawLines(a, kLines3);
      drawBoxes(a, kBoxes3);
      drawServos(a, kServos3);
      drawFlaps(a, kFlaps3);
      break;
    case 4:
      drawLines(a, kLines4);
      drawBoxes(a, kBoxes3);
      drawServos(a, kServos4);
      drawFlaps(a, kFlaps3);
      break;
    case 5:
      drawLines(a, kLines3);
      drawBoxes(a, kBoxes5);
      drawServos(a, kServos3);
      drawFlaps(a, kFlaps5);
      break;
    case 6:
      drawLines(a, kLines4);
      drawBoxes(a, kBoxes5);
      drawServos(a, kServos4);
      drawFlaps(a, kFlaps5);
      break;
    default:
      break;
  }
  a->setColor(GetColor(1));
  switch (tailTypeBox ? tailTypeBox->selectedIndex() : 0) {
    case 0:
      a->bitmap(Images::WingTailClassic, 107, 100);
      break;
    case 1:
      a->bitmap(Images::WingTailV, 105, 100);
      break;
    // The picture of type 0 with two servo markers added.
    case 2:
      a->bitmap(Images::WingTailClassic, 107, 100);
      a->filledRectangle(162, 123, 5, 8);
      a->filledRectangle(143, 123, 5, 8);
      break;
    case 3:
      a->bitmap(Images::Tail22, 107, 100);
      break;
    // Tail choices 4 and 5 of the six offered end here and get no picture.
    default:
      break;
  }
}

void FormBasicProperties::printHeli(DisplayAdapter* a) {
  a->setColor(GetColor(1));
  a->bitmap(Images::HeliTop, 200, 0);
  if (heliKindBox && heliKindBox->selectedIndex() == 1) {
    a->bitmap(Images::Vantor, 30, 24);
    return;
  }
  const int swash = swashTypeBox ? swashTypeBox->selectedIndex() : 0;
  // Swash type 2 has no lever or angle settings, so there is nothing to place on a plate.
  if (swash == 2) return;
  a->circle(kCentreX, kCentreY, kRadius);
  a->circle(kCentreX, kCentreY, 3);
  const int r = boxValue(rotationBox);
  if (swash == 1) {
    // Before the rotation is applied, servo 1 stands at the top, 2 on the left, 3 at the bottom
    // and 4 on the right.
    servoMarker(a, -lever(leverBoxes[1]), 0, r, 2);
    servoMarker(a, lever(leverBoxes[3]), 0, r, 4);
    servoMarker(a, 0, -lever(leverBoxes[2]), r, 3);
    servoMarker(a, 0, lever(leverBoxes[0]), r, 1);
    return;
  }
  const int angle = boxValue(angleBox);
  const bool rear = servoPositionBox && servoPositionBox->selectedIndex() == 1;
  // Servo 1 takes the rotation alone and the others stand the angle to either side. With r = 0 and
  // an angle of 120 the turns are 0, 120 and -120; with the servo at the rear they are 180, 60 and
  // -60.
  const int turns[3] = {rear ? r + 180 : r, rear ? r + 180 - angle : r + angle,
                        rear ? r - 180 + angle : r - angle};
  for (int i = 0; i < 3; ++i) servoMarker(a, 0, lever(leverBoxes[i]), turns[i], i + 1);
}
