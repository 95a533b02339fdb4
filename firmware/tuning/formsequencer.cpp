/*
 * Draws three neighbouring sequencers as graphs and edits the points of the selected one with the
 * boxes in the bottom rows. The time box is the cursor: updateSequence() selects the point nearest
 * to it and loads that point's value, and a change of the value box goes back to the same point
 * through selectedIndexChanged(). The loading flag makes that callback ignore changes that come
 * from the code itself. Sequencer data is used only between startEditing() and finishEditing(),
 * and a pointer from current() is not kept beyond that pair. Painting also calls updateSequence(),
 * so the selection follows the time box without a key press.
 */
#include "tuning/formsequencer.h"

#include <initializer_list>

#include "menus/menutable.h"
#include "menus/setupstep.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "tuning/flightscope.h"
#include "tuning/formsequenceradvanced.h"
#include "ui/display.h"
#include "ui/font.h"
#include "ui/formmanager.h"
#include "ui/buttonbox.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/link.h"
#include "ui/row.h"

namespace {
enum : int { TXT_SEQ_TITLE = 497, TXT_SEQ_SWITCH = 140, TXT_SEQ_TIME = 511, TXT_SEQ_ADVANCED = 463 };
constexpr uint8_t kSeqHelpPage = 61;
// A slot is a 61 pixel box plus a gap of 10. Three slots make 213, the height at which printForm()
// draws the time axis. The 61, 210 and 213 there are plain numbers and must change together with
// this one.
constexpr int kSeqSlotHeight = 71;
}  // namespace

Form* FormSequencer::instance(void*) { return new FormSequencer(); }

FormSequencer::FormSequencer() : model(config.getModel()) {
  setTitle(&text(TXT_SEQ_TITLE));
  helpPage = kSeqHelpPage;
  setButton(0, SOFTKEY_IMAGE, &Images::ButtonDown);
  setButton(1, SOFTKEY_IMAGE, &Images::ButtonUp);
  setButton(2, SOFTKEY_IMAGE, &Images::Add);
  setButton(3, SOFTKEY_IMAGE, &Images::Delete);
  setButton(4, SOFTKEY_TEXT, &text(MSG_OK));
  rows[0] = new Row();
  rows[0]->addComponent(new Label(text(TXT_SEQ_SWITCH).data, false, 5, Font_Enum(0)));
  switchBox = new Inputbox(nullptr, Font_Enum(0));
  rows[0]->addComponent(switchBox, 80);
  rows[0]->addComponent(new Spacer(0, 0));
  rows[0]->addComponent(new Label(text(TXT_SEQ_TIME).data, true, 0, Font_Enum(0)));
  // The box counts tenths of a second and shows one decimal, so the limit of 9999 reads as 999.9.
  timeBox = new Intbox32(0, 9999, 0, 1, 5, &locale.get(LocaleMessages(TXT_SECONDS)), Font_Enum(0));
  timeBox->setDecimals(1);
  timeBox->setOption(Intbox32::HIDE_ICON, true);
  // The number boxes take the width of their digits; the spacer gives up the rest.
  rows[0]->addComponent(timeBox);
  rows[0]->addComponent(new Label(text(TXT_VALUE).data, false, 0, Font_Enum(0)));
  valueBox = new Intbox32(-125, 125, 0, 1, 4, &locale.get(LocaleMessages(TXT_PERCENT)), Font_Enum(0));
  valueBox->setOption(Intbox32::HIDE_ICON, true);
  rows[0]->addComponent(valueBox);
  addComponent(rows[0]);
  rows[1] = new Row();
  advancedLink = new LinkSmall(text(TXT_SEQ_ADVANCED), false, 5, Font_Enum(1));
  rows[1]->addComponent(advancedLink);
  addComponent(rows[1]);
  // The three boxes share one callback, which tells them apart by the sender.
  for (FormComponent* c : {static_cast<FormComponent*>(switchBox), static_cast<FormComponent*>(timeBox),
                           static_cast<FormComponent*>(valueBox)})
    c->setChangeCallback(&selectedIndexChanged, this);
  setValues();
  checkButtons();
}

Sequencer* FormSequencer::current() { return model->getSequencer(selectedSequencer); }

// Fills the switch box only. The time box keeps its place when another sequencer is selected, and
// the value box is loaded by updateSequence() once a point is selected.
void FormSequencer::setValues() {
  scope::Loading guard(loading);
  model->startEditing();
  if (Sequencer* s = current()) switchBox->item = s->seqSwitch;
  model->finishEditing(false);
}

// Writes a box change to the model at once. A change of the time box stores nothing and ends with
// finishEditing(false); it only moves the cursor, and the next updateSequence() selects the point
// for it.
void FormSequencer::selectedIndexChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormSequencer*>(context);
  if (!self || self->loading) return;
  Model* m = self->model;
  m->startEditing();
  Sequencer* s = self->current();
  // Only what changed: the switch from its own box, a point's value from the value box.
  if (s && sender == self->switchBox) s->seqSwitch = self->switchBox->item;
  if (s && sender == self->valueBox) seqedit::setValue(*s, self->selectedPoint, self->valueBox->value);
  m->finishEditing(s && (sender == self->switchBox || sender == self->valueBox));
}

