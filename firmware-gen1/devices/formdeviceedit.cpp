#include "devices/formdeviceedit.h"

#include <string.h>

#include "devices/devices.h"
#include "devices/formdeviceoptions.h"
#include "devices/formfiletransfer.h"
#include "devices/forminputdevicebox.h"
#include "devices/inputdevicebox.h"
#include "model/model.h"
#include "runtime/files.h"
#include "system-screens/formyesno.h"
#include "system-screens/systemhooks.h"
#include "ui/chartbox.h"
#include "ui/datetimebox.h"
#include "ui/formmanager.h"
#include "ui/formselectfile.h"
#include "ui/formtextbox.h"
#include "ui/images.h"
#include "ui/intbox.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

namespace {

enum : int {
  kDeMsgOk = 10,
  kDeMsgBack = 11,
  kDeMsgLoading = 337,
  kDeMsgApplyChanges = 360,
  kDeMsgApply = 443,
  kDeMsgImport = 551,
  kDeMsgSetFilename = 552,
  kDeMsgOverwrite = 553,
};

constexpr int kDeMargin = 10;
constexpr int kDeStatusDrawings = 30;
constexpr int kDeWaitY = 80;
constexpr int kDeLoadingY = 10;
constexpr int kDeVersionY = 50;
constexpr int kDeNumberDigits = 4;

// A device page's button: a press reaches the form whether the box sits in a row or on the page.
class DeviceButtonbox : public Buttonbox {
public:
  using Buttonbox::Buttonbox;
  bool buttonClicked(ButtonCode code, int) override {
    if (code != BTN_ENTER) return false;
    fireCallback();
    returnFocus();
    preventDefault();
    return true;
  }
};

}  // namespace

// ---- Construction ----

FormDeviceEdit::FormDeviceEdit(Model* m, DeviceStruct* devices, uint32_t id)
    : DeviceEditSession(m, devices, id), back_(text(kDeMsgBack)), ok_(text(kDeMsgOk)), apply_(text(kDeMsgApply)) {
  buttons[0] = {KEY_TEXT, &back_};
  buttons[1] = {KEY_PICTURE, &Images::Options};
  buttons[2] = {KEY_PICTURE, &Images::Refresh};
  buttons[3] = {KEY_PICTURE, &Images::CmdLinkSorel};
  buttons[4] = {KEY_TEXT, &ok_};
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  if (!devicePresent()) {
    removeForm();
    return;
  }
  showTitle(&settings.title);
  content->setVisible(false);
  buildChannelList();
  goToPage(1, "");
  if (pageStack.count) buildMenu(true);
  reloadPage = 0;
}

FormDeviceEdit::~FormDeviceEdit() {
  content->clearComponents();
  clearListTexts();
}

void FormDeviceEdit::clearListTexts() {
  for (unsigned i = 0; i < listTexts.count; ++i) delete listTexts[i];
  listTexts.setSize(0);
}



uint16_t FormDeviceEdit::focusedItem() {
  return uint16_t(content && content->focusedIndex > 0 ? content->focusedIndex : 0);
}

// ---- Building a page ----

