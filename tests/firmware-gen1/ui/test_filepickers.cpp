// The file pickers and the scope picker: the list of a file selection box (pages of twenty,
// "None" first, Clr, ESC), the file browser of the card (filter, folders, "None", deleting,
// folders that are missing, unreadable or lead out of the card) and the four scopes of a
// flight-mode dependent value.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "../../firmware/ui/layout_reference.h"
#include "forms_fixture.h"
#include "ui/filelisting.h"
#include "ui/formfilebox.h"
#include "ui/formglobalsingleselect.h"
#include "ui/formselectfile.h"
#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

namespace fs = std::filesystem;

namespace {

// Runs real forms against a real folder that stands for the card. Tests put files and folders
// there, then press keys through drive() and look at the top form between the keys. A test checks
// what the form showed, whether it closed by itself, and the result left in the form manager.
class PickerTest : public Gen1FormsTest {
protected:
  // The folder must exist already, because the stream creates none and reports nothing when it
  // fails to open. The default text is one byte, which the browser lists as 0.0KB.
  void file(const std::string& name, const std::string& text = "x") {
    std::ofstream(card() + "/" + name) << text;
  }
  // Creates missing parents as well, so one call is enough for "Audio/Alarms".
  void folder(const std::string& name) { fs::create_directories(card() + "/" + name); }

  // Opens a form (`open` pushes it, or presses a key on a box that pushes one) and presses the
  // keys one after another while it stands, each after a few ticks. Before every key, and once
  // after the last, `seen` looks at the top form with the index of the key to come. A form
  // still open after the last key is closed. True when the form closed by itself.
  bool drive(std::function<void()> open, std::vector<ButtonCode> keys,
             std::function<void(size_t, Form*)> seen = {}) {
    // Sleeps are counted across the whole process; the ticks below are taken relative to this
    // start.
    const unsigned base = testhost::sleepCount();
    size_t next = 0;
    unsigned pressedAt = 0;
    Form* first = nullptr;
    bool forced = false;
    // The hook runs inside the form's own waiting loop, while open() has not returned yet. It
    // refers to locals of this function, so it must be removed before the function ends.
    testhost::setSleepHook([&](unsigned n) {
      const unsigned t = n - base;
      Form* top = fm->topForm();
      // The form on top at the first tick is taken as the one to drive.
      if (!first) first = top;
      // Ends a form that hangs: after 3000 ticks the turningOff hook starts to answer true, and
      // the check after open() reports the failure.
      if (t > 3000) stopAll = true;
      if (!first || top != first) return;  // closed, or a question above it
      // A key is held for two ticks and the next step follows six ticks after the press. A key
      // pressed at tick 6 is released at 8, and the next one comes at 12 at the earliest.
      if (pressedAt && t == pressedAt + 2) testhost::releaseAllKeys();
      if (t < pressedAt + 6) return;
      // Called before the press, so index k shows the form as key k - 1 left it, and index 0 shows
      // it as opened. With an empty key list there is still this one look before the form is
      // closed.
      if (next <= keys.size() && seen) seen(next, top);
      if (next < keys.size()) {
        testhost::pressKeys(keys[next++]);
        pressedAt = t;
      } else if (!forced) {
        // Remembers that the form had to be closed from here, which turns the return value into
        // false.
        forced = true;
        top->removeForm();
      }
    });
    // Must be cleared before the form opens, or a timeout in an earlier run would end this one at
    // once. The hook reads it without capturing anything.
    stopAll = false;
    uiHooks().turningOff = [] { return stopAll; };
    // Blocks until the form has closed, so the hook and the keys can be reset right after it.
    open();
    testhost::setSleepHook(nullptr);
    testhost::releaseAllKeys();
    EXPECT_FALSE(stopAll) << "the form did not close";
    return !forced;
  }
  bool driveForm(Form* form, std::vector<ButtonCode> keys,
                 std::function<void(size_t, Form*)> seen = {}) {
    return drive([&] { fm->addForm(form, false); }, keys, seen);
  }

