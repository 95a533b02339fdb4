// The window's inputs: keyboard and mouse keys into the key mask, sliders and switch widgets
// into the positions the firmware reads.
#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QSlider>
#include <QStatusBar>

#include "hal/buttons.h"
#include "hostinputs.h"
#include "hal/hal.h"
#include "hal/keytaps.h"
#include "emulatorwindow.h"
#include "firmwaretrace.h"
#include "firmwaretrace.h"
#include "sxcontrol.h"
#include "ui_emulatorwindow.h"

namespace {

// How long, in milliseconds, a key message stays in the status bar; a newer message replaces it
// and starts the time again.
constexpr int kStatusMs = 3000;

// Input index of each slider; its value label and reset button where it has them.
struct SliderInput {
  // The firmware's input number, not the row of the table: slider() searches for it by value.
  int index;
  const char* slider;
  const char* valueLabel;
  const char* reset;
};
// Input numbers do not follow the slider names: chan4Slider feeds input 2 and chan3Slider input 3.
// The gaps, 8 to 17 and 22 to 25, are the inputs of the switch widgets.
const SliderInput kSliders[] = {
    {0, "chan1Slider", "Chan1LBL", "toolButton"}, {1, "chan2Slider", "Chan2LBL", "Chan2Reset"},
    {2, "chan4Slider", "Chan4LBL", "Chan4Reset"}, {3, "chan3Slider", "Chan3LBL", "Chan3Reset"},
    {4, "chan5Slider", nullptr, nullptr},         {5, "chan6Slider", nullptr, nullptr},
    {6, "chan7Slider", nullptr, nullptr},         {7, "chan8Slider", nullptr, nullptr},
    {18, "skSlider", nullptr, nullptr},           {19, "slSlider", nullptr, nullptr},
    {20, "p9Slider", nullptr, nullptr},           {21, "p10Slider", nullptr, nullptr},
};

// The switch widget of a letter key: "a" to "j" and "m" to "p"; -1 for any other key.
int switchOfKey(int key) {
  // The upper bound is exclusive: with 10 main switches, J gives 9 and K falls through.
  if (key >= Qt::Key_A && key < Qt::Key_A + HostInputs::kMainSwitches) return key - Qt::Key_A;
  // M to P continue the count after the main switches, so M gives 10 and P gives 13. K and L lie
  // between the two ranges and give -1.
  if (key >= Qt::Key_M && key < Qt::Key_M + HostInputs::kSwitchCount - HostInputs::kMainSwitches)
    return HostInputs::kMainSwitches + key - Qt::Key_M;
  return -1;
}

// The window's keys and the key bits they hold while pressed.
struct KeyButton {
  const char* name;
  ButtonCode code;
};
// The names are looked up with findChild, so they must match the object names in the window's
// form. setUpInputs and traceKeyPlaces both walk this table.
const KeyButton kButtons[] = {
    {"pushButton", BUTTON_F1},          {"pushButton_2", BUTTON_F2},
    {"pushButton_3", BUTTON_F3},        {"pushButton_4", BUTTON_F4},
    {"pushButton_5", BUTTON_F5},        {"pushButton_6", BUTTON_POWER},
    {"pushButton_19", BUTTON_MENU},     {"pushButton_7", BUTTON_DOWN},
    {"pushButton_9", BUTTON_ENTER},     {"pushButton_8", BUTTON_UP},
    {"pushButton_10", BUTTON_ESC},      {"pushButton_15", BUTTON_TRIM4_UP},
    {"pushButton_16", BUTTON_TRIM3_DOWN}, {"pushButton_17", BUTTON_TRIM3_UP},
    {"pushButton_18", BUTTON_TRIM4_DOWN}, {"pushButton_11", BUTTON_TRIM2_UP},
    {"pushButton_12", BUTTON_TRIM1_DOWN}, {"pushButton_13", BUTTON_TRIM1_UP},
    {"pushButton_14", BUTTON_TRIM2_DOWN},
};

// The keyboard's transmitter keys; 0 for any other key.
ButtonCode keyCode(int key) {
  // Return and the keypad's Enter are separate Qt keys, so both are listed. The 0 for other keys
  // lets the event handlers test the result directly and go on to the switch letters.
  switch (key) {
    case Qt::Key_Space: return BUTTON_MENU;
    case Qt::Key_1: return BUTTON_F1;
    case Qt::Key_2: return BUTTON_F2;
    case Qt::Key_3: return BUTTON_F3;
    case Qt::Key_4: return BUTTON_F4;
    case Qt::Key_5: return BUTTON_F5;
    case Qt::Key_Escape:
    case Qt::Key_Left: return BUTTON_ESC;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Right: return BUTTON_ENTER;
    case Qt::Key_Up: return BUTTON_UP;
    case Qt::Key_Down: return BUTTON_DOWN;
    default: return ButtonCode(0);
  }
}

// Pads with zeros to at least the given digits and never cuts: 5 with 8 digits gives 00000101.
QString binary(unsigned value, int digits) {
  return QString("%1").arg(value, digits, 2, QChar('0'));
}

}  // namespace

