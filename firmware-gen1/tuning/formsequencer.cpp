/*
 * Edits the model's sequencers, each a list of points with a time and a value, and draws two
 * neighbouring ones as scrolling strips. The time box is the centre of the main form:
 * updateSequence() finds the point nearest to it, loads that point's value and lets a running
 * sequence move the time, and checkButtons() then sets the keys to match. Access to a sequencer is
 * bracketed by startEditing() and finishEditing(), whose argument is true where the step may have
 * written. The loading flag keeps values set by the code from being taken for user input. The
 * advanced form edits label, output, path and options of the selected sequencer, after which the
 * main form reloads.
 */
#include "tuning/formsequencer.h"

#include <stdio.h>

#include "menus/tuneform.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/font.h"
#include "system-screens/formyesno.h"
#include "system-screens/systemhooks.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

namespace {

enum : int {
  kSqOk = 10,
  kSqDots = 25,
  kSqPercent = 26,
  kSqSeconds = 27,
  kSqClr = 41,
  kSqLabel = 138,
  kSqSwitch = 140,
  kSqValue = 149,
  kSqAdvanced = 463,
  kSqTitle = 497,
  kSqAdvancedTitle = 498,
  kSqOverwrite = 499,
  kSqCycling = 500,
  kSqPath = 501,
  kSqSymmetrical = 502,
  kSqAsymmetrical = 503,
  kSqFinish = 504,
  kSqReset = 508,
  kSqTime = 511,
};
constexpr int kSqLast = Model::kSequencers - 1;
constexpr int kSqColumn = 95;   // the time axis starts here
constexpr int kSqStripX = 100;  // the strips start here

const Image* sqOption(bool on) { return on ? &Images::ConfirmSmall : &Images::RejectSmall; }

// The unit is a text number, resolved here through text(). The callback is attached at once, so
// changes made while the form is being built are held off by the loading flag alone.
Intbox* sqBox(int lo, int hi, int digits, int unit, FormSequencer* form) {
  auto* box = new Intbox(int16_t(lo), int16_t(hi), 0, 1, uint8_t(digits), nullptr, FONT_14x18);
  box->setToAppend(text(unit));
  box->boxFlags |= Intbox::NO_LIST_ICON;
  box->callback = FormSequencer::selectedIndexChanged;
  box->callbackContext = form;
  return box;
}

}  // namespace

FormSequencer::FormSequencer()
    : model(config.getModel()), title_(text(kSqTitle)), ok_(text(kSqOk)), advanced_(text(kSqAdvanced)) {
  // selectedIndexChanged() returns at once while this is set, so filling the boxes cannot write
  // half-built values into the model.
  loading = 1;
  buttons[0] = {KEY_PICTURE, &Images::ButtonDown};
  buttons[1] = {KEY_PICTURE, &Images::ButtonUp};
  buttons[2] = {KEY_PICTURE, &Images::Add};
  buttons[3] = {KEY_PICTURE, &Images::Delete};
  buttons[4] = {KEY_TEXT, &ok_};
  setHelp(61);
  setTitle(&title_);
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  buildMenu();
  setValues();
  loading = 0;
  // Runs one timer step by hand, so the nearest point and the key states are right before the
  // first tick. It needs the boxes from buildMenu().
  timerCallback();
}

// Looks the sequencer up anew on each call, so the pointer follows the selection. Callers make the
// call between startEditing() and finishEditing() and allow for null where they dereference it.
Sequencer* FormSequencer::sequencer() { return model->getSequencer(selected); }

