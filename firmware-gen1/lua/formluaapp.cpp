#include "lua/formluaapp.h"

#include "lua/formluadebug.h"
#include "lua/lua.h"
#include "system-screens/systemhooks.h"
#include "ui/formmanager.h"

namespace {
constexpr int kAppFormMsgOk = 10;
}

FormLuaApp::FormLuaApp(uint32_t appId, uint8_t index, const String* title, uint32_t value)
    : appID(appId), formIndex(index), initArg(value) {
  // The form keeps its own copy: callers may pass a title that lives only while they run.
  titleText.assign(title ? title->data : "");
  if (titleText.getLength() > 0) setTitle(&titleText);
  okText.assign(text(kAppFormMsgOk));
  buttons[4] = {KEY_TEXT, &okText};
  setComponent(new Frame(int16_t(width), int16_t(height), kPadding, true, true));
  previousForm = Lua::formPtr;
  Lua::enableForm(this);
  noteResult(Lua::runInitForm(appID, formIndex, 1, initArg));
}

FormLuaApp::~FormLuaApp() {
  Lua::runCloseForm(appID, formIndex);
  // The app form below this one (if any) is the one the form table acts on again.
  if (Lua::formPtr == this) Lua::enableForm(previousForm);
}

void FormLuaApp::noteResult(int result) {
  const Lua::AppData* app = Lua::getAppById(appID);
  if (result != 0 || (app && app->status != Lua::RUNNING)) failurePending = 1;
}

void FormLuaApp::closeAfterFailure() {
  failurePending = 0;
  if (Lua::formPtr == this) Lua::enableForm(previousForm);
  preventDefault = 0;
  closeRequest = 1;
  // The console shows what went wrong; the form closes after it.
  if (FormManager* fm = FormManager::instance(nullptr)) fm->addForm(new FormLuaDebug(), true);
  removeForm();
}

bool FormLuaApp::buttonClicked(ButtonCode code, int) {
  FormManager* fm = FormManager::instance(nullptr);
  if (closeRequest || failurePending) {
    closeRequest ? removeForm() : closeAfterFailure();
    if (fm) fm->keyConsumed = 1;
    return true;
  }
  preventDefault = 0;
  noteResult(Lua::runKeypressed(appID, formIndex, int(code)));
  if (failurePending) {
    closeAfterFailure();
    return true;
  }
  if (preventDefault) {
    preventDefault = 0;
    if (fm) fm->keyConsumed = 1;
    return true;
  }
  switch (code) {
    case BTN_MENU:
      if (fm) {
        fm->addForm(new FormLuaDebug(), true);
        fm->keyConsumed = 1;
      }
      return true;
    case BTN_F5:
    case BTN_ESC:
    case BTN_POWER:
      removeForm();
      if (fm) fm->keyConsumed = 1;
      return true;
    default:
      return false;
  }
}

bool FormLuaApp::timerCallback() {
  if (closeRequest) {
    removeForm();
    return false;
  }
  const Lua::AppData* app = Lua::getAppById(appID);
  if (failurePending || !app || app->status != Lua::RUNNING) {
    closeAfterFailure();
    return true;
  }
  return false;
}

void FormLuaApp::printForm(DisplayAdapter* surface) {
  if (closeRequest) {
    removeForm();
    return;
  }
  if (!surface || failurePending) return;
  DisplayAdapter area(surface);
  noteResult(Lua::runPrintForm(appID, formIndex, &area));
}
