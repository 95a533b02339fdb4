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
  kDevEdMsgLoading = 337,
  kDevEdMsgApplyChanges = 360,
  kDevEdMsgApply = 443,
  kDevEdMsgImport = 551,
  kDevEdMsgSetFilename = 552,
  kDevEdMsgOverwrite = 553,
};

constexpr int kDevEdStatusDrawings = 30;

// Bridges the button's argument-free delegate to the form's callback. The form is found through
// callbackContext, so createComponent must set that before the button can be pressed.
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
    : DeviceEditSession(m, devices, id) {
  setButton(0, SOFTKEY_TEXT, &text(kDevEdMsgBack));
  setButton(1, SOFTKEY_IMAGE, &Images::Options);
  setButton(2, SOFTKEY_IMAGE, &Images::Refresh);
  setButton(3, SOFTKEY_IMAGE, commandLinkPicture());
  setButton(4, SOFTKEY_TEXT, &text(kDevEdMsgOk));
  // Without the device no page is built: the form takes itself off and the constructor ends early,
  // so the page stack and the channel list stay untouched.
  if (!devicePresent()) {
    Form::removeForm();
    return;
  }
  setTitle(&settings.title);
  options |= OPTION_MARK_FOCUS;  // the page's items sit on the form, not in rows
  // Comes before the first page because the channel boxes made by createComponent take their names
  // and values from this list.
  buildChannelList();
  goToPage(1, "");
  if (pageStack.count) buildMenu(true);
  reloadPage = 0;
}

FormDeviceEdit::~FormDeviceEdit() {
  // A destructor's body runs before members and bases are destroyed, so settings, which the
  // dynamic labels point to, still exists while the components go.
  clearComponents();
}

// ---- Values ----



// ---- Building a page ----

