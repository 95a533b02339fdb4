// The layout check of the form walk: on every drawn frame, each component's text is measured
// with the fonts' own widths against the box its container gives it, less its padding and the
// icons it draws beside the text (list icon, edit icon, arrow marks, the focus mark of a link);
// the form's title and soft-key captions are measured in their boxes the same way;
// the focused component must look different from its unfocused self within its box; every
// picture a picture box names must load. A text field's end that runs out of its area is cut
// on purpose and is not reported. A list at rest at its end shows no sliver of a row at its
// top. The lines and pictures a form draws itself (printForm) are
// measured against the rows as the list stands, scrolled or not: none may cross a text a row
// shows. The content frame must end above the soft keys.
//
// Breaches are kept as lines "form<TAB>component<TAB>language<TAB>text<TAB>kind", once each.
#pragma once

#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "formwalk.h"
#include "runtime/colorprofile.h"
#include "runtime/font.h"
#include "ui/chartbox.h"
#include "ui/display.h"
#include "ui/displayadapter.h"
#include "ui/form.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"
#include "ui/uihooks.h"

namespace layoutcheck {

// Where a text lands in its component, in the component's own x: [x, x + width) must lie in
// [left, right) and clear of every icon in `icons` ([from, to) pairs).
struct PlacedText {
  std::string text;
  int x = 0, width = 0;
  int left = 0, right = 0;
  std::vector<std::pair<int, int>> icons;
};

inline int widthOf(Font_Enum font, const char* text) { return Font::getFontWidth(font, text ? text : "", -1); }

// A number box's list icon and the room it leaves to its left: the box cuts its number at the
// room's edge.
template <typename T, int K>
bool placeNumber(NumberBox<T, K>* box, int W, PlacedText* out) {
  if (!(box->boxFlags & NumberBox<T, K>::SHOW_VALUE)) return false;
  String text("");
  box->valueText(&text);
  const int P = box->padding;
  int R = W;
  if (!(box->boxFlags & NumberBox<T, K>::NO_LIST_ICON)) {
    out->icons.push_back({W - 15 - P, W - P});
    R = W - 15 - P - P / 2;
  }
  out->text = text.data;
  out->width = widthOf(box->font, text.data);
  out->x = R - 2 - out->width > 0 ? R - 2 - out->width : 0;
  out->right = R;
  return true;
}

// The text a component draws and where, as its drawing code places it in a box W wide; false
// for a component without a measured text.
inline bool place(FormComponent* c, int W, PlacedText* out) {
  const int P = c->padding;
  auto aligned = [&](const char* text, Font_Enum font, uint8_t align) {
    out->text = text;
    out->width = widthOf(font, text);
    out->x = align & Label::ALIGN_RIGHT ? W - P - out->width
             : align & Label::ALIGN_CENTRE ? (W - out->width) / 2 : P;
    out->right = W;
    return true;
  };
  if (auto* label = dynamic_cast<Label*>(c)) return aligned(label->label.data, label->font, label->align);
  if (auto* formatted = dynamic_cast<LabelFormatted*>(c)) {
    String text("");
    formatted->expand(&text);
    return aligned(text.data, formatted->font, formatted->align);
  }
  if (auto* link = dynamic_cast<Link*>(c)) {
    out->text = link->label.data;
    out->width = widthOf(FONT_19x22_BOLD, link->label.data);
    out->x = P / 2;
    if (link->icon) {
      out->icons.push_back({P / 2, P / 2 + link->icon->width});
      out->x = P / 2 + P / 2 + link->icon->width;
    }
    // The mark of a focused link that opens no form.
    if (link->isFocused() && !link->formFactory) out->icons.push_back({W - 15, W - 5});
    out->right = W;
    return true;
  }
  if (auto* small = dynamic_cast<LinkSmall*>(c)) {
    int b = 0;
    if (small->linkFlags & LinkSmall::LINK_RIGHT) {
      b = 2 * widthOf(small->font, ">") + 3;
      if (W > 200) b *= 2;
      out->icons.push_back({W - b, W});
    }
    out->text = small->label.data;
    out->width = widthOf(small->font, small->label.data);
    out->x = small->linkFlags & LinkSmall::ALIGN_RIGHT ? W - P - b - out->width : P;
    out->right = W;
    return true;
  }
  if (auto* button = dynamic_cast<Buttonbox*>(c)) {
    if (!button->caption) return false;
    out->text = button->caption->data;
    out->width = widthOf(button->font, button->caption->data);
    out->x = (W - out->width) / 2;
    out->right = W;
    return true;
  }
  if (auto* list = dynamic_cast<ListBox*>(c)) {
    const char* text = nullptr;
    const bool shown = list->index >= 0 && list->index < list->count;
    if (auto* s = dynamic_cast<Selectbox*>(c)) text = shown && s->options ? s->options[s->index]->data : nullptr;
    else if (auto* k = dynamic_cast<KeyValueSelectbox*>(c)) text = shown && k->options ? k->options[k->index]->data : nullptr;
    else if (auto* ch = dynamic_cast<CharSelectbox*>(c)) text = shown && ch->options ? ch->text.data : nullptr;
    else return false;
    if (!text) text = uiText(25);
    const int G = W - 15 - P - P / 2;
    out->text = text;
    out->width = widthOf(list->font, text);
    out->x = list->boxFlags & ListBox::ALIGN_RIGHT ? (G - out->width > 0 ? G - out->width : 0) : P;
    out->right = G;
    out->icons.push_back({W - 15 - P, W - P});
    return true;
  }
  if (auto* input = dynamic_cast<Inputbox*>(c)) {
    const bool unassigned = !input->switchItem.isAssigned();
    const char* label = unassigned ? uiText(25) : input->switchItem.getLabel();
    const int end = W - P - P / 2 - 16;
    out->text = label ? label : "";
    out->width = widthOf(input->font, out->text.c_str());
    out->x = end - out->width;
    out->right = W;
    out->icons.push_back({W - P - 16, W - P});
    return true;
  }
  if (auto* number = dynamic_cast<NumberBox<int16_t, 3>*>(c)) return placeNumber(number, W, out);
  if (auto* number = dynamic_cast<NumberBox<int32_t, 4>*>(c)) return placeNumber(number, W, out);
  return false;
}

// What is wrong with a placed text: "" when it fits.
inline std::string fault(const PlacedText& t) {
  if (t.width == 0) return "";
  if (t.x < t.left || t.x + t.width > t.right) return "cut by the box edge";
  for (const auto& icon : t.icons)
    if (t.x < icon.second && t.x + t.width > icon.first) return "under an icon";
  return "";
}

// The width the drawing code gives each component, from the containers' layout.
struct Box {
  FormComponent* component;
  int width;
  std::string path;
  int x = 0;  // the left edge, from the form's left
  // The top edge and height in the content area (printForm's surface), the list's scroll
  // counted; rows outside [clipTop, clipBottom) do not show.
  int y = 0, height = 0;
  int clipTop = 0, clipBottom = 0;
};

// Where a child's box stands vertically, seen through its container's window [top, bottom).
struct Vertical {
  int y = 0, height = 0, top = 0, bottom = 0;
};
inline Vertical within(const Vertical& parent, int y, int height, int top, int bottom) {
  return {y, height, top > parent.top ? top : parent.top, bottom < parent.bottom ? bottom : parent.bottom};
}

inline int clampInto(int x, int w, int parentWidth) {
  const int left = x < parentWidth ? x : parentWidth;
  return left + w <= parentWidth ? w : (parentWidth - left > 0 ? parentWidth - left : 0);
}

inline void layout(FormComponent* c, int X, int W, const std::string& path, std::vector<Box>* out,
                   const Vertical& v = {}) {
  if (!c || !c->isVisible()) return;
  out->push_back({c, W, path, X, v.y, v.height, v.top, v.bottom});
  auto childPath = [&](int i) { return path + "/" + std::to_string(i); };
  if (auto* frame = dynamic_cast<Frame*>(c)) {
    const int p = frame->padding;
    const FrameLayout l = frame->layout();
    const int own = l == LAYOUT_LABEL_COLUMN ? frame->columnWidths[0] : frame->width;
    const int inner = clampInto(p, own - 2 * p, W);
    const int n = frame->count();
    // The list's window and its scroll, as the frame draws its children.
    const int innerTop = v.y + p, innerBottom = v.y + int(frame->height) - p;
    auto child = [&](int i, int top) {
      FormComponent* k = frame->components.data[i];
      return within(v, top, k->getHeight(), innerTop, innerBottom);
    };
    if (l == LAYOUT_LIST || l == LAYOUT_LABEL_COLUMN) {
      const int col0 = frame->columnWidths[0];
      const int stacked = l == LAYOUT_LIST ? n : n - 1;
      for (int i = 0; i < stacked; ++i) {
        FormComponent* k = frame->components.data[i];
        int cw = k->getWidth();
        if (l == LAYOUT_LIST) cw = cw == 0xFFFF ? inner : cw;
        else cw = cw == 0xFFFF || cw > col0 ? col0 : cw;
        layout(k, X + p, clampInto(0, cw, inner), childPath(i), out,
               child(i, innerTop + frame->getComponentsTop(i) - frame->scrollPos));
      }
      if (l == LAYOUT_LABEL_COLUMN && n > 0)
        layout(frame->components.data[n - 1], X + p + col0, clampInto(p + col0, frame->width - col0 - 2 * p, W),
               childPath(n - 1), out, child(n - 1, innerTop));
    } else if (l == LAYOUT_TWO_COLUMNS) {
      int colX[2], colW[2], x = 0;
      for (int i = 0; i < 2; ++i) {
        int w = frame->columnWidths[i] == -1 ? inner / 2 : frame->columnWidths[i];
        if (x >= inner) w = 0;
        else if (x + w > inner) w = inner - x;
        colX[i] = x;
        colW[i] = w;
        x += w;
      }
      for (int i = 0; i < n; ++i) {
        FormComponent* k = frame->components.data[i];
        const int cw = k->getWidth() == 0xFFFF ? colW[i % 2] : k->getWidth() < colW[i % 2] ? k->getWidth() : colW[i % 2];
        layout(k, X + p + colX[i % 2], clampInto(colX[i % 2], cw, inner), childPath(i), out,
               child(i, innerTop + frame->getColumnsTop(2, i) - frame->scrollPos));
      }
    }
    return;
  }
  auto row = [&](auto* r) {
    const int def = W / (r->slotCount > 0 ? r->slotCount : 1);
    int x = 0;
    for (int i = 0; i < r->childCount; ++i) {
      int w = r->slotWidths[i] == -1 ? def : r->slotWidths[i];
      if (x + w > W) w = W - x;
      if (w < 0) w = 0;
      const int rowHeight = int(r->getHeight());
      layout(r->children[i], X + x, clampInto(x, w, W), childPath(i), out,
             within(v, v.y + r->padding, rowHeight - 2 * r->padding, v.y + r->padding,
                    v.y + rowHeight - r->padding));
      x += w;
    }
  };
  if (auto* r = dynamic_cast<SlotRow<4>*>(c)) row(r);
  else if (auto* r8 = dynamic_cast<SlotRow<8>*>(c)) row(r8);
}

// Every component of the top form with its width, as FormManager::redraw places them.
inline std::vector<Box> boxes(Form* f) {
  std::vector<Box> out;
  const int area = clampInto(f->left, f->width, Display::kWidth);
  if (f->firstRow) layout(f->firstRow, f->left + 5, clampInto(f->left + 5, f->width - 10, Display::kWidth), "row", &out);
  if (f->content) {
    FormComponent* c = f->content;
    layout(c, f->contentLeft, clampInto(f->contentLeft, f->width, area), "content", &out,
           {f->contentTop, int(c->getHeight()), f->contentTop > 0 ? f->contentTop : 0, int(f->height)});
  }
  return out;
}

// The pixels of a component drawn alone in a box at the screen's top left corner, focused or
// not; the screen's pixels there are put back afterwards.
inline std::string drawnAlone(FormComponent* c, int w, int h, bool focused) {
  FormManager* fm = FormManager::instance(nullptr);
  Display* display = fm->root.display;
  uint8_t* buffer = display->getFrameBuffer();
  w = w < Display::kWidth ? w : Display::kWidth;
  h = h < Display::kHeight ? h : Display::kHeight;
  std::string saved;
  for (int y = 0; y < h; ++y) saved.append(reinterpret_cast<char*>(buffer + y * Display::kStride), size_t(w) * 3);
  const uint32_t savedColor = display->getColor();
  const uint8_t savedFlags = c->flags;
  c->setFlag(FormComponent::FOCUSED, focused);
  DisplayAdapter root(display);
  DisplayAdapter box(&root);
  box.setDimensions(0, 0, uint16_t(w), uint16_t(h));
  box.setColor(GetColor(0));
  box.filledRectangle(0, 0, unsigned(w), unsigned(h));
  c->printComponent(&box, focused);
  c->flags = savedFlags;
  std::string pixels;
  for (int y = 0; y < h; ++y) {
    pixels.append(reinterpret_cast<char*>(buffer + y * Display::kStride), size_t(w) * 3);
    memcpy(buffer + y * Display::kStride, saved.data() + size_t(y) * w * 3, size_t(w) * 3);
  }
  display->setColor(savedColor);
  return pixels;
}

// The pixels a drawing changed in a screen area first filled with a colour no drawing uses,
// one flag a pixel of the area; the screen's pixels are put back.
struct Ink {
  int width = 0, height = 0;
  std::vector<uint8_t> set;
  bool at(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && set[size_t(y) * width + x]; }
  bool any() const {
    for (uint8_t s : set)
      if (s) return true;
    return false;
  }
};

template <typename Draw>
Ink drawnOver(int ax, int ay, int w, int h, Draw draw) {
  Ink ink;
  if (ax < 0 || ay < 0 || w <= 0 || h <= 0) return ink;
  w = ax + w <= Display::kWidth ? w : Display::kWidth - ax;
  h = ay + h <= Display::kHeight ? h : Display::kHeight - ay;
  if (w <= 0 || h <= 0) return ink;
  FormManager* fm = FormManager::instance(nullptr);
  Display* display = fm->root.display;
  uint8_t* buffer = display->getFrameBuffer();
  static constexpr uint8_t kMark[3] = {1, 2, 3};
  auto row = [&](int y) { return buffer + size_t(ay + y) * Display::kStride + size_t(ax) * 3; };
  std::string saved;
  for (int y = 0; y < h; ++y) {
    saved.append(reinterpret_cast<char*>(row(y)), size_t(w) * 3);
    for (int x = 0; x < w; ++x) memcpy(row(y) + 3 * x, kMark, 3);
  }
  const uint32_t savedColor = display->getColor();
  draw();
  ink.width = w;
  ink.height = h;
  ink.set.assign(size_t(w) * h, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) ink.set[size_t(y) * w + x] = memcmp(row(y) + 3 * x, kMark, 3) != 0;
    memcpy(row(y), saved.data() + size_t(y) * w * 3, size_t(w) * 3);
  }
  display->setColor(savedColor);
  return ink;
}

