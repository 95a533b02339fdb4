/*
 * Provides two forms over the system settings, one for volumes and their controls, one for event
 * sounds and their thresholds. Each copies the settings into boxes, and a static change callback
 * writes the boxes back to config in memory. The destructors then save the configuration through
 * one shared helper. In both, the filling flag makes the callback ignore changes that come from
 * loading the boxes. The volume form also reloads its values from a timer, since an assigned
 * control can move a volume while the form is open.
 */
#include "audio/formsoundvolume.h"

#include "menus/setupstep.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "runtime/txhelpers.h"
#include "system/formpassword.h"
#include "ui/buttonbox.h"
#include "ui/font.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/row.h"
#include "ui/selectbox.h"

namespace {

enum : int {
  SND_TXT_OK = 10,
  SND_TXT_NONE = 25,
  SND_TXT_PERCENT = 26,
  SND_TXT_MINUTES = 28,
  SND_TXT_VOLT = 34,
  SND_TXT_VOLUME = 47,
  SND_TXT_CONTROL = 133,
  SND_TXT_FUNCTION = 142,
  SND_TXT_VALUE = 149,
  SND_TXT_FILE = 373,
  SND_TXT_SYSTEM_TITLE = 378,
  SND_TXT_LOW_SIGNAL = 433,
  SND_TXT_VOLUME_TITLE = 456,
  SND_TXT_BEEP_VOLUME = 457,
  SND_TXT_STOP_SWITCH = 460,
  SND_TXT_RESULT_BASE = 313,
};

constexpr int16_t kVolumeValueWidth = 120;
constexpr int16_t kVolumeControlWidth = 82;
constexpr int16_t kControlHeadingReach = 30;
constexpr int16_t kSystemFileWidth = 118;
constexpr int16_t kSystemExtraWidth = 62;
// The file list's icon and margins right of the file name.
constexpr int16_t kSystemFileIconRoom = 30;
// A row index, not a sound number: row 5 has caption 680 and sound 9 in SoundsTable.
constexpr int kSystemBackupRow = 5;

// Captions of the system sound rows.
const int kSystemCaptions[FormSystemSound::kRows] = {379, 380, 381, 433, 718, 680, 690, 224, 383, 628};

// Saves the system settings when the user lock allows it and says when that failed.
void saveSoundSettings() {
  // With the lock set nothing is saved, but the edits already made to config remain in memory.
  if (FormPassword::locked()) return;
  const int result = config.save();
  // The error texts follow one another after the base, so result 5 shows text 313 + 5 = 318.
  if (result != 0) Form::setStatusMessage(&text(SND_TXT_RESULT_BASE + result), 3);
}

}  // namespace

// ---- FormSoundVolume --------------------------------------------------------------------------

Form* FormSoundVolume::instance(void*) { return new FormSoundVolume(); }

FormSoundVolume::FormSoundVolume() {
  setTitle(&text(SND_TXT_VOLUME_TITLE));
  helpPage = 70;
  setButton(4, SOFTKEY_TEXT, &text(SND_TXT_OK));
  const Font_Enum font = Font::getFont(0);
  const Font_Enum bold = Font::getFont(1);
  filling = 1;
  Row* heading = new Row();
  // The captions take the width the value and control columns leave: the columns stand under
  // their headings whatever the caption.
  heading->addComponent(fillsRow(new Label("", false, 10, font)));
  // "Value" ends where the right-aligned numbers end (before their list icon); "Control" stands
  // right-aligned over the switch names, which end at the row's edge, and may reach over that
  // icon.
  heading->addComponent(new Label(text(SND_TXT_VALUE).data, true, 0, bold), kVolumeValueWidth - kControlHeadingReach);
  // The reach moves width from one heading to the other and leaves the sum alone: 90 + 112 is the
  // same 202 as the rows' 120 + 82.
  heading->addComponent(new Label(text(SND_TXT_CONTROL).data, true, 0, font), kVolumeControlWidth + kControlHeadingReach);
  heading->disableFocus(true);
  addComponent(heading);
  for (int v = 0; v < VOLUME_CONTROL_COUNT; ++v) {
    Row* row = new Row();
    const bool master = v == VOLUME_MASTER;
    // The other volumes take consecutive texts from 457: v = 1 gives 457 and v = 3 gives 459. This
    // relies on the master being index 0.
    row->addComponent(fillsRow(new Label(text(master ? SND_TXT_VOLUME : SND_TXT_BEEP_VOLUME + v - 1).data, false,
                                         10, master ? bold : font)));
    if (master) {
      // Built for the master row alone, yet fill() and timerCallback() use it unchecked, so that
      // row must exist before either runs.
      mutedPicture = new Buttonbox(nullptr, &Images::ReproOff, font);
      mutedPicture->disableFocus(true);
      row->addComponent(mutedPicture, 12);
    }
    // The master counts in single steps up to kMaxVolume, while the others are percentages in
    // steps of 5.
    valueBoxes[v] = master ? new Intbox32(0, Config::kMaxVolume, 0, 1, 2, nullptr, font)
                           : new Intbox32(0, 100, 0, 5, 3, &locale.get(LocaleMessages(SND_TXT_PERCENT)), font);
    valueBoxes[v]->setChangeCallback(&fieldChanged, this);
    row->addComponent(valueBoxes[v], kVolumeValueWidth);
    controlBoxes[v] = new Inputbox(config.getVolumeControl(VolumeControl(v)), font);
    controlBoxes[v]->setChangeCallback(&fieldChanged, this);
    row->addComponent(controlBoxes[v], kVolumeControlWidth);
    addComponent(row);
  }
  Row* stop = new Row();
  stop->addComponent(fillsRow(new Label(text(SND_TXT_STOP_SWITCH).data, false, 10, font)));
  stopBox = new Inputbox(&config.playbackStopControl, font);
  stopBox->setChangeCallback(&fieldChanged, this);
  stop->addComponent(stopBox, kVolumeControlWidth);  // a switch: under "Control"
  addComponent(stop);
  // Needs every box to exist. It also ends the guard set above, because fill() leaves filling at
  // 0.
  fill();
  // Child 0 is the heading, which takes no focus, so index 1 is the first volume row.
  setFocus(true, 1);
}

