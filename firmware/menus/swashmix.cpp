#include "menus/swashmix.h"

#include "model/model.h"
#include "runtime/locale.h"

namespace {

// "Roll", "Elevator", "Pitch" for the cyclic roll, cyclic elevator and collective functions.
const int16_t kSwashFunctions[3] = {FUNC_CYCLIC_ROLL, FUNC_CYCLIC_ELEVATOR, FUNC_PITCH};
const int kSwashMessages[3] = {296, 449, 297};

}  // namespace

void swashRateLabel(Model* model, int row, String* out) {
  if (row < 0 || row > 2) return;
  if (ModelFunction* f = model->getFunctionById(kSwashFunctions[row])) out->assign(f->label);
  else out->assign(locale.get(LocaleMessages(kSwashMessages[row])));
}

bool swashRingOn(const Model* model) { return (model->optionBits1 & Model::OB_SWASH_RING) != 0; }

void storeSwashRates(Model* model, int roll, int elevator, int collective, int ringValue) {
  model->startEditing();
  if (model->modelType == MODEL_HELI) {
    model->swashAileron = int8_t(roll);
    model->swashElevator = int8_t(elevator);
    model->swashCollective = decltype(model->swashCollective)(collective);
    model->swashRingValue = uint8_t(ringValue);
  }
  model->finishEditing(true);
}

void toggleSwashRing(Model* model) {
  model->startEditing();
  if (model->modelType == MODEL_HELI) model->optionBits1 ^= Model::OB_SWASH_RING;
  model->finishEditing(true);
}
