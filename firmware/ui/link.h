// Focusable text items: a one-line link that fires its change callback on Enter, and a menu
// entry (a rounded button with an icon, a title and an optional subtitle) that opens a form.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "ui/component.h"
#include "ui/fonttypes.h"
#include "ui/theme.h"

class Form;
struct Image;

// Creates the form a menu entry opens; called with null.
typedef Form* (*FormFactory)(void* context);

class LinkSmall : public FormComponent {
public:
  enum : int32_t { ALIGN_LEFT = 1, ALIGN_RIGHT = 2 };
  enum : uint8_t {
    MARKER_FORWARD = 0x1,  // the text ended in ">>": drawn at the right edge
    MARKER_BACK = 0x2,     // the text begins with "<<" (kept in the text)
  };

  String text;
  Font_Enum font;
  int32_t alignment;
  uint8_t markers = 0;

  LinkSmall(const String& text, bool right, int16_t margin, Font_Enum font);
  LinkSmall(const char* text, bool right, int16_t margin, Font_Enum font);

  // Reads the markers of the text and strips a trailing ">>".
  void checkLinks();

  int16_t componentHeight() const override;
  void printComponent(DisplayAdapter* surface, bool focused) override;
  bool buttonClicked(ButtonCode code, int count) override;
};

class Link : public FormComponent {
public:
  static constexpr int16_t kMargin = 10;

  String title;
  String subtitle;
  VectorIcon icon;
  FormFactory factory;
  const Image* picture;  // not owned

  Link(const String& title, FormFactory factory, const Image* picture);
  Link(const char* title, FormFactory factory, const Image* picture);
  Link(const String& title, const String& subtitle, FormFactory factory, VectorIcon icon);

  int16_t componentHeight() const override;
  void printComponent(DisplayAdapter* surface, bool focused) override;
  // Enter opens the factory's form, runs it until it closes, then calls the change callback.
  bool buttonClicked(ButtonCode code, int count) override;
};