  // The texts of the labels of a row of the form's frame, joined by "|"; "" for a hidden row.
  static std::string rowText(Form* f, int row) {
    // The cast gives null for anything that is not a row, and such a component reads as an empty
    // text too.
    auto* r = dynamic_cast<Row*>(f->content->getComponent(row));
    if (!r || !r->isVisible()) return "";
    std::string out;
    for (int i = 0; i < r->childCount; ++i) {
      if (auto* l = dynamic_cast<Label*>(r->getComponent(i))) {
        // The separator depends on the text so far, not on the new label. A name followed by an
        // empty label reads "sound27.wav|", while an empty first label leaves no trace.
        if (!out.empty()) out += "|";
        out += l->label.data;
      }
    }
    return out;
  }
  // Returns the image of the first picture box in the row, or null when there is none. It also
  // checks on the way that the picture cannot take the focus, which belongs to the row.
  static const Image* rowPicture(Form* f, int row) {
    auto* r = dynamic_cast<Row*>(f->content->getComponent(row));
    for (int i = 0; r && i < r->childCount; ++i)
      if (auto* b = dynamic_cast<Buttonbox*>(r->getComponent(i))) {
        EXPECT_FALSE(b->isFocusable()) << "row " << row;
        return b->image;
      }
    return nullptr;
  }
  // A row that does not exist counts as hidden.
  static bool visible(Form* f, int row) {
    FormComponent* c = f->content->getComponent(row);
    return c && c->isVisible();
  }
};

// ---- The scopes of a flight-mode dependent value

TEST_F(PickerTest, TheScopePickerOpensOnTheCurrentScopeAndReturnsTheChosenOne) {
  struct Case {
    int opened;
    std::vector<ButtonCode> keys;
    int64_t result;
  };
  // The rows stand in the order of the scope values, so row and result are the same number. BTN_UP
  // moves the focus to the next higher row: from 1, two presses and F5 give 3.
  const Case cases[] = {
      {2, {BTN_UP, BTN_ESC}, 2},         // ESC keeps the scope whatever row is focused
      {2, {BTN_DOWN, BTN_F1}, 2},        // so does F1
      {0, {BTN_ENTER}, 0},               // ENTER on the first row
      {1, {BTN_UP, BTN_UP, BTN_F5}, 3},  // F5 on group B
      {3, {BTN_DOWN, BTN_ENTER}, 2},
  };
  for (const Case& c : cases) {
    int focused = -1;
    std::string title;
    EXPECT_TRUE(driveForm(new FormGlobalSingleSelect(c.opened), c.keys, [&](size_t k, Form* f) {
      // Keeps the state from before the first key; later looks would overwrite it with a moved
      // focus.
      if (k > 0) return;
      focused = f->content->focusedIndex;
      title = f->title->data;
    })) << c.opened;
    EXPECT_EQ(focused, c.opened);
    EXPECT_EQ(title, "Select Option");
    EXPECT_EQ(fm->result, c.result) << "opened with " << c.opened;
  }
}

TEST_F(PickerTest, TheScopeRowsShowTheirPictureAndText) {
  std::vector<std::string> texts;
  std::vector<const Image*> pictures;
  // Without keys the form is looked at once and then closed by drive(), so the return value says
  // nothing here.
  driveForm(new FormGlobalSingleSelect(0), {}, [&](size_t, Form* f) {
    for (int r = 0; r < f->content->count(); ++r) {
      texts.push_back(rowText(f, r));
      pictures.push_back(rowPicture(f, r));
    }
  });
  EXPECT_EQ(texts, (std::vector<std::string>{"Global", "Separate", "Flight-Mode Group A",
                                             "Flight-Mode Group B"}));
  EXPECT_EQ(pictures, (std::vector<const Image*>{&Images::Global, &Images::Single, &Images::FM_A,
                                                 &Images::FM_B}));
  // Four different pictures, each with something drawn.
  for (const Image* p : pictures) {
    ASSERT_NE(p, nullptr);
    int ink = 0;
    // Counts pixels above half strength, so that a blank or nearly blank picture fails.
    for (int i = 0; i < p->width * p->height; ++i) ink += p->pixels[i] > 128;
    EXPECT_GT(ink, 20);
  }
}

TEST_F(PickerTest, MenuInTheScopePickerNeitherClosesItNorOpensHelp) {
  // The hook captures nothing, so its counter has to be static. It is set to zero separately
  // because a static keeps its value when the test is repeated in one process.
  static int helpOpened = 0;
  helpOpened = 0;
  uiHooks().openHelp = [](uint8_t) { ++helpOpened; };
  auto* form = new FormGlobalSingleSelect(1);
  // Gives the form a help number, so that MENU not opening help cannot be put down to a missing
  // one.
  form->setHelp(7);
  bool openAfterMenu = false;
  // The look at index 1 comes after MENU. The two keys after it show that the form still works:
  // BTN_UP moves from scope 1 to 2 and F5 returns 2.
  EXPECT_TRUE(driveForm(form, {BTN_MENU, BTN_UP, BTN_F5}, [&](size_t k, Form* f) {
    if (k == 1) openAfterMenu = fm->topForm() == f;
  }));
  EXPECT_TRUE(openAfterMenu);
  EXPECT_EQ(helpOpened, 0);
  EXPECT_EQ(fm->result, 2);
}

// ---- The list of a file selection box

class FileboxTest : public PickerTest {
protected:
  void SetUp() override {
    PickerTest::SetUp();
    // Makes 45 entries: "..." at index 0, which the list shows as "None", then sound01.wav to
    // sound44.wav. Index and number in the name are the same, which makes the expected values easy
    // to read.
    for (int i = 0; i < 45; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, i == 0 ? "..." : "sound%02d.wav", i);
      names.push_back(name);
    }
    // The pointers are taken after the last name has been added. A growing vector moves its
    // strings, and short ones keep their characters inside the object, so pointers taken earlier
    // would dangle.
    for (const std::string& n : names) pointers.push_back(n.c_str());
  }
  std::vector<std::string> names;
  std::vector<const char*> pointers;
};