// What the form draws itself over its content area (printForm, where the form stack has it
// draw), in the area's own coordinates.
inline Ink formInk(Form* f) {
  FormManager* fm = FormManager::instance(nullptr);
  Form* header = fm->getHeader();
  const int y0 = f->top + (header ? header->top + header->height : 0);
  const int d = (f->title ? Form::kTitleHeight : 0) + (f->firstRow ? int(f->firstRow->getHeight()) : 0);
  DisplayAdapter root(fm->root.display);
  DisplayAdapter area(&root);
  area.setDimensions(f->left, int16_t(y0 + d), f->width, f->height);
  DisplayAdapter surface(&area);
  return drawnOver(area.absX, area.absY, area.width, area.height, [&] {
    Form::setColor(&area, ColorRole(1));
    f->printForm(&surface);
  });
}

// The box around the ink of a component's text, drawn alone in a box w by h, in the
// component's coordinates: [x0, x1) x [y0, y1); false when the text leaves no ink.
struct InkBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
inline bool textInk(FormComponent* c, const PlacedText& t, int w, int h, InkBox* out) {
  const uint8_t savedFlags = c->flags;
  c->setFlag(FormComponent::FOCUSED, false);
  const Ink ink = drawnOver(0, 0, w, h, [&] {
    FormManager* fm = FormManager::instance(nullptr);
    DisplayAdapter root(fm->root.display);
    DisplayAdapter box(&root);
    box.setDimensions(0, 0, uint16_t(w), uint16_t(h));
    c->printComponent(&box, false);
  });
  c->flags = savedFlags;
  *out = {ink.width, ink.height, -1, -1};
  const int from = t.x > 0 ? t.x : 0, to = t.x + t.width < ink.width ? t.x + t.width : ink.width;
  for (int y = 0; y < ink.height; ++y)
    for (int x = from; x < to; ++x)
      if (ink.at(x, y)) {
        out->x0 = x < out->x0 ? x : out->x0;
        out->x1 = x + 1 > out->x1 ? x + 1 : out->x1;
        out->y0 = y < out->y0 ? y : out->y0;
        out->y1 = y + 1 > out->y1 ? y + 1 : out->y1;
      }
  return out->x1 > out->x0 && out->y1 > out->y0;
}

