#include "audio/voicesetup.h"

#include "runtime/locale.h"
#include "runtime/txhelpers.h"

namespace voicesetup {

namespace {

enum : int { kTxtNone = 25, kTxtVoltageRx = 258, kTxtAntenna = 377 };
enum : uint8_t { kParamVoltage = 4, kParamAntenna1 = 2, kParamAntenna2 = 3, kParamQuality = 12 };

struct ReceiverBits {
  uint8_t trigger, repeat;
  uint8_t priorityByte, priorityShift;
};
const ReceiverBits kReceiverBits[kReceiverRows] = {
    {VoiceConfig::URX_TRIGGER, VoiceConfig::URX_REPEAT, 0, 2},
    {VoiceConfig::A1_TRIGGER, VoiceConfig::A1_REPEAT, 1, 0},
    {VoiceConfig::A2_TRIGGER, VoiceConfig::A2_REPEAT, 1, 2},
};

const ReceiverBits& bits(int row) { return kReceiverBits[row < 0 || row >= kReceiverRows ? 0 : row]; }

uint8_t sameKind(uint8_t k) { return k == DISPLAYED_SYSTEM ? uint8_t(DISPLAYED_SENSOR) : k; }

}  // namespace

const uint8_t ParamList[kFixedItems] = {0, kParamVoltage, kParamAntenna1, kParamAntenna2, kParamQuality};

int timerChoices(Model* model, Vector<String*>& names, Vector<int16_t>& ids) {
  VoiceConfig* vc = model->getVoiceConfig();
  names.append(new String(locale.get(LocaleMessages(kTxtNone))));
  ids.append(0);
  for (int i = 0; Timer* t = model->getTimer(i); ++i) {
    names.append(new String(t->name.length ? t->name.data : locale.get(LocaleMessages(kTxtNone)).data));
    ids.append(t->id);
  }
  if (vc->timerId == 0) return 0;
  const int index = model->getTimerIndexById(vc->timerId);
  if (index >= 0 && index + 1 < int(ids.count)) return index + 1;
  vc->timerId = 0;  // names no timer: shown as none, not counted as a change
  return 0;
}

bool lapTimer(Model* model, const Vector<int16_t>& ids, int pick) {
  if (pick <= 0 || pick >= int(ids.count)) return false;
  const Timer* t = model->getTimer(model->getTimerIndexById(ids.data[pick]));
  return t && t->type() == Timer::TYPE_LAPS;
}

uint8_t timeoutToStore(uint8_t stored, int32_t boxValue, bool boxChanged) {
  if (!boxChanged && stored > kMaxTimeout) return stored;
  return uint8_t(boxValue < 0 ? 0 : boxValue > kMaxTimeout ? kMaxTimeout : boxValue);
}

void storeOutput(VoiceConfig& vc, const Vector<int16_t>& ids, const OutputBoxes& boxes) {
  const int pick = boxes.timerPick;
  vc.timerId = pick > 0 && pick < int(ids.count) ? ids.data[pick] : 0;
  vc.timerSwitch = boxes.timerSwitch;
  vc.repeatSwitch = boxes.repeatSwitch;
  vc.triggerSwitch = boxes.triggerSwitch;
  vc.timeout = timeoutToStore(vc.timeout, boxes.timeout, boxes.timeoutChanged);
  vc.repeatTimer = 0;
}

void repeatCaption(Model* model, String& out) {
  model->startEditing();
  const int32_t counter = model->getVoiceConfig()->repeatTimer;
  model->finishEditing(false);
  out.clear();
  out.int2string(counter / 1000, 0, 3, '.', false);
}

bool receiverRepeat(const VoiceConfig& vc, int row) { return vc.receiverItems[0] & bits(row).repeat; }
bool receiverTrigger(const VoiceConfig& vc, int row) { return vc.receiverItems[0] & bits(row).trigger; }

int receiverPriority(const VoiceConfig& vc, int row) {
  const ReceiverBits& b = bits(row);
  const int p = (vc.receiverItems[b.priorityByte] >> b.priorityShift) & 0x03;
  return p > 2 ? 0 : p;
}

bool toggleReceiver(VoiceConfig& vc, int row, bool repeat) {
  const uint8_t bit = repeat ? bits(row).repeat : bits(row).trigger;
  vc.receiverItems[0] ^= bit;
  return vc.receiverItems[0] & bit;
}

void setReceiverPriority(VoiceConfig& vc, int row, int priority) {
  const ReceiverBits& b = bits(row);
  uint8_t& byte = vc.receiverItems[b.priorityByte];
  byte = uint8_t((byte & ~(0x03 << b.priorityShift)) | ((priority < 0 ? 0 : priority) & 0x03) << b.priorityShift);
}

void receiverLabel(int row, String& out) {
  if (row <= 0) {
    out.assign(locale.get(LocaleMessages(kTxtVoltageRx)));
    return;
  }
  out.assign(locale.get(LocaleMessages(kTxtAntenna)));
  out.append(row == 1 ? " 1" : " 2");
}

Listing listing(const Telemetry& t) {
  if (t.dataType == Telemetry::TYPE_GPS || (t.dataType == Telemetry::TYPE_DATE_TIME && t.decimals != 0)) return NOT_LISTED;
  if (t.param != 0) return VALUE_ROW;
  return t.dataType == 0 ? NOT_LISTED : HEADING;
}

void sensorRows(Model* model, void (*visit)(void* context, const SensorRow& row), void* context) {
  model->startEditing();
  const VoiceConfig& vc = *model->getVoiceConfig();
  for (int r = 0; r < kReceiverRows; ++r) {
    String label;
    receiverLabel(r, label);
    visit(context, {VALUE_ROW, r, label, receiverRepeat(vc, r), receiverTrigger(vc, r), receiverPriority(vc, r), 0, 0});
  }
  for (int i = 0; const Telemetry* t = model->getTelemetry(i); ++i) {
    const Listing listed = listing(*t);
    if (listed == NOT_LISTED) continue;
    String label;
    loadStringFromRavlet(label, t->label);
    visit(context, {listed, -1, label, (t->flags & Telemetry::REP) != 0, (t->flags & Telemetry::TRIG) != 0,
                    int(t->prio), t->id, t->param});
  }
  model->finishEditing(false);
}

bool toggleSensor(Telemetry& t, bool repeat) {
  const uint8_t flag = repeat ? Telemetry::REP : Telemetry::TRIG;
  t.flags ^= flag;
  return t.flags & flag;
}

void pickList(Model* model, Vector<String*>& names, Vector<TimerTelemList>& items) {
  for (int k = 0; k < kFixedItems; ++k) {
    String* name = new String();
    if (k == 0) name->assign(locale.get(LocaleMessages(kTxtNone)));
    else if (k == 4) name->assign("Q (Rx1)");
    else receiverLabel(k - 1, *name);
    names.append(name);
    items.append(TimerTelemList(DisplayedType(k == 0 ? DISPLAYED_NONE : DISPLAYED_SYSTEM), 0, ParamList[k]));
  }
  appendTelemetry(model, names, items, kPickFlags);
}

int itemFor(const Vector<TimerTelemList>& items, const VoiceTelemetry& v) {
  if (v.id == 0 && v.param == 0) return 0;
  const uint8_t kind = v.kindFlags & VoiceTelemetry::KIND_MASK;
  for (int i = 0; i < int(items.count); ++i) {
    const TimerTelemList& e = items.data[i];
    if (e.param == v.param && uint32_t(e.id) == v.id && sameKind(e.kind()) == sameKind(kind)) return i;
  }
  return 0;
}

void storePick(VoiceTelemetry& v, const Vector<TimerTelemList>& items, int pick) {
  if (pick < 0 || pick >= int(items.count)) return;
  const TimerTelemList& e = items.data[pick];
  v.id = pick == 0 ? 0 : uint32_t(e.id);
  v.param = pick == 0 ? 0 : e.param;
  v.kindFlags = uint8_t((v.kindFlags & ~VoiceTelemetry::KIND_MASK) | (pick == 0 ? 0 : e.kind() & VoiceTelemetry::KIND_MASK));
}

}  // namespace voicesetup
