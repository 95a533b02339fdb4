/*
 * Shows live receiver outputs, one row per output, in views that F3 steps through. The constructor
 * builds the rows once and keeps them in rows, names and boxes under the same index; applyView()
 * then adapts widths, ranges and flags to the view and calls setValues() to refill the boxes. The
 * timer calls setValues() again for live numbers. These come from the servos' last values or, in
 * the student view, from the trainer inputs that match config.trainerMode.
 */
#include "system-screens/formreceiveroutput.h"

#include "model/control.h"
#include "model/model.h"
#include "runtime/config.h"
#include "system-screens/systemhooks.h"
#include "ui/images.h"
#include "ui/intbox.h"
#include "ui/textcomponents.h"

namespace {

enum : int { kRoOk = 10, kRoPercent = 26, kRoReceiverOutput = 79, kRoStudent = 241 };
constexpr int kRoNarrow = 8;   // up to this many outputs the rows show names and bars
constexpr int kRoPlain = 16;   // outputs shown without the model's 24-channel setting
constexpr int kRoNumberWidth = 25;
constexpr int kRoNumberMargin = 4;
constexpr int kRoNameWidth = 98;
constexpr int kRoBoxWidth = 120;
constexpr int kRoNamesBoxWidth = 47;
constexpr int kRoNumberHeight = 13;
constexpr int kRoBoxHeight = 12;
constexpr int kRoNamePadding = 0;
constexpr uint8_t kRoBarFlags = Intbox::SHOW_BAR | Intbox::CENTRED_BAR;

bool roStudentMode(int mode) { return mode == 1 || mode == 2 || mode == 4; }

}  // namespace

Form* FormReceiverOutput::instance(void*) { return new FormReceiverOutput(); }

// Without the 24-channel bit at most 16 outputs are shown: 24 servos give 16 rows, 12 give 12.
int FormReceiverOutput::shownOutputs(Model* m) {
  const int n = m->servos.count;
  return !(m->commonBits & Model::CB_24CH) && n > kRoPlain ? kRoPlain : n;
}

// 40 units are one percent. 3990 / 40 is 99 with remainder 30, which rounds up to 100; negative
// values are cut toward zero.
int FormReceiverOutput::percentOf(int v) { return v / 40 + (v > 0 && v % 40 > 20 ? 1 : 0); }

// 8 units are one step around the centre of 1500, so 4000 gives 2000 and 6000 gives 2250, the
// upper limit of the pulse view.
int FormReceiverOutput::pulseOf(int v) { return 1500 + v / 8 + (v > 0 && v % 8 > 4 ? 1 : 0); }

uint8_t FormReceiverOutput::nextView(uint8_t v, int outputs, int trainerMode) {
  uint8_t next = uint8_t((v + 1) % 4);
  // Up to 8 outputs the percent and pulse rows already show names, so the names view is skipped.
  if (next == VIEW_NAMES && outputs <= kRoNarrow) next = VIEW_PULSE;
  // The student view is offered in trainer modes 1, 2 and 4; otherwise the cycle returns to
  // percent.
  if (next == VIEW_STUDENT && !roStudentMode(trainerMode)) next = VIEW_PERCENT;
  return next;
}

FormReceiverOutput::FormReceiverOutput()
    : model(config.getModel()),
      title_(text(kRoReceiverOutput)),
      student_(text(kRoStudent)),
      ok_(text(kRoOk)),
      percent_(text(kRoPercent)) {
  view = config.trainerMode == 1 ? VIEW_STUDENT : VIEW_PERCENT;
  buttons[2] = {KEY_PICTURE, &Images::Refresh};
  buttons[4] = {KEY_TEXT, &ok_};
  setHelp(56);
  setTitle(view == VIEW_STUDENT ? &student_ : &title_);
  model->startEditing();
  outputs = shownOutputs(model);
  Frame* frame = new Frame(int16_t(width), int16_t(height), 5, true, true);
  if (outputs > kRoNarrow) frame->setLayout(LAYOUT_TWO_COLUMNS);
  setComponent(frame);
  for (int i = 0; i < outputs; ++i) {
    Row* row = new Row(3);
    String number("");
    number.int2string(i + 1, 0, 0, '.', false);
    // Right-aligned, so that two-digit numbers keep clear of the bar that follows them.
    Label* numberLabel = new Label(number.data, true, kRoNumberMargin, FONT_10x12_BOLD);
    numberLabel->setDimensions(-1, kRoNumberHeight, kRoNumberMargin);
    row->addComponent(numberLabel, kRoNumberWidth);
    String* label = new String();
    setServoLabel(model, model->servos.data[i].servoCode, i, label);
    // labels_ owns these strings until the destructor frees them; the name labels are given their
    // text pointers.
    labels_.append(label);
    Label* name = new Label(label->data, false, kRoNamePadding, FONT_10x12_BOLD);
    row->addComponent(name, outputs <= kRoNarrow ? kRoNameWidth : 0);
    Intbox* box = new Intbox(-150, 150, 0, 1, 4, &percent_, FONT_10x12_BOLD);
    box->setDimensions(-1, kRoBoxHeight, box->padding);
    box->disableFocus(true);
    box->boxFlags |= kRoBarFlags | Intbox::NO_LIST_ICON;
    row->addComponent(box, kRoBoxWidth);
    // With more than 16 rows every second one takes the focus, so that the list scrolls.
    if (outputs <= kRoPlain || i % 2 == 1) row->disableFocus(true);
    frame->addComponent(row);
    rows.append(row);
    names.append(name);
    boxes.append(box);
  }
  model->finishEditing(false);
  // Comes after the loop because it walks the finished rows, names and boxes.
  applyView();
}

