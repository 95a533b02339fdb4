// The device configuration form: construction, the page built from the description's items,
// values shown in the components and edits stored into the parameters, the loading and error
// screens, keys, soft keys and the options (export, import, file browser).
#include "devices/formdeviceedit.h"

#include <stdio.h>
#include <string.h>

#include "devices/deviceimages.h"
#include "devices/formdeviceoptions.h"
#include "devices/formfiletransfer.h"
#include "devices/forminputdevicebox.h"
#include "menus/setupstep.h"
#include "model/model.h"
#include "runtime/files.h"
#include "ui/balancebox.h"
#include "ui/buttonbox.h"
#include "ui/font.h"
#include "ui/formmanager.h"
#include "ui/formselectfile.h"
#include "ui/formtextbox.h"
#include "ui/formyesno.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/link.h"
#include "ui/row.h"
#include "ui/selectbox.h"
#include "ui/textbox.h"
#include "ui/timebox.h"

namespace {

enum : int {
  kDevEdMsgOk = 10,
  kDevEdMsgBack = 11,
  kDevEdMsgResultBase = 313,
  kDevEdMsgLoading = 337,
  kDevEdMsgApplyChanges = 360,
  kDevEdMsgApply = 443,
  kDevEdMsgNotRecognized = 544,
  kDevEdMsgWriteFailed = 547,
  kDevEdMsgImport = 551,
  kDevEdMsgSetFilename = 552,
  kDevEdMsgOverwrite = 553,
  kDevEdMsgUpdate = 585,
  kDevEdMsgMinimumVersion = 586,
};

constexpr const char* kDevEdExportFolder = "./Export";
constexpr int kDevEdExportName = 8;
constexpr int kDevEdStatusDrawings = 30;

// The time box counts milliseconds; the parameter holds seconds with 0-2 decimals.
int32_t devEdTimeScale(uint8_t decimals) {
  switch (decimals) {
    case 0: return 1000;
    case 1: return 100;
    case 2: return 10;
    default: return 1;
  }
}

// A button's state: the bit (bitNo below 128) or the whole value.
bool devEdButtonOn(const GuiParam& item, int32_t value) {
  if (item.bitNo < 128) return ((uint32_t(value) >> (item.bitNo % 32)) & 1u) != 0;
  return value != 0;
}

// The next parameter of a run: the one at the address after p.
DevParam* devEdNextInRun(DeviceSettings& s, const DevParam* p) {
  const uint32_t next = uint32_t(p->addr) + p->size;
  return next > 0xFFFF ? nullptr : s.getDeviceParamByAddr(uint16_t(next));
}

void devEdClickStub(const void* box) {
  Buttonbox* b = static_cast<Buttonbox*>(const_cast<void*>(box));
  FormDeviceEdit::ButtonClicked(b->callbackContext, b);
}

}  // namespace

// ---- Construction ----

Form* FormDeviceEdit::create(Model* model, DeviceStruct* devices, uint32_t id) {
  return new FormDeviceEdit(model, devices, id);
}

FormDeviceEdit::FormDeviceEdit(Model* m, DeviceStruct* devices, uint32_t id)
    : model(m), deviceStruct(devices), deviceId(id) {
  setButton(0, SOFTKEY_TEXT, &text(kDevEdMsgBack));
  setButton(1, SOFTKEY_IMAGE, &Images::Options);
  setButton(2, SOFTKEY_IMAGE, &Images::Refresh);
  setButton(3, SOFTKEY_IMAGE, commandLinkPicture());
  setButton(4, SOFTKEY_TEXT, &text(kDevEdMsgOk));
  if (id == 0 || !model || !deviceStruct) {
    Form::removeForm();
    return;
  }
  model->startEditing();
  const bool present = deviceStruct->getDeviceById(id) != nullptr;
  model->finishEditing(false);
  if (!present) {
    Form::removeForm();
    return;
  }
  setTitle(&settings.title);
  options |= OPTION_MARK_FOCUS;  // the page's items sit on the form, not in rows
  buildChannelList();
  goToPage(1, "");
  if (pageStack.count) buildMenu(true);
  reloadPage = 0;
}

