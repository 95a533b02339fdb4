// What the servo telemetry forms of either generation do with the model's 16 value slots and
// the decoder's discovered entries, apart from drawing: the row texts, following a held value's
// description, choosing a value for a slot and clearing one.
#pragma once

#include <stdint.h>

#include "devices/iqstelemetry.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"

class Model;

namespace iqsslots {

constexpr int kSlots = 16;
enum : int { kMsgOk = 10, kMsgValue = 149, kMsgLogging = 260, kMsgLoading = 337, kMsgSensor = 370,
             kMsgTitle = 693, kMsgPin = 694 };

const String& message(int id);
// A slot that holds a value (device and port set).
bool used(const IQSParam* slot);
// A slot's device column: "<name> Pin <port>", " ...  Pin <port>" for a device not in the
// table, empty for a free slot.
void slotDeviceText(const IQSParam* slot, String* out);
// A discovered device's header: "<name>: <port>", or " ... : <port>".
void headerDeviceText(const IQSParam& entry, String* out);
// A picker header's label column: the device's label, with "  >>" while the picker lists
// devices (not yet one device's values).
void headerLabelText(const IQSParam& entry, bool valuesShown, String* out);
// A picker value row's number column: "<number>)".
void numberText(const IQSParam& entry, String* out);
// The value with its decimals.
void valueText(const IQSParam& entry, String* out);
// What a slot's live value box shows: nothing until a value has come for the slot, then the
// value with its decimals and its unit (terminated, at most 4 characters).
struct Reading {
  bool fresh = false;
  int decimals = 0;
  int32_t value = 0;
  char unit[IQSParam::kUnitSize] = {};
};
Reading reading(const IQSParam& slot);
// Shows a slot's reading in either generation's value box: hidden until a value has come.
template <class Box>
void showReading(Box* box, const Reading& r) {
  if (!r.fresh) {
    box->setVisible(false);
    return;
  }
  box->setDecimals(r.decimals);
  box->setToAppend(r.unit);
  box->value = box->savedValue = decltype(box->value)(r.value);
  box->setVisible(true);
}
// True when the model holds this discovered value in a slot; that slot then follows the device's
// label, unit, decimals and value (*changed set when what the model file keeps differs).
bool followHeld(Model* model, const IQSParam& entry, bool* changed);
// Stores the value into the slot unless a slot already holds it; true when stored.
bool choose(Model* model, int slot, const IQSParam& entry);
// Clears a slot that holds a value; true when it did.
bool clear(Model* model, int slot);

// The discovered entry a picker row was built from; null when it is gone.
const IQSParam* entryOf(IQSTelemetry* decoder, const Vector<IQSKey>& rowKeys, int row);
// The picker's live texts brought up to date: the label of each row (null for none) shows its
// entry's value, or on a device's header its name as soon as the device table knows it;
// `textOf(label)` is the label's String.
template <class LabelT, class TextOf>
void refreshValueTexts(IQSTelemetry* decoder, const Vector<IQSKey>& rowKeys, const Vector<LabelT*>& labels,
                       TextOf textOf) {
  for (unsigned r = 0; r < labels.count; ++r) {
    LabelT* l = labels[r];
    const IQSParam* e = entryOf(decoder, rowKeys, int(r));
    if (!l || !e) continue;
    if (e->byte6 == 0)
      headerDeviceText(*e, &textOf(*l));
    else
      valueText(*e, &textOf(*l));
  }
}
// A key of the picker (codes as both generations number them: F1 1, F5 16, ESC 32, ENTER 64):
// F1 drops what was discovered, ENTER on a device's header lists its values, F5 and ESC go
// back to the devices or close.
enum PickerStep : uint8_t { PICK_NONE, PICK_HANDLED, PICK_REBUILD, PICK_CLOSE };
PickerStep pickerKey(IQSTelemetry* decoder, uint32_t code, const IQSParam* focused, bool* detail);

}  // namespace iqsslots
