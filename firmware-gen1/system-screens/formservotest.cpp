/*
 * Lays out a range-test line, a speed box and a grid of numbered toggles, then keeps them in step
 * with the servo test and the radio. Ticking a toggle only changes its picture; F3 gathers the
 * ticked outputs with the speed and hands them to servoTestStart. On opening, setValues reads back
 * through servoTestRunning what an earlier sweep is still doing. The `running` flag decides how F3
 * is drawn, so setKeys follows wherever it is set.
 */
#include "system-screens/formservotest.h"

#include <stdio.h>

#include "model/model.h"
#include "model/servotest.h"
#include "runtime/config.h"
#include "runtime/radio.h"
#include "system-screens/formreceiveroutput.h"
#include "system-screens/systemhooks.h"
#include "ui/displayadapter.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/intbox.h"
#include "ui/textcomponents.h"

namespace {

enum : int {
  kStOk = 10,
  kStPercent = 26,
  kStSeconds = 27,
  kStServoTest = 75,
  kStServoNo = 123,
  kStServoSpeed = 223,
  kStRangeTest = 224,
  kStStart = 225,
  kStStop = 226,
  kStEndRangeTest = 398,
};
constexpr int kStPerRow = 8;
constexpr int kStQualityY = 21;

// Right-aligned: the text's width is taken off `right`, so the percent sign stays in place when
// the number goes from 9 to 100.
void stQuality(DisplayAdapter* a, int right, int y, uint8_t percent) {
  char number[16];
  snprintf(number, sizeof number, "%u%s", unsigned(percent), text(kStPercent));
  a->string(right - Font::getFontWidth(FONT_10x12_BOLD, number, -1), y, number, FONT_10x12_BOLD);
}

}  // namespace

Form* FormServoTest::instance(void*) { return new FormServoTest(); }

FormServoTest::FormServoTest()
    : model(config.getModel()), title_(text(kStServoTest)), start_(text(kStStart)), stop_(text(kStStop)),
      ok_(text(kStOk)), rangeTest_(text(kStRangeTest)), seconds_(text(kStSeconds)) {
  setKeys();
  setHelp(65);
  setTitle(&title_);
  Frame* frame = new Frame(int16_t(width), int16_t(height), 5, true, true);
  setComponent(frame);

  Row* range = new Row(2);
  // The small font: the line with both receivers' antennas is wider than its 260 pixels in the
  // 14x18 one.
  antennas = new Label(rangeTest_.data, false, 4, FONT_10x12_BOLD);
  range->addComponent(antennas, 260);
  powerButton = new Buttonbox(&Images::RejectSmall);
  powerButton->callback = powerCallback;
  powerButton->callbackContext = this;
  range->addComponent(powerButton, 40);
  frame->addComponent(range);
  frame->addComponent(new Spacer(0, 12));

  Row* speed = new Row(2);
  speed->addComponent(new Label(text(kStServoSpeed), false, 4, 0), 200);
  speedBox = new Intbox(5, 100, 5, 1, 4, nullptr, 0);
  // With one decimal the box's 10 reads as 1.0 seconds; the undivided integer is what
  // servoTestStart gets and servoTestRunning gives back.
  speedBox->setDecimals(1);
  speedBox->setToAppend(&seconds_);
  speedBox->setValue(10, true);
  speed->addComponent(speedBox, 100);
  frame->addComponent(speed);
  frame->addComponent(new Label(text(kStServoNo), FONT_14x18_BOLD));

  const int n = FormReceiverOutput::shownOutputs(model);
  BigRow* row = nullptr;
  for (int i = 0; i < n; ++i) {
    // A new row opens at outputs 0, 8 and 16, so 16 outputs take two rows and 24 take three.
    // Output 0 always opens one, which is why `row` is never null below.
    if (i % kStPerRow == 0) {
      row = new BigRow(kStPerRow);
      frame->addComponent(row);
    }
    String number;
    number.int2string(i + 1, 0, 0, '.', false);
    Buttonbox* b = new Buttonbox(number, &Images::RejectBig, 0);
    b->toggle = 1;
    b->callback = changeCallback;
    b->callbackContext = this;
    row->addComponent(b, int16_t((width - 10) / kStPerRow));
    toggles.append(b);
  }
  setValues();
  // Fills in the antenna levels at once; otherwise the line would show the bare caption until the
  // first 200 ms tick.
  timerCallback();
  frame->setFocus(true, 0);
}

// The range test ends with the form, whichever way it closes, and the message appears only if
// rangeTestEnd reports true. A servo sweep is not touched here.
FormServoTest::~FormServoTest() {
  if (rangeTestEnd()) setStatusMessage(text(kStEndRangeTest), 1);
}

