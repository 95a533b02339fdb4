// The quick-settings panel of the main screen: values shown, changes applied live, the
// settings file written on closing (only after a change, never under a user lock), and where
// the panel is drawn.
#include <sys/stat.h>

#include <cstring>

#include "mainscreen_fixture.h"
#include "runtime/config.h"
#include "ui/images.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/selectbox.h"

// Each test starts from the same settings file, loaded into the global config before the screen
// exists: volume 5, backlight mode 2, logging status 1, intensity 700. The numbers expected below
// count from these. Tests reach the panel by key taps and then compare three places: the panel's
// boxes, the live config and the bytes of Config.jsn.
class PanelTest : public MainScreenTest {
protected:
  void SetUp() override {
    MainScreenTest::SetUp();
    testhost::writeFile("Config.jsn",
                        "{\"sound-Volume\":5,\"backlight-Mode\":2,\"logging-Status-Type\":1,"
                        "\"backlight-Intensity\":700}");
    // A failed load is fatal here, so the test body does not run on unknown settings.
    ASSERT_EQ(config.load(), 0);
  }
  // Moves the panel's focus onto the component with Up, as the user would.
  void focusOn(FormComponent* c) {
    // The limit of 12 presses ends the loop when the focus never arrives, so the assertion fails
    // instead of the test hanging. A component already focused gets no press.
    for (int i = 0; i < 12 && !c->hasFocus(); ++i) tap(BUTTON_UP);
    ASSERT_TRUE(c->hasFocus());
  }
  // Enter, `steps` presses of Up, Enter: one edit of the focused value.
  void edit(int steps) {
    // The first Enter starts the edit, so that Up changes the value instead of moving the focus;
    // the second ends it. From volume 5, edit(1) gives 6.
    tap(BUTTON_ENTER);
    for (int i = 0; i < steps; ++i) tap(BUTTON_UP);
    tap(BUTTON_ENTER);
  }
  static struct stat fileStat() {
    struct stat st {};
    stat("Config.jsn", &st);
    return st;
  }
};

TEST_F(PanelTest, OpeningShowsTheCurrentSettings) {
  start();
  tick(2);
  tap(BUTTON_F1);
  ASSERT_EQ(page->settingsOpen, 1);
  // The soft key is drawn disabled while the panel is open, yet F1 still closes the panel, which
  // the tests below rely on.
  EXPECT_EQ(page->softKeys[0].type, SOFTKEY_IMAGE_DISABLED);
  EXPECT_EQ(page->volumeBox->value, 5);
  EXPECT_EQ(page->backlightBox->selected, 2);
  EXPECT_EQ(page->logBox->selected, 1);
  EXPECT_EQ(page->intensityBox->value, 700);
  EXPECT_STREQ(page->logBox->optionText(1), "Rcv On/Log Off");
  EXPECT_STREQ(page->backlightBox->optionText(3), "Always On");
  EXPECT_FALSE(page->speakerBox->isVisible());
  EXPECT_EQ(page->autoBacklightBox->picture, &Images::RejectSmall);
}

TEST_F(PanelTest, ClosingWithoutAChangeWritesNothing) {
  const std::string before = testhost::readFile("Config.jsn");
  const struct stat st = fileStat();
  start();
  tick(2);
  for (const uint32_t close : {uint32_t(BUTTON_F1), uint32_t(BUTTON_ESC)}) {
    tap(BUTTON_F1);
    // Up without a preceding Enter only moves the focus, so no setting changes before either
    // closing key.
    tap(BUTTON_UP);
    tap(BUTTON_UP);
    tap(close);
    EXPECT_EQ(page->settingsOpen, 0);
  }
  EXPECT_EQ(testhost::readFile("Config.jsn"), before);
  const struct stat after = fileStat();
  // Equal text alone would also pass if the same settings were written again. A new inode would
  // reveal a replaced file, a new modification time one rewritten in place.
  EXPECT_EQ(after.st_ino, st.st_ino);
  EXPECT_EQ(after.st_mtim.tv_nsec, st.st_mtim.tv_nsec);
  EXPECT_EQ(after.st_mtim.tv_sec, st.st_mtim.tv_sec);
}

