/*
 * Builds four screens from rows of labels and choice boxes and keeps them current while they are
 * open. Model data is read and written between startEditing and finishEditing; true is passed
 * after a write and false after a mere read. Choice boxes report through static callbacks that get
 * the form as context and write the model at once. The info and debug screens refresh their
 * existing labels from the timer instead of rebuilding rows. Screens that hand their own strings
 * to choice boxes clear the components before freeing those strings.
 */
#include "system/forminfo.h"

#include <algorithm>
#include <initializer_list>
#include <stdio.h>

#include "telemetry/sensorsetup.h"
#include "telemetry/timersetup.h"
#include "model/control.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "runtime/radio.h"
#include "runtime/txhelpers.h"
#include "system/systemimages.h"
#include "ui/buttonbox.h"
#include "ui/display.h"
#include "ui/font.h"
#include "ui/formmanager.h"
#include "ui/formyesno.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/label.h"
#include "ui/row.h"
#include "ui/selectbox.h"

using widget::textWidth;
using widget::useColor;

namespace {

// Ids for locale.get. They select entries by number, so changing one shows a different text; the
// other MSG names used below come from the headers.
enum : int {
  MSG_INFO = 58,
  MSG_TIMERS = 71,
  MSG_SHORT_RESET = 177,
  MSG_RESET_TYPE = 175,
  MSG_PRODUCT = 227,
  MSG_VERSION = 228,
  MSG_SD_FREE = 230,
  MSG_MB_OF = 231,
  MSG_ALL = 269,
  MSG_RESET_AT_POWER_UP = 445,
  MSG_SENSOR_TX = 572,
  MSG_LOG_ALARMS = 573,
  MSG_LOG_CONTROLS = 574,
};

// Both sizes are in tenths of a MB and are split with / 10 and % 10 for display: 5120 prints as
// 512.0 and 40960 as 4096.0.
constexpr int kSdFreeTenths = 5120;
constexpr int kSdTotalTenths = 40960;
constexpr int kBuildNumber = 2191;

// Makes a text row that the focus skips. The last argument puts the text on the right; the
// returned pointer allows later changes.
Label* addLabel(Frame* to, const char* text, Font_Enum font, bool right = false) {
  Label* l = new Label(text, right, 10, font);
  l->disableFocus(true);
  to->addComponent(l);
  return l;
}

}  // namespace

// ---- FormInfo ----------------------------------------------------------------------------------

Form* FormInfo::instance(void*) { return new FormInfo(); }

// Opens in the short view; the extended one comes only through the service keys in buttonClicked.
FormInfo::FormInfo() {
  setButton(4, SOFTKEY_TEXT, &locale.get(MSG_OK));
  setTitle(&locale.get(MSG_INFO));
  backgroundFlag = 6;
  buildMenu(false);
}

// Appends without clearing, so the caller can put a caption in front, as buildMenu does.
void FormInfo::versionText(String& out) {
  out.append(Config::kVersion);
  out.append('.');
  out.int2string(kBuildNumber, 0, 0, '.', false);
  if (config.fontInstalled) out.append("-CJ");
}

// Hardware and software words are split into high and low byte, both in hex: 0x0102 gives 1.02 and
// 0x0A0B gives A.0B. The slot is used as an index unchecked, so it must be a valid entry of
// DEVICES_B.
void FormInfo::processorText(String& out, int slot) {
  const McuRecord& d = DEVICES_B[slot];
  char text[64];
  snprintf(text, sizeof text, "%5u:%5u  HW=%X.%02X SW=%X.%02X", unsigned(d.idLow), unsigned(d.idHigh),
           unsigned(d.hardware >> 8), unsigned(d.hardware & 0xFF), unsigned(d.software >> 8),
           unsigned(d.software & 0xFF));
  out.append(text);
}

// The parameter is really a pointer, so the compiler does not check the size: callers must pass
// room for three strings.
void FormInfo::identities(String out[3]) {
  Model* m = config.getModel();
  m->startEditing();
  m->linkIdentities(out, config.trainerMode);
  m->finishEditing(false);
}

