/*
 * Keeps two indices per in-place box: the option being tried and the confirmed one. Key events
 * move the first, confirming copies it to the second and cancelling copies it back. The change
 * callback runs as the tried option moves, not when it is confirmed, so a form follows the choice
 * live. Measuring and drawing share one bounds-checked text lookup that hides whether the options
 * are String objects or C strings. The file box has no editing state: Enter opens a form and the
 * manager's result tells whether to report a change.
 */
#include "ui/selectbox.h"

#include "runtime/fwstring.h"
#include "runtime/locale.h"
#include "ui/display.h"
#include "ui/font.h"
#include "ui/formfilebox.h"
#include "ui/formmanager.h"
#include "ui/formselectbox.h"
#include "ui/images.h"
#include "ui/label.h"

namespace {
constexpr LocaleMessages kMsgNothingSelected = 25;  // "..."
}  // namespace

Selectbox::Selectbox(String* const* options_, int count_, Font_Enum font_, bool rightAlign)
    : cStrings(0), count(int16_t(count_)), font(font_), optionFlags(rightAlign ? RIGHT_ALIGN : 0) {
  options.strings = options_;
  start();
}

Selectbox::Selectbox(const char* const* options_, int count_, Font_Enum font_, bool rightAlign)
    : cStrings(1), count(int16_t(count_)), font(font_), optionFlags(rightAlign ? RIGHT_ALIGN : 0) {
  options.texts = options_;
  start();
}

// Both constructors must have set the option pointer, `cStrings` and `count` before this runs,
// because `hasOptions` reads them. A list with entries starts with entry 0 tried and confirmed, an
// empty one with -1.
void Selectbox::start() {
  margin = 5;
  flags |= FLAG_FOCUSABLE;
  selected = saved = hasOptions() ? 0 : -1;
  if (hasOptions()) findWidestIndex();
}

bool Selectbox::hasOptions() const {
  return count > 0 && (cStrings ? options.texts != nullptr : options.strings != nullptr);
}

void Selectbox::setOptions(String* const* options_, int count_) {
  cStrings = 0;
  options.strings = options_;
  count = int16_t(count_);
  if (hasOptions()) {
    // With 3 new entries an old index 4 becomes -1, while index 2 stays and now means the new
    // third entry. `saved` follows, so Escape cannot bring back an index of the old list.
    if (selected >= count) selected = -1;
    saved = selected;
    findWidestIndex();
  } else {
    selected = widest = saved = -1;
  }
}

// An index at or past the count leaves the box as it was. Both indices are written, so a later
// Escape returns to this one, and the change callback is not run.
void Selectbox::setIndex(int index) {
  if (index >= count) return;
  selected = saved = int16_t(index < 0 ? -1 : index);
}

// Null also comes back for a null String entry, so drawing replaces it with the "nothing selected"
// text.
const char* Selectbox::optionText(int index) const {
  if (index < 0 || index >= count || !hasOptions()) return nullptr;
  if (cStrings) return options.texts[index];
  const String* s = options.strings[index];
  return s ? s->data : nullptr;
}

void Selectbox::findWidestIndex() {
  int best = -1;
  for (int i = 0; i < count; ++i) {
    const int w = widget::textWidth(optionText(i), font);
    // The strict comparison keeps the first of equal widths: 30, 52, 52 gives index 1. Starting
    // from -1 lets even a text of width 0 count.
    if (w > best) {
      best = w;
      widest = int16_t(i);
    }
  }
}

int16_t Selectbox::componentWidth() const {
  // The "nothing selected" text sets the minimum, since it can be shown in place of any option. If
  // it is 12 wide, the widest option 80, the margin 5 and the icon space 20, the box asks for 80 +
  // 10 + 20 = 110.
  int w = widget::textWidth(locale.get(kMsgNothingSelected), font);
  if (widest >= 0) {
    const int ww = widget::textWidth(optionText(widest), font);
    if (ww > w) w = ww;
  }
  w += 2 * margin + widget::listIconSpace();
  return int16_t(w > 32767 ? 32767 : w);
}

int16_t Selectbox::componentHeight() const { return int16_t(Font::getFontHeight(font)); }

