// Walks every form the running firmware reaches from the form it starts on: each form is drawn
// as it opens, the focus is moved down through every stop and back up, each stop drawn, ENTER
// opens the form behind every link, list row, text or switch box and picking list, its soft
// keys and MENU are pressed, every form these open is walked the same way, and the form is
// closed again. A form class is walked once; on another arrival it is closed at once (or, when
// one of its own keys closed it before all were pressed, pressed on from that key). The walk
// is driven from the headless host's sleep hook between two ticks of the modal loop, with real
// key presses, so forms open and close as they do on the transmitter.
//
// At every step the walk calls the frame checks with the form's name, its components and the
// language, over a frame of the state it is at (the firmware's own when it drew one after the
// walk's last key or close, else drawn by the walk); a crash or a sanitizer report names the
// form it happened in.
#pragma once

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "hal/hal.h"
#include "lua/luaselectbox.h"
#include "screen.h"
#include "testhost.h"
#include "ui/form.h"
#include "ui/curvebox.h"
#include "ui/formcomponent.h"
#include "ui/formmanager.h"
#include "ui/inputbox.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"
#include "walkreport.h"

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
  return walkreport::demangled(type);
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

class Walker {
public:
  // Keys the start form gets after its own walk (for the main screen: its soft keys and MENU);
  // `beforeKey` runs before each of them with its index.
  explicit Walker(std::string language, std::vector<ButtonCode> startKeys = {})
      : language_(std::move(language)), startKeys_(std::move(startKeys)) {
    walkreport::installDeathReport();
    acted();
  }
  ~Walker() { walkreport::clearStep(); }
  Walker(const Walker&) = delete;
  Walker& operator=(const Walker&) = delete;

