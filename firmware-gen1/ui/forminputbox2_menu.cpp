// The switch assignment dialog's source menu: the top list of source groups and the rows of
// each group in fixed columns, with their live values.
#include <stdio.h>

#include "model/flightmode.h"
#include "model/model.h"
#include "model/records.h"
#include "runtime/config.h"
#include "runtime/voicecommands.h"
#include "ui/forminputbox2.h"
#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/textcomponents.h"
#include "ui/uihooks.h"

using namespace switchassign;

namespace {

enum : int {
  kMenuBack = 11, kMenuPercent = 26, kMenuTrim = 115, kMenuLog = 359, kMenuButterfly = 441,
  kMenuPpm = 558,
};
// The rows' width inside the menu's frame, and the inset of the motion axes' texts.
constexpr int kMenuRowWidth = 290;
constexpr int16_t kMotionInset = 2;

// A picture that takes no focus.
FormComponent* picture(const Image* image) {
  auto* b = new Buttonbox(image);
  b->disableFocus(true);
  return b;
}

// A read-only value box in percent: font 1, or font 0 with a bar growing from the middle.
Intbox* valueBox(int low, int high, bool centredBar) {
  // Created with 0; refreshLiveValues puts in the live value while the menu is open.
  auto* box = new Intbox(int16_t(low), int16_t(high), 0, 1, 4, nullptr,
                         centredBar ? FONT_14x18 : FONT_14x18_BOLD);
  box->setToAppend(uiText(kMenuPercent));
  box->disableFocus(true);
  box->boxFlags |= Intbox::NO_LIST_ICON;
  if (centredBar) box->boxFlags |= Intbox::SHOW_BAR | Intbox::CENTRED_BAR;
  return box;
}

// The value box of a group row: the third component, the fourth for trims.
Intbox* rowValueBox(FormComponent* row, int group) {
  if (!row) return nullptr;
  // The position has to match the order in which the build methods add components to a row. The
  // cast gives null when that component is not an Intbox, and refreshLiveValues then skips the
  // row.
  return dynamic_cast<Intbox*>(row->getComponent(group == GROUP_TRIM ? 3 : 2));
}

}  // namespace

// Fills the menu frame for the current submenu. linkClicked runs from one of the rows cleared
// here, so it only sets rebuild and leaves the call to printForm.
void FormInputBox2::buildMenu() {
  content->clearComponents();
  // The identifiers run parallel to the source rows, so they are emptied together with them.
  // Groups that add none leave the list empty, and the row's index is used instead.
  ids.setSize(0);
  if (submenu == 0) {
    buildTopList();
  } else {
    String back("<<  ");
    back.append(uiText(kMenuBack));
    auto* link = new LinkSmall(back, -1, FONT_14x18_BOLD);
    link->setLinks(true, false);
    link->callback = &FormInputBox2::linkClicked;
    link->callbackContext = this;
    // Being added first, the Back link is row 0, and source i of a group is row i + 1. takeRow and
    // refreshLiveValues rely on this.
    content->addComponent(link);
    switch (submenu) {
      case GROUP_LOGIC: buildLogSwitch(); break;
      case GROUP_MOTION: buildGyro(); break;
      case GROUP_SEQUENCER: buildSequencer(); break;
      case GROUP_PPM: buildPPM(); break;
      case GROUP_TRIM: buildTrim(); break;
      case GROUP_TELEMETRY: buildMx(); break;
      case GROUP_VOICE: buildVoice(); break;
      case GROUP_APP: buildLua(); break;
      case GROUP_FUNCTION: buildFunction(); break;
      case GROUP_CHANNEL: buildChannel(); break;
      case GROUP_FLIGHT_MODE: buildFlightMode(); break;
      case GROUP_TIMER: buildTimer(); break;
      default: break;
    }
    content->setFocus(true, 0);
  }
  content->disableAnimating();
}