void Selectbox::changed() {
  if (changeCallback) changeCallback(callbackContext, this);
}

bool Selectbox::buttonClicked(ButtonCode code, int repeat) {
  if (FormComponent::buttonClicked(code, repeat)) return true;
  const bool editing = isEditing();

  if (code == BUTTON_RELEASED) {
    // The release of the Enter that started editing finds nothing pending and is passed on, so the
    // box stays open. Only a press made while editing arms the confirmation. No change is reported
    // here, as the steps already did that.
    if (!enterPending) return false;
    enterPending = 0;
    setEditing(false);
    saved = selected;
    return true;
  }
  if (code == BUTTON_ENTER && pickerMode) {
    FormManager* fm = FormManager::instance();
    fm->addForm(new FormSelectbox(this), true);
    // `formResult` is read as soon as `addForm` returns, so it has to be the picker's own result
    // by then. Zero leaves the callback uncalled.
    if (fm->formResult != 0) changed();
    setEditing(false);
    enterPending = 0;
    return true;
  }
  if (code == BUTTON_ENTER) {
    if (!editing) {
      // When the focus is refused, the key is still consumed but editing does not begin.
      if (setFocus()) {
        setEditing(true);
        selected = saved;
      }
    } else if (!enterPending) {
      enterPending = 1;  // the release confirms
    } else {
      // Held until the key repeats: the default option; the rest of the hold does nothing.
      enterPending = 0;
      if (count > 0) {
        // The default is clamped to the list: 7 with 3 options selects index 2, and anything below
        // -1 selects nothing. `saved` is untouched and editing goes on, so Escape can still undo
        // it and another short Enter is needed to confirm.
        int d = defaultIndex;
        if (d >= count) d = count - 1;
        selected = int16_t(d < -1 ? -1 : d);
        changed();
      }
      FormManager::instance()->ignoreHeldKeys = 1;
    }
    return true;
  }

  // Any other key disarms a pending confirmation, so pressing Up while Enter is down keeps the box
  // in editing after the release.
  enterPending = 0;
  switch (code) {
    case BUTTON_ESC:
      if (!editing) return false;
      setEditing(false);
      // The form has already been told of the tried option, so it is told again when the confirmed
      // one returns, but not if nothing moved.
      if (selected != saved) {
        selected = saved;
        changed();
      }
      return true;
    case BUTTON_MENU:
      return editing;
    case BUTTON_UP:
      if (!editing) return false;
      // Up raises the index. From -1 it reaches 0, and Down then stops at 0, so "nothing selected"
      // cannot be reached again by stepping.
      if (selected < count - 1) {
        ++selected;
        changed();
      }
      return true;
    case BUTTON_DOWN:
      if (!editing) return false;
      if (selected > 0) {
        --selected;
        changed();
      }
      return true;
    default:
      return false;
  }
}

void Selectbox::printComponent(DisplayAdapter* surface, bool focused) {
  if (!isVisible()) return;
  const int w = surface->width(), h = surface->height();
  if (isEditing()) {
    widget::useColor(COLOR_SELECTION);
    surface->filledRoundedRectangle(surface->offsetX(), surface->offsetY(), w, h, 5);
  }
  widget::useColor(isEditing() ? COLOR_SELECTION_KEY_TEXT
                               : (focused ? COLOR_FOCUS_TEXT : COLOR_ROW_TEXT));
  const int iconSize = Images::ListIcon.width;
  widget::drawListIcon(surface, w - margin - iconSize,
                       (Font::getFontHeight(font) - Images::ListIcon.height) / 2);

  const char* text = optionText(selected);
  if (!text) text = locale.get(kMsgNothingSelected).data;
  const int areaWidth = w - margin - widget::listIconSpace();
  DisplayAdapter area(surface);
  // The text gets its own area that ends before the list icon.
  area.setDimensions(0, 0, areaWidth, h);
  const Font_Enum drawn = narrowsToFit ? widget::fittingFont(text, font, areaWidth - margin) : font;
  // Right alignment measures with the font really drawn, because narrowing changes the width. A
  // text of 130 in an area of 100 would start at -30; it starts at 0 instead, so its beginning
  // stays visible.
  int x = (optionFlags & RIGHT_ALIGN) ? areaWidth - widget::textWidth(text, drawn) : margin;
  if (x < 0) x = 0;
  widget::drawText(&area, x, 0, text, drawn);
}