TEST_F(FileboxTest, TheSelectedEntryOpensItsPageAndTheLastPageHasNoNextRow) {
  FileSelectbox box(pointers.data(), 45, FONT_14x18);
  // Twenty entries make a page, so 27 lies on the page that starts at 20. Row 0 is the way back,
  // which puts the entry on row 27 - 20 + 1 = 8.
  box.setIndex(27);
  int firstRow = -1, focused = -1, lastFirstRow = -1;
  bool nextShown = false, nextOnLast = true, backShown = false;
  std::string focusedText;
  // From entry 27 (row 8) on to the next-page row (row 21) and through it.
  std::vector<ButtonCode> keys(13, BTN_UP);
  keys.push_back(BTN_ENTER);
  // The list is expected to be open after the last key, hence the false. Index keys.size() is the
  // look after ENTER, when the last page stands.
  EXPECT_FALSE(driveForm(new FormFilebox(&box), keys, [&](size_t k, Form* f) {
    auto* form = static_cast<FormFilebox*>(f);
    if (k == 0) {
      firstRow = form->firstRow;
      focused = f->content->focusedIndex;
      focusedText = rowText(f, focused);
      // The rows for back and next stay in the frame when they are hidden, so they can be found as
      // the first and the last component on any page.
      nextShown = visible(f, f->content->count() - 1);
      backShown = visible(f, 0);
    }
    if (k == keys.size()) {
      lastFirstRow = form->firstRow;
      nextOnLast = visible(f, f->content->count() - 1);
      EXPECT_EQ(f->content->count(), 7) << "back, entries 40-44, next";
    }
  })) << "paging keeps the list open";
  EXPECT_EQ(firstRow, 20);
  EXPECT_EQ(focused, 8);
  EXPECT_EQ(focusedText, "sound27.wav|");
  EXPECT_TRUE(nextShown);
  EXPECT_TRUE(backShown);
  EXPECT_EQ(lastFirstRow, 40);
  EXPECT_FALSE(nextOnLast);
  // Turning pages moves the view and the focus but not the selection of the box.
  EXPECT_EQ(box.index, 27);
}

