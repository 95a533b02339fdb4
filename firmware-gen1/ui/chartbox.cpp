/*
 * Paints two form components. The chart box keeps the left 100 pixels and a bottom line for axis
 * labels taken from its description, and draws its bars through a second adapter over the rest.
 * The picture box looks up a built-in image at construction, but loads a card picture only at a
 * visible paint and keeps it until it is hidden or destroyed. Painting therefore also changes the
 * picture's memory state.
 */
#include "ui/chartbox.h"

#include <stdlib.h>

#include "runtime/colorprofile.h"
#include "ui/chartlabels.h"
#include "ui/images.h"

Chartbox::Chartbox(const String& text, uint8_t n, int16_t w, int16_t h, Font_Enum f)
    : FormComponent(true), ChartValues(n), font(f), description(text) {
  width = uint16_t(w);
  height = uint16_t(h);
  padding = 10;
}

bool Chartbox::addValue(String& out, char code) const {
  return chart::rangeValue(&out, code, range());
}

void Chartbox::printDescription(DisplayAdapter* a) {
  struct Sink : chart::LabelSink {
    DisplayAdapter* a;
    Font_Enum font;
    int H;
    // Vertical labels end at x = 95, 5 pixels left of the chart. Horizontal ones stand in the
    // bottom line, which printComponent() keeps free by making the chart shorter.
    void label(bool vertical, int i, int n, const String& item) override {
      const int fh = Font::getFontHeight(font);
      const int tw = Font::getFontWidth(font, item.data, -1);
      if (vertical)
        a->string(95 - tw, chart::labelTop(i, n, H, fh), item.data, font);
      else
        a->string(chart::labelLeft(i, n, a->width, tw), H - fh - 2, item.data, font);
    }
  } sink;
  sink.a = a;
  sink.font = font;
  sink.H = height;
  chart::scanDescription(description.data, true, range(), sink);
}

void Chartbox::printChart(DisplayAdapter* c) {
  const int w = c->width, h = c->height;
  if (w < 2 || h < 2) return;
  c->rectangle(0, 0, unsigned(w - 1), unsigned(h - 1));
  // An empty or reversed range would divide by zero or turn the bars round, and no bars would
  // divide by zero below. The frame is already drawn, so such a chart shows as an empty box.
  if (barCount == 0 || !barValues || rangeLow >= rangeHigh) return;
  const int e = w / barCount;
  if (e <= 2) return;
  for (int i = 0; i < barCount; ++i) {
    const int v = barValues[i] > rangeLow ? barValues[i] : rangeLow;
    // With the range 0 to 200 and h = 102, the value 50 gives 102 * 50 / 200 = 25 rows. The bar
    // then fills rows 76 to 100, just above the bottom edge.
    int g = h * (v < rangeHigh ? v : rangeHigh) / (rangeHigh - rangeLow);
    // The height can pass the chart's (a range that does not start at 0): the bar stops at
    // the frame.
    if (g > h - 2) g = h - 2;
    if (g <= 0) continue;
    c->filledRectangle(1 + i * e, h - g - 1, unsigned(e - 2), unsigned(g));
  }
}

void Chartbox::printComponent(DisplayAdapter* a, bool focused) {
  if (!isVisible()) return;
  printDescription(a);
  const int W = a->width, H = height;
  DisplayAdapter c(a);
  // With H = 100 and a font 12 high, ch is 84: the chart takes rows 2 to 85 and the horizontal
  // labels start at row 86.
  const int ch = H - Font::getFontHeight(font) - 4;
  if (W > 100 && ch > 0) {
    c.setDimensions(100, 2, uint16_t(W - 100), uint16_t(ch));
    printChart(&c);
  }
  if (focused) a->invertedRectangle(1, 1, unsigned(W - 2), unsigned(H - 2));
}

Bitmapbox::Bitmapbox(const String& name, bool useMedia, Font_Enum f)
    : FormComponent(true), font(f), fileName(name) {
  init(useMedia);
}

Bitmapbox::Bitmapbox(const char* name, bool useMedia, Font_Enum f)
    : FormComponent(true), font(f), fileName(name ? name : "") {
  init(useMedia);
}

void Bitmapbox::init(bool useMedia) {
  width = 0xFFFF;
  height = uint16_t(Font::getFontHeight(font) + 4);
  padding = 10;
  if (useMedia) pictureFlags |= USE_MEDIA;
  if (fileName.data && fileName.data[0] == ':') {
    // The cast only lets built-in and loaded pictures share one pointer. BUILT_IN must go with it,
    // since release() would otherwise free an image that this object does not own.
    image = const_cast<Image*>(getInternalImage(fileName.data));
    pictureFlags |= BUILT_IN;
  }
}

Bitmapbox::~Bitmapbox() { release(); }

// loadResult stays as it is, so a picture that failed is not tried again after being hidden and
// shown. Clearing the pointer lets the next paint load a BMP again and makes a second release
// harmless.
void Bitmapbox::release() {
  if (pictureFlags & BUILT_IN) return;
  mediaImage.reset();
  free(image);
  image = nullptr;
}

void Bitmapbox::printComponent(DisplayAdapter* a, bool focused) {
  if (!isVisible()) {
    // Hidden: the pixels go; a picture that loaded is loaded again when shown.
    release();
    return;
  }
  const bool media = pictureFlags & USE_MEDIA;
  if (!(pictureFlags & BUILT_IN) && loadResult == 0) {
    if (media) {
      if (!mediaImage.pixels || mediaImage.bpp == 0 || mediaImage.width == 0 || mediaImage.height == 0)
        loadResult = Media::createImageFromFile(&mediaImage, fileName.data);
    } else if (!image) {
      loadResult = LoadBitmap(fileName.data, &image);
    }
  }
  a->setColor(GetColor(focused ? 3 : 1));
  const int W = a->width, H = height;
  // A picture taller than the space is centred and loses rows at both ends: with H = 42 and h = 60
  // it starts at 2 + (40 - 60) / 2 = -8. A smaller one starts at row 2.
  auto top = [H](int h) { return h > H - 2 ? 2 + (H - 2 - h) / 2 : 2; };
  if (image) {
    a->bitmap(*image, (W - image->width) / 2, top(image->height),
              Font_Enum(focused ? font | 8 : font));
  } else if (mediaImage.pixels && mediaImage.width && mediaImage.height) {
    const int w = int(mediaImage.width), h = int(mediaImage.height);
    a->bitmap(mediaImage.pixels, (W - w) / 2, top(h), w, h, 255, mediaImage.bpp);
  } else {
    a->string(0, 0, "Img error", FONT_10x12_BOLD);
    a->rectangle(1, 1, unsigned(W - 2), unsigned(H - 2));
  }
}
