// The help pages: an HTML page (or any other file, shown as preformatted text) laid out by
// litehtml and drawn on a surface through the document container below. Keeps the page's links
// with one focused link, a history of five pages, smooth scrolling and a cache of the page's
// pictures. Every file name a page asks for stays inside the help folder.
#pragma once

#include <stdint.h>

#include <litehtml.h>
#include <memory>
#include <string>
#include <vector>

#include "runtime/media.h"

class DisplayAdapter;

// The pictures of a page: loaded when first drawn, only the three drawn last kept for long.
class ImageCache {
public:
  struct MediaNamedImage {
    Media::MediaImage image;
    std::string name;  // the key: the engine hands the same source over in different copies
    uint8_t flags = 0;           // bits 0-1 age, bit 2 first drawing announced, bit 3 load tried
  };
  static constexpr uint8_t kAgeMask = 3, kAnnounced = 4, kTried = 8;

  explicit ImageCache(const std::string* basePath) : basePath_(basePath) {}
  ~ImageCache() { clear(); }

  bool addImage(const char* name);
  MediaNamedImage* getImage(const char* name);
  // Draws the picture; `relayout` is set when it was loaded just now (not drawn in that pass).
  bool drawImage(DisplayAdapter* surface, const char* name, int x, int y, bool* relayout);
  bool loadImageData(MediaNamedImage* entry);
  void refreshCache(MediaNamedImage* entry);
  void update();
  void clear();
  int count() const { return int(images_.size()); }

private:
  const std::string* basePath_;
  std::vector<MediaNamedImage*> images_;  // sorted by name address
  MediaNamedImage* recent_[3] = {};
};

class HTMLViewer : public litehtml::document_container {
public:
  enum State { NONE = 0, HTML = 1, TEXT = 2 };
  static constexpr int kHistory = 5;
  struct PageData {
    std::string path;
    int linkIndex;
    int scroll;
  };

  int state = NONE;
  std::string baseUrl;
  ImageCache imageCache{&baseUrl};
  std::string pageName;
  litehtml::context context;
  litehtml::position clientRect;
  litehtml::css userCss;
  bool userCssBuilt = false;
  litehtml::elements_vector links;
  int focusedLink = -1;
  litehtml::document::ptr document;
  int scrollPos = 1;
  int scrollTarget = 1;
  const char* caption = nullptr;
  std::vector<PageData> history;

  HTMLViewer();
  virtual ~HTMLViewer();

  bool loadHtml(const char* path, int linkIndex, int scroll);
  void drawHtml(DisplayAdapter* surface, int elapsedMs);
  void scrollDown(int n);
  int click();
  int back();
  void validateLink();
  void initDocumentLinks(int linkIndex);
  void removeDocument();
  int documentHeight() const { return document ? document->height() : 0; }
  // The card path of a name a page asks for, relative to the page's folder; empty when it
  // would leave the card.
  std::string resolve(const char* name) const { return resolvePath(baseUrl, name); }
  static std::string resolvePath(const std::string& base, const char* name);

  // Document container.
  litehtml::uint_ptr create_font(const litehtml::tchar_t* face, int size, int weight,
                                 litehtml::font_style italic, unsigned int decoration,
                                 litehtml::font_metrics* fm) override;
  void delete_font(litehtml::uint_ptr) override {}
  int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr font) override;
  void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr font,
                 litehtml::web_color color, const litehtml::position& pos) override;
  int pt_to_px(int pt) const override { return pt * 3 / 2; }
  int get_default_font_size() const override;
  const litehtml::tchar_t* get_default_font_name() const override { return "sans"; }
  void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
  void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t*, bool) override;
  void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t*,
                      litehtml::size& sz) override;
  void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
  void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                    const litehtml::position& pos, bool root) override;
  void set_caption(const litehtml::tchar_t* text) override { caption = text; }
  void set_base_url(const litehtml::tchar_t* url) override;
  void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
  void on_anchor_click(const litehtml::tchar_t*, const litehtml::element::ptr&) override {}
  void set_cursor(const litehtml::tchar_t*) override {}
  void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
  void import_css(litehtml::tstring& text, const litehtml::tstring& url,
                  litehtml::tstring& base) override;
  void set_clip(const litehtml::position&, const litehtml::border_radiuses&, bool, bool) override {}
  void del_clip() override {}
  void get_client_rect(litehtml::position& client) const override;
  std::shared_ptr<litehtml::element> create_element(
      const litehtml::tchar_t*, const litehtml::string_map&,
      const std::shared_ptr<litehtml::document>&) override {
    return nullptr;
  }
  void get_media_features(litehtml::media_features& media) const override;
  void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;

  static uint32_t colorWord(const litehtml::web_color& c) {
    return uint32_t(c.alpha) << 24 | uint32_t(c.blue) << 16 | uint32_t(c.green) << 8 | c.red;
  }

private:
  void layout(int width);
  void drawDocument(DisplayAdapter* surface);
  void keepEndOfPage(int oldTarget, int oldHeight, int height);
  // The offset within the page's scroll range: from the end (view height - page height) to 0.
  int limitOffset(int offset) const;
  void setHover(const litehtml::element::ptr& el, bool on);
  bool linkExtent(const litehtml::element::ptr& el, int* top, int* bottom) const;
};
