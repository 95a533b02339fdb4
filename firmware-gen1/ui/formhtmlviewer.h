// The help form: a page of the help viewer over the whole form area. F1 end, F2 top, Up and
// Down the next link or two lines (swapped with reversed navigation), Enter follows a link,
// Escape goes back a page (closes on the first), F5 closes. TxHelp opens the help page of a
// form when MENU is tapped.
#pragma once

#include <stdint.h>

#include <memory>
#include <string>

#include "runtime/fwstring.h"
#include "ui/form.h"
#include "ui/helppages.h"

class HTMLViewer;

class FormHtmlViewer : public Form {
public:
  // The page's card path; none for the help contents of the current language (English when
  // it has none).
  explicit FormHtmlViewer(const char* path);
  ~FormHtmlViewer() override;
  static Form* instance(void*) { return new FormHtmlViewer(nullptr); }

  bool buttonClicked(ButtonCode code, int count) override;
  void printForm(DisplayAdapter* surface) override;
  // The scroll bar at the right edge, only for a page taller than the surface.
  void printSlider(DisplayAdapter* surface);

  bool hasDocument() const;
  HTMLViewer& viewer() { return *viewer_; }

private:
  String ok_;
  uint64_t lastDraw_ = 0;  // ms of the clock at the last drawing
  std::string requested_;  // shown when the page cannot be opened
  std::unique_ptr<HTMLViewer> viewer_;
};

namespace TxHelp {
// Opens the page in the current language, else in English; tells the status line when
// neither opens. Pages outside 1 to 91 are ignored.
void RunHelp(uint8_t page);
}  // namespace TxHelp
