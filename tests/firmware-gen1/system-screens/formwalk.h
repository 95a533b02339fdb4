// Walks every form the running firmware reaches from the form it starts on: each form is drawn
// as it opens, the focus is moved down through every stop and back up, each stop drawn, ENTER
// opens the form behind every link, list row, text or switch box and picking list, and the form
// is closed again. A form class is walked once;
// on another arrival it is closed at once. The walk is driven from the headless host's sleep
// hook between two ticks of the modal loop, with real key presses, so forms open and close as
// they do on the transmitter.
//
// After every frame it draws, the walk calls the frame checks with the form's name, its
// components and the language; a crash or a sanitizer report names the form it happened in.
#pragma once

#include <cxxabi.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "hal/hal.h"
#include "testhost.h"
#include "ui/form.h"
#include "ui/formcomponent.h"
#include "ui/formmanager.h"
#include "ui/inputbox.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define KORVAN_FORMWALK_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KORVAN_FORMWALK_SANITIZER 1
#endif
#ifdef KORVAN_FORMWALK_SANITIZER
#include <sanitizer/common_interface_defs.h>
#endif

namespace formwalk {

// One frame the walk drew.
struct DrawnFrame {
  const std::string& form;                        // the form's class, e.g. "FormConfig"
  Form* formObject;
  const std::vector<FormComponent*>& components;  // the title row and content, depth first
  const std::string& language;                    // the language code, e.g. "de"
};
using FrameCheck = std::function<void(const DrawnFrame&)>;

inline std::string className(const void* object, const std::type_info& type) {
  (void)object;
  int status = 0;
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string out = status == 0 && name ? name : type.name();
  std::free(name);
  return out;
}

inline std::string formName(Form* f) { return f ? className(f, typeid(*f)) : "<none>"; }

// The components of a form below its first row and content frame, depth first.
inline void collect(FormComponent* c, std::vector<FormComponent*>* out) {
  if (!c) return;
  out->push_back(c);
  for (int i = 0; FormComponent* child = c->getComponent(i); ++i) collect(child, out);
}

// The focused component at the end of the focus path, and the path itself as text.
inline FormComponent* focusPath(FormComponent* c, std::string* path) {
  while (c) {
    int index = -1;
    if (Frame* frame = dynamic_cast<Frame*>(c)) index = frame->focusedIndex;
    else if (auto* row = dynamic_cast<SlotRow<4>*>(c)) index = row->focusedIndex;
    else if (auto* big = dynamic_cast<SlotRow<8>*>(c)) index = big->focusedIndex;
    else return c;
    FormComponent* child = index >= 0 ? c->getComponent(index) : nullptr;
    // A row with one focusable child hands it the keys without focusing it.
    if (!child && !dynamic_cast<Frame*>(c))
      for (int i = 0; FormComponent* k = c->getComponent(i); ++i)
        if (k->isFocusable() && k->isVisible()) {
          child = k;
          index = i;
          break;
        }
    if (!child) return c;
    *path += std::to_string(index) + "/";
    c = child;
  }
  return nullptr;
}

// Where the walk is, for the crash report: written before every step.
inline char* whereText() {
  static char text[512] = "";
  return text;
}

inline void reportWhere() {
  // Only while a walk runs.
  if (!whereText()[0]) return;
  const char* lead = "\nform walk: the crash happened in ";
  ssize_t ignored = write(2, lead, strlen(lead));
  ignored = write(2, whereText(), strlen(whereText()));
  ignored = write(2, "\n", 1);
  (void)ignored;
}

inline void onSignal(int sig) {
  reportWhere();
  signal(sig, SIG_DFL);
  raise(sig);
}

// Names the form in the report of a crash or a sanitizer finding.
inline void installCrashReport() {
  static bool installed = false;
  if (installed) return;
  installed = true;
#ifdef KORVAN_FORMWALK_SANITIZER
  __sanitizer_set_death_callback(reportWhere);
#endif
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) signal(sig, onSignal);
}

class Walker {
public:
  // Keys the start form gets after its own walk (for the main screen: its soft keys and MENU);
  // `beforeKey` runs before each of them with its index.
  explicit Walker(std::string language, std::vector<ButtonCode> startKeys = {})
      : language_(std::move(language)), startKeys_(std::move(startKeys)) {
    installCrashReport();
  }
  ~Walker() { whereText()[0] = 0; }
  Walker(const Walker&) = delete;
  Walker& operator=(const Walker&) = delete;

  void setBeforeKey(std::function<void(size_t)> beforeKey) { beforeKey_ = std::move(beforeKey); }
  // Forms walked without ENTER on their rows (rows that make or switch the active model).
  void walkWithoutEnter(std::set<std::string> forms) { noEnter_ = std::move(forms); }
  // The form is walked again when it next opens.
  void forget(const std::string& form) { walked_.erase(form); }

  void addCheck(FrameCheck check) { checks_.push_back(std::move(check)); }