// Saving here covers every way the form can be closed, not just its keys.
FormSoundVolume::~FormSoundVolume() { saveSoundSettings(); }

// Makes the boxes match config. The flag is set to 0 at the end rather than restored, so a caller
// that needs the guard for longer must set it again.
void FormSoundVolume::fill() {
  filling = 1;
  for (int v = 0; v < VOLUME_CONTROL_COUNT; ++v) {
    const SwitchItem* control = config.getVolumeControl(VolumeControl(v));
    controlBoxes[v]->item = *control;
    valueBoxes[v]->setValue(config.getVolumeValue(VolumeControl(v)), true);
    // A volume with an assigned control is set by that control, so its number cannot be focused
    // for editing.
    valueBoxes[v]->disableFocus(control->isAssigned());
  }
  stopBox->item = config.playbackStopControl;
  mutedPicture->setVisible(config.getVolumeValue(VOLUME_MASTER) == 0);
  filling = 0;
}

void FormSoundVolume::fieldChanged(void* context, FormComponent*) {
  auto* self = static_cast<FormSoundVolume*>(context);
  if (self->filling) return;
  // The controls are stored before the values because the test below asks config whether a control
  // is assigned. If a switch has just been given to a volume, its number is no longer written from
  // the box; if the switch has just been removed, the number shown becomes the stored value.
  for (int v = 0; v < VOLUME_CONTROL_COUNT; ++v) config.setVolumeControl(VolumeControl(v), self->controlBoxes[v]->item);
  config.setPlaybackStopSw(self->stopBox->item);
  for (int v = 0; v < VOLUME_CONTROL_COUNT; ++v)
    if (!config.getVolumeControl(VolumeControl(v))->isAssigned())
      config.setVolumeValue(VolumeControl(v), uint8_t(self->valueBoxes[v]->value));
  // Reads everything back, so the focus locks and the muted picture follow the new assignments and
  // values.
  self->fill();
}

bool FormSoundVolume::timerCallback() {
  filling = 1;
  // A number being edited is left alone, or the refresh would overwrite the user's entry; the
  // others follow the current volumes.
  for (int v = 0; v < VOLUME_CONTROL_COUNT; ++v)
    if (!valueBoxes[v]->isEditing()) valueBoxes[v]->setValue(config.getVolumeValue(VolumeControl(v)), true);
  mutedPicture->setVisible(config.getVolumeValue(VOLUME_MASTER) == 0);
  filling = 0;
  return true;
}

bool FormSoundVolume::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  if (code == BUTTON_F5 || code == BUTTON_ESC) {
    Form::removeForm();
    return true;
  }
  return false;
}

// ---- FormSystemSound --------------------------------------------------------------------------

const SystemSounds FormSystemSound::SoundsTable[kRows] = {0, 1, 2, 3, 11, 9, 10, 5, 6, 7};

Form* FormSystemSound::instance(void*) { return new FormSystemSound(); }