TEST_F(FileboxTest, TheFirstPageReadsNoneWithoutABackRowAndEnterTakesAName) {
  FileSelectbox box(pointers.data(), 45, FONT_14x18);
  box.setIndex(0);
  CallbackCounter changes;
  // Attached after setIndex(), so the one call expected at the end comes from the choice made in
  // the list.
  changes.attach(&box);
  std::string first;
  bool back = true;
  const Image* nonePicture = nullptr;
  uint32_t playOnNone = 0, playOnFile = 0;
  // Here the box opens its own list, as it does for a user pressing ENTER, so drive() is given the
  // key press instead of a form. From "None" on row 1, two steps lead to row 3, which is entry 2.
  EXPECT_TRUE(drive([&] { box.buttonClicked(BTN_ENTER, 1); }, {BTN_UP, BTN_UP, BTN_F5},
                    [&](size_t k, Form* f) {
                      if (k == 0) {
                        first = rowText(f, 1);
                        back = visible(f, 0);
                        nonePicture = rowPicture(f, 1);
                        playOnNone = f->buttons[0].kind;
                      }
                      // After two steps the focus is on a file, and the first key now carries a
                      // picture.
                      if (k == 2) playOnFile = f->buttons[0].kind;
                    }));
  EXPECT_EQ(first, "None");
  EXPECT_FALSE(back);
  EXPECT_EQ(nonePicture, &Images::RejectSmall);
  EXPECT_EQ(playOnNone, uint32_t(KEY_EMPTY)) << "no play key on None";
  EXPECT_EQ(playOnFile, uint32_t(KEY_PICTURE));
  EXPECT_EQ(box.index, 2);
  EXPECT_STREQ(box.text.data, "sound02.wav");
  EXPECT_EQ(changes.calls, 1);
}

TEST_F(FileboxTest, ClrGoesBackToNoneWithoutClosingAndEscLeavesTheResultAtZero) {
  FileSelectbox box(pointers.data(), 45, FONT_14x18);
  box.setIndex(33);
  int afterClr = -1, focusAfterClr = -1;
  bool open = false;
  // F3 takes effect on the box at once: entry 33 on the second page becomes entry 0, with the
  // first page shown and "None" on row 1 focused. ESC then closes with result 0 but does not bring
  // the old entry back.
  EXPECT_TRUE(driveForm(new FormFilebox(&box), {BTN_F3, BTN_ESC}, [&](size_t k, Form* f) {
    if (k != 1) return;
    open = true;
    afterClr = static_cast<FormFilebox*>(f)->firstRow;
    focusAfterClr = f->content->focusedIndex;
  }));
  EXPECT_TRUE(open);
  EXPECT_EQ(afterClr, 0);
  EXPECT_EQ(focusAfterClr, 1);
  EXPECT_EQ(box.index, 0);
  EXPECT_EQ(fm->result, 0);
}

TEST_F(FileboxTest, EscAfterPagingLeavesTheSelectionAsItWas) {
  FileSelectbox box(pointers.data(), 45, FONT_14x18);
  box.setIndex(5);
  int focusOnPageBack = -1;
  // Down to the next-page row of the first page, on, back (the focus goes to the row above
  // "Next"), then ESC.
  std::vector<ButtonCode> keys(15, BTN_UP);
  keys.insert(keys.end(), {BTN_ENTER, BTN_DOWN, BTN_ENTER, BTN_ESC});
  EXPECT_TRUE(driveForm(new FormFilebox(&box), keys, [&](size_t k, Form* f) {
    // This is the look just before ESC, with the first page shown again.
    if (k == keys.size() - 1) focusOnPageBack = f->content->focusedIndex;
  }));
  EXPECT_EQ(focusOnPageBack, 20);
  EXPECT_EQ(box.index, 5);
  EXPECT_EQ(fm->result, 0);
}

TEST_F(FileboxTest, ABoxWithoutNamesOffersNothingAndClosesCleanly) {
  // With no names there is no entry to choose, so the index stays at -1 even after Clr, which
  // otherwise sets it to 0.
  FileSelectbox box(nullptr, 0, FONT_14x18);
  EXPECT_TRUE(driveForm(new FormFilebox(&box), {BTN_F3, BTN_ENTER, BTN_ESC}));
  EXPECT_EQ(box.index, -1);
  EXPECT_EQ(fm->result, 0);
}

// ---- The file browser of the card

class SelectFileTest : public PickerTest {
protected:
  // Leaves out the first and the last row, which lead to the other pages, so index 0 of the result
  // is row 1 of the form.
  std::vector<std::string> rows(Form* f) {
    std::vector<std::string> out;
    for (int r = 1; r < f->content->count() - 1; ++r) out.push_back(rowText(f, r));
    return out;
  }
};