// The texts of the content's rows that a line or picture of the form's own crosses where the
// rows stand now (the list scrolled or not): component name and text.
inline std::vector<std::pair<const Box*, std::string>> crossedTexts(Form* f, const std::vector<Box>& all) {
  std::vector<std::pair<const Box*, std::string>> out;
  if (!f->content || (f->formFlags & Form::CONTENT_OPAQUE)) return out;
  const Ink ink = formInk(f);
  if (!ink.any()) return out;
  for (const Box& b : all) {
    const int top = b.y > b.clipTop ? b.y : b.clipTop;
    const int bottom = b.y + b.height < b.clipBottom ? b.y + b.height : b.clipBottom;
    if (b.height <= 0 || b.width <= 0 || top >= bottom) continue;
    PlacedText t;
    if (!place(b.component, b.width, &t) || t.width == 0) continue;
    // Only a box with some of the form's ink in it is drawn alone.
    bool near = false;
    for (int y = top; y < bottom && !near; ++y)
      for (int x = b.x; x < b.x + b.width && !near; ++x) near = ink.at(x, y);
    InkBox text;
    if (!near || !textInk(b.component, t, b.width, b.height, &text)) continue;
    bool crossed = false;
    for (int y = text.y0; y < text.y1 && !crossed; ++y) {
      if (b.y + y < top || b.y + y >= bottom) continue;
      for (int x = text.x0; x < text.x1 && !crossed; ++x) crossed = ink.at(b.x + x, b.y + y);
    }
    if (crossed) out.emplace_back(&b, t.text);
  }
  return out;
}