  void setBeforeKey(std::function<void(size_t)> beforeKey) { beforeKey_ = std::move(beforeKey); }
  // Forms walked without ENTER on their rows (rows that make or switch the active model).
  void walkWithoutEnter(std::set<std::string> forms) { noEnter_ = std::move(forms); }
  // Keys the walk never presses on a form (keys that delete, switch the model or end the run).
  void keepKeysOff(const std::string& form, std::set<ButtonCode> keys) { keysOff_[form] = std::move(keys); }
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
      acted();
    }
    if (tick < nextAt_) return false;
    Form* top = fm->topForm();
    const int depth = fm->formCount();
    if (!top) return true;
    if (++steps_ > kStepLimit) {
      ADD_FAILURE() << "the walk did not end; at " << walkreport::stepText();
      return true;
    }
    // Forms that closed, and the one on top when it is new.
    while (int(stack_.size()) > depth) leave();
    if (!stack_.empty() && int(stack_.size()) == depth && stack_.back().type != std::type_index(typeid(*top)))
      leave();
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
        if (v.moveOn || (v.downSeen.insert(path).second && v.moves < kMoveLimit)) {
          v.moveOn = false;
          ++v.moves;
          return press(BTN_DOWN, tick, "DOWN");
        }
        if (leaveRow(v, top, tick)) return false;
        v.phase = UP;
        v.moves = 0;
        [[fallthrough]];
      case UP:
        if (v.moveOn || (v.upSeen.insert(path).second && v.moves < kMoveLimit)) {
          v.moveOn = false;
          ++v.moves;
          return press(BTN_UP, tick, "UP");
        }
        if (leaveRow(v, top, tick)) return false;
        v.phase = KEYS;
        // The soft keys of a balance curve act on its picked point: ENTER picks the first.
        if (auto* balance = dynamic_cast<Balancebox*>(leaf); balance && balance->selected < 0 && stack_.size() > 1)
          return press(BTN_ENTER, tick, "ENTER on the curve");
        [[fallthrough]];
      case KEYS:
        if (stack_.size() == 1) {
          if (v.key < startKeys_.size()) {
            if (beforeKey_) beforeKey_(v.key);
            const ButtonCode key = startKeys_[v.key++];
            return press(key, tick, "a key of the start form");
          }
        } else {
          while (v.key < kFormKeys.size() && !pressable(top, v.name, kFormKeys[v.key])) ++v.key;
          if (v.key < kFormKeys.size()) {
            const ButtonCode key = kFormKeys[v.key++];
            return press(key, tick, keyName(key));
          }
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
    bool first = false;  // the walk of its class starts here
    Phase phase = DOWN;
    int moves = 0;
    size_t key = 0;
    int closeTries = 0;
    int rowsLeft = 0;     // ESC presses that took the focus out of a row
    bool moveOn = false;  // the next focus key is pressed even on a stop met before
    std::set<std::string> downSeen, upSeen, entered;
  };
  // The keys of a form besides the focus keys: its soft keys and MENU (help, mostly).
  static constexpr std::array<ButtonCode, 6> kFormKeys = {BTN_F1, BTN_F2, BTN_F3, BTN_F4, BTN_F5, BTN_MENU};
  static constexpr unsigned kStepLimit = 600000;
  static constexpr int kMoveLimit = 80;

  void arrive(Form* top, bool isTop) {
    Visit v;
    // A form below the top that the walk never saw (opened and covered in one tick) is left
    // to its own keys.
    v.name = isTop ? formName(top) : "<covered>";
    v.type = isTop ? std::type_index(typeid(*top)) : std::type_index(typeid(void));
    v.trail = (stack_.empty() ? "" : stack_.back().trail + " > ") + v.name;
    v.first = isTop && walked_.insert(v.name).second;
    v.skip = isTop && !v.first;
    // A form that closed before its keys were all pressed gets the rest when it opens again.
    auto resume = keysLeft_.find(v.name);
    if (isTop && !v.first && resume != keysLeft_.end()) {
      v.skip = false;
      v.phase = KEYS;
      v.key = resume->second;
      keysLeft_.erase(resume);
    }
    stack_.push_back(std::move(v));
  }

  // The top form closed: if its keys were not all pressed (a row or a key of its own closed it),
  // the rest are kept for its next arrival.
  void leave() {
    const Visit& v = stack_.back();
    if (!v.skip && v.name != "<covered>" && stack_.size() > 1 && v.phase != CLOSE && v.key < kFormKeys.size())
      keysLeft_[v.name] = v.phase == KEYS ? v.key : 0;
    stack_.pop_back();
  }

  bool pressable(Form* top, const std::string& form, ButtonCode key) const {
    auto off = keysOff_.find(form);
    if (off != keysOff_.end() && off->second.count(key)) return false;
    if (key == BTN_MENU) return true;
    const int slot = __builtin_ctz(uint32_t(key));  // F1..F5 are the low five bits
    return slot < 5 && top->buttons[slot].kind < KEY_EMPTY;
  }

  static const char* keyName(ButtonCode key) {
    switch (key) {
      case BTN_F1: return "F1";
      case BTN_F2: return "F2";
      case BTN_F3: return "F3";
      case BTN_F4: return "F4";
      case BTN_F5: return "F5";
      case BTN_MENU: return "MENU";
      default: return "a key";
    }
  }

  // ENTER on a row of several boxes moves the focus in the row, and the focus keys then go
  // round the row only: ESC gives the focus back to the frame and the walk goes on past the
  // row (not entering it again).
  bool leaveRow(Visit& v, Form* top, unsigned tick) {
    std::string rowPath;
    if (v.rowsLeft >= kMoveLimit || !navigatedRow(top->content, &rowPath)) return false;
    ++v.rowsLeft;
    v.entered.insert(rowPath);
    v.moveOn = true;
    press(BTN_ESC, tick, "ESC out of a row");
    return true;
  }

  // True when the focus sits in a row whose boxes the focus keys go round; `rowPath` is the
  // row's place.
  static bool navigatedRow(FormComponent* c, std::string* rowPath) {
    while (c) {
      int index = -1;
      if (Frame* frame = dynamic_cast<Frame*>(c)) {
        index = frame->focusedIndex;
      } else if (auto* row = dynamic_cast<SlotRow<4>*>(c)) {
        if (row->innerNavigation()) return true;
        index = row->focusedIndex;
      } else if (auto* big = dynamic_cast<SlotRow<8>*>(c)) {
        if (big->innerNavigation()) return true;
        index = big->focusedIndex;
      } else {
        return false;
      }
      c = index >= 0 ? c->getComponent(index) : nullptr;
      *rowPath += std::to_string(index) + "/";
    }
    return false;
  }

  // ENTER on it opens a form or hands the key to the form (a list row): links, text rows, text
  // and switch boxes, picture buttons and lists that pick in a form of their own. Value boxes edited in place
  // are left alone, so that UP and DOWN go on moving the focus.
  static bool opensOnEnter(FormComponent* c) {
    if (auto* list = dynamic_cast<ListBox*>(c)) return list->boxFlags & ListBox::USE_PICKER;
    // A row focused as a whole is a list row: its form opens what the row stands for.
    if (dynamic_cast<SlotRow<4>*>(c) || dynamic_cast<SlotRow<8>*>(c)) return true;
    return dynamic_cast<Link*>(c) || dynamic_cast<LinkSmall*>(c) || dynamic_cast<Label*>(c) ||
           dynamic_cast<LabelFormatted*>(c) || dynamic_cast<Textbox*>(c) || dynamic_cast<Inputbox*>(c) ||
           dynamic_cast<Buttonbox*>(c) || dynamic_cast<LuaSelectbox*>(c);
  }

  void setWhere(const Visit& v, Form*) {
    walkreport::setStep(v.name + " (language " + language_ + "; " + v.trail + ")");
  }

  // The frame of the state the walk is at: the firmware's own when it drew one after the walk's
  // last key or close, else drawn here.
  void draw(const Visit& v, Form* top) {
    if (testhost::screen::frame().published() == publishedAtAction_) FormManager::instance(nullptr)->redraw();
    acted();
    ++frames_;
    if (checks_.empty()) return;
    std::vector<FormComponent*> components;
    collect(top->firstRow, &components);
    collect(top->content, &components);
    const DrawnFrame frame{v.name, top, components, language_};
    for (const FrameCheck& check : checks_) check(frame);
  }

  bool press(ButtonCode key, unsigned tick, const char* what) {
    walkreport::appendStep(std::string(" after ") + what);
    testhost::pressKeys(key);
    acted();
    held_ = key;
    releaseAt_ = tick + 1;
    nextAt_ = tick + 2;
    return false;
  }

  bool close(Visit& v, Form* top, unsigned tick) {
    if (v.closeTries++ < 2) return press(BTN_ESC, tick, "ESC");
    // A form that keeps ESC for itself is closed as its own close key would.
    top->removeForm();
    acted();
    nextAt_ = tick + 2;
    return false;
  }

  // The walk changed what is on the screen: the next frame is one the firmware draws after it.
  void acted() { publishedAtAction_ = testhost::screen::frame().published(); }

  std::string language_;
  std::vector<ButtonCode> startKeys_;
  std::function<void(size_t)> beforeKey_;
  std::vector<FrameCheck> checks_;
  std::vector<Visit> stack_;
  std::set<std::string> walked_, noEnter_;
  std::map<std::string, std::set<ButtonCode>> keysOff_;
  std::map<std::string, size_t> keysLeft_;
  uint32_t held_ = 0;
  unsigned releaseAt_ = 0, nextAt_ = 0, steps_ = 0, frames_ = 0;
  uint32_t publishedAtAction_ = 0;
};

}  // namespace formwalk
