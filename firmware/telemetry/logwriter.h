// The telemetry log writer's row building, shared by the writer's common part (opening a log,
// its header block) and each generation's periodic rows.
#pragma once

#include <stdint.h>

#include "korvan/shared.h"
#include "model/model.h"
#include "runtime/fwstring.h"
#include "telemetry/telemetry.h"

namespace telemetrylog {

// The transmitter's own rows and the first value number of the device-telemetry slots.
constexpr uint32_t kTx = korvan::kTransmitterId;
constexpr uint8_t kFirstSlotParam = 200;

// Appends at most maxBytes bytes of text; a line break would end the row early and becomes
// "|". A label may hold ";": readers take the row's last field as the unit and join the
// fields before it into the label. In the last field (`last`) a ";" would move part of the
// unit into the label, so it becomes "|" as well.
void appendField(String& out, const char* text, int maxBytes, bool last = false);
void appendUint(String& out, uint32_t v);

// The applications' rows installed by setAppRows.
const AppRows& appRows();

// Rows of one log into the shared line buffer.
class Writer {
public:
  explicit Writer(Model& m);

  // The row with its line feed; false (log closed as damaged) when the write failed.
  bool writeRow();
  // Closes the log as damaged and says so on the status line.
  void fail();
  bool headerRow(uint32_t id, uint8_t param, const char* label, const char* unit);
  bool header();

  // Data rows of one device: groups are added to the open row; a row is written when it
  // holds kGroupsPerRow groups, or when the next group belongs to another device.
  bool group(uint32_t now, uint32_t id, uint8_t param, uint8_t type, uint8_t decimals, int32_t value);
  bool endRow();

  Model& model() { return m_; }
  String& row() { return row_; }

private:
  bool receiverRows(uint32_t id, uint8_t which);

  Model& m_;
  String& row_;
  int groups_ = 0;
  uint32_t rowId_ = 0;
};

// The rows a generation adds while a log is open, once a tick after the header: the
// applications' rows and whatever data rows the generation writes. `now` is the clock in ms.
void periodicRows(Writer& w, uint32_t now, uint32_t tickMs);
// The periodic rows' state back to its start.
void resetPeriodic();

}  // namespace telemetrylog
