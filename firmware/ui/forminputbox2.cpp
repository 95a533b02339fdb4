/*
 * Drives the dialog from two inputs, the form timer and the keys, which both change `item` and
 * then call parseButtons() so that the soft keys match the new state. While `waiting` is set there
 * is no source yet: the timer looks for a moved control, or refreshes the live values if a
 * category's list is open. printForm() draws either the list or the overview. A click on a link
 * leaves the rebuilding of the list to the next printForm().
 */
#include "ui/forminputbox2.h"

#include "model/controldetect.h"

#include <stdlib.h>

#include "model/control.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "ui/font.h"
#include "ui/formmanager.h"
#include "ui/formyesno.h"
#include "ui/graphparts.h"
#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/switchassign.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/theme.h"

namespace {
enum : int {
  kMsgTitle = 134, kMsgMove1 = 135, kMsgMove2 = 136, kMsgMove3 = 137,
  kMsgSwitchOn = 245,
};
constexpr uint32_t kGrey = 0xFF777777;

}  // namespace

FormInputBox2::FormInputBox2(SwitchItem* source)
    : target(source), model(config.getModel()), controls(&config.controls),
      baselines(new int16_t[kControls]()) {
  if (source) item = *source;
  setTitle(&locale.get(kMsgTitle));
  // Both tests are needed: a logical source has source >= 0, a physical control has id > 0, and an
  // item with neither still waits for one.
  waiting = item.id <= 0 && item.source < 0;
  listShown = false;
  buildMenu();
  // Must come before timerCallback(): the array starts zeroed, so a control resting far from 0
  // would otherwise count as moved at once.
  takeBaselines();
  parseButtons();
  timerCallback();
}

FormInputBox2::~FormInputBox2() { delete[] baselines; }

int16_t FormInputBox2::readControl(int index) const {
  return readControlFor(item, *controls, index);
}

void FormInputBox2::takeBaselines() { takeControlBaselines(item, *controls, baselines); }

bool FormInputBox2::physicalProportionalKind() const {
  return switchassign::hasProportionalControl(item, *controls);
}

// assignMovedControl() fills the item itself; clearing `waiting` afterwards ends the search, so
// later movements no longer change the source.
bool FormInputBox2::detect() {
  if (!assignMovedControl(item, *controls, baselines)) return false;
  waiting = false;
  modified = true;
  parseButtons();
  return true;
}

bool FormInputBox2::timerCallback() {
  // Control movement counts only while the overview shows; with the list open the user is picking
  // a logical source instead.
  if (waiting && !listShown) detect();
  if (waiting && listShown && category != 0) refreshValues();
  // True makes FormManager::tick() redraw, which keeps the live values and the position markers
  // moving.
  return true;
}

int16_t FormInputBox2::sourceValue() { return switchassign::sourceValue(item); }

void FormInputBox2::clearAssignment() {
  waiting = true;
  modified = true;
  switchassign::clearSource(item, target, true);
  // Taken after the source is cleared, because the positions are read through `item`. Without new
  // start values the control just removed could be found again at once.
  takeBaselines();
}

void FormInputBox2::accept() {
  if (target) *target = item;
  removeForm();
}

void FormInputBox2::cancel() {
  if (modified) {
    FormManager* fm = FormManager::instance();
    // addForm() returns only after the question has closed, so formResult on the next line already
    // holds the answer.
    fm->addForm(new FormYesNo(&locale.get(MSG_APPLY_CHANGES), nullptr, nullptr, 0, false, 0), true);
    if (fm->formResult != 0 && target) *target = item;
  }
  removeForm();
}

