// The configuration pages of a bus device against a device with register memory: requests
// packed by address and answer size, values shown, edits written and verified, refusals and
// failures, the page stack with links and wizards, and what a page is built from.
#include <cstring>
#include <fstream>
#include <sstream>

#include "../ui/test_forms_fixture.h"
#include "devices/devicecommands.h"
#include "devices/formdeviceedit.h"
#include "registerpeer.h"
#include "testhost.h"
#include "ui/buttonbox.h"
#include "ui/images.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/row.h"
#include "ui/selectbox.h"
#include "ui/timebox.h"

using namespace devtest;

namespace {

// The four bytes differ, so an id read back in the wrong byte order would not compare equal.
constexpr uint32_t kServoId = 0x0A0B0C0D;

// Reads a file of the test data unchanged. One that cannot be opened gives an empty string and no
// error here, so the failure shows only later, when the description is loaded.
std::string dataFile(const char* name) {
  std::ifstream in(std::string(KORVAN_TEST_DATA) + "/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The bit pattern of a float as the device's registers hold it, for example 0x3FC00000 for 1.5.
uint32_t floatBits(float f) {
  uint32_t v;
  memcpy(&v, &f, sizeof v);
  return v;
}

// Sets up one active servo in the shared deviceSettings and a peer holding its registers. Tests
// either go through run(), where the peer answers, or keep a form on the stack and step it by hand
// with timerCallback(), taking packets off with next().
class DeviceEdit : public FormsTest {
protected:
  void SetUp() override {
    FormsTest::SetUp();
    // deviceSettings outlives a test, so it is emptied both before and after each one.
    deviceSettings.resetAll();
    strcpy(config.language, "en");
    // The description has to be in place before a form is made, because the constructor already
    // loads it.
    testhost::writeFile("Devices/Servo.jsn", dataFile("Servo.jsn"));
    ASSERT_EQ(deviceSettings.addDevice(kServoId, 1298, 0, 0, 2, 0, "Servo", 0, 1, 0), 0);
    // A device that is not active makes the form close with message 545.
    deviceSettings.getDeviceById(kServoId)->state = DEVICE_ACTIVE;
    peer.id = kServoId;
    // Stored as 0xFFF6 in two bytes, which the page has to show as -10 again.
    peer.set(0x10, uint16_t(-10), 2);
    peer.set(0x12, 20, 1);
    peer.set(0x20, 70000, 4);
    peer.set(0x30, floatBits(1.5f), 4);
    peer.set(0x40, 7, 1);
    peer.set(0x50, 25, 2);
    peer.set(0x52, 200, 2);
  }
  void TearDown() override {
    deviceSettings.resetAll();
    while (zeta_log_is_open()) zeta_log_finish();
    FormsTest::TearDown();
  }

  // Runs the form with the peer answering one packet a tick (as the bus bridge hands them out);
  // step runs after it with the tick number; true from step closes the form.
  void run(FormDeviceEdit* f, std::function<bool(unsigned)> step, unsigned limit = 2000) {
    // The peer is served before step, so step sees a tick in which the peer has already had its
    // turn.
    runForm(
        f,
        [&](unsigned tick) {
          peer.serve(deviceSettings);
          return step(tick);
        },
        true, limit);
  }

  // A description of the given parameters (address, size) with an empty first page.
  static void writeParams(const std::vector<std::pair<int, int>>& params) {
    // Ids follow the order of the list, starting at 1. This replaces the servo's description, so
    // it must be called before the form is constructed.
    std::string s = "[{\"Type\": \"Params\", \"HW\": 1298, \"Protocol\": 2, \"Data\": [";
    for (size_t i = 0; i < params.size(); ++i)
      s += std::string(i ? "," : "") + "{\"paramId\": " + std::to_string(i + 1) + ", \"addr\": " +
           std::to_string(params[i].first) + ", \"size\": " + std::to_string(params[i].second) +
           ", \"spec\": \"RW\"}";
    s += "]}, {\"Type\": \"Page\", \"HW\": 1298, \"Protocol\": 2, \"pageId\": 1, \"Data\": []}]";
    testhost::writeFile("Devices/Servo.jsn", s);
  }

  // The page numbers from the oldest to the one shown, which is last.
  static std::vector<int> pages(const FormDeviceEdit& f) {
    std::vector<int> out;
    for (unsigned i = 0; i < f.pageStack.count; ++i) out.push_back(f.pageStack[i].page);
    return out;
  }

  RegisterPeer peer;
};

// Once the values are in, a visible item holds the focus, and a page built again (as after
// "Import settings" or a refresh) keeps the description's title and the focus.
TEST_F(DeviceEdit, TheShownPageHasAFocusedItemAndKeepsItsTitleWhenBuiltAgain) {
  FormDeviceEdit* f = new FormDeviceEdit(config.getModel(), &deviceSettings, kServoId);
  // The form may itself be returned as the focused component, and that does not count as a focused
  // item.
  auto focusShown = [&] {
    FormComponent* c = f->getFocusedComponent();
    return c && c != f && c->isVisible() && c->isFocusable();
  };
  // Draws the form into a cleared frame and counts the pixels in the accent colour: all 480 * 480
  // less those of another colour. The mask leaves only the colour's lower 24 bits for the
  // comparison.
  auto accentPixels = [&] {
    DisplayAdapter screen;
    screen.setDimensions(0, 40, 480, 440);
    testhost::screen::clear(0);
    DisplayAdapter area(&screen);
    f->doPrintSequence(&area);
    return 480 * 480 - testhost::screen::countNot(0, 0, 480, 480, GetColor(COLOR_ACCENT) & 0xFFFFFF);
  };
  // 0 also means "not shown yet", so the block that records the first showing runs once.
  unsigned shownAt = 0;
  bool focusedFirst = false, focusedAgain = false;
  int marked = 0, unmarked = 0;
  std::string titleAgain;
  run(f, [&](unsigned tick) {
    if (!shownAt && f->isVisible()) {
      shownAt = tick;
      focusedFirst = focusShown();
      // The focused number box is marked: the frame with the focus has more of the mark's
      // colour than the same frame without it.
      marked = accentPixels();
      // Only the focus changes between the two counts, so their difference is the focus mark. The
      // rebuild requested below then starts without a focused item and has to set one itself.
      if (FormComponent* c = f->getFocusedComponent()) c->setFocus(false);
      unmarked = accentPixels();
      f->reloadPage = 1;  // what a successful import leaves for the next step
    }
    // The 30 ticks leave time for the page to be built again and shown.
    if (shownAt && tick == shownAt + 30 && f->isVisible()) {
      focusedAgain = focusShown();
      titleAgain = testhost::str(*f->title);
    }
    return shownAt && tick > shownAt + 30;
  });
  ASSERT_NE(shownAt, 0u);
  EXPECT_TRUE(focusedFirst);
  // The margin of 1000 pixels keeps a few stray pixels in the accent colour from passing as a
  // mark.
  EXPECT_GT(marked, unmarked + 1000) << "the focused item is marked";
  EXPECT_TRUE(focusedAgain);
  EXPECT_EQ(titleAgain, "Servo set-up");
}

// A page without a name of its own, read alone, takes the parameter object's name; a page
// with a name shows that name.
TEST_F(DeviceEdit, APageReadAloneKeepsTheParameterObjectsName) {
  // A settings object of its own, with a copy of the device, so that these loads leave the shared
  // deviceSettings alone.
  DeviceSettings s;
  const Device device = *deviceSettings.getDeviceById(kServoId);
  ASSERT_EQ(s.loadAllSettings(device, 1, "", true), 0);
  EXPECT_EQ(testhost::str(s.title), "Servo set-up");
  // With false as the last argument only the page is read, and this page's own name replaces the
  // title.
  ASSERT_EQ(s.loadAllSettings(device, 3, "", false), 0);
  EXPECT_EQ(testhost::str(s.title), "Limits");
  // Page 1 has no name, and the title was "Limits" a moment ago, so the parameter object's name
  // has to be found again after another title had replaced it.
  ASSERT_EQ(s.loadAllSettings(device, 1, "", false), 0);
  EXPECT_EQ(testhost::str(s.title), "Servo set-up");
  ASSERT_EQ(s.loadAllSettings(device, 9, "", false), 6);
  EXPECT_EQ(testhost::str(s.title), "") << "a missing page empties everything";
}

TEST_F(DeviceEdit, FirstReadsArePackedIntoRunsUnderTheAnswerLimit) {
  struct Case {
    std::vector<std::pair<int, int>> params;
    bool shortRequests;
    std::vector<std::pair<int, int>> runs;
  };
  std::vector<std::pair<int, int>> twoByte, oneByte;
  // Ten parameters without gaps make up 20 bytes in one stretch, while the eleven single bytes lie
  // two addresses apart and can never be joined.
  for (int i = 0; i < 10; ++i) twoByte.push_back({0x100 + 2 * i, 2});
  for (int i = 0; i < 11; ++i) oneByte.push_back({0x200 + 2 * i, 1});
  const std::vector<std::pair<int, int>> fiveRuns = {{0x200, 1}, {0x202, 1}, {0x204, 1}, {0x206, 1}, {0x208, 1}};
  // A run in an answer takes three bytes, address and size, besides its data. Nine two-byte values
  // need 3 + 18 = 21 bytes and ten would need 23; with short requests eight fit in 19. Five lone
  // bytes need 5 * 4 = 20 and a sixth would make 24, which is why both request lengths stop at
  // five.
  const Case cases[] = {
      {{{0x10, 2}, {0x12, 1}, {0x20, 4}}, false, {{0x10, 3}, {0x20, 4}}},
      {twoByte, false, {{0x100, 18}}},
      {twoByte, true, {{0x100, 16}}},
      {oneByte, false, fiveRuns},
      {oneByte, true, fiveRuns},
  };
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    // The order matters: the settings are reset, then the description is written, then the form is
    // built from it.
    deviceSettings.reset(false);
    writeParams(cases[i].params);
    FormDeviceEdit f(config.getModel(), &deviceSettings, kServoId);
    // Set before the first timerCallback(), which is the call that packs the request.
    if (cases[i].shortRequests) f.stateFlags |= FormDeviceEdit::SHORT_REQUESTS;
    f.timerCallback();
    const Bytes request = next(deviceSettings);
    // The checks below read up to byte 6, the last of the four id bytes that start at byte 3.
    ASSERT_GE(request.size(), 7u) << "case " << i;
    EXPECT_EQ(request[1], 'W');
    EXPECT_EQ(bus::readId(request.data() + 3), kServoId);
    EXPECT_EQ(readRuns(request), cases[i].runs) << "case " << i;
  }
}

TEST_F(DeviceEdit, ValuesAreReadShownEditedWrittenAndVerified) {
  FormDeviceEdit* f = new FormDeviceEdit(config.getModel(), &deviceSettings, kServoId);
  ASSERT_EQ(f->components.count, 8u);
  EXPECT_EQ(testhost::str(f->settings.title), "Servo set-up");
  EXPECT_FALSE(f->isVisible()) << "the loading screen shows until every value is read";
  bool shown = false, edited = false;
  unsigned editedAt = 0;
  run(f, [&](unsigned tick) {
    // The form becomes visible only when the reads are finished, so the components already hold
    // the device's values here.
    if (!shown && f->isVisible()) {
      shown = true;
      EXPECT_EQ(static_cast<Intbox32*>(f->components[0])->value, -10);
      EXPECT_EQ(static_cast<KeyValueSelectbox*>(f->components[1])->selectedValue(), 20);
      EXPECT_EQ(static_cast<Intbox32*>(f->components[2])->value, 70000);
      EXPECT_EQ(static_cast<Intbox32*>(f->components[3])->value, 1) << "1.5 cut towards zero";
      EXPECT_EQ(static_cast<Intbox32*>(f->components[4])->value, 7);
      EXPECT_FALSE(f->components[4]->isFocusable()) << "a read-only parameter";
      // Setting the boxes is all the test does; the form has to notice the new values in its later
      // ticks and write them out by itself.
      static_cast<Intbox32*>(f->components[0])->setValue(25, false);
      static_cast<Intbox32*>(f->components[3])->setValue(2, false);
      editedAt = tick;
      edited = true;
    }
    // writesDone may still stand from before the edit, so a few ticks must pass as well before it
    // can be trusted to speak for the new values.
    return edited && f->writesDone && tick > editedAt + 5;
  });
  ASSERT_TRUE(shown);
  // The register gives its two bytes unsigned; the cast reads them as the signed number that was
  // entered.
  EXPECT_EQ(int16_t(peer.get(0x10, 2)), 25);
  EXPECT_EQ(peer.get(0x30, 4), floatBits(2.0f)) << "a float parameter takes the number, not its bits";
  const std::vector<Bytes> writes = peer.sent('T');
  ASSERT_FALSE(writes.empty());
  // Byte 7 of a write is the mode, and the runs follow from byte 8: the address with its low byte
  // first, the size, then the data.
  EXPECT_EQ(writes[0][7], FormDeviceEdit::WRITE_MODE);
  // Only changed parameters were written: the one at 0x10 with its two bytes.
  EXPECT_EQ(Bytes(writes[0].begin() + 8, writes[0].begin() + 13), (Bytes{0x10, 0x00, 2, 25, 0}));
}

TEST_F(DeviceEdit, AnswersStoreVerifyAndNeverOverwriteAnUnwrittenChange) {
  FormDeviceEdit f(config.getModel(), &deviceSettings, kServoId);
  DevParam* p = f.settings.getParamById(1);
  ASSERT_NE(p, nullptr);
  // The bytes are one run, address 0x0010, size 2 and value 9, followed by the length of the data.
  // The last argument tells an answer to a read (false) from one that verifies a write (true).
  f.readData(Bytes{0x10, 0, 2, 9, 0}.data(), 5, false);
  EXPECT_EQ(p->getValue(), 9);
  EXPECT_TRUE(p->flags & DevParam::NEW_VALUE);
  // Stands for an edit by the user: the value changes to 5 and is marked as still to be written.
  FormDeviceEdit::storeParam(p, 5);
  f.readData(Bytes{0x10, 0, 2, 9, 0}.data(), 5, false);
  EXPECT_EQ(p->getValue(), 5) << "the read answer must not replace the change";
  EXPECT_TRUE(p->flags & DevParam::CHANGED);
  f.readData(Bytes{0x10, 0, 2, 6, 0}.data(), 5, true);
  EXPECT_TRUE(p->flags & DevParam::CHANGED) << "the device holds another value: written again";
  // Only an answer equal to the stored value clears CHANGED, so a write the device did not take
  // over stays pending.
  f.readData(Bytes{0x10, 0, 2, 5, 0}.data(), 5, true);
  EXPECT_FALSE(p->flags & DevParam::CHANGED);
  // A run claiming more than the answer holds stops where the answer ends.
  DevParam* q = f.settings.getParamById(3);
  // The run announces four bytes, but only two of the five passed in are left for data. The
  // parameter must not become valid from half a value.
  f.readData(Bytes{0x20, 0, 4, 1, 2}.data(), 5, false);
  EXPECT_FALSE(q->flags & DevParam::VALID);
  // A fresh form, so that SHORT_REQUESTS can only come from the answers given to this one. The
  // first has a known address and leaves the flag clear; the second, at 0x77, belongs to no
  // parameter and sets it.
  FormDeviceEdit g(config.getModel(), &deviceSettings, kServoId);
  g.readData(Bytes{0x10, 0, 2, 9, 0}.data(), 5, false);
  EXPECT_FALSE(g.stateFlags & FormDeviceEdit::SHORT_REQUESTS);
  g.readData(Bytes{0x77, 0, 1, 1}.data(), 4, false);
  EXPECT_TRUE(g.stateFlags & FormDeviceEdit::SHORT_REQUESTS) << "nothing in the answer was a parameter";
}

TEST_F(DeviceEdit, AParameterNeverAnsweredIsGivenUpAfterTenAsks) {
  // Parameter 3 lies at this address, so its value never arrives, while the others are answered as
  // usual.
  peer.unanswered = {0x20};
  FormDeviceEdit* f = new FormDeviceEdit(config.getModel(), &deviceSettings, kServoId);
  uint16_t flags = 0;
  run(f, [&](unsigned) {
    // Copied out on each tick, because the form is closed by the time run() returns and must not
    // be touched then.
    flags = f->settings.getParamById(3)->flags;
    // The page can only show once the form has stopped waiting for the parameter, so becoming
    // visible marks the end of the asks.
    return f->isVisible();
  }, 1500);
  int asked = 0;
  for (const Bytes& w : peer.sent('W'))
    for (auto& r : readRuns(w)) asked += r.first == 0x20;
  EXPECT_GE(asked, 1);
  EXPECT_LE(asked, FormDeviceEdit::kMaxRetries);
  // With both flags gone the parameter is neither asked for nor written any more.
  EXPECT_FALSE(flags & (DevParam::READABLE | DevParam::WRITABLE));
  EXPECT_TRUE(flags & DevParam::KEEP_C);
}

// Only asks that go unanswered count towards giving a parameter up: one whose value is asked
// for anew again and again (as a page's "load" marks do) is read every time.
TEST_F(DeviceEdit, AParameterAskedForAgainAndAgainIsNeverGivenUp) {
  FormDeviceEdit* f = new FormDeviceEdit(config.getModel(), &deviceSettings, kServoId);
  // Well above the limit for unanswered asks, so a counter that an answer did not reset would run
  // out before the end.
  const int wanted = 3 * FormDeviceEdit::kMaxRetries;
  int reads = 0;
  uint16_t flags = 0;
  run(f, [&](unsigned) {
    DevParam* p = f->settings.getParamById(3);
    flags = p->flags;
    // VALID shows that an answer has come in. Taking it away together with NEW_VALUE and setting
    // READ_REQUEST makes the form ask for the same parameter once more.
    if (p->flags & DevParam::VALID) {
      ++reads;
      p->flags = uint16_t((p->flags | DevParam::READABLE | DevParam::READ_REQUEST) &
                          ~(DevParam::VALID | DevParam::NEW_VALUE));
    }
    // Also stops when READABLE is lost, so a parameter given up too early fails the checks at once
    // instead of running to the tick limit.
    return reads >= wanted || !(p->flags & DevParam::READABLE);
  });
  EXPECT_EQ(reads, wanted);
  EXPECT_TRUE(flags & DevParam::READABLE);
  EXPECT_FALSE(flags & DevParam::KEEP_C);
}

TEST_F(DeviceEdit, FailuresCloseTheFormWithTheirMessageAndClearTheRing) {
  // edit tells when the failure is arranged: false means before the form exists, true means after
  // the page has shown, together with a changed value that has to be written.
  struct Case {
    const char* name;
    std::function<void()> arrange;
    bool edit;
    int message;
  } cases[] = {
      {"read refused", [&] { peer.readStatus = 1; }, false, 546},
      {"write refused", [&] { peer.writeStatus = 1; }, true, 547},
      {"device gone", [&] { deviceSettings.getDeviceById(kServoId)->state = DEVICE_INACTIVE; }, false, 545},
  };
  for (const Case& c : cases) {
    // Undoes what the case before arranged. The status message is shared by all forms, so it is
    // cleared too, or an old message could satisfy the check.
    peer.readStatus = peer.writeStatus = 0;
    deviceSettings.getDeviceById(kServoId)->state = DEVICE_ACTIVE;
    Form::resetStatus();
    if (!c.edit) c.arrange();
    FormDeviceEdit* f = new FormDeviceEdit(config.getModel(), &deviceSettings, kServoId);
    bool edited = false;
    unsigned closedBy = 0;
    run(f, [&](unsigned tick) {
      if (c.edit && !edited && f->isVisible()) {
        c.arrange();
        static_cast<Intbox32*>(f->components[0])->setValue(3, false);
        edited = true;
      }
      // Keeps the last tick in which step was still called. If the form does not close itself,
      // step ends the run only after tick 600 and the check on closedBy fails.
      closedBy = tick;
      return tick > 600;  // the failure closes the form long before
    });
    EXPECT_LT(closedBy, 600u) << c.name;
    EXPECT_EQ(testhost::str(Form::statusMessage), testhost::str(locale.get(uint16_t(c.message)))) << c.name;
    // A packet left in a slot could still go out, or block the slot, after the form has closed.
    for (int s = 0; s < DeviceStruct::kCommandSlots; ++s)
      EXPECT_TRUE(deviceSettings.slot(s).isFree()) << c.name << " slot " << s;
  }
}

TEST_F(DeviceEdit, PageStackGoesBackDropsTheOldestAndFollowsWizards) {
  FormDeviceEdit f(config.getModel(), &deviceSettings, kServoId);
  ASSERT_EQ(pages(f), (std::vector<int>{1}));
  // goToPage() changes the stack at once; the page itself is built by the next timerCallback(),
  // which this part does not need.
  f.goToPage(3, "");
  f.goToPage(7, "");
  f.goToPage(7, "");
  EXPECT_EQ(pages(f), (std::vector<int>{1, 3, 7})) << "the page shown only rebuilds";
  // 255 is no page of its own but stands for going back.
  f.goToPage(255, "");
  EXPECT_EQ(pages(f), (std::vector<int>{1, 3}));
  // Page 1 lies directly below page 3, so the link takes page 3 off instead of putting page 1 on a
  // second time.
  f.goToPage(1, "");
  EXPECT_EQ(pages(f), (std::vector<int>{1})) << "the page below the top is a way back";
  // Page 1 and the sixteen pages from 2 to 17 make 17 entries, one more than the stack holds.
  for (int p = 2; p <= 17; ++p) f.goToPage(uint8_t(p), "");
  ASSERT_EQ(f.pageStack.count, 16u);
  EXPECT_EQ(f.pageStack[0].page, 2) << "the first page was dropped";
  // Fifteen steps back from 16 entries leave only the oldest page.
  for (int i = 0; i < 15; ++i) f.goBackPage();
  EXPECT_EQ(pages(f), (std::vector<int>{2}));
  // Cleared first so that the 1 can only come from the next call, and cleared again afterwards so
  // that the request does not stay behind in the form manager.
  fm->closeRequested = 0;
  f.goBackPage();
  EXPECT_EQ(fm->closeRequested, 1) << "back from the oldest page closes the form";
  fm->closeRequested = 0;

  // A wizard started on page 3 and ended on page 6.
  FormDeviceEdit w(config.getModel(), &deviceSettings, kServoId);
  w.goToPage(3, "");
  // The clicks below need the components of the page on top of the stack, so each page has to be
  // built before its link is followed.
  w.timerCallback();
  ASSERT_EQ(w.components.count, 8u);
  // This link starts a wizard, and wizardPage keeps the page it was started from, 3, as the place
  // to return to.
  FormDeviceEdit::LinkClicked(&w, w.components[6]);
  EXPECT_EQ(w.wizardPage, 3);
  w.timerCallback();
  FormDeviceEdit::LinkClicked(&w, w.components[0]);
  w.timerCallback();
  FormDeviceEdit::LinkClicked(&w, w.components[0]);
  w.timerCallback();
  EXPECT_EQ(pages(w), (std::vector<int>{1, 3, 4, 5, 6}));
  EXPECT_EQ(w.softKeys[4].type, SOFTKEY_TEXT_DISABLED) << "no Ok while the wizard runs";
  // The last link ends the wizard: pages 4, 5 and 6 come off together, page 3 is on top again, and
  // a wizardPage of 0 means that no wizard is running.
  FormDeviceEdit::LinkClicked(&w, w.components[0]);
  EXPECT_EQ(pages(w), (std::vector<int>{1, 3}));
  EXPECT_EQ(w.wizardPage, 0);
}

// A label meant as a channel's name shows the name of the channel its text numbers.
TEST_F(DeviceEdit, AChannelLabelTakesTheNameOfTheChannelItNumbers) {
  Model* m = config.getModel();
  FormDeviceEdit f(m, &deviceSettings, kServoId);
  // channelText() counts channels from 0 while the labels count from 1, so "Output 3" goes with
  // index 2.
  auto channelName = [&](int k) {
    String name;
    devicecommands::channelText(m, k, &name);
    return testhost::str(name);
  };
  const struct {
    uint8_t meaning;
    const char* text;
    std::string shown;
  } cases[] = {
      {GuiParam::MEANING_CHANNEL, "Output 3", channelName(2)},
      {GuiParam::MEANING_CHANNEL, "1", channelName(0)},
      {GuiParam::MEANING_CHANNEL, "Ch16", channelName(15)},
      {GuiParam::MEANING_CHANNEL, "Ch17", "Ch17"},  // 16 channels in this model
      {GuiParam::MEANING_CHANNEL, "Ch0", "Ch0"},
      {GuiParam::MEANING_CHANNEL, "no number", "no number"},
      {GuiParam::MEANING_NONE, "Output 3", "Output 3"},
  };
  for (const auto& c : cases) {
    GuiParam item;
    item.meaning = c.meaning;
    item.text.assign(c.text);
    // The text is replaced in place. A number outside 1 to 16, or no number at all, leaves it as
    // it was.
    f.nameChannelLabel(item);
    EXPECT_EQ(testhost::str(item.text), c.shown) << c.text;
  }
  // If the model's third channel were itself called "Output 3", the first case would pass without
  // any renaming.
  EXPECT_NE(channelName(2), "Output 3");
}

TEST_F(DeviceEdit, PageItemsBecomeTheirComponents) {
  FormDeviceEdit f(config.getModel(), &deviceSettings, kServoId);
  f.goToPage(3, "");
  f.timerCallback();
  ASSERT_EQ(f.components.count, 8u);
  EXPECT_EQ(testhost::str(f.settings.title), "Limits");
  // The list of components stays flat: the row is entry 0 and its two items are entries 1 and 2,
  // tied to it only by their parent.
  Row* row = dynamic_cast<Row*>(f.components[0]);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->childCount, 2);
  EXPECT_EQ(f.components[1]->parent, row);
  EXPECT_EQ(f.components[2]->parent, row);
  EXPECT_EQ(f.components[2]->fixedWidth, 45) << "31 description units";
  EXPECT_EQ(f.components[3]->parent, &f) << "the row took its two items";
  EXPECT_EQ(f.components[3]->fixedWidth, -1);

  // The switch on bit 3 of a parameter holding 0, then again after the device answered.
  DevParam* bits = f.settings.getParamById(2);
  bits->value = 0;
  bits->flags |= DevParam::VALID;
  // No peer answers in this test, so the form is made ready for a click by hand.
  f.busy = 0;
  Buttonbox* button = static_cast<Buttonbox*>(f.components[4]);
  FormDeviceEdit::ButtonClicked(&f, button);
  // Bit 3 is worth 8, so the switch takes the value from 0 to 8 and leaves the other bits alone.
  EXPECT_EQ(bits->getValue(), 8);
  EXPECT_EQ(button->picture, &Images::ConfirmSmall);
  EXPECT_TRUE(bits->flags & DevParam::CHANGED);
  FormDeviceEdit::ButtonClicked(&f, button);
  EXPECT_EQ(bits->getValue(), 8) << "one toggle until the device has answered";
  // Takes the place of the device's answer: after it the next click counts again and clears the
  // bit.
  f.setValues();
  FormDeviceEdit::ButtonClicked(&f, button);
  EXPECT_EQ(bits->getValue(), 0);
  // A button whose parameter the device does not have changes nothing and leaves the page free.
  f.setValues();
  GuiParam* buttonItem = f.itemOf(button);
  ASSERT_NE(buttonItem, nullptr);
  // Kept so that the item can be pointed back at its real parameter after the click that must do
  // nothing.
  const auto paramId = buttonItem->paramId;
  buttonItem->paramId = 999;
  FormDeviceEdit::ButtonClicked(&f, button);
  EXPECT_EQ(bits->getValue(), 0);
  buttonItem->paramId = paramId;
  // There is no setValues() before this click. It counts only because the click on the missing
  // parameter did not leave the page waiting.
  FormDeviceEdit::ButtonClicked(&f, button);
  EXPECT_EQ(bits->getValue(), 8);

  // A time in tenths of a second.
  DevParam* time = f.settings.getParamById(6);
  time->value = 25;
  time->flags |= DevParam::VALID;
  f.reloadPage = 1;  // every item shows its value again
  f.setValues();
  f.reloadPage = 0;
  Timebox* box = static_cast<Timebox*>(f.components[5]);
  // 25 tenths are 2.5 seconds, of which the box shows the whole seconds as 2.
  EXPECT_EQ(box->seconds, 2);
  // The box takes milliseconds: 3000 are three seconds, which the parameter stores as 30 tenths.
  box->setValue(3000);
  FormDeviceEdit::BoxChanged(&f, box);
  EXPECT_EQ(time->getValue(), 30);
}

TEST_F(DeviceEdit, AMissingPageFileShowsTheErrorPage) {
  FormDeviceEdit f(config.getModel(), &deviceSettings, kServoId);
  f.goToPage(3, "");
  f.timerCallback();
  // The last link of page 3 leads to a page that cannot be loaded, and the next step builds the
  // error page in its place.
  FormDeviceEdit::LinkClicked(&f, f.components[7]);
  f.timerCallback();
  ASSERT_EQ(f.children.count, 2);
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(testhost::str(static_cast<Label*>(f.children[0])->text), "Error: " + testhost::str(locale.get(544)));
  // rfind() with position 0 only tests how the text begins, so the line number after it is left
  // open.
  EXPECT_EQ(testhost::str(static_cast<Label*>(f.children[1])->text).rfind("Servo.jsn, Line: ", 0), 0u);
}

TEST_F(DeviceEdit, CommandsAskWhenTheyMustAndTheirTextShows) {
  FormDeviceEdit* f = new FormDeviceEdit(config.getModel(), &deviceSettings, kServoId);
  bool sent = false, asked = false;
  unsigned askedAt = 0;
  run(f, [&](unsigned tick) {
    // The question needs a few ticks to come up before the key is pressed, and the key is held for
    // three more so that the form sees it.
    if (asked && tick == askedAt + 3) testhost::pressKeys(BUTTON_ESC);  // "No" to the question
    if (asked && tick == askedAt + 6) testhost::releaseAllKeys();
    if (!sent && f->isVisible()) {
      FormDeviceEdit::LinkClicked(f, f->components[6]);  // no question
      sent = true;
      EXPECT_EQ(testhost::str(Form::statusMessage), "Calibrate");
    } else if (sent && !asked && peer.sent('T').size() == 1 && f->writesDone) {
      // The second command waits until the first has gone out and been confirmed, so that the two
      // cannot be mixed up in the count of writes.
      asked = true;
      askedAt = tick;
      FormDeviceEdit::LinkClicked(f, f->components[7]);
    }
    // 100 further ticks give a command sent in spite of the "No" time to turn up among the writes.
    return asked && tick > askedAt + 100;
  });
  ASSERT_TRUE(asked);
  const std::vector<Bytes> writes = peer.sent('T');
  ASSERT_EQ(writes.size(), 1u) << "the command answered No sends nothing";
  // From byte 7 on: the mode 2, the address 130 with its low byte first, the size 2, and the value
  // 0x1234, also low byte first.
  EXPECT_EQ(Bytes(writes[0].begin() + 7, writes[0].end()), (Bytes{2, 130, 0, 2, 0x34, 0x12}));
  EXPECT_EQ(peer.get(130, 2), 0x1234u);
}

}  // namespace

