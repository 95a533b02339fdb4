// The help viewer: pages of the fixture folder loaded, laid out and drawn (pixels), scrolled,
// links followed with a history of five, text files wrapped, pictures loaded on first drawing,
// names that would leave the help folder refused, bad HTML survived, and the help opened by a
// MENU tap in the current language or in English.
#include <stdio.h>
#include <string.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "test_widgets_common.h"
#include "ui/formhtmlviewer.h"
#include "ui/htmlviewer.h"

namespace {

class HelpViewerTest : public WidgetTest {
protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // The fixture's language folders go to "./Help"; its loose files to the card's root.
    const std::filesystem::path root = std::string(KORVAN_TEST_DATA) + "/help";
    for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
      if (!e.is_regular_file()) continue;
      const std::string rel = std::filesystem::relative(e.path(), root).string();
      const bool loose = rel.find('/') == std::string::npos;
      testhost::writeFile(loose ? rel : "Help/" + rel, readHostFile(e.path().string()));
    }
    // A chain of seven long pages, each linking to the next: longer than the history.
    for (int page = 1; page <= 7; ++page) {
      std::string html = "<html><body><p><a href=\"chain" + std::to_string(page + 1) +
                         ".htm\">Next page</a></p>\n";
      for (int line = 0; line < 40; ++line)
        html += "<p>Line " + std::to_string(line) + " of page " + std::to_string(page) +
                " with some words to fill the width.</p>\n";
      testhost::writeFile("Help/en/chain" + std::to_string(page) + ".htm", html + "</body></html>");
    }
  }
  // Draws the viewer `passes` times on a 460 x 400 surface at the screen's origin.
  void draw(HTMLViewer& v, int passes = 1, int elapsed = 20) {
    for (int i = 0; i < passes; ++i) {
      testhost::screen::clear(kGround);
      v.drawHtml(&place.box, elapsed);
    }
  }
  int countColor(uint32_t rgbWord) const { return place.countOf(rgbWord); }
  Place place{0, 0, 460, 400};
};

// Frame-buffer words as the screen helpers read them: blue, green, red from the top byte.
constexpr uint32_t kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000;

}  // namespace

TEST_F(HelpViewerTest, NamesStayInsideTheCard) {
  struct Case { const char* base; const char* name; const char* path; };
  for (const Case& c : std::vector<Case>{
           {"./Help/en/", "red.png", "./Help/en/red.png"},
           {"./Help/en/", "sub/./x.htm", "./Help/en/sub/x.htm"},
           {"./Help/en/", "../de/index.htm", "./Help/de/index.htm"},
           {"./Help/en/", "../../notes.png", "./notes.png"},
           {"./Help/en/", "../../../notes.png", ""},
           {"./Help/en/", "../../../../etc/passwd", ""},
           {"./Help/en/", "/notes.png", "./notes.png"},
           {"./Help/en/", "/../notes.png", ""},
           {"./Help/en/", "/Help/en/red.png", "./Help/en/red.png"},
           {"", "Help/en/index.htm", "./Help/en/index.htm"},
           {"./Docs/", "guide.htm", "./Docs/guide.htm"},
           {"./Docs/", "../Help/en/index.htm", "./Help/en/index.htm"},
           {"./", "..", ""},
           {"", "/", ""},
           {"./Help/en/", "", ""},
       })
    EXPECT_EQ(HTMLViewer::resolvePath(c.base, c.name), c.path) << c.base << " + " << c.name;
}

