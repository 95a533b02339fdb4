// The measures of the layout check that do not depend on a generation's component classes:
// rectangles in screen pixels, a text's room and its neighbours, the focus mark as a change of
// the pixels in a component's box, and the list of known breaches that may only shrink. Each
// generation's walk records what its forms draw and hands the pieces to these.
#pragma once

#include <stdint.h>
#include <string.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace layoutcheck {

// Inclusive screen rectangle; empty when x2 < x1 or y2 < y1.
struct Rect {
  int x1 = 0, y1 = 0, x2 = -1, y2 = -1;

  static Rect sized(int x, int y, int w, int h) { return Rect{x, y, x + w - 1, y + h - 1}; }
  bool empty() const { return x2 < x1 || y2 < y1; }
  int width() const { return x2 - x1 + 1; }
  int height() const { return y2 - y1 + 1; }
  Rect operator&(const Rect& o) const {
    return Rect{std::max(x1, o.x1), std::max(y1, o.y1), std::min(x2, o.x2), std::min(y2, o.y2)};
  }
  bool overlaps(const Rect& o) const { return !(*this & o).empty(); }
  bool contains(const Rect& o) const {
    return o.x1 >= x1 && o.x2 <= x2 && o.y1 >= y1 && o.y2 <= y2;
  }
  bool operator==(const Rect& o) const {
    return x1 == o.x1 && y1 == o.y1 && x2 == o.x2 && y2 == o.y2;
  }
};

// A text must lie inside its room: "" when it does, else the edges that cut it.
inline std::string cutBy(const Rect& text, const Rect& room) {
  std::string edges;
  if (text.x1 < room.x1) edges += "left ";
  if (text.x2 > room.x2) edges += "right ";
  if (text.y1 < room.y1) edges += "top ";
  if (text.y2 > room.y2) edges += "bottom ";
  if (!edges.empty()) edges.pop_back();
  return edges;
}

// Pictures that close rows one under the other (an on/off mark after each label) stand in one
// column: the indices of those whose middle lies more than a pixel from the first one's.
inline std::vector<size_t> offColumn(const std::vector<Rect>& pictures) {
  std::vector<size_t> off;
  if (pictures.empty()) return off;
  const int column = pictures.front().x1 + pictures.front().x2;
  for (size_t i = 1; i < pictures.size(); ++i)
    if (std::abs(pictures[i].x1 + pictures[i].x2 - column) > 2) off.push_back(i);
  return off;
}

// The pixels of a box, kept to compare the box focused with the box unfocused.
struct Sample {
  Rect box;
  std::vector<uint8_t> pixels;
};

// Copies the box out of a frame buffer of `stride` bytes a row, `bpp` bytes a pixel. The box
// must lie on the screen (`screen`).
inline Sample takeSample(const uint8_t* frame, int stride, int bpp, const Rect& box) {
  Sample s;
  s.box = box;
  s.pixels.resize(size_t(box.width()) * size_t(box.height()) * size_t(bpp));
  uint8_t* out = s.pixels.data();
  for (int y = box.y1; y <= box.y2; ++y) {
    memcpy(out, frame + size_t(y) * size_t(stride) + size_t(box.x1) * size_t(bpp),
           size_t(box.width()) * size_t(bpp));
    out += size_t(box.width()) * size_t(bpp);
  }
  return s;
}

// The focus marks a component when its box shows other pixels focused than unfocused; two
// samples of boxes of different size tell nothing (the box moved between them).
enum class FocusMark { Shown, NotShown, Unknown };
inline FocusMark focusMark(const Sample& focused, const Sample& unfocused) {
  if (focused.box.width() != unfocused.box.width() || focused.box.height() != unfocused.box.height())
    return FocusMark::Unknown;
  return focused.pixels == unfocused.pixels ? FocusMark::NotShown : FocusMark::Shown;
}

// One breach: what is wrong (cut, icon, neighbour, focus, picture), where and with which text.
struct Breach {
  std::string model, language, kind, form, component, text;

  // One tab-separated line of the known-breaches list.
  std::string line() const {
    std::string t = text;
    std::replace(t.begin(), t.end(), '\t', ' ');
    std::replace(t.begin(), t.end(), '\n', ' ');
    return model + "\t" + language + "\t" + kind + "\t" + form + "\t" + component + "\t" + t;
  }
};

// The lines of a known-breaches file that start with `prefix` (model and language, tab
// ended); blank lines and lines starting with '#' are skipped.
inline std::set<std::string> readKnown(const std::string& path, const std::string& prefix) {
  std::set<std::string> known;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (line.compare(0, prefix.size(), prefix) == 0) known.insert(line);
  }
  return known;
}

// The differences between the breaches found and the ones listed: each new breach and each
// listed one that no longer occurs, one message a line; empty when they agree.
inline std::vector<std::string> compareWithKnown(const std::set<std::string>& found,
                                                 const std::set<std::string>& known) {
  std::vector<std::string> out;
  for (const std::string& f : found)
    if (!known.count(f)) out.push_back("new breach:  " + f);
  for (const std::string& k : known)
    if (!found.count(k)) out.push_back("listed breach no longer occurs (remove it):  " + k);
  return out;
}

}  // namespace layoutcheck