TEST_F(PanelTest, AChangeAppliesAtOnceAndIsSavedOnClose) {
  start();
  tick(2);
  tap(BUTTON_F1);
  focusOn(page->volumeBox);
  edit(1);
  // Live, before the panel closes.
  EXPECT_EQ(config.masterVolume, 6);
  // Until the panel closes, the file still holds the old volume, while config already has the new
  // one.
  EXPECT_EQ(testhost::readFile("Config.jsn").find("\"sound-Volume\":6"), std::string::npos);
  tap(BUTTON_F1);
  EXPECT_NE(testhost::readFile("Config.jsn").find("\"sound-Volume\":6"), std::string::npos);
  EXPECT_EQ(status(), "");
}

TEST_F(PanelTest, TheVolumeStopsAt16AndZeroShowsTheSpeaker) {
  start();
  tick(2);
  tap(BUTTON_F1);
  focusOn(page->volumeBox);
  // Twenty steps from 5 would reach 25, so the value must stop at the maximum. The 20 steps down
  // from 16 then go four past zero and test the lower end.
  edit(20);
  EXPECT_EQ(config.masterVolume, Config::kMaxVolume);
  tap(BUTTON_ENTER);
  for (int i = 0; i < 20; ++i) tap(BUTTON_DOWN);
  tap(BUTTON_ENTER);
  EXPECT_EQ(config.masterVolume, 0);
  EXPECT_FALSE(config.soundEnabled);
  tick(2);
  EXPECT_TRUE(page->speakerBox->isVisible());
}

TEST_F(PanelTest, AUserLockKeepsTheFileAsItIs) {
  const std::string before = testhost::readFile("Config.jsn");
  ASSERT_TRUE(config.setLocked('u', true));
  start();
  tick(2);
  tap(BUTTON_F1);
  focusOn(page->volumeBox);
  edit(2);
  tap(BUTTON_F1);
  // The lock holds back only the file: the edit still applies live, 5 + 2 = 7.
  EXPECT_EQ(config.masterVolume, 7);
  EXPECT_EQ(testhost::readFile("Config.jsn"), before);
}

TEST_F(PanelTest, AFailedSaveIsReported) {
  start();
  tick(2);
  tap(BUTTON_F1);
  focusOn(page->backlightBox);
  edit(1);
  EXPECT_EQ(config.backlightMode, 3);
  // The file's place is taken by a folder: it cannot be written.
  ASSERT_EQ(std::remove("Config.jsn"), 0);
  // The file is removed first because mkdir fails on a name that exists. The edit above matters
  // too, since closing without a change would not try to save.
  ASSERT_EQ(mkdir("Config.jsn", 0755), 0);
  tap(BUTTON_F1);
  EXPECT_EQ(status(), "Unable to save configuration");
  EXPECT_EQ(page->settingsOpen, 0);
}

TEST_F(PanelTest, AutomaticBacklightTogglesAndLocksTheIntensity) {
  start();
  tick(2);
  tap(BUTTON_F1);
  focusOn(page->autoBacklightBox);
  // One Enter toggles this box at once, so edit() with its second Enter would switch it back.
  tap(BUTTON_ENTER);
  EXPECT_TRUE(config.getBacklightAuto());
  EXPECT_EQ(page->autoBacklightBox->picture, &Images::ConfirmSmall);
  EXPECT_FALSE(page->intensityBox->isFocusable());
  tap(BUTTON_ENTER);
  EXPECT_FALSE(config.getBacklightAuto());
  EXPECT_TRUE(page->intensityBox->isFocusable());
}

TEST_F(PanelTest, AVolumeControlTakesTheBoxAndNamesItself) {
  config.controls.detectControls();
  SwitchItem control(true, false);
  control.setProportionalFunc(4, config.controls.item(4).id);
  config.setVolumeControl(VOLUME_MASTER, control);
  start();
  tick(3);
  EXPECT_FALSE(page->volumeBox->isFocusable());
  EXPECT_STREQ(page->volumeLabel->text.data, control.getLabel());
  // Without this check, two empty strings would satisfy the comparison above.
  EXPECT_NE(page->volumeLabel->text.length, 0);
}

