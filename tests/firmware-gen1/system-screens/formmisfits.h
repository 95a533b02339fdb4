// The texts of an open form that leave their cells, for the form-level layout tests: every
// entry of every list and the smallest and largest value of every number box are measured.
#pragma once

#include <string>
#include <vector>

#include "layoutcheck.h"

namespace formmisfits {

// "<where> \"<text>\": <fault>" for the extremes of a number box that do not fit.
template <typename T, int K>
void numberExtremes(NumberBox<T, K>* box, int width, const std::string& where, std::vector<std::string>* out) {
  const T saved = box->value;
  for (T v : {box->minimum, box->maximum}) {
    box->value = v;
    layoutcheck::PlacedText t;
    if (layoutcheck::place(box, width, &t) && !layoutcheck::fault(t).empty())
      out->push_back(where + " \"" + t.text + "\": " + layoutcheck::fault(t));
  }
  box->value = saved;
}

// "<form> <component path> \"<text>\": <fault>" for each text that does not fit.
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

}  // namespace formmisfits
