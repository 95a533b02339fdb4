// The links this generation's menus list for the app forms.
#include "lua/lua.h"
#include "lua/luahost.h"
#include "lua/lualink.h"
#include "ui/formcomponent.h"
#include "ui/images_sources.h"

void Lua::appendLuaLinks(Frame* frame, int menuCode) {
  if (!frame) return;
  forEachMenuForm(menuCode, [](void* frame, const AppData& app, const AppForm& f) {
    LuaLink* link = new LuaLink(String(f.title), -1, app.appId, f.index, &Images::App);
    if (static_cast<Frame*>(frame)->addComponent(link) != UI_OK) delete link;
  }, frame);
}