TEST_F(PanelTest, ThePanelIsDrawnBottomAlignedAtTheLeft) {
  singles(6);
  start();
  tick(2);
  hal::FrameBuffer& fb = testhost::screen::frame();
  auto render = [&] {
    testhost::screen::clear(0);
    DisplayAdapter root;
    DisplayAdapter area(&root);
    area.setDimensions(0, 0, 480, 480);
    page->printForm(&area);
    // The pixels are copied because the next render clears and redraws the frame. Both renders
    // start from the same cleared background, so they can be compared byte by byte.
    return std::vector<uint8_t>(fb.drawBuffer(), fb.drawBuffer() + hal::kScreenBytes);
  };
  const std::vector<uint8_t> closed = render();
  tap(BUTTON_F1);
  const std::vector<uint8_t> open = render();
  if (const char* keep = getenv("KORVAN_KEEP_SHOTS")) testhost::screen::savePng(std::string(keep) + "/panel.png");
  const int h = page->componentHeight();
  ASSERT_GT(h, 100);
  // The bounds start inverted, so the first differing pixel sets them. If nothing differs, maxX
  // stays -1 and the checks below fail.
  int minX = 480, maxX = -1, minY = 480;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 480; ++x)
      if (memcmp(&closed[size_t(y * 480 + x) * 3], &open[size_t(y * 480 + x) * 3], 3) != 0) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
      }
  EXPECT_EQ(minX, 0);
  EXPECT_EQ(maxX, page->panelWidth - 1);
  EXPECT_GE(page->panelWidth, 360);
  // Bottom aligned on 480 rows: a panel 200 high would first differ at row 280.
  EXPECT_EQ(minY, 480 - h);
}

TEST_F(PanelTest, TheDebugFlagAddsALinkToTheDebugForm) {
  for (const bool debug : {false, true}) {
    SCOPED_TRACE(debug);
    fm->reset();
    opened().clear();
    // The flag is set before start(), so the panel opened in this pass is built with it already in
    // place.
    config.debug = debug ? 1 : 0;
    registerStandIns();
    FormMainPage* p = start();
    tick(2);
    tap(BUTTON_F1);  // opens on its first entry
    tap(BUTTON_ENTER);
    if (debug)
      EXPECT_EQ(opened(), std::vector<std::string>{"Debug form"});
    else
      EXPECT_TRUE(p->colorBox->hasFocus());
    tap(BUTTON_ESC);
    tap(BUTTON_ESC);
  }
}

// Every caption fits its column (the longest, "Automatic backlight", is not cut) and every value
// its own: the panel grows past its 360 pixels when they need it, and the columns fill it.
TEST_F(PanelTest, EveryCaptionFitsItsColumn) {
  start();
  tap(BUTTON_F1);
  const int captions = page->layoutParams[0];
  // The two columns and 4 further pixels make up the width: at 360 pixels, the columns share 356.
  EXPECT_EQ(captions + page->layoutParams[1] + 4, page->panelWidth);
  int labels = 0;
  // Captions sit at the even indices with their values after them, hence the step of two. The cast
  // skips entries that are not labels.
  for (int i = 0; i < page->componentCount(); i += 2) {
    FormComponent* c = page->getComponent(i);
    if (auto* label = dynamic_cast<Label*>(c)) {
      ++labels;
      EXPECT_LE(label->componentWidth(), captions) << label->text.data;
    }
  }
  // Guards against a loop that found no captions and so checked nothing.
  EXPECT_GE(labels, 5);
  // The values keep room for their longest choice.
  for (Selectbox* box : {page->colorBox, page->logBox, page->backlightBox})
    EXPECT_LE(box->componentWidth(), page->layoutParams[1]);
}

// The panel opens with its first setting focused and marked in the accent colour.
TEST_F(PanelTest, OpensWithTheFirstSettingFocusedAndMarked) {
  start();
  tick(2);
  // The mask drops the top byte, leaving the 24-bit colour to compare with pixels.
  const uint32_t accent = GetColor(COLOR_ACCENT) & 0xFFFFFF;
  auto accentPixels = [&] {
    testhost::screen::clear(0);
    DisplayAdapter root;
    DisplayAdapter area(&root);
    area.setDimensions(0, 0, 480, 480);
    page->printForm(&area);
    const int h = page->componentHeight();
    // Counts accent pixels in the panel's top 40 rows as the area minus the others: with 14000
    // others, 14400 - 14000 = 400.
    return 360 * 40 - testhost::screen::countNot(0, 480 - h, 360, 40, accent);
  };
  tap(BUTTON_F1);
  EXPECT_TRUE(page->colorBox->hasFocus());
  const int focused = accentPixels();
  // The same rows without focus give the baseline, so accent pixels drawn for other reasons cancel
  // out. The focused count must be taken before this call.
  page->colorBox->clearFocus();
  EXPECT_GT(focused, accentPixels() + 200) << "the focused row is marked";
}
