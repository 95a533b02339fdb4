// One print callback of an app on the whole screen of this generation, as the firmware's
// telemetry window calls it; with `cleared`, on a screen cleared to black first.
#pragma once

#include <stdint.h>

namespace testhost {

int printTelemetryWindow(uint32_t appId, bool cleared = false);

}  // namespace testhost
