/*
 * Provides the common form for gyro channels and the governor, plus the two small forms that
 * choose the channel range and draw the extra lines. Each channel whose function exists gets an
 * info row with the live control value and an edit row with gain, tuning switch, tuning value and
 * scope. Settings are kept per control position, so timerCallback polls the control and has
 * setValues reload the boxes when the position or flight mode changes. Edits go back through
 * selectedIndexChanged to the position and mode then shown. Each subclass calls timerCallback in
 * its constructor to get the first fill.
 */
#include "tuning/formgyro.h"

#include <algorithm>

#include "menus/gyrogovernor.h"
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
#include "ui/textcomponents.h"

namespace {

enum : int {
  kGyOk = 10,
  kGyPercent = 26,
  kGyGyroTitle = 339,
  kGyGovernorTitle = 342,
  kGyPosition = 343,
  kGyTuning = 469,
};
constexpr uint8_t kGyHelp = 32;

}  // namespace

// Records a block for each channel from first to last, both included, even when its function is
// missing. Code that walks the blocks must therefore test exists, because a missing channel has no
// widgets.
FormGyroChannels::FormGyroChannels(int titleId, int first, int last)
    : model(config.getModel()), title_(text(titleId)), ok_(text(kGyOk)), percent_(text(kGyPercent)) {
  buttons[4] = {KEY_TEXT, &ok_};
  setHelp(kGyHelp);
  setTitle(&title_);
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  if (!model) return;
  shownFlightMode = int16_t(model->currentFlightMode);
  model->startEditing();
  for (int c = first; c <= last; ++c) {
    Block& b = blocks[blockCount++];
    b.channel = c;
    ModelFunction* f = model->getFunctionById(gyrogov::functionCode(c), &b.function);
    b.exists = f != nullptr;
    if (f) {
      b.name.assign("[");
      b.name.append(f->label.data);
      b.name.append("]");
    }
  }
  model->finishEditing(false);
  if (first == gyrogov::kGovernor) content->addComponent(new Spacer(-1, 15));
  bool firstBlock = true;
  for (int i = 0; i < blockCount; ++i) {
    if (!blocks[i].exists) continue;
    // The gap goes before each block except the first one shown, so missing channels leave no
    // empty space.
    if (!firstBlock) content->addComponent(new Spacer(-1, 2));
    firstBlock = false;
    buildBlock(blocks[i]);
  }
}

void FormGyroChannels::buildBlock(Block& b) {
  int lo, hi, tlo, thi;
  // Gives two ranges for the channel: lo and hi for the gain box, tlo and thi for the tuning box.
  gyrogov::ranges(b.channel, &lo, &hi, &tlo, &thi);
  BigRow* info = new BigRow(4);
  // The position starts at the line's edge as the gain box below it; the tuning caption stands
  // over the tuning switch; the channel's name takes the rest of the line.
  b.positionLabel = new Label(text(kGyPosition), false, 0, FONT_14x18);
  info->addComponent(b.positionLabel, 90);
  b.live = new InputViewbox(4000, 0);
  info->addComponent(b.live, 25);
  info->addComponent(new Label(text(kGyTuning), false, 13, FONT_14x18), 80);
  info->addComponent(new Label(b.name.data, true, 0, FONT_14x18_BOLD), 125);
  // The info row only displays, so the focus moves between edit rows.
  info->disableFocus(true);
  content->addComponent(info);
  BigRow* edit = new BigRow(5);
  b.valueBox = new Intbox(int16_t(lo), int16_t(hi), 0, 1, 4, nullptr, FONT_14x18);
  b.valueBox->setToAppend(&percent_);
  edit->addComponent(b.valueBox, 75);
  // This cell stays empty for the bracketed number that printValueInEffect paints over it.
  edit->addComponent(new Spacer(55, 0), 55);
  b.switchBox = new Inputbox(nullptr, FONT_14x18);
  edit->addComponent(b.switchBox, 62);
  b.tuningBox = new Intbox(int16_t(tlo), int16_t(thi), 0, 1, 4, nullptr, FONT_14x18);
  b.tuningBox->setToAppend(&percent_);
  edit->addComponent(b.tuningBox, 75);
  b.scopeButton = new Buttonbox(&Images::Global);
  edit->addComponent(b.scopeButton, 50);
  // One callback is enough for the three boxes since it writes whole blocks; the casts give the
  // list a single element type.
  for (FormComponent* c : {static_cast<FormComponent*>(b.valueBox), static_cast<FormComponent*>(b.switchBox),
                           static_cast<FormComponent*>(b.tuningBox)}) {
    c->callback = selectedIndexChanged;
    c->callbackContext = this;
  }
  b.scopeButton->callback = globalLocalChanged;
  b.scopeButton->callbackContext = this;
  content->addComponent(edit);
}

