/*
 * Shows files from the card as pages on a display surface, with litehtml doing the layout and
 * calling back into the viewer for fonts, text, pictures, borders and style sheets. loadHtml reads
 * and parses a page, but layout waits for the next drawHtml, because only the surface gives the
 * view size. The scroll offset is zero or negative once a page is laid out; scrollDown moves the
 * focused link or scrollTarget, and later draws let scrollPos glide after it. Pictures are
 * registered when the engine names them, read when first drawn, and released some draws after
 * newer ones push them out.
 */
#include "ui/htmlviewer.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

#include <algorithm>
#include <new>

#include "runtime/files.h"
#include "ui/htmlsurface.h"

namespace {

// The engine has no element defaults of its own: an element without a display rule is laid out
// inline, and the text inside script or style would show up on the page. The sheet goes into the
// context, so that page and user rules can override it.
const char kHtmlMasterCss[] =
    R"css(
head,meta,title,link,style,script,option,input[type="hidden"]{display:none}html,body,p,center,h1,h2,h3,h4,h5,h6,div,hr,pre,xmp,plaintext,listing,ul,menu,dir,ol,dd,dl,dt,blockquote,form,article,aside,footer,header,hgroup,nav,section{display:block}br,img,input,textarea,keygen,select,button,isindex{display:inline-block}body{margin:8px}b,strong,h1,h2,h3,h4,h5,h6,th{font-weight:bold}p,dl,blockquote,ul,menu,dir,ol,pre,xmp,plaintext,listing{margin:1em 0}center{text-align:center}a:link{text-decoration:underline;color:#00f}h1{margin-top:.34em;margin-bottom:.67em;font-size:2em}h2{margin-top:.42em;margin-bottom:.83em;font-size:1.5em}h3{margin-top:.5em;margin-bottom:1em;font-size:1.17em}h4{margin-top:.67em;margin-bottom:1.33em}h5{margin-top:.84em;margin-bottom:1.67em;font-size:.83em}h6{margin-top:1.17em;margin-bottom:2.33em;font-size:.67em}br[clear="all"]{clear:both}br[clear="left"]{clear:left}br[clear="right"]{clear:right}img[align="right"]{float:right}img[align="left"]{float:left}hr{border-style:inset;border-width:1px;margin:.5em auto}table{display:table;width:100%;border-top:1px solid}tbody,tfoot,thead{display:table-row-group;vertical-align:middle}tr{display:table-row;vertical-align:inherit;border-color:inherit;border-bottom:1px solid}td,th{display:table-cell;vertical-align:inherit;padding:2px}table[border],table[border] td,table[border] th{border-style:solid}table[border|=0],table[border|=0] td,table[border|=0] th{border-style:none}caption{display:table-caption}td[nowrap],th[nowrap]{white-space:nowrap}pre,xmp,plaintext,listing{white-space:pre}ul,menu,dir,ol,dd{padding-left:25px}ol{list-style-type:decimal;padding-left:1.17em}li{display:list-item}ul ul,ol ul{list-style-type:circle}ol ol ul,ol ul ul,ul ol ul,ul ul ul{list-style-type:square}ol ul,ul ol,ul ul,ol ol{margin-top:0;margin-bottom:0}
)css";

// Reads a whole card file; false when it cannot be opened or read.
bool htmlReadWhole(const std::string& path, std::string* out) {
  FILE* f = nullptr;
  if (path.empty() || openFileRead(path.c_str(), &f) != 0 || !f) return false;
  const long size = fSize(&f);
  bool ok = size >= 0;
  if (ok) {
    // The string is given its full length first, because readFile writes straight into its
    // storage.
    out->assign(size_t(size), '\0');
    int got = 0;
    // An empty file counts as read without a call, and a short read counts as a failure even when
    // readFile reports success.
    ok = size == 0 || (readFile(&(*out)[0], unsigned(size), &f, &got) == 0 && got == size);
  }
  closeFile(&f);
  return ok;
}

int htmlFontHeight(int index) { return HtmlSurface::fontHeight(index); }

// List styles that the engine would letter or number in its own way (roman, greek, capitals,
// a leading zero) become plain numbers in a page or style sheet: the viewer numbers such
// lists 1., 2., ... and keeps only the lower-case letters. Only the values of "list-style"
// properties change.
size_t findNoCase(const std::string& text, const char* word, size_t from) {
  const size_t n = strlen(word);
  // Adding n to i keeps the test right for a text shorter than the word; subtracting n from the
  // unsigned size would wrap round.
  for (size_t i = from; i + n <= text.size(); ++i)
    if (strncasecmp(text.c_str() + i, word, n) == 0) return i;
  return std::string::npos;
}

// Copies the text piece by piece and rewrites only the stretches that start at "list-style". For
// example "list-style-type:UPPER-ROMAN;" becomes "list-style-type:decimal;", whatever the case of
// the letters.
std::string numberListsPlainly(const std::string& text) {
  static const char* const kStyles[] = {"decimal-leading-zero", "lower-greek", "upper-alpha",
                                        "upper-latin",          "lower-roman", "upper-roman"};
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  for (size_t at; (at = findNoCase(text, "list-style", i)) != std::string::npos;) {
    // A declaration ends at its semicolon or closing brace in a sheet, and at the quote or angle
    // bracket when it stands in a style attribute. Without the last two groups the replacement
    // would run on into the page's text.
    size_t end = text.find_first_of(";\"'}<>", at);
    if (end == std::string::npos) end = text.size();
    out.append(text, i, at - i);
    std::string value = text.substr(at, end - at);
    // The inner loop ends because "decimal" contains none of the searched names, so each
    // replacement leaves one fewer to find.
    for (const char* style : kStyles)
      for (size_t p; (p = findNoCase(value, style, 0)) != std::string::npos;) value.replace(p, strlen(style), "decimal");
    out += value;
    i = end;
  }
  out.append(text, i, std::string::npos);
  return out;
}

}  // namespace

