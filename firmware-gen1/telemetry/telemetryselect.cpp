/*
 * Turns ENTER on a selection box into a two-level picker form and takes the chosen index back. The
 * box opens the form through addForm and reads the result once that returns; the form rebuilds one
 * content frame for the top list or for a single section, and rowValues records what each row
 * stands for. Choosing a row writes the index straight into the box, while the form's result only
 * tells the box whether its callback has to run.
 */
#include "telemetry/telemetryselect.h"

#include "telemetry/picklist.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/textcomponents.h"
#include "ui/uihooks.h"

namespace {
enum : int { kMsgOk = 10, kMsgBack = 11, kMsgEsc = 24, kMsgSelectOption = 464 };

const Image* const kPictures[] = {&Images::System, &Images::Timer, &Images::App, &Images::Servos,
                                  &Images::Sensors};

const char* sectionName(const picklist::Category& c) { return c.message ? uiText(c.message) : "Lua"; }

Buttonbox* picture(const Image* image) {
  auto* b = new Buttonbox(image);
  b->disableFocus(true);
  return b;
}
}  // namespace

// The box keeps references to both vectors, so they must outlive it.
TelemetrySelectBox::TelemetrySelectBox(const Vector<TimerTelemList>& list, Vector<String*>& texts,
                                       Font_Enum font, bool alignRight)
    : Selectbox(texts.data, int(texts.count), font, alignRight), entries(list), names(texts) {
  setFlag(USE_PICKER, true);
}

// Only ENTER is handled here. The result is 1 only when the picker stored a different index, so
// picking the current entry again or leaving with ESC fires no callback.
bool TelemetrySelectBox::buttonClicked(ButtonCode code, int) {
  if (code != BTN_ENTER) return false;
  FormManager* fm = FormManager::instance(nullptr);
  if (fm) {
    fm->addForm(new FormInputTelemetry(this), true);
    if (fm->result == 1) fireCallback();
  }
  returnFocus();
  preventDefault();
  return true;
}

FormInputTelemetry::FormInputTelemetry(TelemetrySelectBox* b)
    : box(b), openedIndex(b ? b->savedIndex : -1) {
  esc_.assign(uiText(kMsgEsc));
  ok_.assign(uiText(kMsgOk));
  buttons[0] = {KEY_TEXT, &esc_};
  buttons[4] = {KEY_TEXT, &ok_};
  setTitle(&titleText);
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  // Opens straight in the section of the current entry; an index outside the list leaves the mask
  // 0 and so starts at the top list.
  uint16_t mask = 0;
  if (box && openedIndex >= 0 && unsigned(openedIndex) < box->entries.count)
    mask = picklist::getMaskType(box->entries[unsigned(openedIndex)]);
  buildMenu(mask);
}

void FormInputTelemetry::buildMenu(uint16_t mask) {
  rowValues.setSize(0);
  // A mask of EMPTY alone becomes 0, the same value that ESC and the back link pass to get the top
  // list.
  const uint16_t c = uint16_t(mask & ~picklist::EMPTY);
  const picklist::Category* section = box ? picklist::category(c) : nullptr;
  // The texts are the box's: an entry without one shows empty.
  auto text = [this](unsigned i) {
    return i < box->names.count && box->names[i] ? box->names[i]->data : "";
  };
  if (section) {
    // Saved before clearComponents, and only while category is still 0, so that going back can
    // focus the section that was opened.
    if (category == 0) refocusRow = content->focusedIndex > 0 ? content->focusedIndex : 0;
    titleText.assign(uiText(kMsgSelectOption));
    titleText.append(": ");
    titleText.append(sectionName(*section));
    content->clearComponents();
    auto* back = new LinkSmall(uiText(kMsgBack), -1, false, 30, FONT_14x18_BOLD);
    back->setDimensions(-1, 22, 30);
    back->setLinks(true, false);
    content->addComponent(back);
    // rowValues must stay in step with the frame's rows, since the focused row number is its
    // index; a row the frame refuses therefore gets no value. With entries 3 and 7 listed it holds
    // 0, 3, 7, and if 7 is the current entry focus becomes 2, the count before its own append.
    rowValues.append(0);
    int focus = 0;
    const Image* image = c == picklist::SYSTEM || c == picklist::TIMERS || c == picklist::LUA
                             ? kPictures[section->picture]
                             : nullptr;
    for (unsigned h = 0; h < box->entries.count; ++h) {
      if (!picklist::listedIn(box->entries[h], c)) continue;
      auto* row = new Row(2);
      row->addComponent(picture(image), 30);
      const bool current = int(h) == openedIndex;
      auto* label = new Label(text(h), false, 10, current ? FONT_14x18_BOLD : FONT_14x18);
      label->setDimensions(-1, 22, 10);
      row->addComponent(label, 270);
      if (content->addComponent(row) != UI_OK) {
        delete row;
        continue;
      }
      if (current) focus = int(rowValues.count);
      rowValues.append(int32_t(h));
    }
    category = c;
    content->setFocus(true, focus);
  } else {
    titleText.assign(uiText(kMsgSelectOption));
    content->clearComponents();
    const uint8_t present = box ? picklist::presentSections(box->entries) : 0;
    // The none entry is taken to be index 0 of the list: its text is read there and choosing it
    // stores 0.
    if (present & picklist::EMPTY) {
      auto* row = new Row(2);
      row->addComponent(picture(&Images::RejectBig), 40);
      auto* label = new Label(text(0), false, 30, openedIndex == 0 ? FONT_14x18_BOLD : FONT_14x18);
      label->setDimensions(-1, 22, 30);
      row->addComponent(label, 260);
      content->addComponent(row);
      rowValues.append(picklist::EMPTY);
    }
    for (const picklist::Category& s : picklist::CATEGORIES) {
      if (!(present & s.mask)) continue;
      auto* row = new Row(2);
      row->addComponent(picture(kPictures[s.picture]), 40);
      auto* link = new LinkSmall(sectionName(s), -1, false, 5, FONT_14x18_BOLD);
      link->setDimensions(-1, 24, 5);
      link->setLinks(false, true);
      row->addComponent(link, 260);
      content->addComponent(row);
      rowValues.append(s.mask);
    }
    category = 0;
    content->setFocus(true, refocusRow < int(rowValues.count) ? refocusRow : 0);
  }
  content->disableAnimating();
}

void FormInputTelemetry::choose(int index) {
  if (box && index != box->savedIndex) {
    result = 1;
    box->index = box->savedIndex = int16_t(index);
  }
  removeForm();
}

bool FormInputTelemetry::buttonClicked(ButtonCode code, int) {
  const int row = content->focusedIndex;
  switch (code) {
    case BTN_F1:
    case BTN_ESC:
      // Inside a section these keys go back one level; they close the form only from the top list.
      if (category == 0)
        removeForm();
      else
        buildMenu(0);
      return true;
    case BTN_F5:
    case BTN_ENTER:
      if (row < 0 || unsigned(row) >= rowValues.count) return true;
      if (category == 0) {
        if (rowValues[unsigned(row)] == picklist::EMPTY)
          choose(0);
        else
          buildMenu(uint16_t(rowValues[unsigned(row)]));
      } else if (row == 0) {
        buildMenu(0);
      } else {
        choose(rowValues[unsigned(row)]);
      }
      return true;
    default:
      return false;
  }
}
