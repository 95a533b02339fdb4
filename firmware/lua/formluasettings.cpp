/*
 * Lists the loaded Lua apps with version and status and lets the user add, delete, reload and open
 * them. buildMenu makes the rows in the order of Lua::luaScriptData, so a row's index is also its
 * app's index; the timer, delete and open paths rely on this. Adding and deleting change the model
 * first and then call reload, which rebuilds the rows and updates the keys. The modified flag
 * records such a change and decides whether closing removes this form or all of them.
 */
#include "lua/formluasettings.h"

#include <stdio.h>

#include "lua/formluaapp.h"
#include "lua/formluadebug.h"
#include "lua/lua.h"
#include "lua/luaappslist.h"
#include "menus/menutable.h"
#include "model/model.h"
#include "model/records.h"
#include "model/vectorops.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "ui/font.h"
#include "ui/formmanager.h"
#include "ui/formselectfile.h"
#include "ui/formyesno.h"
#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/label.h"
#include "ui/row.h"

namespace {

using namespace luaapps::messages;
constexpr int kAppsHelpPage = 86;
constexpr int kAppsStatusColumn = 3;
constexpr int16_t kAppsNumberWidth = 38;
constexpr int16_t kAppsVersionWidth = 106;
constexpr int16_t kAppsStatusWidth = 110;

const String& appsText(int message) { return locale.get(LocaleMessages(message)); }

Lua::AppData* appsAt(int n) { return luaapps::at(n); }

// The status column: as wide as its widest text, a share of 100 with the widest state word in
// the language in effect, and its heading.
int16_t statusWidth() {
  const char* const words[] = {appsText(kAppsMsgOk).data, "...", "Killed", "Error"};
  int widest = widget::textWidth(appsText(kAppsMsgStatus).data, Font::getFont(1));
  for (const char* word : words) {
    String text("100%, ");
    text.append(word);
    const int w = widget::textWidth(text.data, Font::getFont(0));
    if (w > widest) widest = w;
  }
  // Adds the label's padding of 5 on both sides. A widest text of 120 gives 130; one of 90 gives
  // 100 and is raised to the minimum of 110.
  widest += 2 * 5;
  return int16_t(widest > kAppsStatusWidth ? widest : kAppsStatusWidth);
}

}  // namespace

Form* FormLuaSettings::instance(void*) { return new FormLuaSettings(); }

// Takes off the margins on both sides: a width of 480 with an outer margin of 5 and a row margin
// of 5 leaves 460.
int FormLuaSettings::rowSpace(const Row* row) const { return width - 2 * outerMargin - 2 * row->margin; }

FormLuaSettings::FormLuaSettings() {
  setButton(0, SOFTKEY_IMAGE, &Images::Info);
  setButton(1, SOFTKEY_IMAGE, &Images::Refresh);
  setButton(2, SOFTKEY_IMAGE, &Images::Add);
  setButton(3, SOFTKEY_IMAGE, &Images::Delete);
  setButton(4, SOFTKEY_TEXT, &appsText(kAppsMsgOk));
  helpPage = kAppsHelpPage;
  setTitle(&appsText(kAppsMsgTitle));
  backgroundFlag = 6;

  // The stretching name columns get what the fixed columns leave of the row.
  Row* header = new Row();
  // Must come before rowSpace(header), which reads this margin.
  header->margin = uint8_t(header->margin + 5);
  Label* name = new Label(appsText(kAppsMsgApplication).data, false, 10, Font::getFont(1));
  const int16_t status = statusWidth();
  header->addComponent(name, int16_t(rowSpace(header) - kAppsVersionWidth - status));
  header->addComponent(new Label(appsText(kAppsMsgVersion).data, true, 5, Font::getFont(1)), kAppsVersionWidth);
  header->addComponent(new Label(appsText(kAppsMsgStatus).data, true, 5, Font::getFont(1)), status);
  header->disableFocus(true);
  if (addComponent(header) != 0) delete header;

  list = new Frame(width, 0, true, false);
  if (addComponent(list) != 0) {
    delete list;
    // The form still opens without a list; buildMenu, timerCallback and deleteApp test for null
    // and return early.
    list = nullptr;
  }
  margin = 0;
  buildMenu();
  checkButtons();
  // The list was added last, so it is the last child and gets the focus instead of the heading.
  if (list) setFocus(true, children.count - 1);
}

FormLuaSettings::~FormLuaSettings() = default;

void FormLuaSettings::statusText(int n, char* out, int size) {
  luaapps::statusText(n, appsText(kAppsMsgOk).data, out, size);
}