// ---- image cache -------------------------------------------------------------------------

bool ImageCache::addImage(const char* name) {
  // A missing name and a name already held both count as success; false means only that no memory
  // was left for the entry.
  if (!name) return true;
  if (getImage(name)) return true;
  auto* e = new (std::nothrow) MediaNamedImage;
  if (!e) return false;
  // The name is set before the search below, which compares it with the held names to keep images_
  // in order for getImage.
  e->name = name;
  auto at = images_.begin();
  while (at != images_.end() && (*at)->name < e->name) ++at;
  images_.insert(at, e);
  return true;
}

// Binary search by the text of the name, not its address. It relies on addImage keeping images_
// sorted; an entry appended out of order could be missed and then added twice.
ImageCache::MediaNamedImage* ImageCache::getImage(const char* name) {
  if (!name) return nullptr;
  size_t lo = 0, hi = images_.size();
  while (lo < hi) {
    const size_t mid = (lo + hi) / 2;
    const int c = images_[mid]->name.compare(name);
    if (c == 0) return images_[mid];
    if (c < 0)
      lo = mid + 1;
    else
      hi = mid;
  }
  return nullptr;
}

// Reads the picture from the page's folder. The tried bit is set before the outcome is known, so
// that drawImage does not go back to the card for a broken picture on each draw.
bool ImageCache::loadImageData(MediaNamedImage* e) {
  e->flags |= kTried;
  const std::string path = HTMLViewer::resolvePath(basePath_ ? *basePath_ : std::string(),
                                                   e->name.c_str());
  if (path.empty() || !HtmlSurface::loadPicture(&e->image, path.c_str())) return false;
  // Age 2 carries a picture that was loaded but not yet drawn over the next update, which lowers
  // it to 1. Unless a draw then moves it into recent_, the following update releases it.
  e->flags = uint8_t((e->flags & ~kAgeMask) | 2);
  return true;
}

// Keeps the three entries of recent_ at age 3, which update() leaves alone. An entry already among
// them only changes places, while a new one pushes the last one out.
void ImageCache::refreshCache(MediaNamedImage* e) {
  if (recent_[0] == e) return;
  if (recent_[1] == e) {
    recent_[1] = recent_[0];
    recent_[0] = e;
    return;
  }
  if (recent_[2] == e) {
    recent_[2] = recent_[0];
    recent_[0] = e;
    return;
  }
  // The picture pushed out is not freed here, as it may still be in view. It starts to age from 2,
  // and a draw before the second update from now brings it back to 3, so a page showing five
  // pictures at once keeps all five loaded.
  if (recent_[2]) recent_[2]->flags = uint8_t((recent_[2]->flags & ~kAgeMask) | 2);
  recent_[2] = recent_[1];
  recent_[1] = recent_[0];
  recent_[0] = e;
  e->flags = uint8_t((e->flags & ~kAgeMask) | 3);
}

