/*
 * Runs a slide show on the whole screen: load decodes the picture at path, printForm draws it at
 * the current fade, and timerCallback counts the ticks that fade it in, bring the next one and
 * hide the soft keys again. The drawn flag ties these together, as step does nothing until the
 * current picture or its error text has been drawn. In full screen the form holds the manager's
 * header in statusBar, and enableButtons or the destructor gives it back.
 */
#include "ui/formimagedata.h"

#include <string.h>

#include "runtime/config.h"
#include "ui/formmanager.h"
#include "ui/formselectfile.h"
#include "ui/images.h"
#include "ui/slideshow.h"
#include "ui/textcomponents.h"
#include "ui/uihooks.h"

namespace {

enum : int { kIdOk = 10, kIdResults = 313, kIdUnableToSave = 331, kIdSelectImage = 624 };
constexpr int kIdScreenHeight = 240;
constexpr int kIdStatusBarHeight = 30;
constexpr const char* kIdFilter = "jpg,jpeg,png";

FormManager* manager() { return FormManager::instance(nullptr); }

}  // namespace

FormImageData::FormImageData(const char* start) : ok_(uiText(kIdOk)) {
  noPath = start ? 0 : 1;
  path.assign(start ? start : slideshow::kStartPath);
  if (noPath) slideshow::loadPath(path);
  powerFormDisabled = 1;
  buttons[0] = {KEY_PICTURE, &Images::Options};
  buttons[1] = {KEY_PICTURE, &Images::Backward};
  buttons[2] = {KEY_PICTURE, &Images::Forward};
  buttons[4] = {KEY_TEXT, &ok_};
  // The options frame over the picture, hidden until F1.
  formFlags |= CONTENT_OPAQUE;
  Frame* options = new Frame(kOptionsWidth, 40, 5, true, true);
  options->setBorder(BORDER_RECT);
  String link(uiText(kIdSelectImage));
  link.append(" >>");
  selectLink = new LinkSmall(link, -1, FONT_14x18);
  selectLink->callback = selectedIndexChanged;
  selectLink->callbackContext = this;
  options->addComponent(selectLink);
  setComponent(options);
  contentLeft = int16_t((width - kOptionsWidth) / 2);
  contentTop = 40;
  options->setVisible(false);
  hideButtons();

  // A folder, or any name that is not a picture's, is replaced by a step forward from it. load can
  // step too, so the length is tested again after it, and the options open when no path is left.
  if (!slideshow::isPictureName(path.data ? path.data : "")) slideshow::step(path, false);
  if (path.length) load();
  if (!path.length) {
    showOptions(true);
    enableButtons();
  }
}

FormImageData::~FormImageData() {
  FormManager* m = manager();
  // A form closed in full screen still holds the status bar and has to give it back.
  if (m && statusBar) m->setHeader(statusBar);
  if (m) m->suppressBackground = 0;
  powerFormDisabled = 0;
}

void FormImageData::hideButtons() {
  FormManager* m = manager();
  // A second call finds no header and so keeps the one already held.
  if (m && m->getHeader()) {
    statusBar = m->getHeader();
    m->setHeader(nullptr);
  }
  if (m) m->suppressBackground = 1;
  setDisableButtons(true);
  height = kIdScreenHeight;
  powerFormDisabled = 1;
}

void FormImageData::enableButtons() {
  setDisableButtons(false);
  // Has to come before statusBar is cleared below: the 30 pixels are taken off only when there is
  // a bar to bring back.
  height = uint16_t(kIdScreenHeight - kButtonsHeight - (statusBar ? kIdStatusBarHeight : 0));
  if (FormManager* m = manager(); m && statusBar) {
    m->setHeader(statusBar);
    statusBar = nullptr;
  }
  powerFormDisabled = 0;
  checkButtons();
}

void FormImageData::checkButtons() {
  buttons[0] = {uint32_t(optionsShown() ? KEY_EMPTY : KEY_PICTURE), &Images::Options};
}

bool FormImageData::optionsShown() const { return content && content->isVisible(); }

void FormImageData::showOptions(bool shown) {
  content->setVisible(shown);
  if (shown) content->setFocus(true, 0);
  checkButtons();
}