FormComponent* FormDeviceEdit::createComponent(GuiParam& item) {
  const Font_Enum font = item.font;
  switch (item.type) {
    case GuiParam::OPEN_ROW:
      return new Row(int16_t(item.count > 4 ? 4 : item.count < 1 ? 1 : item.count));
    case GuiParam::LABEL: {
      nameChannelLabel(item);
      if (item.dynamic) {
        LabelFormatted* l = new LabelFormatted(item.text, item.align != 0, kDeMargin, font);
        l->setExprParser(&DeviceSettings::ExprParseId, &settings);
        return l;
      }
      return new Label(item.text.data ? item.text.data : "", item.align != 0, kDeMargin, font);
    }
    case GuiParam::LINK:
    case GuiParam::COMMAND: {
      LinkSmall* link = new LinkSmall(item.text.data ? item.text.data : "", int16_t(item.getWidth()),
                                      item.align != 0, kDeMargin, font);
      link->callback = &FormDeviceEdit::LinkClicked;
      link->callbackContext = this;
      return link;
    }
    case GuiParam::LIST: {
      KeyValueSelectbox* box;
      if (item.meaning == GuiParam::MEANING_CHANNEL) {
        box = new KeyValueSelectbox(channelNames.data, channelValues.data, int(channelNames.count), font);
      } else {
        int count = 0;
        const int16_t* values = nullptr;
        const char** texts = settings.getListbox(item.otherId, &count, &values);
        const unsigned first = listTexts.count;
        for (int i = 0; texts && i < count; ++i) listTexts.append(new String(texts[i] ? texts[i] : ""));
        const int kept = int(listTexts.count - first);
        box = new KeyValueSelectbox(kept ? listTexts.data + first : nullptr, values, kept, font);
      }
      if (item.dispAll) box->boxFlags |= ListBox::USE_PICKER;
      box->callback = &FormDeviceEdit::BoxChanged;
      box->callbackContext = this;
      return box;
    }
    case GuiParam::INT: {
      FormComponent* c;
      if (wideNumber(item)) {
        Intbox32* box = new Intbox32(item.minimum, item.maximum, 0, 1, kDeNumberDigits, nullptr, font);
        if (item.text.length) box->setToAppend(item.text.data);
        box->setDecimals(item.decimals);
        box->boxFlags = uint8_t(item.icon ? box->boxFlags & ~Intbox32::NO_LIST_ICON : box->boxFlags | Intbox32::NO_LIST_ICON);
        box->boxFlags |= Intbox32::UNCLAMPED;
        c = box;
      } else {
        Intbox* box = new Intbox(int16_t(item.minimum), int16_t(item.maximum), 0, 1, kDeNumberDigits, nullptr, font);
        if (item.text.length) box->setToAppend(item.text.data);
        box->setDecimals(item.decimals);
        box->boxFlags = uint8_t(item.icon ? box->boxFlags & ~Intbox::NO_LIST_ICON : box->boxFlags | Intbox::NO_LIST_ICON);
        box->boxFlags |= Intbox::UNCLAMPED;
        c = box;
      }
      c->callback = &FormDeviceEdit::BoxChanged;
      c->callbackContext = this;
      return c;
    }
    case GuiParam::CHANNEL:
      return new Channelbox(0, font);
    case GuiParam::BUTTON: {
      Buttonbox* box = item.text.length ? new DeviceButtonbox(item.text, &Images::RejectSmall, font)
                                        : new DeviceButtonbox(&Images::RejectSmall);
      box->callback = &FormDeviceEdit::ButtonClicked;
      box->callbackContext = this;
      return box;
    }
    case GuiParam::TIME: {
      Timebox* box = new Timebox(true, 0, font);
      box->allowFormat(item.hour);
      box->callback = &FormDeviceEdit::BoxChanged;
      box->callbackContext = this;
      return box;
    }
    case GuiParam::DATE: {
      Datebox* box = new Datebox(2000, 1, 1, font);
      box->callback = &FormDeviceEdit::BoxChanged;
      box->callbackContext = this;
      return box;
    }
    case GuiParam::INPUT:
      return new InputDevicebox(settings.getCommandById(item.otherId), font);
    case GuiParam::BITMAP: {
      String name;
      const bool compressed = bitmapName(item, &name);
      return new Bitmapbox(name, compressed, font);
    }
    case GuiParam::CHART: {
      Chartbox* chart = new Chartbox(item.text, item.count, int16_t(item.getWidth()), item.height, font);
      chart->setRange(int16_t(item.minimum), int16_t(item.maximum));
      chart->setDecimals(item.decimals);
      return chart;
    }
    case GuiParam::TEXT: {
      Textbox* box = new Textbox(String(""), item.count, font);
      box->callback = &FormDeviceEdit::BoxChanged;
      box->callbackContext = this;
      return box;
    }
    default:
      return new Spacer(int16_t(item.getWidth()), item.height);
  }
}