bool ImageCache::drawImage(DisplayAdapter* surface, const char* name, int x, int y,
                           bool* relayout) {
  if (!surface || !name) return false;
  MediaNamedImage* e = getImage(name);
  if (!e) return false;
  if (!e->image.pixels) {
    // No pixels but the tried bit set means that an earlier load failed.
    if (e->flags & kTried) return false;
    if (!loadImageData(e)) {
      e->image.reset();
      return false;
    }
    // The first load changes the size that get_image_size reports, so the caller is asked for a
    // new layout and nothing is drawn in this pass. A picture released and loaded again was
    // announced before and is drawn at once.
    if (!(e->flags & kAnnounced)) {
      e->flags |= kAnnounced;
      if (relayout) *relayout = true;
      return true;
    }
  }
  refreshCache(e);
  HtmlSurface::drawPicture(surface, e->image, x, y);
  return true;
}

// Called once per draw of an HTML page, ahead of the drawing, so that pictures drawn in that pass
// get their age raised again afterwards.
void ImageCache::update() {
  for (MediaNamedImage* e : images_) {
    const int age = e->flags & kAgeMask;
    if (age != 2 && age != 1) continue;
    e->flags = uint8_t((e->flags & ~kAgeMask) | (age - 1));
    if (age == 1) {
      e->image.reset();
      // Clearing the tried bit lets drawImage load the released picture again when it scrolls back
      // into view.
      e->flags &= uint8_t(~kTried);
    }
  }
}

// recent_ points at the entries deleted here, so both have to be emptied together.
void ImageCache::clear() {
  for (MediaNamedImage* e : images_) delete e;
  images_.clear();
  recent_[0] = recent_[1] = recent_[2] = nullptr;
}

// ---- page handling -----------------------------------------------------------------------

