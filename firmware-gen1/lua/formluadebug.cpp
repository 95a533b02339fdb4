#include "lua/formluadebug.h"

#include "lua/lua.h"
#include "model/model.h"
#include "runtime/colorprofile.h"
#include "runtime/config.h"
#include "runtime/font.h"
#include "system-screens/formyesno.h"
#include "system-screens/laterforms.h"
#include "system-screens/systemhooks.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/images_sources.h"

namespace {

constexpr int kConsoleMsgApply = 360;
constexpr int kConsoleMsgClear = 41;
constexpr int kConsoleMsgOk = 10;
constexpr int kConsoleMsgLoadError = 692;
constexpr Font_Enum kConsoleFont = 3;  // 10 x 12 bold
constexpr int kConsoleNewestY = 140;
constexpr int kConsoleInset = 10;
constexpr ColorRole kErrorRole = 4;
constexpr ColorRole kTextRole = 1;

}  // namespace

FormLuaDebug::FormLuaDebug() : title_("Console"), clear_(text(kConsoleMsgClear)), ok_(text(kConsoleMsgOk)) {
  setTitle(&title_);
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  showTraceKey();
  buttons[2] = {KEY_PICTURE, &Images::Refresh};
  buttons[3] = {KEY_TEXT, &clear_};
  buttons[4] = {KEY_TEXT, &ok_};
}

void FormLuaDebug::showTraceKey() {
  buttons[0] = {uint32_t(Lua::getGCDebug() ? KEY_PICTURE_MARKED : KEY_PICTURE), &Images::Info};
}

void FormLuaDebug::printForm(DisplayAdapter* surface) {
  Form::setColor(surface, kTextRole);
  surface->line(3, kConsoleNewestY + 1, surface->width - 3, kConsoleNewestY + 1);
  const int lineHeight = Font::getFontHeight(kConsoleFont);
  // The rows wrapped at the drawn width, the newest on the base line, as many as lines above it.
  const std::vector<Lua::ConsoleRow> rows = Lua::consoleRows(
      surface->width - 2 * kConsoleInset, [](const char* s) { return Font::getFontWidth(kConsoleFont, s, -1); });
  int y = kConsoleNewestY;
  for (size_t i = rows.size(), drawn = 0; i > 0 && drawn < size_t(Lua::kLines); --i, ++drawn, y -= lineHeight) {
    const Lua::ConsoleRow& row = rows[i - 1];
    if (row.text.empty()) continue;
    Form::setColor(surface, row.error ? kErrorRole : kTextRole);
    surface->string(kConsoleInset, y, row.text.c_str(), kConsoleFont);
  }
}

bool FormLuaDebug::buttonClicked(ButtonCode code, int) {
  FormManager* fm = FormManager::instance(nullptr);
  switch (code) {
    case BTN_F1:
      Lua::setGCDebug(!Lua::getGCDebug());
      showTraceKey();
      return true;
    case BTN_F3: {
      String question(text(kConsoleMsgApply));
      if (!fm) return true;
      fm->addForm(new FormYesNo(&question, nullptr, nullptr, 0, false, 0), true);
      if (fm->result == 0) return true;
      reloaded_ = 1;
      Lua::clearTextLines();
      Model* model = config.getModel();
      if (!model || Lua::loadApps(model->luaApps, true) != 0)
        Form::setStatusMessage(text(kConsoleMsgLoadError), Form::kStatusSeconds);
      Lua::runStep(Lua::INIT, 0);
      return true;
    }
    case BTN_F4:
      Lua::clearTextLines();
      return true;
    case BTN_F5:
    case BTN_ESC:
      if (reloaded_ && fm) {
        TResetMenu();
        fm->unwindRequest = 1;
      } else {
        removeForm();
      }
      return true;
    default:
      return false;
  }
}