void FormGyroChannels::setValues() {
  const uint8_t before = loading;
  loading = 1;
  model->startEditing();
  for (int i = 0; i < blockCount; ++i) {
    Block& b = blocks[i];
    // Only positions 0 to 2 have a setting, so a block with a higher number is left alone.
    if (!b.exists || b.position > 2) continue;
    String caption(text(kGyPosition));
    caption.append(' ');
    // Users count from one: position 0 reads as 1 and position 2 as 3.
    caption.append(char('1' + b.position));
    b.positionLabel->setLabel(caption);
    gyrogov::Setting s;
    // If the read fails, the boxes keep their numbers while caption and scope icon are still
    // updated.
    if (gyrogov::read(model, shownFlightMode, b.channel, b.function, b.position, &s)) {
      b.valueBox->setValue(int16_t(s.value), true);
      b.tuningBox->setValue(int16_t(s.tuning), true);
      b.switchBox->switchItem = s.tuningSwitch;
    }
    b.scopeButton->image = gyrogov::common(model, b.channel) ? &Images::Global : &Images::Single;
  }
  model->finishEditing(false);
  loading = before;
}

bool FormGyroChannels::timerCallback() {
  if (!model) return true;
  bool changed = false;
  model->startEditing();
  for (int i = 0; i < blockCount; ++i) {
    Block& b = blocks[i];
    ModelFunction* f = b.exists ? model->getFunction(b.function) : nullptr;
    if (!f) continue;
    // A function without an assigned control counts as 0, and its position follows from that.
    const int16_t v = f->control.isAssigned() ? f->control.getValue() : 0;
    b.live->setValue(v);
    const int p = gyrogov::controlPosition(v);
    // The live value is refreshed on each call, but the boxes are reloaded only on a change of
    // position or flight mode, so an edit in progress isn't overwritten at every tick.
    if (p != b.position) {
      b.position = p;
      changed = true;
    }
  }
  model->finishEditing(false);
  if (int16_t(model->currentFlightMode) != shownFlightMode) {
    shownFlightMode = int16_t(model->currentFlightMode);
    changed = true;
  }
  // Runs in the same call that changed position or mode, so the boxes never stay on the old
  // setting while edits already go to the new one.
  if (changed) setValues();
  return true;
}

void FormGyroChannels::selectedIndexChanged(void* context, FormComponent*) {
  auto* self = static_cast<FormGyroChannels*>(context);
  if (self->loading) return;
  Model* m = self->model;
  m->startEditing();
  for (int i = 0; i < self->blockCount; ++i) {
    const Block& b = self->blocks[i];
    if (!b.exists || b.position > 2) continue;
    gyrogov::Setting s;
    s.value = b.valueBox->value;
    s.tuning = b.tuningBox->value;
    s.tuningSwitch = b.switchBox->switchItem;
    gyrogov::write(m, self->shownFlightMode, b.channel, b.function, b.position, s);
  }
  m->finishEditing(true);
}

void FormGyroChannels::globalLocalChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormGyroChannels*>(context);
  auto* button = static_cast<Buttonbox*>(sender);
  if (self->loading || !button->selected) return;
  // Reset before the question, so the click isn't handled a second time if the answer is no.
  button->selected = 0;
  for (int i = 0; i < self->blockCount; ++i) {
    Block& b = self->blocks[i];
    // The sender is matched by pointer to find the channel it belongs to.
    if (!b.exists || b.scopeButton != button) continue;
    if (button->image == &Images::Single && !tuneform::askGoingGlobal()) return;
    self->model->startEditing();
    const bool common = gyrogov::flipCommon(self->model, self->shownFlightMode, b.channel, b.function);
    self->model->finishEditing(true);
    button->image = common ? &Images::Global : &Images::Single;
    // The values that apply may differ after the flip, so all blocks are read again.
    self->setValues();
  }
}