std::string HTMLViewer::resolvePath(const std::string& base, const char* name) {
  // An empty result stands for "no such file", and callers test for it before opening anything.
  // The base must be empty or end in a slash, since the name is simply appended: "help/en/" with
  // "../img/a.png" gives "./help/img/a.png".
  if (!name || !*name) return std::string();
  // A name from "/" starts at the card's root, any other at the page's folder; "." and ".."
  // are folded, and the result must lie inside the card.
  std::string joined = name[0] == '/' ? std::string(name) : base + name;
  std::vector<std::string> parts;
  size_t i = 0;
  while (i <= joined.size()) {
    size_t j = joined.find('/', i);
    if (j == std::string::npos) j = joined.size();
    const std::string part = joined.substr(i, j - i);
    if (part == "..") {
      // A ".." with nothing left to remove would climb above the root, so the whole name is
      // refused rather than cut short.
      if (parts.empty()) return std::string();
      parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    i = j + 1;
  }
  if (parts.empty()) return std::string();
  std::string out = ".";
  for (const std::string& p : parts) out += "/" + p;
  return out;
}

HTMLViewer::HTMLViewer() {
  context.load_master_stylesheet(kHtmlMasterCss);
  history.reserve(kHistory);
}

// The page goes first, while the viewer that serves as its container is still whole.
HTMLViewer::~HTMLViewer() { removeDocument(); }

void HTMLViewer::removeDocument() {
  document.reset();
  links.clear();
  focusedLink = -1;
  baseUrl.clear();
  pageName.clear();
  state = NONE;
  // The empty rectangle differs from any real surface size, so the next drawHtml lays the new page
  // out.
  clientRect = litehtml::position();
  // A real offset is never positive, so 1 marks a page without a position yet; drawHtml tests for
  // it with scrollPos < 1.
  scrollPos = scrollTarget = 1;
  caption = nullptr;
}

// Replaces the current page; on failure the viewer is left without a document, in state NONE, with
// the requested path in baseUrl. The path must not point into baseUrl or pageName, because both
// are cleared before it is copied.
bool HTMLViewer::loadHtml(const char* path, int linkIndex, int scroll) {
  if (!path) return false;
  // Pictures are keyed by the name as the page writes it, relative to its folder, so the same name
  // on the next page may mean another file.
  imageCache.clear();
  removeDocument();
  const std::string whole(path);
  const size_t slash = whole.rfind('/');
  // Refuses an empty path, a path ending in a slash, and a single character without a slash.
  if (whole.empty() || (slash != std::string::npos && slash + 1 == whole.size()) ||
      (slash == std::string::npos && whole.size() == 1)) {
    baseUrl = whole;
    return false;
  }
  if (slash == std::string::npos) {
    pageName = whole;
  } else {
    // baseUrl keeps its trailing slash, as resolvePath needs it: "help/en/a.html" splits into
    // "help/en/" and "a.html". For a page at the root it is empty.
    baseUrl = slash == 0 ? std::string() : whole.substr(0, slash + 1);
    pageName = whole.substr(slash + 1);
  }
  std::string ext;
  const size_t dot = pageName.rfind('.');
  if (dot != std::string::npos) {
    ext = pageName.substr(dot + 1, 7);
    for (char& c : ext) c = char(c >= 'A' && c <= 'Z' ? c + 32 : c);
  }
  // Built once and kept for later pages, so the colours are those that pageColors gave at the
  // first load. The lowest byte of a colour is red, as in colorWord.
  if (!userCssBuilt) {
    uint32_t text = 0, border = 0, accent = 0;
    HtmlSurface::pageColors(&text, &border, &accent);
    char css[256];
    snprintf(css, sizeof css,
             "body{color:#%02x%02x%02x}*{border-color:#%02x%02x%02x}a#hover{border-bottom:2px "
             "solid #%02x%02x%02x}a{color:#%02x%02x%02x}",
             text & 0xFF, (text >> 8) & 0xFF, (text >> 16) & 0xFF, border & 0xFF,
             (border >> 8) & 0xFF, (border >> 16) & 0xFF, accent & 0xFF, (accent >> 8) & 0xFF,
             (accent >> 16) & 0xFF, accent & 0xFF, (accent >> 8) & 0xFF, (accent >> 16) & 0xFF);
    userCss.parse_stylesheet(css, nullptr, nullptr, nullptr);
    // Rules have to be sorted after parsing, because the engine applies them in that order when
    // several match.
    userCss.sort_selectors();
    userCssBuilt = true;
  }
  // The page itself must lie inside the card as well.
  const std::string file = resolvePath(std::string(), whole.c_str());
  std::string text;
  if (file.empty() || !htmlReadWhole(file, &text)) {
    baseUrl = whole;
    return false;
  }
  if (ext == "htm" || ext == "html") {
    // baseUrl must be set by now, since the engine calls import_css while it parses the page, and
    // that resolves names against it.
    document = litehtml::document::createFromUTF8(numberListsPlainly(text).c_str(), this, &context, &userCss);
    if (!document) {
      baseUrl = whole;
      return false;
    }
    state = HTML;
    initDocumentLinks(linkIndex);
    // A scroll of 0 means "no position given" and leaves the marker 1 in place, so that drawHtml
    // may centre the focused link.
    if (scroll != 0) scrollPos = scrollTarget = scroll;
    return true;
  }
  // Anything else is shown as wrapped preformatted text; its markup stays text.
  std::string page = "<html><body><pre style=\"white-space:pre-wrap\">";
  for (char c : text) {
    if (c == '<')
      page += "&lt;";
    else if (c == '&')
      page += "&amp;";
    else
      page += c;
  }
  page += "</pre></body></html>";
  document = litehtml::document::createFromUTF8(page.c_str(), this, &context, &userCss);
  if (!document) {
    baseUrl = whole;
    return false;
  }
  state = TEXT;
  return true;
}

// Switches the "a#hover" rule of the user sheet on or off by changing the element's id, then has
// the engine work out its styles again.
void HTMLViewer::setHover(const litehtml::element::ptr& el, bool on) {
  el->set_attr("id", on ? "hover" : "");
  el->refresh_styles();
  el->parse_styles(true);
}

void HTMLViewer::initDocumentLinks(int linkIndex) {
  links.clear();
  if (!document || !document->root()) return;
  links = document->root()->select_all("a");
  focusedLink = linkIndex >= 0 && linkIndex < int(links.size()) ? linkIndex : -1;
  for (auto& el : links) {
    // The engine remembers for an element the rules that matched when a sheet was applied, and
    // refresh_styles rechecks only those. The id is therefore "hover" for the moment of applying;
    // otherwise setHover would have no effect later.
    el->set_attr("id", "hover");
    el->apply_stylesheet(userCss);
    el->set_attr("id", "");
    el->refresh_styles();
    el->parse_styles(true);
  }
}

// Measures a link from the top of its first child to the bottom of its last, so a link broken over
// two lines covers both. Places are in page coordinates; a link without children has no extent and
// cannot take the focus.
bool HTMLViewer::linkExtent(const litehtml::element::ptr& el, int* top, int* bottom) const {
  const size_t n = el->get_children_count();
  if (n == 0) return false;
  const litehtml::position first = el->get_child(0)->get_placement();
  const litehtml::position last = el->get_child(int(n - 1))->get_placement();
  *top = first.y;
  *bottom = last.y + last.height;
  return true;
}

void HTMLViewer::layout(int width) {
  const int used = document->render(width);
  if (used < width) document->render(used);
}

// With a view of 100 and a page of 300, -250 becomes -200 and 20 becomes 0.
int HTMLViewer::limitOffset(int offset) const {
  // A page shorter than the view stays at its top: the offset is never positive.
  return std::min(std::max(offset, clientRect.height - documentHeight()), 0);
}

// Keeps a view that stood at the end of the page there when a new layout changes the height. In a
// view of 200, a page of 500 ends at -300; if a picture makes it 560 high, the target moves to
// -360.
void HTMLViewer::keepEndOfPage(int oldTarget, int oldHeight, int height) {
  if (oldTarget != height - oldHeight) return;
  scrollTarget = limitOffset(height - documentHeight());
  if (focusedLink >= 0) scrollPos = scrollTarget;
}

// Lays the page out when the surface size has changed, moves scrollPos one step towards
// scrollTarget and draws. Scrolling thus advances only as long as the caller keeps drawing.
void HTMLViewer::drawHtml(DisplayAdapter* surface, int elapsedMs) {
  if (!document || !surface) return;
  const int w = HtmlSurface::width(surface);
  const int h = HtmlSurface::height(surface);
  if (w != clientRect.width || h != clientRect.height) {
    clientRect.width = w;
    clientRect.height = h;
    const int oldTarget = scrollTarget, oldHeight = documentHeight();
    layout(w);
    keepEndOfPage(oldTarget, oldHeight, h);
    int g = 0;
    if (focusedLink >= 0) {
      setHover(links[size_t(focusedLink)], true);
      int top = 0, bottom = 0;
      if (linkExtent(links[size_t(focusedLink)], &top, &bottom))
        g = limitOffset(h / 2 - top);
    }
    // A position already held wins over centring the focused link. In a view of 200, a link at 340
    // without one would give 100 - 340 = -240.
    if (scrollPos < 1) g = limitOffset(scrollPos);
    scrollPos = scrollTarget = g;
    if (state == TEXT) {
      drawDocument(surface);
      return;
    }
  }
  if (state == HTML) imageCache.update();
  const int d = scrollPos - scrollTarget;
  // The step grows with the distance and the time passed: 40 pixels to go after 16 ms give 640 /
  // 64 = 10. It is at least one pixel, so the target is reached, and at most the distance, so a
  // slow draw does not overshoot.
  const int a = elapsedMs * d;
  if (d > 0) {
    const int step = a > 127 ? a / 64 : 1;
    scrollPos -= std::min(d, step);
  } else if (d < 0) {
    const int step = a < -127 ? a / 64 : -1;
    scrollPos -= std::max(d, step);
  }
  drawDocument(surface);
}

void HTMLViewer::drawDocument(DisplayAdapter* surface) {
  // The page is drawn moved by the scroll offset; the clip is the view itself, where the
  // engine compares it with the moved places.
  clientRect.x = 0;
  clientRect.y = 0;
  document->draw(litehtml::uint_ptr(surface), 0, scrollPos, &clientRect);
}

// First tries to move the focus to the next link in the direction of n that lies wholly in view;
// only when there is none does the page scroll, by n lines. The focus moves one link whatever the
// size of n.
void HTMLViewer::scrollDown(int n) {
  if (n == 0 || !document) return;
  const int h = clientRect.height;
  if (state == HTML && !links.empty()) {
    const int count = int(links.size());
    const int stepDir = n > 0 ? 1 : -1;
    int i = focusedLink >= 0 ? focusedLink + stepDir : (n > 0 ? 0 : count - 1);
    for (; i >= 0 && i < count; i += stepDir) {
      int top = 0, bottom = 0;
      if (!linkExtent(links[size_t(i)], &top, &bottom)) continue;
      // The view runs from -scrollTarget to -scrollTarget + h, and the 2 leaves room for the line
      // that the hover rule draws below a link. At target -100 and height 200, a link from 120 to
      // 135 fits, but one ending at 299 does not.
      if (top > -scrollTarget && bottom + 2 < -scrollTarget + h) {
        if (focusedLink >= 0) setHover(links[size_t(focusedLink)], false);
        focusedLink = i;
        setHover(links[size_t(i)], true);
        return;
      }
    }
  }
  scrollTarget -= n * get_default_font_size();
  scrollTarget = limitOffset(scrollTarget);
  if (state == HTML) validateLink();
}

void HTMLViewer::validateLink() {
  if (state != HTML || focusedLink < 0) return;
  int top = 0, bottom = 0;
  const bool has = linkExtent(links[size_t(focusedLink)], &top, &bottom);
  // A partly visible link keeps the focus, although scrollDown gives it only to links wholly in
  // view.
  if (has && bottom >= -scrollTarget && -scrollTarget + clientRect.height >= top) return;
  setHover(links[size_t(focusedLink)], false);
  focusedLink = -1;
}

// Returns 0 only when an HTML page has no focused link or the link has no href; the result does
// not tell whether the target could be loaded.
int HTMLViewer::click() {
  if (state != HTML || !document) return 1;
  if (focusedLink < 0) return 0;
  const char* href = links[size_t(focusedLink)]->get_attr("href");
  if (!href) return 0;
  // "data-i" names the link to focus on the target page. It and href belong to the current
  // document, so both are used before loadHtml drops it.
  const char* di = links[size_t(focusedLink)]->get_attr("data-i");
  const int next = di ? atoi(di) : -1;
  if (int(history.size()) >= kHistory) history.erase(history.begin());
  // Stored before loading, which resets these fields. back() can therefore also return from a page
  // that failed to open.
  history.push_back(PageData{baseUrl + pageName, focusedLink, scrollPos});
  const std::string target = baseUrl + href;
  loadHtml(target.c_str(), next, 0);
  return 1;
}

int HTMLViewer::back() {
  if (history.empty()) return 0;
  const PageData page = history.back();
  history.pop_back();
  // Back at the position it was left at, its top included (a new page's marked link would
  // otherwise move the view to the middle).
  if (loadHtml(page.path.c_str(), page.linkIndex, page.scroll) && page.scroll == 0)
    scrollPos = scrollTarget = 0;
  return 1;
}

// ---- document container ------------------------------------------------------------------

litehtml::uint_ptr HTMLViewer::create_font(const litehtml::tchar_t*, int size, int weight,
                                           litehtml::font_style, unsigned int,
                                           litehtml::font_metrics* fm) {
  if (!fm) return litehtml::uint_ptr(-1);
  int index, height;
  // From the height of font 4 upwards the weight no longer matters; below it, weights of 700 and
  // more choose among fonts 1, 2 and 3.
  if (size >= htmlFontHeight(4)) {
    index = 4;
    height = htmlFontHeight(4);
  } else if (weight > 699) {
    index = size >= htmlFontHeight(2) ? 2 : size >= htmlFontHeight(1) ? 1 : 3;
    // Font 3 takes the line height of font 1 here, and of font 0 in the branch below, so lines of
    // small text stay as high as normal ones.
    height = index == 3 ? htmlFontHeight(1) : htmlFontHeight(index);
  } else {
    index = size >= htmlFontHeight(0) ? 0 : 3;
    height = htmlFontHeight(0);
  }
  *fm = litehtml::font_metrics();
  fm->height = height;
  const litehtml::uint_ptr font = HtmlSurface::font(index);
  fm->ascent = HtmlSurface::fontAscent(font);
  fm->descent = height - fm->ascent;
  fm->x_height = fm->ascent / 2;
  return font;
}

int HTMLViewer::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr font) {
  if (!text) return 0;
  return HtmlSurface::textWidth(font, text);
}

