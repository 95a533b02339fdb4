/*
 * Runs one app form from opening to closing and turns the app's calls into toolkit components. The
 * constructor binds the form through Lua::enableForm and has the app fill it; the add methods
 * create a component, place it in the open row or on the form, and list it as an item under an
 * index. Keys and redraws go to the app through Lua::run calls, whose results pass through
 * noteResult. A failure leads to the console and the end of the form, while a rebuild request
 * clears the components and runs the app's init function again.
 */
#include "lua/formluaapp.h"

#include "lua/formluadebug.h"
#include "lua/lua.h"
#include "lua/luahost.h"
#include "lua/luaformcomponents.h"
#include "runtime/locale.h"
#include "ui/buttonbox.h"
#include "ui/display.h"
#include "ui/font.h"
#include "ui/formmanager.h"
#include "ui/formyesno.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/link.h"
#include "ui/row.h"
#include "ui/selectbox.h"
#include "ui/textbox.h"

namespace {

constexpr int kAppFormMsgOk = 10;
constexpr int kAppFormPadding = 5;

// Widths and heights of a 320-pixel layout on the 480-pixel screen.
int appFormScaled(int v) { return v == -1 ? -1 : v * 480 / 320; }

}  // namespace

LuaFormParams::LuaFormParams() : font(Font::getFont(0)) {}

// The component must be a LuaSelectbox, since the cast is unchecked. Afterwards the box holds no
// reference to its options.
void luaFormForgetOptions(FormComponent* selectbox) { static_cast<LuaSelectbox*>(selectbox)->options = Lua::kNoRef; }

FormLuaApp::FormLuaApp(uint32_t appId, uint8_t index, const String* title, uint32_t value)
    : LuaAppFormCore(appId, index, value) {
  // The form keeps its own copy: callers may pass a title that lives only while they run.
  titleText.assign(title ? title->data : "");
  // A null title leaves the form without one; an empty string still passes titleText.
  setTitle(title ? &titleText : nullptr);
  backgroundFlag = 6;
  init();
}

FormLuaApp::~FormLuaApp() {
  // The app's close function runs while the items still exist and before the binding moves back;
  // the items are released last.
  Lua::runCloseForm(appID, formIndex);
  // The app form below this one (if any) is the one the form table acts on again.
  if (Lua::formPtr == this) Lua::enableForm(previousForm);
  releaseItems();
}

void FormLuaApp::init() {
  for (String& caption : captions) caption.clear();
  Form::setButton(4, SOFTKEY_TEXT, &locale.get(LocaleMessages(kAppFormMsgOk)));
  clearComponents();
  // Read before enableForm binds this form. If B opens over A, B keeps A here, and B's destructor
  // gives the form table back to A.
  previousForm = Lua::formPtr;
  Lua::enableForm(this);
  noteResult(Lua::runInitForm(appID, formIndex, 1, initArg));
}

void FormLuaApp::checkLuaFunction() {
  unbindAfterFailure();
  FormManager* fm = FormManager::instance();
  // With true, addForm returns only once the console has closed, so the close request set after it
  // falls on this form and not on the console.
  fm->addForm(new FormLuaDebug(), true);
  fm->closeRequested = 1;
}

bool FormLuaApp::buttonClicked(ButtonCode code, int count) {
  // The toolkit gets the key first; a key it uses up does not reach the app.
  if (Form::buttonClicked(code, count)) return true;
  if (closeRequest) {
    Form::removeForm();
    return false;
  }
  // A failure noted earlier, for example during a redraw, is shown now, and the app does not get
  // this key.
  if (failurePending) {
    checkLuaFunction();
    return true;
  }
  // Cleared before the call, so that only a request the app makes while handling this key
  // suppresses the default action below.
  preventDefault = 0;
  noteResult(Lua::runKeypressed(appID, formIndex, int(code)));
  if (failurePending) {
    checkLuaFunction();
    return true;
  }
  // Comes before the preventDefault test, so a rebuild the app asked for is done even when it also
  // suppresses the default action.
  if (reinitPage) buildMenu();
  if (preventDefault) {
    preventDefault = 0;
    FormManager::instance()->ignoreHeldKeys = 1;
    return false;
  }
  switch (code) {
    case BUTTON_MENU:
      FormManager::instance()->addForm(new FormLuaDebug(), true);
      FormManager::instance()->ignoreHeldKeys = 1;
      return true;
    case BUTTON_F5:
    case BUTTON_ESC:
    case BUTTON_POWER:
      Form::removeForm();
      return true;
    default:
      return false;
  }
}

