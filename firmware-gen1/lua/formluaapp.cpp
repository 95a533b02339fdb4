#include "lua/formluaapp.h"

#include "lua/formluadebug.h"
#include "lua/lua.h"
#include "lua/luahost.h"
#include "lua/luaselectbox.h"
#include "system-screens/formyesno.h"
#include "system-screens/systemhooks.h"
#include "ui/chartbox.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

namespace {
constexpr int kAppFormMsgOk = 10;
}

LuaFormParams::LuaFormParams() : font(0) {}

void luaFormForgetOptions(FormComponent* selectbox) { static_cast<LuaSelectbox*>(selectbox)->options = Lua::kNoRef; }

FormLuaApp::FormLuaApp(uint32_t appId, uint8_t index, const String* title, uint32_t value)
    : LuaAppFormCore(appId, index, value) {
  // The form keeps its own copy: callers may pass a title that lives only while they run.
  titleText.assign(title ? title->data : "");
  if (titleText.getLength() > 0) setTitle(&titleText);
  okText.assign(text(kAppFormMsgOk));
  resetButtons();
  setComponent(new Frame(int16_t(width), int16_t(height), kPadding, true, true));
  previousForm = Lua::formPtr;
  Lua::enableForm(this);
  noteResult(Lua::runInitForm(appID, formIndex, 1, initArg));
}

FormLuaApp::~FormLuaApp() {
  Lua::runCloseForm(appID, formIndex);
  // The app form below this one (if any) is the one the form table acts on again.
  if (Lua::formPtr == this) Lua::enableForm(previousForm);
  releaseItems();
}

void FormLuaApp::resetButtons() {
  for (int key = 0; key < 4; ++key) {
    captions[key].clear();
    buttons[key] = {KEY_EMPTY, &captions[key]};
  }
  captions[4].clear();
  buttons[4] = {KEY_TEXT, &okText};
}