void FormSequencer::buildMenu() {
  // Keeps the top 98 pixels free for what printForm() draws by hand, which ends with the line at y
  // 95.
  content->addComponent(new Spacer(-1, 98));
  BigRow* row = new BigRow(6);
  // The line holds 310 pixels: the numbers get the room of their longest text ("999.9s",
  // "-125%"), the three captions share the rest (66, 37 and 45). A caption longer than its
  // share takes room the others leave; where that is not enough, the longer captions take
  // the small bold font.
  const char* captions[3] = {text(kSqSwitch), text(kSqTime), text(kSqValue)};
  const int margins[3] = {0, 0, 3};
  int widths[3] = {66, 37, 45};
  Font_Enum fonts[3] = {FONT_14x18, FONT_14x18, FONT_14x18};
  // The fonts are captured by reference, so the same call gives the new width once a caption has
  // been switched to the small font.
  auto need = [&](int i) { return Font::getFontWidth(fonts[i], captions[i], -1) + margins[i]; };
  const int room = widths[0] + widths[1] + widths[2];
  bool over = false;
  for (int i = 0; i < 3; ++i) over = over || need(i) > widths[i];
  if (over) {
    // Fonts change only if the total exceeds 148. Needs of 80, 30 and 30 add up to 140 and keep
    // the large font; 80, 30 and 40 add up to 150, so the first caption alone, being over its 66,
    // is made smaller.
    if (need(0) + need(1) + need(2) > room)
      for (int i = 0; i < 3; ++i)
        if (need(i) > widths[i]) fonts[i] = FONT_10x12_BOLD;
    // Measured again because the fonts may have changed. If even the small font does not fit, the
    // original shares stay.
    const int needed = need(0) + need(1) + need(2);
    if (needed <= room) {
      for (int i = 0; i < 3; ++i) widths[i] = need(i);
      // The first caption takes the remainder, so the three still add up to 148 and the boxes keep
      // their places: needs of 80, 30 and 30 become widths of 88, 30 and 30.
      widths[0] += room - needed;
    }
  }
  row->addComponent(new Label(captions[0], false, 0, fonts[0]), widths[0]);
  switchBox = new Inputbox(nullptr, FONT_14x18);
  switchBox->callback = selectedIndexChanged;
  switchBox->callbackContext = this;
  row->addComponent(switchBox, 56);
  row->addComponent(new Label(captions[1], true, margins[1], fonts[1]), widths[1]);
  // The time is held in whole tenths of a second and shown with one decimal, so 125 reads as 12.5.
  timeBox = sqBox(0, seqedit::kMaxTime, 5, kSqSeconds, this);
  timeBox->setDecimals(1);
  row->addComponent(timeBox, 55);
  row->addComponent(new Label(captions[2], false, margins[2], fonts[2]), widths[2]);
  valueBox = sqBox(-125, 125, 4, kSqPercent, this);
  row->addComponent(valueBox, 51);
  content->addComponent(row);
  advancedLink = new LinkSmall(advanced_, 300, FONT_14x18_BOLD);
  advancedLink->callback = advancedClicked;
  advancedLink->callbackContext = this;
  content->addComponent(advancedLink);
}

void FormSequencer::setValues() {
  // The earlier state is restored at the end instead of being cleared, because the constructor
  // calls this while it is still loading itself.
  const uint8_t before = loading;
  loading = 1;
  model->startEditing();
  if (Sequencer* s = sequencer()) switchBox->switchItem = s->seqSwitch;
  model->finishEditing(false);
  loading = before;
}

// All three boxes report here. The switch is stored whichever box changed, but the value only for
// its own box: after a change of time, current still names the point chosen for the old time until
// updateSequence() has run.
void FormSequencer::selectedIndexChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormSequencer*>(context);
  if (self->loading) return;
  Model* m = self->model;
  m->startEditing();
  Sequencer* s = self->sequencer();
  if (s) s->seqSwitch = self->switchBox->switchItem;
  if (s && sender == self->valueBox) seqedit::setValue(*s, self->current, self->valueBox->value);
  m->finishEditing(s != nullptr);
  self->updateSequence();
  self->checkButtons();
}

void FormSequencer::advancedClicked(void* context, FormComponent*) {
  auto* self = static_cast<FormSequencer*>(context);
  FormManager::instance(nullptr)->addForm(new FormSequencerAdvanced(self->model, self->selected), true);
  // A reset there empties the switch and the points.
  self->current = -1;
  // Resetting current makes updateSequence() reload the value box if it finds a point, even one
  // with the same index as before.
  self->setValues();
  self->updateSequence();
  self->checkButtons();
}

// Brings the boxes in line with the time. The value box is rewritten only when another point
// becomes the nearest, so repeated timer calls leave it alone, and without a point it keeps its
// number for the next insertion.
void FormSequencer::updateSequence() {
  const uint8_t before = loading;
  loading = 1;
  model->startEditing();
  if (Sequencer* s = sequencer()) {
    const int nearest = seqedit::nearest(*s, timeBox->value);
    if (nearest != current) {
      current = nearest;
      if (nearest >= 0) valueBox->setValue(seqedit::value(*s, nearest), true);
    }
    // followRun() works on a copy of the time, and the box is touched only if that copy has
    // changed.
    int t = timeBox->value;
    seqedit::followRun(*s, follow, &t);
    if (t != timeBox->value) timeBox->setValue(int16_t(t), true);
  }
  model->finishEditing(false);
  loading = before;
}