void EmulatorWindow::setUpInputs() {
  // valueChanged comes only when a value changes, so each slider's present value is also stored
  // once by hand. Without that the firmware would read 0 for a slider that starts elsewhere until
  // someone moves it.
  for (const SliderInput& s : kSliders) {
    QSlider* slider = findChild<QSlider*>(s.slider);
    QLabel* label = s.valueLabel ? findChild<QLabel*>(s.valueLabel) : nullptr;
    const int index = s.index;
    connect(slider, &QSlider::valueChanged, this, [index, label](int value) {
      HostInputs::setPosition(index, value);
      if (label) label->setText(QString::number(value));
    });
    // Reset goes through the slider, so the stored position and the label follow by the same
    // valueChanged path.
    if (s.reset)
      connect(findChild<QAbstractButton*>(s.reset), &QAbstractButton::clicked, slider,
              [slider] { slider->setValue(0); });
    HostInputs::setPosition(index, slider->value());
  }
  // switches_ must be filled before this runs. Its order matters, as the place in the list is the
  // switch number that HostInputs turns into an input.
  for (int i = 0; i < switches_.size(); ++i) {
    SxControl* sx = switches_[i];
    // The firmware reads the step with the type it knows (HostInputs::switchPosition).
    connect(sx, &SxControl::positionChanged, this,
            [i, sx] { HostInputs::setSwitchStep(i, sx->slider()->value()); });
    HostInputs::setSwitchStep(i, sx->slider()->value());
  }
  for (const KeyButton& b : kButtons) {
    QAbstractButton* button = findChild<QAbstractButton*>(b.name);
    const ButtonCode code = b.code;
    // Mouse and keyboard end in the same setButton and clrButton, so both work on one key mask.
    connect(button, &QAbstractButton::pressed, this, [this, code] { setButton(code); });
    connect(button, &QAbstractButton::released, this, [this, code] { clrButton(code); });
  }
}

// Can be called again after each move or resize, since keyAt writes a line only for a key whose
// place changed. Hidden keys are passed over and keep their last reported place.
void EmulatorWindow::traceKeyPlaces() {
  for (const KeyButton& b : kButtons) {
    const QWidget* button = findChild<QWidget*>(b.name);
    if (!button || !button->isVisible()) continue;
    const QPoint centre = button->mapToGlobal(button->rect().center());
    FirmwareTrace::keyAt(uint32_t(b.code), centre.x(), centre.y());
  }
}

// Null for an input without a slider, such as 8, which belongs to a switch widget.
QSlider* EmulatorWindow::slider(int index) const {
  for (const SliderInput& s : kSliders)
    if (s.index == index) return findChild<QSlider*>(s.slider);
  return nullptr;
}

// For a switch, the widget itself is asked, not HostInputs: input 22 is switch 10. A switch number
// beyond the widgets present falls back to the position worked out from the stored step and type.
int EmulatorWindow::getValue(int index) const {
  if (!ui) return 0;
  const int s = HostInputs::switchOf(index);
  if (s >= 0 && s < switches_.size()) return switches_[s]->getPos();
  return HostInputs::position(index);
}

// The bit goes into two masks. clrButton takes it out of buttonStates alone, so a key pressed and
// let go between two reads still leaves its mark in buttonTaps.
void EmulatorWindow::setButton(uint32_t code) {
  buttonStates.fetch_or(code);
  buttonTaps.fetch_or(code);
  showButtons(false);
}

// Clears just the bits of this code; other keys held at the same time stay down.
void EmulatorWindow::clrButton(uint32_t code) {
  buttonStates.fetch_and(~code);
  showButtons(true);
}

// The terminal's keys are added only on a release, as clrButton passes true and setButton false.
void EmulatorWindow::showButtons(bool withTerminalKeys) {
  QString text = "Buttons: " + binary(buttonStates.load(), 20);
  if (withTerminalKeys)
    text += ", Rv Buttons: " + binary(hooks_.terminalKeys(), 8);
  statusBar()->showMessage(text, kStatusMs);
}

// keyLatch_ starts before the auto-repeat check, so a held key keeps restarting it.
void EmulatorWindow::keyPressEvent(QKeyEvent* event) {
  keyLatch_.start();
  // Repeats of a held key must not count as new presses: they would set the tap bit again and move
  // a switch again.
  if (event->isAutoRepeat()) return;
  if (const ButtonCode code = keyCode(event->key())) {
    setButton(code);
  } else if (const int s = switchOfKey(event->key()); s >= 0) {
    // The letter alone passes true and Shift with it false, which the key help describes as right
    // and left.
    switches_[s]->move(!(event->modifiers() & Qt::ShiftModifier));
  }
}

void EmulatorWindow::keyReleaseEvent(QKeyEvent* event) {
  // Qt can send releases while a key repeats; acting on them would drop the bit of a key that is
  // still down.
  if (event->isAutoRepeat()) return;
  if (const ButtonCode code = keyCode(event->key())) {
    clrButton(code);
  } else if (const int s = switchOfKey(event->key()); s >= 0) {
    switches_[s]->release();
  }
}
