/*
 * Shows an HTML help page in a form and moves through it with the keys. RunHelp finds the page's
 * file name, tries the current language and then English, and hands the form to FormManager, or
 * deletes it and reports on the status line. The constructor loads the page, and printForm draws
 * it, telling the viewer the milliseconds since the last drawing. Scroll offsets are 0 at the top
 * of the page and negative further down.
 */
#include "ui/formhtmlviewer.h"

#include <stdio.h>

#include "hal/hal.h"
#include "runtime/colorprofile.h"
#include "runtime/config.h"
#include "runtime/font.h"
#include "ui/displayadapter.h"
#include "ui/formmanager.h"
#include "ui/formwait.h"
#include "ui/htmlviewer.h"
#include "ui/images.h"
#include "ui/uihooks.h"

namespace {
constexpr int kMsgOk = 10;
constexpr int kMsgErrorOpeningFile = 318;
constexpr int kSliderThumb = 20;
// Two lines of the default font a key press.
constexpr int kScrollSteps = 2;
}  // namespace

namespace TxHelp {

void RunHelp(uint8_t page) {
  // A page without an entry has no help: MENU does nothing there, as in the second generation.
  if (page < 1 || page >= kHelpFiles || !HTML_FILES[page][0]) return;
  const char* entry = HTML_FILES[page];
  const std::string own = std::string("./Help/") + config.language + "/" + entry;
  auto* form = new FormHtmlViewer(own.c_str());
  // Given a path, the constructor tries nothing else, so the English fallback is made here on the
  // same form.
  if (!form->hasDocument()) form->viewer().loadHtml((std::string("./Help/en/") + entry).c_str(), -1, 0);
  if (form->hasDocument()) {
    if (FormManager* manager = FormManager::instance(nullptr)) {
      manager->addForm(form, true);
      return;
    }
  }
  String message(uiText(kMsgErrorOpeningFile));
  message.append("\n");
  message.append(entry);
  Form::setStatusMessage(message.data, 3, 0, Form::kStatusSeconds);
  // Reached when neither page opened or there is no FormManager. The form was not handed over, so
  // it is still owned here.
  delete form;
}

}  // namespace TxHelp

FormHtmlViewer::FormHtmlViewer(const char* path) : ok_(uiText(kMsgOk)), viewer_(new HTMLViewer) {
  buttons[0] = {KEY_PICTURE, &Images::ButtonDown};
  buttons[1] = {KEY_PICTURE, &Images::ButtonUp};
  buttons[4] = {KEY_TEXT, &ok_};
  if (FormManager* manager = FormManager::instance(nullptr))
    manager->addForm(new FormWaitLoad(nullptr, nullptr), false);
  if (path) {
    requested_ = path;
    viewer_->loadHtml(path, -1, 0);
  } else {
    char own[40];
    snprintf(own, sizeof own, "Help/%s/index.htm", config.language);
    if (!viewer_->loadHtml(own, -1, 0)) viewer_->loadHtml("Help/en/index.htm", -1, 0);
  }
  // Set after loading, so that the first drawing does not count the load time as elapsed.
  lastDraw_ = txGetTime();
}

// Defined here because the unique_ptr needs the complete HTMLViewer, which the header only
// declares.
FormHtmlViewer::~FormHtmlViewer() = default;

bool FormHtmlViewer::hasDocument() const { return viewer_->document != nullptr; }

void FormHtmlViewer::printForm(DisplayAdapter* a) {
  if (!hasDocument()) {
    setColor(a, 1);
    a->string(10, 20, uiText(kMsgErrorOpeningFile), FONT_14x18_BOLD);
    a->string(10, 40, requested_.empty() ? "index.htm" : requested_.c_str(), FONT_14x18);
    return;
  }
  const uint64_t now = txGetTime();
  viewer_->drawHtml(a, int(now - lastDraw_));
  printSlider(a);
  lastDraw_ = now;
}

void FormHtmlViewer::printSlider(DisplayAdapter* a) {
  const int h = a->height < 1 ? 1 : a->height, w = a->width;
  const int doc = viewer_->documentHeight();
  if (doc <= h) return;
  a->setColor((GetColor(2) & 0xFFFFFFu) | 0x60000000u);
  a->filledRectangle(w - 4, 0, 4, 4);
  a->filledRectangle(w - 4, h - 4, 4, 4);
  a->line(w - 3, 4, w - 3, h - 5);
  // Rounded up only when the remainder exceeds half the divisor.
  const long num = long(-viewer_->scrollPos) * (h - 28), den = doc - h;
  long thumb = num / den;
  if ((num % den) * 2 > den) ++thumb;
  a->setColor(GetColor(2));
  // The thumb travels h - 28 pixels: the height less the two 4-pixel end marks and its own 20.
  // With h 240 and a page of 640, scrollPos -100 gives 21200 / 400 = 53, so y is 57. At -400 y is
  // 216 and the thumb ends right above the lower mark.
  a->filledRectangle(w - 4, 4 + int(thumb), 4, kSliderThumb);
}

bool FormHtmlViewer::buttonClicked(ButtonCode code, int) {
  HTMLViewer& v = *viewer_;
  const bool reversed = uiHooks().reversedNavigation();
  switch (code) {
    case BTN_F1:
      if (hasDocument()) {
        // A page of 640 in a height of 240 gives -400. A page shorter than the area gives a
        // positive number, which is set back to 0.
        v.scrollTarget = v.clientRect.height - v.documentHeight();
        if (v.scrollTarget > 0) v.scrollTarget = 0;
        v.validateLink();
      }
      return false;
    case BTN_F2:
      if (hasDocument()) {
        v.scrollTarget = 0;
        v.validateLink();
      }
      return false;
    case BTN_ENTER:
      v.click();
      return false;
    case BTN_UP:
      v.scrollDown(reversed ? -kScrollSteps : kScrollSteps);
      return false;
    case BTN_DOWN:
      v.scrollDown(reversed ? kScrollSteps : -kScrollSteps);
      return false;
    case BTN_ESC:
      if (v.back()) return false;
      removeForm();
      return true;
    case BTN_F5:
      removeForm();
      return true;
    default:
      return false;
  }
}
