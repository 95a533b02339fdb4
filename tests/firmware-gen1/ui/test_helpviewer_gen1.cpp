// The help pages on this generation's screen: fonts chosen from the bitmap fonts, fixture pages
// drawn against reference pictures, pictures read on first drawing and aged out of the cache,
// link and scroll keys (reversed navigation honoured), the history, the help opened by a MENU
// tap in the current language or in English, the wait screen and the diagnostics form.
#include <string.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "devices/formexplorer.h"
#include "forms_fixture.h"
#include "../../firmware/ui/layout_reference.h"
#include "menus/menucodes.h"
#include "menus/menus.h"
#include "model/control.h"
#include "runtime/font.h"
#include "system-screens/formdebugconfig.h"
#include "system-screens/laterforms.h"
#include "ui/displayadapter.h"
#include "ui/formhtmlviewer.h"
#include "ui/formwait.h"
#include "ui/htmlsurface.h"
#include "ui/htmlviewer.h"
#include "ui/textcomponents.h"

namespace {

std::string hostFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A page taller than the form: a link at its top, forty lines and a link at its end.
std::string longPage(const char* firstLink, const char* lastLink) {
  std::string html = "<html><body><p><a href=\"" + std::string(firstLink) + "\">First</a></p>\n";
  for (int line = 0; line < 40; ++line)
    html += "<p>Line " + std::to_string(line) + "</p>\n";
  return html + "<p><a href=\"" + lastLink + "\">Last</a></p></body></html>";
}

class HelpGen1Test : public Gen1FormsTest {
protected:
  void SetUp() override {
    Gen1FormsTest::SetUp();
    const std::filesystem::path root = std::string(KORVAN_TEST_DATA) + "/help";
    for (const auto& e : std::filesystem::recursive_directory_iterator(root))
      if (e.is_regular_file())
        testhost::writeFile("Help/" + std::filesystem::relative(e.path(), root).string(),
                            hostFile(e.path()));
    testhost::writeFile("Help/en/long.htm", longPage("lists.htm", "tables.htm"));
    registerHelpForms();
    strcpy(config.language, "en");
  }
  void TearDown() override {
    statusMessage.clear();
    Gen1FormsTest::TearDown();
  }

