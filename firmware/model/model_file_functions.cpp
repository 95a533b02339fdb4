// Model file: functions ("Function"), flight modes with their trims and mixer settings
// ("Fl-Mode") and the per-mode function settings ("Function-Spec").
#include "model/model_file.h"
#include "model/vectorops.h"

using modelfile::clamp;
using modelfile::In;
using modelfile::Out;

namespace {

// Functions and function settings are limited to this code, whereas the "FuncID" of a trim may go
// up to FUNC_MAX_CODE.
constexpr int32_t kMaxFunctionCode = FUNC_LAST_NAMED;
constexpr int kAudioSize = gen::kFlightModeAudioRead + 1;  // with the terminator
constexpr int kTrimControlSlot = 4;  // trims 5 and 6 have a control of their own

// A trim slot of "DigiTrim".
void loadTrim(Model* m, FlightMode& mode, int slot, JsonMembers* members) {
  In in(members);
  TrimParams& t = mode.trims[slot];
  // Slots 4 and 5 use trimControls 0 and 1; the first four slots have no such entry, and the
  // subtraction would give them a negative index.
  if (slot >= kTrimControlSlot) in.sw("Control", &mode.trimControls[slot - kTrimControlSlot]);
  in.get("Value", &t.value, -100, 100);
  in.get("Stored", &t.stored, -100, 100);
  in.get("Step", &t.step, 1, 100);
  in.get("Max-Pos", &t.maxPos, 0, 150);
  in.get("Max-Neg", &t.maxNeg, 0, 150);
  // Mode and group are set through methods of the trim, so each passes through a local and is
  // applied only when its key was read.
  uint8_t v;
  if (in.get("Mode", &v, 0, 5)) t.setMode(v);
  if (in.get("Group", &v, 0, 7)) t.setGroup(v);
  if (in.get("FuncID", &t.funcId, 0, FUNC_MAX_CODE)) {
    // These special functions dictate the value, so this has to follow the reading of "Value": a
    // stored 35 becomes 0 for a self-centring trim and -100 for a raw one.
    if (t.funcId == TrimParams::FUNC_TRIM_AUTOZERO || t.funcId == TrimParams::FUNC_TRIM_SELF_CENTRE) t.value = 0;
    if (t.funcId == TrimParams::FUNC_TRIM_RAW) t.value = -100;
    return;
  }
  // Without a function of its own a stick trim acts on the function of its stick.
  const ModelFunction* f = slot < 4 ? m->getFunction(m->getFunctionIndexByTrimIndex(slot)) : nullptr;
  if (!f) return;
  t.funcId = f->code;
  // For a throttle stick this replaces whatever "Mode" supplied. It depends on modelType and
  // optionWord, which must be set before the flight modes are loaded.
  if (f->code == FUNC_THROTTLE &&
      (m->modelType != MODEL_GENERAL || (m->optionWord & Model::OW_MOTOR_SINGLE_DIRECTION)))
    t.setMode(TrimParams::MODE_END_POSITIONS);
}

void saveTrim(Json& json, const FlightMode& mode, int slot) {
  Out out(json);
  const TrimParams& t = mode.trims[slot];
  json.openObject();
  if (slot >= kTrimControlSlot) out.sw("Control", mode.trimControls[slot - kTrimControlSlot]);
  out.integer("Value", t.getRawValue());
  out.integer("Stored", t.stored);
  out.integer("Step", t.step);
  out.integer("Max-Pos", t.maxPos);
  out.integer("Max-Neg", t.maxNeg);
  out.integer("Mode", t.mode());
  out.integer("Group", t.group());
  // Because the function is written out explicitly, a reload normally takes the early return in
  // loadTrim and does not derive the function from the stick again.
  out.integer("FuncID", t.funcId);
  json.closeObject();
}

// Maps the flat "Gyro" array onto rows of three: element 5 is gyroSwitches[1][2]. Loading and
// saving share it, so both use the same order. The reference is not const, which is why the save
// functions also take a mutable mode.
SwitchItem* gyroAt(FlightMode& mode, int i) { return &mode.gyroSwitches[i / 3][i % 3]; }

void loadGyroSwitches(const In& in, FlightMode& mode) {
  in.switches("Gyro", 9, [&mode](int i) { return gyroAt(mode, i); });
}

void saveGyroSwitches(Out& out, FlightMode& mode) {
  out.beginArray("Gyro");
  for (int i = 0; i < 9; ++i) Model::saveSwitch(out.j, *gyroAt(mode, i));
  out.endArray();
}

void loadAeroMode(const In& in, FlightMode& mode) {
  in.each("ADiffPos", mode.aDiffPos, 4, 0, 125);
  in.each("ADiffNeg", mode.aDiffNeg, 4, 0, 125);
  in.get("ADiffVal", &mode.aDiffVal, -100, 100);
  in.sw("ADiffSwitch", &mode.aDiffSwitch);
  in.each("VTail-Delta-Ailv", mode.ailevator, 8, -100, 100);
  in.each("BrakeMix", mode.brakeMix, 12, -200, 200);
  in.sw("BrakeSw", &mode.brakeSwitch);
  in.get("BkDelayP", &mode.brakeDelayPos, 0, 250);
  in.get("BkDelayN", &mode.brakeDelayNeg, 0, 250);
  in.get("BkOffset", &mode.brakeOffset, 0, 100);
  in.flag("BkSmth", &mode.brakeSmoothing, uint8_t(1));
  in.each("BrakeDiff", mode.brakeDiff, 4, -100, 100);
  // This curve has an object of its own; without it, type and points stay unchanged. The curve of
  // a function setting instead lies directly among the members of its record.
  if (JsonMembers* curve = in.object("BrakeElevCurve"))
    modelfile::loadCurve(&mode.brakeElevCurveType, mode.brakeElevCurveX, mode.brakeElevCurveY, curve);
  in.sw("BkAdjustSwitch", &mode.brakeAdjustSwitch);
  in.each("BrakeAdjust", mode.brakeAdjust, 4, -100, 100);
  loadGyroSwitches(in, mode);
}

void saveAeroMode(Out& out, FlightMode& mode) {
  out.array("ADiffPos", mode.aDiffPos, 4);
  out.array("ADiffNeg", mode.aDiffNeg, 4);
  out.integer("ADiffVal", mode.aDiffVal);
  out.sw("ADiffSwitch", mode.aDiffSwitch);
  out.array("VTail-Delta-Ailv", mode.ailevator, 8);
  out.array("BrakeMix", mode.brakeMix, 12);
  out.sw("BrakeSw", mode.brakeSwitch);
  out.integer("BkDelayP", mode.brakeDelayPos);
  out.integer("BkDelayN", mode.brakeDelayNeg);
  out.integer("BkOffset", mode.brakeOffset);
  out.flag("BkSmth", mode.brakeSmoothing);
  out.array("BrakeDiff", mode.brakeDiff, 4);
  out.beginObject("BrakeElevCurve");
  modelfile::saveCurve(out.j, mode.brakeElevCurveType, mode.brakeElevCurveX, mode.brakeElevCurveY);
  out.endObject();
  out.sw("BkAdjustSwitch", mode.brakeAdjustSwitch);
  out.array("BrakeAdjust", mode.brakeAdjust, 4);
  saveGyroSwitches(out, mode);
}

// The helicopter keeps its throttle limit in the brake storage of the mode; the values go
// straight into the mode being loaded, which joins the model only afterwards.
void loadHeliMode(const In& in, FlightMode& mode) {
  in.sw("ThrLimSw", &mode.throttleLimitSwitch());
  // These cells of brakeMix hold brake mixing when the model is a MODEL_AERO, so their meaning
  // depends on the model type. The loader writes them by index, while saveHeliMode reads them
  // through the thrLim accessors; the two must agree on the cells.
  in.get("ThrLimDelayP", &mode.brakeMix[FlightMode::THR_LIM_DELAY_P], 0, 250);
  in.get("ThrLimDelayN", &mode.brakeMix[FlightMode::THR_LIM_DELAY_N], 0, 250);
  in.get("ThrLimRangeP", &mode.brakeMix[FlightMode::THR_LIM_RANGE_P], 0, 150);
  in.get("ThrLimRangeN", &mode.brakeMix[FlightMode::THR_LIM_RANGE_N], 0, 150);
  in.get("ThrLimExpo", &mode.brakeMix[FlightMode::THR_LIM_EXPO], -100, 100);
  loadGyroSwitches(in, mode);
  in.switches("Governor", 3, [&mode](int i) { return &mode.governorSwitches[i]; });
}

void saveHeliMode(Out& out, FlightMode& mode) {
  out.sw("ThrLimSw", mode.throttleLimitSwitch());
  out.integer("ThrLimDelayP", mode.thrLimDelayP());
  out.integer("ThrLimDelayN", mode.thrLimDelayN());
  out.integer("ThrLimRangeP", mode.thrLimRangeP());
  out.integer("ThrLimRangeN", mode.thrLimRangeN());
  out.integer("ThrLimExpo", mode.thrLimExpo());
  saveGyroSwitches(out, mode);
  out.beginArray("Governor");
  for (const SwitchItem& s : mode.governorSwitches) Model::saveSwitch(out.j, s);
  out.endArray();
}

}  // namespace

