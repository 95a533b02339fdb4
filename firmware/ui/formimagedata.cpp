/*
 * Shows pictures full screen as a slide show, with a menu to pick another one. Everything follows
 * path: getNextFile, loadData or the file picker set it, loadPicture turns it into picture and
 * loadResult, and printForm paints these. The form alternates between a bare screen, set up by
 * hideOverlay, and one with header and soft keys, set up by enableButtons; the keys bring the
 * controls up and the timer takes them away again.
 */
#include "ui/formimagedata.h"

#include <string.h>
#include <strings.h>

#include "runtime/config.h"
#include "runtime/files.h"
#include "runtime/json.h"
#include "runtime/locale.h"
#include "ui/buttonbox.h"
#include "ui/display.h"
#include "ui/font.h"
#include "ui/formmanager.h"
#include "ui/formselectfile.h"
#include "ui/images.h"
#include "ui/label.h"
#include "ui/link.h"
#include "ui/slideshow.h"

const char* const FormImageData::kDataFile = slideshow::kDataFile;
const char* const FormImageData::kStartPath = slideshow::kStartPath;

namespace {

constexpr LocaleMessages kMsgSelectImage = 624;
constexpr LocaleMessages kMsgLoadErrorBase = 313;
constexpr LocaleMessages kMsgUnableToSave = 331;

}  // namespace

FormImageData::FormImageData(const char* start) {
  path.assign(start ? start : kStartPath);
  // A given start path turns browse mode off, so the remembered path is neither loaded nor saved.
  browseMode = start ? 0 : 1;
  // Margin and header must be saved before hideOverlay replaces them, as they are restored from
  // these copies later.
  savedMargin = margin;
  savedHeader = FormManager::instance()->getHeader();
  hideOverlay();
  setButton(0, SOFTKEY_IMAGE, &Images::Options);
  setButton(1, SOFTKEY_IMAGE, &Images::Backward);
  setButton(2, SOFTKEY_IMAGE, &Images::Forward);
  setButton(4, SOFTKEY_TEXT, &locale.get(MSG_OK));
  if (browseMode) loadData();
  borderColor = GetColor(COLOR_ACCENT);
  fillColor = GetColor(COLOR_ROW);
  buildMenu();
  showMenu(false);
  if (path.length == 0) getNextFile(false);
  if (path.length == 0) {
    showMenu(true);
    enableButtons();
    return;
  }
  loadPicture();
  // One unreadable file is passed over. If the next one fails too, loadResult stays set and
  // printForm shows its message.
  if (loadResult != 0) {
    getNextFile(false);
    if (path.length > 0) loadPicture();
  }
  if (path.length == 0) {
    showMenu(true);
    enableButtons();
  }
}

FormImageData::~FormImageData() {
  // The form may close while the bare screen is active, so header and power form are put back
  // here.
  FormManager::instance()->setHeader(savedHeader);
  powerFormDisabled = 0;
}

void FormImageData::buildMenu() {
  spacer = new Spacer(0, 10);
  addComponent(spacer);
  String text(locale.get(kMsgSelectImage));
  text.append(" >>");
  selectLink = new LinkSmall(text, false, 10, Font::getFont(1));
  selectLink->setChangeCallback(&FormImageData::selectedIndexChanged, this);
  addComponent(selectLink);
}

bool FormImageData::menuVisible() const { return selectLink && selectLink->isVisible(); }

void FormImageData::showMenu(bool visible) {
  if (spacer) spacer->setVisible(visible);
  if (selectLink) {
    selectLink->setVisible(visible);
    if (visible) selectLink->setFocus(true);
  }
  setButton(0, visible ? SOFTKEY_IMAGE_DISABLED : SOFTKEY_IMAGE, &Images::Options);
}

void FormImageData::hideOverlay() {
  setDisableButtons(true);
  if (spacer) showMenu(false);
  margin = 0;
  height = 480;
  FormManager::instance()->setHeader(nullptr);
  powerFormDisabled = 1;
}

void FormImageData::enableButtons() {
  setDisableButtons(false);
  height = savedHeader ? 395 : 435;
  margin = savedMargin;
  FormManager::instance()->setHeader(savedHeader);
  powerFormDisabled = 0;
}

void FormImageData::loadPicture() {
  // The old picture is dropped before the load, so a failed one does not leave it on screen.
  // Clearing slideTime gives the new picture a full interval, also after a manual step.
  picture.reset();
  loadResult = Media::MediaImage::createImageFromFile(&picture, path.data);
  drawn = 0;
  slideTime = 0;
}