  // One step between two ticks; true when the walk is over and the start form may close.
  bool step(unsigned tick) {
    FormManager* fm = FormManager::instance(nullptr);
    // The host's file dialog, asked for a model file, is cancelled.
    if (fileOpenRequest.load()) {
      setFileOpenName("");
      fileOpenRequest.store(false);
    }
    if (held_ && tick >= releaseAt_) {
      testhost::releaseKeys(held_);
      held_ = 0;
    }
    if (tick < nextAt_) return false;
    Form* top = fm->topForm();
    const int depth = fm->formCount();
    if (!top) return true;
    if (++steps_ > kStepLimit) {
      ADD_FAILURE() << "the walk did not end; at " << whereText();
      return true;
    }
    // Forms that closed, and the one on top when it is new.
    while (int(stack_.size()) > depth) stack_.pop_back();
    if (!stack_.empty() && int(stack_.size()) == depth && stack_.back().type != std::type_index(typeid(*top)))
      stack_.pop_back();
    while (int(stack_.size()) < depth) arrive(top, int(stack_.size()) + 1 == depth);
    Visit& v = stack_.back();
    setWhere(v, top);
    if (v.skip) return close(v, top, tick);
    std::string path;
    FormComponent* leaf = focusPath(top->content, &path);
    draw(v, top);
    const bool enter = v.phase != CLOSE && !noEnter_.count(v.name) && opensOnEnter(leaf);
    if (enter && v.entered.insert(path).second) return press(BTN_ENTER, tick, "ENTER");
    switch (v.phase) {
      case DOWN:
        if (v.downSeen.insert(path).second && v.moves < kMoveLimit) {
          ++v.moves;
          return press(BTN_DOWN, tick, "DOWN");
        }
        v.phase = UP;
        v.moves = 0;
        [[fallthrough]];
      case UP:
        if (v.upSeen.insert(path).second && v.moves < kMoveLimit) {
          ++v.moves;
          return press(BTN_UP, tick, "UP");
        }
        v.phase = KEYS;
        [[fallthrough]];
      case KEYS:
        if (stack_.size() == 1 && v.key < startKeys_.size()) {
          if (beforeKey_) beforeKey_(v.key);
          const ButtonCode key = startKeys_[v.key++];
          return press(key, tick, "a key of the start form");
        }
        v.phase = CLOSE;
        [[fallthrough]];
      case CLOSE:
        if (stack_.size() == 1) return true;
        return close(v, top, tick);
    }
    return false;
  }

  const std::set<std::string>& walked() const { return walked_; }
  unsigned frames() const { return frames_; }

private:
  enum Phase { DOWN, UP, KEYS, CLOSE };
  struct Visit {
    std::string name;
    std::type_index type = typeid(void);
    std::string trail;  // the forms below it and itself
    bool skip = false;
    Phase phase = DOWN;
    int moves = 0;
    size_t key = 0;
    int closeTries = 0;
    std::set<std::string> downSeen, upSeen, entered;
  };
  static constexpr unsigned kStepLimit = 60000;
  static constexpr int kMoveLimit = 80;

  void arrive(Form* top, bool isTop) {
    Visit v;
    // A form below the top that the walk never saw (opened and covered in one tick) is left
    // to its own keys.
    v.name = isTop ? formName(top) : "<covered>";
    v.type = isTop ? std::type_index(typeid(*top)) : std::type_index(typeid(void));
    v.trail = (stack_.empty() ? "" : stack_.back().trail + " > ") + v.name;
    v.skip = isTop && !walked_.insert(v.name).second;
    stack_.push_back(std::move(v));
  }

  // ENTER on it opens a form or hands the key to the form (a list row): links, text rows, text
  // and switch boxes and lists that pick in a form of their own. Value boxes edited in place
  // are left alone, so that UP and DOWN go on moving the focus.
  static bool opensOnEnter(FormComponent* c) {
    if (auto* list = dynamic_cast<ListBox*>(c)) return list->boxFlags & ListBox::USE_PICKER;
    // A row focused as a whole is a list row: its form opens what the row stands for.
    if (dynamic_cast<SlotRow<4>*>(c) || dynamic_cast<SlotRow<8>*>(c)) return true;
    return dynamic_cast<Link*>(c) || dynamic_cast<LinkSmall*>(c) || dynamic_cast<Label*>(c) ||
           dynamic_cast<LabelFormatted*>(c) || dynamic_cast<Textbox*>(c) || dynamic_cast<Inputbox*>(c);
  }

  void setWhere(const Visit& v, Form*) {
    snprintf(whereText(), 512, "%s (language %s; %s)", v.name.c_str(), language_.c_str(), v.trail.c_str());
  }

  void draw(const Visit& v, Form* top) {
    FormManager::instance(nullptr)->redraw();
    ++frames_;
    if (checks_.empty()) return;
    std::vector<FormComponent*> components;
    collect(top->firstRow, &components);
    collect(top->content, &components);
    const DrawnFrame frame{v.name, top, components, language_};
    for (const FrameCheck& check : checks_) check(frame);
  }

  bool press(ButtonCode key, unsigned tick, const char* what) {
    const size_t used = strlen(whereText());
    snprintf(whereText() + used, 512 - used, " after %s", what);
    testhost::pressKeys(key);
    held_ = key;
    releaseAt_ = tick + 1;
    nextAt_ = tick + 2;
    return false;
  }

  bool close(Visit& v, Form* top, unsigned tick) {
    if (v.closeTries++ < 2) return press(BTN_ESC, tick, "ESC");
    // A form that keeps ESC for itself is closed as its own close key would.
    top->removeForm();
    nextAt_ = tick + 2;
    return false;
  }

  std::string language_;
  std::vector<ButtonCode> startKeys_;
  std::function<void(size_t)> beforeKey_;
  std::vector<FrameCheck> checks_;
  std::vector<Visit> stack_;
  std::set<std::string> walked_, noEnter_;
  uint32_t held_ = 0;
  unsigned releaseAt_ = 0, nextAt_ = 0, steps_ = 0, frames_ = 0;
};

}  // namespace formwalk