// Entry i of `buttons` belongs to key F(i+1). F3 carries the marked style while a sweep runs.
void FormServoTest::setKeys() {
  buttons[1] = {KEY_PICTURE, &Images::ServoDisplay};
  buttons[2] = {uint32_t(running ? KEY_TEXT_MARKED : KEY_TEXT), &start_};
  buttons[3] = {KEY_TEXT, &stop_};
  buttons[4] = {KEY_TEXT, &ok_};
}

// Copies the testable flags out first, so the model is held only for that loop;
// finishEditing(false) reports no change. Outputs that can't be tested are unticked and lose the
// focus, while a testable output that isn't running keeps its tick.
void FormServoTest::setValues() {
  model->startEditing();
  bool testable[64] = {};
  for (int i = 0; i < toggles.count && i < 64; ++i) testable[i] = servoTestable(model, i);
  model->finishEditing(false);
  running = false;
  for (int i = 0; i < toggles.count; ++i) {
    Buttonbox* b = toggles.data[i];
    int16_t speed = 0;
    // The bound is tested first, so `testable` is not read past its 64 entries.
    if (i >= 64 || !testable[i]) {
      b->selected = 0;
      b->disableFocus(true);
    } else if (servoTestRunning(model, i, &speed)) {
      b->selected = 1;
      // There is one speed box for all outputs: with several running, the speed of the last one
      // stays in it.
      speedBox->setValue(speed, true);
      running = true;
    }
    b->image = b->selected ? &Images::ConfirmBig : &Images::RejectBig;
  }
  setKeys();
}

void FormServoTest::changeCallback(void*, FormComponent* sender) {
  auto* b = static_cast<Buttonbox*>(sender);
  b->image = b->selected ? &Images::ConfirmBig : &Images::RejectBig;
}

void FormServoTest::powerCallback(void* context, FormComponent*) {
  auto* self = static_cast<FormServoTest*>(context);
  // The tick is cleared on each press, so the button works as a push button and its picture alone
  // tells the state rangeTestToggle returned.
  self->powerButton->selected = 0;
  if (rangeTestToggle()) {
    self->powerButton->image = &Images::ConfirmSmall;
    setStatusMessage(text(kStRangeTest), 1);
  } else {
    self->powerButton->image = &Images::RejectSmall;
    setStatusMessage(text(kStEndRangeTest), 1);
  }
}

bool FormServoTest::timerCallback() {
  // Each level has room for three characters and the terminator, the most signalLevelText may
  // write.
  char levels[4][4];
  const uint8_t raw[4] = {txAntenna1, txAntenna2, txAntenna3, txAntenna4};
  for (int k = 0; k < 4; ++k) signalLevelText(raw[k], levels[k]);
  // Starts from the plain caption on each tick, so the levels replace the former ones instead of
  // piling up behind them.
  String line(rangeTest_);
  line.append("   ( Rx1: ");
  line.append(levels[0]);
  line.append(" / ");
  line.append(levels[1]);
  if (config.trainerMode == TRAINER_DOUBLE_PATH) {
    line.append("    Rx2: ");
    line.append(levels[2]);
    line.append(" / ");
    line.append(levels[3]);
  }
  line.append(" )");
  antennas->setLabel(line);
  return true;
}

void FormServoTest::printForm(DisplayAdapter* a) {
  // The qualities stand on the range-test line and scroll with it.
  DisplayAdapter rows(a);
  const int p = listSurface(&rows);
  setColor(&rows, 1);
  // The offset from listSurface is taken off both coordinates: with p = 5 the first number ends at
  // x 155 and is drawn at y 16.
  stQuality(&rows, 160 - p, kStQualityY - p, txPercent1);
  if (config.trainerMode == TRAINER_DOUBLE_PATH) stQuality(&rows, 235 - p, kStQualityY - p, txPercent2);
}

bool FormServoTest::buttonClicked(ButtonCode code, int) {
  switch (code) {
    case BTN_F2:
      if (Form* monitor = FormReceiverOutput::instance(nullptr)) FormManager::instance(nullptr)->addForm(monitor, true);
      return true;
    case BTN_F3: {
      // Entries without a toggle stay false, and the count passed on is capped at 64 to match the
      // array.
      bool on[64] = {};
      for (int i = 0; i < toggles.count && i < 64; ++i) on[i] = toggles.data[i]->selected != 0;
      // F3 is marked only if servoTestStart returns true, not merely because it was pressed.
      running = servoTestStart(model, on, toggles.count < 64 ? toggles.count : 64, speedBox->value);
      setKeys();
      return true;
    }
    case BTN_F4:
      // Stops the sweep for the whole model, ticked or not. The ticks stay, so F3 can start the
      // same set again.
      servoTestStopAll(model);
      running = false;
      setKeys();
      return true;
    case BTN_F5:
    case BTN_ESC:
      removeForm();
      return true;
    default:
      return false;
  }
}
