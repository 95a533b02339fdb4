// Walks every form a root form reaches by keys: each form is drawn, its focus moved through
// every stop (Enter at each stop; a value in edit mode stepped through its choices and put
// back with Esc), its MENU and soft keys pressed, and every form these open walked the same
// way, until each is closed again. The walk runs on its own thread in lock step with the
// firmware's modal loop (one tick at a time, never both at once), so it is written as plain
// nested calls while the forms run their nested loops. A crash or sanitizer report ends the
// process; the death callback then names the form and the step the walk was at.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

class Form;
class FormComponent;

namespace formwalk {

// What the hook sees after each drawn state: the form on top by name (class and title), the
// form itself (its components are its tree) and the code of the language in effect.
struct DrawnFrame {
  const std::string& form;
  Form* top;
  const std::string& language;
};
using FrameHook = std::function<void(const DrawnFrame&)>;

// The visible components of a form's tree, depth first, the form itself excluded.
std::vector<FormComponent*> visibleComponents(FormComponent* root);

// The form's class, demangled.
std::string className(Form* form);

// "FormServoParams \"Servo Setup\"": the form's class and its title, if it has one.
std::string formName(Form* form);

struct Options {
  std::string language;  // heads the step the death report prints
  // Step the values of a component that Enter puts in edit mode (costly: one state a step).
  bool stepValues = true;
  int maxStops = 80;     // focus stops walked in one form
  int maxSteps = 4;      // value steps up, then twice as many down, in edit mode
  int maxDepth = 10;     // forms stacked above the root
  FrameHook onFrame;     // after each drawn state; may be empty
  std::function<void()> onRedraw;  // just before each redraw of the form stack; may be empty
};

class Walker {
public:
  explicit Walker(Options options);
  ~Walker();

  // Pushes `root` (the walker owns nothing: the form stack deletes it) and walks everything
  // it reaches; returns when the root has been closed. `name` starts the path in reports.
  void run(Form* root, const std::string& name);

  // Forms walked (name per form, in the order met) and states drawn so far.
  const std::vector<std::string>& walked() const { return walked_; }
  unsigned states() const { return states_; }

  // The path of the step being taken, as the death callback prints it.
  static const char* currentStep();

private:
  struct Stop;
  struct Impl;
  Impl* impl_;
  Options options_;
  std::set<std::string> seen_;
  std::vector<std::string> walked_;
  unsigned states_ = 0;

  // Walk side (the walker thread).
  void tick();
  void key(uint32_t mask);
  void drawn(const std::string& name);
  void walkForm(int depth, const std::string& path);
  void walkStops(Form* form, int depth, const std::string& path, bool stepValues);
  void tryStop(Form* form, int depth, const std::string& path, bool stepValues);
  void walkOpened(int depth, const std::string& path);
  void closeForm(Form* form, int depth, const std::string& path);
  bool alive(Form* form, int depth) const;
  void setStep(const std::string& step);
};

}  // namespace formwalk