bool FormInputBox2::buttonClicked(ButtonCode code, int count) {
  if (listShown && Form::buttonClicked(code, count)) return true;
  switch (code) {
    case BUTTON_F1:
      if (waiting) {
        listShown = !listShown;
        // Movements made while the list was open must not count once detection starts again.
        takeBaselines();
      } else if (item.isProportional() && (item.flags & SwitchItem::PROPORTIONAL_ALLOWED)) {
        item.flags ^= SwitchItem::FULL_RANGE;
        modified = true;
      } else {
        // For a switch the present position of the source becomes the switch point.
        switchassign::captureSwitchPoint(item, *controls);
        modified = true;
      }
      parseButtons();
      return true;
    case BUTTON_F2:
      if (waiting) return true;
      switchassign::stepMode(item, *controls);
      modified = true;
      parseButtons();
      return true;
    case BUTTON_F3:
      if (!waiting) {
        item.flags ^= SwitchItem::REVERSE;
        modified = true;
      }
      timerCallback();
      parseButtons();
      return true;
    case BUTTON_F4:
      if (!waiting) clearAssignment();
      timerCallback();
      parseButtons();
      return true;
    case BUTTON_F5:
    case BUTTON_ENTER: {
      const int row = focusedRow();
      // Row 0 of a category is the back link, so sources start at row 1.
      if (listShown && category != 0 && row > 0) {
        assignRow(row);
      } else if (listShown && category == 0 && row > 0) {
        // a category row: ENTER opened it through its link
      } else {
        accept();
      }
      return true;
    }
    // Goes back one level at a time: source rows, category list, overview, and only then cancel().
    case BUTTON_ESC:
      if (listShown) {
        if (category != 0) {
          category = 0;
          buildMenu();
        } else {
          listShown = false;
          takeBaselines();
        }
        parseButtons();
        return true;
      }
      cancel();
      return true;
    case BUTTON_UP:
    case BUTTON_DOWN:
      if (!waiting && switchassign::stepThreshold(item, code == BUTTON_UP)) modified = true;
      return true;
    case BUTTON_MENU:
      // Reporting MENU as used keeps FormManager::dispatchKey() from opening the help page or
      // closing all forms.
      return true;
    default:
      return false;
  }
}

void FormInputBox2::parseButtons() {
  switchassign::KeyState keys[5];
  switchassign::softKeys(item, waiting, listShown, *controls, keys);
  for (int i = 0; i < 5; ++i) {
    const SoftKeyType kind = SoftKeyType(keys[i].look);
    // An empty key gets a null text, and an icon wins over a message.
    if (keys[i].look == switchassign::LOOK_EMPTY)
      setButton(i, kind, static_cast<const String*>(nullptr));
    else if (keys[i].icon)
      setButton(i, kind, keys[i].icon);
    else
      setButton(i, kind, &locale.get(keys[i].message));
  }
}

void FormInputBox2::linkClicked(void* form, FormComponent* sender) {
  (void)sender;
  auto* self = static_cast<FormInputBox2*>(form);
  const int row = self->focusedRow();
  if (self->category == 0) {
    if (row < 0 || row >= kCategories) return;
    // Groups that are not offered leave no row, so the row number has to be translated through
    // rowCategories.
    self->category = self->rowCategories[row];
    self->refocusRow = int16_t(row);
  } else {
    self->category = 0;
  }
  // buildMenu() clears the components, among them the link whose callback is running here, so
  // printForm() does it later.
  self->rebuildPending = true;
}

void FormInputBox2::assignRow(int row) {
  // Row 1 gives entry 0. Row 0 or -1 wraps to a huge unsigned number and fails the range check
  // below.
  const unsigned n = unsigned(row - 1);
  if (n >= rowCodes.count) return;
  item.setSpecialFunc(int8_t(rowCodes[n]), 0, rowIds[n]);
  waiting = false;
  modified = true;
  listShown = false;
  parseButtons();
}

void FormInputBox2::printForm(DisplayAdapter* s) {
  const int W = s->width(), H = s->height();
  widget::useColor(COLOR_ROW);
  s->filledRoundedRectangle(s->offsetX(), s->offsetY(), W, H, 5);
  widget::useColor(COLOR_TEXT);
  graph::outline(s, 5, 5, W - 10, H - 10);
  if (rebuildPending) {
    rebuildPending = false;
    buildMenu();
    // Fills the new value boxes before they are drawn for the first time.
    timerCallback();
  }
  if (listShown) {
    DisplayAdapter inner(s);
    inner.setDimensions(5, 5, W - 12, H - 11);
    Form::printForm(&inner);
    return;
  }
  printOverview(s);
}