// The form's title where the form draws it (clear of the help mark), and the captions
// of its soft keys, each centred in its key's box.
inline std::vector<std::pair<std::string, PlacedText>> formTexts(Form* f) {
  std::vector<std::pair<std::string, PlacedText>> out;
  const int area = clampInto(f->left, f->width, Display::kWidth);
  if (f->title) {
    PlacedText t;
    t.text = f->title->data;
    t.width = widthOf(FONT_19x22_BOLD, t.text.c_str());
    const bool helpIcon = !uiHooks().chineseLanguage() && f->help != 0;
    t.x = Form::titleX(area, t.width, helpIcon);
    t.right = area;
    if (helpIcon) t.icons.push_back({area - Images::Help.width - 5, area - 5});
    out.emplace_back("title", t);
  }
  if (!(f->formFlags & Form::BUTTONS_SHOWN)) return out;
  for (int i = 0; i < 5; ++i) {
    const uint32_t kind = f->buttons[i].kind;
    const auto* caption = static_cast<const String*>(f->buttons[i].caption);
    if (kind < KEY_TEXT || kind > KEY_TEXT_INACTIVE || !caption) continue;
    PlacedText t;
    t.text = caption->data;
    t.width = widthOf(FONT_19x22_BOLD, caption->data);
    t.x = 32 - t.width / 2;
    t.right = i == 4 ? 64 : 62;
    out.emplace_back("soft key F" + std::to_string(i + 1), t);
  }
  return out;
}