FormDeviceEdit::~FormDeviceEdit() {
  clearComponents();
  for (unsigned i = 0; i < channelNames.count; ++i) delete channelNames[i];
}

void FormDeviceEdit::buildChannelList() {
  model->startEditing();
  const int channels = (model->commonBits & Model::CB_24CH) ? 24 : 16;
  while (model->servos.count < unsigned(channels)) {
    const unsigned before = model->servos.count;
    model->servos.append(ModelServo());
    if (model->servos.count == before) break;
  }
  for (int n = 0; n < channels; ++n) {
    String* name = new String();
    const int16_t code = unsigned(n) < model->servos.count ? model->servos[unsigned(n)].servoCode : 0;
    setServoLabel(model, code, n, name);
    channelNames.append(name);
    channelValues.append(int16_t(n + 1));
  }
  model->finishEditing(false);
}

// ---- Values ----

int32_t FormDeviceEdit::paramValue(const DevParam* p) { return p ? p->getValue() : 0; }

void FormDeviceEdit::storeParam(DevParam* p, int32_t value) {
  p->storeValue(value);
  p->flags |= DevParam::CHANGED | DevParam::VALID;
}

int FormDeviceEdit::componentIndex(FormComponent* c) const {
  for (unsigned i = 0; i < components.count; ++i)
    if (components[i] == c) return int(i);
  return -1;
}

GuiParam* FormDeviceEdit::itemOf(FormComponent* c) { return settings.getGuiParam(componentIndex(c)); }

// ---- Building a page ----

void FormDeviceEdit::errorLineText(const Device& device, uint32_t line, String* out) {
  char name[Device::kNameSize];
  memcpy(name, device.name, sizeof name);
  name[Device::kNameSize - 1] = 0;
  out->assign(name);
  out->append(".jsn, Line: ");
  out->uint2string(line, 0, 0, '.', false);
}