// Uses current and the time, so it has to run after updateSequence(). It changes just the kind of
// each key; buttonClicked() tests the ends of the list for itself.
void FormSequencer::checkButtons() {
  model->startEditing();
  const seqedit::Offers offers = seqedit::offers(sequencer(), current, timeBox->value);
  model->finishEditing(false);
  buttons[0].kind = selected < kSqLast ? KEY_PICTURE : KEY_PICTURE_INACTIVE;
  buttons[1].kind = selected > 0 ? KEY_PICTURE : KEY_PICTURE_INACTIVE;
  buttons[2].kind = offers.add ? KEY_PICTURE : KEY_PICTURE_INACTIVE;
  buttons[3].kind = offers.remove ? KEY_PICTURE : KEY_PICTURE_INACTIVE;
}

bool FormSequencer::buttonClicked(ButtonCode code, int) {
  switch (code) {
    case BTN_F1:
    case BTN_F2: {
      const bool down = code == BTN_F1;
      // At either end of the list the key counts as handled but changes nothing.
      if (down ? selected >= kSqLast : selected <= 0) return true;
      selected += down ? 1 : -1;
      // Puts the selection in the slot it moved towards, so the other slot shows the sequencer it
      // came from. Going down from index 2 gives 3 in the lower slot with 2 above; going back up
      // gives 2 in the upper slot with 3 below. Both slots thus stay within the list.
      lowerSlot = down ? 1 : 0;
      current = -1;
      setValues();
      break;
    }
    case BTN_F3:
      model->startEditing();
      if (Sequencer* s = sequencer()) seqedit::insert(*s, timeBox->value, valueBox->value);
      model->finishEditing(true);
      break;
    case BTN_F4:
      // Without a nearest point there is nothing to remove, and the negative index must not reach
      // remove().
      if (current < 0) return true;
      model->startEditing();
      if (Sequencer* s = sequencer()) seqedit::remove(*s, current);
      model->finishEditing(true);
      break;
    case BTN_F5:
    case BTN_ESC:
      removeForm();
      return true;
    default:
      return false;
  }
  updateSequence();
  checkButtons();
  return true;
}

bool FormSequencer::timerCallback() {
  updateSequence();
  checkButtons();
  return true;
}

// Draws one strip in its own coordinates. Zero is at y 20 and six percent take one pixel: 125 / 6
// truncates to 20, so 125 lands on y 0 and -125 on y 40, which just fills the 41 pixels of height.
void FormSequencer::printSlider(DisplayAdapter* a, int index, int scroll, bool isSelected) {
  constexpr int kZero = 20;
  model->startEditing();
  const Sequencer* q = model->getSequencer(index);
  if (!q) {
    // The early exit must close the bracket too, or startEditing() would be left without its
    // partner.
    model->finishEditing(false);
    return;
  }
  Form::setColor(a, isSelected ? ColorRole(1) : ColorRole(6));
  a->line(0, 0, 0, 40);
  a->line(0, kZero, int(a->width) - 1, kZero);
  // The first segment starts at time zero and value zero, so the curve rises or falls from there
  // to the first point.
  int px = -scroll, py = kZero;
  for (int j = 0; j < seqedit::count(*q); ++j) {
    const int x = seqedit::kPixelsPerTenth * seqedit::time(*q, j) - scroll;
    const int y = kZero - seqedit::value(*q, j) / 6;
    // The index in current belongs to the selected sequencer, so the other strip must not mark a
    // point with it.
    if (isSelected && j == current) a->circle(x, y, 4);
    else a->filledRectangle(x - 2, y - 2, 5, 5);
    a->line(px, py, x, y);
    px = x;
    py = y;
  }
  model->finishEditing(false);
}

