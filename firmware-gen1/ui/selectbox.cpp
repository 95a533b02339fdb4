/*
 * Draws list, file and channel boxes and turns key presses into a choice. A list box keeps two
 * positions: index is the entry shown and moves with the keys, savedIndex is the one ESC goes back
 * to. ListBox::buttonClicked changes index, calls indexChanged so that a derived box can refresh
 * its text, and then fires the callback. File boxes, and list boxes with USE_PICKER, leave the
 * choice to a hook from uiHooks(). List and file boxes are both drawn by printListText.
 */
#include "ui/selectbox.h"

#include "runtime/colorprofile.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/uihooks.h"

namespace {

void ignoreHeldKeys() {
  if (FormManager* m = FormManager::instance(nullptr)) m->ignoreHeldKeys = 1;
}

}  // namespace

// The text gets its own narrower adapter, which ends before the icon. With an adapter 200 wide and
// padding 10 the icon starts at 175 and the text area ends at G = 170, so a right-aligned text 50
// wide starts at 120.
void printListText(FormComponent* box, DisplayAdapter* a, const char* text, Font_Enum font,
                   bool editing, bool alignRight, bool focused) {
  const int W = a->width, P = box->padding;
  a->setColor(GetColor(focused ? 3 : 1));
  a->bitmap(Images::ListIcon, W - 15 - P, Font::getFontHeight(font) / 2 - 7,
            Font_Enum(focused ? 8 : 0));
  if (!text) text = uiText(25);
  const int G = W - 15 - P - P / 2;
  DisplayAdapter area(a);
  area.setDimensions(0, 0, uint16_t(G > 0 ? G : 0), a->height);
  const int tw = Font::getFontWidth(font, text, -1);
  // A text wider than the area starts at 0 instead of a negative position.
  const int right = G - tw > 0 ? G - tw : 0;
  const int x = alignRight ? right : P;
  if (editing) {
    area.setColor(GetColor(4));
    area.filledRectangle(G - tw - 2 > 0 ? G - tw - 2 : 0, 0, unsigned(tw + 4), box->getHeight());
    area.setColor(GetColor(5));
    area.string(x, 0, text, Font_Enum(font | 8));
  } else {
    area.setColor(GetColor(focused ? 3 : 1));
    area.string(x, 0, text, Font_Enum(focused ? font | 8 : font & ~8));
  }
}

// ---- ListBox

ListBox::ListBox(int16_t n, bool hasList, Font_Enum f)
    : FormComponent(true), count(n), index(-1), savedIndex(-1), font(f), boxFlags(ALIGN_RIGHT) {
  width = 0xFFFF;
  padding = 10;
  height = uint16_t(Font::getFontHeight(f));
  // Both stay -1 for an empty or absent list. indexChanged is not called here: a virtual call in a
  // base constructor does not reach the derived override.
  if (n > 0 && hasList) index = savedIndex = 0;
}

// Losing the focus ends editing but leaves index as it is; the next ENTER starts again from
// savedIndex.
bool ListBox::setFocus(bool focus) {
  if (!focus) setFlag(EDITING, false);
  return FormComponent::setFocus(focus);
}

void ListBox::printComponent(DisplayAdapter* a, bool focused) {
  if (!isVisible()) return;
  // shownText may index the list directly, so the range is tested first.
  printListText(this, a, index >= 0 && index < entries() ? shownText() : nullptr, font, editing(),
                alignedRight(), focused);
}

// In a list of 5 with entry 2 confirmed, ENTER starts editing, UP shows 3 and fires the callback,
// a second ENTER sets CONFIRM_PENDING, and its release makes savedIndex 3. ESC before that release
// shows 2 again and fires the callback once more.
bool ListBox::buttonClicked(ButtonCode code, int) {
  if (code == BTN_ENTER) {
    if (boxFlags & USE_PICKER) {
      if (uiHooks().pickEntry(this)) fireCallback();
      setFlag(EDITING | CONFIRM_PENDING, false);
      returnFocus();
    } else if (!editing()) {
      setFlag(EDITING, true);
      index = savedIndex;
      if (index >= 0) indexChanged();
    } else if (!(boxFlags & CONFIRM_PENDING)) {
      setFlag(CONFIRM_PENDING, true);
    } else {
      // ENTER held: back to the first entry.
      setFlag(CONFIRM_PENDING, false);
      if (entries() > 0) {
        // savedIndex is not touched and EDITING stays set, so ESC can still undo the reset.
        index = 0;
        indexChanged();
        fireCallback();
      }
      ignoreHeldKeys();
    }
    preventDefault();
    return true;
  }
  if (code == BTN_RELEASE) {
    // The release of the ENTER that started editing ends here, as nothing is pending yet.
    if (!(boxFlags & CONFIRM_PENDING)) return false;
    setFlag(EDITING, false);
    savedIndex = index;
    returnFocus();
    setFlag(CONFIRM_PENDING, false);
    if (!releaseHandled()) return false;
    preventDefault();
    return true;
  }
  // Another key cancels the pending confirmation, so the release of ENTER that follows does not
  // confirm.
  setFlag(CONFIRM_PENDING, false);
  if (!editing()) return false;
  switch (code) {
    case BTN_UP:
      // UP goes to higher indexes and stops at the last entry. Without entries the limit is -1 and
      // nothing moves.
      if (index < entries() - 1) {
        ++index;
        indexChanged();
        fireCallback();
      }
      break;
    case BTN_DOWN:
      if (index > 0 && index < entries()) {
        --index;
        indexChanged();
        fireCallback();
      }
      break;
    case BTN_ESC:
      setFlag(EDITING | CONFIRM_PENDING, false);
      if (index != savedIndex) {
        index = savedIndex;
        // savedIndex can be -1, and CharSelectbox::indexChanged would then read in front of its
        // list.
        if (index >= 0) indexChanged();
        fireCallback();
      }
      returnFocus();
      break;
    case BTN_MENU:
      break;
    default:
      return false;
  }
  preventDefault();
  return true;
}