void FormInputBox2::buildTopList() {
  const int n = shownGroups(item, topGroups);
  // Zero marks a row without a group, which linkClicked tests before it opens one.
  for (int i = n; i < kGroups; ++i) topGroups[i] = 0;
  for (int i = 0; i < n; ++i) {
    // Group numbers start at 1 because submenu 0 means the top list, so group 3 is entry 2 of the
    // table.
    const GroupEntry& g = MENU_TABLE[topGroups[i] - 1];
    auto* row = new Row(2);
    FormComponent* icon = picture(g.icon);
    icon->setDimensions(-1, 18, 5);
    row->addComponent(icon, 30);
    auto* link = new LinkSmall(String(uiText(g.message)), -1, FONT_14x18_BOLD);
    link->setLinks(false, true);
    link->callback = &FormInputBox2::linkClicked;
    link->callbackContext = this;
    row->addComponent(link, 260);
    content->addComponent(row);
  }
  // Returns to the group last opened. The list may be shorter than it was then, in which case the
  // first row is taken.
  content->setFocus(true, lastTopRow < n ? lastTopRow : 0);
}

// Serves both the group links of the top list and the Back link. The latter is the only link
// inside a group, so there any call means going back.
void FormInputBox2::linkClicked(void* context, FormComponent*) {
  auto* self = static_cast<FormInputBox2*>(context);
  const int focus = self->content->focusedIndex;
  if (focus < 0) return;
  if (self->submenu != 0) {
    self->submenu = 0;
  } else {
    if (focus >= kGroups || self->topGroups[focus] == 0) return;
    self->submenu = self->topGroups[focus];
    // Remembered so that the top list opens on this row again after Back or Escape.
    self->lastTopRow = int16_t(focus);
  }
  self->rebuild = 1;
  FormComponent::preventDefault();
}

// The value box has to stay the third component, where rowValueBox looks for it. Its limits depend
// on submenu, so that must already be the group being built.
void FormInputBox2::addValueRow(const char* name, int nameWidth, bool nameBold, const char* text,
                                int textWidth, int valueWidth, bool centredBar, int16_t inset) {
  auto* row = new Row(valueWidth ? 3 : 2);
  row->addComponent(new Label(name, false, inset, nameBold ? FONT_14x18_BOLD : FONT_14x18), int16_t(nameWidth));
  row->addComponent(new Label(text ? text : "", false, inset, FONT_14x18), int16_t(textWidth));
  if (valueWidth) {
    // Channels reach 150 % either way.
    const int limit = submenu == GROUP_CHANNEL ? 150 : 100;
    const int low = -limit, high = limit;
    row->addComponent(valueBox(low, high, centredBar), int16_t(valueWidth));
  }
  content->addComponent(row);
}

void FormInputBox2::buildLogSwitch() {
  if (model)
    for (int i = 0; LogicSwitch* ls = model->getLogicSwitch(i); ++i) {
      // One row a switch in the model's order, so the row's index is also the switch's.
      auto* row = new Row(3);
      row->addComponent(new Label(ls->shortName, FONT_14x18_BOLD), 40);
      row->addComponent(new Label(ls->label.data, FONT_14x18), 208);
      row->addComponent(valueBox(-100, 100, false), 44);
      content->addComponent(row);
    }
  // This row has to stay the last one, as takeRow recognises it by its position. It is added even
  // without a model and has no value box, so it is passed over when the live values are refreshed.
  String max(uiText(kMenuLog));
  max.append(" MAX");
  auto* row = new Row(2);
  row->addComponent(new Label(max, FONT_14x18_BOLD), 260);
  row->addComponent(picture(&Images::ConfirmSmall), 20);
  content->addComponent(row);
}

void FormInputBox2::buildGyro() {
  String text;
  // The columns of 40, 100 and 150 pixels together fill the 290 of a row.
  for (int i = 0; i < kMotionAxes; ++i) {
    motionAxisText(i, &text);
    // The description takes what the name and the bar leave; both texts stand 2 pixels in, so
    // that "GXR" and the longer descriptions show whole.
    addValueRow(ACCELR_NAMES[i], 40, false, text.data, kMenuRowWidth - 40 - 150, 150, true, kMotionInset);
  }
}

