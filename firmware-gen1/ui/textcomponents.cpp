/*
 * Draws the simple text, link and button components and handles ENTER on them. Each print method
 * returns at once when hidden, then picks colours and the highlighted font from the focus state
 * and places its text within the adapter's width. Each buttonClicked reacts to ENTER alone and
 * ends by returning the focus. In between, a link or text box opens a form through FormManager,
 * while a button passes the click to its parent, which is expected to reach Buttonbox::check.
 */
#include "ui/textcomponents.h"

#include "runtime/colorprofile.h"
#include "ui/formmanager.h"
#include "ui/formtextbox.h"
#include "ui/images.h"

namespace {

uint16_t fontHeight(Font_Enum font) { return uint16_t(Font::getFontHeight(font)); }

int textWidth(Font_Enum font, const String& text) {
  return Font::getFontWidth(font, text.data, -1);
}

// The font with the highlight bit, or without it.
Font_Enum styled(Font_Enum font, bool highlighted) {
  return Font_Enum(highlighted ? font | 8 : font & ~8);
}

// Label placement shared by the plain and the formatted label.
void printAligned(FormComponent* c, DisplayAdapter* a, const String& text, Font_Enum font,
                  uint8_t align, bool focused) {
  // On an adapter 200 wide, with padding 10 and a text 60 wide, x is 10 by default, 130
  // right-aligned and 70 centred. The right flag wins if both are set.
  const int w = textWidth(font, text);
  int x = c->padding;
  if (align & Label::ALIGN_RIGHT)
    x = a->width - c->padding - w;
  else if (align & Label::ALIGN_CENTRE)
    x = (a->width - w) / 2;
  const int y = (c->getHeight() - Font::getFontHeight(font)) / 2;
  a->setColor(GetColor(focused ? 3 : 1));
  a->string(x, y, const_cast<String&>(text), styled(font, focused));
}

// ENTER on a text: the focus goes back up; the key is handled.
bool enterReturns(FormComponent* c, ButtonCode code) {
  // Fires no callback and does not call preventDefault; the caller only learns that the key was
  // handled.
  if (code != BTN_ENTER) return false;
  c->returnFocus();
  return true;
}

}  // namespace

// ---- Label

Label::Label(const String& text, Font_Enum f) : FormComponent(false), label(text), font(f), align(0) {
  // 0xFFFF stands for the full width of the adapter.
  width = 0xFFFF;
  height = fontHeight(f);
  padding = 10;
}

Label::Label(const char* text, Font_Enum f) : Label(String(text), f) {}

Label::Label(const char* text, bool right, int16_t p, Font_Enum f) : Label(String(text), f) {
  // The padding is kept in 8 bits, so it has to lie within 0 to 255; 300 would become 44.
  padding = uint8_t(p);
  align = right ? ALIGN_RIGHT : 0;
}

void Label::setCenterAlignment(bool centre) {
  // Centring replaces the right flag, while switching it off clears the centre bit alone. A label
  // that was right-aligned before is therefore left-aligned afterwards.
  if (centre) align = ALIGN_CENTRE;
  else align &= uint8_t(~ALIGN_CENTRE);
}

void Label::printComponent(DisplayAdapter* a, bool focused) {
  if (!isVisible()) return;
  printAligned(this, a, label, font, align, focused);
}

bool Label::buttonClicked(ButtonCode code, int) { return enterReturns(this, code); }

// ---- LabelFormatted

LabelFormatted::LabelFormatted(const String& f, bool right, int16_t p, Font_Enum fn)
    : FormComponent(false), format(f), exprParser(nullptr), exprContext(nullptr), font(fn),
      align(right ? Label::ALIGN_RIGHT : 0) {
  width = 0xFFFF;
  height = fontHeight(fn);
  padding = uint8_t(p);
}