TEST_F(HelpViewerTest, LoadsHtmlTextAndRefusesBadPaths) {
  HTMLViewer v;
  ASSERT_TRUE(v.loadHtml("./Help/en/index.htm", -1, 0));
  EXPECT_EQ(v.state, HTMLViewer::HTML);
  EXPECT_EQ(v.baseUrl, "./Help/en/");
  EXPECT_EQ(v.pageName, "index.htm");
  EXPECT_EQ(v.links.size(), 2u);
  EXPECT_EQ(v.focusedLink, -1);
  EXPECT_EQ(v.scrollPos, 1);

  // a link index beyond the links focuses nothing; one inside focuses it
  ASSERT_TRUE(v.loadHtml("./Help/en/index.htm", 3, 0));
  EXPECT_EQ(v.focusedLink, -1);
  ASSERT_TRUE(v.loadHtml("./Help/en/index.htm", 1, 0));
  EXPECT_EQ(v.focusedLink, 1);

  ASSERT_TRUE(v.loadHtml("./Help/en/readme.txt", 0, 40));
  EXPECT_EQ(v.state, HTMLViewer::TEXT);
  EXPECT_TRUE(v.links.empty());
  EXPECT_EQ(v.scrollPos, 1) << "text pages ignore the scroll offset";

  testhost::writeFile("Help/en/PAGE.HTM", "<html><body><a href=\"index.htm\">x</a></body></html>");
  ASSERT_TRUE(v.loadHtml("./Help/en/PAGE.HTM", -1, 0));
  EXPECT_EQ(v.state, HTMLViewer::HTML);

  EXPECT_FALSE(v.loadHtml("./Help/en/", -1, 0));
  EXPECT_FALSE(v.loadHtml(nullptr, -1, 0));
  EXPECT_FALSE(v.loadHtml("./Help/en/missing.htm", -1, 0));
  EXPECT_EQ(v.baseUrl, "./Help/en/missing.htm");
  EXPECT_EQ(v.document, nullptr);
  EXPECT_EQ(v.state, HTMLViewer::NONE);
  // Pages elsewhere on the card open too; nothing outside the card does.
  testhost::writeFile("Docs/guide.htm", "<html><body><a href=\"../Help/en/index.htm\">x</a></body></html>");
  ASSERT_TRUE(v.loadHtml("./Docs/guide.htm", -1, 0));
  EXPECT_EQ(v.state, HTMLViewer::HTML);
  EXPECT_EQ(v.baseUrl, "./Docs/");
  EXPECT_FALSE(v.loadHtml("./../outside.htm", -1, 0)) << "a page outside the card";
  EXPECT_EQ(v.state, HTMLViewer::NONE);
}

TEST_F(HelpViewerTest, PageIsDrawnAndThePictureAppearsOnTheSecondPass) {
  HTMLViewer v;
  ASSERT_TRUE(v.loadHtml("./Help/en/index.htm", -1, 0));
  draw(v);
  EXPECT_EQ(v.clientRect.width, 460);
  EXPECT_GT(v.documentHeight(), 100);
  EXPECT_GT(place.countNot(kGround), 500) << "text drawn";
  EXPECT_EQ(countColor(kRed), 0) << "a picture drawn the first time only asks for a layout";
  ASSERT_EQ(v.imageCache.count(), 1);
  draw(v);
  EXPECT_EQ(countColor(kRed), 40 * 20);
  // the imported style sheet colours the heading blue
  EXPECT_GT(countColor(kBlue), 20);
}

TEST_F(HelpViewerTest, TextFileIsWrappedPreformattedText) {
  HTMLViewer v;
  ASSERT_TRUE(v.loadHtml("./Help/en/readme.txt", -1, 0));
  draw(v);
  EXPECT_GT(place.countNot(kGround), 200);
  // the markup of the file is shown as text: its words stay one document, nothing bold
  EXPECT_EQ(v.document->root()->select_all("b").size(), 0u);
}

TEST_F(HelpViewerTest, ScrollingMovesSmoothlyAndStopsAtTheEnd) {
  HTMLViewer v;
  ASSERT_TRUE(v.loadHtml("./Help/en/chain1.htm", -1, 0));
  draw(v);
  const int h = 400, doc = v.documentHeight();
  ASSERT_GT(doc, 2 * h);
  // the only link is at the top: the first UP focuses it without scrolling
  v.scrollDown(2);
  EXPECT_EQ(v.focusedLink, 0);
  EXPECT_EQ(v.scrollTarget, 0);
  // no other link: two lines of the default font down; the link leaves the view after a while
  const int line = Font::getFontHeight(Font::getFont(0));
  v.scrollDown(2);
  EXPECT_EQ(v.scrollTarget, -2 * line);
  // the page moves towards the target a step at a time, never past it
  int last = v.scrollPos, steps = 0;
  while (v.scrollPos != v.scrollTarget && steps < 100) {
    draw(v);
    EXPECT_LT(v.scrollPos, last);
    EXPECT_GE(v.scrollPos, v.scrollTarget);
    last = v.scrollPos;
    ++steps;
  }
  EXPECT_EQ(v.scrollPos, -2 * line);
  EXPECT_GT(steps, 1) << "smooth, not a jump";
  for (int i = 0; i < 200; ++i) v.scrollDown(2);
  EXPECT_EQ(v.scrollTarget, h - doc);
  EXPECT_EQ(v.focusedLink, -1) << "the link scrolled out of view lost its focus";
  v.scrollDown(-200);
  EXPECT_EQ(v.scrollTarget, 0);
}