// Brings selectedPoint, the value box and the time box in line with each other. It runs on each
// paint and after the softkeys that move, insert or remove.
void FormSequencer::updateSequence() {
  scope::Loading guard(loading);
  model->startEditing();
  Sequencer* s = current();
  if (!s) {
    model->finishEditing(false);
    return;
  }
  const int nearest = seqedit::nearest(*s, timeBox->value);
  // The value box is loaded only when the selection moves to another point. Between points it
  // keeps what the user entered, which is the value BUTTON_F3 inserts. A negative index means no
  // point, and the box then stays as it is.
  if (nearest != selectedPoint) {
    selectedPoint = nearest;
    if (nearest >= 0) valueBox->setValue(seqedit::value(*s, nearest), true);
  }
  // followRun() works on a copy, so the time box is set only if the time really moved. The point
  // nearest to a moved time is selected on the next call.
  int t = timeBox->value;
  seqedit::followRun(*s, follow, &t);
  if (t != timeBox->value) timeBox->setValue(t, true);
  model->finishEditing(false);
}

void FormSequencer::checkButtons() {
  model->startEditing();
  Sequencer* s = current();
  setButton(0, selectedSequencer < Model::kSequencers - 1 ? SOFTKEY_IMAGE : SOFTKEY_IMAGE_DISABLED, &Images::ButtonDown);
  setButton(1, selectedSequencer > 0 ? SOFTKEY_IMAGE : SOFTKEY_IMAGE_DISABLED, &Images::ButtonUp);
  // The offers depend on the cursor time as well as on the selected point, so they can change
  // while no key is pressed.
  const seqedit::Offers offers = seqedit::offers(s, selectedPoint, timeBox->value);
  const bool add = offers.add, del = offers.remove;
  model->finishEditing(false);
  setButton(2, add ? SOFTKEY_IMAGE : SOFTKEY_IMAGE_DISABLED, &Images::Add);
  setButton(3, del ? SOFTKEY_IMAGE : SOFTKEY_IMAGE_DISABLED, &Images::Delete);
}

// Refreshes the softkeys regularly, because updateSequence() can move the time box during a paint.
bool FormSequencer::timerCallback() {
  checkButtons();
  return true;
}

// The base form gets the key first. Cases that break go on to updateSequence() and checkButtons()
// at the end; cases that return skip both.
bool FormSequencer::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  switch (code) {
    case BUTTON_F1:
      if (selectedSequencer < Model::kSequencers - 1) {
        ++selectedSequencer;
        // windowPosition is the slot, 0 to 2, that holds the selected sequencer. From 0, three
        // presses give selectedSequencer 1, 2, 3 and windowPosition 1, 2, 2, so the top slot then
        // shows index 3 - 2 = 1. It never exceeds selectedSequencer, which keeps the top index
        // from going negative.
        if (windowPosition < 2) ++windowPosition;
        // Forgetting the point forces updateSequence() to load the value box, even if the nearest
        // point of the new sequencer has the same index as the old one.
        selectedPoint = -1;
      }
      setValues();
      break;
    case BUTTON_F2:
      if (selectedSequencer > 0) {
        --selectedSequencer;
        if (windowPosition > 0) --windowPosition;
        selectedPoint = -1;
      }
      setValues();
      break;
    case BUTTON_F3: {
      model->startEditing();
      Sequencer* s = current();
      if (s) seqedit::insert(*s, timeBox->value, valueBox->value);
      model->finishEditing(true);
      break;
    }
    case BUTTON_F4: {
      if (selectedPoint < 0) return true;
      model->startEditing();
      if (Sequencer* s = current()) seqedit::remove(*s, selectedPoint);
      model->finishEditing(true);
      break;
    }
    case BUTTON_F5:
    case BUTTON_ESC:
      removeForm();
      return true;
    case BUTTON_ENTER:
      // Enter counts only while the row with the advanced link has the focus.
      if (rows[1]->hasFocus() || rows[1]->hasFocusInside()) {
        FormManager::instance()->addForm(new FormSequencerAdvanced(model, selectedSequencer), true);
        // The advanced form may have reset the sequencer: the switch box shows it again.
        setValues();
        checkButtons();
        return true;
      }
      return false;
    default:
      return false;
  }
  updateSequence();
  checkButtons();
  return true;
}

