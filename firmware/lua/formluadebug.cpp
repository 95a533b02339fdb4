/*
 * Draws the apps' console lines from the bottom up and acts on the soft keys. printForm asks Lua
 * for the rows anew at each redraw, so this form keeps no copy that clearing or reloading could
 * leave stale. After a reload, reloaded_ changes how the form closes: the menu is reset and
 * removal of all forms is requested, not just of this one.
 */
#include "lua/formluadebug.h"

#include "lua/lua.h"
#include "menus/menutable.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "ui/display.h"
#include "ui/font.h"
#include "ui/formmanager.h"
#include "ui/formyesno.h"
#include "ui/images.h"
#include "ui/theme.h"

namespace {

constexpr int kMsgApplyChanges = 360;
constexpr int kMsgClear = 41;
constexpr int kMsgOk = 10;
constexpr int kMsgLoadError = 692;
constexpr int kConsoleFont = 3;
constexpr int kConsoleNewestY = 140;
constexpr int kConsoleInset = 10;

}  // namespace

FormLuaDebug::FormLuaDebug() : titleText_("Console") {
  setTitle(&titleText_);
  showTraceKey();
  setButton(2, SOFTKEY_IMAGE, &Images::Refresh);
  setButton(3, SOFTKEY_TEXT, &locale.get(LocaleMessages(kMsgClear)));
  setButton(4, SOFTKEY_TEXT, &locale.get(LocaleMessages(kMsgOk)));
}

FormLuaDebug::~FormLuaDebug() = default;

void FormLuaDebug::showTraceKey() {
  setButton(0, Lua::getGCDebug() ? SOFTKEY_IMAGE_HIGHLIGHTED : SOFTKEY_IMAGE, &Images::Info);
}

void FormLuaDebug::printForm(DisplayAdapter* surface) {
  surface->drawLine(3, kConsoleNewestY + 1, surface->width() - 2, kConsoleNewestY + 1, 1);
  const Font_Enum font = Font::getFont(kConsoleFont);
  const int lineHeight = Font::getFontHeight(font);
  // The rows wrapped at the drawn width, the newest on the base line, as many as lines above it.
  const std::vector<Lua::ConsoleRow> rows = Lua::consoleRows(
      surface->width() - 2 * kConsoleInset, [font](const char* s) { return Font::getFontWidth(font, s, 0x7FFF); });
  int y = kConsoleNewestY;
  // Starts at the last row and moves up: with a line height of 15, rows land at y 140, 125 and
  // 110. An empty row prints nothing but still takes its line and counts towards kLines.
  for (size_t i = rows.size(), drawn = 0; i > 0 && drawn < size_t(Lua::kLines); --i, ++drawn, y -= lineHeight) {
    const Lua::ConsoleRow& row = rows[i - 1];
    if (row.text.empty()) continue;
    Form::setColor(surface, row.error ? ColorRole(8) : ColorRole(1));
    surface->string(surface->offsetX() + kConsoleInset, surface->offsetY() + y, row.text.c_str(), font);
  }
}

bool FormLuaDebug::buttonClicked(ButtonCode code, int) {
  switch (code) {
    case BUTTON_F1:
      Lua::setGCDebug(!Lua::getGCDebug());
      // The key's picture shows the setting, so it must be chosen again after each change.
      showTraceKey();
      return false;
    case BUTTON_F3: {
      FormManager* fm = FormManager::instance();
      fm->addForm(new FormYesNo(&locale.get(LocaleMessages(kMsgApplyChanges)), nullptr, nullptr, 0, false, 0), true);
      if (fm->formResult == 0) return false;
      reloaded_ = 1;
      // Cleared before loading, so that messages from the new load stay on the screen. The INIT
      // step below runs even when loading reports an error.
      Lua::clearTextLines();
      if (Lua::loadApps(config.getModel()->luaApps, true) != 0)
        Form::setStatusMessage(&locale.get(LocaleMessages(kMsgLoadError)), Form::kStatusSeconds);
      Lua::runStep(Lua::INIT, 0);
      return false;
    }
    case BUTTON_F4:
      Lua::clearTextLines();
      return false;
    case BUTTON_F5:
    case BUTTON_ESC:
      if (reloaded_) {
        TResetMenu();
        FormManager::instance()->removeAllRequested = 1;
      } else {
        Form::removeForm();
      }
      return true;
    default:
      return false;
  }
}