void FormDeviceEdit::buildMenu(bool firstBuild) {
  busy = 1;
  content->clearComponents();
  components.setSize(0);
  clearListTexts();
  const PageEntry top = pageStack.count ? pageStack[pageStack.count - 1] : PageEntry();
  Device device;
  const int result = loadPage(firstBuild, &device);
  if (result > 0) {
    String caption;
    errorCaption(result, &caption);
    content->addComponent(new Label(caption.data, false, kDeMargin, 0));
    String where;
    errorLineText(device, settings.errorLine, &where);
    content->addComponent(new Label(where.data, false, kDeMargin, 0));
    showTitle(nullptr);
    content->setVisible(true);
  } else if (result == 0) {
    if (firstBuild && (stateFlags & FIRMWARE_OUTDATED)) setStatusMessage(text(kMsgUpdate), 3);
    content->setVisible(false);
    showTitle(&settings.title);
    PageRows<Row> pageRows;
    for (int i = 0; i < settings.guiParamCount(); ++i) {
      GuiParam& item = *settings.getGuiParam(i);
      FormComponent* c = createComponent(item);
      // Sizes are pixels of this screen as the description gives them.
      if (item.height) {
        c->width = uint16_t(item.getWidth() < 0 ? 0xFFFF : item.width);
        c->height = item.height;
        c->padding = kDeMargin;
      }
      Row* row = pageRows.rowFor(item);
      if (!row || row->addComponent(c, int16_t(item.getWidth())) != 0) content->addComponent(c);
      pageRows.placed(item, c);
      components.append(c);
      c->setVisible(settings.isGuiItemVisible(item));
      if (settings.isGuiItemReadOnly(item)) c->disableFocus(true);
    }
  }
  if (content->count()) {
    const int want = top.focus;
    if (!content->setFocus(true, want < content->count() ? want : 0)) content->setFocus(true, 0);
    content->disableAnimating();
  }
  busy = 0;
}

// ---- Showing values ----

int FormDeviceEdit::itemCount() const { return int(components.count); }

bool FormDeviceEdit::itemFocused(int item) { return box<FormComponent>(item)->isFocused(); }

void FormDeviceEdit::showItem(int item, bool visible) { box<FormComponent>(item)->setVisible(visible); }

void FormDeviceEdit::showList(int item, int16_t key) { box<KeyValueSelectbox>(item)->setValue(key); }

void FormDeviceEdit::showNumber(int item, const GuiParam& g, const DevParam& p) {
  // A 16-bit box takes a byte as signed, a float as its integer part, else the low 16 bits.
  if (wideNumber(g))
    box<Intbox32>(item)->setValue(wideNumberValue(g, &p), true);
  else
    box<Intbox>(item)->setValue(int16_t(paramValue(&p)), true);
}

void FormDeviceEdit::showChannel(int item, int8_t channel, const String& caption) {
  box<Channelbox>(item)->setValue(channel);
  box<Channelbox>(item)->label.assign(caption);
}

void FormDeviceEdit::showButton(int item, bool on) {
  box<Buttonbox>(item)->image = on ? &Images::ConfirmSmall : &Images::RejectSmall;
}

void FormDeviceEdit::showChartPoint(int item, uint8_t point, int16_t value) {
  box<Chartbox>(item)->updateValueData(point, value);
}

void FormDeviceEdit::showTime(int item, int32_t ms) { box<Timebox>(item)->setValue(int(ms)); }

void FormDeviceEdit::showDate(int item, uint16_t y, uint8_t m, uint8_t d) { box<Datebox>(item)->setValue(y, m, d); }

void FormDeviceEdit::showText(int item, const String& t) { box<Textbox>(item)->text.assign(t); }

void FormDeviceEdit::showInput(int item, const char* source, int16_t value) {
  InputDevicebox* input = box<InputDevicebox>(item);
  strncpy(input->name, source, sizeof input->name - 1);
  input->name[sizeof input->name - 1] = 0;
  input->value = value;
}


// ---- Edits ----

bool FormDeviceEdit::confirmList(KeyValueSelectbox* list, const DevParam* p) {
  String question(text(kDeMsgApplyChanges));
  String chosen(list->options[list->index]->data ? list->options[list->index]->data : "");
  FormManager* fm = FormManager::instance(nullptr);
  fm->addForm(new FormYesNo(&question, &chosen, nullptr, 0, false, 0), true);
  if (fm->result != 0) return true;
  list->setValue(int16_t(paramValue(p)));
  return false;
}

void FormDeviceEdit::BoxChanged(void* context, FormComponent* sender) {
  FormDeviceEdit* self = static_cast<FormDeviceEdit*>(context);
  DevParam* p = nullptr;
  GuiParam* item = self ? self->beginEdit(sender, &p) : nullptr;
  if (!item) return;
  // What the box holds, in the parameter's unit; false when nothing is to be stored.
  int32_t value = 0;
  bool take = p != nullptr;
  if (take && item->type == GuiParam::INT) {
    value = self->wideNumber(*item) ? static_cast<Intbox32*>(sender)->value : static_cast<Intbox*>(sender)->value;
  } else if (take && item->type == GuiParam::TIME) {
    value = static_cast<Timebox*>(sender)->getValue() / timeScale(item->decimals);
  } else if (take && item->type == GuiParam::DATE) {
    const Datebox* date = static_cast<Datebox*>(sender);
    value = createFATDate(date->year, date->month, date->day);
  } else if (take && item->type == GuiParam::LIST) {
    KeyValueSelectbox* list = static_cast<KeyValueSelectbox*>(sender);
    take = list->count > 0 && list->index >= 0 && (!item->confirm || self->confirmList(list, p));
    if (take) value = list->selectedValue();
  } else if (take && item->type == GuiParam::TEXT) {
    self->storeText(*item, p, static_cast<Textbox*>(sender)->text);
    self->requestCountdown = 0;
    take = false;
    self->endEdit(true);
    return;
  } else {
    take = false;
  }
  if (take) self->storeEdit(p, value);
  self->endEdit(take);
}

