// The list of a model's assigned switch items with their labels, for the switch-conversion
// form.
#include <new>

#include "model/model.h"
#include "runtime/locale.h"

// Copies the whole entry except an owned label, which gets its own String so that two entries
// never delete the same one. If that allocation fails, label is null while owned stays true; the
// destructor copes, since deleting null does nothing.
SwitchItemText::SwitchItemText(const SwitchItemText& o) : item(o.item), label(o.label), owned(o.owned) {
  if (owned && o.label) label = new (std::nothrow) String(*o.label);
}

// The self check must come first: without it an owned label would be deleted and then read as the
// source of the copy. The old label goes before owned is overwritten, because owned still tells
// here whether it may be deleted.
SwitchItemText& SwitchItemText::operator=(const SwitchItemText& o) {
  if (this == &o) return *this;
  if (owned) delete label;
  item = o.item;
  owned = o.owned;
  label = (owned && o.label) ? new (std::nothrow) String(*o.label) : o.label;
  return *this;
}

SwitchItemText::~SwitchItemText() {
  if (owned) delete label;
}

// Null lists, null items and controls with an id below 1 are dropped silently. A non-control
// source is kept whatever its id, so SOURCE_ALWAYS_ON with id 0 still gets an entry.
void addSwitchItem(Vector<SwitchItemText>* list, const SwitchItemText& text) {
  if (!list || !text.item) return;
  if (text.item->isControl() && text.item->id < 1) return;
  // Once a label or an append has failed, later entries are refused too, so a flagged list holds
  // the unbroken beginning of the entries rather than one with gaps.
  if (list->flags & VF_ALLOC_FAILED) return;
  const uint16_t before = list->count;
  list->append(text);
  if (list->count == before) list->flags |= VF_ALLOC_FAILED;
}

namespace {

// Builds the entries of one model; each label is built in `text` and copied by the list.
class SwitchListBuilder {
public:
  explicit SwitchListBuilder(Vector<SwitchItemText>* list) : list_(list) {}

  // A label borrowed from the language table.
  void fixed(SwitchItem& item, int message) {
    addSwitchItem(list_, SwitchItemText(&item, &locale.get(message), false));
  }

  // An owned label: start() clears it, the appends build it, add() stores a copy.
  String& start() {
    text_.clear();
    return text_;
  }
  String& message(int id) {
    text_.append(locale.get(id));
    return text_;
  }
  String& current() { return text_; }
  String& number(int n) {
    text_.int2string(n, 0, 0, 0, false);
    return text_;
  }
  void add(SwitchItem& item) {
    // The temporary entry made below owns this label and deletes it when its statement ends, also
    // when addSwitchItem() drops an unassigned item, so nothing has to be freed here.
    String* label = new (std::nothrow) String(text_);
    if (!label) {
      list_->flags |= VF_ALLOC_FAILED;
      return;
    }
    addSwitchItem(list_, SwitchItemText(&item, label, true));  // the list keeps a copy
  }
  // Category "|" detail.
  void addJoined(SwitchItem& item, int category, const char* detail) {
    start();
    message(category).append('|');
    text_.append(detail);
    add(item);
  }

private:
  Vector<SwitchItemText>* list_;
  String text_{String::kMaxCapacity};
};

}  // namespace

