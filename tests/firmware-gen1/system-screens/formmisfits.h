// The texts of a form that do not keep to their cells: every entry of every list and the
// smallest and largest value of every number box are measured, not only the ones shown.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "langtables.h"
#include "layoutcheck.h"
#include "runtime/font.h"
#include "ui/langfonts.h"

namespace formmisfits {

// "<form> <component path> <text>: <fault>" for each text that does not fit.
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

// A form to measure, made on the model.
struct FormCase {
  const char* name;
  std::function<Form*(Model*)> make;
};

// Runs a form until the callback, given the tick, returns true.
using FormRunner = std::function<void(Form*, const std::function<bool(unsigned)>&)>;

// The misfits of every form in every shipped language, each line led by the language. Each form
// is drawn with its timer run, so that rows shown by the timer are laid out. `shown` (may be
// empty) follows each drawn form.
template <typename Cases>
std::vector<std::string> inEveryLanguage(const Cases& cases, Model* m, const FormRunner& run,
                                         const std::function<void(const FormCase&, const std::string&)>& shown = nullptr) {
  std::vector<std::string> found;
  for (const std::string& code : langtables::codes(KORVAN_FW1_LANG_TABLES)) {
    if (!langfonts::loadShipped(KORVAN_FW1_LANG_TABLES, KORVAN_ZH_FONTS, code)) {
      ADD_FAILURE() << "language " << code << " did not load";
      continue;
    }
    for (const FormCase& c : cases) {
      Form* f = c.make(m);
      run(f, [&](unsigned tick) {
        if (tick < 3) return false;
        for (const std::string& line : misfits(c.name, f)) found.push_back(code + " " + line);
        if (shown) shown(c, code);
        return true;
      });
    }
    FontFile::reset();
  }
  return found;
}

}  // namespace formmisfits