  // Runs a viewer form; after every tick `step` sees the tick and the form (null once the
  // viewer is no longer on top) and returns true to end the loop.
  void runViewer(FormHtmlViewer* form,
                 const std::function<bool(unsigned, FormHtmlViewer*)>& step) {
    runForm(form, [&](unsigned tick) {
      FormHtmlViewer* top = dynamic_cast<FormHtmlViewer*>(fm->topForm());
      return step(tick, top);
    });
  }
  // Draws the viewer's page once on a cleared screen, in the help form's content area.
  void drawOnce(HTMLViewer& v) {
    DisplayAdapter root(display);
    DisplayAdapter a(&root);
    a.setDimensions(0, 0, 320, 185);
    testhost::screen::clear(0);
    v.drawHtml(&a, 20);
  }
  // A key pressed on tick `at` and released on the next tick.
  static void tap(unsigned tick, unsigned at, unsigned key) {
    if (tick == at) testhost::pressKeys(key);
    if (tick == at + 1) testhost::releaseAllKeys();
  }
};

TEST_F(HelpGen1Test, FontsFollowSizeAndWeight) {
  struct Case {
    int size, weight, font, height;
  };
  HTMLViewer v;
  for (const Case& c : std::vector<Case>{{24, 700, 2, 22},
                                         {12, 400, 3, 18},
                                         {40, 400, 4, 40},
                                         {44, 700, 4, 40},
                                         {22, 700, 2, 22},
                                         {18, 700, 1, 18},
                                         {21, 700, 1, 18},
                                         {17, 700, 3, 18},
                                         {18, 400, 0, 18},
                                         {30, 400, 0, 18},
                                         {17, 400, 3, 18}}) {
    litehtml::font_metrics fm;
    const litehtml::uint_ptr handle = v.create_font("sans", c.size, c.weight,
                                                    litehtml::fontStyleNormal, 0, &fm);
    EXPECT_EQ(handle, HtmlSurface::font(c.font)) << c.size << "/" << c.weight;
    EXPECT_EQ(fm.height, c.height) << c.size << "/" << c.weight;
  }
  EXPECT_EQ(v.create_font("sans", 18, 400, litehtml::fontStyleNormal, 0, nullptr),
            litehtml::uint_ptr(-1));
  EXPECT_EQ(v.get_default_font_size(), 18);
  // The widths are those of the bitmap fonts themselves.
  EXPECT_EQ(v.text_width("Help", HtmlSurface::font(0)), Font::getFontWidth(FONT_14x18, "Help", -1));
  EXPECT_EQ(v.text_width("Help", HtmlSurface::font(4)),
            Font::getFontWidth(FONT_30x40_BOLD, "Help", -1));
  EXPECT_EQ(v.text_width(nullptr, HtmlSurface::font(0)), 0);
}

// The fixture pages as the help form shows them, once their pictures are in.
TEST_F(HelpGen1Test, FixturePagesMatchTheirReferences) {
  for (const char* page : {"index", "lists", "tables", "sub/pictures"}) {
    const std::string path = std::string("./Help/en/") + page + ".htm";
    bool compared = false;
    runViewer(new FormHtmlViewer(path.c_str()), [&](unsigned tick, FormHtmlViewer* v) {
      if (tick < 6 || !v) return false;
      std::string name = std::string("gen1_help_") + page;
      for (char& c : name)
        if (c == '/') c = '_';
      EXPECT_TRUE(matchesLayout(name)) << page;
      compared = true;
      return true;
    });
    EXPECT_TRUE(compared) << page;
  }
}

TEST_F(HelpGen1Test, BordersAreLinesOrBarsByWidth) {
  HTMLViewer v;
  testhost::writeFile("Help/en/borders.htm",
                      "<html><body style=\"margin:0\"><div style=\"border-top:1px solid #ff0000;"
                      "border-bottom:3px solid #0000ff;border-left:4px hidden #00ff00;"
                      "border-right:2px solid #00ff00;height:20px;width:100px\"></div>"
                      "</body></html>");
  ASSERT_TRUE(v.loadHtml("Help/en/borders.htm", -1, 0));
  drawOnce(v);
  auto rows = [](uint32_t color) {
    int n = 0;
    for (int y = 0; y < 40; ++y)
      if (testhost::screen::pixel(50, y) == color) ++n;
    return n;
  };
  EXPECT_EQ(rows(rgb(255, 0, 0)), 1);  // width 1: one line
  EXPECT_EQ(rows(rgb(0, 0, 255)), 3);  // width 3: a bar of three rows
  // The hidden left border draws nothing; the right one is two columns wide.
  int green = 0;
  for (int x = 0; x < 120; ++x)
    if (testhost::screen::pixel(x, 10) == rgb(0, 255, 0)) ++green;
  EXPECT_EQ(green, 2);
}

// Lists are numbered 1., 2., ... whatever numbering style the page asks for, in its style
// attribute or its style sheet; only lower-case letters stay letters.
TEST_F(HelpGen1Test, ListsAreNumberedWithPlainNumbersOrLowerCaseLetters) {
  struct Recording : HTMLViewer {
    std::vector<std::string> texts;
    void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr font,
                   litehtml::web_color color, const litehtml::position& pos) override {
      texts.push_back(text);
      HTMLViewer::draw_text(hdc, text, font, color, pos);
    }
    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& m) override {
      markers.push_back(m.index);
      HTMLViewer::draw_list_marker(hdc, m);
    }
    std::vector<int> markers;
  };
  struct Case {
    const char* list;
    std::vector<std::string> numbers;
  };
  const Case cases[] = {
      {"<ol style=\"list-style-type:upper-roman\"><li>x</li><li>y</li><li>z</li><li>w</li></ol>",
       {"1.", "2.", "3.", "4."}},
      {"<ol style=\"list-style:upper-roman inside\"><li>x</li><li>y</li></ol>", {"1.", "2."}},
      {"<ol class=\"r\"><li>x</li><li>y</li></ol>", {"1.", "2."}},
      {"<ol><li style=\"list-style-type:lower-roman\">x</li><li>y</li></ol>", {"1.", "2."}},
      {"<ol style=\"list-style-type:UPPER-ALPHA\"><li>x</li><li>y</li></ol>", {"1.", "2."}},
      {"<ol style=\"list-style-type:upper-latin\"><li>x</li><li>y</li></ol>", {"1.", "2."}},
      {"<ol style=\"list-style-type:decimal-leading-zero\"><li>x</li><li>y</li></ol>", {"1.", "2."}},
      {"<ol style=\"list-style-type:lower-alpha\"><li>x</li><li>y</li></ol>", {"a.", "b."}},
      {"<ol style=\"list-style-type:lower-latin\"><li>x</li><li>y</li></ol>", {"a.", "b."}},
      {"<ol><li>x</li><li>y</li></ol>", {"1.", "2."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    testhost::writeFile("Help/en/numbers.htm",
                        std::string("<html><head><style>ol.r{list-style-type:upper-roman}</style></head>"
                                    "<body>") + c.list + "<p>after</p></body></html>");
    Recording v;
    ASSERT_TRUE(v.loadHtml("Help/en/numbers.htm", -1, 0));
    drawOnce(v);
    std::vector<std::string> numbers;
    for (const std::string& t : v.texts)
      if (t.size() >= 2 && t.back() == '.') numbers.push_back(t);
    EXPECT_EQ(numbers, c.numbers);
    EXPECT_TRUE(v.markers.empty());
    EXPECT_NE(std::find(v.texts.begin(), v.texts.end(), "after"), v.texts.end());
  }
}

TEST_F(HelpGen1Test, PictureArrivesOnTheSecondDrawingAndAgesOut) {
  HTMLViewer v;
  ASSERT_TRUE(v.loadHtml("Help/en/sub/pictures.htm", -1, 0));
  DisplayAdapter root(display);
  DisplayAdapter a(&root);
  a.setDimensions(0, 0, 320, 185);
  auto count = [](uint32_t color) {
    int n = 0;
    for (int y = 0; y < 185; ++y)
      for (int x = 0; x < 320; ++x) n += testhost::screen::pixel(x, y) == color;
    return n;
  };
  // The first drawing reads the pictures and lays the page out again without drawing them.
  testhost::screen::clear(0);
  v.drawHtml(&a, 20);
  EXPECT_EQ(count(rgb(255, 0, 0)), 0);
  for (int i = 0; i < 3; ++i) {
    testhost::screen::clear(0);
    v.drawHtml(&a, 20);
  }
  EXPECT_EQ(count(rgb(255, 0, 0)), 40 * 30);
  EXPECT_EQ(count(rgb(0, 0, 255)), 20 * 40);
  // Three pictures read, the missing one tried once and not again.
  ImageCache::MediaNamedImage* missing = v.imageCache.getImage("missing.png");
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->image.pixels, nullptr);
  EXPECT_TRUE(missing->flags & ImageCache::kTried);
  for (const char* name : {"../red.png", "../green.png", "../blue.png"}) {
    ImageCache::MediaNamedImage* e = v.imageCache.getImage(name);
    ASSERT_NE(e, nullptr) << name;
    EXPECT_NE(e->image.pixels, nullptr) << name;
    EXPECT_EQ(e->flags & ImageCache::kAgeMask, 3) << name;
  }
}