TEST_F(SelectFileTest, TwentyOneFilesMakeTwoPagesAndTheFilterTakesItsExtensionsInAnyCase) {
  // These 19 files with Big.LUA and tool.lc2 are the 21 that pass the filter. "None" takes the
  // first place, so page one holds it and the 19 apps, and two files go on to page two.
  for (int i = 0; i < 19; ++i) {
    char name[24];
    std::snprintf(name, sizeof name, "app%02d.lua", i);
    file(name);
  }
  file("Big.LUA");
  file("tool.lc2");
  file("readme.txt");
  file("fifteen_chars.lua");  // 17 bytes: left out
  folder("Apps");             // no folders without browsing
  String path("");
  std::vector<std::string> page1, page2;
  bool next1 = false, back1 = true, next2 = true, back2 = false;
  // The focus starts on row 1, and twenty steps bring it to row 21.
  std::vector<ButtonCode> keys(20, BTN_UP);  // on to the next-page row
  keys.push_back(BTN_ENTER);
  // The four flags allow deleting, hide the extensions, show dates in place of sizes, and list
  // folders to browse, in this order.
  driveForm(new FormSelectFile(&path, "lua,lc,lc2", false, true, false, false), keys,
            [&](size_t k, Form* f) {
              const int n = f->content->count();
              if (k == 0) {
                page1 = rows(f);
                next1 = visible(f, n - 1);
                back1 = visible(f, 0);
              }
              if (k == keys.size()) {
                page2 = rows(f);
                next2 = visible(f, n - 1);
                back2 = visible(f, 0);
              }
            });
  ASSERT_EQ(page1.size(), 20u);
  EXPECT_EQ(page1[0], "None");
  EXPECT_EQ(page1[1], "app00|0.0KB") << "extensions hidden, the size shown";
  EXPECT_TRUE(next1);
  EXPECT_FALSE(back1);
  EXPECT_EQ(page2, (std::vector<std::string>{"Big|0.0KB", "tool|0.0KB"}));
  EXPECT_FALSE(next2);
  EXPECT_TRUE(back2);
}

TEST_F(SelectFileTest, NoneReturnsOneWithAnEmptyPathAndAFileItsPath) {
  folder("Audio/Alarms");
  file("Audio/Alarms/beep.wav");
  file("Audio/intro.mp3");
  {
    // The string is both input and output: it names the folder to start in and later receives the
    // path chosen. For "None" the result is 1 as for a file, so a caller has to look at the empty
    // path to tell them apart.
    String path("./Audio");
    EXPECT_TRUE(driveForm(new FormSelectFile(&path, "wav,mp3", false, false, false, true), {BTN_F5}));
    EXPECT_EQ(fm->result, 1);
    EXPECT_EQ(path.length, 0) << path.data;
  }
  {
    // ".." (row 2), the folder (row 3), then its file.
    String path("./Audio");
    std::vector<std::string> inside;
    // Entering the folder puts the focus back on row 1, so the same two steps and ENTER that
    // opened the folder now choose beep.wav on row 3. Index 3 is the first look inside it.
    EXPECT_TRUE(driveForm(new FormSelectFile(&path, "wav,mp3", false, false, false, true),
                          {BTN_UP, BTN_UP, BTN_ENTER, BTN_UP, BTN_UP, BTN_ENTER},
                          [&](size_t k, Form* f) {
                            if (k == 3) inside = rows(f);
                          }));
    EXPECT_EQ(inside, (std::vector<std::string>{"None", "..|", "beep.wav|0.0KB"}));
    EXPECT_EQ(fm->result, 1);
    EXPECT_STREQ(path.data, "./Audio/Alarms/beep.wav");
  }
}

TEST_F(SelectFileTest, AStartPathNamingAFileOpensItsPageWithItsRowFocused) {
  folder("Img");
  // "None" and ".." come before the files, so p25.png is entry 25 + 2 = 27 and belongs to the page
  // starting at 20.
  for (int i = 0; i < 30; ++i) {
    char name[24];
    std::snprintf(name, sizeof name, "Img/p%02d.png", i);
    file(name);
  }
  String path("./Img/p25.png");
  int firstRow = -1;
  std::string focused;
  EXPECT_TRUE(driveForm(new FormSelectFile(&path, "jpg,jpeg,png", true, false, false, true), {BTN_F1},
                        [&](size_t k, Form* f) {
                          if (k > 0) return;
                          firstRow = static_cast<FormSelectFile*>(f)->list.firstRow;
                          focused = rowText(f, f->content->focusedIndex);
                        }));
  EXPECT_EQ(firstRow, 20);
  EXPECT_EQ(focused, "p25.png|0.0KB");
  EXPECT_EQ(fm->result, 0);
}

