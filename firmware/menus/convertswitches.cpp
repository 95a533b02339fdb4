/*
 * Moves a model's assignments to other controls by a list of moves. The stick trims go first,
 * found through the control each trimmed function has at that moment; then every listed control
 * assignment is converted with its target from movedControl. The lookups at the front serve the
 * display of the list and accept a null one.
 */
#include "menus/convertswitches.h"

#include <strings.h>

#include "model/model.h"
#include "runtime/txhelpers.h"

namespace {

constexpr int kSticks = 4;

// Trim slot (0-based) of a stick control 1-4.
int trimSlotOf(int16_t control) {
  // Sticks 3 and 4 are crossed: control 3 has slot 3 and control 4 has slot 2. The control must be
  // 1-4, which the caller checks.
  static const int kSlots[kSticks] = {0, 1, 3, 2};
  return kSlots[control - 1];
}

bool usesControl(const SwitchItemText& t, int16_t id) { return t.item && t.item->isControl() && t.item->id == id; }

void moveStickTrims(Model* model, const ControlMove* moves, int count) {
  for (int f = 0; f < model->flightModeCount; ++f) {
    FlightMode& mode = model->flightModes[f];
    // Sources are read from this copy, so a trim already overwritten by one move is still
    // available to a later one.
    TrimParams copy[kSticks];
    for (int i = 0; i < kSticks; ++i) copy[i] = mode.trims[i];
    bool filled[kSticks] = {};
    for (int r = 0; r < count; ++r) {
      const int16_t u = moves[r].from;
      const int16_t n = moves[r].to;
      if (u < 1 || u > kSticks || n < 1 || n > kSticks || n == u) continue;
      for (int i = 0; i < kSticks; ++i) {
        ModelFunction* fn = copy[i].funcId ? model->getFunctionById(copy[i].funcId) : nullptr;
        if (!fn || !fn->control.isControl() || fn->control.id != u) continue;
        const int k = trimSlotOf(n);
        mode.trims[k] = copy[i];
        filled[k] = true;
        // The vacated slot is emptied unless an earlier move filled it. Swapping sticks 1 and 2:
        // the first move puts copy 0 into slot 1 and empties slot 0; the second puts copy 1 into
        // slot 0 and leaves slot 1 alone.
        if (!filled[i]) mode.trims[i] = TrimParams();
      }
    }
  }
}

}  // namespace

bool switchesUseControl(const Vector<SwitchItemText>* switches, int16_t id) {
  for (int i = 0; switches && i < switches->count; ++i)
    if (usesControl(switches->data[i], id)) return true;
  return false;
}

bool firstTextOfControl(const Vector<SwitchItemText>* switches, int i, int16_t id) {
  if (!switches || i < 0 || i >= switches->count) return false;
  const SwitchItemText& t = switches->data[i];
  if (!usesControl(t, id) || !t.label) return false;
  for (int k = 0; k < i; ++k) {
    const SwitchItemText& o = switches->data[k];
    if (usesControl(o, id) && o.label && strcasecmp(o.label->data, t.label->data) == 0) return false;
  }
  return true;
}

int16_t movedControl(const ControlMove* moves, int count, int16_t id) {
  for (int i = 0; i < count; ++i)
    if (moves[i].from == id) return moves[i].to;
  return id;
}

void convertModelControls(Model* model, Vector<SwitchItemText>* switches, const ControlMove* moves, int count) {
  const uint16_t hardware = uint16_t(model->transmitterDifferent);
  model->startEditing();
  // Must precede the loop below: the trims are matched by the functions' old control ids, which
  // the conversion may change.
  moveStickTrims(model, moves, count);
  for (int i = 0; switches && i < switches->count; ++i) {
    SwitchItem* s = switches->data[i].item;
    if (!s || !s->isControl()) continue;
    ConvertSwitch(*s, hardware, movedControl(moves, count, s->id));
  }
  model->clearTransmitterDifferent();
  model->finishEditing(true);
}