// ---- "Function" ----

int Model::File::loadFunction(Model* m, JsonMembers* members) {
  In in(members);
  const int32_t* id = in.integer("ID");
  // A missing, out-of-range or already present ID rejects the record, so codes stay unique in the
  // list and the first of two duplicates wins.
  if (!id || *id < 1 || *id > kMaxFunctionCode || m->getFunctionById(int16_t(*id))) return 1;
  ModelFunction f{int16_t(*id)};
  in.label("Label", f.label);
  in.sw("Control", &f.control);
  in.sw("Trim-Control", &f.trimControl);
  // Percent settings of -100..100 kept in bytes.
  in.get("Trim-Max", &f.trimMax, -100, 100);
  int32_t trainer;
  if (in.get("Trainer-Enabled", &trainer, 0, 2)) {
    // One number covers two flags: 0 clears both, 1 sets TRAINER_ON, and 2 sets
    // TRAINER_STUDENT_ONLY as well. Both are cleared first so that no earlier bit survives a lower
    // number.
    f.flags &= uint8_t(~(ModelFunction::TRAINER_ON | ModelFunction::TRAINER_STUDENT_ONLY));
    if (trainer != 0) f.flags |= ModelFunction::TRAINER_ON;
    if (trainer == 2) f.flags |= ModelFunction::TRAINER_STUDENT_ONLY;
  }
  in.get("Trainer-Value", &f.trainerValue, -100, 100);
  in.get("Trainer-Channel", &f.trainerChannel, 0, modelfile::kTrainerChannelMax);
  in.flag("G-Trim", &f.flags, uint8_t(ModelFunction::G_TRIM));
  in.flag("G-Curve", &f.flags, uint8_t(ModelFunction::G_CURVE));
  in.flag("G-DR", &f.flags, uint8_t(ModelFunction::G_DR));
  appendItem(m->functions, f);  // a full list skips it
  return 0;
}