TEST_F(SelectFileTest, EscClimbsAFolderFocusingTheOneLeftThenCloses) {
  folder("Export/Old");
  file("Export/Old/a.jsn");
  String path("Export/Old");
  std::string focusedAfterEsc;
  // The first ESC goes up to Export and the second to the top of the card. The third has nowhere
  // left to climb and closes the form with result 0.
  EXPECT_TRUE(driveForm(new FormSelectFile(&path, "", false, false, false, true), {BTN_ESC, BTN_ESC, BTN_ESC},
                        [&](size_t k, Form* f) {
                          if (k == 1) focusedAfterEsc = rowText(f, f->content->focusedIndex);
                        }));
  EXPECT_EQ(focusedAfterEsc, "Old|");
  EXPECT_EQ(fm->result, 0);
}

TEST_F(SelectFileTest, DeletingAsksFirstShowsDatesAndKeepsTheFocusNearby) {
  folder("Export");
  for (const char* n : {"a.jsn", "b.jsn", "c.jsn"}) file(std::string("Export/") + n);
  static int asked = 0;
  static bool answer = false;
  asked = 0;
  answer = false;
  // Answers at once without opening a form, so the key sequence is not held up. The static answer
  // lets the test change its reply between two keys.
  uiHooks().askYesNo = [](const char* q) {
    ++asked;
    EXPECT_STREQ(q, "Really delete?");
    return answer;
  };
  String path("./Export");
  std::vector<std::string> before, after;
  uint32_t keyOnNone = 0, keyOnFile = 0;
  int focusAfter = -1;
  // The rows are None, "..", a, b, c from row 1 on. F4 on "None" must do nothing; three steps then
  // reach b on row 4, where F4 is pressed twice.
  EXPECT_TRUE(driveForm(new FormSelectFile(&path, "jsn", true, true, true, false),
                        {BTN_F4, BTN_UP, BTN_UP, BTN_UP, BTN_F4, BTN_F4, BTN_F1},
                        [&](size_t k, Form* f) {
                          if (k == 0) {
                            before = rows(f);
                            keyOnNone = f->buttons[3].kind;
                          }
                          if (k == 4) keyOnFile = f->buttons[3].kind;
                          // The first F4 on b asks and is told No; the second one deletes.
                          if (k == 5) answer = true;
                          if (k == 6) {
                            after = rows(f);
                            focusAfter = f->content->focusedIndex;
                          }
                        }));
  // Stops the test when the list is shorter, since the lines below read its third entry.
  ASSERT_EQ(before.size(), 5u) << "None, .., a, b, c";
  // Dates as year/month/day, four and two digits.
  const std::string date = before[2].substr(before[2].find('|') + 1);
  EXPECT_EQ(date.size(), 10u) << date;
  EXPECT_EQ(date[4], '/');
  EXPECT_EQ(date[7], '/');
  EXPECT_EQ(keyOnNone, uint32_t(KEY_PICTURE_INACTIVE));
  EXPECT_EQ(keyOnFile, uint32_t(KEY_PICTURE));
  EXPECT_EQ(asked, 2) << "F4 on None asks nothing";
  EXPECT_TRUE(fs::exists(card() + "/Export/a.jsn"));
  EXPECT_FALSE(fs::exists(card() + "/Export/b.jsn"));
  EXPECT_TRUE(fs::exists(card() + "/Export/c.jsn"));
  ASSERT_EQ(after.size(), 4u);
  // With b gone, c has moved up to row 4, where the focus has stayed.
  EXPECT_EQ(after[3].substr(0, 2), "c|");
  EXPECT_EQ(focusAfter, 4) << "the row of the file deleted";
}

TEST_F(SelectFileTest, AnEngagedUserLockThatStaysEngagedDeletesNothing) {
  folder("Export");
  file("Export/a.jsn");
  static int asked = 0, unlockAsked = 0;
  asked = unlockAsked = 0;
  // Both hooks count their calls and give a fixed answer: this one yes, the next one "still
  // locked". The lock is asked first, and its refusal must keep the delete question from coming
  // up.
  uiHooks().askYesNo = [](const char*) { return ++asked > 0; };
  uiHooks().userUnlocked = [] { return ++unlockAsked < 0; };
  String path("Export");
  EXPECT_TRUE(driveForm(new FormSelectFile(&path, "jsn", true, false, false, false),
                        {BTN_UP, BTN_UP, BTN_F4, BTN_F1}));
  EXPECT_EQ(unlockAsked, 1);
  EXPECT_EQ(asked, 0);
  EXPECT_TRUE(fs::exists(card() + "/Export/a.jsn"));
}