void FormDeviceEdit::ButtonClicked(void* context, FormComponent* sender) {
  FormDeviceEdit* self = static_cast<FormDeviceEdit*>(context);
  if (!self || self->busy) return;
  Buttonbox* box = static_cast<Buttonbox*>(sender);
  box->selected = 0;
  DevParam* p = nullptr;
  int32_t value = 0;
  GuiParam* item = self->beginButton(sender, &p, &value);
  if (!item) return;
  self->storeEdit(p, value);
  item->refreshTimer = 0;
  box->image = buttonOn(*item, value) ? &Images::ConfirmSmall : &Images::RejectSmall;
}

void FormDeviceEdit::LinkClicked(void* context, FormComponent* sender) {
  FormDeviceEdit* self = static_cast<FormDeviceEdit*>(context);
  GuiParam* item = nullptr;
  const Command* command = self ? self->linkPressed(sender, &item) : nullptr;
  if (command) self->sendCommand(*command, *item);
}

// A command asks first when its description says so, then goes out; its name is the status.
void FormDeviceEdit::sendCommand(const Command& command, GuiParam& item) {
  String name(command.label);
  if (command.flags & Command::CONFIRM) {
    String question(text(kDeMsgApplyChanges));
    FormManager::instance(nullptr)->addForm(new FormYesNo(&question, &name, nullptr, 0, false, 0), true);
    if (FormManager::instance(nullptr)->result == 0) return;
  }
  queueCommand(command, item);
  setStatusMessage(&name, 2);
}

// ---- The 20 ms step ----

bool FormDeviceEdit::timerCallback() {
  if (!model || !deviceStruct || pageStack.count == 0) return false;
  int seconds = 0;
  if (const int failed = step(&seconds)) {
    setStatusMessage(text(failed), seconds);
    removeForm();
    return true;
  }
  checkButtons();
  return true;
}

// ---- Drawing ----

void FormDeviceEdit::printForm(DisplayAdapter* a) {
  printFocus(a);
  if (!content->isVisible()) {
    const Image& wait = Images::WaitSmall;
    a->bitmap(wait, (int(width) - wait.width) / 2, kDeWaitY);
    setColor(a, 1);
    const char* loading = text(kDeMsgLoading);
    a->string(centredX(loading, 0, width), kDeLoadingY, loading, 0);
    if (stateFlags & FIRMWARE_OUTDATED) {
      minimumVersionText(&versionText);
      a->string(centredX(versionText.data, 1, width), kDeVersionY, versionText, 1);
    }
  }
  if ((stateFlags & FIRMWARE_OUTDATED) && statusCounter <= kDeStatusDrawings) {
    if (statusCounter == kDeStatusDrawings) {
      minimumVersionText(&versionText);
      setStatusMessage(&versionText, 3);
    }
    ++statusCounter;
  }
}

// The title takes its room from the content: the frame keeps the form's height, so that it
// scrolls the focused item into the part of the screen it really has.
void FormDeviceEdit::showTitle(String* title) {
  setTitle(title);
  content->height = height;
}

// An item placed straight in the frame is drawn unfocused (rows highlight their own cells):
// the form frames the focused one, so that the focus shows where it is.
void FormDeviceEdit::printFocus(DisplayAdapter* a) {
  if (!content->isVisible()) return;
  const int i = content->focusedIndex;
  if (i < 0 || i >= content->count()) return;
  FormComponent* c = content->getComponent(i);
  if (!c || !c->isVisible() || dynamic_cast<Row*>(c) || dynamic_cast<BigRow*>(c)) return;
  const int inner = int(content->getWidth()) - 2 * content->padding;
  const int w = c->getWidth() == 0xFFFF || c->getWidth() > inner ? inner : c->getWidth();
  const int y = contentTop + content->padding + content->getComponentsTop(i) - content->scrollPos;
  const int h = c->getHeight();
  if (y < contentTop || y + h > contentTop + int(content->getHeight())) return;
  setColor(a, 2);
  a->rectangle(contentLeft + content->padding, y, unsigned(w), unsigned(h));
}