void FormInputBox2::buildSequencer() {
  for (int i = 0; i < kSequencers; ++i) {
    // Without a sequencer or a model the row is still added, with an empty text, so that the row's
    // index stays the sequencer's.
    const Sequencer* q = model ? model->getSequencer(i) : nullptr;
    addValueRow(SEQUENCER_NAMES[i], 40, true, q ? q->label.data : "", 205, 44);
  }
}

void FormInputBox2::buildPPM() {
  for (int i = 0; i < kPpmInputs; ++i) addValueRow(PPM_NAMES[i], 40, true, uiText(kMenuPpm), 205, 44);
}

void FormInputBox2::buildTrim() {
  const Image* icons[4] = {&Images::Trim1, &Images::Trim2, &Images::Trim3, &Images::Trim4};
  for (int i = 0; i < kTrims; ++i) {
    auto* row = new Row(4);
    row->addComponent(new Label(TRIM_NAMES[i], FONT_14x18_BOLD), 40);
    // The picture column moves the value box to the fourth place. Trims from the fifth on have no
    // icon and get a spacer, which keeps the box there.
    row->addComponent(i < 4 ? picture(icons[i]) : new Spacer(-1, 10), 55);
    row->addComponent(new Label(uiText(kMenuTrim), FONT_14x18), 150);
    row->addComponent(valueBox(-100, 100, false), 44);
    content->addComponent(row);
  }
}

void FormInputBox2::buildMx() {
  char name[16];
  if (model)
    for (unsigned i = 0; i < model->telemetryControls.count; ++i) {
      // The remainder keeps the number to two digits; the hundredth control would read "Tc0".
      snprintf(name, sizeof name, "Tc%u", (i + 1) % 100);
      auto* label = new Label(name, FONT_14x18_BOLD);
      label->padding = 5;
      auto* row = new Row(3);
      row->addComponent(label, 50);
      row->addComponent(new Label(model->telemetryControls[i].label.data, FONT_14x18), 198);
      row->addComponent(valueBox(-100, 100, false), 44);
      content->addComponent(row);
    }
}

void FormInputBox2::buildVoice() {
  // An item that does not accept voice commands gets a group with nothing but the Back link.
  if (item.flags & SwitchItem::NO_VOICE_COMMANDS) return;
  // The commands count from 1, so here the command number equals the menu row, while takeRow
  // passes on the index one below it.
  for (int k = 1; k <= kVoiceCommands; ++k) {
    const char* cmd = config.voiceData ? config.voiceData->commandNames[k].data : "";
    addValueRow(VOICECMD_NAMES[k], 40, true, cmd, 198, 44);
  }
}

void FormInputBox2::buildLua() {
  char name[16];
  for (int i = 0; i < kAppControls; ++i) {
    const LuaControl* lc = model ? &model->luaControls[i] : nullptr;
    // Slots that are not registered keep their row and show "...", so that the row's index stays
    // the slot's.
    const bool defined = lc && lc->registered;
    snprintf(name, sizeof name, "A%d", i + 1);
    auto* label = new Label(defined ? name : "...", FONT_14x18_BOLD);
    label->padding = 5;
    auto* row = new Row(3);
    row->addComponent(label, 50);
    row->addComponent(new Label(defined && lc->label.data ? lc->label.data : "", FONT_14x18), 198);
    row->addComponent(valueBox(-100, 100, false), 44);
    content->addComponent(row);
  }
}

void FormInputBox2::buildFunction() {
  if (!model) return;
  for (int i = 0; ModelFunction* f = model->getFunction(i); ++i) {
    const char* name = f->code >= 0 && f->code < 43 ? FUNC_NAMES[f->code] : "??";
    addValueRow(name, 40, true, f->label.data, 198, 44);
    // A function's code need not match its place in the list, so takeRow and refreshLiveValues get
    // it from here. An identifier has to be added for each row, in the same order.
    ids.append(short(f->code));
  }
  // Butterfly is not in the model's function list; it is offered only for an aero model whose wing
  // type is not 0.
  if (model->modelType == MODEL_AERO && model->wingType != 0) {
    addValueRow("But", 40, true, uiText(kMenuButterfly), 198, 44);
    ids.append(short(FUNC_BUTTERFLY));
  }
}