TEST_F(SelectFileTest, AFileGoneBeforeItsDeleteShowsDeviceFailureAndKeepsTheList) {
  folder("Export");
  file("Export/a.jsn");
  uiHooks().askYesNo = [](const char*) { return true; };
  String path("Export");
  std::string banner;
  int rowsAfter = -1;
  EXPECT_TRUE(driveForm(new FormSelectFile(&path, "jsn", true, false, false, false), {BTN_UP, BTN_UP, BTN_F4, BTN_F1},
                        [&](size_t k, Form* f) {
                          // Runs with the focus already on the file and just before F4, so the
                          // list still offers a file that the card no longer has.
                          if (k == 2) fs::remove(card() + "/Export/a.jsn");
                          if (k == 3) {
                            banner = statusMessage.data;
                            rowsAfter = f->content->count();
                          }
                        }));
  EXPECT_EQ(banner, "Device failure");
  EXPECT_EQ(rowsAfter, 5) << "back, None, .., a.jsn, next";
}

TEST_F(SelectFileTest, MissingUnreadableAndOutsideFoldersListOnlyWhatTheCardHolds) {
  // Lies beside the card folder and carries its name, so it is outside the card without clashing
  // with the folder of another card.
  const fs::path outside = fs::path(card()).parent_path() / (fs::path(card()).filename().string() + "-out");
  fs::create_directories(outside);
  std::ofstream(outside / "secret.wav") << "s";
  folder("Audio");
  file("Audio/in.wav");
  // One link leads to a folder and one to a file outside the card. Neither may appear in the lists
  // below, nor may the browser enter the first.
  fs::create_directory_symlink(outside, card() + "/Audio/Out");
  fs::create_symlink(outside / "secret.wav", card() + "/Audio/leak.wav");
  file("Audio/\xC3\xA9t\xC3\xA9.wav");  // a non-ASCII name is listed as it is
  struct Case {
    const char* start;
    bool browse;
    std::vector<std::string> rows;
    const char* folder;  // the path while the picker stands, when it was rebuilt
  };
  // Leading ".." parts do not lead above the top of the card: "../../Audio" lists the same files
  // as "./Audio".
  const std::vector<Case> cases = {
      {"./Audio", true, {"None", "in.wav|0.0KB", "\xC3\xA9t\xC3\xA9.wav|0.0KB"}, nullptr},
      // Through the link out of the card: its parent folder instead, the link not listed.
      {"./Audio/Out", true, {"None", "in.wav|0.0KB", "\xC3\xA9t\xC3\xA9.wav|0.0KB"}, "./Audio"},
      {"../../Audio", true, {"None", "in.wav|0.0KB", "\xC3\xA9t\xC3\xA9.wav|0.0KB"}, nullptr},
      // A missing folder without browsing lists "None" only.
      {"./Sounds", false, {"None"}, nullptr},
  };
  for (const Case& c : cases) {
    String path(c.start);
    std::vector<std::string> shown;
    std::string standing;
    driveForm(new FormSelectFile(&path, "wav", false, false, false, c.browse), {BTN_F1},
              [&](size_t k, Form* f) {
                if (k > 0) return;
                shown = rows(f);
                standing = path.data;
              });
    // The ".." row of a folder below the top comes second.
    std::vector<std::string> expected = c.rows;
    // Each case starts below the top, even the missing folder, so ".." is added to all of them
    // here.
    expected.insert(expected.begin() + 1, "..|");
    // Both lists are sorted behind "None", so this test checks which rows appear but not their
    // order. The guard for an empty list keeps the start of the range from passing its end.
    std::sort(expected.begin() + 1, expected.end());
    std::sort(shown.begin() + (shown.empty() ? 0 : 1), shown.end());
    EXPECT_EQ(shown, expected) << c.start;
    if (c.folder) { EXPECT_EQ(standing, c.folder) << c.start; }
  }
  // Root can read a folder whatever its permission bits say, so the case would prove nothing
  // there.
  if (geteuid() != 0) {
    folder("Locked");
    file("Locked/x.wav");
    chmod((card() + "/Locked").c_str(), 0);
    String path("Locked");
    std::vector<std::string> shown;
    driveForm(new FormSelectFile(&path, "wav", false, false, false, false), {BTN_F1},
              [&](size_t k, Form* f) {
                if (k == 0) shown = rows(f);
              });
    // Restores access before the check, so that the folder can be read and removed again whatever
    // the outcome.
    chmod((card() + "/Locked").c_str(), 0755);
    EXPECT_EQ(shown, (std::vector<std::string>{"None", "..|"}));
  }
  // Browsing through the links must have left their target alone. The folder is not part of the
  // card, so the test removes it itself.
  EXPECT_TRUE(fs::exists(outside / "secret.wav"));
  fs::remove_all(outside);
}