namespace {

TEST_F(DeviceEdit, ABrokenDescriptionShowsItsLineAndAnOldFirmwareItsMinimumVersion) {
  testhost::writeFile("Devices/Servo.jsn",
                      "[{\"Type\": \"Params\", \"HW\": 1298, \"Protocol\": 2, \"Data\": [\n"
                      "  {\"paramId\": 1, \"addr\": 16, \"size\": 2, \"spec\": \"RW\"},\n"
                      "  {\"paramId\": 2, \"addr\": 18 \"size\": 1}]}]\n");
  {
    // The comma missing after "addr": 18 is on the third line of the file. The constructor alone
    // must already bring up the error page, as no timerCallback() follows.
    FormDeviceEdit f(config.getModel(), &deviceSettings, kServoId);
    ASSERT_EQ(f.children.count, 2);
    EXPECT_EQ(testhost::str(static_cast<Label*>(f.children[0])->text), "Error: " + testhost::str(locale.get(332)));
    EXPECT_EQ(testhost::str(static_cast<Label*>(f.children[1])->text), "Servo.jsn, Line: 3");
  }
  testhost::writeFile("Devices/Servo.jsn",
                      "[{\"Type\": \"Lang\", \"Data\": [\"en\"], \"Version\": [[2, 1, 5]]},\n"
                      " {\"Type\": \"Params\", \"HW\": 1298, \"Protocol\": 2, \"Data\": []},\n"
                      " {\"Type\": \"Page\", \"HW\": 1298, \"Protocol\": 2, \"pageId\": 1, \"Data\": []}]\n");
  // Clears the status message so that the one checked below has to come from the form built next.
  Form::resetStatus();
  FormDeviceEdit f(config.getModel(), &deviceSettings, kServoId);  // the device runs 1.00
  // The version the description asks for ends in 1 and 5, shown as 1.05, which is newer than the
  // device's 1.00. The description is still accepted.
  EXPECT_TRUE(f.stateFlags & FormDeviceEdit::FIRMWARE_OUTDATED);
  EXPECT_EQ(testhost::str(Form::statusMessage), testhost::str(locale.get(585)));
  String v;
  f.minimumVersionText(&v);
  EXPECT_EQ(testhost::str(v), testhost::str(locale.get(586)) + " 1.05");
}

}  // namespace

