#include "system/formusb.h"

#include "hal/hal.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "runtime/txhelpers.h"
#include "runtime/xxtea.h"
#include "system/formpassword.h"
#include "ui/buttonbox.h"
#include "ui/display.h"
#include "ui/font.h"
#include "ui/formmanager.h"
#include "ui/formyesno.h"
#include "ui/images.h"
#include "ui/label.h"
#include "ui/row.h"
#include "ui/selectbox.h"

using widget::useColor;

namespace {

enum : int {
  MSG_ADVANCED = 266,
  MSG_CONNECT_CABLE = 311,
  MSG_CANCEL_ESCAPE = 312,
  MSG_RESTART_UPDATE = 440,
  MSG_JOYSTICK_MODE = 688,
  MSG_RESTART_REQUIRED = 697,
};

const char* const kJoystickModes[2] = {"-100% ... +100%", "0% ... +100%"};
// The advanced panel stands in an area of this width at the bottom of the form.
constexpr int kPanelWidth = 400;

}  // namespace

Form* FormUsb::instance(void*) { return new FormUsb(); }

FormUsb::FormUsb() : onlineBefore(config.isOnline() ? 1 : 0) {
  setButton(0, SOFTKEY_TEXT, &locale.get(MSG_ESC));
  setButton(1, SOFTKEY_IMAGE, &Images::Options);
  setTitle(&locale.get(MSG_USB));
  backgroundFlag = 6;
  for (int i = 0; i < 2; ++i) {
    joystickModes[i].assign(kJoystickModes[i]);
    modeList[i] = &joystickModes[i];
  }
  powerFormDisabled = 1;
  if (FormPassword::locked()) {
    FormManager::instance()->addForm(new FormPassword(false), true);
    if (FormPassword::locked()) {
      Form::removeForm();
      return;
    }
  }
  config.getModel()->stopTelemetry();
  config.setOnline(false);
}

FormUsb::~FormUsb() {
  config.setOnline(onlineBefore != 0);
  powerFormDisabled = 0;
}

void FormUsb::buildMenu() {
  clearComponents();
  joystickBox = nullptr;
  Label* title = new Label(locale.get(MSG_ADVANCED).data, false, 10, Font_Enum(1));
  title->disableFocus(true);
  addComponent(title);
  Row* r = new Row();
  // The caption takes what the choice leaves of the panel's width, in a narrower size if need be.
  Label* caption = fillsRow(new Label(locale.get(MSG_JOYSTICK_MODE).data, false, 10, Font_Enum(0)));
  caption->narrowsToFit = true;
  r->addComponent(caption);
  joystickBox = new Selectbox(modeList, 2, Font_Enum(0), true);
  joystickBox->setIndex(config.joyMode < 2 ? config.joyMode : 0);
  joystickBox->setChangeCallback(&joystickChanged, this);
  r->addComponent(joystickBox);
  addComponent(r);
  focusFront(0);
}

void FormUsb::showPanel(bool shown) {
  panelShown = shown ? 1 : 0;
  if (shown) buildMenu();
  else clearComponents();
  setButton(1, shown ? SOFTKEY_IMAGE_HIGHLIGHTED : SOFTKEY_IMAGE, &Images::Options);
}

void FormUsb::joystickChanged(void* context, FormComponent*) {
  auto* f = static_cast<FormUsb*>(context);
  if (f->joystickBox && f->joystickBox->selected >= 0) config.setJoyMode(uint8_t(f->joystickBox->selected));
}

void FormUsb::checkUpdate() {
  FormManager* fm = FormManager::instance();
  const bool dornet = (isDornet() || isCalvix() || isKestin() || isJorvec()) && isUpdateFileDornet();
  if (isUpdateFile1() || isUpdateFile2() || dornet) {
    fm->addForm(new FormYesNo(&locale.get(MSG_RESTART_UPDATE), nullptr, nullptr, 0, false, 0), true);
    if (fm->formResult) TurnOff();
    return;
  }
  if (!isBackupFile()) return;
  // Deleted first, so that a restore restarts the transmitter once.
  const int removed = removeBackupFiles();
  if (removed != 0) Form::setStatusMessage(&locale.get(MSG_RESULT_BASE + removed), 3);
  fm->addForm(new FormYesNo(&locale.get(MSG_SHUTTING_DOWN), &locale.get(MSG_RESTART_REQUIRED), nullptr,
                            kRestartMessageMs, true, 0),
              true);
  TurnOff();
}

bool FormUsb::timerCallback() {
  if (USB_Connected.load()) {
    ++connectedTicks;
    cableSeen = 1;
    return false;
  }
  if (!cableSeen) return false;
  checkUpdate();
  Form::removeForm();
  return true;
}

bool FormUsb::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  switch (code) {
    case BUTTON_F1:
    case BUTTON_ESC:
      if (panelShown) {
        showPanel(false);
        return true;
      }
      checkUpdate();
      // The computer may have changed the language tables and fonts.
      locale.setLocale(config.language, true);
      Form::removeForm();
      return true;
    case BUTTON_F2:
      showPanel(!panelShown);
      return true;
    default:
      return false;
  }
}

void FormUsb::printForm(DisplayAdapter* s) {
  useColor(COLOR_ROW);
  s->filledRoundedRectangle(s->offsetX(), s->offsetY(), s->width(), s->height(), 5);
  useColor(COLOR_TEXT);
  if (!USB_Connected.load()) drawTextCentred(s, locale.get(MSG_CONNECT_CABLE).data, 40, Font::getFont(1));
  drawTextCentred(s, locale.get(MSG_CANCEL_ESCAPE).data, 80, Font::getFont(0));
  s->drawBitmap(Images::Folder.data, s->width() - 21, 130, Images::Folder.width, Images::Folder.height, uint8_t(255),
                Images::Folder.format);
  if (!panelShown) return;
  const int width = s->width() < kPanelWidth ? s->width() : kPanelWidth;
  const int height = getComponentsHeight();
  DisplayAdapter panel(s);
  panel.setDimensions((s->width() - width) / 2, s->height() - height, width, height);
  Form::printForm(&panel);
}
