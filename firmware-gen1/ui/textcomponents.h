// The simplest leaf components: static and formatted texts, links that open forms, small
// links with arrow marks, a text field edited in the text-entry form and a push button with
// radio or toggle behaviour.
#pragma once

#include "runtime/expr.h"
#include "runtime/fwstring.h"
#include "ui/form.h"
#include "ui/formcomponent.h"

class Label : public FormComponent {
public:
  enum : uint8_t { ALIGN_RIGHT = 1, ALIGN_CENTRE = 2 };
  String label;
  Font_Enum font;
  uint8_t align;

  Label(const String& text, Font_Enum font);
  Label(const char* text, Font_Enum font);
  Label(const char* text, bool right, int16_t padding, Font_Enum font);
  void setAlignment(bool right) { align = uint8_t(right ? align | ALIGN_RIGHT : align & ~ALIGN_RIGHT); }
  void setCenterAlignment(bool centre);
  void setLabel(const char* text) { label.assign(text); }
  void setLabel(const String& text) { label.assign(text); }
  void printComponent(DisplayAdapter* adapter, bool focused) override;
  bool buttonClicked(ButtonCode code, int count) override;
};

// A text with fields {expression} followed by an optional digit count and "x" (hexadecimal).
class LabelFormatted : public FormComponent {
public:
  String format;
  Expr::Resolver exprParser;
  void* exprContext;
  Font_Enum font;
  uint8_t align;

  LabelFormatted(const String& format, bool right, int16_t padding, Font_Enum font);
  void setExprParser(Expr::Resolver resolver, void* context) {
    exprParser = resolver;
    exprContext = context;
  }
  // The format with every field replaced by its value.
  void expand(String* out);
  void printComponent(DisplayAdapter* adapter, bool focused) override;
  bool buttonClicked(ButtonCode code, int count) override;
};

typedef Form* (*FormFactory)(void*);

class Link : public FormComponent {
public:
  String label;
  FormFactory formFactory;
  const Image* icon;

  Link(const char* text, int16_t width, FormFactory factory = nullptr, const Image* icon = nullptr);
  Link(const String& text, int16_t width, FormFactory factory = nullptr,
       const Image* icon = nullptr);
  void printComponent(DisplayAdapter* adapter, bool focused) override;
  bool buttonClicked(ButtonCode code, int count) override;
};

class LinkSmall : public FormComponent {
public:
  enum : uint8_t { ALIGN_RIGHT = 1, LINK_RIGHT = 2, LINK_LEFT = 4 };
  String label;
  Font_Enum font;
  uint8_t linkFlags;

  LinkSmall(const String& text, int16_t width, Font_Enum font);
  LinkSmall(const char* text, int16_t width, bool right, int16_t padding, Font_Enum font);
  void setAlignment(bool right);
  void setLinks(bool left, bool right);
  void setLabel(const char* text) { label.assign(text); }
  // Arrow marks: a leading "<<" sets the left flag, a trailing ">>" the right one (and is cut).
  void checkLinks();
  void printComponent(DisplayAdapter* adapter, bool focused) override;
  bool buttonClicked(ButtonCode code, int count) override;
  uint16_t getHeight() override { return isVisible() ? height : 0; }
};

class Textbox : public FormComponent {
public:
  Font_Enum font;
  String text;
  int16_t maxLength;

  Textbox(const String& text, int16_t maxLength, Font_Enum font);
  Textbox(int16_t maxLength, Font_Enum font);
  String* getValue() { return &text; }
  void printComponent(DisplayAdapter* adapter, bool focused) override;
  bool buttonClicked(ButtonCode code, int count) override;
};

class Buttonbox : public FormComponent {
public:
  Font_Enum font;
  String* caption;  // owned; null for a picture button
  const Image* image;
  uint8_t selected;
  uint8_t toggle;   // 1: a stand-alone on/off button; 0: one of a radio group

  explicit Buttonbox(const Image* image);
  Buttonbox(const String& caption, const Image* image, Font_Enum font);
  ~Buttonbox() override;
  void printComponent(DisplayAdapter* adapter, bool focused) override;
  bool buttonClicked(ButtonCode code, int count) override;
  void check(FormComponent* clicked) override;
};
