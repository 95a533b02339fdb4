#include "menus/throttlelimit.h"

namespace throttlelimit {

bool applies(Model* model) { return model->modelType == MODEL_HELI; }

bool global(Model* model) { return (model->globalBits & Model::GB_G_THRLIM) != 0; }

Values shown(Model* model, int mode) {
  Values v;
  if (SwitchItem* control = model->getThrottleLimitControl(mode)) v.control = *control;
  uint8_t up = 0, down = 0;
  model->getThrottleLimitRanges(mode, &up, &down, &v.delayUp, &v.delayDown, &v.expo);
  v.upper = up ? up : 120;
  v.lower = down ? down : 100;
  return v;
}

void write(Model* model, int mode, const Values& v) {
  model->setThrottleLimit(mode, v.control, v.upper, v.lower, v.delayUp, v.delayDown, v.expo);
}

void reapply(Model* model, int from) {
  SwitchItem* control = model->getThrottleLimitControl(from);
  if (!control) return;
  Values v;
  v.control = *control;
  model->getThrottleLimitRanges(from, &v.upper, &v.lower, &v.delayUp, &v.delayDown, &v.expo);
  write(model, from, v);
}

bool toggleGlobal(Model* model, int shown) {
  model->globalBits ^= Model::GB_G_THRLIM;
  const bool now = global(model);
  if (now) reapply(model, shown);
  return now;
}

int markY(int percent, bool upper) { return upper ? 85 - percent * 70 / 200 : 85 + percent * 70 / 200; }

}  // namespace throttlelimit
