// The texts of a form that do not keep to their cells, every list entry and the smallest and
// largest value of every number box tried.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "langtables.h"
#include "ui/langfonts.h"
#include "layoutcheck.h"
#include "runtime/font.h"

namespace formmisfits {

// The box's text at its smallest and at its largest value.
template <typename T, int K>
inline void numberExtremes(NumberBox<T, K>* box, int width, const std::string& where, std::vector<std::string>* out) {
  const T saved = box->value;
  for (T v : {box->minimum, box->maximum}) {
    box->value = v;
    layoutcheck::PlacedText t;
    if (layoutcheck::place(box, width, &t) && !layoutcheck::fault(t).empty())
      out->push_back(where + " \"" + t.text + "\": " + layoutcheck::fault(t));
  }
  box->value = saved;
}

// "<form> <component path> <text>: <fault>" for each text that does not fit.
inline std::vector<std::string> misfits(const char* name, Form* f) {
  std::vector<std::string> out;
  for (const auto& [part, t] : layoutcheck::formTexts(f))
    if (!layoutcheck::fault(t).empty()) out.push_back(std::string(name) + " " + part + " \"" + t.text + "\"");
  for (const layoutcheck::Box& b : layoutcheck::boxes(f)) {
    const std::string where = std::string(name) + " " + b.path;
    auto check = [&] {
      layoutcheck::PlacedText t;
      if (layoutcheck::place(b.component, b.width, &t) && !layoutcheck::fault(t).empty())
        out.push_back(where + " \"" + t.text + "\": " + layoutcheck::fault(t));
    };
    auto* list = dynamic_cast<ListBox*>(b.component);
    if (list && !dynamic_cast<CharSelectbox*>(list)) {
      const int16_t saved = list->index;
      for (int16_t i = 0; i < list->count; ++i) {
        list->index = i;
        check();
      }
      list->index = saved;
    } else if (auto* n16 = dynamic_cast<NumberBox<int16_t, 3>*>(b.component)) {
      numberExtremes(n16, b.width, where, &out);
    } else if (auto* n32 = dynamic_cast<NumberBox<int32_t, 4>*>(b.component)) {
      numberExtremes(n32, b.width, where, &out);
    } else {
      check();
    }
  }
  return out;
}

struct LayoutCase {
  const char* name;
  std::function<Form*(Model*)> make;
};

// Makes every case's form in every shipped language and hands it to `show`, which runs it and
// calls its second argument once the form is drawn (its timer run); gives the misfits found
// then, each led by the language. `shown` (may be empty) follows each form.
inline std::vector<std::string> inEveryLanguage(
    const std::vector<LayoutCase>& cases, Model* m,
    const std::function<void(Form*, const std::function<void()>&)>& show,
    const std::function<void(const LayoutCase&, const std::string&)>& shown = nullptr) {
  std::vector<std::string> found;
  for (const std::string& code : langtables::codes(KORVAN_FW1_LANG_TABLES)) {
    EXPECT_TRUE(langfonts::loadShipped(KORVAN_FW1_LANG_TABLES, KORVAN_ZH_FONTS, code)) << code;
    for (const LayoutCase& c : cases) {
      Form* f = c.make(m);
      show(f, [&] {
        for (const std::string& line : misfits(c.name, f)) found.push_back(code + " " + line);
        if (shown) shown(c, code);
      });
    }
    FontFile::reset();
  }
  return found;
}

}  // namespace formmisfits
