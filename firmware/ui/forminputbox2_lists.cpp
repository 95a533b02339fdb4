// The control assignment dialog's lists: the category list, the rows of each category and
// their live values.
#include <math.h>
#include <stdio.h>

#include "model/control.h"
#include "model/flightmode.h"
#include "model/model.h"
#include "model/records.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "runtime/voicecommands.h"
#include "ui/buttonbox.h"
#include "ui/font.h"
#include "ui/forminputbox2.h"
#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/link.h"
#include "ui/row.h"
#include "ui/switchassign.h"

namespace {
enum : int {
  kMsgFlightModes = 65, kMsgTimers = 71, kMsgTrim = 115,
  kMsgChannel = 243, kMsgLog = 359, kMsgButterfly = 441, kMsgPpm = 558,
};

using namespace switchassign;
// Short names for the groups of switchassign, so that `category` can be passed to sourceTypeOf()
// and liveValue() without conversion. 0 is not among the categories: it stands for the category
// list.
enum : uint8_t {
  CAT_LOGIC = GROUP_LOGIC, CAT_MOTION = GROUP_MOTION, CAT_SEQUENCER = GROUP_SEQUENCER,
  CAT_PPM = GROUP_PPM, CAT_TRIM = GROUP_TRIM, CAT_TELEMETRY = GROUP_TELEMETRY,
  CAT_VOICE = GROUP_VOICE, CAT_APP = GROUP_APP, CAT_FUNCTION = GROUP_FUNCTION,
  CAT_CHANNEL = GROUP_CHANNEL, CAT_FLIGHT_MODE = GROUP_FLIGHT_MODE, CAT_TIMER = GROUP_TIMER,
};

}  // namespace

void FormInputBox2::buildMenu() {
  clearComponents();
  // The three vectors run in step with the source rows and must be emptied together with the
  // components; rowValues holds pointers to boxes inside the rows just cleared.
  rowIds.setSize(0);
  rowCodes.setSize(0);
  rowValues.setSize(0);
  if (category == 0) {
    buildCategoryList();
  } else {
    buildCategory();
  }
}

void FormInputBox2::buildCategoryList() {
  const Font_Enum font = Font::getFont(1);
  int row = 0;
  uint8_t groups[kCategories];
  // shownGroups() decides from the item which groups are offered, so the list can be shorter than
  // kCategories.
  const int shown = shownGroups(item, groups);
  for (int k = 0; k < shown; ++k) {
    const int c = groups[k];
    auto* r = new Row;
    // Categories count from 1, the table from 0.
    auto* icon = new Buttonbox(nullptr, MENU_TABLE[c - 1].icon, font);
    // The icon must not take the focus, or ENTER would land on it instead of the link.
    icon->flags &= uint8_t(~FLAG_FOCUSABLE);
    r->addComponent(icon, 30);
    String caption(locale.get(MENU_TABLE[c - 1].message));
    caption.append(">>");
    auto* link = new LinkSmall(caption, false, 10, font);
    link->setChangeCallback(&FormInputBox2::linkClicked, this);
    r->addComponent(link);
    // A nonzero result means the row was not taken over: it is deleted here and gets no entry, so
    // rowCategories still matches the rows on screen.
    if (addComponent(r) != 0) {
      delete r;
      continue;
    }
    rowCategories[row++] = uint8_t(c);
  }
  // Coming back from a category puts the focus on the row it was opened from, or on the first row
  // if the list is now too short for that.
  setFocus(true, refocusRow < row ? refocusRow : 0);
}

// Builds one row and, only once the form has taken it, appends one entry to each of the three
// vectors. Entry i therefore belongs to list row i + 1, below the back link, which is what
// assignRow() relies on.
void FormInputBox2::addSourceRow(const char* name, const char* text, int16_t code, int16_t param,
                                 bool withValue, const Image* icon, bool spacer) {
  const Font_Enum font = Font::getFont(0);
  auto* r = new Row;
  if (icon) {
    auto* b = new Buttonbox(nullptr, icon, font);
    b->flags &= uint8_t(~FLAG_FOCUSABLE);
    r->addComponent(b, 30);
  } else if (spacer) {
    // As wide as the icon, so names with and without a picture line up.
    r->addComponent(new Spacer(30, 0), 30);
  }
  r->addComponent(new Label(name, false, 5, font), 67);
  r->addComponent(new Label(text, false, 5, font));
  Intbox32* box = nullptr;
  if (withValue) {
    int low = -100, high = 100;
    // Channel values can go beyond 100 %, so their limits come from the configuration.
    if (category == CAT_CHANNEL) Config::getPercentLimits(&low, &high);
    box = new Intbox32(low, high, 0, 1, 4, &locale.get(MSG_PERCENT), font);
    box->flags &= uint8_t(~FLAG_FOCUSABLE);
    box->setOption(Intbox32::HIDE_ICON, true);  // read-only: no list icon
    r->addComponent(box, category == CAT_CHANNEL ? 168 : -1);
  }
  if (addComponent(r) != 0) {
    delete r;
    return;
  }
  rowCodes.append(code);
  rowIds.append(param);
  // Appended even when null, since a missing entry would shift the values of all later rows.
  rowValues.append(box);
}