TEST_F(HelpGen1Test, KeysScrollFollowLinksAndGoBack) {
  struct Case {
    bool reversed;
    unsigned forward, backward;
  };
  for (const Case& c : std::vector<Case>{{false, BTN_UP, BTN_DOWN}, {true, BTN_DOWN, BTN_UP}}) {
    config.reversedNavigation = c.reversed;
    std::vector<int> focus, target;
    std::string afterEnter, afterEsc;
    int scrollBack = 1;
    unsigned last = 0;
    runViewer(new FormHtmlViewer("./Help/en/long.htm"), [&](unsigned tick, FormHtmlViewer* f) {
      last = tick;
      if (!f) return false;
      HTMLViewer& v = f->viewer();
      tap(tick, 4, c.forward);  // the first link at the top takes the focus
      if (tick == 8) focus.push_back(v.focusedLink);
      tap(tick, 10, c.forward);  // no further link in view: two lines down
      if (tick == 14) target.push_back(v.scrollTarget);
      tap(tick, 16, BTN_F1);  // the end
      if (tick == 20) target.push_back(v.scrollTarget);
      tap(tick, 22, c.forward);  // the last link, now in view
      if (tick == 26) focus.push_back(v.focusedLink);
      tap(tick, 28, c.backward);  // back up two lines: the link stays in view
      if (tick == 32) target.push_back(v.scrollTarget);
      if (tick == 60) scrollBack = v.scrollPos;
      tap(tick, 62, BTN_ENTER);  // tables.htm
      if (tick == 66) afterEnter = v.pageName;
      tap(tick, 68, BTN_ESC);  // back where it was
      if (tick == 72) {
        afterEsc = v.pageName;
        focus.push_back(v.focusedLink);
        target.push_back(v.scrollPos);
      }
      tap(tick, 74, BTN_ESC);  // no page before: closes
      return tick > 120;
    });
    const int bottom = 185 - [&] {
      HTMLViewer v;
      v.loadHtml("Help/en/long.htm", -1, 0);
      DisplayAdapter root(display);
      DisplayAdapter a(&root);
      a.setDimensions(0, 0, 320, 185);
      v.drawHtml(&a, 20);
      return v.documentHeight();
    }();
    ASSERT_EQ(focus.size(), 3u) << c.reversed;
    EXPECT_EQ(focus[0], 0);
    EXPECT_EQ(target[0], -36);  // two lines of 18 pixels
    EXPECT_EQ(target[1], bottom);
    EXPECT_EQ(focus[1], 1);
    EXPECT_EQ(target[2], bottom + 36);
    EXPECT_EQ(afterEnter, "tables.htm");
    EXPECT_EQ(afterEsc, "long.htm");
    EXPECT_EQ(focus[2], 1);
    EXPECT_EQ(target[3], scrollBack);
    EXPECT_LT(last, 100u) << "ESC on the first page closes the form";
  }
}