void FormInputBox2::buildChannel() {
  if (!model) return;
  const int n = (model->commonBits & Model::CB_24CH) ? 24 : 16;
  String text;
  for (int i = 0; i < n; ++i) {
    // Without this, a channel that has no servo would show the label of the row before.
    text.clear();
    if (const ModelServo* s = model->getServo(i)) setServoLabel(model, s->servoCode, i, &text);
    addValueRow(CHANNEL_NAMES[i], 40, true, text.data, 120, 120, true);
  }
}

void FormInputBox2::buildFlightMode() {
  if (!model) return;
  auto addMode = [&](FlightMode* fm, int index, bool withSwitch) {
    auto* row = new Row(withSwitch ? 3 : 2);
    // The name repeats after ten modes: index 12 shows the name of index 2.
    row->addComponent(new Label(FM_NAMES[index % 10], FONT_14x18_BOLD), 50);
    row->addComponent(new Label(fm->name.data, FONT_14x18), 120);
    if (withSwitch) {
      auto* sw = new Inputbox(&fm->modeSwitch, FONT_14x18);
      sw->disableFocus(true);
      row->addComponent(sw, 75);
    }
    content->addComponent(row);
    ids.append(short(fm->id));
  };
  // Mode 0 comes last and without its switch, so the row does not tell the mode: modes 0 to 2
  // stand in the order 1, 2, 0. The identifier stored with each row does.
  for (int i = 1; FlightMode* fm = model->getFlightMode(i); ++i) addMode(fm, i, true);
  if (FlightMode* zero = model->getFlightMode(0)) addMode(zero, 0, false);
}

void FormInputBox2::buildTimer() {
  if (!model) return;
  // Lives until the method returns, so it spans the whole walk over the timers.
  ModelBracket bracket(model);
  for (int i = 0; Timer* t = model->getTimer(i); ++i) {
    addValueRow(TIMER_NAMES[i % 10], 50, true, t->name.data, 198, 44);
    ids.append(short(t->id));
  }
}

void FormInputBox2::refreshLiveValues() {
  // The top list has no values, and the flight-mode rows show a switch or nothing where the value
  // box would be.
  if (submenu == 0 || submenu == GROUP_FLIGHT_MODE) return;
  for (int k = 1; k < content->count(); ++k) {
    Intbox* box = rowValueBox(content->getComponent(k), submenu);
    if (!box) continue;
    // The third source row is k = 3, index 2. In the function group it passes on ids[2], the
    // function's code; in the channel group, where ids is empty, it passes on 2 itself.
    const int16_t id = unsigned(k - 1) < ids.count ? ids[unsigned(k - 1)] : int16_t(k - 1);
    bool shown = true;
    const int v = liveValue(model, item, submenu, k - 1, id, &shown);
    // liveValue can clear shown, and the box is then hidden for this row until a later refresh
    // shows it again.
    box->setVisible(shown);
    box->setValue(int16_t(v), true);
  }
}

// Makes the source in menu row k the item's new source and ends the selection. Only the rows with
// identifiers and the channels pass a value; for the other groups the type from sourceTypeOf alone
// tells the sources apart, and the value stays 0.
void FormInputBox2::takeRow(int k) {
  const int index = k - 1;
  int16_t value = 0;
  const bool listsIds = submenu == GROUP_FUNCTION || submenu == GROUP_FLIGHT_MODE ||
                        submenu == GROUP_TIMER;
  if (listsIds) {
    // A row without an identifier is ignored: the menu stays open and the item is unchanged.
    if (unsigned(index) >= ids.count) return;
    value = ids[unsigned(index)];
  } else if (submenu == GROUP_CHANNEL) {
    value = int16_t(index);
  }
  // The count includes the Back link: with three logic switches there are five rows, and the MAX
  // row is k = 4.
  const bool last = submenu == GROUP_LOGIC && k == content->count() - 1;
  const int8_t type = sourceTypeOf(submenu, index, last);
  disableSelecting();
  changed = 1;
  item.setSpecialFunc(type, 0, value);
  content->setVisible(false);
  // Comes last, because the soft keys depend on the new source, on selecting being cleared and on
  // the menu being hidden.
  parseButtons();
}
