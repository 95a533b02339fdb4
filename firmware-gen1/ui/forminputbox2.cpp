/*
 * Edits a working copy of a SwitchItem in two states. While selecting, a timer tick compares the
 * controls with initialPositions and takes one that has moved, or, with the source menu open,
 * refreshes the values in its rows instead. Once a source is set, the soft keys change how it acts
 * and printForm draws its state. parseButtons derives the keys from the item, selecting and the
 * menu's visibility, so it has to run after a change to any of them. storeAndClose copies the
 * result to the caller's item.
 */
#include "ui/forminputbox2.h"

#include <stdlib.h>

#include "model/control.h"
#include "model/controldetect.h"
#include "model/model.h"
#include "runtime/config.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/uihooks.h"

namespace {

enum : int {
  kMsgDots = 25, kMsgPercent = 26, kMsgTitle = 134, kMsgMove1 = 135, kMsgMove2 = 136,
  kMsgMove3 = 137, kMsgSwitchOn = 245, kMsgApply = 360,
};

void centred(DisplayAdapter* a, const char* text, int y, Font_Enum font) {
  a->string((int(a->width) - Font::getFontWidth(font, text, -1)) / 2, y, text, font);
}

}  // namespace

FormInputBox2::FormInputBox2(SwitchItem* caller)
    : target(caller), model(config.getModel()), controls(&config.controls),
      initialPositions(new int16_t[Control::kCount]()),
      title_(uiText(kMsgTitle)) {
  if (caller) item = *caller;
  selecting = !item.isAssigned();
  setTitle(&title_);
  formFlags |= CONTENT_OPAQUE;
  auto* menu = new Frame(int16_t(width - 20), 140, 5, true, true);
  menu->setVisible(false);
  // buildMenu and menuShown work on content, so the frame has to be set before they are called.
  // Likewise initValues has to run before the first timerCallback, which compares with its
  // readings.
  setComponent(menu);
  contentLeft = 10;
  contentTop = 6;
  buildMenu();
  initValues();
  parseButtons();
  timerCallback();
}

FormInputBox2::~FormInputBox2() { delete[] initialPositions; }

int16_t FormInputBox2::controlReading(int index) { return readControlFor(item, *controls, index); }

// Takes the baseline for detect. It is taken anew when F1 or Escape opens or closes the menu and
// when F4 starts a new selection, so that a control moved in the meantime is not picked up.
void FormInputBox2::initValues() {
  for (int i = 0; i < Control::kCount; ++i) initialPositions[i] = controlReading(i);
}

void FormInputBox2::parseButtons() {
  switchassign::KeyState keys[5];
  switchassign::softKeys(item, selecting, menuShown(), *controls, keys);
  for (int i = 0; i < 5; ++i) {
    buttons[i].kind = keys[i].look;
    if (keys[i].icon) {
      buttons[i].caption = keys[i].icon;
    } else if (keys[i].look == switchassign::LOOK_EMPTY) {
      buttons[i].caption = nullptr;
    } else {
      keyTexts_[i].assign(uiText(keys[i].message));
      // The caption is a pointer, so the text is kept in a member that lasts as long as the form.
      buttons[i].caption = &keyTexts_[i];
    }
  }
}

bool FormInputBox2::detect() {
  if (!assignMovedControl(item, *controls, initialPositions)) return false;
  selecting = 0;
  changed = 1;
  parseButtons();
  return true;
}

bool FormInputBox2::timerCallback() {
  if (!selecting) return true;
  if (menuShown())
    refreshLiveValues();
  else
    detect();
  return true;
}

void FormInputBox2::storeAndClose() {
  if (target) *target = item;
  removeForm();
}

