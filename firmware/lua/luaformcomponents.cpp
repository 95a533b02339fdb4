/*
 * Ties Lua apps into the firmware's forms: a select box fed from a Lua table, the list screen it
 * can open, and menu links that start an app's form. In the select box, key() turns a button into
 * action bits, and buttonClicked carries these out. The list screen writes the choice back into
 * its owner before it closes, and the box then reports the change through its callback.
 * Lua::appendLuaLinks fills a menu frame with a link for each app form registered under that menu.
 */
#include "lua/luaformcomponents.h"

#include "lua/formluaapp.h"
#include "lua/lua.h"
#include "runtime/locale.h"
#include "ui/display.h"
#include "ui/font.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/label.h"
#include "ui/row.h"

namespace {

constexpr int kSelectMsgOk = 10;
constexpr int kSelectMsgEsc = 24;
constexpr int kSelectMsgNone = 25;
constexpr int kSelectMsgTitle = 464;
constexpr int kFormMsgApplication = 676;
constexpr int kFormMainMenu = 1;
constexpr int kFormMainMenuIcon = 5;

}  // namespace

// ---- LuaSelectbox ------------------------------------------------------------------------------

LuaSelectbox::LuaSelectbox(int32_t optionsRef, int index, Font_Enum f) : LuaOptions(optionsRef, index), font(f) {
  margin = 10;
  flags |= FLAG_FOCUSABLE;
}

bool LuaSelectbox::setFocus(bool focus) {
  // Only taking the focus can be refused; giving it up always succeeds.
  if (focus) return FormComponent::setFocus(true);
  clearFocus();
  return true;
}

void LuaSelectbox::changed() {
  if (changeCallback) changeCallback(callbackContext, this);
}

int16_t LuaSelectbox::componentHeight() const { return int16_t(Font::getFontHeight(font)); }

bool LuaSelectbox::buttonClicked(ButtonCode code, int) {
  Key k = KEY_OTHER;
  switch (code) {
    case BUTTON_RELEASED: k = KEY_RELEASED; break;
    case BUTTON_ENTER: k = KEY_ENTER; break;
    case BUTTON_UP: k = KEY_UP; break;
    case BUTTON_DOWN: k = KEY_DOWN; break;
    case BUTTON_ESC: k = KEY_ESC; break;
    case BUTTON_MENU: k = KEY_MENU; break;
    default: break;
  }
  // Buttons without a counterpart are passed on as KEY_OTHER. The result is a set of bits, so
  // several of the steps below can run for one press.
  const unsigned actions = key(k, isEditing());
  FormManager* fm = FormManager::instance();
  if (actions & OPEN_LIST) {
    fm->addForm(new LuaFormSelectbox(this), true);
    // The result is read straight after addForm, which relies on that call returning only once the
    // list is closed. Nonzero means another option was picked.
    if (fm->formResult != 0) changed();
  }
  // Editing starts only if the box gets the focus, and it starts from the saved choice.
  if ((actions & START_EDIT) && FormComponent::setFocus()) {
    setEditing(true);
    current = saved;
  }
  if (actions & END_EDIT) setEditing(false);
  // A change made in the list was reported above, so OPEN_LIST is excluded here to keep the
  // callback from running twice.
  if ((actions & CHANGED) && !(actions & OPEN_LIST)) changed();
  if (actions & WAIT_RELEASE) fm->ignoreHeldKeys = 1;
  // A press that caused no action is reported as unhandled.
  return actions != 0;
}

void LuaSelectbox::printComponent(DisplayAdapter* surface, bool focused) {
  if (!isVisible()) return;
  const int w = surface->width(), h = surface->height();
  const ColorRole role = focused ? COLOR_FOCUS_TEXT : COLOR_TEXT;
  widget::useColor(role);
  const int iconX = w - Images::ListIcon.width + 1 - margin;
  widget::drawListIcon(surface, iconX, (Font::getFontHeight(font) - Images::ListIcon.height) / 2);
  DisplayAdapter area(surface);
  // Leaves half a margin between text and icon. On a narrow surface this can fall below 0, hence
  // the limit in the next call.
  const int areaWidth = iconX - margin / 2;
  area.setDimensions(0, 0, areaWidth > 0 ? areaWidth : 0, h);
  // Options count from 1, so a value below 1 means that none is chosen and a fixed message is
  // shown instead.
  const char* shown = current < 1 ? locale.get(LocaleMessages(kSelectMsgNone)).data : text.data;
  if (!shown) shown = "";
  const int tw = widget::textWidth(shown, font);
  int x = (optionFlags & ALIGN_RIGHT) ? areaWidth - tw : margin;
  // Text too wide for right alignment starts at the left edge, so its beginning stays visible: an
  // area of 100 and a text of 130 would give -30.
  if (x < 0) x = 0;
  if (isEditing()) {
    widget::useColor(COLOR_ALARM);
    // The highlight reaches 2 pixels beyond the text on both sides, hence tw + 4, but does not
    // start left of the area.
    const int boxX = x - 2 < 0 ? 0 : x - 2;
    area.filledRectangle(area.offsetX() + boxX, area.offsetY(), tw + 4, h);
    widget::useColor(COLOR_SELECTION_TEXT);
    widget::drawText(&area, x, 0, shown, font | uint32_t(FONT_REVERSED));
    return;
  }
  widget::drawText(&area, x, 0, shown, font);
}

