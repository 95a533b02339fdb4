#include "formlayout.h"

#include <cxxabi.h>

#include <map>
#include <set>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <typeinfo>

#include "hal/framebuffer.h"
#include "runtime/locale.h"
#include "screen.h"
#include "ui/display.h"
#include "ui/font.h"
#include "ui/form.h"
#include "ui/formmanager.h"
#include "ui/canvas.h"
#include "ui/label.h"
#include "ui/link.h"
#include "ui/row.h"

namespace formlayout {

using layoutcheck::Rect;

namespace {

Rect boxOf(const DisplayAdapter& s) { return Rect::sized(s.offsetX(), s.offsetY(), s.width(), s.height()); }
Rect clipOf(const DisplayAdapter& s) { return Rect{s.clipX1(), s.clipY1(), s.clipX2(), s.clipY2()}; }
const Rect kScreen = Rect::sized(0, 0, hal::kScreenWidth, hal::kScreenHeight);

bool isAncestor(FormComponent* a, FormComponent* c) {
  for (FormComponent* p = c ? c->parent : nullptr; p; p = p->parent)
    if (p == a) return true;
  return false;
}

}  // namespace

// What the last redraw drew: each component with its box and clip, each text and picture
// with the component drawing it (-1: the form itself, outside any component).
class Recorder : public DrawProbe {
public:
  struct Drawn {
    FormComponent* c;
    Rect box, clip;
  };
  struct Text {
    int owner;
    int x, y;
    Font_Enum font;
    Rect box, clip;  // the surface it was drawn in and its clip
    std::string text;
    const char* data;
    // The text's own rectangle; empty when it has no width. Measured only for a frame that is
    // checked, not for every redraw.
    Rect rect() const {
      const int w = Font::getFontWidth(font, text.c_str(), 0x7FFF);
      return w > 0 ? Rect::sized(x, y, w, Font::getFontHeight(font)) : Rect{};
    }
  };
  struct Picture {
    int owner;
    Rect rect;
  };

  std::vector<Drawn> drawn;
  std::vector<Text> texts;
  std::vector<Picture> pictures;