void Model::File::saveFunction(Json& json, const ModelFunction& f) {
  Out out(json);
  json.openObject();
  out.type("Function");
  out.integer("ID", f.code);
  out.text("Label", f.label.data);
  out.sw("Control", f.control);
  out.sw("Trim-Control", f.trimControl);
  out.integer("Trim-Max", f.trimMax);
  const bool on = f.flags & ModelFunction::TRAINER_ON;
  // TRAINER_STUDENT_ONLY counts only together with TRAINER_ON; alone it is written as 0 and is
  // gone after a reload.
  out.integer("Trainer-Enabled", !on ? 0 : (f.flags & ModelFunction::TRAINER_STUDENT_ONLY) ? 2 : 1);
  out.integer("Trainer-Value", f.trainerValue);
  out.integer("Trainer-Channel", f.trainerChannel);
  out.flag("G-Trim", f.flags & ModelFunction::G_TRIM);
  out.flag("G-Curve", f.flags & ModelFunction::G_CURVE);
  out.flag("G-DR", f.flags & ModelFunction::G_DR);
  json.closeObject();
}

void Model::File::writeFunctions(Model& m, Json& json) {
  Out out(json);
  out.beginList("Functions", "Functions");
  for (int i = 0; i < m.functions.count; ++i) saveFunction(json, m.functions.data[i]);
  out.endList();
}

// ---- "Fl-Mode" ----