void FormSequencer::printForm(DisplayAdapter* a) {
  updateSequence();
  const int w = int(a->width);
  const int t = timeBox->value;
  // Both strips and the time axis share one scroll offset, so equal times stand above each other.
  const int scroll = seqedit::scrollFor(t), cursor = seqedit::cursorFor(t);
  for (int slot = 0; slot < 2; ++slot) {
    const int index = selected - lowerSlot + slot;
    model->startEditing();
    const Sequencer* q = model->getSequencer(index);
    // Label and output are copied inside the bracket, so the drawing below can run after it is
    // closed. From then on q is only compared with null.
    String label(q ? q->label.data : "");
    const int output = q ? q->output : 0;
    model->finishEditing(false);
    if (!q) continue;
    const int y = 45 * slot;
    if (index == selected) {
      Form::setColor(a, ColorRole(6));
      a->filledRectangle(1, y + 1, 88, 41);
      Form::setColor(a, ColorRole(2));
      a->rectangle(0, y, 90, 43);
      a->bitmap(Images::EditIcon, 70, y + 2);
    }
    Form::setColor(a, ColorRole(1));
    char name[16], value[16];
    snprintf(name, sizeof name, "Q%d", index + 1);
    a->string(5, y + 2, name, FONT_14x18_BOLD);
    // The output has 40 steps to a percent, so 4000 prints as 100%. Four places leave room for
    // -125.
    snprintf(value, sizeof value, "%4d%%", output / 40);
    a->string(25, y + 7, value, FONT_10x12_BOLD);
    a->string(5, y + 24, label.data, FONT_14x18);
    DisplayAdapter strip(a);
    // The sub-adapter moves the origin to the strip, which is why printSlider() can count from
    // zero in either slot.
    strip.setDimensions(int16_t(kSqStripX), int16_t(6 + 45 * slot), uint16_t(w - kSqStripX), 41);
    printSlider(&strip, index, scroll, index == selected);
  }
  Form::setColor(a, ColorRole(1));
  // The cursor runs through both slots down to y 87, the last row of the lower frame (45 + 43 -
  // 1).
  a->line(kSqColumn + cursor, 0, kSqColumn + cursor, 87);
  // The loop ends at the right edge, not at a fixed second. With a scroll of 120, seconds 0 to 2
  // fall at -25, 25 and 75, left of the axis, and are skipped; second 3 at 125 is the first one
  // drawn.
  for (int second = 0;; ++second) {
    const int x = 50 * second - scroll + kSqColumn;
    if (x > w - 100) break;
    if (x < kSqColumn) continue;
    a->line(x, 40, x, 48);
    char number[12];
    snprintf(number, sizeof number, "%d", second);
    a->string(x + 2, 39, number, FONT_10x12_BOLD);
  }
  a->line(0, 95, w - 1, 95);
}

// ---- Advanced

FormSequencerAdvanced::FormSequencerAdvanced(Model* m, int index)
    : model(m ? m : config.getModel()), seq(nullptr), title_(text(kSqAdvancedTitle)), clr_(text(kSqClr)),
      ok_(text(kSqOk)) {
  loading = 1;
  buttons[1] = {KEY_PICTURE, &Images::ServoDisplay};
  buttons[2] = {KEY_TEXT, &clr_};
  buttons[4] = {KEY_TEXT, &ok_};
  setTitle(&title_);
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  model->startEditing();
  // This pointer is kept for the life of the form and used by the later handlers without a new
  // lookup, so the sequencer must stay where it is while the form is open.
  seq = model->getSequencer(index);
  const int outputs = seqedit::channels(model);
  channels_[0] = new String(text(kSqDots));
  channelCount = 1;
  // Channel n takes list position n, because the dots occupy position 0. A list index can
  // therefore serve directly as the output number. The list stops at 24 channels.
  for (int n = 1; n <= outputs && n < 25; ++n) {
    channels_[channelCount] = new String();
    const ModelServo* servo = model->getServo(n - 1);
    setServoLabel(model, servo ? servo->servoCode : 0, n - 1, channels_[channelCount]);
    ++channelCount;
  }
  model->finishEditing(false);
  // For an index without a sequencer the form removes itself before any box exists. The methods
  // below test seq before they touch a box or the sequencer.
  if (!seq) {
    removeForm();
    return;
  }
  paths_[0] = new String(text(kSqSymmetrical));
  paths_[1] = new String(text(kSqAsymmetrical));
  BigRow* first = new BigRow(3);
  char head[24];
  snprintf(head, sizeof head, "[ Q%d ]  ", index + 1);
  heading_.assign(head);
  first->addComponent(new Label(heading_, FONT_14x18_BOLD), 100);
  first->addComponent(new Label(text(kSqLabel), FONT_14x18), 80);
  labelBox = new Textbox(kLabelLength, FONT_14x18);
  labelBox->callback = selectedIndexChanged;
  labelBox->callbackContext = this;
  first->addComponent(labelBox, 130);
  content->addComponent(first);
  content->addComponent(new Spacer(-1, 15));
  // The list boxes are given the form's own string arrays, which the destructor frees.
  channelBox = new Selectbox(channels_, channelCount, FONT_14x18, false);
  pathBox = new Selectbox(paths_, 2, FONT_14x18, false);
  channelBox->padding = pathBox->padding = 4;
  cycleButton = new Buttonbox(&Images::RejectSmall);
  finishButton = new Buttonbox(&Images::RejectSmall);
  // The choice rows leave their lists the room of their longest entries.
  const struct {
    int label;
    FormComponent* box;
    ComponentCallback callback;
    int16_t labelWidth;
  } rows[4] = {{kSqOverwrite, channelBox, selectedIndexChanged, 175},
               {kSqPath, pathBox, selectedIndexChanged, 175},
               {kSqCycling, cycleButton, buttonChanged, 270},
               {kSqFinish, finishButton, buttonChanged, 270}};
  for (const auto& r : rows) {
    BigRow* row = new BigRow(2);
    row->addComponent(new Label(text(r.label), FONT_14x18), r.labelWidth);
    r.box->callback = r.callback;
    r.box->callbackContext = this;
    row->addComponent(r.box);
    content->addComponent(row);
  }
  setValues();
  loading = 0;
}

