#include "formwalk.h"

#include <gtest/gtest.h>
#include <string.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <typeinfo>

#include "hal/hal.h"
#include "runtime/config.h"
#include "testhost.h"
#include "ui/form.h"
#include "ui/formmanager.h"
#include "ui/selectbox.h"
#include "walkreport.h"

namespace formwalk {
namespace {

// Set by the form stack's probe just before it redraws.
std::atomic<bool> redrawn{false};
const std::function<void()>* beforeRedraw = nullptr;
void tickProbe(const char* service) {
  if (strcmp(service, "redraw") != 0) return;
  redrawn.store(true);
  if (beforeRedraw && *beforeRedraw) (*beforeRedraw)();
}

FormManager* manager() { return FormManager::instance(); }
int depthNow() { return manager()->formCount(); }
Form* topNow() { return manager()->topForm(); }

FormComponent* focusedLeaf(Form* form) { return form ? form->getFocusedComponent() : nullptr; }

// A stop named by its place in the form (each index up the tree): a list that fills its rows
// again makes new components, which may take the addresses of the old ones.
std::string placeOf(FormComponent* c, Form* form) {
  std::string place;
  for (; c && c != form && c->parent; c = c->parent)
    place = std::to_string(c->parent->indexOfChild(c)) + "/" + place;
  return place;
}

// Thrown on the walker thread when the forms are gone under it (the root closed itself).
struct RootClosed {};

constexpr uint32_t kSoftKeyMasks[Form::kSoftKeys] = {BUTTON_F1, BUTTON_F2, BUTTON_F3, BUTTON_F4,
                                                     BUTTON_F5};
// Ticks the walk may take in one run before it gives up (a form that never lets go).
constexpr unsigned kTickLimit = 400000;

}  // namespace

std::vector<FormComponent*> visibleComponents(FormComponent* root) {
  std::vector<FormComponent*> out;
  std::function<void(FormComponent*)> add = [&](FormComponent* c) {
    for (int i = 0; i < c->componentCount(); ++i) {
      FormComponent* child = c->getComponent(i);
      if (!child || !child->isVisible()) continue;
      out.push_back(child);
      add(child);
    }
  };
  if (root) add(root);
  return out;
}

std::string className(Form* form) { return walkreport::demangled(typeid(*form)); }

std::string formName(Form* form) {
  if (!form) return "<none>";
  std::string name = className(form);
  if (form->title && form->title->data && form->title->data[0])
    name += std::string(" \"") + form->title->data + "\"";
  return name;
}

// Lock step between the firmware (the test's thread, inside the modal loops) and the walker.
struct Walker::Impl {
  std::mutex lock;
  std::condition_variable changed;
  bool walkerTurn = false;
  bool finished = false;    // the walk is over: the firmware closes what is left
  bool rootClosed = false;  // the root form has returned
  unsigned ticks = 0;

