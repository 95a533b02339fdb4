/*
 * Shows one help page and lets the keys scroll it, follow links and go back. The constructor loads
 * the page at once, so hasDocument tells straight afterwards whether that worked; RunHelp relies
 * on this to try English before it hands the form to the FormManager. HTMLViewer holds the
 * document and its scroll position, while the form supplies the elapsed time for each drawing and
 * adds the slider.
 */
#include "ui/formhtmlviewer.h"

#include <stdio.h>

#include "hal/hal.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "runtime/messages.h"
#include "ui/display.h"
#include "ui/font.h"
#include "ui/formmanager.h"
#include "ui/formwait.h"
#include "ui/htmlviewer.h"
#include "ui/images.h"
#include "ui/label.h"

namespace TxHelp {

void RunHelp(unsigned char page) {
  // The range is checked before the table is read; page 0 and pages without a file do nothing, not
  // even show a message.
  if (page < 1 || page >= kHelpFiles || !HTML_FILES[page][0]) return;
  const std::string entry = HTML_FILES[page];
  const std::string path = std::string("./Help/") + config.language + "/" + entry;
  auto* form = new FormHtmlViewer(path.c_str());
  if (!form->hasDocument()) form->viewer().loadHtml(("./Help/en/" + entry).c_str(), -1, 0);
  if (form->hasDocument()) {
    FormManager::instance()->addForm(form, true);
    return;
  }
  String message(locale.get(MSG_ERROR_OPENING_FILE));
  message.append('\n');
  message.append(entry.c_str());
  Form::setStatusMessage(&message, 3);
  // The form was not added to the FormManager on this path, so it is freed here.
  delete form;
}
}  // namespace TxHelp

FormHtmlViewer::FormHtmlViewer(const char* path) : viewer_(new HTMLViewer) {
  setButton(0, SOFTKEY_IMAGE, &Images::ButtonDown);
  setButton(1, SOFTKEY_IMAGE, &Images::ButtonUp);
  setButton(4, SOFTKEY_TEXT, &locale.get(MSG_OK));
  FormManager::instance()->addForm(new FormWaitLoad(nullptr, nullptr), false);
  if (path) {
    requested_ = path;
    viewer_->loadHtml(path, -1, 0);
  } else {
    const std::string own = std::string("Help/") + config.language + "/index.htm";
    if (!viewer_->loadHtml(own.c_str(), -1, 0)) viewer_->loadHtml("Help/en/index.htm", -1, 0);
  }
  // Taken after loading, so the load time does not count as elapsed time in the first drawing.
  lastDraw_ = txGetTime();
}

// Defined here, where HTMLViewer is a complete type, as unique_ptr needs that to delete it.
FormHtmlViewer::~FormHtmlViewer() = default;

bool FormHtmlViewer::hasDocument() const { return viewer_->document != nullptr; }

void FormHtmlViewer::printForm(DisplayAdapter* surface) {
  widget::useColor(COLOR_ROW);
  surface->filledRoundedRectangle(surface->offsetX(), surface->offsetY(), surface->width(),
                                  surface->height(), 5);
  if (hasDocument()) {
    const uint64_t now = txGetTime();
    viewer_->drawHtml(surface, int(now - lastDraw_));
    printSlider(surface);
    lastDraw_ = now;
    return;
  }
  widget::useColor(COLOR_TEXT);
  surface->string(surface->offsetX() + 10, surface->offsetY() + 20,
                  locale.get(MSG_ERROR_OPENING_FILE).data, Font::getFont(1));
  surface->string(surface->offsetX() + 10,
                  surface->offsetY() + 20 + Font::getFontHeight(Font::getFont(1)),
                  requested_.empty() ? "index.htm" : requested_.c_str(), Font::getFont(0));
}

void FormHtmlViewer::printSlider(DisplayAdapter* surface) {
  const int h = surface->height(), w = surface->width();
  const int doc = viewer_->documentHeight();
  // Besides hiding the slider on short pages, this keeps the divisor doc - h above zero.
  if (doc <= h) return;
  const int ox = surface->offsetX(), oy = surface->offsetY();
  Current_Color = (GetColor(COLOR_ACCENT) & 0xFFFFFFu) | 0x60000000u;
  surface->filledRectangle(ox + w - 4, oy, 4, 4);
  surface->filledRectangle(ox + w - 4, oy + h - 4, 4, 4);
  surface->line(ox + w - 3, oy + 4, ox + w - 3, oy + h - 5, 1);
  // Rounded half down: one more only when the remainder exceeds half the divisor.
  const long num = long(-viewer_->scrollPos) * (h - 28), den = doc - h;
  // The travel h - 28 leaves out two 4-pixel ends and the 20-pixel thumb. With h 400, doc 1000 and
  // scrollPos -301, 301 * 372 / 600 is 186 remainder 372, which rounds up to 187.
  long thumb = num / den;
  if ((num % den) * 2 > den) ++thumb;
  widget::useColor(COLOR_ACCENT);
  surface->filledRectangle(ox + w - 4, oy + 4 + int(thumb), 4, 20);
}

bool FormHtmlViewer::buttonClicked(ButtonCode code, int) {
  HTMLViewer& v = *viewer_;
  switch (code) {
    case BUTTON_F1:
      if (hasDocument()) {
        // Scroll targets are zero or negative: 400 - 1000 gives -600 for the end. A page shorter
        // than the client area would give a positive value and is held at 0.
        v.scrollTarget = v.clientRect.height - v.documentHeight();
        if (v.scrollTarget > 0) v.scrollTarget = 0;
        v.validateLink();
      }
      return true;
    case BUTTON_F2:
      if (hasDocument()) {
        v.scrollTarget = 0;
        v.validateLink();
      }
      return true;
    case BUTTON_ESC:
      if (v.back()) return false;
      Form::removeForm();
      return true;
    case BUTTON_F5:
      Form::removeForm();
      return true;
    case BUTTON_ENTER:
      v.click();
      return true;
    case BUTTON_UP:
      v.scrollDown(2);
      return true;
    case BUTTON_DOWN:
      v.scrollDown(-2);
      return true;
    default:
      return false;
  }
}
