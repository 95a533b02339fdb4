// The timers, the displayed-telemetry layout and the log forms, registered under their menu
// codes and as the forms the main screen opens.
#pragma once

void registerTimersTelemetry();
