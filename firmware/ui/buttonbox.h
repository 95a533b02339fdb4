// Simple leaves of a form: a push button (radio group or toggle inside a row) with a caption
// and/or a small picture, a picture box (built-in, 1-bit BMP, or colour JPEG/PNG loaded when
// first drawn and released while hidden), and empty room that can stretch in a row.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "runtime/media.h"
#include "ui/component.h"
#include "ui/fonttypes.h"

struct Image;

class Buttonbox : public FormComponent {
public:
  enum : int32_t { ALIGN_CENTRED = 0, ALIGN_LEFT = 1, ALIGN_RIGHT = 2 };

  Font_Enum font;
  String* caption;        // owned, may be null
  const Image* picture;   // not owned, may be null
  uint8_t selected = 0;
  uint8_t toggle = 0;
  int32_t alignment = ALIGN_CENTRED;
  Delegate<void()> clickAction;

  // Takes ownership of the caption.
  Buttonbox(String* caption, const Image* picture, Font_Enum font);
  ~Buttonbox() override;

  int16_t componentWidth() const override;
  int16_t componentHeight() const override;
  void printComponent(DisplayAdapter* surface, bool focused) override;
  bool buttonClicked(ButtonCode code, int count) override;
  // Radio and toggle state when a button of the same row (null: not this one) was clicked.
  void check(FormComponent* clicked) override;

private:
  int blockX(int m, int blockWidth, int itemWidth) const;
  void changed();
};

class Bitmapbox : public FormComponent {
public:
  enum : uint8_t { COLOUR = 0x1, BUILT_IN = 0x2 };

  Font_Enum font;
  String name;
  Image* bitmap = nullptr;  // 1-bit picture, or the built-in one
  int32_t loadResult = 0;   // non-zero: the last load failed and is not retried
  uint8_t options = 0;
  Media::MediaImage colour;

  Bitmapbox(const String& name, bool colour, Font_Enum font);
  Bitmapbox(const char* name, bool colour, Font_Enum font);
  ~Bitmapbox() override;

  int16_t componentHeight() const override;
  void printComponent(DisplayAdapter* surface, bool focused) override;

private:
  void init(bool isColour);
  void release();
};

class Spacer : public FormComponent {
public:
  Spacer(int16_t width, int16_t height);

  int16_t componentWidth() const override { return 0; }
  int16_t componentHeight() const override { return 0; }
};
