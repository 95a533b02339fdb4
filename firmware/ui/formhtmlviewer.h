// The help form: a full-screen page of the help viewer. F1 end, F2 top, Up/Down next link or
// two lines, Enter follows a link, Escape goes back a page (closes on the first), F5 closes.
// TxHelp opens the help page of a form when MENU is tapped.
#pragma once

#include <stdint.h>

#include <memory>
#include <string>

#include "ui/form.h"
#include "ui/helppages.h"

class HTMLViewer;

class FormHtmlViewer : public Form {
public:
  explicit FormHtmlViewer(const char* path);
  ~FormHtmlViewer() override;
  // The help contents of the current language (English when it has none).
  static Form* instance(void*) { return new FormHtmlViewer(nullptr); }

  HTMLViewer& viewer() { return *viewer_; }
  bool hasDocument() const;

  void printForm(DisplayAdapter* surface) override;
  void printSlider(DisplayAdapter* surface);
  bool buttonClicked(ButtonCode code, int count) override;

private:
  std::unique_ptr<HTMLViewer> viewer_;
  std::string requested_;  // shown when the page cannot be opened
  uint64_t lastDraw_ = 0;
};

namespace TxHelp {
// Opens the page in the current language, else in English; tells the status line when
// neither opens.
void RunHelp(unsigned char page);
}  // namespace TxHelp