// Opens its own editing pair, so the caller must have finished its own before the call.
void FormSequencer::printSlider(DisplayAdapter* s, int8_t index, int scroll, bool selected) {
  const int h = s->height(), w = s->width();
  const int ox = s->offsetX(), oy = s->offsetY();
  const int mid = h / 2;
  Form::setColor(s, selected ? COLOR_TEXT : COLOR_BACKGROUND);
  s->line(ox, oy, ox, oy + h - 1, 1);
  s->line(ox, oy + mid, ox + w - 1, oy + mid, 1);
  model->startEditing();
  const Sequencer* q = model->getSequencer(index);
  if (!q) {
    model->finishEditing(false);
    return;
  }
  Form::setColor(s, selected ? COLOR_ACCENT : COLOR_BACKGROUND);
  // The curve starts at time 0 on the middle line, shifted left by the scroll.
  int px = -scroll, py = mid;
  for (int j = 0; j < seqedit::count(*q); ++j) {
    // One tenth of a second is 5 pixels, matching the axis with 50 pixels a second: time 20 lies
    // at x = 100 before scrolling, under the mark for 2.
    const int x = 5 * seqedit::time(*q, j) - scroll;
    // In the 61 pixel box mid is 30, and 125 / 6 gives 20, so values of -125 to 125 stay between y
    // = 10 and y = 50.
    const int y = mid - seqedit::value(*q, j) / 6;
    if (selected && j == selectedPoint) s->circle(ox + x, oy + y, 4);
    else s->filledRectangle(ox + x - 2, oy + y - 2, 5, 5);
    s->line(ox + x, oy + y, ox + px, oy + py, 1);
    px = x;
    py = y;
  }
  model->finishEditing(false);
}

void FormSequencer::printForm(DisplayAdapter* s) {
  const int W = s->width(), H = s->height();
  const int ox = s->offsetX(), oy = s->offsetY();
  Form::setColor(s, COLOR_ROW);
  s->filledRoundedRectangle(ox, oy, W, H, 5);
  const int rowsHeight = getComponentsHeight();
  DisplayAdapter bottom(s);
  bottom.setDimensions(0, H - rowsHeight, W, rowsHeight);
  Form::printForm(&bottom);
  // Must come before the graphs, so that scroll, cursor and highlighted point all belong to the
  // same time.
  updateSequence();

  DisplayAdapter graph(s);
  graph.setDimensions(5, 5, W - 10, H - 10);
  const int gx = graph.offsetX(), gy = graph.offsetY(), gw = graph.width();
  const int scroll = scrollFor(timeBox->value), cursor = cursorFor(timeBox->value);
  const Font_Enum f1 = Font::getFont(1), f0 = Font::getFont(0), f3 = Font::getFont(3);
  for (int i = 0; i < 3; ++i) {
    const int index = selectedSequencer - windowPosition + i;
    model->startEditing();
    const Sequencer* q = model->getSequencer(index);
    String label(q ? q->label.data : "");
    const int output = q ? q->output : 0;
    model->finishEditing(false);
    // Indexes rise from slot to slot, so the first one without a sequencer ends the list.
    if (!q) break;
    const int r = kSeqSlotHeight * i;
    if (i == windowPosition) {
      Form::setColor(s, COLOR_BACKGROUND);
      s->filledRoundedRectangle(gx + 1, gy + r + 1, 118, 59, 5);
      Form::setColor(s, COLOR_ACCENT);
      s->roundedRectangle(gx, gy + r, 120, 61, 5);
      Form::setColor(s, COLOR_TEXT);
      graph.drawBitmap(Images::EditIcon.data, 100, r + 5, Images::EditIcon.width, Images::EditIcon.height,
                       uint8_t(255), Images::EditIcon.format);
    }
    Form::setColor(s, COLOR_TEXT);
    String name("Q");
    name.int2string(index + 1, 0, 0, '.', false);
    s->string(gx + 5, gy + r + 5 + Font::getFontAscend(f1) - Font::getFontHeight(f1), name.data, f1);
    s->string(gx + 5, gy + r + 5 + Font::getFontAscend(f1), label.data, f0);
    String value;
    // An output of 4000 is shown as 100%.
    value.int2string(output / 40, 0, 4, '.', false);
    value.append("%");
    s->string(gx + 50, gy + r + 10, value.data, f3);
    DisplayAdapter box(&graph);
    box.setDimensions(125, r, gw - 125, 61);
    printSlider(&box, int8_t(index), scroll, i == windowPosition);
  }
  Form::setColor(s, COLOR_TEXT);
  s->line(gx + 125 + cursor, gy, gx + 125 + cursor, gy + 210, 1);
  s->line(gx, gy + 213, gx + gw - 1, gy + 213, 1);
  for (int k = 0;; ++k) {
    const int x = 125 + 50 * k - scroll;
    // x grows by 50 each turn, so this is what ends the loop.
    if (x > gw - 130) break;
    if (x > 125) s->line(gx + x, gy + 213, gx + x, gy + 221, 1);
    // Numbers may stand at the left edge, but marks may not: with scroll 0, second 0 gets its
    // number and no mark. With scroll 120, second 2 falls at -20 and is skipped, and second 3 is
    // the first one shown, at 30.
    if (50 * k - scroll >= 0) {
      String t;
      t.int2string(k, 0, 0, '.', false);
      s->string(gx + 127 + 50 * k - scroll, gy + 218, t.data, f3);
    }
  }
}