// A row of labels that takes no focus is the heading of the focusable rows after it (across
// spacers). The heading shows whole whenever the first of them shows, where its frame's scroll
// settles; each value stands in its heading's column (under the heading's text, or the middle
// of each text in the other's cell): cell by cell when both rows have as many of the same widths, else their fixed cells of
// the same width from the right. Lists only: the cells of a frame of columns stand side by side.
struct ListBreach {
  std::string component, text, kind;
};

// A row's cells, whichever its number of slots.
struct RowCells {
  FormComponent* row = nullptr;
  int count = 0;
  FormComponent* const* children = nullptr;
  const int16_t* widths = nullptr;
};

inline bool rowCells(FormComponent* c, RowCells* out) {
  if (auto* r = dynamic_cast<SlotRow<4>*>(c)) *out = {c, r->childCount, r->children, r->slotWidths};
  else if (auto* r8 = dynamic_cast<SlotRow<8>*>(c)) *out = {c, r8->childCount, r8->children, r8->slotWidths};
  else return false;
  return true;
}

inline std::vector<std::pair<int, int>> columnPairs(const RowCells& heading, const RowCells& row) {
  std::vector<std::pair<int, int>> pairs;
  bool alike = heading.count == row.count;
  for (int i = 0; alike && i < row.count; ++i) alike = heading.widths[i] == row.widths[i];
  if (alike) {
    for (int i = 0; i < row.count; ++i) pairs.emplace_back(i, i);
    return pairs;
  }
  for (int h = heading.count - 1, r = row.count - 1; h >= 0 && r >= 0; --h, --r) {
    while (h >= 0 && heading.widths[h] == -1) --h;
    while (r >= 0 && row.widths[r] == -1) --r;
    if (h < 0 || r < 0 || heading.widths[h] != row.widths[r]) break;
    pairs.emplace_back(h, r);
  }
  return pairs;
}