void FormImageData::load() {
  drawn = 0;
  elapsed = 0;
  fade = 0;
  picture.reset();
  result = Media::createImageFromFile(&picture, path.data);
  if (result != 0) {
    // One more step past a picture that cannot be decoded.
    String failed(path);
    slideshow::step(path, false);
    // If the step comes back to the same name, the file that has just failed is not decoded again.
    if (path.length && strcmp(path.data, failed.data) != 0) {
      picture.reset();
      result = Media::createImageFromFile(&picture, path.data);
    }
  }
  // The error text stands on a band of the colour of a selected value.
  bandColor = result != 0 ? (GetColor(ColorRole(4)) | 0xFF000000u) : 0;
}

void FormImageData::step(bool backwards) {
  // Keeps a repeated key or the timer from running past pictures that have not been on the screen
  // yet.
  if (!drawn) return;
  slideshow::step(path, backwards);
  if (path.length) load();
}

bool FormImageData::timerCallback() {
  // One tick is the 20 ms of getTimeout, so a slide lasts 250 ticks. The count goes on while the
  // options are open, so an overdue picture changes on the first tick after they close.
  elapsed += 20;
  // The soft keys brought back by a key hide again after a while without keys.
  if (!optionsShown() && (formFlags & BUTTONS_SHOWN) && path.length && idle > 0 && --idle == 0) hideButtons();
  // Goes from 0 to 255 in 51 ticks, about a second: at 250 the sum is no longer below 255 and the
  // limit is taken.
  fade = fade + 5 < 255 ? int16_t(fade + 5) : 255;
  if (elapsed >= kSlideMs && !optionsShown()) step(false);
  return true;
}

void FormImageData::printForm(DisplayAdapter* a) {
  if (picture.pixels) {
    a->bitmap(picture.pixels, (int(a->width) - int(picture.width)) / 2, (int(a->height) - int(picture.height)) / 2,
              int(picture.width), int(picture.height), uint8_t(fade), picture.bpp);
    drawn = 1;
  }
  if (bandColor) {
    a->setColor(bandColor);
    a->filledRectangle(0, 0, a->width, unsigned(a->height / 2));
  }
  if (result != 0) {
    String line("Error code: ");
    // The text number is 313 plus the result code, so code 2 shows text 315.
    line.append(uiText(kIdResults + result));
    Form::setColor(a, bandColor ? 5 : 1);
    a->string(50, 10, line, FONT_14x18);
    drawn = 1;
  }
}

bool FormImageData::buttonClicked(ButtonCode code, int) {
  if (code == BTN_RELEASE) return false;
  idle = kIdleTicks;
  // In full screen UP and DOWN step without bringing the soft keys back. The other keys listed
  // only bring them back, so closing with F5 takes two presses.
  if (!(formFlags & BUTTONS_SHOWN)) {
    switch (code) {
      case BTN_UP: step(false); return true;
      case BTN_DOWN: step(true); return true;
      case BTN_F1: case BTN_F2: case BTN_F3: case BTN_F4: case BTN_F5: case BTN_ESC: case BTN_ENTER: case BTN_MENU:
        enableButtons();
        return true;
      default: return false;
    }
  }
  switch (code) {
    case BTN_F1:
      showOptions(!optionsShown());
      return true;
    case BTN_F3:
    case BTN_UP:
      if (optionsShown()) return false;
      step(false);
      return true;
    case BTN_F2:
    case BTN_DOWN:
      if (optionsShown()) return false;
      step(true);
      return true;
    case BTN_ESC:
      if (optionsShown()) {
        showOptions(false);
        return true;
      }
      removeForm();
      return true;
    case BTN_F5:
      // Escape closes without this, so the stored start picture changes only with F5, and only
      // when the form was opened without a path.
      if (noPath && slideshow::savePath(path) != 0) Form::setStatusMessage(uiText(kIdUnableToSave), kStatusSeconds);
      removeForm();
      return true;
    default:
      return false;
  }
}

void FormImageData::selectedIndexChanged(void* context, FormComponent*) {
  auto* f = static_cast<FormImageData*>(context);
  FormManager* m = manager();
  String chosen(f->path.length ? f->path.data : slideshow::kStartPath);
  m->addForm(new FormSelectFile(&chosen, kIdFilter, false, false, false, false), true);
  // With no result or an empty name the current picture stays and the options remain open.
  if (m->result == 0 || !chosen.length) return;
  f->path.assign(chosen);
  f->load();
  f->showOptions(false);
  f->hideButtons();
  f->idle = 0;
}