bool FormInputBox2::buttonClicked(ButtonCode code, int) {
  switch (code) {
    case BTN_F1:
      // F1 has three meanings: open or close the menu while selecting, switch between full and
      // half range for a proportional item that allows it, and otherwise take the switch point
      // from the source.
      if (selecting) {
        content->setVisible(!content->isVisible());
        if (menuShown()) content->setFocus(true, submenu ? 0 : lastTopRow);
        initValues();
      } else if (item.isProportional() && (item.flags & SwitchItem::PROPORTIONAL_ALLOWED)) {
        item.flags ^= SwitchItem::FULL_RANGE;
        changed = 1;
      } else {
        switchassign::captureSwitchPoint(item, *controls);
        changed = 1;
      }
      parseButtons();
      return true;
    case BTN_F2:
      if (selecting) return true;
      switchassign::stepMode(item, *controls);
      changed = 1;
      parseButtons();
      return true;
    case BTN_F3:
      if (!selecting) {
        item.flags ^= SwitchItem::REVERSE;
        changed = 1;
      } else {
        timerCallback();
      }
      parseButtons();
      return true;
    case BTN_F4:
      if (!selecting) {
        switchassign::clearSource(item, target, false);
        selecting = 1;
        changed = 1;
        initValues();
      }
      timerCallback();
      parseButtons();
      return true;
    case BTN_F5:
    case BTN_ENTER: {
      const int focus = content->focusedIndex;
      // Row 0 of a group is its Back link, so its sources start at row 1. In the top list the rows
      // are groups, not sources, and the key is reported as not handled.
      if (selecting && menuShown() && focus >= 1) {
        if (submenu == 0) return false;
        takeRow(focus);
        return true;
      }
      storeAndClose();
      return true;
    }
    case BTN_ESC:
      // Escape goes back one level at a time: from a group to the top list, then to the dialog,
      // then out. Answering no to the question drops the working copy.
      if (selecting && menuShown()) {
        if (submenu != 0) {
          submenu = 0;
          buildMenu();
        } else {
          content->setVisible(false);
          initValues();
        }
        parseButtons();
        return true;
      }
      if (changed) {
        if (uiHooks().askYesNo(uiText(kMsgApply))) {
          storeAndClose();
          return true;
        }
      }
      removeForm();
      return true;
    case BTN_MENU:
      FormComponent::preventDefault();
      return false;
    case BTN_UP:
    case BTN_DOWN:
      if (!selecting) switchassign::stepThreshold(item, code == BTN_UP);
      return false;
    default:
      return false;
  }
}

// ---- Drawing

void FormInputBox2::printForm(DisplayAdapter* a) {
  // The rebuild asked for by linkClicked is done here, before drawing. timerCallback then fills
  // the new value boxes, which are created with 0.
  if (rebuild) {
    buildMenu();
    timerCallback();
    rebuild = 0;
  }
  const int W = a->width, H = a->height;
  a->setColor(GetColor(1));
  a->rectangle(5, 5, unsigned(W - 10), unsigned(H - 10), 5);
  if (selecting && !menuShown()) {
    centred(a, uiText(kMsgMove1), 15, FONT_14x18);
    centred(a, uiText(kMsgMove2), 35, FONT_14x18);
    centred(a, uiText(kMsgMove3), 55, FONT_14x18);
  }
  a->line(10, 80, 309, 80);
  if (!item.isAssigned()) {
    centred(a, uiText(kMsgDots), 85, FONT_19x22_BOLD);
    return;
  }
  // A source that is not a control has no positions to show, so it gets the threshold panel
  // whatever its flags.
  if (!item.isProportional()) {
    if (!item.isControl() || (item.flags & SwitchItem::THRESHOLD_MODE))
      printThresholdPanel(a);
    else
      printPositionBoxes(a);
  }
  printLowerPart(a);
}

