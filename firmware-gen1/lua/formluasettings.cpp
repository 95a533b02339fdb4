#include "lua/formluasettings.h"

#include <stdio.h>

#include <algorithm>

#include "lua/formluaapp.h"
#include "lua/formluadebug.h"
#include "lua/lua.h"
#include "lua/luaappslist.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/font.h"
#include "system-screens/formyesno.h"
#include "system-screens/laterforms.h"
#include "system-screens/systemhooks.h"
#include "ui/formmanager.h"
#include "ui/formselectfile.h"
#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/textcomponents.h"

namespace {

using namespace luaapps::messages;
constexpr uint8_t kAppsHelpPage = 86;
constexpr int kAppsStatusColumn = 3;
constexpr Font_Enum kAppsFont = 0;
constexpr Font_Enum kAppsBold = 1;
// The version and the share with its status in the small bold font: in the normal font the
// longest version (seven characters, 70 pixels) and "100%, Killed" (95) leave a name of fifteen
// characters too little of the row's 310 pixels.
constexpr Font_Enum kAppsValueFont = FONT_10x12_BOLD;
constexpr int kAppsNameHeading = 160;
constexpr int kAppsVersionHeading = 70;
// The rows' columns: the name holds fifteen characters of ordinary letters beside its margin;
// the version column holds the longest version beside its margin and ends where the version
// heading ends; the status column holds "100%, " and the longest status word.
constexpr int kAppsNumberColumn = 30;
constexpr int kAppsNameColumn = 144;
constexpr int kAppsVersionColumn = 56;
constexpr int kAppsStatusColumnWidth = 80;
constexpr int kAppsVersionMargin = 5;
static_assert(kAppsNumberColumn + kAppsNameColumn + kAppsVersionColumn == kAppsNameHeading + kAppsVersionHeading,
              "the versions end under the version heading");

Label* appsLabel(const char* text, bool right, int padding, Font_Enum font) {
  return new Label(text, right, int16_t(padding), font);
}

}  // namespace

Form* FormLuaSettings::instance(void*) { return new FormLuaSettings(); }

FormLuaSettings::FormLuaSettings() : title_(text(kAppsMsgTitle)), ok_(text(kAppsMsgOk)) {
  buttons[0] = {KEY_PICTURE, &Images::CmdLinkTarvo};
  buttons[1] = {KEY_PICTURE, &Images::Refresh};
  buttons[4] = {KEY_TEXT, &ok_};
  setHelp(kAppsHelpPage);
  setTitle(&title_);
  Row* header = new Row(4);
  // The version heading ends over the rows' version column; a heading wider than its 70 pixels
  // takes the room it needs from the application heading.
  const char* version = text(kAppsMsgVersion);
  const int versionWidth = std::max(kAppsVersionHeading, Font::getFontWidth(kAppsBold, version, -1) + 2 * 5);
  header->addComponent(appsLabel(text(kAppsMsgApplication), false, 10, kAppsBold),
                       int16_t(kAppsNameHeading + kAppsVersionHeading - versionWidth));
  header->addComponent(appsLabel(version, true, 5, kAppsBold), int16_t(versionWidth));
  header->addComponent(appsLabel(text(kAppsMsgStatus), true, 5, kAppsBold), kAppsStatusColumnWidth);
  setFirstRow(header);
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  buildMenu();
  checkButtons();
}

void FormLuaSettings::buildMenu() {
  const int focused = content->focusedIndex;
  content->clearComponents();
  for (int n = 0; Lua::AppData* app = luaapps::at(n); ++n) {
    Row* row = new Row(4);
    char number[12];
    snprintf(number, sizeof number, "%d", n + 1);
    char status[48];
    luaapps::statusText(n, ok_.data, status, sizeof status);
    row->addComponent(appsLabel(number, true, 3, kAppsBold), kAppsNumberColumn);
    row->addComponent(appsLabel(app->name[0] ? app->name : "?? N/A ??", false, 10, kAppsFont), kAppsNameColumn);
    row->addComponent(appsLabel(app->version[0] ? app->version : "N/A", true, kAppsVersionMargin, kAppsValueFont),
                      kAppsVersionColumn);
    row->addComponent(appsLabel(status, true, 5, kAppsValueFont), kAppsStatusColumnWidth);
    if (content->addComponent(row) != UI_OK) delete row;
  }
  if (content->count() == 0) return;
  const int from = focused < 0 ? 0 : focused < content->count() ? focused : content->count() - 1;
  if (!content->setFocus(true, from)) content->setFocusBack(true, from);
}

