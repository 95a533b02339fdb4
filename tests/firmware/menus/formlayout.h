// The layout check of corvina-sim's forms, run on each frame of the all-forms walk: every
// component's text lies inside its own box, clear of the pictures it draws and of its
// neighbours' boxes; the focused component's box looks different from the same box with the
// focus elsewhere; every picture a component or soft key names has pixels; a list's heading row
// shows whole whenever its first row shows (over a list of its own, or as the first row of the
// form, whenever any row of the list shows), and each value stands in its heading's column (a
// heading of as many cells as its rows has each cell's edges over the value's cell); a list at
// rest at its end shows no sliver of a row at its top; what scrolls shows one scroll bar; the
// pictures that close the rows of a group stand in one column.
// Texts are measured with the firmware's own font metrics as the components draw them (a probe
// of the drawing surface records each component's box, text and picture of the last redraw).
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "formwalk.h"
#include "layoutcheck.h"

class Form;
class FormComponent;

namespace formlayout {

class Recorder;

class Checker {
public:
  // `model` and `language` head every breach line with the case (the frame's language is the
  // one in effect, which the walk may change).
  explicit Checker(std::string model);
  ~Checker();

  // Starts recording; call onRedraw before each redraw and onFrame after it.
  void install();
  void uninstall();
  void onRedraw();
  void onFrame(const formwalk::DrawnFrame& frame);

  // The breaches met so far, one known-breaches line each.
  const std::set<std::string>& breaches() const { return breaches_; }

  // A component named by its class and its place in the form: "Row#3/Label#0".
  static std::string componentName(FormComponent* c, Form* form);

private:
  struct FormState {
    std::string name;
    std::map<FormComponent*, layoutcheck::Sample> focused, unfocused;
    std::set<FormComponent*> decided;
  };

  void add(const std::string& language, const char* kind, const std::string& form,
           const std::string& component, const std::string& text);
  void checkTexts(const formwalk::DrawnFrame& f);
  void checkFocus(const formwalk::DrawnFrame& f);
  void checkPictures(const formwalk::DrawnFrame& f);
  void checkLists(const formwalk::DrawnFrame& f);
  void checkScrollBars(const formwalk::DrawnFrame& f);
  void checkIconColumns(const formwalk::DrawnFrame& f);

  std::string model_;
  std::unique_ptr<Recorder> recorder_;
  std::map<Form*, FormState> forms_;
  std::set<std::string> breaches_;
  std::string statusDrawn_;
};

}  // namespace formlayout
