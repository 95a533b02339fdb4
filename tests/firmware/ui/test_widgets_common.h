// Shared helpers of the widget tests: a change-callback recorder, a surface at a known place
// of the screen, colour words of the roles, and key scripts run through the form stack.
#pragma once

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "test_forms_fixture.h"
#include "ui/display.h"
#include "ui/font.h"
#include "ui/row.h"
#include "ui/selectbox.h"
#include "ui/theme.h"

// Records every change callback with the component's value at the time of the call.
template <class Box, class Value>
struct Recorder {
  std::vector<Value> values;
  Value (*read)(Box*);
  explicit Recorder(Value (*reader)(Box*)) : read(reader) {}
  static void callback(void* context, FormComponent* sender) {
    auto* self = static_cast<Recorder*>(context);
    self->values.push_back(self->read(static_cast<Box*>(sender)));
  }
  void attach(Box& box) { box.setChangeCallback(&Recorder::callback, this); }
};

// A root surface and a child box at (x, y) of the screen.
struct Place {
  DisplayAdapter root;
  DisplayAdapter box;
  int x, y, w, h;
  Place(int x_, int y_, int w_, int h_) : root(nullptr), box(&root), x(x_), y(y_), w(w_), h(h_) {
    box.setDimensions(x, y, w, h);
  }
  uint32_t at(int dx, int dy) const { return testhost::screen::pixel(x + dx, y + dy); }
  int countNot(uint32_t color) const { return testhost::screen::countNot(x, y, w, h, color); }
  int countNotIn(int dx, int dy, int dw, int dh, uint32_t color) const {
    return testhost::screen::countNot(x + dx, y + dy, dw, dh, color);
  }
  // Pixels of the box equal to the colour.
  int countOf(uint32_t color) const { return w * h - countNot(color); }
};

// The colour of a role as the frame buffer stores it.
inline uint32_t rgb(ColorRole role) { return GetColor(role) & 0xFFFFFF; }

// The screen's background in the widget tests: no role of the profile uses it.
constexpr uint32_t kGround = 0x404040;

class WidgetTest : public FormsTest {
protected:
  // Fixtures build components as members: the fonts they measure with must be ready first.
  WidgetTest() {
    testhost::ensureSdramPool();
    Font first(Font_Enum(0));
  }
  void SetUp() override {
    FormsTest::SetUp();
    SetColorProfile(COLOR_PROFILES[0].id);
    testhost::screen::clear(kGround);
  }

  // A form whose only content is a row holding the component.
  static Form* formWith(FormComponent* c) {
    auto* form = new Form;
    auto* row = new Row;
    row->addComponent(c);
    form->addComponent(row);
    return form;
  }

  // Runs the form while the keys follow the script (tick -> key mask from that tick on);
  // the form is closed at tick `end`. `at` runs after the script's step of each tick.
  void runKeys(Form* form, std::map<unsigned, uint32_t> script, unsigned end,
               std::function<void(unsigned)> at = nullptr) {
    runForm(form, [=](unsigned tick) {
      auto it = script.find(tick);
      if (it != script.end()) {
        testhost::releaseAllKeys();
        testhost::pressKeys(it->second);
      }
      if (at) at(tick);
      return tick >= end;
    });
    testhost::releaseAllKeys();
  }
};

// Drives one value component's key handler directly and records its callbacks.
template <class Box, class Value>
class ValueBoxTest : public WidgetTest {
protected:
  ValueBoxTest(Box* subject, Value (*read)(Box*)) : calls(read), subject_(subject) {}
  void SetUp() override {
    WidgetTest::SetUp();
    calls.attach(*subject_);
  }
  bool key(ButtonCode code, int count = 1) { return subject_->buttonClicked(code, count); }
  void edit() {
    ASSERT_TRUE(key(BUTTON_ENTER));
    ASSERT_TRUE(subject_->isEditing());
  }

  Recorder<Box, Value> calls;

private:
  Box* subject_;
};

// The row a select box shows as chosen, and a list of them.
inline int readIndex(Selectbox* box) { return box->selected; }
using Indices = std::vector<int>;

// A whole file of the host (test fixtures); empty when missing.
inline std::string readHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