bool FormLuaApp::timerCallback() {
  if (closeRequest) {
    Form::removeForm();
    return false;
  }
  // Checked on the timer too, so that a stopped app brings up the console without waiting for a
  // key.
  if (appStopped(false)) {
    checkLuaFunction();
    return true;
  }
  return false;
}

void FormLuaApp::printForm(DisplayAdapter* surface) {
  // The components are drawn first, so that the app's own drawing lands on top of them.
  Form::printForm(surface);
  if (closeRequest) {
    Form::removeForm();
    return;
  }
  if (reinitPage) buildMenu();
  if (!surface || failurePending) return;
  // The adapter lives on the stack, so the pointer handed to the app is good only during this one
  // call.
  DisplayAdapter area(surface);
  noteResult(Lua::runPrintForm(appID, formIndex, &area));
}

void FormLuaApp::buildMenu() {
  // Saved before the components are cleared, to put the focus back at the end.
  const int focused = focusIndex;
  clearComponents();
  const uint8_t page = beginRebuild();
  // The old row went with the cleared components; keeping the pointer would let addLuaComponent
  // put new items into a row that is no longer on the form.
  currentRow = nullptr;
  // The first four keys become empty and the fifth gets its standard text back, so that captions
  // of the previous page do not linger where the app sets none.
  for (int key = 0; key < 4; ++key) {
    captions[key].clear();
    Form::setButton(key, SOFTKEY_EMPTY, &captions[key]);
  }
  captions[4].clear();
  Form::setButton(4, SOFTKEY_TEXT, &locale.get(LocaleMessages(kAppFormMsgOk)));
  Lua::enableForm(this);
  noteResult(Lua::runInitForm(appID, formIndex, page, initArg));
  // The former focus returns only if the app set none itself while building. The scroll position
  // is then set straight to its target.
  if (focusIndex < 0 && children.count > 0 && focused >= 0) {
    focusNear(focused);
    scrollPosition = scrollTarget;
  }
}

int FormLuaApp::appendItem(uint8_t kind, FormComponent* component, int callback) {
  const int before = listItem(kind, component, callback);
  if (before < 0) return -1;
  // Spacers, rows, labels and icons get no change callback. For the other kinds the index travels
  // in the context pointer: item 3 passes the pointer value 3, which is not an address to read
  // from.
  if (kind != LuaFormItem::SPACER && kind != LuaFormItem::ROW && kind != LuaFormItem::LABEL &&
      kind != LuaFormItem::ICON)
    component->setChangeCallback(Lua::formItemChanged, reinterpret_cast<void*>(intptr_t(before)));
  return before;
}

void FormLuaApp::addLuaComponent(FormComponent* component, int width) {
  // After addRow(2) the first two components go into the row and the third goes onto the form,
  // because the second brings the count to 0 and the row is forgotten.
  if (rowSlotsLeft > 0 && currentRow) {
    --rowSlotsLeft;
    // A component the row refuses is offered to the form instead, and its slot is still used up.
    if (currentRow->addComponent(component, int16_t(width)) != 0) {
      if (addComponent(component) != 0) delete component;
    }
    if (rowSlotsLeft == 0) currentRow = nullptr;
    return;
  }
  if (addComponent(component) != 0) delete component;
}

void FormLuaApp::applyVisibility(FormComponent* c, const LuaFormParams& params, bool focus) {
  c->setVisible(params.visible);
  // Labels pass focus as false, so params.enabled has no effect on them here.
  if (focus) c->disableFocus(!params.enabled);
}