FormReceiverOutput::~FormReceiverOutput() {
  for (int i = 0; i < labels_.count; ++i) delete labels_.data[i];
}

void FormReceiverOutput::applyView() {
  const bool narrow = outputs <= kRoNarrow;
  setTitle(view == VIEW_STUDENT ? &student_ : &title_);
  for (int i = 0; i < boxes.count; ++i) {
    Intbox* box = boxes.data[i];
    Row* row = rows.data[i];
    // Range, unit, decimals and bar flags are reset first, since the row may still carry the
    // settings of the previous view.
    box->boxFlags = uint8_t(box->boxFlags & ~kRoBarFlags);
    box->setDecimals(0);
    box->setToAppend(&percent_);
    box->minimum = -150;
    box->maximum = 150;
    int16_t widths[3] = {kRoNumberWidth, int16_t(narrow ? kRoNameWidth : 0), kRoBoxWidth};
    bool nameShown = narrow;
    switch (view) {
      case VIEW_NAMES:
        widths[0] = 0;
        widths[1] = kRoNameWidth;
        widths[2] = kRoNamesBoxWidth;
        nameShown = true;
        break;
      case VIEW_PULSE:
        box->minimum = 750;
        box->maximum = 2250;
        box->setDecimals(3);
        box->setToAppend(static_cast<String*>(nullptr));
        // With more than 8 outputs the pulse view has no bar.
        if (narrow) box->boxFlags |= Intbox::SHOW_BAR;
        break;
      case VIEW_STUDENT:
        box->boxFlags |= kRoBarFlags;
        nameShown = false;
        break;
      default:
        box->boxFlags |= kRoBarFlags;
        break;
    }
    for (int c = 0; c < 3; ++c) row->slotWidths[c] = widths[c];
    // The names view has no number column.
    row->children[0]->setVisible(widths[0] > 0);
    names.data[i]->setVisible(nameShown);
  }
  // The unit may have changed, so the numbers are replaced at once instead of at the next tick.
  setValues();
}

void FormReceiverOutput::setValues() {
  model->startEditing();
  const int mode = config.trainerMode;
  if (view == VIEW_STUDENT && mode == 1) {
    // Clearing first leaves channels without a function at 0. trainerChannel counts from 1, so
    // channel 3 goes to box 2; 0 or a channel beyond the rows is skipped.
    for (int i = 0; i < boxes.count; ++i) boxes.data[i]->setValue(0, true);
    for (int f = 0; f < model->functions.count; ++f) {
      ModelFunction& function = model->functions.data[f];
      const int k = function.trainerChannel;
      if (k >= 1 && k <= boxes.count) boxes.data[k - 1]->setValue(int16_t(function.updateInputs() / 40), true);
    }
  } else if (view == VIEW_STUDENT) {
    // In other modes the boxes keep their last values.
    if (mode == 2 || mode == 4)
      for (int i = 0; i < boxes.count; ++i)
        boxes.data[i]->setValue(int16_t(percentOf(Control::getStudentInput(uint8_t(i)))), true);
  } else {
    // The rows were built from an earlier servo count, so both limits are checked in case the
    // model now has fewer servos.
    for (int i = 0; i < boxes.count && i < model->servos.count; ++i) {
      const int v = model->servos.data[i].getLastValue();
      boxes.data[i]->setValue(int16_t(view == VIEW_PULSE ? pulseOf(v) : percentOf(v)), true);
    }
  }
  model->finishEditing(false);
}

bool FormReceiverOutput::timerCallback() {
  setValues();
  return true;
}

bool FormReceiverOutput::buttonClicked(ButtonCode code, int) {
  switch (code) {
    case BTN_F3:
      view = nextView(view, outputs, config.trainerMode);
      applyView();
      return true;
    case BTN_F5:
    case BTN_ESC:
      removeForm();
      return true;
    default:
      return false;
  }
}