void FormLuaSettings::buildMenu() {
  if (!list) return;
  // Saved before the clearing, so that the focus returns near the same row; a negative index
  // becomes row 0.
  const int focused = list->focusIndex;
  list->clearComponents();
  const int16_t status = statusWidth();
  for (int n = 0; n < Lua::luaScriptData.count; ++n) {
    const Lua::AppData& app = Lua::luaScriptData.data[n];
    Row* row = new Row();
    char number[12];
    snprintf(number, sizeof number, "%d", n + 1);
    char text[48];
    statusText(n, text, sizeof text);
    Label* version = new Label(app.version[0] ? app.version : "N/A", true, 10, Font::getFont(0));
    const int versionWidth = version->componentWidth();
    // The order of these calls fixes the columns: number, name, version and status are children 0
    // to 3. timerCallback finds the status through kAppsStatusColumn, so the two must change
    // together.
    row->addComponent(new Label(number, true, 3, Font::getFont(1)), kAppsNumberWidth);
    // A long name is drawn in a narrower size rather than cut.
    Label* name = new Label(app.name[0] ? app.name : "?? N/A ??", false, 10, Font::getFont(0));
    name->narrowsToFit = true;
    // The name gets what is left: a row space of 460, less 38, a version of 60 and a status of
    // 110, leaves 252.
    row->addComponent(name, int16_t(rowSpace(row) - kAppsNumberWidth - versionWidth - status));
    row->addComponent(version, int16_t(versionWidth));
    row->addComponent(new Label(text, true, 5, Font::getFont(0)), status);
    if (list->addComponent(row) != 0) delete row;
  }
  if (list->children.count > 0) list->focusNear(focused < 0 ? 0 : focused);
}

void FormLuaSettings::checkButtons() {
  // An app at the last possible position means that the list is full.
  setButton(2, appsAt(Lua::kMaxApps - 1) ? SOFTKEY_IMAGE_DISABLED : SOFTKEY_IMAGE, &Images::Add);
  setButton(3, Lua::luaScriptData.count == 0 ? SOFTKEY_IMAGE_DISABLED : SOFTKEY_IMAGE, &Images::Delete);
}

bool FormLuaSettings::timerCallback() {
  if (!list) return false;
  for (int n = 0; n < list->children.count; ++n) {
    Row* row = static_cast<Row*>(list->children.data[n]);
    if (row->childCount <= kAppsStatusColumn) continue;
    char status[48];
    statusText(n, status, sizeof status);
    // Only the text is replaced, so the rows and the focus stay as they are between rebuilds.
    static_cast<Label*>(row->children[kAppsStatusColumn])->text.assign(status);
  }
  return true;
}

void FormLuaSettings::reload() {
  if (luaapps::reload(*config.getModel()) != 0)
    Form::setStatusMessage(&appsText(kAppsMsgLoadError), Form::kStatusSeconds);
  // Done after a failed reload too, so that rows and keys match the apps that are loaded now.
  buildMenu();
  checkButtons();
}

void FormLuaSettings::addApp() {
  // Tested here as well as in checkButtons, so that nothing is added to a full list, whatever the
  // key shows.
  if (appsAt(Lua::kMaxApps - 1)) return;
  String path("/Apps");
  FormManager* fm = FormManager::instance();
  fm->addForm(new FormSelectFile(&path, "lua,lc,lc2", false, true, false, false), true);
  if (fm->formResult == 0 || path.length == 0) return;
  uint32_t appId = 0;
  const int rc = Lua::loadSingleFile(path.data, &appId, 0);
  if (rc != 0) {
    // The load result is an offset into the messages: result 2 shows message kAppsMsgResultBase +
    // 2. The model is left unchanged.
    Form::setStatusMessage(&appsText(kAppsMsgResultBase + rc), Form::kStatusSeconds);
    return;
  }
  if (appId == 0) return;
  luaapps::addToModel(*config.getModel(), appId);
  reload();
  modified = 1;
}

void FormLuaSettings::deleteApp() {
  if (!list || list->focusIndex < 0) return;
  const Lua::AppData* app = appsAt(list->focusIndex);
  if (!app) return;
  // The id is copied before the question opens, so the steps after it do not depend on a pointer
  // into the app list.
  const uint32_t appId = app->appId;
  FormManager* fm = FormManager::instance();
  fm->addForm(new FormYesNo(&appsText(kAppsMsgReallyDelete), nullptr, nullptr, 0, false, 0), true);
  if (fm->formResult == 0) return;
  luaapps::removeFromModel(*config.getModel(), appId);
  reload();
  modified = 1;
}

bool FormLuaSettings::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  FormManager* fm = FormManager::instance();
  switch (code) {
    case BUTTON_F1:
      fm->addForm(new FormLuaDebug(), true);
      return true;
    case BUTTON_F2:
      fm->addForm(new FormYesNo(&appsText(kAppsMsgApplyChanges), nullptr, nullptr, 0, false, 0), true);
      if (fm->formResult != 0) {
        // Set before the reload and whatever its outcome, so that closing the form resets the menu
        // even after a load error.
        modified = 1;
        Lua::clearTextLines();
        reload();
      }
      return true;
    case BUTTON_F3:
      addApp();
      return true;
    case BUTTON_F4:
      deleteApp();
      return true;
    case BUTTON_F5:
    case BUTTON_ESC:
      if (modified) {
        TResetMenu();
        fm->removeAllRequested = 1;
      } else {
        Form::removeForm();
      }
      return true;
    case BUTTON_ENTER: {
      if (!list || list->focusIndex < 0) return true;
      const Lua::AppData* app = appsAt(list->focusIndex);
      if (app) FormLuaApp::openAppForm(app->appId, 1);
      return true;
    }
    default:
      return false;
  }
}