int Model::File::loadFlightMode(Model* m, JsonMembers* members) {
  In in(members);
  int32_t wanted = 0;
  in.get("ID", &wanted, 0, INT16_MAX);
  // Built apart; it joins the model (when there is room) once complete.
  FlightMode mode;
  // IDs are kept distinct. The first mode takes the wanted ID, or 1 if that is 0. A later mode
  // gets the largest ID plus one when it wants 0 or a taken ID: with 1 and 3 present, a wanted 3
  // becomes 4, while a wanted 2 stays 2.
  if (m->flightModeCount == 0) {
    mode.id = int16_t(wanted != 0 ? wanted : 1);
  } else {
    bool taken = wanted == 0;
    for (int i = 0; i < m->flightModeCount && !taken; ++i) taken = m->flightModes[i].id == wanted;
    mode.id = int16_t(taken ? m->largestFlightModeId(-1) + 1 : wanted);
  }
  in.get("Delay", &mode.delay, 0, 100);
  in.label("Label", mode.name);
  in.fixedText("Audio", mode.audio, kAudioSize);
  in.sw("Switch", &mode.modeSwitch);
  JsonElements* trims = in.array("DigiTrim");
  for (int slot = 0; slot < FlightMode::kTrims; ++slot)
    if (JsonMembers* trim = Json::findObject(trims, slot)) loadTrim(m, mode, slot, trim);
  // The model type decides which keys are read, so it must be known before any flight mode is
  // loaded. saveMode switches on the same types and has to stay in step.
  switch (m->modelType) {
    case MODEL_AERO: loadAeroMode(in, mode); break;
    case MODEL_HELI: loadHeliMode(in, mode); break;
    case MODEL_COPTER: loadGyroSwitches(in, mode); break;
    default: break;
  }
  // With all places taken the mode is dropped, yet the load reports success. The place in this
  // array matters, because function settings refer to their mode by index.
  if (m->flightModeCount < kFlightModes) m->flightModes[m->flightModeCount++] = mode;
  return 0;
}

void Model::File::saveMode(Model& m, Json& json, FlightMode& mode) {
  Out out(json);
  json.openObject();
  out.type("Fl-Mode");
  out.integer("ID", mode.id);
  out.text("Label", mode.name.data);
  out.text("Audio", mode.audio);
  out.integer("Delay", mode.delay);
  out.sw("Switch", mode.modeSwitch);
  out.beginArray("DigiTrim");
  for (int slot = 0; slot < FlightMode::kTrims; ++slot) saveTrim(json, mode, slot);
  out.endArray();
  switch (m.modelType) {
    case MODEL_AERO: saveAeroMode(out, mode); break;
    case MODEL_HELI: saveHeliMode(out, mode); break;
    case MODEL_COPTER: saveGyroSwitches(out, mode); break;
    default: break;
  }
  json.closeObject();
}

void Model::File::writeFlightModes(Model& m, Json& json) {
  Out out(json);
  out.beginList("Flight-Modes", "Flight-Modes");
  for (int i = 0; i < m.flightModeCount; ++i) saveMode(m, json, m.flightModes[i]);
  out.endList();
}

// ---- "Function-Spec" ----

namespace {
// Gyro and governor functions keep their tuning ranges beside their three-point curve.
bool specHoldsRanges(const FunctionSpec& spec) {
  // The curve type is part of the test, so the answer is valid only after the curve has been
  // loaded.
  const int16_t c = spec.functionId;
  const bool gain = c == FUNC_GYRO || c == FUNC_GOVERNOR || c == FUNC_GYRO2 || c == FUNC_GYRO3;
  return gain && spec.curveType == 12;
}
}  // namespace

