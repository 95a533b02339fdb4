// This generation's log holds the header block and the applications' rows only: every
// 200 ms the applications write their values; it writes no data rows of its own.
#include "telemetry/logwriter.h"

namespace telemetrylog {

namespace {

constexpr uint16_t kAppRowsPeriod = 200;

// Milliseconds towards the applications' next rows; kept across logs.
uint16_t appRowsTimeout = 0;

}  // namespace

void periodicRows(Writer& w, uint32_t now, uint32_t tickMs) {
  if (appRowsTimeout < kAppRowsPeriod) {
    appRowsTimeout = uint16_t(appRowsTimeout + tickMs);
    return;
  }
  appRowsTimeout = uint16_t(appRowsTimeout - kAppRowsPeriod);
  const AppRows& rows = appRows();
  if (rows.values && rows.values(w.row(), &w.model().telemetryLog, now) != 0) w.fail();
}

// Device messages are shown on the status line only; the log has no rows for them.
void noteDeviceMessage(uint32_t, uint8_t, uint8_t) {}

void resetPeriodic() { appRowsTimeout = 0; }

}  // namespace telemetrylog