FormComponent* FormDeviceEdit::createComponent(GuiParam& item) {
  const Font_Enum font = item.font;
  switch (item.type) {
    case GuiParam::OPEN_ROW:
      return new Row();
    case GuiParam::LABEL: {
      if (item.meaning == GuiParam::MEANING_CHANNEL) {
        // The first number among the first 16 characters names the channel.
        const char* t = item.text.data ? item.text.data : "";
        int n = -1;
        for (int i = 0; i < 16 && t[i]; ++i) {
          if (t[i] < '0' || t[i] > '9') continue;
          n = 0;
          while (i < 16 && t[i] >= '0' && t[i] <= '9' && n < 100000) n = n * 10 + (t[i++] - '0');
          break;
        }
        if (n >= 1 && n <= int(channelNames.count)) item.text.assign(*channelNames[unsigned(n - 1)]);
      }
      if (item.dynamic) {
        LabelFormatted* l = new LabelFormatted(item.text, item.align != 0, 10, font);
        l->resolver = &DeviceSettings::ExprParseId;
        l->resolverContext = &settings;
        return l;
      }
      return new Label(item.text.data ? item.text.data : "", item.align != 0, 10, font);
    }
    case GuiParam::LINK:
    case GuiParam::COMMAND: {
      LinkSmall* link = new LinkSmall(item.text, item.align != 0, 10, font);
      link->setChangeCallback(&FormDeviceEdit::LinkClicked, this);
      return link;
    }
    case GuiParam::LIST: {
      const char* const* texts = nullptr;
      const int16_t* values = nullptr;
      int count = 0;
      if (item.meaning == GuiParam::MEANING_CHANNEL) {
        KeyValueSelectbox* box = new KeyValueSelectbox(channelNames.data, int(channelNames.count), font, false);
        box->keys = reinterpret_cast<const uint16_t*>(channelValues.data);
        box->pickerMode = item.dispAll ? 1 : 0;
        box->setChangeCallback(&FormDeviceEdit::BoxChanged, this);
        return box;
      }
      texts = settings.getListbox(item.otherId, &count, &values);
      KeyValueSelectbox* box = new KeyValueSelectbox(texts, texts ? count : 0, font, false);
      box->keys = reinterpret_cast<const uint16_t*>(values);
      box->pickerMode = item.dispAll ? 1 : 0;
      box->setChangeCallback(&FormDeviceEdit::BoxChanged, this);
      return box;
    }
    case GuiParam::INT: {
      Intbox32* box = new Intbox32(item.minimum, item.maximum, 0, 1, 0, nullptr, font);
      if (item.text.length) box->setToAppend(item.text.data);
      box->setDecimals(item.decimals);
      box->setOption(Intbox32::HIDE_ICON, !item.icon);
      box->setChangeCallback(&FormDeviceEdit::BoxChanged, this);
      return box;
    }
    case GuiParam::CHANNEL:
      return new Channelbox(0, font);
    case GuiParam::BUTTON: {
      Buttonbox* box = item.text.length ? new Buttonbox(new String(item.text), &Images::RejectSmall, font)
                                        : new Buttonbox(nullptr, &Images::RejectSmall, Font_Enum(0));
      // The press reaches the form whether the box sits in a row or on the page.
      box->callbackContext = this;
      box->clickAction = Delegate<void()>(box, &devEdClickStub);
      return box;
    }
    case GuiParam::TIME: {
      Timebox* box = new Timebox(true, 0, font);
      if (!item.hour) box->boxFlags = uint8_t(box->boxFlags & ~Timebox::HOURS_SHOWN);
      box->setChangeCallback(&FormDeviceEdit::BoxChanged, this);
      return box;
    }
    case GuiParam::DATE: {
      Datebox* box = new Datebox(0, 0, 0, font);
      box->setChangeCallback(&FormDeviceEdit::BoxChanged, this);
      return box;
    }
    case GuiParam::INPUT:
      return new InputDevicebox(settings.getCommandById(item.otherId), font);
    case GuiParam::BITMAP: {
      String name(item.text);
      bool colour = false;
      if (item.ext & 4) {
        name.append(".jpg");
        colour = true;
      } else if (item.ext & 2) {
        name.append(".png");
        colour = true;
      } else if (item.ext & 1) {
        name.append(".bmp");
      }
      return new Bitmapbox(name, colour, font);
    }
    case GuiParam::CHART: {
      Chartbox* chart = new Chartbox(item.text, item.count, int16_t(item.width ? item.width : -1), item.height, font);
      chart->setRange(int16_t(item.minimum), int16_t(item.maximum));
      chart->setDecimals(item.decimals);
      return chart;
    }
    case GuiParam::TEXT: {
      Textbox* box = new Textbox(String(), item.count, font, false);
      box->setChangeCallback(&FormDeviceEdit::BoxChanged, this);
      return box;
    }
    default:
      return new Spacer(int16_t(item.width ? item.width : -1), item.height);
  }
}