bool FormGyroChannels::buttonClicked(ButtonCode code, int) {
  if (code != BTN_F5 && code != BTN_ESC) return false;
  removeForm();
  return true;
}

int FormGyroChannels::valueInEffect(const Block& b) {
  model->startEditing();
  const ModelFunction* f = model->getFunction(b.function);
  const int v = f ? f->curvePercent : 0;
  model->finishEditing(false);
  // The governor's range of -100 to 100 is shown as 0 to 100: -100 gives 0, 0 gives 50 and 100
  // gives 100. The division drops fractions, so 25 gives 62.
  return b.channel == gyrogov::kGovernor ? v / 2 + 50 : v;
}

void FormGyroChannels::printValueInEffect(DisplayAdapter* a, const Block& b, int x) {
  // In the edit row's empty cell beside the value box, a pixel below the row's top; inside the
  // list's area only, and on the row's focus bar in the bar's text colour.
  const BigRow* row = static_cast<const BigRow*>(b.valueBox->parent);
  // Clear of the value box's cell, whose focus bar would take the bracket's edge.
  if (content) x = std::max(x, content->padding + row->slotWidths[0] + 2);
  const int y = rowY(row) + 1;
  // The number is drawn only if its full height fits, so a row scrolled partly out of view shows
  // none.
  if (y < 1 || y + Font::getFontHeight(FONT_14x18) > int(height)) return;
  String t("(");
  t.int2string(valueInEffect(b), 0, 4, '.', false);
  t.append(")");
  // The text's position and width are passed so that the colour suits the background it lands on.
  Form::setColor(a, textRoleOver(row, x, Font::getFontWidth(FONT_14x18, t.data, -1)));
  a->string(x, y, t, FONT_14x18);
  // Callers go on to draw lines and expect this colour, so it is set back.
  Form::setColor(a, ColorRole(1));
}

// ---- Gyros

Form* FormGyro2::instance(void*) { return new FormGyro2(); }

FormGyro2::FormGyro2() : FormGyroChannels(kGyGyroTitle, 0, gyrogov::kGyros - 1) { timerCallback(); }

void FormGyro2::printForm(DisplayAdapter* a) {
  Form::setColor(a, ColorRole(1));
  int shown = 0, present = 0;
  // Counted first so that the last block gets no separator: with three present, lines follow the
  // first and second.
  for (int i = 0; i < blockCount; ++i) present += blocks[i].exists ? 1 : 0;
  for (int i = 0; i < blockCount; ++i) {
    if (!blocks[i].exists) continue;
    printValueInEffect(a, blocks[i], 77);
    // The separator lies in the gap below the block's edit row, as the rows stand.
    FormComponent* row = blocks[i].valueBox->parent;
    const int lineY = rowY(row) + int(row->getHeight());
    // Rows move when the list scrolls, so a separator outside the visible height is skipped.
    if (shown + 1 < present && lineY >= 0 && lineY < int(height)) a->line(0, lineY, width, lineY);
    ++shown;
  }
  // 130 is the value box's 75 plus the 55 of the empty cell, so the line runs just before the
  // switch column.
  a->line(130, 0, 130, height);
}

// ---- Governor

Form* FormGovernor::instance(void*) { return new FormGovernor(); }

// First and last channel are the same, which leaves exactly one block, blocks[0], for printForm.
FormGovernor::FormGovernor() : FormGyroChannels(kGyGovernorTitle, gyrogov::kGovernor, gyrogov::kGovernor) {
  timerCallback();
}

void FormGovernor::printForm(DisplayAdapter* a) {
  Form::setColor(a, ColorRole(1));
  if (blocks[0].exists) printValueInEffect(a, blocks[0], 77);
  a->line(130, 0, 130, height);
}