FormComponent* FormDeviceEdit::createComponent(GuiParam& item) {
  const Font_Enum font = item.font;
  switch (item.type) {
    case GuiParam::OPEN_ROW:
      return new Row();
    case GuiParam::LABEL: {
      nameChannelLabel(item);
      if (item.dynamic) {
        LabelFormatted* l = new LabelFormatted(item.text, item.align != 0, 10, font);
        // The label keeps a pointer to settings and resolves its text through it, so it must not
        // outlive this form.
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
        // The box points straight at the values of channelValues, so that list must not be rebuilt
        // or grown while the box exists.
        box->keys = reinterpret_cast<const uint16_t*>(channelValues.data);
        box->pickerMode = item.dispAll ? 1 : 0;
        box->setChangeCallback(&FormDeviceEdit::BoxChanged, this);
        return box;
      }
      texts = settings.getListbox(item.otherId, &count, &values);
      // A missing list gives a box without options, which BoxChanged recognises by hasOptions and
      // leaves unstored.
      KeyValueSelectbox* box = new KeyValueSelectbox(texts, texts ? count : 0, font, false);
      // Only the type of the pointer changes, not the bits: a value of -1 is seen as 65535 in the
      // box, and BoxChanged turns it back into -1 with its cast to int16_t.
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
      // A button without text gets no caption and font 0 instead of the item's font. Both kinds
      // start with the "off" picture until showButton sets the real state.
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
      String name;
      // Called in a statement of its own because it fills name: inside the constructor call below,
      // the order in which the arguments are evaluated would not be fixed.
      const bool colour = bitmapName(item, &name);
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
      // Types not handled above still yield a component, so that no index in components is
      // skipped. A width of 0 is passed on as -1.
      return new Spacer(int16_t(item.width ? item.width : -1), item.height);
  }
}

// Rebuilds the whole page from the top entry of the page stack. The old components go first, then
// loadPage decides: a negative result leaves the page empty, 0 builds the items and a positive one
// shows two lines about the error.
void FormDeviceEdit::buildMenu(bool firstBuild) {
  // While this is set ButtonClicked ignores presses, so a half-built page stores nothing. Every
  // path must reach the line that clears it at the end.
  busy = 1;
  clearComponents();
  components.setSize(0);
  // A copy rather than a reference, so the focus to restore stays readable even if the stack
  // changes while the page loads.
  const PageEntry top = pageStack.count ? pageStack[pageStack.count - 1] : PageEntry();
  Device device;
  const int result = loadPage(firstBuild, &device);
  if (result >= 0) {
    if (result != 0) {
      String caption;
      errorCaption(result, &caption);
      addComponent(new Label(caption.data, false, 10, Font::getFont(0)));
      String where;
      errorLineText(device, settings.errorLine, &where);
      addComponent(new Label(where.data, false, 10, Font::getFont(0)));
      settings.title.clear();
      // The error screen is shown at once, whereas a page of items starts hidden and printForm
      // draws the loading screen in its place.
      setVisible(true);
    } else {
      if (firstBuild && (stateFlags & FIRMWARE_OUTDATED)) Form::setStatusMessage(&text(kMsgUpdate), 3);
      setVisible(false);
      PageRows<Row> pageRows;
      for (int i = 0; i < settings.guiParamCount(); ++i) {
        GuiParam& item = *settings.getGuiParam(i);
        FormComponent* c = createComponent(item);
        // Scales the description's widths by 450/310 and doubles its heights: width 100 becomes
        // 45000 / 310 = 145, the fraction being dropped, and height 20 becomes 40. A size of 0
        // leaves the component's own.
        if (item.width) c->fixedWidth = int16_t(item.width * 450 / 310);
        if (item.height) c->fixedHeight = int16_t(2 * item.height);
        c->margin = 10;
        Row* row = pageRows.rowFor(item);
        // An item that has no row, or that its row does not accept, goes directly on the form, so
        // it is not lost.
        if (!row || row->addComponent(c) != 0) addComponent(c);
        pageRows.placed(item, c);
        // Appended for each item in order, rows included, so components[i] belongs to GUI
        // parameter i. The item numbers of the show methods depend on this.
        components.append(c);
        c->setVisible(settings.isGuiItemVisible(item));
        // Read-only items stay on view but cannot take the focus, which is one reason why
        // restoring the focus below may fail.
        if (settings.isGuiItemReadOnly(item)) c->disableFocus(true);
      }
    }
  }
  if (children.count) {
    const int want = top.focus;
    // The remembered position may lie beyond a page that has become shorter, or on a component
    // that refuses the focus; the first one that can take it is used then.
    if (want >= int(components.count) || !components[unsigned(want)]->setFocus()) focusFront(0);
  }
  busy = 0;
}

// ---- Showing values ----

int FormDeviceEdit::itemCount() const { return int(components.count); }

bool FormDeviceEdit::itemFocused(int item) { return components[unsigned(item)]->hasFocus(); }

void FormDeviceEdit::showItem(int item, bool visible) { components[unsigned(item)]->setVisible(visible); }

void FormDeviceEdit::showList(int item, int16_t key) {
  static_cast<KeyValueSelectbox*>(components[unsigned(item)])->setValue(key);
}

void FormDeviceEdit::showNumber(int item, const GuiParam&, const DevParam& p) {
  // Relies on createComponent having made an Intbox32 for this item; called for an item of another
  // type, the cast would treat a different object as one.
  static_cast<Intbox32*>(components[unsigned(item)])->setValue(paramValue(&p), true);
}

void FormDeviceEdit::showChannel(int item, int8_t channel, const String& caption) {
  Channelbox* box = static_cast<Channelbox*>(components[unsigned(item)]);
  box->channel = channel;
  box->name.assign(caption);
}

void FormDeviceEdit::showButton(int item, bool on) {
  static_cast<Buttonbox*>(components[unsigned(item)])->picture = on ? &Images::ConfirmSmall : &Images::RejectSmall;
}

void FormDeviceEdit::showChartPoint(int item, uint8_t point, int16_t value) {
  static_cast<Chartbox*>(components[unsigned(item)])->updateValueData(point, value);
}

void FormDeviceEdit::showTime(int item, int32_t milliseconds) {
  static_cast<Timebox*>(components[unsigned(item)])->setValue(int(milliseconds));
}

void FormDeviceEdit::showDate(int item, uint16_t year, uint8_t month, uint8_t day) {
  static_cast<Datebox*>(components[unsigned(item)])->setValue(year, month, day);
}

void FormDeviceEdit::showText(int item, const String& t) {
  static_cast<Textbox*>(components[unsigned(item)])->text.assign(t);
}

void FormDeviceEdit::showInput(int item, const char* source, int16_t value) {
  InputDevicebox* box = static_cast<InputDevicebox*>(components[unsigned(item)]);
  // strncpy adds no terminator when the source fills the space, hence the explicit zero in the
  // last byte. A longer name is cut.
  strncpy(box->name, source, sizeof box->name - 1);
  box->name[sizeof box->name - 1] = 0;
  box->value = value;
}


// ---- Edits ----

void FormDeviceEdit::BoxChanged(void* context, FormComponent* sender) {
  FormDeviceEdit* self = static_cast<FormDeviceEdit*>(context);
  DevParam* p = nullptr;
  GuiParam* item = self ? self->beginEdit(sender, &p) : nullptr;
  if (!item) return;
  bool stored = false;
  if (p) {
    switch (item->type) {
      case GuiParam::INT:
        storeParam(p, static_cast<Intbox32*>(sender)->value);
        stored = true;
        break;
      case GuiParam::TIME:
        // The box works in milliseconds, as showTime sets it, while the parameter has the unit
        // given by the item's decimals.
        storeParam(p, static_cast<Timebox*>(sender)->getValue() / timeScale(item->decimals));
        stored = true;
        break;
      case GuiParam::DATE: {
        uint16_t year;
        uint8_t month, day;
        static_cast<Datebox*>(sender)->getValue(&year, &month, &day);
        // The three parts go into a single parameter as a packed FAT date.
        storeParam(p, createFATDate(year, month, day));
        stored = true;
        break;
      }
      case GuiParam::LIST: {
        KeyValueSelectbox* box = static_cast<KeyValueSelectbox*>(sender);
        if (!box->hasOptions()) break;
        // Read before the question is asked, so the value stored is the one the user was shown.
        const int16_t value = int16_t(box->selectedValue());
        if (item->confirm) {
          const char* option = box->optionText(box->selected);
          String shown(option ? option : "");
          FormManager* fm = FormManager::instance();
          // With true as the second argument the call returns only after the form has closed: the
          // answer is read right after it, and shown is a local that must outlive the form.
          fm->addForm(new FormYesNo(&text(kDevEdMsgApplyChanges), &shown, nullptr, 0, false, 0), true);
          if (fm->formResult == 0) {
            // The parameter still holds the old value here, because storing comes after the
            // question. Setting the box back to it makes the display match the device's setting
            // again.
            box->setValue(int16_t(paramValue(p)));
            break;
          }
        }
        storeParam(p, value);
        stored = true;
        break;
      }
      case GuiParam::TEXT: {
        self->storeText(*item, p, static_cast<Textbox*>(sender)->text);
        stored = true;
        break;
      }
      default:
        break;
    }
  }
  if (stored) self->requestCountdown = 0;
  // Reached on each path once beginEdit has given an item, also for a declined or empty choice, so
  // the pair stays balanced.
  self->endEdit(stored);
}

void FormDeviceEdit::ButtonClicked(void* context, FormComponent* sender) {
  FormDeviceEdit* self = static_cast<FormDeviceEdit*>(context);
  if (!self || self->busy) return;
  Buttonbox* box = static_cast<Buttonbox*>(sender);
  // Cleared before beginButton so that the button does not stay selected when the press is turned
  // down.
  box->selected = 0;
  DevParam* p = nullptr;
  int32_t value = 0;
  GuiParam* item = self->beginButton(sender, &p, &value);
  if (!item) return;
  storeParam(p, value);
  item->refreshTimer = 0;
  // The picture follows the new value immediately instead of waiting for the parameter to be shown
  // again.
  box->picture = buttonOn(*item, value) ? &Images::ConfirmSmall : &Images::RejectSmall;
  self->requestCountdown = 0;
}

// ---- Drawing ----

void FormDeviceEdit::printForm(DisplayAdapter* surface) {
  // The form's visibility doubles as the sign that the page is ready: buildMenu hides it, and
  // until it is shown again the waiting picture and text are drawn here.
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
    // Counts drawings so that the version text follows the update message of buildMenu with a
    // delay. At 30 it is posted once; the count then goes to 31 and this block is no longer
    // entered.
    if (statusCounter == kDevEdStatusDrawings) {
      minimumVersionText(&versionText);
      Form::setStatusMessage(&versionText, 3);
    }
    ++statusCounter;
  }
}