// Replaces the rows completely, so label pointers from an earlier build are dead afterwards. It
// serves both the first build and the switch to the extended view.
void FormInfo::buildMenu(bool extendedView) {
  // Remembered before the rows go, so that the focus can be put back at the end.
  const int focused = focusIndex;
  extended = extendedView ? 1 : 0;
  clearComponents();
  String line(locale.get(MSG_PRODUCT));
  appendTxName(line);
  addLabel(this, line.data, Font_Enum(0));
  line.assign(locale.get(MSG_VERSION));
  versionText(line);
  addLabel(this, line.data, Font_Enum(0));
  if (extendedView) {
    addLabel(this, "Nov 21 2025", Font_Enum(0));
    addLabel(this, "Bootloader Ver. UNK", Font_Enum(0));
    addComponent(new Spacer(0, 4));
  }
  addComponent(new Spacer(0, 4));
  char sd[80];
  // The translated captions vary in length; snprintf cuts a long line at 79 characters instead of
  // running past the buffer.
  snprintf(sd, sizeof sd, "%s%d.%d%s%d.%dMB", locale.get(MSG_SD_FREE).data, kSdFreeTenths / 10, kSdFreeTenths % 10,
           locale.get(MSG_MB_OF).data, kSdTotalTenths / 10, kSdTotalTenths % 10);
  addLabel(this, sd, Font_Enum(0));
  addComponent(new Spacer(0, 10));
  String ids[3];
  identities(ids);
  const char* const bands[3] = {"Duovel 2.4 (2400 - 2483MHz)", "Duovel 2.4 (2400 - 2483MHz)", "Duovel 900 (863 - 870MHz)"};
  // With two receivers the third label and indicator stay null, which timerCallback relies on to
  // skip them.
  const int receivers = isVestra() ? 2 : 3;
  for (int k = 0; k < receivers; ++k) {
    Row* r = new Row();
    idLabels[k] = new Label(ids[k].data, false, 10, Font_Enum(0));
    r->addComponent(idLabels[k]);
    indicators[k] = new Buttonbox(nullptr, &Images::WaitSmall, Font_Enum(0));
    // Starts hidden; timerCallback decides when it shows.
    indicators[k]->setVisible(false);
    r->addComponent(indicators[k]);
    r->addComponent(new Label(bands[k], true, 10, Font_Enum(3)));
    r->disableFocus(true);
    addComponent(r);
  }
  addComponent(new Spacer(0, 10));
  // The order table has no count and ends with 255, so that entry must stay last. Each value
  // indexes both the name table and the processor records; slot 7 is left out on a Vestra.
  for (const uint8_t* slot = MCU_ID_ORDER; *slot != 255; ++slot) {
    if (*slot == 7 && isVestra()) continue;
    Row* r = new Row();
    r->addComponent(new Label(MCU_ID_STR[*slot], false, 10, Font_Enum(1)));
    String value;
    processorText(value, *slot);
    r->addComponent(new Label(value.data, true, 10, Font_Enum(0)));
    r->disableFocus(true);
    addComponent(r);
  }
  // A negative index means nothing had the focus, so none is set.
  if (focused >= 0) setFocus(true, focused);
}

// Changes text and visibility of the existing widgets only, so focus and layout stay as they are.
bool FormInfo::timerCallback() {
  String ids[3];
  identities(ids);
  // The lowest bit flips whenever the timestamp advances by one, which makes the indicators blink.
  const bool odd = Config::getTimestamp() & 1;
  // Same order as the rows: the two 2.4 receivers first, then the 900 one.
  const uint16_t timeouts[3] = {packetTimeout1, packetTimeout2, packetTimeout900};
  for (int k = 0; k < 3; ++k) {
    if (!idLabels[k]) continue;
    idLabels[k]->text.assign(ids[k]);
    // The wait mark needs both an odd timestamp and a timeout of at least 2000: at 1999 it stays
    // hidden, at 2000 it starts to blink.
    indicators[k]->setVisible(odd && timeouts[k] >= 2000);
  }
  return true;
}

// The service keys look at the code first. A key they take never reaches the normal handling, and
// the one that completes the sequence rebuilds the page in the extended view.
bool FormInfo::buttonClicked(ButtonCode code, int count) {
  bool complete = false;
  if (service.take(code, &complete)) {
    if (complete) buildMenu(true);
    return true;
  }
  if (Form::buttonClicked(code, count)) return true;
  if (code == BUTTON_F5 || code == BUTTON_ESC) {
    Form::removeForm();
    return true;
  }
  return false;
}