// ---- LuaFormSelectbox --------------------------------------------------------------------------

LuaFormSelectbox::LuaFormSelectbox(LuaSelectbox* box) : owner(box) {
  setTitle(&locale.get(LocaleMessages(kSelectMsgTitle)));
  setButton(0, SOFTKEY_TEXT, &locale.get(LocaleMessages(kSelectMsgEsc)));
  setButton(4, SOFTKEY_TEXT, &locale.get(LocaleMessages(kSelectMsgOk)));
  backgroundFlag = 6;
  // getTableOptionNext continues the walk that getTableOption begins, so the Lua stack may be
  // cleared only after the loop. A null option ends it.
  const char* option = Lua::getTableOption(owner->options, 1);
  for (int n = 1; option; option = Lua::getTableOptionNext(++n)) {
    Row* row = new Row();
    Label* label = new Label(option, false, 10, Font::getFont(n == owner->current ? 1 : 0));
    row->addComponent(label, -1);
    if (addComponent(row) != 0) {
      // A nonzero result means the form did not take the row, so it still belongs to this code and
      // must be freed.
      delete row;
      break;
    }
  }
  Lua::clearStack();
  // Option n sits in row n - 1; without a choice the first row gets the focus.
  if (children.count > 0) focusNear(owner->current < 1 ? 0 : owner->current - 1);
}

bool LuaFormSelectbox::buttonClicked(ButtonCode code, int count) {
  // The base form goes first, and a button it handles does not reach the cases below.
  if (Form::buttonClicked(code, count)) return true;
  switch (code) {
    case BUTTON_F1:
    case BUTTON_ESC:
      result = 0;
      Form::removeForm();
      return true;
    case BUTTON_F5:
    case BUTTON_ENTER: {
      // Rows count from 0 and options from 1, so row 2 is option 3.
      const int n = focusIndex + 1;
      if (n == owner->current) {
        // Picking the option already chosen closes the list like a cancel, so no change is
        // reported.
        result = 0;
      } else {
        result = 1;
        // The owner must hold the new option before the form closes, because its change callback
        // runs right after that.
        owner->select(n);
      }
      Form::removeForm();
      return true;
    }
    default:
      return false;
  }
}

// ---- LuaLink -----------------------------------------------------------------------------------

LuaLink::LuaLink(const String& title, uint32_t id, uint8_t index, const Image* picture)
    : Link(title, nullptr, picture), appId(id), formIndex(index) {}

LuaLink::LuaLink(const String& title, const String& subtitle, uint32_t id, uint8_t index, VectorIcon icon)
    : Link(title, subtitle, nullptr, icon), appId(id), formIndex(index) {}

bool LuaLink::buttonClicked(ButtonCode code, int count) {
  if (code != BUTTON_ENTER) return Link::buttonClicked(code, count);
  // Only Enter opens the app's form; other buttons keep the behaviour of a plain link. The
  // callback follows once addForm has returned.
  FormManager::instance()->addForm(new FormLuaApp(appId, formIndex, &title, 0), true);
  if (changeCallback) changeCallback(callbackContext, this);
  return true;
}

void LuaLink::printComponent(DisplayAdapter* surface, bool focused) {
  if (!isVisible()) return;
  Link::printComponent(surface, focused);
  // Links with a subtitle, such as those of the main menu, are finished here; the others get a
  // bottom line and an "App" mark at the right.
  if (subtitle.length > 0) return;
  widget::useColor(COLOR_ROW);
  const int w = surface->width();
  const int bottom = surface->offsetY() + surface->height() - 1;
  surface->filledRectangle(surface->offsetX(), bottom, w, 1);
  Current_Color = 0xAAAAAAAA;
  widget::drawText(surface, w - 29, 5, "App", Font::getFont(3));
}

// ---- Menu links ------------------------------------------------------------------------------

void Lua::appendLuaLinks(Frame* frame, int menuCode) {
  if (!frame) return;
  // The callback captures nothing and receives the frame through its context pointer, which is
  // cast back inside.
  forEachMenuForm(menuCode, [](void* context, const AppData& app, const AppForm& f) {
    Frame* frame = static_cast<Frame*>(context);
    LuaLink* link;
    if (f.menu == kFormMainMenu)
      link = new LuaLink(String(f.title), locale.get(LocaleMessages(kFormMsgApplication)), app.appId, f.index,
                         VectorIcon(kFormMainMenuIcon));
    else
      link = new LuaLink(String(f.title), app.appId, f.index, &Images::App);
    // A link the frame refuses is still owned here and is deleted; the walk then goes on to the
    // next form.
    if (frame->addComponent(link) != 0) delete link;
  }, frame);
}