int Model::File::loadFunctionSpec(Model* m, JsonMembers* members) {
  In in(members);
  const int32_t* modeIndex = in.integer("Flight-Mode");
  const int32_t* code = in.integer("Function-Id");
  if (!modeIndex || !code || *modeIndex < 0) return 1;
  // "Flight-Mode" is an index, not an ID: with modes of ID 1 and 5, the value 1 means the mode
  // with ID 5. An index past the last mode is skipped without an error, which also covers settings
  // of modes that found no room. The modes must therefore be loaded first.
  if (*modeIndex >= m->flightModeCount) return 0;
  if (*code < 1 || *code > kMaxFunctionCode) return 1;
  FlightMode& mode = m->flightModes[*modeIndex];
  // A mode holds at most one setting per function; a second record for the same function is
  // rejected and the first one stays.
  for (int i = 0; i < mode.specs.count; ++i)
    if (mode.specs.data[i].functionId == *code) return 1;

  FunctionSpec spec{int16_t(*code)};
  in.flag("FM-Delay", &spec.options, uint8_t(FunctionSpec::FM_DELAY));
  in.each("Ph-Trim", spec.phaseTrim, 4, -125, 125);
  // Rates and expos are kept per switch position as positive, negative pairs.
  int8_t column[3];
  const struct {
    const char* key;
    int8_t (*table)[2];
    int side;
    int32_t lo, hi;
  } pairs[] = {{"Expo-Pos", spec.expos, 0, -100, 100},
               {"Expo-Neg", spec.expos, 1, -100, 100},
               {"DR-Pos", spec.rate, 0, 0, 125},
               {"DR-Neg", spec.rate, 1, 0, 125}};
  for (const auto& p : pairs) {
    // The file lists one side for three positions, but the table stores pairs, so values go
    // through a column. "DR-Neg" [100, 80, 60] lands in rate[0][1], rate[1][1] and rate[2][1].
    // Filling the column from the table first means that an element in.each leaves alone keeps its
    // current value.
    for (int i = 0; i < 3; ++i) column[i] = p.table[i][p.side];
    in.each(p.key, column, 3, p.lo, p.hi);
    for (int i = 0; i < 3; ++i) p.table[i][p.side] = column[i];
  }
  in.get("Delay-Pos", &spec.delayPos, 0, 250);
  in.get("Delay-Neg", &spec.delayNeg, 0, 250);
  in.flag("Sym", &spec.options, uint8_t(FunctionSpec::SYM));
  in.flag("SmthDR", &spec.options, uint8_t(FunctionSpec::SMOOTH_DR));
  in.flag("SmthCrv", &spec.options, uint8_t(FunctionSpec::SMOOTH_CURVE));
  in.sw("DR-Switch", &spec.drSwitch);
  // The curve is read from the members of the record itself and has to come before
  // specHoldsRanges, which looks at its type.
  modelfile::loadCurve(&spec.curveType, spec.curveX, spec.curveY, members);
  // A gain function's three-point curve carries the tuning ranges as output points 4 to 6.
  if (specHoldsRanges(spec))
    for (int i = 0; i < 3; ++i) spec.weights[i] = spec.curveY[3 + i];
  appendItem(mode.specs, spec);  // a full list skips it
  return 0;
}

void Model::File::saveFunctionSpec(Json& json, const FunctionSpec& spec, int mode) {
  Out out(json);
  json.openObject();
  out.type("Function-Spec");
  out.integer("Flight-Mode", mode);
  out.integer("Function-Id", spec.functionId);
  out.flag("FM-Delay", spec.options & FunctionSpec::FM_DELAY);
  out.array("Ph-Trim", spec.phaseTrim, 4);
  const char* const keys[4] = {"Expo-Pos", "Expo-Neg", "DR-Pos", "DR-Neg"};
  for (int k = 0; k < 4; ++k) {
    // Here k / 2 picks the table and k % 2 the side: k = 3, "DR-Neg", takes column 1 of rate. The
    // key order must match this arithmetic.
    const int8_t(*table)[2] = k < 2 ? spec.expos : spec.rate;
    const int8_t column[3] = {table[0][k % 2], table[1][k % 2], table[2][k % 2]};
    out.array(keys[k], column, 3);
  }
  out.integer("Delay-Pos", spec.delayPos);
  out.integer("Delay-Neg", spec.delayNeg);
  out.flag("Sym", spec.options & FunctionSpec::SYM);
  out.flag("SmthDR", spec.options & FunctionSpec::SMOOTH_DR);
  out.flag("SmthCrv", spec.options & FunctionSpec::SMOOTH_CURVE);
  out.sw("DR-Switch", spec.drSwitch);
  if (specHoldsRanges(spec) && !gen::kGainsInCurvePoints) {
    // The ranges go out where they are read: output points 4 to 6 of the nine.
    int8_t ys[9];
    // The setting is const, so the ranges are laid over a copy of the points: weights of 10, 20
    // and 30 replace ys[3], ys[4] and ys[5], and the other six points go out unchanged.
    // loadFunctionSpec takes them from the same places.
    for (int i = 0; i < 9; ++i) ys[i] = spec.curveY[i];
    for (int i = 0; i < 3; ++i) ys[3 + i] = spec.weights[i];
    modelfile::saveCurve(json, spec.curveType, spec.curveX, ys);
  } else {
    modelfile::saveCurve(json, spec.curveType, spec.curveX, spec.curveY);
  }
  json.closeObject();
}

void Model::File::writeFunctionSpecs(Model& m, Json& json) {
  Out out(json);
  out.beginArray("Function-Specs");
  for (int i = 0; i < m.flightModeCount; ++i) {
    const FlightMode& mode = m.flightModes[i];
    // The settings of all modes go into one flat array, so each record carries the index of its
    // mode, the same index that loadFunctionSpec uses to find it again.
    for (int s = 0; s < mode.specs.count; ++s) saveFunctionSpec(json, mode.specs.data[s], i);
  }
  out.endArray();
}