// ---- FormTimerOptions --------------------------------------------------------------------------

Form* FormTimerOptions::instance(void*) { return new FormTimerOptions(); }

// Shows when the timers are reset. The list order none, short, all is also the stored meaning,
// because selectedIndexChanged writes the index into the model; reordering the names would change
// existing settings.
FormTimerOptions::FormTimerOptions() {
  setTitle(&locale.get(MSG_TIMERS));
  setButton(2, SOFTKEY_TEXT, &locale.get(MSG_CLEAR));
  setButton(4, SOFTKEY_TEXT, &locale.get(MSG_OK));
  const int names[3] = {MSG_NONE, MSG_SHORT_RESET, MSG_ALL};
  for (int i = 0; i < 3; ++i) resetNames[i] = new String(locale.get(names[i]));
  addComponent(new Spacer(0, 10));
  addLabel(this, locale.get(MSG_RESET_AT_POWER_UP).data, Font_Enum(1));
  Row* r = new Row();
  r->addComponent(new Label(locale.get(MSG_RESET_TYPE).data, false, 10, Font_Enum(0)));
  resetBox = new Selectbox(resetNames, 3, Font_Enum(0), true);
  Model* m = config.getModel();
  m->startEditing();
  // The stored value is shown before the callback is attached, so loading it cannot write the
  // model back.
  resetBox->setIndex(timersetup::resetChoice(m->timeReset));
  m->finishEditing(false);
  resetBox->setChangeCallback(&selectedIndexChanged, this);
  r->addComponent(resetBox);
  addComponent(r);
}

// The box was given the resetNames array, so it has to go before the strings it points to.
FormTimerOptions::~FormTimerOptions() {
  clearComponents();
  for (String* s : resetNames) delete s;
}

void FormTimerOptions::selectedIndexChanged(void* context, FormComponent*) {
  auto* f = static_cast<FormTimerOptions*>(context);
  // A negative index means no choice, and the model keeps its value.
  if (f->resetBox->selected < 0) return;
  Model* m = config.getModel();
  m->startEditing();
  m->timeReset = f->resetBox->selected;
  m->finishEditing(true);
}

void FormTimerOptions::modelTimeText(String& out, uint64_t ms) { timersetup::modelTimeText(ms, &out); }

// The base form gets the key first, so an open box can use it before it closes the screen.
bool FormTimerOptions::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  switch (code) {
    case BUTTON_F5:
    case BUTTON_ESC:
      Form::removeForm();
      return true;
    case BUTTON_F3: {
      FormManager* fm = FormManager::instance();
      // The second argument makes addForm wait for the answer; without that, formResult would be
      // read before the user had chosen.
      fm->addForm(new FormYesNo(&locale.get(MSG_APPLY_CHANGES), nullptr, nullptr, 0, false, 0), true);
      if (fm->formResult) {
        Model* m = config.getModel();
        m->startEditing();
        m->modelTimeMs = 0;
        m->finishEditing(true);
      }
      // The key counts as handled even when the question is answered with no.
      return true;
    }
    default:
      return false;
  }
}

// Draws the model time over the finished form, placed from the bottom upwards. The time is read
// anew on each draw, so it needs no label.
void FormTimerOptions::printForm(DisplayAdapter* s) {
  Form::printForm(s);
  const int H = s->height();
  const Image& down = Images::ButtonDownData;
  // The picture is 22 high and starts 27 above the bottom, leaving 5 free below it.
  s->drawBitmap(down.data, (s->width() - down.width) / 2, H - 27, down.width, down.height, uint8_t(255), down.format);
  Model* m = config.getModel();
  m->startEditing();
  // Copied inside the editing bracket, so that formatting and drawing happen after it is closed.
  const uint64_t ms = m->modelTimeMs;
  m->finishEditing(false);
  String time;
  modelTimeText(time, ms);
  const Font_Enum big = Font::getFont(5), medium = Font::getFont(2);
  useColor(COLOR_TEXT);
  // The time ends a third of the height above the key picture: with a height of 270 its lower edge
  // is at 270 - 27 - 90 = 153. The caption then sits directly on top of it.
  const int timeTop = H - 27 - H / 3 - Font::getFontHeight(big);
  drawTextCentred(s, time.data, timeTop, big);
  drawTextCentred(s, locale.get(MSG_MODEL_TIME).data, timeTop - Font::getFontHeight(medium), medium);
}