void FormDeviceEdit::buildMenu(bool firstBuild) {
  busy = 1;
  clearComponents();
  components.setSize(0);
  const PageEntry top = pageStack.count ? pageStack[pageStack.count - 1] : PageEntry();
  Device device;
  model->startEditing();
  const Device* d = deviceStruct->getDeviceById(deviceId);
  if (d) device = *d;
  model->finishEditing(false);
  if (d) {
    const int result = settings.loadAllSettings(device, top.page, top.file, firstBuild);
    if (result != 0) {
      String caption("Error: ");
      caption.append(text(result == 5 ? kDevEdMsgNotRecognized : kDevEdMsgResultBase + result));
      addComponent(new Label(caption.data, false, 10, Font::getFont(0)));
      String where;
      errorLineText(device, settings.errorLine, &where);
      addComponent(new Label(where.data, false, 10, Font::getFont(0)));
      settings.title.clear();
      setVisible(true);
    } else {
      if (firstBuild) {
        const bool older = device.verH < settings.reqVerH ||
                           (device.verH == settings.reqVerH && device.verL < settings.reqVerL);
        if (older) {
          Form::setStatusMessage(&text(kDevEdMsgUpdate), 3);
          stateFlags |= FIRMWARE_OUTDATED;
        } else {
          stateFlags = uint8_t(stateFlags & ~FIRMWARE_OUTDATED);
        }
      }
      setVisible(false);
      Row* openRow = nullptr;
      int rowRoom = 0;
      for (int i = 0; i < settings.guiParamCount(); ++i) {
        GuiParam& item = *settings.getGuiParam(i);
        FormComponent* c = createComponent(item);
        if (item.width) c->fixedWidth = int16_t(item.width * 450 / 310);
        if (item.height) c->fixedHeight = int16_t(2 * item.height);
        c->margin = 10;
        if (openRow && rowRoom > 0 && item.type != GuiParam::OPEN_ROW) {
          if (openRow->addComponent(c) != 0) addComponent(c);
          --rowRoom;
        } else {
          addComponent(c);
        }
        if (item.type == GuiParam::OPEN_ROW) {
          openRow = static_cast<Row*>(c);
          rowRoom = item.count;
        }
        components.append(c);
        c->setVisible(settings.isGuiItemVisible(item));
        if (settings.isGuiItemReadOnly(item)) c->disableFocus(true);
      }
    }
  }
  if (children.count) {
    const int want = top.focus;
    if (want >= int(components.count) || !components[unsigned(want)]->setFocus()) focusFront(0);
  }
  busy = 0;
}

// ---- Showing values ----

void FormDeviceEdit::updateComponent(GuiParam& item, FormComponent* c) {
  DevParam* p = settings.getParamById(item.paramId);
  if (!p) return;
  const bool due = (p->flags & DevParam::NEW_VALUE) || reloadPage;
  switch (item.type) {
    case GuiParam::LIST:
      if (!due) return;
      static_cast<KeyValueSelectbox*>(c)->setValue(int16_t(paramValue(p)));
      break;
    case GuiParam::INT:
      if (!due) return;
      static_cast<Intbox32*>(c)->setValue(paramValue(p), true);
      break;
    case GuiParam::CHANNEL: {
      if (!due) return;
      Channelbox* box = static_cast<Channelbox*>(c);
      box->channel = int8_t(uint8_t(paramValue(p)));
      box->name.clear();
      if (item.text.length) {
        const int32_t r = settings.parseExpr(item.text);
        if (item.prop == 0) {
          box->name.assign(r > 0 ? "OK" : "X");
        } else {
          box->name.int2string(r, 0, 0, '.', false);
          if (item.prop == 1) box->name.append("%");
        }
      }
      break;
    }
    case GuiParam::BUTTON:
      static_cast<Buttonbox*>(c)->picture =
          (p->flags & DevParam::VALID) && devEdButtonOn(item, paramValue(p)) ? &Images::ConfirmSmall
                                                                               : &Images::RejectSmall;
      return;
    case GuiParam::CHART: {
      Chartbox* chart = static_cast<Chartbox*>(c);
      p->flags = uint16_t(p->flags & ~DevParam::NEW_VALUE);
      const DevParam* q = p;
      for (int j = 0; q && j < item.count; ++j) {
        if (q->flags & DevParam::VALID) chart->updateValueData(uint8_t(j), int16_t(paramValue(q)));
        q = devEdNextInRun(settings, q);
      }
      return;
    }
    case GuiParam::TIME:
      if (!due) return;
      static_cast<Timebox*>(c)->setValue(int(paramValue(p) * devEdTimeScale(item.decimals)));
      break;
    case GuiParam::DATE: {
      if (!due) return;
      uint16_t year = 0;
      uint8_t month = 0, day = 0;
      getDate(uint16_t(paramValue(p)), &year, &month, &day);
      static_cast<Datebox*>(c)->setValue(year, month, day);
      break;
    }
    case GuiParam::TEXT: {
      if (!due) return;
      String t;
      const DevParam* q = p;
      bool complete = true;
      for (int j = 0; q && j < item.count; ++j) {
        if (!(q->flags & DevParam::VALID)) {
          complete = false;
          break;
        }
        const int32_t ch = paramValue(q);
        if (ch == 0) break;
        t.append(char(ch));
        q = devEdNextInRun(settings, q);
      }
      if (complete) static_cast<Textbox*>(c)->text.assign(t);
      break;
    }
    default:
      return;
  }
  p->flags = uint16_t(p->flags & ~DevParam::NEW_VALUE);
}