TEST_F(HelpViewerTest, ScrolledPagePixelsMove) {
  HTMLViewer v;
  ASSERT_TRUE(v.loadHtml("./Help/en/chain1.htm", -1, 0));
  draw(v);
  auto firstInk = [&] {
    for (int y = 0; y < 400; ++y)
      if (place.countNotIn(0, y, 440, 1, kGround) > 0) return y;
    return -1;
  };
  // background of the page is the ground colour (no page background): ink is text only
  const int top = firstInk();
  ASSERT_GE(top, 0);
  v.scrollTarget = -30;
  draw(v, 200, 40);
  ASSERT_EQ(v.scrollPos, -30);
  const int moved = firstInk();
  EXPECT_NE(moved, top);
}

// Every line scrolled into view is drawn: a view moved by some rows shows the rows it showed
// before that many rows higher, a view at the end of the page is full, and so is the top again.
TEST_F(HelpViewerTest, EveryLineScrolledIntoViewIsDrawn) {
  std::string text, list = "<html><body><ol>\n";
  for (int i = 1; i <= 30; ++i) {
    text += "Line " + std::to_string(i) + " of the file\n";
    list += "<li>Item " + std::to_string(i) + " of the list</li>\n";
  }
  testhost::writeFile("Help/en/thirty.txt", text);
  testhost::writeFile("Help/en/list.htm", list + "</ol></body></html>");
  Place view{0, 0, 460, 120};
  auto drawView = [&](HTMLViewer& v) {
    testhost::screen::clear(kGround);
    v.drawHtml(&view.box, 20);
  };
  auto snapshot = [&] {
    std::vector<uint32_t> px;
    for (int y = 0; y < view.h; ++y)
      for (int x = 0; x < view.w; ++x) px.push_back(view.at(x, y));
    return px;
  };
  auto inkIn = [&](int top, int rows) { return view.countNotIn(0, top, view.w, rows, kGround); };
  for (const char* page : {"./Help/en/thirty.txt", "./Help/en/list.htm"}) {
    SCOPED_TRACE(page);
    HTMLViewer v;
    ASSERT_TRUE(v.loadHtml(page, -1, 0));
    drawView(v);
    ASSERT_GT(v.documentHeight(), 3 * view.h);
    std::vector<uint32_t> before = snapshot();
    int offset = v.scrollPos;
    // A line at a time down the page, on to its end, then back to its top.
    for (int step : {1, 1, 1, 1, 1, 1, 1, 1000, -1000}) {
      SCOPED_TRACE(step);
      v.scrollDown(step);
      for (int i = 0; i < 2000 && v.scrollPos != v.scrollTarget; ++i) drawView(v);
      ASSERT_EQ(v.scrollPos, v.scrollTarget);
      drawView(v);
      const std::vector<uint32_t> now = snapshot();
      const int moved = offset - v.scrollPos;
      ASSERT_NE(moved, 0);
      if (moved > 0 && moved < view.h) {
        int differing = 0;
        for (int y = 0; y + moved < view.h; ++y)
          for (int x = 0; x < view.w; ++x)
            differing += now[size_t(y * view.w + x)] != before[size_t((y + moved) * view.w + x)];
        EXPECT_EQ(differing, 0) << "the rows moved up by " << moved << " are not the same";
      }
      EXPECT_GT(inkIn(0, view.h / 2), 0) << "upper half blank at " << v.scrollPos;
      EXPECT_GT(inkIn(view.h / 2, view.h / 2), 0) << "lower half blank at " << v.scrollPos;
      before = now;
      offset = v.scrollPos;
    }
  }
}