// ---- Keys ----

void FormDeviceEdit::checkButtons() {
  const bool idle = writesDone && content->isVisible();
  buttons[1] = {idle && wizardPage == 0 ? KEY_PICTURE : KEY_PICTURE_INACTIVE, &Images::Options};
  buttons[2] = {idle ? KEY_PICTURE : KEY_PICTURE_INACTIVE, &Images::Refresh};
  if (stateFlags & FAILSAFE_FOCUSED)
    buttons[3] = {(stateFlags & LIVE_FAILSAFE) ? KEY_TEXT_MARKED : KEY_TEXT, &apply_};
  else
    buttons[3] = {KEY_PICTURE, &Images::CmdLinkSorel};
  buttons[4] = {wizardPage ? KEY_TEXT_INACTIVE : KEY_TEXT, &ok_};
}

bool FormDeviceEdit::buttonClicked(ButtonCode code, int) {
  switch (code) {
    case BTN_F1:
    case BTN_ESC:
      goBackPage();
      return true;
    case BTN_F2: {
      if (!writesDone || !content->isVisible() || wizardPage != 0) return true;
      FormManager* fm = FormManager::instance(nullptr);
      fm->addForm(new FormDeviceOptions(model, deviceId), true);
      runOptions(int(fm->result));
      return true;
    }
    case BTN_F3:
      if (writesDone && !reloadPage && content->isVisible()) reloadPage = resetValues = 1;
      return true;
    case BTN_F4:
      if (stateFlags & FAILSAFE_FOCUSED) {
        stateFlags ^= LIVE_FAILSAFE;
        checkButtons();
      } else {
        FormManager::instance(nullptr)->addForm(new FormInputDevicebox(nullptr), true);
      }
      return true;
    case BTN_F5:
    case BTN_MENU:
      if (writesDone && wizardPage == 0) removeForm();
      else FormComponent::preventDefault();
      return true;
    case BTN_POWER:
      removeForm();
      return true;
    default:
      return false;
  }
}

// ---- Options ----

void FormDeviceEdit::runOptions(int option) {
  if (option == FormDeviceOptions::OPTION_EXPORT)
    exportSettings();
  else if (option == FormDeviceOptions::OPTION_IMPORT)
    importSettings();
  else if (option == FormDeviceOptions::OPTION_FILES)
    FormManager::instance(nullptr)->addForm(new FormFileTransferDialog(model, deviceStruct, deviceId), true);
}

void FormDeviceEdit::exportSettings() {
  char fullName[Device::kNameSize] = {};
  String name;
  exportDefaultName(fullName, &name);
  setStatusMessage(text(kDeMsgSetFilename), 3);
  FormManager* fm = FormManager::instance(nullptr);
  String path;
  for (;;) {
    fm->addForm(new FormTextbox(&name, kExportName, false), true);
    if (fm->result == 0) {
      setStatusMessage(static_cast<const char*>(nullptr), 0);
      return;
    }
    const int refused = exportPath(name, &path);
    if (refused != 0) {
      setStatusMessage(text(refused), 3);
      return;
    }
    FileFolder info;
    if (!fileInfo(path.data, &info)) break;
    String question(text(kDeMsgOverwrite));
    fm->addForm(new FormYesNo(&question, &path, nullptr, 0, false, 0), true);
    if (fm->result != 0) break;
    setStatusMessage(static_cast<const char*>(nullptr), 0);
  }
  const int rc = settings.exportDevice(path.data, fullName);
  if (rc == 0)
    setStatusMessage(&path, 2);
  else
    setStatusMessage(text(kMsgResultBase + rc), 2);
}

void FormDeviceEdit::importSettings() {
  FormManager* fm = FormManager::instance(nullptr);
  String path(kExportFolder);
  fm->addForm(new FormSelectFile(&path, "jsn", false, false, false, true), true);
  if (fm->result == 0 || path.length == 0) return;
  String question(text(kDeMsgApplyChanges));
  String what(text(kDeMsgImport));
  fm->addForm(new FormYesNo(&question, &what, &path, 0, false, 0), true);
  if (fm->result == 0) return;
  const int rc = settings.importDevice(path.data);
  if (rc != 0) {
    setStatusMessage(text(kMsgResultBase + rc), 2);
    return;
  }
  imported();
}