void FormDeviceEdit::updateInputBox(const GuiParam& item, FormComponent* c, bool clearMissing) {
  InputDevicebox* box = static_cast<InputDevicebox*>(c);
  const Command* command = settings.getCommandById(item.otherId);
  if (!command) {
    if (clearMissing) {
      box->name[0] = 0;
      box->value = 0;
    }
    return;
  }
  model->startEditing();
  if (const DeviceControlCommand* dc = model->getDeviceCommandByCommandId(*command)) {
    dc->getDescription(box->name, int(sizeof box->name));
    box->value = int16_t(dc->getRawValue());
  }
  model->finishEditing(false);
}

void FormDeviceEdit::applyVisibility() {
  for (unsigned i = 0; i < components.count; ++i) {
    const GuiParam* item = settings.getGuiParam(int(i));
    if (item) components[i]->setVisible(settings.isGuiItemVisible(*item));
  }
}

void FormDeviceEdit::setValues() {
  busy = 1;
  for (unsigned i = 0; i < components.count; ++i) {
    GuiParam* item = settings.getGuiParam(int(i));
    if (item && item->hasParam()) updateComponent(*item, components[i]);
  }
  for (unsigned i = 0; i < components.count; ++i) {
    GuiParam* item = settings.getGuiParam(int(i));
    if (item && item->type == GuiParam::INPUT) updateInputBox(*item, components[i], true);
  }
  applyVisibility();
  bool complete = true;
  int waiting = 0;
  for (int i = 0; i < settings.paramCount(); ++i) {
    const DevParam* p = settings.getDeviceParam(i);
    if ((p->flags & DevParam::READABLE) && !(p->flags & DevParam::VALID)) complete = false;
    if ((p->flags & DevParam::WRITABLE) && (p->flags & DevParam::CHANGED)) ++waiting;
  }
  if (waiting > 1) complete = false;
  setVisible(complete);
  if (waiting == 0) writesDone = 1;
  busy = 0;
  checkButtons();
}

// ---- Edits ----

void FormDeviceEdit::BoxChanged(void* context, FormComponent* sender) {
  FormDeviceEdit* self = static_cast<FormDeviceEdit*>(context);
  if (!self || self->busy) return;
  self->busy = 1;
  GuiParam* item = self->itemOf(sender);
  DevParam* p = item ? self->settings.getParamById(item->paramId) : nullptr;
  if (item) item->refreshTimer = 0;
  bool stored = false;
  if (item && p) {
    switch (item->type) {
      case GuiParam::INT:
        storeParam(p, static_cast<Intbox32*>(sender)->value);
        stored = true;
        break;
      case GuiParam::TIME:
        storeParam(p, static_cast<Timebox*>(sender)->getValue() / devEdTimeScale(item->decimals));
        stored = true;
        break;
      case GuiParam::DATE: {
        uint16_t year;
        uint8_t month, day;
        static_cast<Datebox*>(sender)->getValue(&year, &month, &day);
        storeParam(p, createFATDate(year, month, day));
        stored = true;
        break;
      }
      case GuiParam::LIST: {
        KeyValueSelectbox* box = static_cast<KeyValueSelectbox*>(sender);
        if (!box->hasOptions()) break;
        const int16_t value = int16_t(box->selectedValue());
        if (item->confirm) {
          const char* option = box->optionText(box->selected);
          String shown(option ? option : "");
          FormManager* fm = FormManager::instance();
          fm->addForm(new FormYesNo(&text(kDevEdMsgApplyChanges), &shown, nullptr, 0, false, 0), true);
          if (fm->formResult == 0) {
            box->setValue(int16_t(paramValue(p)));
            break;
          }
        }
        storeParam(p, value);
        stored = true;
        break;
      }
      case GuiParam::TEXT: {
        const String& t = static_cast<Textbox*>(sender)->text;
        DevParam* q = p;
        for (int i = 0; q && i < item->count; ++i) {
          const int32_t ch = i < int(t.length) ? int32_t(int8_t(t.data[i])) : 0;
          storeParam(q, ch);
          q = devEdNextInRun(self->settings, q);
        }
        stored = true;
        break;
      }
      default:
        break;
    }
  }
  if (stored) {
    self->requestCountdown = 0;
    self->applyVisibility();
  }
  self->busy = 0;
}