void FormLuaApp::closeAfterFailure() {
  unbindAfterFailure();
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
  if (reinitPage) buildMenu();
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
  if (appStopped(true)) {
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
  if (reinitPage) buildMenu();
  if (!surface || failurePending) return;
  DisplayAdapter area(surface);
  noteResult(Lua::runPrintForm(appID, formIndex, &area));
}

void FormLuaApp::buildMenu() {
  const int focused = content->focusedIndex;
  content->clearComponents();
  const uint8_t page = beginRebuild();
  currentRow = nullptr;
  resetButtons();
  Lua::enableForm(this);
  noteResult(Lua::runInitForm(appID, formIndex, page, initArg));
  if (content->focusedIndex < 0 && content->count() > 0 && focused >= 0) {
    setFocusedRow(focused);
    content->disableAnimating();
  }
}

int FormLuaApp::appendItem(uint8_t kind, FormComponent* component, int callback) {
  const int before = listItem(kind, component, callback);
  if (before < 0) return -1;
  if (callback != Lua::kNoRef) {
    component->callback = Lua::formItemChanged;
    component->callbackContext = reinterpret_cast<void*>(intptr_t(before));
  }
  return before;
}

void FormLuaApp::addLuaComponent(FormComponent* component, int w) {
  if (rowSlotsLeft > 0 && currentRow) {
    --rowSlotsLeft;
    if (currentRow->addComponent(component, int16_t(w)) != UI_OK && content->addComponent(component) != UI_OK)
      delete component;
    if (rowSlotsLeft == 0) currentRow = nullptr;
    return;
  }
  if (content->addComponent(component) != UI_OK) delete component;
}

namespace {

void applyVisibility(FormComponent* c, const LuaFormParams& params, bool focus) {
  c->setVisible(params.visible);
  if (focus) c->disableFocus(!params.enabled);
}

}  // namespace

int FormLuaApp::addRow(int n) {
  if (itemsFull()) return -1;
  BigRow* row = new BigRow(int16_t(n));
  if (content->addComponent(row) != UI_OK) {
    delete row;
    return -1;
  }
  rowSlotsLeft = uint8_t(n);
  currentRow = row;
  return appendItem(LuaFormItem::ROW, row, Lua::kNoRef);
}

int FormLuaApp::addSpacer(int w, int h) {
  if (itemsFull()) return -1;
  Spacer* spacer = new Spacer(int16_t(w), int16_t(h));
  addLuaComponent(spacer, w);
  return appendItem(LuaFormItem::SPACER, spacer, Lua::kNoRef);
}

int FormLuaApp::addLabel(const LuaFormParams& params) {
  if (itemsFull()) return -1;
  Label* label = new Label(params.label ? params.label : "", params.alignRight, int16_t(params.padding),
                           Font_Enum(params.font));
  applyVisibility(label, params, false);
  addLuaComponent(label, params.width);
  return appendItem(LuaFormItem::LABEL, label, Lua::kNoRef);
}

int FormLuaApp::addIcon(const char* name, const LuaFormParams& params) {
  if (itemsFull()) return -1;
  Bitmapbox* box = new Bitmapbox(name, true, Font_Enum(params.font));
  if (params.height != 0) box->setDimensions(int16_t(params.width), int16_t(params.height), int16_t(params.padding));
  applyVisibility(box, params, true);
  addLuaComponent(box, params.width);
  return appendItem(LuaFormItem::ICON, box, Lua::kNoRef);
}

int FormLuaApp::addLink(int callback, const LuaFormParams& params) {
  if (itemsFull()) return -1;
  LinkSmall* link = new LinkSmall(params.label ? params.label : "", int16_t(params.width), params.alignRight,
                                  int16_t(params.padding), Font_Enum(params.font));
  applyVisibility(link, params, true);
  addLuaComponent(link, params.width);
  return appendItem(LuaFormItem::LINK, link, callback);
}

int FormLuaApp::addCheckbox(bool checked, int callback, const LuaFormParams& params) {
  if (itemsFull()) return -1;
  Buttonbox* box = new Buttonbox(checked ? &Images::ConfirmSmall : &Images::RejectSmall);
  applyVisibility(box, params, true);
  addLuaComponent(box, params.width);
  return appendItem(LuaFormItem::CHECKBOX, box, callback);
}

int FormLuaApp::addIntbox(int32_t value, int32_t minimum, int32_t maximum, int32_t defaultValue, int decimals,
                          int step, int callback, const LuaFormParams& params) {
  if (itemsFull()) return -1;
  FormComponent* component;
  uint8_t kind = LuaFormItem::INTBOX;
  if (luaFormNarrowLimits(minimum, maximum, defaultValue, value)) {
    Intbox* box = new Intbox(int16_t(minimum), int16_t(maximum), int16_t(defaultValue), int16_t(step), 0, nullptr,
                             Font_Enum(params.font));
    box->defaultValue = int16_t(defaultValue);
    box->setDecimals(decimals);
    box->setToAppend(params.label);
    box->setValue(int16_t(value), true);
    component = box;
  } else {
    Intbox32* box = new Intbox32(minimum, maximum, defaultValue, step, 0, nullptr, Font_Enum(params.font));
    box->defaultValue = defaultValue;
    box->setDecimals(decimals);
    box->setToAppend(params.label);
    box->setValue(value, true);
    component = box;
    kind |= LuaFormItem::WIDE;
  }
  applyVisibility(component, params, true);
  addLuaComponent(component, params.width);
  return appendItem(kind, component, callback);
}

int FormLuaApp::addSelectbox(int optionsRef, int index, bool fullScreen, int callback, const LuaFormParams& params) {
  if (itemsFull()) {
    Lua::destroyCallback(optionsRef);
    return -1;
  }
  LuaSelectbox* box = new LuaSelectbox(optionsRef, index, Font_Enum(params.font));
  applyVisibility(box, params, true);
  box->setFullScreen(fullScreen);
  if (params.flags & LuaFormParams::ALIGN_RIGHT) box->setAlignment(params.alignRight);
  addLuaComponent(box, params.width);
  return appendItem(LuaFormItem::SELECTBOX, box, callback);
}

int FormLuaApp::addTextbox(const char* value, int maxLength, int callback, const LuaFormParams& params) {
  if (itemsFull()) return -1;
  Textbox* box = new Textbox(String(value ? value : ""), int16_t(maxLength), Font_Enum(params.font));
  applyVisibility(box, params, true);
  addLuaComponent(box, params.width);
  return appendItem(LuaFormItem::TEXTBOX, box, callback);
}

int FormLuaApp::addInputbox(const uint8_t* switchBytes, bool proportional, int callback, const LuaFormParams& params) {
  if (itemsFull()) return -1;
  const SwitchItem item = luaFormSwitch(switchBytes, proportional);
  Inputbox* box = new Inputbox(&item, Font_Enum(params.font));
  applyVisibility(box, params, true);
  addLuaComponent(box, params.width);
  return appendItem(LuaFormItem::INPUTBOX, box, callback);
}

int FormLuaApp::findAudioFile(const char* name) { return files.find(name); }

int FormLuaApp::addAudiobox(const char* name, int callback, const LuaFormParams& params) {
  if (itemsFull()) return -1;
  files.load();
  FileSelectbox* box = new FileSelectbox(files.pointers.data, files.pointers.count, Font_Enum(params.font));
  box->setIndex(findAudioFile(name));
  applyVisibility(box, params, true);
  addLuaComponent(box, params.width);
  return appendItem(LuaFormItem::AUDIOBOX, box, callback);
}

LuaFormValue FormLuaApp::itemValue(LuaFormItem& item, bool forCallback) {
  LuaFormValue v;
  v.type = LuaFormValue::typeOf(item.kind);
  switch (item.baseKind()) {
    case LuaFormItem::SELECTBOX:
      v.integer = static_cast<LuaSelectbox*>(item.component)->current;
      break;
    case LuaFormItem::INTBOX:
      v.integer = (item.kind & LuaFormItem::WIDE) ? static_cast<Intbox32*>(item.component)->value
                                                  : static_cast<Intbox*>(item.component)->value;
      break;
    case LuaFormItem::CHECKBOX: {
      Buttonbox* box = static_cast<Buttonbox*>(item.component);
      if (forCallback) box->selected = 0;
      v.integer = box->image == &Images::ConfirmSmall;
      break;
    }
    case LuaFormItem::INPUTBOX:
      luaFormSwitchValue(static_cast<Inputbox*>(item.component)->switchItem, v);
      break;
    default:
      luaFormTextValue<FileSelectbox, Textbox>(item, v);
      break;
  }
  return v;
}

void FormLuaApp::setItemValue(LuaFormItem& item, const LuaFormValue& value) {
  switch (item.baseKind()) {
    case LuaFormItem::SELECTBOX:
      static_cast<LuaSelectbox*>(item.component)->select(value.integer);
      break;
    case LuaFormItem::INTBOX:
      if (item.kind & LuaFormItem::WIDE)
        static_cast<Intbox32*>(item.component)->setValue(value.integer, true);
      else
        static_cast<Intbox*>(item.component)->setValue(
            int16_t(value.integer < -32768 ? -32768 : value.integer > 32767 ? 32767 : value.integer), true);
      break;
    case LuaFormItem::CHECKBOX:
      static_cast<Buttonbox*>(item.component)->image = value.integer ? &Images::ConfirmSmall : &Images::RejectSmall;
      break;
    case LuaFormItem::INPUTBOX:
      luaFormSetSwitch(static_cast<Inputbox*>(item.component)->switchItem, value);
      break;
    default:
      if (item.baseKind() == LuaFormItem::AUDIOBOX || item.baseKind() == LuaFormItem::TEXTBOX)
        luaFormSetItemText<FileSelectbox, Textbox>(item, value.text, findAudioFile(value.text));
      break;
  }
}

void FormLuaApp::setItemProperties(LuaFormItem& item, const LuaFormParams& p) {
  FormComponent* c = item.component;
  luaFormShowAndEnable(c, p);
  switch (item.baseKind()) {
    case LuaFormItem::LABEL: {
      Label* label = static_cast<Label*>(c);
      if (p.flags & LuaFormParams::LABEL) label->setLabel(p.label);
      if (p.flags & LuaFormParams::ALIGN_RIGHT) label->setAlignment(p.alignRight);
      break;
    }
    case LuaFormItem::LINK: {
      LinkSmall* link = static_cast<LinkSmall*>(c);
      if (p.flags & LuaFormParams::LABEL) link->setLabel(p.label);
      if (p.flags & LuaFormParams::ALIGN_RIGHT) link->setAlignment(p.alignRight);
      break;
    }
    case LuaFormItem::SELECTBOX:
      if (p.flags & LuaFormParams::ALIGN_RIGHT) static_cast<LuaSelectbox*>(c)->setAlignment(p.alignRight);
      break;
    case LuaFormItem::INTBOX:
      if (!(p.flags & LuaFormParams::LABEL)) break;
      if (item.kind & LuaFormItem::WIDE)
        static_cast<Intbox32*>(c)->setToAppend(p.label);
      else
        static_cast<Intbox*>(c)->setToAppend(p.label);
      break;
    default:
      break;
  }
}

int FormLuaApp::focusedRow() const { return content->focusedIndex < 0 ? 0 : content->focusedIndex + 1; }

void FormLuaApp::setFocusedRow(int row) {
  if (content->count() == 0) return;
  if (!content->setFocus(true, row)) content->setFocusBack(true, row);
}

void FormLuaApp::closeForm() {
  if (FormManager* fm = FormManager::instance(nullptr)) fm->closeRequest = 1;
}

void FormLuaApp::waitForRelease() {
  if (FormManager* fm = FormManager::instance(nullptr)) fm->ignoreHeldKeys = 1;
}

int FormLuaApp::question(String* q, String* text1, String* text2, int timeout, bool okOnly, int keyDelay) {
  FormManager* fm = FormManager::instance(nullptr);
  if (!fm) return -1;
  const int rc = fm->addForm(new FormYesNo(q, text1, text2, int16_t(timeout), okOnly, int16_t(keyDelay)), true);
  return rc != UI_OK ? -1 : fm->result != 0 ? 1 : 0;
}

void FormLuaApp::openModal(uint32_t appId, uint8_t index, const String* title) {
  if (FormManager* fm = FormManager::instance(nullptr)) fm->addForm(new FormLuaApp(appId, index, title, 0), true);
}

int FormLuaApp::setButton(int key, const char* caption, int type) {
  if (key < 1 || key > 5) return -1;
  static const ButtonKind textKinds[] = {KEY_TEXT_INACTIVE, KEY_TEXT, KEY_TEXT_MARKED};
  static const ButtonKind pictureKinds[] = {KEY_PICTURE_INACTIVE, KEY_PICTURE, KEY_PICTURE_MARKED};
  const int slot = key - 1;
  const Image* picture = (caption && caption[0] == ':') ? getInternalImage(caption) : nullptr;
  String& shown = captions[slot];
  shown.assign(picture ? "" : (caption ? caption : ""));
  if (type < 0 || type > 2)
    buttons[slot] = {KEY_EMPTY, &shown};
  else if (picture)
    buttons[slot] = {pictureKinds[type], picture};
  else
    buttons[slot] = {textKinds[type], &shown};
  return 1;
}

const char* FormLuaApp::getButton(int key, int* type) {
  *type = 3;
  if (key < 1 || key > 5) return nullptr;
  const SoftKey& k = buttons[key - 1];
  switch (k.kind) {
    case KEY_TEXT: *type = 1; break;
    case KEY_TEXT_MARKED: *type = 2; break;
    case KEY_TEXT_INACTIVE: *type = 0; break;
    default: return nullptr;
  }
  const String* caption = static_cast<const String*>(k.caption);
  return caption && caption->data ? caption->data : "";
}

void FormLuaApp::setTitleText(const char* caption) {
  titleText.assign(caption ? caption : "");
  setTitle(titleText.getLength() > 0 ? &titleText : nullptr);
}