// ---- Selectbox

Selectbox::Selectbox(String** o, int n, Font_Enum f, bool alignRight)
    : ListBox(int16_t(n), o != nullptr, f), options(o) {
  setFlag(ALIGN_RIGHT, alignRight);
}

void Selectbox::setIndex(int i) {
  if (i < count) index = savedIndex = int16_t(i);
}

// Keeps the position if it still fits, otherwise takes the first entry: index 4 with 3 new options
// becomes 0. The result counts as confirmed, and no callback is fired.
void Selectbox::setOptions(String** o, int n) {
  options = o;
  count = int16_t(n);
  if (n > 0 && o) {
    if (index >= n) index = 0;
    savedIndex = index;
  } else {
    index = savedIndex = -1;
  }
}

// ---- CharSelectbox

CharSelectbox::CharSelectbox(const char* const* o, int n, Font_Enum f)
    : ListBox(int16_t(n), o != nullptr, f), options(o), text("") {
  if (index >= 0) indexChanged();
}

// Works on a copy, so stripping leaves the caller's list unchanged. index must be valid here.
void CharSelectbox::indexChanged() {
  text.assign(options[index]);
  text.stripUtfChars();
}

void CharSelectbox::setIndex(int i) {
  if (i >= count) return;
  index = savedIndex = int16_t(i);
  if (i >= 0) indexChanged();
}

// ---- KeyValueSelectbox

KeyValueSelectbox::KeyValueSelectbox(String** o, const int16_t* v, int n, Font_Enum f)
    : ListBox(int16_t(n), o != nullptr, f), options(o), values(v) {}

// Not a plain getter: without a valid index it selects and confirms the first entry. An empty list
// gives -1.
int16_t KeyValueSelectbox::selectedValue() {
  if (index < 0 || index >= count) {
    if (count <= 0) return -1;
    index = savedIndex = 0;
  }
  return values ? values[index] : index;
}

// The first match wins if values repeat. With values 10, 20, 30, setting 20 gives index 1 and
// setting 25 gives -1.
void KeyValueSelectbox::setValue(int16_t v) {
  if (values) {
    for (int i = 0; i < count; ++i) {
      if (values[i] == v) {
        index = savedIndex = int16_t(i);
        return;
      }
    }
    index = savedIndex = -1;
    return;
  }
  index = savedIndex = int16_t(v >= 0 && v < count ? v : -1);
}

// ---- FileSelectbox

FileSelectbox::FileSelectbox(const char** f, int n, Font_Enum fn)
    : FormComponent(true), files(f), count(int16_t(n)), index(-1), font(fn), text("") {
  width = 0xFFFF;
  padding = 10;
  height = uint16_t(Font::getFontHeight(fn));
  if (n > 0 && f) setIndex(0);
}

void FileSelectbox::setIndex(int i) {
  if (i >= count) return;
  index = int16_t(i);
  if (i < 0) return;
  text.assign(files[i]);
  text.stripUtfChars();
}

// Returns the name from the caller's list, not the stripped copy used for drawing.
const char* FileSelectbox::selectedValue() const {
  return index >= 0 && index < count ? files[index] : "";
}

void FileSelectbox::printComponent(DisplayAdapter* a, bool focused) {
  if (!isVisible()) return;
  printListText(this, a, index >= 0 ? text.data : nullptr, font, false, true, focused);
}

bool FileSelectbox::buttonClicked(ButtonCode code, int) {
  if (code != BTN_ENTER) return false;
  if (uiHooks().pickFile(this)) fireCallback();
  returnFocus();
  preventDefault();
  return true;
}

// ---- Channelbox

Channelbox::Channelbox(int8_t c, Font_Enum f) : FormComponent(true), channel(c), label(""), font(f) {
  width = 0xFFFF;
  padding = 10;
  height = uint16_t(Font::getFontHeight(f));
}

void Channelbox::numberText(String* out) const {
  if (channel < 0) {
    out->append("...");
  } else if (channel == 0) {
    out->append("N/A");
  } else if (width >= 80) {  // a full-width box (0xFFFF) too
    out->append("Ch.");
    out->int2string(channel, 0, 0, '.', false);
  } else {
    out->int2string(channel, 0, 0, '.', false);
    out->append(")");
  }
}

void Channelbox::printComponent(DisplayAdapter* a, bool focused) {
  if (!isVisible()) return;
  const int W = a->width;
  const Font_Enum f = Font_Enum(focused ? font | 8 : font);
  a->setColor(GetColor(focused ? 3 : 1));
  String number("");
  numberText(&number);
  a->string(padding / 2, 0, number, f);
  const int lw = Font::getFontWidth(font, label.data, -1);
  a->string(lw > W - 2 ? 0 : W - 2 - lw, 0, label, f);
  a->line(1, height - 1, W - 2, height - 1, true);
}

bool Channelbox::buttonClicked(ButtonCode code, int) {
  if (code != BTN_ENTER) return false;
  returnFocus();
  preventDefault();
  return true;
}