void HTMLViewer::draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text,
                           litehtml::uint_ptr font, litehtml::web_color color,
                           const litehtml::position& pos) {
  auto* surface = reinterpret_cast<DisplayAdapter*>(hdc);
  if (!text || !surface || font == litehtml::uint_ptr(-1)) return;
  HtmlSurface::setColor(surface, colorWord(color));
  HtmlSurface::text(surface, pos.x, pos.y, text, font);
}

int HTMLViewer::get_default_font_size() const { return htmlFontHeight(0); }

void HTMLViewer::draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& m) {
  auto* surface = reinterpret_cast<DisplayAdapter*>(hdc);
  if (!surface) return;
  HtmlSurface::setColor(surface, colorWord(m.color));
  const litehtml::position& p = m.pos;
  char text[16];
  switch (m.marker_type) {
    case litehtml::list_style_type_none:
      return;
    case litehtml::list_style_type_circle:
    case litehtml::list_style_type_disc:
      HtmlSurface::circle(surface, p.x + p.width - 4, p.y + (p.height + 2) / 2, 3);
      return;
    case litehtml::list_style_type_square:
      HtmlSurface::filledRectangle(surface, p.x + p.width - 6, p.y + (p.height - 1) / 2, 5, 5);
      return;
    case litehtml::list_style_type_lower_alpha:
    case litehtml::list_style_type_lower_latin:
      // Letters start again after 26 items: item 2 gives "b." and item 28 gives "b." too.
      snprintf(text, sizeof text, "%c.", char('a' + (m.index - 1) % 26));
      break;
    default:
      snprintf(text, sizeof text, "%d.", m.index);
  }
  const litehtml::uint_ptr measure =
      m.font && m.font != litehtml::uint_ptr(-1) ? m.font : HtmlSurface::font(0);
  const int tw = HtmlSurface::textWidth(measure, text);
  HtmlSurface::text(surface, p.x + p.width - tw, p.y, text, HtmlSurface::font(0));
}