// Goes through the whole arrays, not just the filled part, so unused entries have to be null. That
// includes both path names after the early return in the constructor.
FormSequencerAdvanced::~FormSequencerAdvanced() {
  for (String*& s : channels_) delete s, s = nullptr;
  for (String*& s : paths_) delete s, s = nullptr;
}

void FormSequencerAdvanced::setValues() {
  if (!seq) return;
  const uint8_t before = loading;
  loading = 1;
  model->startEditing();
  labelBox->text.assign(seq->label.data);
  // An output number beyond the list, such as 12 with 9 entries, is shown as the dots; nothing is
  // written here.
  channelBox->setIndex(seq->outputNumber < channelCount ? seq->outputNumber : 0);
  pathBox->setIndex((seq->options & Sequencer::ASYMMETRIC) ? 1 : 0);
  cycleButton->image = sqOption(seq->options & Sequencer::CYCLE);
  finishButton->image = sqOption(seq->options & Sequencer::FINISH);
  model->finishEditing(false);
  loading = before;
}

// Label, path and output are handed over together, whichever of them changed, so all three boxes
// must hold current values.
void FormSequencerAdvanced::selectedIndexChanged(void* context, FormComponent*) {
  auto* self = static_cast<FormSequencerAdvanced*>(context);
  if (self->loading || !self->seq) return;
  self->model->startEditing();
  seqedit::writeAdvanced(*self->seq, self->pathBox->selectedIndex() > 0, self->labelBox->text.data,
                         self->channelBox->selectedIndex());
  self->model->finishEditing(true);
}

void FormSequencerAdvanced::buttonChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormSequencerAdvanced*>(context);
  if (!self->seq || !tuneform::takeClick(self->loading, 0, sender)) return;
  // Two buttons share this handler, so whatever is not the cycle button stands for the finish
  // option.
  const uint8_t bit = sender == self->cycleButton ? Sequencer::CYCLE : Sequencer::FINISH;
  self->model->startEditing();
  // Flips the one bit and leaves the other options as they are. The picture is then taken from the
  // stored bit, so the two cannot disagree.
  self->seq->options ^= bit;
  static_cast<Buttonbox*>(sender)->image = sqOption(self->seq->options & bit);
  self->model->finishEditing(true);
}

// Handles only the reset key itself; the others go to the shared key handling.
bool FormSequencerAdvanced::buttonClicked(ButtonCode code, int) {
  if (code != BTN_F3) return tuneform::monitorKeys(this, code);
  if (!seq) return true;
  String question(text(kSqReset));
  String title(labelBox->text);
  FormManager* manager = FormManager::instance(nullptr);
  // The dialog gets the addresses of two local strings, and its result is read right after the
  // call. Both rely on addForm() returning only once the dialog is closed.
  manager->addForm(new FormYesNo(&question, &title, nullptr, 0, false, 0), true);
  if (manager->result != 1) return true;
  model->startEditing();
  seqedit::reset(*seq, 0x80);
  model->finishEditing(true);
  // Shows the emptied state in the boxes; with loading set meanwhile, this does not write back to
  // the sequencer.
  setValues();
  return true;
}