void FormLuaSettings::checkButtons() {
  buttons[2] = {uint32_t(luaapps::at(Lua::kMaxApps - 1) ? KEY_PICTURE_INACTIVE : KEY_PICTURE), &Images::Add};
  buttons[3] = {uint32_t(luaapps::at(0) ? KEY_PICTURE : KEY_PICTURE_INACTIVE), &Images::Delete};
}

bool FormLuaSettings::timerCallback() {
  for (int n = 0; n < content->count(); ++n) {
    Row* row = static_cast<Row*>(content->getComponent(n));
    if (!row || row->childCount <= kAppsStatusColumn) continue;
    char status[48];
    luaapps::statusText(n, ok_.data, status, sizeof status);
    static_cast<Label*>(row->children[kAppsStatusColumn])->setLabel(status);
  }
  return true;
}

bool FormLuaSettings::ask(int message) {
  FormManager* fm = FormManager::instance(nullptr);
  if (!fm) return false;
  String question(text(message));
  fm->addForm(new FormYesNo(&question, nullptr, nullptr, 0, false, 0), true);
  return fm->result != 0;
}

void FormLuaSettings::reload() {
  Model* model = config.getModel();
  if (!model || luaapps::reload(*model) != 0) Form::setStatusMessage(text(kAppsMsgLoadError), Form::kStatusSeconds);
  buildMenu();
  checkButtons();
}

void FormLuaSettings::addApp() {
  FormManager* fm = FormManager::instance(nullptr);
  Model* model = config.getModel();
  if (luaapps::at(Lua::kMaxApps - 1) || !fm || !model) return;
  String path("./Apps");
  fm->addForm(new FormSelectFile(&path, "lua,lc,lc2", false, true, false, false), true);
  if (fm->result == 0 || path.getLength() == 0) return;
  uint32_t appId = 0;
  const int rc = Lua::loadSingleFile(path.data, &appId, 0);
  if (rc != 0) {
    Form::setStatusMessage(text(kAppsMsgResultBase + rc), Form::kStatusSeconds);
    return;
  }
  if (appId == 0) return;
  luaapps::addToModel(*model, appId);
  reload();
  changed_ = 1;
}

void FormLuaSettings::deleteApp() {
  const Lua::AppData* app = luaapps::at(content->focusedIndex);
  Model* model = config.getModel();
  if (!app || !model) return;
  const uint32_t appId = app->appId;
  if (!ask(kAppsMsgReallyDelete)) return;
  luaapps::removeFromModel(*model, appId);
  reload();
  changed_ = 1;
}

bool FormLuaSettings::buttonClicked(ButtonCode code, int) {
  FormManager* fm = FormManager::instance(nullptr);
  if (!fm) return false;
  switch (code) {
    case BTN_F1:
      fm->addForm(new FormLuaDebug(), true);
      return true;
    case BTN_F2:
      if (ask(kAppsMsgApplyChanges)) {
        changed_ = 1;
        Lua::clearTextLines();
        reload();
      }
      return true;
    case BTN_F3:
      addApp();
      return true;
    case BTN_F4:
      deleteApp();
      return true;
    case BTN_F5:
    case BTN_ESC:
      if (changed_) {
        TResetMenu();
        fm->unwindRequest = 1;
      } else {
        removeForm();
      }
      return true;
    case BTN_ENTER: {
      if (const Lua::AppData* app = luaapps::at(content->focusedIndex)) FormLuaApp::openAppForm(app->appId, 1);
      return true;
    }
    default:
      return false;
  }
}
