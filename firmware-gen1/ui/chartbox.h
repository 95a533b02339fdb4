// Display components of the first generation's forms: a bar chart whose axis labels come from
// a small description language (ui/chartlabels.h, shared with the second generation), and a
// picture from the card (a one-bit BMP, or PNG/JPEG through Media) or built in (":name").
#pragma once

#include <stdint.h>

#include "runtime/font.h"
#include "runtime/fwstring.h"
#include "runtime/media.h"
#include "ui/chartlabels.h"
#include "ui/formcomponent.h"

class Chartbox : public FormComponent, public chart::ChartValues {
public:
  Font_Enum font;
  String description;

  Chartbox(const String& description, uint8_t barCount, int16_t width, int16_t height, Font_Enum font);

  // "L" appends the low end, "H" the high end: true; other codes: false.
  bool addValue(String& out, char code) const;

  void printComponent(DisplayAdapter* adapter, bool focused) override;

private:
  void printDescription(DisplayAdapter* adapter);
  void printChart(DisplayAdapter* chart);
};

class Bitmapbox : public FormComponent {
public:
  enum : uint8_t { USE_MEDIA = 1, BUILT_IN = 2 };

  Font_Enum font;
  String fileName;
  Image* image = nullptr;  // built in (not owned) or loaded from a BMP (owned)
  int32_t loadResult = 0;  // of the last load; not 0: failed, not tried again
  uint8_t pictureFlags = 0;
  Media::MediaImage mediaImage;

  Bitmapbox(const String& fileName, bool useMedia, Font_Enum font);
  Bitmapbox(const char* fileName, bool useMedia, Font_Enum font);
  ~Bitmapbox() override;
  Bitmapbox(const Bitmapbox&) = delete;
  Bitmapbox& operator=(const Bitmapbox&) = delete;

  void printComponent(DisplayAdapter* adapter, bool focused) override;

private:
  void init(bool useMedia);
  void release();
};