int FormLuaApp::addRow(int n) {
  if (itemsFull()) return -1;
  Row* row = new Row();
  if (addComponent(row) != 0) {
    delete row;
    return -1;
  }
  // The new row takes over at once, even if the row before it still had free slots.
  rowSlotsLeft = uint8_t(n);
  currentRow = row;
  return appendItem(LuaFormItem::ROW, row, Lua::kNoRef);
}

int FormLuaApp::addSpacer(int width, int height) {
  if (itemsFull()) return -1;
  Spacer* spacer = new Spacer(int16_t(width), int16_t(height));
  addLuaComponent(spacer, width);
  return appendItem(LuaFormItem::SPACER, spacer, Lua::kNoRef);
}

int FormLuaApp::addLabel(const LuaFormParams& params) {
  if (itemsFull()) return -1;
  Label* label = new Label(params.label ? params.label : "", params.alignRight, int16_t(params.padding), Font_Enum(params.font));
  applyVisibility(label, params, false);
  // App widths count for 320 pixels: 100 becomes 150, and 5 becomes 7 because the division drops
  // the fraction. A width of -1 stays -1.
  addLuaComponent(label, appFormScaled(params.width));
  return appendItem(LuaFormItem::LABEL, label, Lua::kNoRef);
}

int FormLuaApp::addIcon(const char* name, const LuaFormParams& params) {
  if (itemsFull()) return -1;
  Bitmapbox* box = new Bitmapbox(name, true, Font_Enum(params.font));
  const int w = appFormScaled(params.width);
  // A height of 0 leaves the box with the dimensions it was constructed with; a height of 40
  // becomes 60.
  if (params.height != 0) box->setDimensions(int16_t(w), int16_t(params.height * 480 / 320), int16_t(params.padding));
  applyVisibility(box, params, true);
  addLuaComponent(box, w);
  return appendItem(LuaFormItem::ICON, box, Lua::kNoRef);
}

int FormLuaApp::addLink(int callback, const LuaFormParams& params) {
  if (itemsFull()) return -1;
  LinkSmall* link = new LinkSmall(params.label ? params.label : "", params.alignRight, int16_t(params.padding), Font_Enum(params.font));
  applyVisibility(link, params, true);
  addLuaComponent(link, appFormScaled(params.width));
  return appendItem(LuaFormItem::LINK, link, callback);
}

int FormLuaApp::addCheckbox(bool checked, int callback, const LuaFormParams& params) {
  if (itemsFull()) return -1;
  // The picture is the only record of the checked state: itemValue reads it back by comparing the
  // pointer with ConfirmSmall, so another picture would read as unchecked.
  Buttonbox* box = new Buttonbox(nullptr, checked ? &Images::ConfirmSmall : &Images::RejectSmall, Font::getFont(0));
  applyVisibility(box, params, true);
  addLuaComponent(box, appFormScaled(params.width));
  return appendItem(LuaFormItem::CHECKBOX, box, callback);
}

int FormLuaApp::addIntbox(int32_t value, int32_t minimum, int32_t maximum, int32_t defaultValue, int decimals,
                          int step, int callback, const LuaFormParams& params) {
  if (itemsFull()) return -1;
  // Comes first, because the constructor takes the limits and default that this call has narrowed.
  // The value is set last, once decimals, step and appended text are in place.
  luaFormNarrowLimits(minimum, maximum, defaultValue, value);
  Intbox32* box = new Intbox32(minimum, maximum, defaultValue, step, 0, nullptr, Font_Enum(params.font));
  box->setDecimals(decimals);
  box->step = step;
  box->setToAppend(params.label);
  box->setValue(value, true);
  applyVisibility(box, params, true);
  addLuaComponent(box, appFormScaled(params.width));
  return appendItem(LuaFormItem::INTBOX, box, callback);
}

int FormLuaApp::addSelectbox(int optionsRef, int index, bool fullScreen, int callback, const LuaFormParams& params) {
  if (itemsFull()) {
    // This method takes over optionsRef, so it must release the reference when no box is made to
    // hold it.
    Lua::destroyCallback(optionsRef);
    return -1;
  }
  LuaSelectbox* box = new LuaSelectbox(optionsRef, index, Font_Enum(params.font));
  applyVisibility(box, params, true);
  box->setFullScreen(fullScreen);
  if (params.flags & LuaFormParams::ALIGN_RIGHT) box->setAlignment(params.alignRight);
  addLuaComponent(box, appFormScaled(params.width));
  return appendItem(LuaFormItem::SELECTBOX, box, callback);
}