TEST_F(SelectFileTest, OddNamesAreListedDrawnAndChosenAsTheyAre) {
  folder("Odd");
  // Bytes that are no UTF-8, a line break, blanks, a name of 14 bytes cut inside a character
  // of two (15: left out), and a name that is only an extension.
  const std::vector<std::string> odd = {"\xFF\xFE.wav", "a\nb.wav", "  .wav", ".wav",
                                        "abcdefghij\xC3\xA9.wav", "x.WaV"};
  for (const std::string& n : odd) file("Odd/" + n);
  String path("Odd");
  std::vector<std::string> shown;
  // Three steps from "None" reach the name with the line break on row 4. The path returned holds
  // the full name with its extension, although the list hides it.
  EXPECT_TRUE(driveForm(new FormSelectFile(&path, "wav", false, true, false, false),
                        {BTN_UP, BTN_UP, BTN_UP, BTN_F5}, [&](size_t k, Form* f) {
                          if (k == 0) shown = rows(f);
                        }));
  // None, "..", then the names by their bytes without regard to case; hidden extensions.
  EXPECT_EQ(shown, (std::vector<std::string>{"None", "..|", "  |0.0KB", "a\nb|0.0KB", "x|0.0KB",
                                             "\xFF\xFE|0.0KB"}));
  EXPECT_EQ(fm->result, 1);
  EXPECT_STREQ(path.data, "Odd/a\nb.wav");
}

TEST_F(SelectFileTest, ANullResultClosesAtOnce) {
  // Without a string to write to, the form must close before drive() would close it, which is why
  // an empty key list can still give true.
  EXPECT_TRUE(driveForm(new FormSelectFile(nullptr, "wav", true, false, false, true), {}));
  EXPECT_EQ(fm->result, 0);
}

// ---- Layouts

TEST_F(PickerTest, LayoutsOfTheThreePickers) {
  folder("Audio/Alarms");
  // The three sizes differ widely, so the size column of the browser shows different values.
  file("Audio/beep.wav", std::string(2000, 'b'));
  file("Audio/chime.mp3", std::string(150000, 'c'));
  file("Audio/intro.wav", std::string(300, 'i'));
  std::vector<std::string> names = {"...", "beep.wav", "chime.mp3", "intro.wav"};
  std::vector<const char*> pointers;
  for (const std::string& n : names) pointers.push_back(n.c_str());
  FileSelectbox box(pointers.data(), 4, FONT_14x18);
  box.setIndex(2);
  String path("Audio/beep.wav");
  // Holds a function instead of a form, so that each form is built when its turn comes and not
  // while another one is standing.
  struct Shot {
    const char* name;
    std::function<Form*()> make;
  };
  const Shot shots[] = {
      {"gen1_scope_picker", [] { return new FormGlobalSingleSelect(2); }},
      {"gen1_file_browser",
       [&] { return new FormSelectFile(&path, "wav,mp3", true, false, false, true); }},
      {"gen1_file_list", [&] { return new FormFilebox(&box); }},
  };
  for (const Shot& s : shots) {
    ::testing::AssertionResult shot = ::testing::AssertionFailure();
    runForm(s.make(), [&](unsigned tick) {
      // Compares at tick 8, while the form still stands, and ends the run one tick later. The
      // result starts as a failure, so a form that closes too early does not pass unnoticed.
      if (tick == 8) shot = matchesLayout(s.name);
      return tick == 9;
    });
    EXPECT_TRUE(shot) << s.name;
  }
}

}  // namespace
