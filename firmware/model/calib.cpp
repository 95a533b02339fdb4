// Reading the physical inputs from the host, the calibration file, the switch tables of the
// transmitter hardware and the trainer and motion-sensor inputs.
#include <string.h>

#include <initializer_list>

#include "hal/hal.h"
#include "model/control.h"
#include "runtime/config.h"
#include "runtime/json.h"
#include "runtime/radio.h"

int16_t accelInputs[3] = {};
int16_t gyroInputs[3] = {};
uint16_t PPMInputsTimeout = 0;

namespace {

// Results of save and load; 0 means success.
constexpr int kErrSave = 18;
constexpr int kErrOpen = 19;

// The trainer buffers hold signed 16-bit channels.
int16_t channelOf(const uint8_t* buffer, unsigned channel) {
  // Copying the bytes avoids an unaligned or wrongly typed read of the byte buffer. The channel is
  // not checked here, so callers limit it first.
  int16_t v;
  memcpy(&v, buffer + 2 * channel, sizeof v);
  return v;
}

// Applies one calibration object to the control table passed as user. Other values are left to the
// parser. An object that lacks one of the four members, or names an unknown control, is dropped
// and changes nothing.
bool parseCallback(JsonValue* value, JsonError*, void* user) {
  Vector<JsonKeyValue*>* members = value->getObject();
  if (value->grammar != JSON_OBJECT || !members) return true;
  const int32_t* id = Json::findInt(members, "control-Id");
  const int32_t* min = Json::findInt(members, "Min");
  const int32_t* max = Json::findInt(members, "Max");
  const int32_t* center = Json::findInt(members, "Center");
  // The second test looks at the id as 16 bits, where 40000, for example, turns negative and is
  // refused.
  if (id && min && max && center && *id > 0 && int16_t(*id) > 0) {
    Control* table = static_cast<Control*>(user);
    if (ControlItem* item = table->getItemById(int16_t(*id)))
      item->setCalibrationData(int16_t(*min), int16_t(*max), int16_t(*center));
  }
  return false;  // handled: the object is not kept
}

void addMember(Json& w, const char* key, int32_t v) {
  w.openObjectVar(key);
  w.addInt(v);
  w.closeObjectVar();
}

// As control ids, which are the item index plus 1, 9 to 20 are "Sa" to "Sl", 21 and 22 "P9" and
// "P10", and 23 to 26 "Sm" to "Sp". No control has id 0.
const int16_t AVREL_EPHRA_SWITCH_IDS[18] = {9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 0, 0, 0, 0, 0, 0};
const int16_t BRENIC_FOLVIN_SWITCH_IDS[18] = {9, 10, 11, 12, 0, 0, 13, 14, 15, 16, 19, 20, 21, 22, 23, 24, 25, 26};
const int16_t GASTREL_SWITCH_IDS[18] = {9, 11, 10, 0, 0, 0, 0, 13, 12, 14, 0, 0, 0, 0, 0, 0, 0, 0};
const int16_t MIVOR_SWITCH_IDS[18] = {9, 10, 11, 12, 0, 0, 13, 14, 15, 16, 19, 20, 0, 0, 23, 24, 25, 26};

bool among(uint16_t code, std::initializer_list<uint16_t> codes) {
  for (uint16_t c : codes)
    if (c == code) return true;
  return false;
}

}  // namespace

bool Control::getValues(bool checkRequired) {
  // The &= has no short circuit, so every control is updated even after one was found out of
  // position. The result is inverted: true means that at least one control is not where it must
  // be.
  bool allInPosition = true;
  for (int i = 0; i < kCount; ++i)
    allInPosition &= items_[i].setValue(int16_t(txGetControlValue(i)), checkRequired);
  // The motion inputs come from the same host channels as the controls: 0 and 1 for acceleration,
  // 2, 3 and 6 for rotation.
  accelInputs[0] = int16_t(txGetControlValue(0));
  accelInputs[1] = int16_t(txGetControlValue(1));
  accelInputs[2] = -2000;  // 1 g downwards
  gyroInputs[0] = int16_t(txGetControlValue(2));
  gyroInputs[1] = int16_t(txGetControlValue(3));
  gyroInputs[2] = int16_t(txGetControlValue(6));
  return !allInPosition;
}

int Control::load() {
  Json json;
  // Any parse failure gives the same error code, not just a file that can't be opened.
  return json.Parse(ReadChunk, parseCallback, kCalibrationFile, this) == JSON_OK ? 0 : kErrOpen;
}

int Control::save() {
  Json w;
  if (w.openFile(WriteBuffer, kCalibrationFile) != JSON_OK) return kErrSave;
  w.openArray();
  // Writes every control, absent ones included. The member names must stay equal to those
  // parseCallback looks up, or a saved file would load without effect.
  for (const ControlItem& item : items_) {
    int16_t min, max, center;
    const int16_t id = item.getCalibrationData(&min, &max, &center);
    w.openObject();
    addMember(w, "control-Id", id);
    addMember(w, "Min", min);
    addMember(w, "Max", max);
    addMember(w, "Center", center);
    w.closeObject();
  }
  w.closeArray();
  return w.closeFile() == JSON_OK ? 0 : kErrSave;
}

// Hardware that is not listed gives a null table, which callers must expect. The mask is written
// in every case, as 0 unless the matching branch sets one.
const int16_t* Control::getSwitchTable(uint16_t hardware, uint32_t* mask) {
  const int16_t* table = nullptr;
  uint32_t reversed = 0;
  if (among(hardware, {652, 673, 674, 677, 678, 3857, 3859, 3861, 3863, 3866})) {
    table = AVREL_EPHRA_SWITCH_IDS;
  } else if (among(hardware, {653, 675, 676, 679, 3858, 3860, 3862, 3864})) {
    table = BRENIC_FOLVIN_SWITCH_IDS;
    reversed = 0x2C00;
  } else if (among(hardware, {680, 3865})) {
    table = GASTREL_SWITCH_IDS;
  } else if (hardware == 3867) {
    table = MIVOR_SWITCH_IDS;
  }
  if (mask) *mask = reversed;
  return table;
}

int16_t Control::getPPMInput(uint8_t channel) {
  // Eight channels exist here, and a timeout count of 50 or more means the signal is gone.
  if (channel > 7 || PPMInputsTimeout > 49) return 0;
  return channelOf(PPMInputs, channel);
}

int16_t Control::getStudentInput(uint8_t channel) {
  // In this mode the PPM limits apply, so channel 10 reads 0 although the student buffer has 32
  // channels.
  if (config.trainerMode == TRAINER_TEACHER_PPM) return getPPMInput(channel);
  if (channel > 31 || packetTimeout2 > 1999) return 0;
  return channelOf(studentInputs, channel);
}

int16_t Control::getAccelInput(uint8_t axis) { return axis <= 2 ? accelInputs[axis] : 0; }

int16_t Control::getGyroInput(uint8_t axis) {
  if (axis > 2) return 0;
  const int16_t v = gyroInputs[axis];
  // Values within 59 of zero are suppressed. Nothing is subtracted beyond that, so the output
  // jumps from 0 to 60.
  return (v > -60 && v < 60) ? 0 : v;
}
