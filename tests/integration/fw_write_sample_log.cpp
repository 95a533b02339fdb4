// Plays the scripted session of samplelog.h through the firmware's telemetry log writer on a
// headless host and writes the log into the folder given as the storage card. Prints the
// log's path inside that folder.
#include <stdio.h>

#include <cstring>

#include "../firmware/telemetry/frames.h"
#include "devices/devices.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/files.h"
#include "runtime/radio.h"
#include "samplelog.h"
#include "telemetry/telemetry.h"
#include "testhost.h"
#include "writerprocess.h"
#include "ui/form.h"

namespace {

using frames::Bytes;

// Sets up the model and its devices, then replays the sample table tick by tick: what is due at a
// tick is parsed first, and the log writer runs after it, so a sample of tick 2 is there for the
// second run. Test and program share the constants of samplelog.h, so a change there moves both
// sides.
void receive(Model& m, const Bytes& packet) { m.parseTelemetry(packet.data(), uint8_t(packet.size())); }

// A unit that starts with 0xC2, the lead byte of the UTF-8 degree sign, goes out as the single
// byte 0xB0 and "C"; in kVars that is only "Temp". An empty unit has its terminator in first place
// and passes unchanged.
const char* sentUnit(const samplelog::Var& v) { return v.unit[0] == '\xC2' ? "\xB0" "C" : v.unit; }

void prepare(Model& m) {
  using namespace samplelog;
  m.name.assign(kModelName);
  m.receiverId1 = kReceiver;
  deviceSettings.addDevice(kReceiver, 0, 0, 0, 0, 0, "R7X");
  deviceSettings.addDevice(kVario, 0, 0, 0, 0, 0, kVarioName);
  // Param 201 gives index 1, the second slot; its device and param are the ones the servo packet
  // in main carries.
  IQSParam& slot = m.deviceValues[kServoParam - 200];
  slot.deviceId = kServo;
  slot.param = 2;
  slot.sizeState = 2;
  slot.decimals = int8_t(kServoDecimals);
  strcpy(slot.label, "Dr\xC3\xA9h");
  strcpy(slot.unit, "A");
  receive(m, frames::textFrame(kVario, 0, kVarioName, ""));
  for (const Var& v : kVars) {
    receive(m, frames::textFrame(v.id, v.param, v.label, sentUnit(v)));
    if (!v.logged)
      if (Telemetry* t = m.getTelemetryByIdPtr(v.id, v.param, nullptr)) t->flags &= uint8_t(~Telemetry::SAVING);
  }
  m.optionWord |= Model::OW_BIT9;  // "Log-Alms"
  packetTimeout1 = 100;
  rxVoltage1 = kVoltage;
  txAntenna1 = kAntenna1;
  txAntenna2 = kAntenna2;
  txPercent1 = kQuality;
}

// The data frames of the samples of one call, one frame a device.
void sendSamples(Model& m, int tick) {
  for (uint32_t id : {samplelog::kVario, samplelog::kGps}) {
    std::vector<Bytes> items;
    // The whole table is scanned at each call, so its rows need no order by tick. Tick 9 gives one
    // vario frame of three items and no GPS frame.
    for (const samplelog::Sample& s : samplelog::kSamples)
      if (s.tick == tick && s.id == id) items.push_back(frames::encoded(s.param, s.type, s.value, s.decimals));
    if (!items.empty()) receive(m, frames::dataFrame(id, items));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (!writerprocess::enterCard(argc, argv, "CET-1CEST,M3.5.0,M10.5.0/3")) return 2;
  testhost::reset();
  testhost::setClock(samplelog::kClock);
  Model& m = *config.getModel();
  prepare(m);

  // Id and value go low byte first: -1000 is 0xFC18 in 16 bits, sent as 0x18, 0xFC.
  const Bytes servo = {6, 0, 'j', 9, uint8_t(samplelog::kServo), uint8_t(samplelog::kServo >> 8),
                       uint8_t(samplelog::kServo >> 16), uint8_t(samplelog::kServo >> 24), 2, 0, 0,
                       uint8_t(samplelog::kServoValue), uint8_t(samplelog::kServoValue >> 8)};
  for (int tick = 1; tick <= samplelog::kTicks; ++tick) {
    sendSamples(m, tick);
    if (tick == samplelog::kMessageTick)
      receive(m, frames::messageFrame(samplelog::kVario, samplelog::kMessageType, samplelog::kMessageClass,
                                      samplelog::kMessageText));
    if (tick == samplelog::kServoTick) receive(m, servo);
    telemetrylog::tick(m, 20, true);
    testhost::tick();
  }
  const std::string path = telemetrylog::currentPath();
  telemetrylog::run(m, 20, false);
  if (path.empty()) {
    fprintf(stderr, "no log was written\n");
    return 1;
  }
  printf("%s\n", path.c_str() + 2);  // without "./"
  return 0;
}
