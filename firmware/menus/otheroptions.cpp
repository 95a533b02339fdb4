/*
 * Builds the throttle's channel list by walking the servos in output order and adding the number
 * of each one assigned to it.
 */
#include "menus/otheroptions.h"

#include "model/model.h"
#include "runtime/fwstring.h"
#include "runtime/locale.h"

namespace {
constexpr int kChannelMessage = 243;
constexpr int kMaxListedChannels = 4;
}  // namespace

void throttleChannelsText(Model* m, String* out) {
  out->clear();
  String numbers;
  int found = 0;
  for (int i = 0; i < m->servos.count; ++i) {
    const int16_t f = Model::convertServoToFunction(m->servos.data[i].servoCode);
    if (f != FUNC_THROTTLE || !m->getFunctionById(FUNC_THROTTLE)) continue;
    // Throttle servos on outputs 1 to 5 give "1,2,3,4,...": the fifth adds only the dots and ends
    // the loop.
    if (found == kMaxListedChannels) {
      numbers.append(",...");
      ++found;
      break;
    }
    if (found) numbers.append(',');
    numbers.int2string(i + 1, 0, 0, '.', false);
    ++found;
  }
  if (!found) return;
  out->append('(');
  out->append(locale.get(LocaleMessages(kChannelMessage)));
  out->append(": ");
  out->append(numbers);
  out->append(')');
}