void FormDeviceEdit::ButtonClicked(void* context, FormComponent* sender) {
  FormDeviceEdit* self = static_cast<FormDeviceEdit*>(context);
  if (!self || self->busy) return;
  self->busy = 1;  // until the device has answered (setValues)
  Buttonbox* box = static_cast<Buttonbox*>(sender);
  box->selected = 0;
  GuiParam* item = self->itemOf(sender);
  DevParam* p = item && item->type == GuiParam::BUTTON ? self->settings.getParamById(item->paramId) : nullptr;
  if (!p) return;
  int32_t value;
  if (!(p->flags & DevParam::VALID)) {
    value = item->bitNo < 128 ? int32_t(1u << (item->bitNo % 32)) : 1;
  } else if (item->bitNo < 128) {
    value = int32_t(uint32_t(paramValue(p)) ^ (1u << (item->bitNo % 32)));
  } else {
    value = paramValue(p) == 0 ? 1 : 0;
  }
  storeParam(p, value);
  item->refreshTimer = 0;
  box->picture = devEdButtonOn(*item, value) ? &Images::ConfirmSmall : &Images::RejectSmall;
  self->requestCountdown = 0;
}

// ---- Drawing ----

void FormDeviceEdit::minimumVersionText(String* out) const {
  out->assign(text(kDevEdMsgMinimumVersion));
  char v[16];
  snprintf(v, sizeof v, " %X.%02X", unsigned(settings.reqVerH), unsigned(settings.reqVerL));
  out->append(v);
}

void FormDeviceEdit::printForm(DisplayAdapter* surface) {
  if (isVisible()) {
    Form::printForm(surface);
  } else {
    const int w = surface->width();
    const Image& wait = Images::WaitSmallData;
    surface->drawBitmap(wait.data, (w - wait.width) / 2, 80, wait.width, wait.height, Font::getFont(0), wait.format);
    drawTextCentred(surface, text(kDevEdMsgLoading).data, 10, Font::getFont(0));
    if (stateFlags & FIRMWARE_OUTDATED) {
      minimumVersionText(&versionText);
      drawTextCentred(surface, versionText.data, 50, Font::getFont(1));
    }
  }
  if ((stateFlags & FIRMWARE_OUTDATED) && statusCounter <= kDevEdStatusDrawings) {
    if (statusCounter == kDevEdStatusDrawings) {
      minimumVersionText(&versionText);
      Form::setStatusMessage(&versionText, 3);
    }
    ++statusCounter;
  }
}

// ---- Keys ----

void FormDeviceEdit::checkButtons() {
  const bool idle = writesDone && isVisible();
  setButton(1, idle && wizardPage == 0 ? SOFTKEY_IMAGE : SOFTKEY_IMAGE_DISABLED, &Images::Options);
  setButton(2, idle ? SOFTKEY_IMAGE : SOFTKEY_IMAGE_DISABLED, &Images::Refresh);
  if (stateFlags & FAILSAFE_FOCUSED)
    setButton(3, (stateFlags & LIVE_FAILSAFE) ? SOFTKEY_TEXT_HIGHLIGHTED : SOFTKEY_TEXT, &text(kDevEdMsgApply));
  else
    setButton(3, SOFTKEY_IMAGE, commandLinkPicture());
  setButton(4, wizardPage ? SOFTKEY_TEXT_DISABLED : SOFTKEY_TEXT, &text(kDevEdMsgOk));
}