TEST_F(HelpViewerTest, LinkChainKeepsFivePagesOfHistory) {
  HTMLViewer v;
  ASSERT_TRUE(v.loadHtml("./Help/en/chain1.htm", -1, 0));
  for (int page = 2; page <= 7; ++page) {
    draw(v);
    v.scrollDown(2);  // focus the page's link
    ASSERT_EQ(v.focusedLink, 0) << page;
    ASSERT_EQ(v.click(), 1);
    ASSERT_EQ(v.pageName, "chain" + std::to_string(page) + ".htm");
  }
  ASSERT_EQ(v.history.size(), 5u);
  EXPECT_EQ(v.history.front().path, "./Help/en/chain2.htm") << "the oldest was dropped";
  for (int page = 6; page >= 2; --page) {
    ASSERT_EQ(v.back(), 1);
    EXPECT_EQ(v.pageName, "chain" + std::to_string(page) + ".htm");
    EXPECT_EQ(v.focusedLink, 0) << "the link focused then";
  }
  EXPECT_EQ(v.back(), 0);
  // without a focused link Enter follows nothing; on a text page it does nothing
  ASSERT_TRUE(v.loadHtml("./Help/en/index.htm", -1, 0));
  EXPECT_EQ(v.click(), 0);
  ASSERT_TRUE(v.loadHtml("./Help/en/readme.txt", -1, 0));
  EXPECT_EQ(v.click(), 1);
  EXPECT_TRUE(v.history.empty());
}

TEST_F(HelpViewerTest, NamesLeavingTheCardAreNotRead) {
  HTMLViewer v;
  ASSERT_TRUE(v.loadHtml("./Help/en/escape.htm", -1, 0));
  draw(v, 3);
  EXPECT_EQ(countColor(kGreen), 0) << "neither the picture nor the style sheet outside";
  // the link out of the card fails like a missing page; Escape comes back
  draw(v);
  v.scrollDown(2);
  ASSERT_EQ(v.focusedLink, 0);
  EXPECT_EQ(v.click(), 1);
  EXPECT_EQ(v.document, nullptr);
  EXPECT_EQ(v.back(), 1);
  EXPECT_EQ(v.pageName, "escape.htm");
}

TEST_F(HelpViewerTest, BadPagesNeverCrash) {
  const std::vector<std::string> pages = {
      "",
      "<",
      "<html><body><div><p>Unclosed <b>tags <i>everywhere<table><tr><td>cell",
      std::string(5000, '<'),
      "<a href=\"\">empty link</a><a>no href</a><a href=\"/\">root</a>",
      "<ol><li><ol><li><ul><li>deep</ul></ol></ol><img src=\"\"><img>",
      "<style>@import url(missing.css); body{font-size:999px}</style><p>big</p>",
      "<p style=\"border:3px solid red;width:-5px;height:99999px\">x</p>",
      std::string("\xff\xfe\x00\x01 binary \x80\x81", 14),
      "<img src=\"huge.png\" width=\"100000\" height=\"100000\">",
  };
  // a picture whose header claims a huge size
  std::string huge = readHostFile(std::string(KORVAN_TEST_DATA) + "/help/en/red.png");
  huge[16] = huge[17] = huge[20] = huge[21] = char(0x7F);
  testhost::writeFile("Help/en/huge.png", huge);
  HTMLViewer v;
  for (size_t i = 0; i < pages.size(); ++i) {
    testhost::writeFile("Help/en/bad.htm", pages[i]);
    v.loadHtml("./Help/en/bad.htm", 0, 0);
    draw(v, 3);
    v.scrollDown(2);
    v.scrollDown(-2);
    v.click();
    v.back();
  }
  ASSERT_TRUE(v.loadHtml("./Help/en/broken.htm", -1, 0));
  draw(v, 2);
  EXPECT_GT(place.countNot(kGround), 0);
}

