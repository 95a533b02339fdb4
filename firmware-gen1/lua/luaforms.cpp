// The app forms of this generation: the form the host binds, the links the menus list and
// the immediate form the main screen opens.
#include "lua/formluaapp.h"
#include "lua/lua.h"
#include "lua/luahost.h"
#include "lua/lualink.h"
#include "ui/formmanager.h"

FormLuaApp* Lua::formPtr = nullptr;
uint8_t Lua::formDisabled = 0;

void luaCloseAppForms() {
  for (FormLuaApp* form = Lua::formPtr; form; form = form->previous()) form->requestClose();
}

void Lua::appendLuaLinks(Frame* frame, int menuCode) {
  if (!frame) return;
  forEachMenuForm(menuCode, [](void* frame, const AppData& app, const AppForm& f) {
    LuaLink* link = new LuaLink(String(f.title), -1, app.appId, f.index, nullptr);
    if (static_cast<Frame*>(frame)->addComponent(link) != UI_OK) delete link;
  }, frame);
}

void Lua::checkLuaImmediateForm() {
  if (immediateForm.index == 0 || immediateAppID == 0) return;
  const String title(immediateForm.title);
  if (FormManager* fm = FormManager::instance(nullptr)) fm->addForm(new FormLuaApp(immediateAppID, 0, &title, 0), true);
  immediateForm.index = 0;
  immediateAppID = 0;
}