// ---- Keys ----

void FormDeviceEdit::checkButtons() {
  // The same conditions guard the keys in buttonClicked, so a change to one must be made in the
  // other to keep the pictures truthful. Within a wizard the options and OK are greyed as well.
  const bool idle = writesDone && isVisible();
  setButton(1, idle && wizardPage == 0 ? SOFTKEY_IMAGE : SOFTKEY_IMAGE_DISABLED, &Images::Options);
  setButton(2, idle ? SOFTKEY_IMAGE : SOFTKEY_IMAGE_DISABLED, &Images::Refresh);
  // The fourth key changes its role with the focus: on a failsafe item it switches live failsafe
  // and is highlighted while that is on, otherwise it leads to the input device form.
  if (stateFlags & FAILSAFE_FOCUSED)
    setButton(3, (stateFlags & LIVE_FAILSAFE) ? SOFTKEY_TEXT_HIGHLIGHTED : SOFTKEY_TEXT, &text(kDevEdMsgApply));
  else
    setButton(3, SOFTKEY_IMAGE, commandLinkPicture());
  setButton(4, wizardPage ? SOFTKEY_TEXT_DISABLED : SOFTKEY_TEXT, &text(kDevEdMsgOk));
}

bool FormDeviceEdit::buttonClicked(ButtonCode code, int count) {
  // The base form has the first say; only keys it does not handle get a meaning here.
  if (Form::buttonClicked(code, count)) return true;
  switch (code) {
    case BUTTON_F1:
    case BUTTON_ESC:
      goBackPage();
      return true;
    case BUTTON_F2: {
      // A key that is not allowed now still counts as handled, so nothing else acts on the press.
      if (!writesDone || !isVisible() || wizardPage != 0) return true;
      FormManager* fm = FormManager::instance();
      fm->addForm(new FormDeviceOptions(model, deviceId), true);
      // The options form returns the chosen option as its result, and a value that names none
      // falls through runOptions without effect.
      runOptions(int(fm->formResult));
      return true;
    }
    case BUTTON_F3:
      if (!writesDone || reloadPage) return true;
      // Only requests the reload by setting both flags. A second press is ignored while one is
      // pending, as is any press while writes are outstanding or the page is still loading.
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
      // The form stays open while writes are outstanding and on wizard pages; the press is
      // swallowed then.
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
  String name;
  exportDefaultName(fullName, &name);
  Form::setStatusMessage(&text(kDevEdMsgSetFilename), 3);
  FormManager* fm = FormManager::instance();
  String path;
  // Asks until the path is free or overwriting is accepted. Declining to overwrite returns to the
  // name entry, while cancelling the entry or a refused name ends the export.
  for (;;) {
    fm->addForm(Textbox::createEntry(&name, kExportName, Textbox::NORMAL, false, false), true);
    if (fm->formResult == 0) {
      Form::resetStatus();
      return;
    }
    const int refused = exportPath(name, &path);
    if (refused != 0) {
      Form::setStatusMessage(&text(refused), 3);
      return;
    }
    FileFolder info;
    // No information means no file at that path, so there is nothing to ask about.
    if (!fileInfo(path.data, &info)) break;
    fm->addForm(new FormYesNo(&text(kDevEdMsgOverwrite), &path, nullptr, 0, false, 0), true);
    if (fm->formResult != 0) break;
    Form::resetStatus();
  }
  // The device's full name goes into the export separately from the file name, which the user may
  // have changed.
  const int rc = settings.exportDevice(path.data, fullName);
  if (rc == 0)
    Form::setStatusMessage(&path, 2);
  else
    Form::setStatusMessage(&text(kMsgResultBase + rc), 3);
}

void FormDeviceEdit::importSettings() {
  FormManager* fm = FormManager::instance();
  String path;
  // Starts as the folder to look in; the selection form is given its address and leaves the chosen
  // file in it.
  path.assign(kExportFolder);
  fm->addForm(new FormSelectFile(&path, "jsn", false, false, false, true), true);
  if (fm->formResult == 0 || path.length == 0) return;
  fm->addForm(new FormYesNo(&text(kDevEdMsgApplyChanges), &text(kDevEdMsgImport), &path, 0, false, 0), true);
  if (fm->formResult == 0) return;
  // Runs only after both the selection and the question were confirmed. A non-zero code is
  // reported and skips imported, so the session does not go on as if new values had arrived.
  const int rc = settings.importDevice(path.data);
  if (rc != 0) {
    Form::setStatusMessage(&text(kMsgResultBase + rc), 2);
    return;
  }
  imported();
}