// ---- FormSensorTransmitter ---------------------------------------------------------------------

Form* FormSensorTransmitter::instance(void*) { return new FormSensorTransmitter(config.getModel()); }

// Keeps the model it was opened with, so later writes go there even if config.getModel() would
// return another. The rows must exist before setValues can fill them.
FormSensorTransmitter::FormSensorTransmitter(Model* m) : model(m) {
  setTitle(&locale.get(MSG_SENSOR_TX));
  setButton(4, SOFTKEY_TEXT, &locale.get(MSG_OK));
  noYes[0] = new String(locale.get(MSG_NO));
  noYes[1] = new String(locale.get(MSG_YES));
  buildMenu();
  setValues();
}

// Clears the rows first because alarmsBox uses the noYes strings.
FormSensorTransmitter::~FormSensorTransmitter() {
  clearComponents();
  for (String* s : noYes) delete s;
}

void FormSensorTransmitter::buildMenu() {
  // Change callbacks that arrive while the rows are being built are ignored by
  // selectedIndexChanged; otherwise half-built boxes could be stored.
  loading = 1;
  Row* r = new Row();
  r->addComponent(new Label(locale.get(MSG_LOG_ALARMS).data, false, 10, Font_Enum(0)));
  alarmsBox = new Selectbox(noYes, 2, Font_Enum(0), true);
  alarmsBox->setChangeCallback(&selectedIndexChanged, this);
  r->addComponent(alarmsBox);
  addComponent(r);
  addComponent(new Spacer(0, 8));
  addLabel(this, locale.get(MSG_LOG_CONTROLS).data, Font_Enum(0));
  for (int i = 0; i < 4; ++i) {
    r = new Row();
    char number[16];
    snprintf(number, sizeof number, "%d)", i + 1);
    r->addComponent(new Label(number, false, 10, Font_Enum(3)), 50);
    r->addComponent(new Label(locale.get(MSG_CONTROL).data, false, 10, Font_Enum(0)));
    // The box gets the address of the model's own switch entry, so the model must outlive this
    // form.
    controls[i] = new Inputbox(&model->saveControlSwitches[i], Font_Enum(0));
    controls[i]->setChangeCallback(&selectedIndexChanged, this);
    r->addComponent(controls[i]);
    addComponent(r);
  }
  loading = 0;
}

// Copies the model into the boxes. The loading flag keeps these assignments from being taken for
// user input and written back.
void FormSensorTransmitter::setValues() {
  loading = 1;
  model->startEditing();
  alarmsBox->setIndex(sensorsetup::logsAlarms(model) ? 1 : 0);
  for (int i = 0; i < 4; ++i) controls[i]->item = model->saveControlSwitches[i];
  model->finishEditing(false);
  loading = 0;
}

// Handles any of the five boxes the same way: it collects their whole state and applies it
// together, so the sender does not matter.
void FormSensorTransmitter::selectedIndexChanged(void* context, FormComponent*) {
  auto* f = static_cast<FormSensorTransmitter*>(context);
  if (f->loading) return;
  Model* m = f->model;
  m->startEditing();
  SwitchItem items[sensorsetup::kLoggedControls];
  // The form has four input boxes, so kLoggedControls must not exceed 4 or this reads past them.
  for (int i = 0; i < sensorsetup::kLoggedControls; ++i) items[i] = f->controls[i]->item;
  // Only index 1 means yes; no selection counts as no.
  sensorsetup::applyTransmitterLogging(m, f->alarmsBox->selected == 1, items);
  m->finishEditing(true);
}

bool FormSensorTransmitter::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  if (code == BUTTON_F5 || code == BUTTON_ESC) {
    Form::removeForm();
    return true;
  }
  return false;
}

// ---- FormDebugConfig ---------------------------------------------------------------------------

Form* FormDebugConfig::instance(void*) { return new FormDebugConfig(); }