bool FormDeviceEdit::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  switch (code) {
    case BUTTON_F1:
    case BUTTON_ESC:
      goBackPage();
      return true;
    case BUTTON_F2: {
      if (!writesDone || !isVisible() || wizardPage != 0) return true;
      FormManager* fm = FormManager::instance();
      fm->addForm(new FormDeviceOptions(model, deviceId), true);
      runOptions(int(fm->formResult));
      return true;
    }
    case BUTTON_F3:
      if (!writesDone || reloadPage) return true;
      if (isVisible()) reloadPage = resetValues = 1;
      return true;
    case BUTTON_F4:
      if (stateFlags & FAILSAFE_FOCUSED) {
        stateFlags ^= LIVE_FAILSAFE;
        checkButtons();
      } else {
        FormManager::instance()->addForm(new FormInputDevicebox(nullptr), true);
      }
      return true;
    case BUTTON_F5:
    case BUTTON_MENU:
      if (writesDone && wizardPage == 0) Form::removeForm();
      return true;
    default:
      return false;
  }
}

// ---- Options ----

void FormDeviceEdit::runOptions(int option) {
  switch (option) {
    case FormDeviceOptions::OPTION_EXPORT:
      exportSettings();
      break;
    case FormDeviceOptions::OPTION_IMPORT:
      importSettings();
      break;
    case FormDeviceOptions::OPTION_FILES:
      FormManager::instance()->addForm(new FormFileTransferDialog(model, deviceStruct, deviceId), true);
      break;
    default:
      break;
  }
}

void FormDeviceEdit::exportSettings() {
  char fullName[Device::kNameSize] = {};
  model->startEditing();
  if (const Device* d = deviceStruct->getDeviceById(deviceId)) memcpy(fullName, d->name, sizeof fullName);
  model->finishEditing(false);
  fullName[Device::kNameSize - 1] = 0;
  String name;
  name.assign(fullName);
  name.stripLength(kDevEdExportName);
  Form::setStatusMessage(&text(kDevEdMsgSetFilename), 3);
  FormManager* fm = FormManager::instance();
  String path;
  for (;;) {
    fm->addForm(Textbox::createEntry(&name, kDevEdExportName, Textbox::NORMAL, false, false), true);
    if (fm->formResult == 0) {
      Form::resetStatus();
      return;
    }
    if (name.length == 0) {
      Form::setStatusMessage(&text(kDevEdMsgWriteFailed), 3);
      return;
    }
    // The entered name must stay inside the export folder.
    if (!isSafeDeviceFileName(name.data)) {
      Form::setStatusMessage(&text(kDevEdMsgResultBase + 7), 3);
      return;
    }
    createDir(kDevEdExportFolder);
    path.assign(kDevEdExportFolder);
    path.append('/');
    path.append(name);
    path.append(".jsn");
    FileFolder info;
    if (!fileInfo(path.data, &info)) break;
    fm->addForm(new FormYesNo(&text(kDevEdMsgOverwrite), &path, nullptr, 0, false, 0), true);
    if (fm->formResult != 0) break;
    Form::resetStatus();
  }
  const int rc = settings.exportDevice(path.data, fullName);
  if (rc == 0)
    Form::setStatusMessage(&path, 2);
  else
    Form::setStatusMessage(&text(kDevEdMsgResultBase + rc), 3);
}

void FormDeviceEdit::importSettings() {
  FormManager* fm = FormManager::instance();
  String path;
  path.assign(kDevEdExportFolder);
  fm->addForm(new FormSelectFile(&path, "jsn", false, false, false, true), true);
  if (fm->formResult == 0 || path.length == 0) return;
  fm->addForm(new FormYesNo(&text(kDevEdMsgApplyChanges), &text(kDevEdMsgImport), &path, 0, false, 0), true);
  if (fm->formResult == 0) return;
  const int rc = settings.importDevice(path.data);
  if (rc != 0) {
    Form::setStatusMessage(&text(kDevEdMsgResultBase + rc), 2);
    return;
  }
  requestCountdown = 0;
  reloadPage = 1;
}