// Only registers the name; the file is read when drawImage first needs it, so pictures further
// down do not delay opening the page.
void HTMLViewer::load_image(const litehtml::tchar_t* src, const litehtml::tchar_t*, bool) {
  imageCache.addImage(src);
}

void HTMLViewer::get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t*,
                                litehtml::size& sz) {
  ImageCache::MediaNamedImage* e = imageCache.getImage(src);
  if (!e) return;
  if (e->image.pixels) {
    sz.width = e->image.width;
    sz.height = e->image.height;
  } else {
    // The size is not known before the first drawing. It must not be zero, because the engine does
    // not draw an empty box, and drawing is what loads the picture.
    sz.width = sz.height = 10;
  }
}

void HTMLViewer::draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) {
  auto* surface = reinterpret_cast<DisplayAdapter*>(hdc);
  if (!surface) return;
  litehtml::web_color c = bg.color;
  c.alpha = 255;
  if (!bg.image.empty()) {
    bool relayout = false;
    imageCache.drawImage(surface, bg.image.c_str(), bg.position_x, bg.position_y, &relayout);
    // The picture has just got its real size, so the page is laid out again and a view at the end
    // of the page follows the new end.
    if (relayout && document) {
      const int oldTarget = scrollTarget, oldHeight = documentHeight();
      layout(clientRect.width);
      keepEndOfPage(oldTarget, oldHeight, clientRect.height);
    }
    return;
  }
  // Fully transparent backgrounds are skipped; any other is filled opaque, since c had its alpha
  // set to 255 above.
  if (bg.color.alpha == 0) return;
  const litehtml::position& b = bg.origin_box;
  if (b.width <= 0 || b.height <= 0) return;
  HtmlSurface::setColor(surface, colorWord(c));
  HtmlSurface::filledRectangle(surface, b.x, b.y, b.width, b.height);
}

