// The bar chart and the picture box of the first generation: the label language (shared with
// the second generation), the range, bars that stay inside the chart, pictures built in, from
// the card and missing, and the two against a reference frame.
#include <string>
#include <vector>

#include "../../firmware/ui/layout_reference.h"
#include "surface_fixture.h"
#include "picturefiles.h"
#include "ui/chartbox.h"
#include "ui/chartlabels.h"
#include "ui/images.h"

namespace {

using ChartGen1Test = SurfaceTest;

struct Collect : chart::LabelSink {
  std::vector<std::string> labels;
  void label(bool vertical, int i, int n, const String& text) override {
    labels.push_back(std::string(vertical ? "Y" : "X") + std::to_string(i) + "/" +
                     std::to_string(n) + ":" + text.data);
  }
};

TEST_F(ChartGen1Test, TheLabelLanguage) {
  struct Case {
    const char* text;
    bool strict;
    std::vector<std::string> labels;
  };
  const chart::Range range{-30, 1250, 1};
  const Case cases[] = {
      {"Y:3;$H;;$L; X:2;0 s;10 s;", true, {"Y0/3:125.0", "Y1/3:", "Y2/3:-3.0", "X0/2:0 s", "X1/2:10 s"}},
      {"X:1;only", true, {"X0/1:only"}},
      {"Y:2;a$Qb;c", true, {"Y0/2:a$Qb", "Y1/2:c"}},        // an unknown code stays as it is
      {"Y:2;low $L", true, {"Y0/2:low -3.0"}},              // the text ends the labels
      {"Y:2;a;b$", true, {"Y0/2:a"}},                       // "$" at the very end ends it
      {"Yx2;a;X:1;b;", true, {}},                            // a bad section ends it here
      {"Yx2;a;X:1;b;", false, {"X0/1:b"}},                   // the second generation goes on
      {"Y:0;X:1;b", true, {"X0/1:b"}},
      {"", true, {}},
      {"no sections at all", true, {}},
  };
  for (const Case& c : cases) {
    Collect sink;
    chart::scanDescription(c.text, c.strict, range, sink);
    EXPECT_EQ(sink.labels, c.labels) << c.text;
  }
  Collect none;
  chart::scanDescription(nullptr, true, range, none);
  EXPECT_TRUE(none.labels.empty());
  // Places: Y first at 2, last at H - 2 fh, between at H / 2 - fh; X first at 100, last
  // right-aligned, between centred on the chart.
  EXPECT_EQ(chart::labelTop(0, 3, 100, 18), 2);
  EXPECT_EQ(chart::labelTop(1, 3, 100, 18), 32);
  EXPECT_EQ(chart::labelTop(2, 3, 100, 18), 64);
  EXPECT_EQ(chart::labelLeft(0, 2, 300, 20), 100);
  EXPECT_EQ(chart::labelLeft(1, 2, 300, 20), 278);
  EXPECT_EQ(chart::labelLeft(1, 3, 300, 20), 190);
}

TEST_F(ChartGen1Test, RangeFollowsTheValuesOnlyWhenOpen) {
  Chartbox box(String("Y:1;$H"), 3, 300, 100, FONT_14x18);
  box.setRange(0, 0);
  box.updateValueData(0, 5);
  box.updateValueData(1, -3);
  box.updateValueData(2, 12);
  box.updateValueData(3, 999);  // no such bar
  EXPECT_EQ(box.rangeLow, -3);
  EXPECT_EQ(box.rangeHigh, 12);
  box.setRange(0, 10);
  box.updateValueData(0, 50);
  EXPECT_EQ(box.rangeHigh, 10);
  box.setDecimals(2);
  String s("");
  EXPECT_TRUE(box.addValue(s, 'H'));
  EXPECT_TRUE(box.addValue(s, 'L'));
  EXPECT_FALSE(box.addValue(s, 'X'));
  EXPECT_STREQ(s.data, "0.100.00");
}

TEST_F(ChartGen1Test, BarsStayInsideTheChart) {
  // 150 in 100..200 would be one and a half times the chart's height.
  Chartbox box(String(""), 4, 320, 100, FONT_14x18);
  box.setRange(100, 200);
  for (uint8_t i = 0; i < 4; ++i) box.updateValueData(i, int16_t(i == 0 ? 150 : i == 1 ? -500 : i == 2 ? 32767 : 120));
  testhost::screen::clear(background);
  display->setColor(GetColor(1));
  draw(&box, 0, 50, 320, 100);
  const int chartH = 100 - Font::getFontHeight(FONT_14x18) - 4;
  // Nothing above the chart's frame or left of it, and the bars drawn.
  EXPECT_EQ(testhost::screen::countNot(0, 0, 320, 52, background), 0);
  EXPECT_EQ(testhost::screen::countNot(0, 52, 100, chartH, background), 0);
  EXPECT_GT(testhost::screen::countNot(101, 53, 50, chartH - 2, background), 1000);
  // A range without room draws the frame only; a chart of no bars too.
  for (auto r : {std::pair<int16_t, int16_t>{5, 5}, {9, 2}}) {
    Chartbox empty(String(""), 2, 320, 100, FONT_14x18);
    empty.setRange(r.first, r.second);
    empty.autoRange = 0;
    empty.updateValueData(0, 7);
    testhost::screen::clear(background);
    display->setColor(GetColor(1));
    draw(&empty, 0, 50, 320, 100);
    EXPECT_EQ(testhost::screen::countNot(102, 54, 200, chartH - 4, background), 0) << r.first;
  }
  Chartbox noBars(String("Y:1;x"), 0, 320, 100, FONT_14x18);
  EXPECT_EQ(noBars.barValues, nullptr);
  draw(&noBars, 0, 50, 320, 100, true);
}

TEST_F(ChartGen1Test, PicturesBuiltInFromTheCardAndMissing) {
  Bitmapbox builtIn(":ok", false, FONT_14x18);
  EXPECT_EQ(builtIn.image, &Images::ConfirmSmall);
  testhost::writeFile(":ok", "not a picture");
  draw(&builtIn, 0, 0, 320, 30);
  EXPECT_EQ(builtIn.loadResult, 0);
  EXPECT_EQ(builtIn.image, &Images::ConfirmSmall);

  Bitmapbox unknown(":noSuchPicture", false, FONT_14x18);
  testhost::screen::clear(background);
  draw(&unknown, 0, 0, 320, 30);  // built-in name without a picture: "Img error", no file read
  EXPECT_EQ(unknown.loadResult, 0);
  EXPECT_GT(testhost::screen::countNot(0, 0, 80, 14, background), 0);

  Bitmapbox missing("Img/missing.bmp", false, FONT_14x18);
  draw(&missing, 0, 0, 320, 30);
  EXPECT_EQ(missing.loadResult, 5);
  testhost::Bmp bmp;
  testhost::writeFile("Img/missing.bmp", bmp.bytes());
  draw(&missing, 0, 0, 320, 30);
  EXPECT_EQ(missing.image, nullptr);  // not tried again

  Bitmapbox bad("Img/bad.png", true, FONT_14x18);
  testhost::writeFile("Img/bad.png", "\x89PNG broken");
  draw(&bad, 0, 0, 320, 30);
  EXPECT_NE(bad.loadResult, 0);
  EXPECT_EQ(bad.mediaImage.pixels, nullptr);

  testhost::writeFile("Img/pic.bmp", bmp.bytes());
  Bitmapbox card("Img/pic.bmp", false, FONT_14x18);
  draw(&card, 0, 0, 320, 30);
  ASSERT_NE(card.image, nullptr);
  EXPECT_EQ(card.image->width, 16);
  card.setVisible(false);
  draw(&card, 0, 0, 320, 30);
  EXPECT_EQ(card.image, nullptr);  // hidden: the pixels go
  card.setVisible(true);
  draw(&card, 0, 0, 320, 30);
  EXPECT_NE(card.image, nullptr);  // shown again: loaded again
}

TEST_F(ChartGen1Test, ChartAndPicturesMatchTheirReference) {
  SetColorProfile(0);
  display->clear();
  display->setColor(GetColor(1));
  Chartbox box(String("Y:3;$H;;$L; X:2;0 s;10 s;"), 10, 320, 120, FONT_14x18);
  box.setRange(0, 100);
  for (uint8_t i = 0; i < 10; ++i) box.updateValueData(i, int16_t(i * 11));
  draw(&box, 0, 0, 320, 120, true);
  Bitmapbox ok(":ok", false, FONT_14x18);
  draw(&ok, 0, 125, 150, 22);
  Bitmapbox missing("none.bmp", false, FONT_14x18);
  draw(&missing, 160, 125, 150, 22);
  testhost::Bmp bmp;
  bmp.width = 32;
  bmp.height = 20;
  testhost::writeFile("pic.bmp", bmp.bytes());
  Bitmapbox card("pic.bmp", false, FONT_14x18);
  card.height = 40;
  draw(&card, 0, 160, 320, 40);
  EXPECT_TRUE(matchesLayout("gen1_chart_pictures"));
}

}  // namespace