// ---- KeyValueSelectbox ----------------------------------------------------------------------

int KeyValueSelectbox::selectedValue() {
  if (selected >= 0 && selected < count) return keys ? keys[selected] : selected;
  if (count <= 0) return -1;
  // Reading the value can change the box: index 0 becomes both tried and confirmed, so the
  // returned key matches what is shown.
  setIndex(0);
  return keys ? keys[0] : 0;
}

void KeyValueSelectbox::setValue(int16_t value) {
  if (!keys) {
    // Without keys a value at or past the count keeps the old selection, whereas an unknown key
    // clears it.
    setIndex(value);
    return;
  }
  for (int i = 0; i < count; ++i) {
    // The cast matters for keys above 32767: -1 has to match the stored key 65535, which a signed
    // comparison would miss.
    if (keys[i] == uint16_t(value)) {
      setIndex(i);
      return;
    }
  }
  setIndex(-1);
}

// ---- FileSelectbox --------------------------------------------------------------------------

FileSelectbox::FileSelectbox(const char* const* files_, int count_, Font_Enum font_)
    : files(files_), count(int16_t(count_)), selected(-1), font(font_) {
  margin = 10;
  flags |= FLAG_FOCUSABLE;
  if (count > 0 && files) setIndex(0);
}

void FileSelectbox::setIndex(int index) {
  if (index >= count) return;
  selected = int16_t(index < 0 ? -1 : index);
  if (selected < 0 || !files) return;
  // Only the drawn copy is stripped; `selectedValue` returns the name from `files` with its bytes
  // intact.
  shownName.assign(files[selected] ? files[selected] : "");
  shownName.stripUtfChars();
}

const char* FileSelectbox::selectedValue() const {
  if (selected < 0 || selected >= count || !files || !files[selected]) return "";
  return files[selected];
}

int16_t FileSelectbox::componentWidth() const {
  // The widest file name (or "..." when there is none), the list icon and the margins.
  int w = widget::textWidth(locale.get(kMsgNothingSelected), font);
  for (int i = 0; files && i < count; ++i) {
    const int name = files[i] ? widget::textWidth(files[i], font) : 0;
    if (name > w) w = name;
  }
  // This mirrors the layout in `printComponent`. With a name of 100, an icon of 16 and the margin
  // of 10, the width is 141; the icon then starts at 115 and the text area is 110 wide, which
  // leaves 10 before the name.
  w += 2 * margin + margin / 2 + Images::ListIcon.width;
  return int16_t(w > 32767 ? 32767 : w);
}

int16_t FileSelectbox::componentHeight() const { return int16_t(Font::getFontHeight(font)); }

bool FileSelectbox::buttonClicked(ButtonCode code, int) {
  if (code != BUTTON_ENTER) return false;
  FormManager* fm = FormManager::instance();
  fm->addForm(new FormFilebox(this), true);
  if (fm->formResult != 0 && changeCallback) changeCallback(callbackContext, this);
  // The focus is handed back whether or not a file was chosen.
  returnFocus();
  return true;
}

void FileSelectbox::printComponent(DisplayAdapter* surface, bool focused) {
  if (!isVisible()) return;
  widget::useColor(focused ? COLOR_FOCUS_TEXT : COLOR_ROW_TEXT);
  const int clipWidth = surface->clipX2() - surface->clipX1() + 1;
  const int iconX = clipWidth - Images::ListIcon.width - margin;
  widget::drawListIcon(surface, iconX, Font::getFontHeight(font) / 2 - 7);
  const char* text = selected < 0 ? locale.get(kMsgNothingSelected).data : shownName.data;
  const int areaWidth = iconX - margin / 2;
  DisplayAdapter area(surface);
  area.setDimensions(0, 0, areaWidth, surface->height());
  int x = areaWidth - widget::textWidth(text, font);
  if (x < 0) x = 0;
  widget::drawText(&area, x, 0, text, font);
}