void HTMLViewer::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                              const litehtml::position& pos, bool) {
  auto* surface = reinterpret_cast<DisplayAdapter*>(hdc);
  if (!surface || (pos.width == 0 && pos.height == 0)) return;
  const int x = pos.x, y = pos.y;
  const int w = pos.width, h = pos.height;
  auto side = [&](const litehtml::border& b, int x1, int y1, int x2, int y2, int rx, int ry,
                  int rw, int rh) {
    // The styles none and hidden come first in the engine's list, so this skips both; the
    // remaining styles are drawn solid.
    if (b.width <= 0 || b.style <= litehtml::border_style_hidden) return;
    HtmlSurface::setColor(surface, colorWord(b.color) | 0xFF000000u);
    if (b.width == 1)
      HtmlSurface::line(surface, x1, y1, x2, y2);
    else
      HtmlSurface::filledRectangle(surface, rx, ry, rw, rh);
  };
  // Line ends are inclusive, hence the - 1, and wider sides grow inwards: with x 10 and width 50,
  // a right side of 3 covers 57 to 59.
  side(borders.top, x, y, x + w - 1, y, x, y, w, borders.top.width);
  side(borders.right, x + w - 1, y, x + w - 1, y + h - 1, x + w - borders.right.width, y,
       borders.right.width, h);
  side(borders.bottom, x, y + h - 1, x + w - 1, y + h - 1, x, y + h - borders.bottom.width, w,
       borders.bottom.width);
  side(borders.left, x, y, x, y + h - 1, x, y, borders.left.width, h);
}