  void clear() {
    drawn.clear();
    texts.clear();
    pictures.clear();
    open_.clear();
  }
  void componentBegin(FormComponent* component, const DisplayAdapter& surface) override {
    open_.push_back(int(drawn.size()));
    drawn.push_back(Drawn{component, boxOf(surface), clipOf(surface)});
  }
  void componentEnd(FormComponent*) override {
    if (!open_.empty()) open_.pop_back();
  }
  void text(const DisplayAdapter& surface, int x, int y, const char* text, Font_Enum font) override {
    if (!text || !*text) return;
    texts.push_back(Text{owner(), x, y, font, boxOf(surface), clipOf(surface), text, text});
  }
  void picture(const DisplayAdapter&, int x, int y, int w, int h) override {
    pictures.push_back(Picture{owner(), Rect::sized(x, y, w, h)});
  }

private:
  int owner() const { return open_.empty() ? -1 : open_.back(); }
  std::vector<int> open_;
};

Checker::Checker(std::string model) : model_(std::move(model)), recorder_(new Recorder) {}

Checker::~Checker() { uninstall(); }

void Checker::install() {
  recorder_->clear();
  DisplayAdapter::probe = recorder_.get();
}

void Checker::uninstall() {
  if (DisplayAdapter::probe == recorder_.get()) DisplayAdapter::probe = nullptr;
}

void Checker::onRedraw() {
  recorder_->clear();
  // The status message this redraw shows (it may have gone by the time the frame is checked).
  statusDrawn_.assign(Form::statusMessage.data ? Form::statusMessage.data : "", Form::statusMessage.length);
}

std::string Checker::componentName(FormComponent* c, Form* form) {
  std::string name;
  for (; c && c != form && c->parent; c = c->parent) {
    std::string cls = typeid(*c).name();
    int status = 0;
    char* plain = abi::__cxa_demangle(cls.c_str(), nullptr, nullptr, &status);
    if (status == 0 && plain) cls = plain;
    free(plain);
    const std::string part = cls + "#" + std::to_string(c->parent->indexOfChild(c));
    name = name.empty() ? part : part + "/" + name;
  }
  return name;
}

void Checker::add(const std::string& language, const char* kind, const std::string& form,
                  const std::string& component, const std::string& text) {
  const bool added = breaches_.insert(layoutcheck::Breach{model_, language, kind, form, component, text}.line()).second;
  // LAYOUT_BREACHES_PNG=<folder> keeps the frame of each new breach for a look.
  const char* dir = getenv("LAYOUT_BREACHES_PNG");
  if (!added || !dir) return;
  std::string file = language + "_" + form + "_" + component + "_" + std::to_string(breaches_.size());
  for (char& ch : file)
    if (!isalnum(static_cast<unsigned char>(ch)) && ch != '_' && ch != '#') ch = '_';
  testhost::screen::savePng(std::string(dir) + "/" + file + ".png");
}

void Checker::onFrame(const formwalk::DrawnFrame& f) {
  if (!f.top) return;
  // Forms that left the stack take their samples with them.
  for (auto it = forms_.begin(); it != forms_.end();) {
    bool onStack = false;
    for (int i = 0; i < FormManager::instance()->formCount(); ++i) onStack |= formVec.data[i] == it->first;
    it = onStack ? std::next(it) : forms_.erase(it);
  }
  checkTexts(f);
  checkFocus(f);
  checkPictures(f);
  checkLists(f);
  checkScrollBars(f);
  checkIconColumns(f);
}

namespace {

// A row that takes no focus and holds a label: the heading of the rows that follow it.
bool isHeading(FormComponent* c) {
  auto* row = dynamic_cast<Row*>(c);
  if (!row || row->isFocusable() || !row->isVisible()) return false;
  for (int i = 0; i < row->childCount; ++i)
    if (dynamic_cast<Label*>(row->children[i])) return true;
  return false;
}

// A container whose children stand one under the other: not a row, and a frame only as a list
// (the cells of a frame of columns stand side by side).
bool holdsRows(FormComponent* c) {
  auto* frame = dynamic_cast<Frame*>(c);
  return !dynamic_cast<Row*>(c) && c->componentCount() > 0 && (!frame || frame->layout == FRAME_LAYOUT_LIST);
}

// The rows under the heading at `index` of `c`: the rows that take the focus after it, across
// spacers and lines, up to anything else; or the rows of a list that follows it (`ownList`).
std::vector<Row*> rowsUnder(FormComponent* c, int index, bool* ownList = nullptr) {
  std::vector<Row*> rows;
  if (ownList) *ownList = false;
  for (int i = index + 1; i < c->componentCount(); ++i) {
    FormComponent* next = c->getComponent(i);
    if (!next || !next->isVisible()) continue;
    auto* row = dynamic_cast<Row*>(next);
    if (row) {
      if (!row->isFocusable()) break;
      rows.push_back(row);
    } else if (next->componentCount() == 0) {
      if (next->isFocusable()) break;
    } else {
      if (rows.empty()) {
        for (int k = 0; k < next->componentCount(); ++k)
          if (auto* inner = dynamic_cast<Row*>(next->getComponent(k)))
            if (inner->isVisible() && inner->isFocusable()) rows.push_back(inner);
        if (ownList) *ownList = !rows.empty();
      }
      break;
    }
  }
  return rows;
}

// The cells of a row and of its heading that stand in one column: cell by cell when both have
// as many of the same widths, else the cells of the same fixed width counted from the right edge (a heading over
// two cells pairs with neither).
std::vector<std::pair<int, int>> columnPairs(const Row& heading, const Row& row) {
  std::vector<std::pair<int, int>> pairs;
  bool alike = heading.childCount == row.childCount;
  for (int i = 0; alike && i < row.childCount; ++i) alike = heading.columnWidths[i] == row.columnWidths[i];
  if (alike) {
    for (int i = 0; i < row.childCount; ++i) pairs.emplace_back(i, i);
    return pairs;
  }
  for (int h = heading.childCount - 1, r = row.childCount - 1; h >= 0 && r >= 0; --h, --r) {
    while (h >= 0 && heading.columnWidths[h] == -1) --h;
    while (r >= 0 && row.columnWidths[r] == -1) --r;
    if (h < 0 || r < 0 || heading.columnWidths[h] != row.columnWidths[r]) break;
    pairs.emplace_back(h, r);
  }
  return pairs;
}

}  // namespace

void Checker::checkLists(const formwalk::DrawnFrame& f) {
  const Recorder& r = *recorder_;
  Form* top = f.top;
  std::map<FormComponent*, size_t> drawnAt;
  for (size_t i = 0; i < r.drawn.size(); ++i)
    if (r.drawn[i].c->root() == top) drawnAt.emplace(r.drawn[i].c, i);
  auto box = [&](FormComponent* c) {
    auto it = drawnAt.find(c);
    return it == drawnAt.end() ? Rect{} : r.drawn[it->second].box;
  };
  auto shown = [&](FormComponent* c) {
    auto it = drawnAt.find(c);
    return it == drawnAt.end() ? Rect{} : r.drawn[it->second].box & r.drawn[it->second].clip & kScreen;
  };
  // The texts a cell drew, with their rectangles.
  auto textsOf = [&](FormComponent* cell) {
    std::vector<std::pair<Rect, const std::string*>> out;
    for (const Recorder::Text& t : r.texts) {
      if (t.owner < 0) continue;
      FormComponent* c = r.drawn[size_t(t.owner)].c;
      if (c != cell && !isAncestor(cell, c)) continue;
      const Rect rect = t.rect();
      if (!rect.empty()) out.emplace_back(rect, &t.text);
    }
    return out;
  };
  auto labelsOf = [](Row* heading) {
    std::string text;
    for (int i = 0; i < heading->childCount; ++i)
      if (auto* label = dynamic_cast<Label*>(heading->children[i]))
        if (label->text.data && *label->text.data) text += (text.empty() ? "" : " ") + std::string(label->text.data);
    return text;
  };
  auto centreIn = [](const Rect& text, const Rect& cell) {
    const int centre = (text.x1 + text.x2) / 2;
    return centre >= cell.x1 && centre <= cell.x2;
  };

  // A list still scrolling shows its rows on their way: its heading is judged where it stops.
  bool settled = true;
  for (std::vector<FormComponent*> open = {top}; !open.empty();) {
    FormComponent* c = open.back();
    open.pop_back();
    if (auto* frame = dynamic_cast<Frame*>(c)) settled = settled && frame->scrollPosition == frame->scrollTarget;
    for (int i = 0; i < c->componentCount(); ++i)
      if (FormComponent* child = c->getComponent(i)) open.push_back(child);
  }

  std::vector<FormComponent*> containers = {top};
  while (!containers.empty()) {
    FormComponent* c = containers.back();
    containers.pop_back();
    for (int i = 0; i < c->componentCount(); ++i) {
      FormComponent* child = c->getComponent(i);
      if (!child || !child->isVisible()) continue;
      if (holdsRows(child)) containers.push_back(child);
      if (!isHeading(child)) continue;
      auto* heading = static_cast<Row*>(child);
      bool ownList = false;
      const std::vector<Row*> rows = rowsUnder(c, i, &ownList);
      // A heading the form opens with heads the form's list, whether the rows are a list of
      // their own or the form's.
      bool opensForm = c == top;
      for (int k = 0; opensForm && k < i; ++k) opensForm = !c->getComponent(k) || !c->getComponent(k)->isVisible();
      ownList = ownList || opensForm;
      // The heading shows whole whenever its first row shows; over a list of its own, whenever
      // any of the list's rows shows (the list scrolls beneath it).
      bool rowShown = !rows.empty() && !shown(rows.front()).empty();
      for (size_t k = 1; ownList && !rowShown && k < rows.size(); ++k) rowShown = !shown(rows[k]).empty();
      if (!rowShown) continue;
      const Rect headingBox = box(heading);
      if (settled && (headingBox.empty() || !(shown(heading) == headingBox))) {
        add(f.language, "heading", f.form, componentName(heading, top), labelsOf(heading));
        continue;
      }
      if (headingBox.empty() || !(shown(heading) == headingBox)) continue;
      // Each value stands in its heading's column.
      for (Row* row : rows) {
        if (shown(row).empty()) continue;
        for (const auto& [h, v] : columnPairs(*heading, *row)) {
          FormComponent* headCell = heading->children[h];
          FormComponent* cell = row->children[v];
          if (!headCell->isVisible() || !cell->isVisible()) continue;
          const auto heads = textsOf(headCell), values = textsOf(cell);
          if (heads.empty() || values.empty()) continue;
          const Rect headBox = box(headCell), cellBox = box(cell);
          for (const auto& value : values) {
            // Under the heading's text, or each in the middle of the other's cell.
            bool under = centreIn(value.first, headBox);
            for (const auto& head : heads) under = under && centreIn(head.first, cellBox);
            for (const auto& head : heads)
              under = under || (value.first.x1 <= head.first.x2 && head.first.x1 <= value.first.x2);
            if (under) continue;
            add(f.language, "column", f.form, componentName(cell, top), *value.second + " | " + *heads.front().second);
            break;
          }
          // Cell by cell, a heading's cell of a fixed width is the column of the values: the
          // same edges (cells of no fixed width take their contents' widths).
          bool alike = heading->childCount == row->childCount && heading->columnWidths[h] != -1;
          for (int k = 0; alike && k < row->childCount; ++k) alike = heading->columnWidths[k] == row->columnWidths[k];
          if (alike && (headBox.x1 != cellBox.x1 || headBox.x2 != cellBox.x2))
            add(f.language, "column edges", f.form, componentName(headCell, top), *heads.front().second);
        }
      }
    }
  }

  // A list at rest scrolled to its end shows no sliver of a row at its top (under its heading):
  // the row its window's top edge falls in, unless it holds the focus (one taller than the
  // window).
  for (const Recorder::Drawn& d : r.drawn) {
    auto* frame = dynamic_cast<Frame*>(d.c);
    if (!frame || d.c->root() != top || !frame->isScrollable()) continue;
    const bool grid = frame->layout == FRAME_LAYOUT_COLUMNS;
    if (frame->layout != FRAME_LAYOUT_LIST && !grid) continue;
    const int pos = frame->scrollPosition;
    const Rect view = d.box & d.clip;
    if (pos <= 0 || pos != frame->scrollTarget || view.empty()) continue;
    if (pos < frame->getComponentsHeight() - view.height()) continue;
    // A line of a grid of two columns is one row: its cells stand side by side.
    const int step = grid ? 2 : 1;
    for (int i = 0, y = 0; i < frame->componentCount() && y < pos; i += step) {
      int h = 0;
      bool focused = false;
      for (int k = i; k < i + step && k < frame->componentCount(); ++k) {
        FormComponent* cell = frame->getComponent(k);
        h = std::max(h, int(FormComponent::heightOf(cell)));
        focused = focused || cell->hasFocus() || cell->hasFocusInside();
      }
      if (y + h > pos && !focused)
        add(f.language, "cut at the list's top", f.form, componentName(frame->getComponent(i), top), "");
      y += h;
    }
  }
}

// One scroll bar for what scrolls: a list that shows its bar inside a frame that shows one too
// puts two bars side by side.
void Checker::checkScrollBars(const formwalk::DrawnFrame& f) {
  const Recorder& r = *recorder_;
  std::set<Frame*> withBar;
  if (f.top->sliderShown) withBar.insert(f.top);
  for (const Recorder::Drawn& d : r.drawn) {
    auto* frame = dynamic_cast<Frame*>(d.c);
    if (frame && frame->sliderShown && d.c->root() == f.top) withBar.insert(frame);
  }
  for (Frame* frame : withBar)
    for (FormComponent* p = frame->parent; p; p = p->parent)
      if (withBar.count(dynamic_cast<Frame*>(p))) {
        add(f.language, "scroll bars", f.form, componentName(frame, f.top), componentName(p, f.top));
        break;
      }
}

void Checker::checkIconColumns(const formwalk::DrawnFrame& f) {
  const Recorder& r = *recorder_;
  Form* top = f.top;
  std::map<FormComponent*, int> drawnAt;
  for (size_t i = 0; i < r.drawn.size(); ++i)
    if (r.drawn[i].c->root() == top) drawnAt.emplace(r.drawn[i].c, int(i));
  // The one picture a cell drew with no text beside it, else an empty rectangle.
  auto lonePicture = [&](FormComponent* cell) {
    auto it = drawnAt.find(cell);
    if (it == drawnAt.end()) return Rect{};
    for (const Recorder::Text& t : r.texts)
      if (t.owner == it->second) return Rect{};
    Rect found;
    int count = 0;
    for (const Recorder::Picture& p : r.pictures)
      if (p.owner == it->second) {
        found = p.rect;
        ++count;
      }
    return count == 1 ? found : Rect{};
  };
  // The rows of a group (up to the next heading) that end in a lone picture: the pictures of one
  // kind in one column.
  std::vector<FormComponent*> containers = {top};
  while (!containers.empty()) {
    FormComponent* c = containers.back();
    containers.pop_back();
    // By kind (the picture's size): the pictures and the cells that drew them.
    std::map<std::pair<int, int>, std::pair<std::vector<Rect>, std::vector<FormComponent*>>> kinds;
    auto closeGroup = [&] {
      for (const auto& kind : kinds) {
        const auto& [pictures, cells] = kind.second;
        for (size_t i : layoutcheck::offColumn(pictures)) {
          FormComponent* row = cells[i]->parent;
          std::string label;
          for (int k = 0; k < row->componentCount() && label.empty(); ++k)
            if (auto* l = dynamic_cast<Label*>(row->getComponent(k))) label = l->text.data ? l->text.data : "";
          add(f.language, "icon column", f.form, componentName(cells[i], top), label);
        }
      }
      kinds.clear();
    };
    for (int i = 0; i < c->componentCount(); ++i) {
      FormComponent* child = c->getComponent(i);
      if (!child || !child->isVisible()) continue;
      if (holdsRows(child)) containers.push_back(child);
      auto* row = dynamic_cast<Row*>(child);
      if (!row) continue;
      if (isHeading(row)) {
        closeGroup();
        continue;
      }
      FormComponent* last = nullptr;
      for (int k = 0; k < row->childCount; ++k)
        if (row->children[k]->isVisible()) last = row->children[k];
      if (!last || last == row->children[0]) continue;
      const Rect picture = lonePicture(last);
      if (picture.empty()) continue;
      auto& kind = kinds[{picture.width(), picture.height()}];
      kind.first.push_back(picture);
      kind.second.push_back(last);
    }
    closeGroup();
  }
}

void Checker::checkTexts(const formwalk::DrawnFrame& f) {
  const Recorder& r = *recorder_;
  Form* top = f.top;
  std::vector<char> inTop(r.drawn.size());
  // What shows of each component of the top form, worked out once for all its texts.
  std::vector<Rect> shows(r.drawn.size());
  for (size_t i = 0; i < r.drawn.size(); ++i) {
    inTop[i] = r.drawn[i].c->root() == top;
    if (inTop[i]) shows[i] = r.drawn[i].box & r.drawn[i].clip;
  }

  for (const Recorder::Text& t : r.texts) {
    const Rect rect = t.rect();
    if (rect.empty()) continue;
    Rect room;
    std::string component;
    FormComponent* owner = nullptr;
    if (t.owner < 0) {
      // The form's own texts: its title beside the help sign, its soft keys in their slots.
      const int W = t.box.width(), ox = t.box.x1;
      if (top->title && t.data == top->title->data) {
        const bool help = top->helpPage && !locale.isChineseActive() && !locale.isJapaneseActive();
        room = Rect{ox, t.box.y1, ox + W - 1 - (help ? 29 : 0), t.box.y2};
        component = "title";
      } else {
        const int w = (W - 20) / 5;
        for (int i = 0; i < Form::kSoftKeys; ++i) {
          const SoftKey& k = top->softKeys[i];
          if (k.type > SOFTKEY_TEXT_DISABLED || !k.content ||
              static_cast<const String*>(k.content)->data != t.data)
            continue;
          room = Rect{ox + i * (w + 5), t.box.y1, ox + i * (w + 5) + w - 1, t.box.y2};
          component = "soft key " + std::to_string(i + 1);
        }
      }
      // A status message lies over the form for a while: it is not the form's.
      const bool status = !statusDrawn_.empty() && statusDrawn_.find(t.text) != std::string::npos;
      if (component.empty() && status) continue;
      if (component.empty()) {
        // What the form writes itself: inside its area, clear of the headings of its lists.
        room = t.box;
        component = "form";
        const Rect shown = rect & t.clip;
        for (size_t i = 0; i < r.drawn.size(); ++i)
          if (inTop[i] && isHeading(r.drawn[i].c) && shows[i].overlaps(shown)) {
            add(f.language, "neighbour", f.form, component, t.text + " | " + componentName(r.drawn[i].c, top));
            break;
          }
      }
    } else {
      if (!inTop[size_t(t.owner)]) continue;
      const Recorder::Drawn& d = r.drawn[size_t(t.owner)];
      owner = d.c;
      room = d.box & t.box;
    }
    // A component's name is spelled out only for a breach.
    auto name = [&]() -> const std::string& {
      if (component.empty()) component = componentName(owner, top);
      return component;
    };
    const std::string edges = layoutcheck::cutBy(rect, room);
    // Every text shows whole without the focus: one that scrolls while its row holds the focus
    // is cut the rest of the time.
    if (!edges.empty())
      add(f.language, ("cut " + edges).c_str(), f.form, name(), t.text);
    // A drawing's pictures are what it shows, not icons beside a text.
    if (!owner || dynamic_cast<Canvas*>(owner)) continue;
    // Pictures of the same component, neighbours' boxes: what of the text shows may not meet them.
    const Rect shown = rect & t.clip & room;
    if (shown.empty()) continue;
    // A picture that holds the whole text is its background (a drawing labelled on purpose).
    for (const Recorder::Picture& p : r.pictures)
      if (p.owner == t.owner && p.rect.overlaps(shown) && !p.rect.contains(rect)) {
        add(f.language, "icon", f.form, name(), t.text);
        break;
      }
    for (size_t i = 0; i < r.drawn.size(); ++i) {
      // The overlap first, compared in place: most boxes are elsewhere, and the family test
      // walks the tree.
      const Rect& o = shows[i];
      if (o.x2 < shown.x1 || o.x1 > shown.x2 || o.y2 < shown.y1 || o.y1 > shown.y2 || o.empty()) continue;
      const Recorder::Drawn& n = r.drawn[i];
      if (n.c == owner || isAncestor(n.c, owner) || isAncestor(owner, n.c)) continue;
      add(f.language, "neighbour", f.form, name(), t.text + " | " + componentName(n.c, top));
      break;
    }
  }
}

void Checker::checkFocus(const formwalk::DrawnFrame& f) {
  const Recorder& r = *recorder_;
  Form* top = f.top;
  FormState& state = forms_[top];
  if (state.name != f.form) state = FormState{f.form, {}, {}, {}};
  FormComponent* leaf = top->getFocusedComponent();
  if (leaf == top) leaf = nullptr;
  const uint8_t* frame = testhost::screen::frame().drawBuffer();
  // A status message lies over the top of the form while it shows: the boxes under it (down
  // to a line's height below its last line) show the message, not the focus.
  Rect covered;
  if (Form::statusMessage.length != 0) {
    const std::string status(Form::statusMessage.data, Form::statusMessage.length);
    for (const Recorder::Text& t : r.texts) {
      const Rect line = t.owner < 0 && status.find(t.text) != std::string::npos ? t.rect() : Rect{};
      if (line.empty()) continue;
      covered = Rect{kScreen.x1, kScreen.y1, kScreen.x2, std::max(covered.y2, line.y2 + line.height())};
    }
  }

  for (size_t i = 0; i < r.drawn.size(); ++i) {
    FormComponent* c = r.drawn[i].c;
    if (!c->isFocusable() || state.decided.count(c) || c->root() != top) continue;
    const Rect box = r.drawn[i].box;
    // Only a box wholly on the screen, inside its clip and clear of a status message is compared.
    if (box.empty() || !kScreen.contains(box) || !r.drawn[i].clip.contains(box) || covered.overlaps(box)) continue;
    std::map<FormComponent*, layoutcheck::Sample>* into = nullptr;
    if (c == leaf) {
      if (!c->isEditing()) into = &state.focused;
    } else if (!isAncestor(c, leaf) && !isAncestor(leaf, c)) {
      into = &state.unfocused;
    }
    if (!into || into->count(c)) continue;
    into->emplace(c, layoutcheck::takeSample(frame, hal::kScreenStride, hal::kBytesPerPixel, box));
    auto on = state.focused.find(c), off = state.unfocused.find(c);
    if (on == state.focused.end() || off == state.unfocused.end()) continue;
    state.decided.insert(c);
    if (layoutcheck::focusMark(on->second, off->second) == layoutcheck::FocusMark::NotShown) {
      std::string text;
      for (const Recorder::Text& t : r.texts)
        if (t.owner >= 0 && (r.drawn[size_t(t.owner)].c == c || isAncestor(c, r.drawn[size_t(t.owner)].c)) &&
            !t.rect().empty()) {
          text = t.text;
          break;
        }
      add(f.language, "focus", f.form, componentName(c, top), text);
    }
  }
}

void Checker::checkPictures(const formwalk::DrawnFrame& f) {
  Form* top = f.top;
  auto missing = [](const Image* p) { return !p || !p->data || p->width == 0 || p->height == 0; };
  for (int i = 0; i < Form::kSoftKeys; ++i) {
    const SoftKey& k = top->softKeys[i];
    const bool picture = k.type == SOFTKEY_IMAGE || k.type == SOFTKEY_IMAGE_DISABLED ||
                         k.type == SOFTKEY_IMAGE_HIGHLIGHTED;
    if (top->softKeysVisible && picture && missing(static_cast<const Image*>(k.content)))
      add(f.language, "picture", f.form, "soft key " + std::to_string(i + 1), "");
  }
  for (const Recorder::Drawn& d : recorder_->drawn) {
    auto* link = dynamic_cast<Link*>(d.c);
    if (link && link->picture && missing(link->picture) && d.c->root() == top)
      add(f.language, "picture", f.form, componentName(d.c, top), link->title.data);
  }
}

}  // namespace formlayout