// Lays out a table whose cells are filled by timerCallback. The rows are plain labels, so a
// refresh only replaces their text.
FormDebugConfig::FormDebugConfig() {
  setButton(4, SOFTKEY_TEXT, &locale.get(MSG_OK));
  setTitle(&locale.get(MSG_MENU));
  noYes[0] = new String(locale.get(MSG_NO));
  noYes[1] = new String(locale.get(MSG_YES));
  Row* r = new Row();
  r->addComponent(new Label("Backlit", false, 10, Font_Enum(0)));
  Selectbox* backlit = new Selectbox(noYes, 2, Font_Enum(0), true);
  backlit->setIndex(1);
  r->addComponent(backlit);
  addComponent(r);
  // A caption column is never narrower than its longest caption.
  auto widest = [](int16_t least, std::initializer_list<const char*> texts, Font_Enum font) {
    int w = least;
    // Adds 10 on each side of the text. With a least width of 130, a text of 100 needs 120 and
    // stays at 130, while one of 115 widens the column to 135.
    for (const char* t : texts) w = std::max(w, widget::textWidth(t, font) + 2 * 10);
    return int16_t(w);
  };
  const int16_t memoryColumn = widest(130, {"Memory Internal", "Memory External"}, Font_Enum(0));
  // Adds a caption with an empty value beside it and returns the value label, which the timer
  // fills later.
  auto memoryRow = [this, memoryColumn](const char* label) {
    Row* row = new Row();
    row->addComponent(new Label(label, false, 10, Font_Enum(0)), memoryColumn);
    Label* value = new Label("", false, 10, Font_Enum(0));
    row->addComponent(value, 210);
    row->disableFocus(true);
    addComponent(row);
    return value;
  };
  internalRam = memoryRow("Memory Internal");
  externalRam = memoryRow("Memory External");
  const char* const heads[5] = {"Inputs", "P1", "P2", "P3", "P4"};
  const char* const rows[4] = {"Value", "Missing", "L-SW", "R-SW"};
  // The heading and the row captions use different fonts. Taking the wider of the two results
  // gives both the same first column, so the columns line up.
  const int16_t firstColumn = std::max(widest(80, {heads[0]}, Font_Enum(3)),
                                       widest(80, {rows[0], rows[1], rows[2], rows[3]}, Font_Enum(0)));
  r = new Row();
  for (int c = 0; c < 5; ++c)
    r->addComponent(new Label(heads[c], false, 10, Font_Enum(3)), c == 0 ? firstColumn : 80);
  r->disableFocus(true);
  addComponent(r);
  for (int k = 0; k < 4; ++k) {
    r = new Row();
    r->addComponent(new Label(rows[k], false, 10, Font_Enum(0)), firstColumn);
    for (int c = 0; c < 4; ++c) {
      Label* l = new Label(k == 1 ? "-" : "", false, 10, Font_Enum(0));
      r->addComponent(l, 80);
      // The row Missing shows a fixed dash and has no entry in values, so the rows after it move
      // up by one: k 0, 2 and 3 become 0, 1 and 2.
      if (k != 1) values[k == 0 ? 0 : k - 1][c] = l;
    }
    r->disableFocus(true);
    addComponent(r);
  }
  // Fills the cells at once instead of leaving them empty until the first timer call. It must come
  // last, since it uses the labels made above without a null check.
  timerCallback();
}

FormDebugConfig::~FormDebugConfig() {
  clearComponents();
  for (String* s : noYes) delete s;
}

bool FormDebugConfig::timerCallback() {
  // First control of each table row; four follow on from it. Row 1, column 2 thus shows control 8
  // + 2 = 10 under P3.
  const int first[3] = {0, 8, 12};
  for (int k = 0; k < 3; ++k)
    for (int c = 0; c < 4; ++c) {
      // Twelve characters hold the longest 32-bit value, -2147483648, with its terminator.
      char number[12];
      snprintf(number, sizeof number, "%d", config.controls.item(first[k] + c).rawValue);
      values[k][c]->text.assign(number);
    }
  String text;
  fillIntRam(text, "");
  internalRam->text.assign(text);
  // The string is reused, so the internal figures are removed before the external ones are
  // written.
  text.clear();
  fillExtRam(text, "");
  externalRam->text.assign(text);
  return true;
}

bool FormDebugConfig::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  if (code == BUTTON_F5 || code == BUTTON_ESC) {
    Form::removeForm();
    return true;
  }
  return false;
}