  // Firmware side, from the sleep hook: the walker takes one step, the firmware waits.
  void handOver() {
    std::unique_lock<std::mutex> l(lock);
    walkerTurn = true;
    changed.notify_all();
    changed.wait(l, [this] { return !walkerTurn; });
  }
  // Walker side: the firmware runs until the next sleep.
  void giveBack() {
    std::unique_lock<std::mutex> l(lock);
    walkerTurn = false;
    changed.notify_all();
    changed.wait(l, [this] { return walkerTurn; });
    if (rootClosed) throw RootClosed();
  }
  void waitTurn() {
    std::unique_lock<std::mutex> l(lock);
    changed.wait(l, [this] { return walkerTurn; });
  }
};

Walker::Walker(Options options) : impl_(new Impl), options_(std::move(options)) {
  walkreport::installDeathReport();
}

Walker::~Walker() { delete impl_; }

const char* Walker::currentStep() { return walkreport::stepText(); }

void Walker::setStep(const std::string& step) {
  walkreport::setStep(options_.language + ": " + step);
}

void Walker::run(Form* root, const std::string& name) {
  Impl& w = *impl_;
  w.walkerTurn = false;
  w.finished = false;
  w.rootClosed = false;
  w.ticks = 0;
  const int base = depthNow();
  setStep(name);

  std::thread walker([&] {
    w.waitTurn();
    try {
      walkForm(base + 1, name);
    } catch (const RootClosed&) {
    }
    std::unique_lock<std::mutex> l(w.lock);
    w.finished = true;
    w.walkerTurn = false;
    w.changed.notify_all();
  });

  beforeRedraw = &options_.onRedraw;
  FormManager::setTickProbe(tickProbe);
  testhost::setSleepHook([&](unsigned) {
    if (fileOpenRequest.load()) {
      // The host's file dialog, cancelled.
      setFileOpenName("");
      fileOpenRequest.store(false);
    }
    bool over;
    {
      std::lock_guard<std::mutex> l(w.lock);
      over = w.finished;
    }
    if (over) {
      // Everything above the caller's forms closes, one form a tick.
      if (depthNow() > base) Form::removeForm();
      return;
    }
    if (++w.ticks > kTickLimit) {
      ADD_FAILURE() << "the walk is still running after " << kTickLimit << " ticks at " << walkreport::stepText();
      config.setTurnOff();
      return;
    }
    w.handOver();
  });
  manager()->addForm(root, true);
  {
    std::unique_lock<std::mutex> l(w.lock);
    if (!w.finished) {
      // The root closed itself while the walk went on: the walker stops where it is.
      w.rootClosed = true;
      w.walkerTurn = true;
      w.changed.notify_all();
      w.changed.wait(l, [&] { return w.finished; });
    }
  }
  walker.join();
  testhost::setSleepHook(nullptr);
  FormManager::setTickProbe(nullptr);
  beforeRedraw = nullptr;
  testhost::releaseAllKeys();
}

// ---- the walker thread ------------------------------------------------------------------------

void Walker::tick() { impl_->giveBack(); }

// A key pressed for one tick and let go, then ticks until a frame was drawn after it. A release
// that asks for no redraw leaves the key's own frame standing: it is not drawn again.
void Walker::key(uint32_t mask) {
  testhost::pressKeys(mask);
  redrawn.store(false);
  tick();
  const bool keyDrawn = redrawn.load();
  testhost::releaseAllKeys();
  redrawn.store(false);
  tick();
  if (keyDrawn) return;
  for (int i = 0; i < 4 && !redrawn.load(); ++i) tick();
}

void Walker::drawn(const std::string& name) {
  ++states_;
  // The language in effect: the Configuration form's language box changes it while it is walked.
  const std::string language(config.language, strnlen(config.language, sizeof config.language));
  if (options_.onFrame) options_.onFrame(DrawnFrame{name, topNow(), language});
}

bool Walker::alive(Form* form, int depth) const {
  return depthNow() >= depth && manager()->formCount() >= depth &&
         formVec.data[depth - 1] == form;
}

// Walks the form at the top of the stack (`depth` forms deep) and closes it.
void Walker::walkForm(int depth, const std::string& parentPath) {
  Form* form = topNow();
  if (!form || depthNow() != depth) return;
  const std::string name = formName(form);
  const std::string path = parentPath == name ? name : parentPath + " > " + name;
  setStep(path);
  // A frame of the form as it opened.
  redrawn.store(false);
  for (int i = 0; i < 3 && !redrawn.load() && alive(form, depth); ++i) tick();
  if (!alive(form, depth)) return;
  drawn(name);

  // A class is walked once (the same form of another channel or timer draws the same way);
  // every other time it opens it is drawn and closed.
  const bool first = seen_.insert(className(form)).second;
  if (first && depth - 1 <= options_.maxDepth) {
    walked_.push_back(name);
    walkStops(form, depth, path, options_.stepValues);
    // The keys a form takes besides the focus keys: MENU (help, or the menus of the main
    // screen) and the soft keys, each at the stop the walk ended on.
    const uint32_t formKeys[] = {BUTTON_MENU, BUTTON_F1, BUTTON_F2, BUTTON_F3, BUTTON_F4, BUTTON_F5};
    for (uint32_t k : formKeys) {
      if (!alive(form, depth)) return;
      if (depthNow() != depth) walkOpened(depth, path);
      if (k != BUTTON_MENU) {
        const int slot = __builtin_ctz(k);
        if (form->softKeysVisible == 0 || form->softKeys[slot].type >= SOFTKEY_EMPTY) continue;
      }
      FormComponent* before = focusedLeaf(form);
      setStep(path + " [key " + std::to_string(k) + "]");
      key(k);
      walkOpened(depth, path);
      if (!alive(form, depth)) return;
      drawn(name);
      // A key that moved the focus (a panel opened) shows other stops: walk them too.
      if (focusedLeaf(form) != before && focusedLeaf(form))
        walkStops(form, depth, path + " [after key " + std::to_string(k) + "]",
                  options_.stepValues);
    }
  }
  closeForm(form, depth, path);
}

// Walks every form that came up above `depth`, top first, until `depth` is on top again.
void Walker::walkOpened(int depth, const std::string& path) {
  int guard = 0;
  while (depthNow() > depth && guard++ < 20) walkForm(depthNow(), path);
  if (depthNow() > depth) {
    ADD_FAILURE() << "forms above " << path << " do not close";
    while (depthNow() > depth) {
      Form::removeForm();
      tick();
    }
  }
}

// The focus keys: UP moves to the next stop (DOWN to the previous one; the setting that
// reverses them is off). From the stop the form opened at, UP walks to the last stop, then
// DOWN walks back past the first. A step that does not move the focus, or moves it to a stop
// met already in that direction, ends that direction.
void Walker::walkStops(Form* form, int depth, const std::string& path, bool stepValues) {
  const std::string name = formName(form);
  std::set<std::string> tried;
  int stop = 0;
  for (uint32_t direction : {BUTTON_UP, BUTTON_DOWN}) {
    std::set<std::string> met;
    for (int moves = 0; moves < options_.maxStops; ++moves) {
      if (!alive(form, depth)) return;
      FormComponent* at = focusedLeaf(form);
      const std::string here = path + " [stop " + std::to_string(stop) + "]";
      if (at) {
        met.insert(placeOf(at, form));
        if (tried.insert(placeOf(at, form)).second) {
          ++stop;
          tryStop(form, depth, here, stepValues);
          if (!alive(form, depth)) return;
          at = focusedLeaf(form);
          met.insert(placeOf(at, form));
        }
      }
      setStep(here + (direction == BUTTON_UP ? " [up]" : " [down]"));
      key(direction);
      walkOpened(depth, here);
      if (!alive(form, depth)) return;
      drawn(name);
      FormComponent* next = focusedLeaf(form);
      if (!next || next == at || met.count(placeOf(next, form))) break;
    }
  }
}

// Enter at a stop: a form it opens is walked; a value it puts in edit mode is stepped up and
// down through its range and then put back with Esc.
void Walker::tryStop(Form* form, int depth, const std::string& path, bool stepValues) {
  const std::string name = formName(form);
  setStep(path + " [enter]");
  key(BUTTON_ENTER);
  walkOpened(depth, path);
  if (!alive(form, depth)) return;
  drawn(name);
  FormComponent* c = focusedLeaf(form);
  if (!c || !c->isEditing()) return;
  if (stepValues) {
    int steps = 4;
    if (auto* box = dynamic_cast<Selectbox*>(c)) steps = box->count;
    if (steps > options_.maxSteps) steps = options_.maxSteps;
    for (uint32_t k : {BUTTON_UP, BUTTON_DOWN}) {
      for (int i = 0; i < (k == BUTTON_DOWN ? 2 * steps : steps); ++i) {
        setStep(path + " [edit " + (k == BUTTON_UP ? "up " : "down ") + std::to_string(i) + "]");
        key(k);
        walkOpened(depth, path);
        if (!alive(form, depth)) return;
        drawn(name);
        c = focusedLeaf(form);
        if (!c || !c->isEditing()) return;
      }
    }
  }
  setStep(path + " [esc from edit]");
  key(BUTTON_ESC);
  walkOpened(depth, path);
  if (!alive(form, depth)) return;
  c = focusedLeaf(form);
  if (c && c->isEditing()) {
    key(BUTTON_ENTER);
    walkOpened(depth, path);
  }
}

// Esc until the form closes (a question it asks on the way is walked and answered with Esc);
// a form that keeps itself open is closed by the form stack.
void Walker::closeForm(Form* form, int depth, const std::string& path) {
  if (depth <= 1) return;  // the bottom form is the caller's: it closes when the walk is over
  for (int attempt = 0; attempt < 3 && alive(form, depth); ++attempt) {
    setStep(path + " [close]");
    key(BUTTON_ESC);
    walkOpened(depth, path);
  }
  if (alive(form, depth)) {
    while (depthNow() > depth) {
      Form::removeForm();
      tick();
    }
    Form::removeForm();
    tick();
  }
}

}  // namespace formwalk