// The caller gets the list and has to delete it; null means the list itself could not be
// allocated. A list that ran out of memory later is still returned, with VF_ALLOC_FAILED set, so
// the flag must be tested before the list is taken as complete.
Vector<SwitchItemText>* Model::buildSwitches(unsigned char) {
  Vector<SwitchItemText>* list = new (std::nothrow) Vector<SwitchItemText>();
  if (!list) return nullptr;
  SwitchListBuilder b(list);

  // 1. Global switches.
  b.fixed(rcSwitchItem, 517);
  b.fixed(autotrimSwitch, 273);
  b.fixed(trainerSwitch, 239);
  b.fixed(loggingSwitch, 274);
  b.fixed(throttleCutSwitch, 277);
  b.fixed(throttleIdleSwitch, 278);
  b.fixed(menuLeftSwitch, 527);
  b.fixed(menuRightSwitch, 528);
  b.fixed(flightModeAnnounceSwitch, 584);
  b.fixed(audioPlayer.nextSwitch, 646);
  b.fixed(audioPlayer.prevSwitch, 647);
  b.fixed(voiceRecognition.voiceSwitch, 650);

  // 2. Functions: input and trim control.
  for (int i = 0; i < functions.count; ++i) {
    // A reference, not a copy: the list stores the addresses of the items inside the model, so a
    // local copy would leave dangling pointers.
    ModelFunction& f = functions.data[i];
    b.addJoined(f.control, 142, f.label.data);
    b.addJoined(f.trimControl, 115, f.label.data);
  }

  // 3, 4. Log input controls and emulated controls.
  for (SwitchItem& s : saveControlSwitches) b.fixed(s, 574);
  for (TrainerOutput& t : trainerOutputs) b.fixed(t.control, 493);

  // 5. Sequencers.
  for (Sequencer& q : sequencers) b.addJoined(q.seqSwitch, 497, q.label.data);

  // 6. Timers: start and reset switch.
  for (int i = 0; i < timers.count; ++i) {
    Timer& t = timers.data[i];
    for (int k = 0; k < 2; ++k) {
      String& text = b.start();
      text.append(i < 10 ? TIMER_NAMES[i] : "??");
      text.append('|');
      text.append(t.name);
      text.append(" (");
      b.message(k == 0 ? 182 : 611).append(')');
      b.add(k == 0 ? t.startSwitch : t.resetSwitch);
    }
  }

  // 7. Voice output entries, numbered from 1.
  for (int k = 0; k < voiceTelemetry.count; ++k) {
    b.start();
    b.message(474).append('|');
    b.number(k + 1);
    b.add(voiceTelemetry.data[k].voiceSwitch);
  }

  // 8. Telemetry controls.
  for (int i = 0; i < telemetryControls.count; ++i) {
    TelemetryControl& c = telemetryControls.data[i];
    String& text = b.start();
    text.append(c.label);
    text.append("| (");
    b.message(606).append(')');
    b.add(c.controlSwitch);
  }

  // 9, 10. Event sounds and the sounds of proportional controls.
  for (int i = 0; i < eventSounds.count; ++i)
    b.addJoined(eventSounds.data[i].eventSwitch, 372, eventSounds.data[i].file);
  for (SoundOfControl& c : soundOfControls) b.addJoined(c.control, 604, c.file);

  // 11. Alarms, numbered from 1.
  for (int k = 0; k < alarms.count; ++k) {
    b.start();
    b.message(432);
    b.number(k + 1).append('|');
    b.current().append(alarms.data[k].file);
    b.add(alarms.data[k].alarmSwitch);
  }

  // 12. Logic switches: inputs A and B.
  for (int i = 0; i < logicSwitches.count; ++i) {
    LogicSwitch& ls = logicSwitches.data[i];
    for (int k = 0; k < 2; ++k) {
      String& text = b.start();
      text.append(ls.shortName);
      text.append(k == 0 ? "|1 " : "|2 ");
      text.append(ls.label);
      b.add(k == 0 ? ls.inputA : ls.inputB);
    }
  }

  // 13. Flight modes.
  for (int m = 0; m < flightModeCount; ++m) {
    FlightMode& fm = flightModes[m];
    b.start();
    b.message(65).append("| ");
    b.current().append(fm.name);
    b.add(fm.modeSwitch);
    b.fixed(fm.aDiffSwitch, 367);
    b.fixed(fm.brakeSwitch, 441);
    for (int t = 0; t < 2; ++t) {
      b.start();
      b.message(361).append(t == 0 ? "|5" : "|6");
      b.add(fm.trimControls[t]);
    }
    for (int g = 0; g < 3; ++g) {
      for (int k = 0; k < 3; ++k) {
        b.start();
        // For g = 1 and k = 2 the label is message 300 followed by " 2|" and 3.
        b.message(300).append(g == 0 ? " 1|" : g == 1 ? " 2|" : " 3|");
        b.number(k + 1);
        b.add(fm.gyroSwitches[g][k]);
      }
    }
    for (int k = 0; k < 3; ++k) {
      b.start();
      b.message(341).append('|');
      b.number(k + 1);
      b.add(fm.governorSwitches[k]);
    }
    for (int i = 0; i < fm.specs.count; ++i) {
      const ModelFunction* f = getFunction(i);
      b.addJoined(fm.specs.data[i].drSwitch, 67, f ? f->label.data : "??");
    }
    for (int i = 0; i < fm.mixValues.count; ++i) {
      b.start();
      b.message(701).append('|');
      b.number(i + 1);
      b.add(fm.mixValues.data[i].mixSwitch);
    }
  }
  return list;
}