namespace {

TEST_F(DeviceEdit, ExportWritesOnlyReadWriteParametersUnderTheDevicesName) {
  FormDeviceEdit* f = new FormDeviceEdit(config.getModel(), &deviceSettings, kServoId);
  unsigned shownAt = 0;
  run(f, [&](unsigned tick) {
    // Lets go of a key pressed in the tick before, so that each press lasts a single tick. The
    // gaps of ten ticks leave time for the next menu or dialog to open.
    testhost::releaseAllKeys();
    if (!shownAt && f->isVisible()) shownAt = tick;
    if (shownAt && tick == shownAt + 5) testhost::pressKeys(BUTTON_F2);     // options
    if (shownAt && tick == shownAt + 15) testhost::pressKeys(BUTTON_ENTER); // export
    if (shownAt && tick == shownAt + 25) testhost::pressKeys(BUTTON_F5);    // the name as offered
    return shownAt && tick > shownAt + 40;
  });
  ASSERT_TRUE(testhost::exists("Export/Servo.jsn"));
  EXPECT_EQ(testhost::str(Form::statusMessage), "./Export/Servo.jsn");
  // Python reads the file: the addresses of the read-write parameters with their values.
  const std::string script =
      "python3 -c \"import json; d = json.load(open('Export/Servo.jsn'));"
      " print(sorted((a, v) for a, v, *rest in d['Data']))\"";
  FILE* py = popen(script.c_str(), "r");
  ASSERT_NE(py, nullptr);
  char line[512] = {};
  const bool read = fgets(line, sizeof line, py) != nullptr;
  // Closed before the result is checked, because the ASSERT leaves the test at once and the pipe
  // would stay open.
  pclose(py);
  ASSERT_TRUE(read);
  // The addresses are decimal here, so 48 is 0x30. Its value is 1.5 cut to 1, and the extra entry
  // with the bits is swallowed by *rest in the script.
  EXPECT_STREQ(line, "[(16, -10), (18, 20), (32, 70000), (48, 1), (80, 25), (82, 200)]\n")
      << "64 is read-only and stays out";
}

}  // namespace