// A page shorter than the view never moves: not by the keys, not when it comes back from the
// history with its link marked.
TEST_F(HelpGen1Test, ShortPageStaysAtItsTop) {
  testhost::writeFile("Help/en/short.htm", "<html><body><p>Short</p></body></html>");
  DisplayAdapter root(display);
  DisplayAdapter a(&root);
  a.setDimensions(0, 0, 320, 185);
  HTMLViewer v;
  ASSERT_TRUE(v.loadHtml("Help/en/short.htm", -1, 0));
  v.drawHtml(&a, 20);
  ASSERT_LT(v.documentHeight(), 185);
  for (int steps : {2, -2, 2}) {
    v.scrollDown(steps);
    EXPECT_EQ(v.scrollTarget, 0) << steps;
  }
  ASSERT_TRUE(v.loadHtml("Help/en/mainmenu/index.htm", -1, 0));
  v.drawHtml(&a, 20);
  v.scrollDown(2);
  ASSERT_EQ(v.focusedLink, 0);
  v.click();
  v.drawHtml(&a, 20);
  ASSERT_EQ(v.back(), 1);
  for (int i = 0; i < 3; ++i) v.drawHtml(&a, 20);
  EXPECT_EQ(v.pageName, "index.htm");
  EXPECT_EQ(v.focusedLink, 0);
  EXPECT_EQ(v.scrollPos, 0);
  EXPECT_EQ(v.scrollTarget, 0);
}

