// The timers, the displayed-telemetry layout, the log forms and the motion sensor, registered under their menu
// codes and as the forms the main screen opens.
#pragma once

void registerTimersTelemetry();
