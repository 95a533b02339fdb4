// Runs marlet-sim's telemetry log writer on a headless host for the model of gen1log.h and
// writes the log into the folder given as the storage card. Prints the log's path inside it.
#include <stdio.h>
#include <string.h>

#include "../firmware/telemetry/frames.h"
#include "devices/devices.h"
#include "gen1log.h"
#include "model/model.h"
#include "model/modelhooks.h"
#include "runtime/config.h"
#include "telemetry/telemetry.h"
#include "testhost.h"
#include "writerprocess.h"

namespace {

// Builds the model's header data partly by direct assignment and partly by feeding announcement
// frames to the telemetry parser, so the sensors come into being as the parser makes them. The log
// writer then runs for twelve ticks with logging on and once with it off. A card that can't be
// entered ends with exit code 2, a missing model or an empty log path with 1.
void receive(Model& m, const frames::Bytes& packet) { m.parseTelemetry(packet.data(), uint8_t(packet.size())); }

void prepare(Model& m) {
  using namespace gen1log;
  m.name.assign(kModelName);
  m.startEditing();
  m.logicSwitches.data[0].label.assign(kControlLabel);
  SwitchItem control(true, false);
  control.setSpecialFunc(0, 0, 0);
  m.saveControlSwitches[0] = control;
  m.optionWord |= Model::OW_LOG_RX;
  m.receiverId1 = kReceiver;
  IQSParam& slot = m.deviceValues[kSlot];
  slot.deviceId = kSlotDevice;
  slot.param = kSlotKind;
  slot.sizeState = 2;
  strcpy(slot.label, kSlotLabel);
  strcpy(slot.unit, kSlotUnit);
  m.finishEditing(false);
  deviceSettings.addDevice(kReceiver, 0, 1, 1, 0, 0, kReceiverName);
  receive(m, frames::textFrame(kVario, 0, "Vario", ""));
  receive(m, frames::textFrame(kGps, 0, "GPS", ""));
  for (const Var& v : kVars) {
    receive(m, frames::textFrame(v.id, v.param, v.label, v.unit));
    // The lookup works only after the announcement above was parsed. Only "Hidden" loses its
    // SAVING flag here.
    if (!v.logged)
      if (Telemetry* t = m.getTelemetryByIdPtr(v.id, v.param, nullptr)) t->flags &= uint8_t(~Telemetry::SAVING);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (!writerprocess::enterCard(argc, argv, "IST-5:30")) return 2;
  testhost::reset();
  testhost::setClock(gen1log::kClock);
  // The hooks make the active model, so they must be installed before getModel is asked for it.
  installModelHooks();
  Model* model = config.getModel();
  if (!model) {
    fprintf(stderr, "no model\n");
    return 1;
  }
  prepare(*model);
  for (int tick = 0; tick < 12; ++tick) {
    telemetrylog::tick(*model, 20, true);
    testhost::tick();
  }
  // Copied before the run with logging off, so the printed path does not depend on what that run
  // leaves behind.
  const std::string path = telemetrylog::currentPath();
  telemetrylog::run(*model, 20, false);
  if (path.empty()) {
    fprintf(stderr, "no log was written\n");
    return 1;
  }
  printf("%s\n", path.c_str() + 2);  // without "./"
  return 0;
}