// Walks the format once with three states: TEXT copies characters, FIELD collects an expression up
// to the closing brace, and SUFFIX holds the value back until it is known whether an x follows. A
// field that is never closed adds nothing to the output.
void LabelFormatted::expand(String* out) {
  Expr expr(exprParser, exprContext);
  String field("");
  enum { TEXT, FIELD, SUFFIX } state = TEXT;
  int32_t value = 0;
  int digits = 0;
  auto appendDecimal = [&] { out->int2string(value, uint8_t(digits), 0, '.', false); };
  for (const char* p = format.data; *p; ++p) {
    const char c = *p;
    if (state == SUFFIX) {
      if (c >= '0' && c <= '9') {
        // A digit right after a field is always taken as the count and never printed as text. Only
        // the last one counts, so 12 after a field means 2.
        digits = c - '0';
        continue;
      }
      if (c == 'x' || c == 'X') {
        uint32_t v = uint32_t(value);
        // Keeps the low 4 bits per digit: with 2 digits, -1 becomes 0xFF. From 8 digits on the
        // full mask is used, because shifting a 32-bit value by 32 is undefined. Without a count
        // the value is not masked.
        if (digits) v &= digits >= 8 ? 0xFFFFFFFFu : (1u << (4 * digits)) - 1;
        out->hex2string(v, uint8_t(digits), true);
        state = TEXT;
        continue;
      }
      // No x followed, so the number is decimal. The current character is not consumed: it goes on
      // to the tests below and may open the next field.
      appendDecimal();
      state = TEXT;
    }
    if (state == FIELD) {
      if (c == '}') {
        value = expr.parseString(&field);
        digits = 0;
        state = SUFFIX;
      } else {
        field.append(c);
      }
      continue;
    }
    if (c == '{') {
      field.clear();
      state = FIELD;
    } else {
      out->append(c);
    }
  }
  // A format that ends right after a field or its count still has a value waiting.
  if (state == SUFFIX) appendDecimal();
}

void LabelFormatted::printComponent(DisplayAdapter* a, bool focused) {
  if (!isVisible()) return;
  String text("");
  // Expanded anew on each print, so the label follows the current values.
  expand(&text);
  printAligned(this, a, text, font, align, focused);
}

bool LabelFormatted::buttonClicked(ButtonCode code, int) { return enterReturns(this, code); }

// ---- Link

Link::Link(const String& text, int16_t w, FormFactory factory, const Image* i)
    : FormComponent(true), label(text), formFactory(factory), icon(i) {
  // A width of -1 turns into 0xFFFF here and so means full width.
  width = uint16_t(w);
  height = uint16_t(Font::getFontHeight(FONT_19x22_BOLD) + 4);
  padding = 10;
}

Link::Link(const char* text, int16_t w, FormFactory factory, const Image* i)
    : Link(String(text), w, factory, i) {}

// Ignores the focus passed in and asks the component itself, so a focused container alone does not
// highlight the link.
void Link::printComponent(DisplayAdapter* a, bool) {
  if (!isVisible()) return;
  const bool focused = isFocused();
  const int w = width == 0xFFFF ? a->width : width;
  if (focused) {
    a->setColor(GetColor(2));
    // One row short, which leaves the bottom row to the separating line.
    a->filledRectangle(0, 0, unsigned(w), unsigned(height - 1));
    a->setColor(GetColor(3));
  } else {
    a->setColor(GetColor(1));
  }
  int x = padding / 2;
  if (icon) {
    a->bitmap(*icon, padding / 2, (height - icon->height) / 2, 0);
    x = padding / 2 + padding / 2 + icon->width;
  }
  a->string(x, 2, label, styled(FONT_19x22_BOLD, focused));
  if (focused && !formFactory) a->filledRectangle(a->width - 15, height / 2 - 5, 10, 10);
  a->setColor(GetColor(6));
  a->line(0, height - 1, a->width - 1, height - 1);
}

// The callback is fired only when there is a factory, and after the new form was handed to the
// manager. Without a factory ENTER just returns the focus.
bool Link::buttonClicked(ButtonCode code, int) {
  if (code != BTN_ENTER) return false;
  if (formFactory) {
    FormManager::instance(nullptr)->addForm(formFactory(nullptr), true);
    fireCallback();
  }
  returnFocus();
  return true;
}