FormSystemSound::FormSystemSound() {
  setTitle(&text(SND_TXT_SYSTEM_TITLE));
  helpPage = 73;
  setButton(1, SOFTKEY_IMAGE, &Images::StopButton);
  setButton(4, SOFTKEY_TEXT, &text(SND_TXT_OK));
  const Font_Enum font = Font::getFont(0);
  const Font_Enum bold = Font::getFont(1);
  Row* heading = new Row();
  heading->addComponent(fillsRow(new Label(text(SND_TXT_FUNCTION).data, false, 10, bold)));
  // "File" ends where the file names end (before the list icon), "Value" where the numbers
  // end; the value heading has the file column's icon room for its longer translations.
  heading->addComponent(new Label(text(SND_TXT_FILE).data, true, 0, bold), kSystemFileWidth - kSystemFileIconRoom);
  // The icon's room is shifted between the headings as well: 88 + 92 equals the rows' 118 + 62.
  heading->addComponent(new Label(text(SND_TXT_VALUE).data, true, 5, bold), kSystemExtraWidth + kSystemFileIconRoom);
  heading->disableFocus(true);
  addComponent(heading);
  list = new Frame(-1, 0, true, false);
  addScrollingList(list);
  int shown[kRows];
  // Every stored name is looked up before the boxes take the list, so the indexes and the list
  // they refer to belong together.
  for (int r = 0; r < kRows; ++r) shown[r] = files.indexFor(config.getSystemSound(SoundsTable[r]));
  for (int r = 0; r < kRows; ++r) {
    Row* row = new Row();
    String caption(text(kSystemCaptions[r]));
    // The suffix goes onto a local copy, which leaves the shared text as it is.
    if (kSystemCaptions[r] == SND_TXT_LOW_SIGNAL) caption.append(": A1/2");
    row->addComponent(fillsRow(new Label(caption.data, false, 10, font)));
    fileBoxes[r] = new FileSelectbox(files.names(), files.count(), font);
    fileBoxes[r]->setIndex(shown[r]);
    fileBoxes[r]->setChangeCallback(&fieldChanged, this);
    row->addComponent(fileBoxes[r], kSystemFileWidth);
    Intbox32* extra = nullptr;
    // The extra field goes by sound number, not by row: sounds 2, 3 and 7 stand in rows 2, 3 and
    // 9. The voltage is held in hundredths, so 325 to 410 in steps of 5 reads as 3.25 to 4.10 in
    // steps of 0.05.
    if (SoundsTable[r] == 2) {
      extra = voltageBox = new Intbox32(325, 410, config.getWarningVoltage(), 5, 4, &locale.get(LocaleMessages(SND_TXT_VOLT)), font);
      extra->setDecimals(2);
    } else if (SoundsTable[r] == 3) {
      extra = signalBox = new Intbox32(0, 3, config.getWarningSignal(), 1, 1, nullptr, font);
    } else if (SoundsTable[r] == 7) {
      extra = inactivityBox = new Intbox32(0, 60, config.getInactivityValue(), 1, 2, &locale.get(LocaleMessages(SND_TXT_MINUTES)), font);
    }
    if (extra) {
      extra->setOption(Intbox32::HIDE_ICON, true);  // edited in place: the number has the column
      extra->setChangeCallback(&fieldChanged, this);
      row->addComponent(extra, kSystemExtraWidth);
    } else {
      // The spacer takes the extra column's width, which keeps the file names aligned in rows
      // without a number.
      row->addComponent(new Spacer(kSystemExtraWidth, 0), kSystemExtraWidth);
    }
    // The row is hidden, not left out, so the index in the list still matches SoundsTable and
    // fileBoxes for the rows after it.
    if (r == kSystemBackupRow && isVestra() && !isFCC()) row->setVisible(false);
    list->addComponent(row);
  }
  list->setFocus(true, 0);
  // hasChosenFile() goes by the focused row, so the list gets its focus before the keys are
  // checked.
  checkButtons();
  filling = 0;
}

FormSystemSound::~FormSystemSound() { saveSoundSettings(); }

// Gives the row that has the focus, or -1 when the focus is outside the list. The range check lets
// callers index the row arrays with any result that is not negative.
int FormSystemSound::focusedRow() {
  if (!list->hasFocusInside() && !list->hasFocus()) return -1;
  const int r = list->focusIndex;
  return r >= 0 && r < kRows ? r : -1;
}

void FormSystemSound::fieldChanged(void* context, FormComponent*) {
  auto* self = static_cast<FormSystemSound*>(context);
  if (self->filling) return;
  const int r = self->focusedRow();
  if (r < 0) return;
  // Only the focused row's file is stored, whichever box reported the change, while the three
  // thresholds are written every time. Their boxes are always there because SoundsTable contains
  // 2, 3 and 7; removing one of these from the table would leave a null pointer here.
  config.setSystemSound(self->files.storedName(self->fileBoxes[r]->selected), SoundsTable[r]);
  config.setWarningSignal(int16_t(self->signalBox->value));
  config.setWarningVoltage(int16_t(self->voltageBox->value));
  config.setInactivityValue(int16_t(self->inactivityBox->value));
  self->checkButtons();
}

bool FormSystemSound::hasChosenFile() {
  const int r = focusedRow();
  // Entry 0 of the file list counts as no file chosen.
  return r >= 0 && fileBoxes[r]->selected > 0;
}