TEST_F(HelpViewerTest, ContainerMeasures) {
  HTMLViewer v;
  EXPECT_EQ(v.pt_to_px(10), 15);
  EXPECT_EQ(v.pt_to_px(3), 4);
  EXPECT_EQ(v.get_default_font_size(), Font::getFontHeight(Font::getFont(0)));
  auto fh = [](int i) { return Font::getFontHeight(Font::getFont(uint8_t(i))); };
  struct Case { int size, weight, font, height; };
  for (const Case& c : std::vector<Case>{{fh(4), 400, 4, fh(4)},
                                         {fh(2), 700, 2, fh(2)},
                                         {fh(1), 700, 1, fh(1)},
                                         {fh(1) - 1, 700, 3, fh(1)},
                                         {fh(0), 400, 0, fh(0)},
                                         {fh(0) - 1, 400, 3, fh(0)}}) {
    litehtml::font_metrics m;
    const litehtml::uint_ptr f = v.create_font("x", c.size, c.weight, litehtml::fontStyleNormal, 0, &m);
    EXPECT_EQ(Font_Enum(f), Font::getFont(uint8_t(c.font))) << c.size << "/" << c.weight;
    EXPECT_EQ(m.height, c.height);
  }
  EXPECT_EQ(v.create_font("x", 10, 400, litehtml::fontStyleNormal, 0, nullptr), litehtml::uint_ptr(-1));
  EXPECT_EQ(v.text_width(nullptr, litehtml::uint_ptr(Font::getFont(0))), 0);

  struct T { const char* in; litehtml::text_transform tt; const char* out; };
  for (const T& t : std::vector<T>{{"čaj", litehtml::text_transform_uppercase, "ČAJ"},
                                   {"straße", litehtml::text_transform_uppercase, "STRAßE"},
                                   {"ÀÖØÞ", litehtml::text_transform_lowercase, "àöøþ"},
                                   {"Łódź", litehtml::text_transform_uppercase, "ŁÓDŹ"},
                                   {"ŁÓDŹ", litehtml::text_transform_lowercase, "łódź"},
                                   {"×÷ÿ", litehtml::text_transform_uppercase, "×÷ÿ"},
                                   {"Mixed", litehtml::text_transform_none, "Mixed"},
                                   {"日本", litehtml::text_transform_uppercase, "日本"}}) {
    litehtml::tstring s = t.in;
    v.transform_text(s, t.tt);
    EXPECT_EQ(s, t.out) << t.in;
  }
}

TEST_F(HelpViewerTest, BordersAndListMarkers) {
  HTMLViewer v;
  litehtml::borders b;
  b.top.width = 1;
  b.top.style = litehtml::border_style_solid;
  b.top.color = litehtml::web_color(255, 0, 0);
  b.left.width = 3;
  b.left.style = litehtml::border_style_dotted;
  b.left.color = litehtml::web_color(0, 255, 0);
  b.bottom.width = 2;
  b.bottom.style = litehtml::border_style_none;
  litehtml::position pos(10, 10, 50, 30);
  v.draw_borders(litehtml::uint_ptr(&place.box), b, pos, false);
  EXPECT_EQ(place.countNotIn(0, 0, 460, 400, kGround), 50 - 3 + 3 * 30)
      << "a line of 50 (less what the wider left side covers) and a 3 x 30 rectangle";
  EXPECT_EQ(place.at(30, 10), kRed);
  EXPECT_EQ(place.at(12, 30), kGreen);
  EXPECT_EQ(place.at(30, 39), kGround) << "style none is not drawn";

  // "b." of a lower-alpha list ends at the marker box's right edge
  testhost::screen::clear(kGround);
  litehtml::list_marker m;
  m.marker_type = litehtml::list_style_type_lower_alpha;
  m.color = litehtml::web_color(255, 0, 0);
  m.pos = litehtml::position(100, 100, 30, 20);
  m.index = 2;
  m.font = litehtml::uint_ptr(Font::getFont(0));
  m.baseurl = nullptr;
  v.draw_list_marker(litehtml::uint_ptr(&place.box), m);
  Place ref(0, 200, 460, 200);
  Current_Color = 0xFF0000FF;
  const int tw = Font::getFontWidth(Font::getFont(0), "b.", 16);
  ref.box.string(130 - tw, 200 + 100, "b.", Font::getFont(0));
  for (int y = 95; y < 130; ++y)
    for (int x = 90; x < 140; ++x) ASSERT_EQ(place.at(x, y), ref.at(x, y)) << x << "," << y;
}

// ---- the form and the MENU tap -----------------------------------------------------------

TEST_F(HelpViewerTest, MenuTapOpensTheFormsPageFallingBackToEnglish) {
  strcpy(config.language, "de");
  auto* form = new Form;
  form->helpPage = 44;  // mainmenu/index.htm: only in English
  std::string seen;
  runForm(form, [&](unsigned tick) {
    if (tick == 2) testhost::pressKeys(BUTTON_MENU);
    if (tick == 3) testhost::releaseAllKeys();
    if (tick == 6) {
      if (auto* h = dynamic_cast<FormHtmlViewer*>(fm->topForm())) {
        seen = h->viewer().baseUrl + h->viewer().pageName;
        testhost::pressKeys(BUTTON_F5);
      }
    }
    if (tick == 7) testhost::releaseAllKeys();
    return tick == 10;
  });
  EXPECT_EQ(seen, "./Help/en/mainmenu/index.htm");
}