int FormLuaApp::addTextbox(const char* text, int maxLength, int callback, const LuaFormParams& params) {
  if (itemsFull()) return -1;
  Textbox* box = new Textbox(String(text ? text : ""), int16_t(maxLength), Font_Enum(params.font), false);
  applyVisibility(box, params, true);
  addLuaComponent(box, appFormScaled(params.width));
  return appendItem(LuaFormItem::TEXTBOX, box, callback);
}

int FormLuaApp::addInputbox(const uint8_t* switchBytes, bool proportional, int callback, const LuaFormParams& params) {
  if (itemsFull()) return -1;
  const SwitchItem item = luaFormSwitch(switchBytes, proportional);
  Inputbox* box = new Inputbox(&item, Font_Enum(params.font));
  applyVisibility(box, params, true);
  addLuaComponent(box, appFormScaled(params.width));
  return appendItem(LuaFormItem::INPUTBOX, box, callback);
}

int FormLuaApp::findAudioFile(const char* name) { return files.find(name); }

int FormLuaApp::addAudiobox(const char* name, int callback, const LuaFormParams& params) {
  if (itemsFull()) return -1;
  // The list must be loaded first: the box takes its pointers and findAudioFile searches it. An
  // absent name selects entry 0.
  files.load();
  FileSelectbox* box = new FileSelectbox(files.pointers.data, files.pointers.count, Font_Enum(params.font));
  box->setIndex(findAudioFile(name));
  applyVisibility(box, params, true);
  addLuaComponent(box, appFormScaled(params.width));
  return appendItem(LuaFormItem::AUDIOBOX, box, callback);
}

int FormLuaApp::setButton(int key, const char* text, int type) {
  if (key < 1 || key > 5) return -1;
  static const SoftKeyType textKinds[] = {SOFTKEY_TEXT_DISABLED, SOFTKEY_TEXT, SOFTKEY_TEXT_HIGHLIGHTED};
  static const SoftKeyType pictureKinds[] = {SOFTKEY_IMAGE_DISABLED, SOFTKEY_IMAGE, SOFTKEY_IMAGE_HIGHLIGHTED};
  const int slot = key - 1;
  // Only text that begins with a colon is looked up as a picture. If none is found, the text
  // itself, colon included, becomes the caption.
  const Image* picture = (text && text[0] == ':') ? getInternalImage(text) : nullptr;
  // The soft key keeps a pointer to its caption, so the text is stored in the form, where it
  // outlives the string the app passed.
  String& caption = captions[slot];
  caption.assign(picture ? "" : (text ? text : ""));
  // A type outside 0..2 empties the key, whatever the text. Type 2 picks the highlighted kind from
  // either table.
  if (type < 0 || type > 2) {
    Form::setButton(slot, SOFTKEY_EMPTY, &caption);
  } else if (picture) {
    Form::setButton(slot, pictureKinds[type], picture);
  } else {
    Form::setButton(slot, textKinds[type], &caption);
  }
  return 1;
}

const char* FormLuaApp::getButton(int key, int* type) {
  *type = 3;
  if (key < 1 || key > 5) return nullptr;
  const SoftKey& k = softKeys[key - 1];
  switch (k.type) {
    case SOFTKEY_TEXT: *type = 1; break;
    case SOFTKEY_TEXT_HIGHLIGHTED: *type = 2; break;
    case SOFTKEY_TEXT_DISABLED: *type = 0; break;
    default: return nullptr;
  }
  // The cast holds only for the text kinds, whose content is a String; picture keys have left
  // through the default case. The returned text belongs to that String, so it may not survive the
  // next change of the caption.
  const String* caption = static_cast<const String*>(k.content);
  return caption && caption->data ? caption->data : "";
}