void FormImageData::getNextFile(bool backwards) { slideshow::step(path, backwards); }

void FormImageData::loadData() { slideshow::loadPath(path); }

int FormImageData::saveData() { return slideshow::savePath(path); }

bool FormImageData::timerCallback() {
  slideTime += 20;
  // The overlay times out only while the menu is closed; buttonClicked restarts the countdown on
  // each key.
  if (!menuVisible() && FormManager::instance()->getHeader()) {
    if (overlayCountdown <= 1)
      hideOverlay();
    else
      --overlayCountdown;
  }
  // From 0 it takes 50 ticks to reach 250 and one more to jump to 255, full opacity.
  fade = fade < 250 ? int16_t(fade + 5) : 255;
  if (slideTime % kSlideMs == 0) {
    fade = 0;
    getNextFile(false);
    if (path.length) loadPicture();
  }
  return true;
}

void FormImageData::printForm(DisplayAdapter* surface) {
  drawn = 1;
  const int W = surface->width(), H = surface->height();
  if (picture.pixels && picture.depth && picture.width && picture.height)
    surface->drawBitmap(picture.pixels, (W - picture.width) / 2, (H - picture.height) / 2,
                        picture.width, picture.height, uint8_t(fade), picture.depth);
  if (loadResult != 0) {
    String text("Error code: ");
    text.append(locale.get(LocaleMessages(kMsgLoadErrorBase + loadResult)));
    widget::useColor(COLOR_TEXT);
    widget::drawText(surface, 50, 10, text.data, Font::getFont(0));
  }
  DisplayAdapter menu(surface);
  menu.setDimensions(0, H - 100, 250, 100);
  Form::printForm(&menu);
}

void FormImageData::stepPicture(bool backwards) {
  // Ignored until printForm has shown the current picture, so a repeating key cannot run ahead of
  // the display.
  if (!drawn) return;
  getNextFile(backwards);
  if (path.length) loadPicture();
}

bool FormImageData::buttonClicked(ButtonCode code, int count) {
  overlayCountdown = kOverlayTicks;
  if (menuVisible()) {
    if (Form::buttonClicked(code, count)) return true;
    // While the menu is open, Up and Down must not fall through to picture stepping.
    if (code == BUTTON_UP || code == BUTTON_DOWN) return true;
  }
  if (softKeysVisible) {
    switch (code) {
      case BUTTON_F1:
        showMenu(!menuVisible());
        return true;
      case BUTTON_F2:
      case BUTTON_DOWN:
        stepPicture(true);
        return true;
      case BUTTON_F3:
      case BUTTON_UP:
        stepPicture(false);
        return true;
      case BUTTON_ESC:
        if (menuVisible()) {
          showMenu(false);
          return true;
        }
        [[fallthrough]];
      case BUTTON_F5:
        // The order of the tests matters: saveData runs only in browse mode and while logging is
        // not locked.
        if (browseMode && !config.loggingLocked() && saveData() != 0)
          Form::setStatusMessage(&locale.get(kMsgUnableToSave), Form::kStatusSeconds);
        Form::removeForm();
        return true;
      default:
        return false;
    }
  }
  switch (code) {
    case BUTTON_F1: case BUTTON_F2: case BUTTON_F3: case BUTTON_F4: case BUTTON_F5:
    case BUTTON_ESC: case BUTTON_ENTER: case BUTTON_MENU: case BUTTON_UP: case BUTTON_DOWN:
    case BUTTON_POWER:
      // On the bare screen a first press only brings back the controls, except that Up and Down
      // also step.
      if (count == 1) enableButtons();
      if (code == BUTTON_UP || code == BUTTON_DOWN) stepPicture(code == BUTTON_DOWN);
      return true;
    default:
      return false;
  }
}

void FormImageData::selectedIndexChanged(void* context, FormComponent*) {
  auto* self = static_cast<FormImageData*>(context);
  // The picker works on a copy, so cancelling leaves path unchanged. The code relies on addForm
  // returning after the picker has closed, as formResult is read right away.
  String chosen(self->path);
  FormManager* fm = FormManager::instance();
  fm->addForm(new FormSelectFile(&chosen, "jpg,jpeg,png", true, false, false, true), true);
  if (fm->formResult == 0) return;
  self->path.assign(chosen);
  if (self->path.length == 0) return;
  self->loadPicture();
  self->hideOverlay();
  fm->ignoreHeldKeys = 1;
  self->setButton(0, SOFTKEY_IMAGE, &Images::Options);
}
