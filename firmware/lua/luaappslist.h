// What the apps list forms of both generations do to the loaded apps and the model's list:
// the status column's text, adding and removing an app, and the reload after a change.
#pragma once

#include <stdint.h>

#include "lua/lua.h"

class Model;

namespace luaapps {

// The language messages of the apps list forms.
namespace messages {
enum : int {
  kAppsMsgOk = 10,
  kAppsMsgVersion = 228,
  kAppsMsgStatus = 255,
  kAppsMsgResultBase = 313,
  kAppsMsgReallyDelete = 351,
  kAppsMsgApplyChanges = 360,
  kAppsMsgTitle = 675,
  kAppsMsgApplication = 676,
  kAppsMsgLoadError = 692,
};
}  // namespace messages

// The n-th loaded app (from 0), or null.
Lua::AppData* at(int n);
// "<peak CPU>%, <state>" of the n-th loaded app: `ok` while it runs, "..." when listed but not
// loaded, "Killed" when the budget stopped it, "Error" otherwise; empty when there is none.
void statusText(int n, const char* ok, char* out, int size);
// Lists the app in the model (once), inside a model edit.
void addToModel(Model& model, uint32_t appId);
// Drops the app from the model's list (later entries move up) and clears the app controls it
// owns, inside a model edit.
void removeFromModel(Model& model, uint32_t appId);
// Reloads the model's apps keeping the running ones' parameters and runs their init with 0:
// the load's result (0 when every app loaded).
int reload(Model& model);

}  // namespace luaapps