void HTMLViewer::set_base_url(const litehtml::tchar_t* url) {
  // imageCache holds a pointer to baseUrl, so a change here also applies to pictures loaded later.
  if (url && baseUrl != url) baseUrl = url;
}

// Changes case in place for ASCII and the accented Latin letters that take two bytes in UTF-8. The
// text keeps its length; "capitalize" is treated like uppercase.
void HTMLViewer::transform_text(litehtml::tstring& text, litehtml::text_transform tt) {
  if (tt == litehtml::text_transform_none) return;
  const bool upper = tt != litehtml::text_transform_lowercase;
  for (size_t i = 0; i < text.size();) {
    const uint8_t b0 = uint8_t(text[i]);
    if (b0 < 0x80) {
      if (upper && b0 >= 'a' && b0 <= 'z') text[i] = char(b0 - 32);
      if (!upper && b0 >= 'A' && b0 <= 'Z') text[i] = char(b0 + 32);
      ++i;
      continue;
    }
    // Longer sequences, stray bytes and a pair cut off at the end are stepped over byte by byte
    // and stay as they are.
    if ((b0 & 0xE0) != 0xC0 || i + 1 >= text.size()) {
      ++i;
      continue;
    }
    int cp = (b0 & 0x1F) << 6 | (uint8_t(text[i + 1]) & 0x3F);
    // In these ranges capital and small letter are neighbours. The capital is even in evenUpper
    // (268 and 269) and odd in oddUpper (381 and 382); the gaps between the ranges hold characters
    // that do not follow the pattern.
    const bool evenUpper = (cp >= 256 && cp <= 303) || (cp >= 308 && cp <= 311) ||
                           (cp >= 330 && cp <= 375);
    const bool oddUpper = (cp >= 313 && cp <= 328) || (cp >= 377 && cp <= 382);
    // Here the two cases lie 32 apart: 233, stored as C3 A9, becomes 201, stored as C3 89. The
    // signs 215 and 247 lie among the letters but have no case.
    if (cp >= 224 && cp <= 254 && cp != 247 && cp != 255) {
      if (upper) cp -= 32;
    } else if (cp >= 192 && cp <= 222 && cp != 215) {
      if (!upper) cp += 32;
    } else if (evenUpper || oddUpper) {
      const bool isUpper = evenUpper ? cp % 2 == 0 : cp % 2 == 1;
      if (upper && !isUpper) cp -= 1;
      if (!upper && isUpper) cp += 1;
    }
    text[i] = char(0xC0 | (cp >> 6));
    text[i + 1] = char(0x80 | (cp & 0x3F));
    i += 2;
  }
}

void HTMLViewer::import_css(litehtml::tstring& text, const litehtml::tstring& url,
                            litehtml::tstring&) {
  std::string css;
  const std::string path = resolvePath(baseUrl, url.c_str());
  // When the sheet cannot be found or read, text keeps what the engine passed in.
  if (!path.empty() && htmlReadWhole(path, &css)) text = numberListsPlainly(css);
}

void HTMLViewer::get_client_rect(litehtml::position& client) const {
  client.width = clientRect.width;
  client.height = clientRect.height;
}

void HTMLViewer::get_media_features(litehtml::media_features& media) const {
  media.type = litehtml::media_type_screen;
  media.width = media.device_width = clientRect.width;
  media.height = media.device_height = clientRect.height;
  media.color = 8;
  media.resolution = 96;
}

void HTMLViewer::get_language(litehtml::tstring& language, litehtml::tstring& culture) const {
  language = HtmlSurface::language();
  culture.clear();
}