// The contents, a little taller than the view, left from its top with a link marked: ESC
// after the link shows them exactly as they were.
TEST_F(HelpGen1Test, BackShowsThePageAsItWasLeftAtItsTop) {
  auto grab = [](std::vector<uint32_t>& out) {
    out.clear();
    for (int y = 0; y < 185; ++y)
      for (int x = 0; x < 320; ++x) out.push_back(testhost::screen::pixel(x, y));
  };
  std::vector<uint32_t> marked, back;
  int height = 0, pos = 1;
  runViewer(new FormHtmlViewer(nullptr), [&](unsigned tick, FormHtmlViewer* f) {
    if (!f) return false;
    tap(tick, 4, BTN_UP);
    if (tick == 10) grab(marked);
    tap(tick, 12, BTN_ENTER);
    tap(tick, 20, BTN_ESC);
    if (tick == 30) {
      grab(back);
      height = f->viewer().documentHeight();
      pos = f->viewer().scrollPos;
    }
    return tick == 32;
  });
  ASSERT_GT(height, 185);
  EXPECT_EQ(pos, 0);
  EXPECT_TRUE(marked == back);
}

TEST_F(HelpGen1Test, SliderOnlyOnTallPages) {
  struct Case {
    const char* page;
    bool slider;
  };
  for (const Case& c : std::vector<Case>{{"./Help/en/mainmenu/index.htm", false},
                                         {"./Help/en/long.htm", true}}) {
    int marked = -1;
    runViewer(new FormHtmlViewer(c.page), [&](unsigned tick, FormHtmlViewer*) {
      if (tick < 4) return false;
      // The slider's column: the thumb at the top in the focus colour.
      marked = 0;
      for (int y = 4; y < 24; ++y) marked += testhost::screen::pixel(317, y) == (GetColor(2) & 0xFFFFFF);
      return true;
    });
    EXPECT_EQ(marked > 0, c.slider) << c.page;
  }
}

TEST_F(HelpGen1Test, MenuTapOpensTheFormsPageInItsLanguageOrEnglish) {
  struct Case {
    const char* language;
    uint8_t page;
    const char* opened;  // the viewer's page, or "-" for none
    const char* banner;
  };
  for (const Case& c : std::vector<Case>{
           {"en", 44, "./Help/en/mainmenu/index.htm", ""},
           {"de", 44, "./Help/en/mainmenu/index.htm", ""},  // only in English: no message
           {"de", 34, "./Help/de/index.htm", ""},
           {"en", 16, "-", "Error opening file\nmainmenu/system/config.htm"},
           {"en", 2, "-", ""},  // a form whose page has no entry: no help, no message
           {"en", 0, "-", ""},
           {"en", 92, "-", ""}}) {
    strcpy(config.language, c.language);
    statusMessage.clear();
    std::string opened = "-";
    auto* form = new ListForm;
    form->setHelp(c.page);
    runForm(form, [&](unsigned tick) {
      if (auto* v = dynamic_cast<FormHtmlViewer*>(fm->topForm())) {
        opened = v->viewer().baseUrl + v->viewer().pageName;
        v->removeForm();
        return false;
      }
      tap(tick, 3, BTN_MENU);
      return tick == 12;
    });
    EXPECT_EQ(opened, c.opened) << c.language << " " << int(c.page);
    EXPECT_EQ(std::string(statusMessage.data), c.banner) << c.language << " " << int(c.page);
  }
}