TEST_F(HelpViewerTest, MissingPageTellsTheStatusLine) {
  std::filesystem::remove_all("Help/en/mainmenu");
  TxHelp::RunHelp(44);
  EXPECT_EQ(fm->formCount(), 0);
  EXPECT_STREQ(Form::statusMessage.data, "Error opening file\nmainmenu/index.htm");
  TxHelp::RunHelp(0);
  TxHelp::RunHelp(92);
}

TEST_F(HelpViewerTest, FormWithoutPageShowsTheError) {
  auto* f = new FormHtmlViewer("./Help/en/nothing.htm");
  EXPECT_FALSE(f->hasDocument());
  place.box.setDimensions(0, 0, 460, 400);
  f->printForm(&place.box);
  // the message and the path are drawn in the text colour on the row colour
  EXPECT_GT(place.countOf(rgb(COLOR_TEXT)), 50);
  delete f;
}

TEST_F(HelpViewerTest, OrderedListsAreNumbered) {
  // Records the markers and texts the engine draws.
  struct Recording : HTMLViewer {
    std::vector<std::pair<int, int>> markers;  // list style, number
    std::vector<std::string> texts;
    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& m) override {
      markers.emplace_back(int(m.marker_type), m.index);
      HTMLViewer::draw_list_marker(hdc, m);
    }
    void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr font,
                   litehtml::web_color color, const litehtml::position& pos) override {
      texts.push_back(text);
      HTMLViewer::draw_text(hdc, text, font, color, pos);
    }
  } v;
  testhost::writeFile("Help/en/lists.htm",
                      "<html><body><ol><li>one</li><li>two</li><li>three</li></ol>"
                      "<ol style=\"list-style-type:lower-alpha\"><li>a</li><li>b</li></ol>"
                      "<ul><li>dot</li></ul></body></html>");
  ASSERT_TRUE(v.loadHtml("./Help/en/lists.htm", -1, 0));
  draw(v);
  // The engine numbers ordered lists itself and draws the numbers as text; bullets come as
  // markers.
  std::vector<std::string> numbers;
  for (const std::string& t : v.texts)
    if (t.size() == 2 && t[1] == '.') numbers.push_back(t);
  EXPECT_EQ(numbers, (std::vector<std::string>{"1.", "2.", "3.", "a.", "b."}));
  ASSERT_EQ(v.markers.size(), 1u);
  EXPECT_EQ(v.markers[0].first, int(litehtml::list_style_type_disc));
}

// The card's help set as the repository ships it: every page of the forms' table is a plain
// name inside a language folder, and a page that a language lacks is there in English, which
// the MENU tap falls back on. The pages that no folder holds are listed in the output.
TEST(HelpPagesShipped, EveryLanguageHasThePageOrEnglishHasIt) {
  const std::filesystem::path help = std::string(KORVAN_SOURCE_DIR) + "/resources/corvina/data/Help";
  std::vector<std::string> languages;
  if (std::filesystem::is_directory(help))
    for (const auto& e : std::filesystem::directory_iterator(help))
      if (e.is_directory()) languages.push_back(e.path().filename().string());
  std::string missing;
  for (int page = 1; page < TxHelp::kHelpFiles; ++page) {
    const std::string entry = TxHelp::HTML_FILES[page];
    if (entry.empty()) continue;
    SCOPED_TRACE(entry);
    EXPECT_NE(entry[0], '/');
    EXPECT_EQ(entry.find(".."), std::string::npos);
    EXPECT_EQ(entry.substr(entry.size() - 4), ".htm");
    const bool english = std::filesystem::is_regular_file(help / "en" / entry);
    for (const std::string& code : languages)
      if (!std::filesystem::is_regular_file(help / code / entry))
        EXPECT_TRUE(english) << code << " lacks the page and English has none to fall back on";
    if (!english) missing += " " + std::to_string(page) + ":" + entry;
  }
  if (!missing.empty()) printf("help pages the English folder lacks:%s\n", missing.c_str());
}