namespace {

TEST_F(DeviceEdit, ALiveFailsafeValueGoesOutEveryFifthTickWhileFocused) {
  // Only the first item has the fail-safe meaning; the second is there so that the focus can move
  // to an item without it.
  testhost::writeFile("Devices/Servo.jsn",
                      "[{\"Type\": \"Params\", \"HW\": 1298, \"Protocol\": 2, \"Data\": [\n"
                      "  {\"paramId\": 1, \"addr\": 16, \"size\": 2, \"spec\": \"RW\"},\n"
                      "  {\"paramId\": 2, \"addr\": 18, \"size\": 1, \"spec\": \"RW\"}]},\n"
                      " {\"Type\": \"Page\", \"HW\": 1298, \"Protocol\": 2, \"pageId\": 1, \"Data\": [\n"
                      "  {\"itemType\": \"int\", \"paramId\": 1, \"min\": -100, \"max\": 100, \"meaning\": \"fs-val\"},\n"
                      "  {\"itemType\": \"int\", \"paramId\": 2, \"min\": 0, \"max\": 100}]}]\n");
  FormDeviceEdit f(config.getModel(), &deviceSettings, kServoId);
  // No peer answers here, so the parameters are marked valid by hand and the form has nothing left
  // to wait for.
  for (int i = 0; i < f.settings.paramCount(); ++i) f.settings.getDeviceParam(i)->flags |= DevParam::VALID;
  f.settings.getParamById(1)->value = 0xFFF6;  // -10
  ASSERT_TRUE(f.components[0]->setFocus());
  // Ticks with every packet taken off the ring; the live values sent, by tick.
  std::vector<int> live;
  // Runs n ticks numbered from the given one on. The ring is emptied after each tick, so a packet
  // is noted under the tick that sent it and none is left to block the next.
  auto ticks = [&](int n, int from) {
    for (int t = 0; t < n; ++t) {
      f.timerCallback();
      for (Bytes p = next(deviceSettings); !p.empty(); p = next(deviceSettings))
        if (p[1] == 'T' && p[7] == FormDeviceEdit::WRITE_MODE_FAILSAFE) {
          EXPECT_EQ(Bytes(p.begin() + 8, p.end()), (Bytes{0x10, 0x00, 2, 0xF6, 0xFF}));
          live.push_back(from + t);
        }
    }
  };
  ticks(1, 0);
  EXPECT_TRUE(f.stateFlags & FormDeviceEdit::FAILSAFE_FOCUSED);
  EXPECT_EQ(f.softKeys[3].type, SOFTKEY_TEXT) << "F4 offers Apply";
  // Pressing F4 turns the live sending on, and the highlighted key shows that it is active.
  f.buttonClicked(BUTTON_F4, 1);
  EXPECT_EQ(f.softKeys[3].type, SOFTKEY_TEXT_HIGHLIGHTED);
  ticks(15, 1);
  EXPECT_EQ(live, (std::vector<int>{5, 10, 15}));
  ASSERT_TRUE(f.components[1]->setFocus());
  // These are ticks 16 to 20. With the preview still running tick 20 would send a fourth value, so
  // the count staying at 3 shows that it has stopped.
  ticks(5, 16);
  EXPECT_FALSE(f.stateFlags & FormDeviceEdit::LIVE_FAILSAFE) << "focus moved away: the preview ends";
  EXPECT_EQ(live.size(), 3u);
}

}  // namespace

namespace {

TEST_F(DeviceEdit, AnAbsentDeviceClosesTheFormBeforeItShows) {
  // Covers both the id 0 and an ordinary id that no device in the list has.
  for (uint32_t id : {0u, 0x0BADu}) {
    Form::resetStatus();
    unsigned ticks = 0;
    runForm(new FormDeviceEdit(config.getModel(), &deviceSettings, id), [&](unsigned t) {
      ticks = t;
      return t > 50;
    });
    // The form has to close itself within the first ticks; otherwise step would end the run only
    // after tick 50.
    EXPECT_LT(ticks, 3u) << id;
    EXPECT_EQ(testhost::str(Form::statusMessage), "") << "nothing was exchanged";
    EXPECT_TRUE(deviceSettings.slot(1).isFree());
  }
}

}  // namespace