void FormInputBox2::buildCategory() {
  const Font_Enum font = Font::getFont(1);
  String back("<<  ");
  back.append(locale.get(MSG_BACK));
  auto* link = new LinkSmall(back, false, 10, font);
  link->setChangeCallback(&FormInputBox2::linkClicked, this);
  // The back link has to be added first: assignRow() and buttonClicked() take row 0 for it.
  addComponent(link);
  switch (category) {
    case CAT_LOGIC: buildLogSwitch(); break;
    case CAT_MOTION: buildGyro(); break;
    case CAT_SEQUENCER: buildSequencer(); break;
    case CAT_PPM: buildPPM(); break;
    case CAT_TRIM: buildTrim(); break;
    case CAT_TELEMETRY: buildMx(); break;
    case CAT_VOICE: buildVoice(); break;
    case CAT_APP: buildLua(); break;
    case CAT_FUNCTION: buildFunction(); break;
    case CAT_CHANNEL: buildChannel(); break;
    case CAT_FLIGHT_MODE: buildFlightMode(); break;
    case CAT_TIMER: buildTimer(); break;
    default: break;
  }
  focusNext();
  // Shows the list at its final position at once instead of scrolling there.
  scrollPosition = scrollTarget;
}

void FormInputBox2::buildLogSwitch() {
  String text;
  if (model)
    for (int i = 0; LogicSwitch* ls = model->getLogicSwitch(i); ++i)
      addSourceRow(ls->shortName, ls->label.data, sourceTypeOf(category, i, false), 0, true, nullptr, false);
  // One more row after the switches: the third argument of sourceTypeOf() marks it as the special
  // entry. It has no live value, so its box stays null.
  text.assign(locale.get(kMsgLog));
  text.append(" MAX");
  addSourceRow(text.data, "", sourceTypeOf(category, 0, true), 0, false, &Images::ConfirmSmall, false);
}

void FormInputBox2::buildGyro() {
  String text;
  for (int i = 0; i < kMotionAxes; ++i) {
    motionAxisText(i, &text);
    // The source code alone tells the axis here, so the parameter is 0. The same holds for the
    // other groups that use sourceTypeOf().
    addSourceRow(ACCELR_NAMES[i], text.data, sourceTypeOf(category, i, false), 0, true, nullptr, false);
  }
}

void FormInputBox2::buildSequencer() {
  for (int i = 0; i < 10; ++i) {
    // All ten rows appear in any case; a sequencer the model does not have, or a missing model,
    // just leaves the label empty.
    const Sequencer* q = model ? model->getSequencer(i) : nullptr;
    addSourceRow(SEQUENCER_NAMES[i], q ? q->label.data : "", sourceTypeOf(category, i, false), 0, true, nullptr, false);
  }
}

void FormInputBox2::buildPPM() {
  for (int i = 0; i < 8; ++i)
    addSourceRow(PPM_NAMES[i], locale.get(kMsgPpm).data, sourceTypeOf(category, i, false), 0, true, nullptr, false);
}

void FormInputBox2::buildTrim() {
  const Image* icons[4] = {&Images::Trim1, &Images::Trim2, &Images::Trim3, &Images::Trim4};
  // Only the first four trims have a picture; the last two get the spacer instead.
  for (int i = 0; i < 6; ++i)
    addSourceRow(TRIM_NAMES[i], locale.get(kMsgTrim).data, sourceTypeOf(category, i, false), 0, true,
                 i < 4 ? icons[i] : nullptr, i >= 4);
}

void FormInputBox2::buildMx() {
  char name[16];
  if (model)
    for (unsigned i = 0; i < model->telemetryControls.count && i < 16; ++i) {
      // Names count from 1 while the source index counts from 0: "Tc1" is index 0. At most 16
      // controls are listed.
      snprintf(name, sizeof name, "Tc%u", i + 1);
      addSourceRow(name, model->telemetryControls[i].label.data, sourceTypeOf(category, int(i), false), 0, true,
                   nullptr, false);
    }
}