inline void listBreachesOf(Frame* frame, const std::vector<Box>& all, std::vector<ListBreach>* out) {
  auto boxOf = [&](FormComponent* c) -> const Box* {
    for (const Box& b : all)
      if (b.component == c) return &b;
    return nullptr;
  };
  const int n = frame->count();
  const int view = int(frame->height) - 2 * frame->padding;
  for (int i = 0; i < n; ++i) {
    RowCells heading;
    if (!rowCells(frame->components.data[i], &heading) || !heading.row->isVisible() || heading.row->isFocusable())
      continue;
    std::string labels;
    for (int k = 0; k < heading.count; ++k)
      if (auto* l = dynamic_cast<Label*>(heading.children[k]))
        if (l->label.length) labels += (labels.empty() ? "" : " ") + std::string(l->label.data);
    const Box* headingBox = boxOf(heading.row);
    if (labels.empty() || !headingBox) continue;
    std::vector<RowCells> rows;
    int first = -1;
    for (int k = i + 1; k < n; ++k) {
      FormComponent* next = frame->components.data[k];
      if (!next->isVisible()) continue;
      RowCells row;
      if (!rowCells(next, &row)) {
        if (dynamic_cast<Spacer*>(next)) continue;
        break;
      }
      if (!next->isFocusable()) break;
      if (first < 0) first = k;
      rows.push_back(row);
    }
    if (rows.empty()) continue;
    if (view > 0) {
      const int top = frame->getComponentsTop(i), bottom = top + heading.row->getHeight();
      const int firstTop = frame->getComponentsTop(first), firstBottom = firstTop + rows.front().row->getHeight();
      const int from = frame->scrollTarget, to = frame->scrollTarget + view;
      if (firstTop < to && firstBottom > from && (top < from || bottom > to)) {
        out->push_back({formwalk::className(heading.row, typeid(*heading.row)) + " " + headingBox->path, labels,
                        "heading out of view"});
        continue;
      }
    }
    for (const RowCells& row : rows) {
      for (const auto& [h, v] : columnPairs(heading, row)) {
        FormComponent* headCell = heading.children[h];
        FormComponent* cell = row.children[v];
        const Box* hb = boxOf(headCell);
        const Box* vb = boxOf(cell);
        PlacedText ht, vt;
        if (!hb || !vb || !place(headCell, hb->width, &ht) || !place(cell, vb->width, &vt)) continue;
        if (ht.width == 0 || vt.width == 0) continue;
        const int headLeft = hb->x + ht.x, valueLeft = vb->x + vt.x;
        const int headMiddle = headLeft + ht.width / 2, valueMiddle = valueLeft + vt.width / 2;
        if (valueLeft < headLeft + ht.width && headLeft < valueLeft + vt.width) continue;
        if (valueMiddle >= hb->x && valueMiddle < hb->x + hb->width && headMiddle >= vb->x &&
            headMiddle < vb->x + vb->width)
          continue;
        out->push_back({formwalk::className(cell, typeid(*cell)) + " " + vb->path, vt.text + " | " + ht.text,
                        "off its heading's column"});
      }
    }
  }
}