void FormInputBox2::printThresholdPanel(DisplayAdapter* a) {
  String text(uiText(kMsgSwitchOn));
  text.append(": \xC2\xAB ");
  text.int2string(switchassign::percentHalfUp(item.value), 0, 0, '.', false);
  text.append(uiText(kMsgPercent));
  text.append(" \xC2\xBB");
  a->setColor(GetColor(1));
  centred(a, text.data, 10, FONT_14x18_BOLD);
  a->rectangle(55, 40, 200, 10);
  const int v = switchassign::sourceValue(item);
  // 4000 stands for 98 pixels to either side of the middle at 155. A threshold of 2000 gives 49
  // and a mark at 204. A reading of 3000 gives 73, so 24 pixels are filled from 204 on.
  const int tx = item.value * 98 / 4000, vx = v * 98 / 4000;
  a->line(155, 40, 155, 49);
  a->line(155 + tx, 40, 155 + tx, 49);
  a->setColor(GetColor(2));
  if (v > item.value) {
    if (vx > tx) a->filledRectangle(155 + tx, 42, unsigned(vx - tx), 6);
  } else if (tx > vx) {
    // Starts one pixel further right, so that the last pixel filled is the threshold's mark.
    a->filledRectangle(156 + vx, 42, unsigned(tx - vx), 6);
  }
}

void FormInputBox2::printPositionBoxes(DisplayAdapter* a) {
  ControlItem* c = item.getAssignedControl();
  const bool two = c && (c->type == CONTROL_SWITCH_2POS || c->type == CONTROL_BUTTON);
  struct Box {
    int x;
    int16_t position;
  };
  const Box three[3] = {{90, -4000}, {135, 0}, {180, 4000}};
  const Box pair[2] = {{112, -4000}, {157, 4000}};
  const Box* boxes = two ? pair : three;
  const int n = two ? 2 : 3;
  for (int i = 0; i < n; ++i) {
    // A reversed item fills the boxes it is not set to: with value 4000 and three boxes, those of
    // -4000 and 0.
    const bool filled = (item.value == boxes[i].position) != item.isReversed();
    a->setColor(GetColor(1));
    if (filled)
      a->filledRectangle(boxes[i].x, 55, 40, 10);
    else
      a->rectangle(boxes[i].x, 55, 40, 10);
  }
  // The grey bar marks where the control stands now. A reading of 0, or no control at all, leaves
  // it in the middle, which for a pair is across the gap between the boxes.
  int x = 135;
  if (c) {
    const int16_t present = c->getValue(false);
    if (present < 0) x = boxes[0].x;
    if (present > 0) x = boxes[n - 1].x;
  }
  a->setColor(119, 119, 119, 255);
  a->filledRectangle(x, 70, 40, 3);
}

void FormInputBox2::printLowerPart(DisplayAdapter* a) {
  a->setColor(GetColor(1));
  const char* label = item.getLabel();
  a->string(143, 85, label ? label : "", FONT_19x22_BOLD);
  const int16_t v = item.getValue();
  String value;
  value.int2string(Model::toRelative(v), 0, 4, '.', false);
  value.append(uiText(kMsgPercent));
  a->string(10, 115, value, FONT_14x18);
  if (item.isProportional()) {
    a->rectangle(95, 110, 120, 20);
    if (item.flags & SwitchItem::FULL_RANGE) {
      a->line(155, 110, 155, 129);
      // Each direction has half of the 120-pixel box: -2000 gives 30 pixels, from 126 up to the
      // centre line at 155.
      const int w = abs(int(v)) * 60 / 4000;
      if (v > 0)
        a->filledRectangle(155, 112, unsigned(w), 16);
      else if (w > 0)
        a->filledRectangle(156 - w, 112, unsigned(w), 16);
    } else if (v > 0) {
      // Here the whole box stands for 0 to 4000, so 2000 fills 60 pixels, and a value of 0 or less
      // leaves it empty.
      a->filledRectangle(95, 112, unsigned(v * 120 / 4000), 16);
    }
  } else {
    a->bitmap(v > 0 ? Images::ConfirmBig : Images::RejectBig, 145, 115);
  }
}