void FormInputBox2::buildVoice() {
  // Voice commands are numbered from 1, so command 1 becomes source index 0.
  for (int n = 1; n <= 15; ++n) {
    const char* cmd = config.voiceData ? config.voiceData->commandNames[n].data : "";
    addSourceRow(VOICECMD_NAMES[n], cmd ? cmd : "", sourceTypeOf(category, n - 1, false), 0, true, nullptr, false);
  }
}

void FormInputBox2::buildLua() {
  char name[16];
  for (int i = 0; i < 10; ++i) {
    const LuaControl* lc = model ? &model->luaControls[i] : nullptr;
    // An unregistered control still gets its row, shown as "...", so a row's place always matches
    // its index.
    const bool reg = lc && lc->registered;
    snprintf(name, sizeof name, "A%d", i + 1);
    addSourceRow(reg ? name : "...", reg && lc->label.data ? lc->label.data : "",
                 sourceTypeOf(category, i, false), 0, true, nullptr, false);
  }
}

void FormInputBox2::buildFunction() {
  if (model) {
    for (int i = 0; ModelFunction* f = model->getFunction(i); ++i) {
      // Codes outside 0 to 42 have no entry in the name table.
      const char* fname = f->code >= 0 && f->code < 43 ? FUNC_NAMES[f->code] : "??";
      // Functions share one source code; the parameter tells them apart. Channels, flight modes
      // and timers work the same way.
      addSourceRow(fname, f->label.data, SwitchItem::SOURCE_FUNCTION, f->code, true, nullptr, false);
    }
    // Butterfly is offered in addition to the listed functions, but only for an aero model with a
    // wing type set.
    if (model->modelType == MODEL_AERO && model->wingType != 0)
      addSourceRow("But", locale.get(kMsgButterfly).data, SwitchItem::SOURCE_FUNCTION,
                   FUNC_BUTTERFLY, true, nullptr, false);
  }
}

void FormInputBox2::buildChannel() {
  String text;
  if (model) {
    const int n = (model->commonBits & Model::CB_24CH) ? 24 : 16;
    for (int i = 0; i < n; ++i) {
      // Cleared each time, so a channel without a servo does not show the label of the one before.
      text.clear();
      const ModelServo* s = model->getServo(i);
      if (s) setServoLabel(model, s->servoCode, i, &text);
      addSourceRow(CHANNEL_NAMES[i], text.data, SwitchItem::SOURCE_CHANNEL, int16_t(i), true,
                   nullptr, false);
    }
  }
}

void FormInputBox2::buildFlightMode() {
  if (model) {
    // Builds its own row instead of using addSourceRow(), because it shows the mode's switch in
    // place of a value box. The null value entry keeps the vectors in step.
    auto addMode = [&](FlightMode* fm, int index) {
      auto* r = new Row;
      r->addComponent(new Label(FM_NAMES[index % 10], false, 5, Font::getFont(0)), 67);
      r->addComponent(new Label(fm->name.data, false, 5, Font::getFont(0)));
      auto* sw = new Inputbox(&fm->modeSwitch, Font::getFont(0));
      sw->flags &= uint8_t(~FLAG_FOCUSABLE);
      r->addComponent(sw);
      if (addComponent(r) != 0) {
        delete r;
        return;
      }
      rowCodes.append(SwitchItem::SOURCE_FLIGHT_MODE);
      // The id is stored, not the position in the list.
      rowIds.append(fm->id);
      rowValues.append(nullptr);
    };
    // Mode 0 is left out here and added last, below the others.
    for (int i = 1; FlightMode* fm = model->getFlightMode(i); ++i) addMode(fm, i);
    if (FlightMode* zero = model->getFlightMode(0)) addMode(zero, 0);
  }
}

void FormInputBox2::buildTimer() {
  if (model) {
    // Lives to the end of the block and so spans the whole walk over the timers.
    ModelBracket bracket(model);
    for (int i = 0; Timer* t = model->getTimer(i); ++i)
      addSourceRow(TIMER_NAMES[i % 10], t->name.data, SwitchItem::SOURCE_TIMER, t->id, true,
                   nullptr, false);
  }
}

int FormInputBox2::liveValue(int row, bool* shown) {
  // `row` is an index into the vectors, one less than the row in the list.
  return switchassign::liveValue(model, item, category, row, rowIds[unsigned(row)], shown);
}

void FormInputBox2::refreshValues() {
  for (unsigned i = 0; i < rowValues.count; ++i) {
    Intbox32* box = rowValues[i];
    // The "MAX" row and the flight modes have no value box.
    if (!box) continue;
    bool shown = true;
    const int v = liveValue(int(i), &shown);
    // A source that has no value to show at the moment hides its box instead of showing a stale
    // number.
    box->setVisible(shown);
    box->setValue(v, true);
  }
}