// A list at rest scrolled to its end shows no sliver of a row at its top: the row its window's
// top edge falls in, unless that row holds the focus (one taller than the window).
inline void slicedRowsOf(Frame* frame, const std::vector<Box>& all, std::vector<ListBreach>* out) {
  const int top = frame->scrollPos;
  const int end = frame->getComponentsHeight() - (int(frame->height) - 2 * frame->padding);
  if (top <= 0 || top < end || frame->scrollPos != frame->scrollTarget) return;
  for (int i = 0; i < frame->count(); ++i) {
    FormComponent* row = frame->components.data[i];
    const int y = frame->getComponentsTop(i), h = int(row->getHeight());
    if (y >= top) break;
    if (y + h <= top || row == frame->getComponent(frame->focusedIndex)) continue;
    std::string path;
    for (const Box& b : all)
      if (b.component == row) path = b.path;
    out->push_back({formwalk::className(row, typeid(*row)) + " " + path, "", "cut at the list's top"});
  }
}

inline std::vector<ListBreach> listBreaches(const std::vector<Box>& all) {
  std::vector<ListBreach> out;
  for (const Box& b : all)
    if (auto* frame = dynamic_cast<Frame*>(b.component))
      if (frame->layout() == LAYOUT_LIST) {
        listBreachesOf(frame, all, &out);
        slicedRowsOf(frame, all, &out);
      }
  return out;
}

inline std::string oneLine(std::string text) {
  for (char& ch : text)
    if (ch == '\t' || ch == '\n' || ch == '\r') ch = ' ';
  return text;
}

// Collects the breaches of the frames it is given.
class Checker {
public:
  void operator()(const formwalk::DrawnFrame& frame) {
    const std::vector<Box> all = boxes(frame.formObject);
    std::string focusPath;
    FormComponent* focused = frame.formObject->content ? formwalk::focusPath(frame.formObject->content, &focusPath) : nullptr;
    for (const auto& [name, text] : formTexts(frame.formObject)) {
      const std::string why = fault(text);
      if (!why.empty()) add(frame, name, text.text, why);
    }
    for (const Box& b : all) {
      FormComponent* c = b.component;
      const std::string name = formwalk::className(c, typeid(*c)) + " " + b.path;
      PlacedText text;
      if (place(c, b.width, &text)) {
        const std::string why = fault(text);
        if (!why.empty()) add(frame, name, text.text, why);
      }
      if (auto* picture = dynamic_cast<Bitmapbox*>(c))
        if (!(picture->pictureFlags & Bitmapbox::BUILT_IN) && picture->loadResult != 0)
          add(frame, name, picture->fileName.data, "picture missing");
      if (c == focused && c->isFocusable() && !dynamic_cast<Frame*>(c) && b.width > 0 && c->getHeight() > 0 &&
          focusChecked_.insert(frame.form + " " + name).second &&
          drawnAlone(c, b.width, c->getHeight(), true) == drawnAlone(c, b.width, c->getHeight(), false))
        add(frame, name, "", "focus not marked");
    }
    for (const ListBreach& b : listBreaches(all)) add(frame, b.component, b.text, b.kind);
    Form* f = frame.formObject;
    if (f->content && f->contentTop + int(f->content->getHeight()) > int(f->height))
      add(frame, "Frame content", "", "under the soft keys");
    for (const auto& [b, text] : crossedTexts(f, all))
      add(frame, formwalk::className(b->component, typeid(*b->component)) + " " + b->path, text,
          "crossed by the form's drawing");
  }

  const std::set<std::string>& breaches() const { return breaches_; }

private:
  void add(const formwalk::DrawnFrame& frame, const std::string& component, const std::string& text,
           const std::string& kind) {
    breaches_.insert(oneLine(frame.form) + "\t" + oneLine(component) + "\t" + frame.language + "\t" +
                     oneLine(text) + "\t" + kind);
  }

  std::set<std::string> breaches_;
  std::set<std::string> focusChecked_;
};

// The known breaches of a list file, one a line; none when the file is missing.
inline std::set<std::string> readKnown(const std::string& path) {
  std::set<std::string> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) out.insert(line);
  return out;
}

inline bool writeKnown(const std::string& path, const std::set<std::string>& lines) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines) out << line << "\n";
  return bool(out);
}

}  // namespace layoutcheck