void FormInputBox2::printOverview(DisplayAdapter* s) {
  const int W = s->width(), H = s->height();
  widget::useColor(COLOR_TEXT);
  if (waiting) {
    const int lh = Font::getFontHeight(Font::getFont(2));
    drawTextCentred(s, locale.get(kMsgMove1).data, 15, Font::getFont(2));
    drawTextCentred(s, locale.get(kMsgMove2).data, 15 + lh, Font::getFont(2));
    drawTextCentred(s, locale.get(kMsgMove3).data, 15 + 2 * lh, Font::getFont(2));
  }
  const int divider = H * 11 / 20;
  graph::line(s, 10, divider, W - 10, divider);
  // Without a source there is no label or value to show, so only the ellipsis is drawn.
  if (item.id <= 0 && item.source < 0) {
    drawTextCentred(s, locale.get(MSG_ELLIPSIS).data, divider + 5, Font::getFont(2));
    return;
  }
  const int centre = W / 2;
  if ((item.flags & SwitchItem::THRESHOLD_MODE) || !isPhysical()) {
    if (!item.isProportional()) {
      String text;
      text.append(locale.get(kMsgSwitchOn));
      text.append(": \xC2\xAB ");
      text.int2string(FormInputBox2::percentHalfUp(item.value), 0, 0, '.', false);
      text.append("% \xC2\xBB");
      drawTextCentred(s, text.data, 15, Font::getFont(1));
      graph::outline(s, centre - 160, 80, 320, 30);
      graph::line(s, centre, 80, centre, 109);
      // Full scale 4000 * 0.0395 is about 158 pixels, which keeps the marker inside the outline's
      // half width of 160.
      const int sp = centre + int(item.value * 0.0395f);
      graph::line(s, sp, 80, sp, 109);
      const int now = centre + int(sourceValue() * 0.0395f);
      widget::useColor(COLOR_ACCENT);
      // The bar spans from the switch point to the present value, whichever is further left; when
      // both fall on one pixel nothing is drawn.
      if (now != sp) graph::fill(s, now < sp ? now : sp, 82, abs(now - sp), 26);
    }
  } else if (item.controlIndex <= 25) {
    const ControlItem& c = controls->item(item.controlIndex);
    const bool two = c.type == CONTROL_SWITCH_2POS || c.type == CONTROL_BUTTON;
    const int positions[3] = {-4000, 0, 4000};
    const int present = const_cast<ControlItem&>(c).getValue(false);
    for (int k = 0; k < 3; ++k) {
      // A two-position control has no middle, so 0 is skipped and two boxes are drawn side by
      // side.
      if (two && k == 1) continue;
      int x;
      if (two) {
        x = k == 0 ? (W - 5) / 2 - 85 : (W - 5) / 2;
      } else {
        x = (W - 90) / 2 + (k - 1) * 85;
      }
      const bool stored = item.value == positions[k];
      // Filled boxes are the positions that switch on. Stored 4000 fills only the last box;
      // reversed, it fills every box but that one.
      const bool filled = stored != item.isReversed();
      if (filled) {
        widget::useColor(COLOR_ACCENT);
        graph::fill(s, x, 80, 80, 20);
      } else {
        widget::useColor(COLOR_TEXT);
        graph::outline(s, x, 80, 80, 20);
      }
      // The grey bar marks where the control stands now; a value between the positions marks none.
      if (present == positions[k]) {
        Current_Color = kGrey;
        graph::fill(s, x, 103, 80, 3);
      }
    }
  }
  widget::useColor(COLOR_TEXT);
  const int labelY = divider + 10;
  drawTextCentred(s, item.getLabel(), labelY, Font::getFont(5));
  const int valueY = labelY + Font::getFontHeight(Font::getFont(5)) + 20;
  const int16_t v = item.getValue();
  String value;
  value.int2string(Model::toRelative(v), 0, 4, '.', false);
  value.append("%");
  widget::drawText(s, 20, valueY, value.data, Font::getFont(0));
  if (!item.isProportional()) {
    // A value of 0 counts as off.
    const Image& im = v > 0 ? Images::ConfirmBig : Images::RejectBig;
    s->drawBitmap(im.data, centre - im.width / 2, valueY, im.width, im.height, uint8_t(255), im.format);
  } else {
    widget::useColor(COLOR_TEXT);
    graph::outline(s, centre - 90, valueY, 180, 30);
    widget::useColor(COLOR_SELECTION);
    if (item.flags & SwitchItem::FULL_RANGE) {
      graph::line(s, centre, valueY, centre, valueY + 29);
      // 4000 * 0.022 gives 88 pixels, the half width of 90 less a 2 pixel margin. At 45 or less
      // the length would round down to 0, hence the limits below.
      const int len = int(v * 0.022f);
      if (v > 45) graph::fill(s, centre, valueY + 2, len, 26);
      // `len` is negative here, so the bar starts left of the centre and its width is -len.
      if (v < -45) graph::fill(s, centre + len, valueY + 2, -len, 26);
    } else if (v > 22) {
      // One-sided: 4000 * 0.044 gives 176 pixels, the full width of 180 less both margins.
      // Negative values leave the box empty.
      graph::fill(s, centre - 90 + 2, valueY + 2, int(v * 0.044f), 26);
    }
  }
}