// ---- LinkSmall

LinkSmall::LinkSmall(const String& text, int16_t w, Font_Enum f)
    : FormComponent(true), label(text), font(f), linkFlags(0) {
  width = uint16_t(w);
  height = fontHeight(f);
  padding = 10;
  // Takes the arrow marks out of the text before the first print. setLabel does not do this, so a
  // new text with marks needs another checkLinks call.
  checkLinks();
}

LinkSmall::LinkSmall(const char* text, int16_t w, bool right, int16_t p, Font_Enum f)
    : LinkSmall(String(text), w, f) {
  padding = uint8_t(p);
  setAlignment(right);
}

void LinkSmall::setAlignment(bool right) {
  linkFlags = uint8_t(right ? linkFlags | ALIGN_RIGHT : linkFlags & ~ALIGN_RIGHT);
}

// Replaces both link flags and keeps the alignment.
void LinkSmall::setLinks(bool left, bool right) {
  linkFlags = uint8_t(linkFlags & ALIGN_RIGHT);
  if (left) linkFlags |= LINK_LEFT;
  if (right) linkFlags |= LINK_RIGHT;
}

// Derives both flags from the text alone. Since a trailing mark is cut, a second call on the same
// label finds none and clears LINK_RIGHT. A leading mark stays in the text.
void LinkSmall::checkLinks() {
  linkFlags &= uint8_t(~(LINK_LEFT | LINK_RIGHT));
  const char* p = label.data;
  while (*p == ' ') ++p;
  if (p[0] == '<' && p[1] == '<') linkFlags |= LINK_LEFT;
  const int n = label.length;
  if (n >= 2 && label.data[n - 2] == '>' && label.data[n - 1] == '>') {
    linkFlags |= LINK_RIGHT;
    // The test above uses the length in bytes, but the cut is given in characters, which differ
    // once the label holds multi-byte text.
    label.paddingTo(label.utfSize() - 2, true, ' ');
  }
}

void LinkSmall::printComponent(DisplayAdapter* a, bool focused) {
  if (!isVisible()) return;
  // Room kept at the right edge for the arrow mark. If one ">" is 6 wide, that is 15, or 30 on an
  // adapter wider than 200.
  int b = 0;
  if (linkFlags & LINK_RIGHT) {
    b = 2 * Font::getFontWidth(font, ">", -1) + 3;
    if (a->width > 200) b *= 2;
  }
  const int tw = textWidth(font, label);
  const int x = (linkFlags & ALIGN_RIGHT) ? a->width - padding - b - tw : padding;
  const int y = (height - Font::getFontHeight(font)) / 2;
  bool highlighted = false;
  // The link's own focus draws a bar behind the text; focus that is only passed in changes just
  // the colour and the font.
  if (isFocused()) {
    const int w = width == 0xFFFF ? a->width : width;
    a->setColor(GetColor(2));
    a->filledRectangle(0, 0, unsigned(w), height);
    a->setColor(GetColor(3));
    highlighted = true;
  } else if (focused) {
    a->setColor(GetColor(3));
    highlighted = true;
  } else {
    a->setColor(GetColor(1));
  }
  a->string(x, y, label, styled(font, highlighted));
  if (linkFlags & LINK_RIGHT) a->string(a->width - b, y, ">>", styled(font, highlighted));
}

bool LinkSmall::buttonClicked(ButtonCode code, int) {
  if (code != BTN_ENTER) return false;
  fireCallback();
  returnFocus();
  return true;
}

// ---- Textbox

Textbox::Textbox(const String& t, int16_t maxLen, Font_Enum f)
    : FormComponent(true), font(f), text(t), maxLength(maxLen) {
  width = 0xFFFF;
  height = fontHeight(f);
  padding = 10;
}

Textbox::Textbox(int16_t maxLen, Font_Enum f) : Textbox(String(""), maxLen, f) {}