// A page or text chosen in the file explorer opens in the viewer, wherever it lies on the card;
// a name that leaves the card does not.
TEST_F(HelpGen1Test, TheExplorersPagesOpenInTheViewer) {
  ASSERT_NE(FormExplorer::pageViewer, nullptr);
  testhost::writeFile("Help/en/notes.txt", "Read <me> & keep");
  testhost::writeFile("Docs/notes.txt", "Read <me> & keep");
  testhost::writeFile("Docs/page.htm", "<html><body><a href=\"../Help/en/lists.htm\">x</a></body></html>");
  struct Case {
    const char* path;
    bool opens;
  };
  for (const Case& c : std::vector<Case>{{"./Help/en/lists.htm", true},
                                         {"./Help/en/notes.txt", true},
                                         {"./Docs/notes.txt", true},
                                         {"./Docs/page.htm", true},
                                         {"./Docs/../../Docs/page.htm", false}}) {
    Form* page = FormExplorer::pageViewer(c.path);
    auto* viewer = dynamic_cast<FormHtmlViewer*>(page);
    ASSERT_NE(viewer, nullptr) << c.path;
    EXPECT_EQ(viewer->hasDocument(), c.opens) << c.path;
    delete page;
  }
}

TEST_F(HelpGen1Test, ApplicationsHelpOpensTheContents) {
  struct Case {
    const char* language;
    const char* base;
  };
  testhost::writeFile("Help/fr/other.htm", "<html></html>");
  for (const Case& c : std::vector<Case>{{"en", "Help/en/"}, {"de", "Help/de/"}, {"fr", "Help/en/"}}) {
    strcpy(config.language, c.language);
    std::string base;
    Form* form = createMenuForm(MC_HELP, nullptr);
    ASSERT_NE(form, nullptr);
    runViewer(static_cast<FormHtmlViewer*>(form), [&](unsigned, FormHtmlViewer* v) {
      if (v) base = v->viewer().baseUrl + v->viewer().pageName;
      return true;
    });
    EXPECT_EQ(base, std::string(c.base) + "index.htm") << c.language;
  }
}

TEST_F(HelpGen1Test, PageThatCannotOpenSaysSo) {
  bool compared = false;
  runViewer(new FormHtmlViewer("./Help/en/nothing.htm"), [&](unsigned tick, FormHtmlViewer* v) {
    if (tick < 3 || !v) return false;
    EXPECT_FALSE(v->hasDocument());
    EXPECT_TRUE(matchesLayout("gen1_help_missing"));
    compared = true;
    return true;
  });
  EXPECT_TRUE(compared);
}

TEST_F(HelpGen1Test, WaitScreenDrawsOnceAndClosesItself) {
  String text("Loading");
  FormWaitLoad* wait = new FormWaitLoad(nullptr, &text);
  // addForm returns by itself: the form closed after its first drawing.
  unsigned sleeps = testhost::sleepCount();
  EXPECT_EQ(fm->addForm(wait, false), 0);
  EXPECT_EQ(fm->topForm(), nullptr);
  EXPECT_LE(testhost::sleepCount() - sleeps, 1u);
  EXPECT_TRUE(matchesLayout("gen1_wait"));
}

TEST_F(HelpGen1Test, DebugFormShowsRawControlsAndMemory) {
  testhost::ensureSdramPool();
  Form* form = createLaterForm(LF_DEBUG_CONFIG);
  ASSERT_NE(form, nullptr);
  auto* debug = static_cast<FormDebugConfig*>(form);
  std::vector<std::string> before, after;
  std::string external, internal;
  auto read = [&](std::vector<std::string>& out) {
    out.clear();
    for (auto& row : debug->values)
      for (Label* l : row) out.push_back(l->label.data);
  };
  runForm(form, [&](unsigned tick) {
    if (tick == 1) {
      read(before);
      for (int i = 0; i < 16; ++i) config.controls.item(i).rawValue = int16_t(100 + i);
    }
    if (tick == 8) {  // more than 100 ms later
      read(after);
      external = debug->externalRam->label.data;
      internal = debug->internalRam->label.data;
    }
    tap(tick, 9, BTN_F5);
    return tick == 30;
  });
  const std::vector<std::string> expected = {"100", "101", "102", "103", "108", "109",
                                             "110", "111", "112", "113", "114", "115"};
  EXPECT_NE(before, expected);
  EXPECT_EQ(after, expected);
  EXPECT_NE(external.find(" / "), std::string::npos);
  EXPECT_EQ(internal, "N/A");
  EXPECT_EQ(fm->topForm(), nullptr);
}

}  // namespace