void FormLuaApp::setTitleText(const char* text) {
  titleText.assign(text ? text : "");
  // An empty text passes null, as for a form opened without a title.
  setTitle(titleText.length > 0 ? &titleText : nullptr);
  margin = kAppFormPadding;
}

LuaFormValue FormLuaApp::itemValue(LuaFormItem& item, bool forCallback) {
  LuaFormValue v;
  v.type = LuaFormValue::typeOf(item.kind);
  switch (item.baseKind()) {
    case LuaFormItem::SELECTBOX:
      v.integer = int16_t(static_cast<LuaSelectbox*>(item.component)->current);
      break;
    case LuaFormItem::INTBOX:
      v.integer = static_cast<Intbox32*>(item.component)->value;
      break;
    case LuaFormItem::CHECKBOX: {
      Buttonbox* box = static_cast<Buttonbox*>(item.component);
      // Reading for a callback also drops the box's selected mark; a plain read leaves it as it
      // is.
      if (forCallback) box->selected = 0;
      v.integer = box->picture == &Images::ConfirmSmall;
      break;
    }
    case LuaFormItem::INPUTBOX:
      luaFormSwitchValue(static_cast<Inputbox*>(item.component)->item, v);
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
      static_cast<Intbox32*>(item.component)->setValue(value.integer, true);
      break;
    case LuaFormItem::CHECKBOX:
      static_cast<Buttonbox*>(item.component)->picture = value.integer ? &Images::ConfirmSmall : &Images::RejectSmall;
      break;
    case LuaFormItem::INPUTBOX:
      luaFormSetSwitch(static_cast<Inputbox*>(item.component)->item, value);
      break;
    default:
      // The default case also takes kinds without a value to set, such as labels and rows, so the
      // two text kinds are tested before value.text is used.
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
      // The flags tell which parameters apply. With only LABEL set, the text changes and the
      // alignment stays as it was.
      if (p.flags & LuaFormParams::LABEL) label->text.assign(p.label);
      if (p.flags & LuaFormParams::ALIGN_RIGHT) label->alignment = p.alignRight ? Label::ALIGN_RIGHT : Label::ALIGN_LEFT;
      break;
    }
    case LuaFormItem::LINK: {
      LinkSmall* link = static_cast<LinkSmall*>(c);
      if (p.flags & LuaFormParams::LABEL) link->text.assign(p.label);
      if (p.flags & LuaFormParams::ALIGN_RIGHT)
        link->alignment = p.alignRight ? LinkSmall::ALIGN_RIGHT : LinkSmall::ALIGN_LEFT;
      break;
    }
    case LuaFormItem::SELECTBOX:
      if (p.flags & LuaFormParams::ALIGN_RIGHT) static_cast<LuaSelectbox*>(c)->setAlignment(p.alignRight);
      break;
    case LuaFormItem::INTBOX:
      if (p.flags & LuaFormParams::LABEL) static_cast<Intbox32*>(c)->setToAppend(p.label);
      break;
    default:
      break;
  }
}

void FormLuaApp::setFocusedRow(int row) {
  // An empty form has nothing to focus, so the call does nothing.
  if (children.count > 0) focusNear(row);
}

// Only sets a flag; the form is not removed within this call.
void FormLuaApp::closeForm() { FormManager::instance()->closeRequested = 1; }

void FormLuaApp::waitForRelease() { FormManager::instance()->ignoreHeldKeys = 1; }

int FormLuaApp::question(String* question, String* text1, String* text2, int timeout, bool okOnly, int keyDelay) {
  FormManager* fm = FormManager::instance();
  const int rc = fm->addForm(new FormYesNo(question, text1, text2, int16_t(timeout), okOnly, int16_t(keyDelay)), true);
  // addForm has returned, so the question is answered and formResult holds the answer; it counts
  // only if the form could open. Any non-zero result gives 1.
  return rc != FormManager::ADD_OK ? -1 : fm->formResult != 0 ? 1 : 0;
}

void FormLuaApp::openModal(uint32_t appId, uint8_t formIndex, const String* title) {
  FormManager::instance()->addForm(new FormLuaApp(appId, formIndex, title, 0), true);
}