void Textbox::printComponent(DisplayAdapter* a, bool focused) {
  if (!isVisible()) return;
  a->setColor(GetColor(focused ? 3 : 1));
  // Right edge of the text. With width 200 and padding 10 the icon stands at 179 and the text ends
  // at 174; a box that cannot take the focus has no icon and ends at 190.
  int end;
  if (isFocusable()) {
    const int iconX = a->width - 16 - padding / 2;
    a->bitmap(Images::EditIcon, iconX, Font::getFontHeight(font) / 2 - 8, 0);
    end = iconX - padding / 2;
  } else {
    end = a->width - padding;
  }
  if (end < 0) end = 0;
  DisplayAdapter area(a);
  area.setDimensions(0, 0, uint16_t(end), a->height);
  const int tw = textWidth(font, text);
  area.string(tw > end ? 0 : end - tw, 0, text, styled(font, focused));
}

bool Textbox::buttonClicked(ButtonCode code, int) {
  if (code != BTN_ENTER) return false;
  // The form receives a pointer to this box's own text, so the box has to outlive the form's use
  // of it.
  FormManager::instance(nullptr)->addForm(new FormTextbox(&text, maxLength, false), true);
  fireCallback();
  returnFocus();
  preventDefault();
  return true;
}

// ---- Buttonbox

Buttonbox::Buttonbox(const Image* i)
    : FormComponent(true), font(0), caption(nullptr), image(i), selected(0), toggle(0) {
  width = 0xFFFF;
  height = uint16_t(i ? i->height + 4 : 0);
  padding = 10;
}

Buttonbox::Buttonbox(const String& text, const Image* i, Font_Enum f)
    : FormComponent(true), font(f), caption(new String(text)), image(i), selected(0), toggle(0) {
  width = 0xFFFF;
  height = uint16_t(Font::getFontHeight(f) + 4 + (i ? i->height : 0));
  padding = 10;
}

// The caption was allocated by the constructor or is null, and deleting null does nothing. The
// image is not owned.
Buttonbox::~Buttonbox() { delete caption; }

void Buttonbox::printComponent(DisplayAdapter* a, bool focused) {
  if (!isVisible()) return;
  const int W = a->width, H = height;
  if (!selected) {
    a->setColor(GetColor(focused ? 3 : 1));
  } else if (focused) {
    a->setColor(GetColor(3));
  } else {
    a->setColor(GetColor(4));
    a->filledRectangle(2, 2, unsigned(W - 4), unsigned(H - 4));
    a->setColor(GetColor(5));
  }
  const bool lit = selected || focused;
  int start = 2;
  if (caption) {
    const Font_Enum f = styled(Font_Enum(font & ~16), lit);
    a->string((W - textWidth(font, *caption)) / 2, 2, *caption, f);
    start = Font::getFontHeight(font) + 2;
  }
  if (image) {
    // With the height set by the constructors the room is the image height plus 2, so the image
    // starts directly at start.
    const int room = H - start;
    const int y = image->height > room ? start + (room - image->height) / 2 : start;
    a->bitmap(*image, (W - image->width) / 2, y, Font_Enum(lit ? 8 : 0));
  }
  if (focused && selected) a->invertedRectangle(1, 1, unsigned(W - 2), unsigned(H - 2));
}

bool Buttonbox::buttonClicked(ButtonCode code, int) {
  if (code != BTN_ENTER) return false;
  // selected is not changed here but in check, reached through the parent. Without a parent ENTER
  // only returns the focus.
  if (parent) parent->check(this);
  returnFocus();
  preventDefault();
  return true;
}

// A toggle button flips on its own click and ignores clicks on others. A radio button switches on
// when clicked, stays on if clicked again, and switches off when another one is clicked. The
// callback is fired only when selected changes, so moving from one radio button to another fires
// it on both.
void Buttonbox::check(FormComponent* clicked) {
  if (clicked == this) {
    if (toggle) {
      selected = !selected;
      fireCallback();
    } else if (!selected) {
      selected = 1;
      fireCallback();
    }
  } else if (!toggle && selected) {
    selected = 0;
    fireCallback();
  }
}
