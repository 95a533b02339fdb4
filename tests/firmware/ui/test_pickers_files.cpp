// The file browser and the file selection box's list: listing (pages of twenty, "None" first,
// folders then files, at most 500, the filter, long and non-ASCII names), walking folders,
// choosing, deleting after the question, staying inside the card, and the layouts.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "layout_reference.h"
#include "test_widgets_common.h"
#include "runtime/files.h"
#include "ui/formfilebox.h"
#include "ui/formselectfile.h"
#include "ui/formyesno.h"
#include "ui/label.h"
#include "ui/selectbox.h"

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// Two kinds of test share this fixture. Some build a form on the stack and call it directly, so
// the focus is set and soft keys are refreshed by hand; others hand a form to runKeys, which plays
// a script of ticks where 0 releases the key. Rows of a page count from 0: row 0 is the
// previous-page row, entries start at row 1, and the next-page row follows the last entry. Entry
// index is therefore firstRow + row - 1: with firstRow 20, row 8 is entry 27.
class FilePickerTest : public WidgetTest {
protected:
  void TearDown() override {
    // Forms that are called directly leave this flag set on the form manager with no loop to act
    // on it, so it is cleared before the base class tears down.
    fm->closeRequested = 0;
    WidgetTest::TearDown();
  }
  static void touch(const std::string& path, size_t bytes = 0) {
    testhost::writeFile(path, std::string(bytes, 'x'));
  }
  // Works on paths relative to the working directory, which these tests use as the root of the
  // card; missing parent folders are created too.
  static void folder(const std::string& path) { fs::create_directories(path); }
  // Names of the listed entries in order.
  static Names listed(const FormSelectFile& f) {
    Names out;
    // The entry for no file is stored under the name "...", so expectations built on this helper
    // begin with "...", while page() sees the label text "None".
    for (int i = 0; i < f.entries.count; ++i) out.push_back(f.entries.data[i].name);
    return out;
  }
  // The texts of the name labels of the page's rows.
  static Names page(const FormSelectFile& f) {
    Names out;
    // Each entry has two labels, the name at 2 * n and the value at 2 * n + 1, n counting from 0
    // on the page. Alignment tells them apart, and slots without a label are skipped.
    for (Label* l : f.rowLabels)
      if (l && l->alignment == Label::ALIGN_LEFT) out.push_back(l->text.data);
    return out;
  }
  static bool rowVisible(Form& f, int row) { return f.getComponent(row)->isVisible(); }
  static void setDate(const std::string& path, int year, int month, int day) {
    struct tm t = {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    // Noon UTC keeps the calendar day the same when it is shown in a local time less than twelve
    // hours away.
    t.tm_hour = 12;
    struct timespec times[2];
    times[0].tv_sec = times[1].tv_sec = timegm(&t);
    times[0].tv_nsec = times[1].tv_nsec = 0;
    // ASSERT_EQ leaves this helper but not the calling test, which goes on with the failure
    // recorded.
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  }
  // Presses a key on a form that is not on the stack.
  static bool key(Form& f, ButtonCode code) { return f.buttonClicked(code, 1); }
};

// Three padded digits make alphabetical order equal to numeric order up to 999, which the index
// arithmetic of the tests relies on. Unpadded, s10 would sort before s2. snprintf cuts text beyond
// 31 characters.
std::string numbered(const char* prefix, int i, const char* ext) {
  char text[32];
  snprintf(text, sizeof text, "%s%03d%s", prefix, i, ext);
  return text;
}

}  // namespace

TEST_F(FilePickerTest, FortyFiveFilesOnThreePages) {
  folder("Snd");
  // The size grows by 100 bytes per file, so neighbouring rows show different values and a label
  // on the wrong row is noticed.
  for (int i = 0; i < 45; ++i) touch("Snd/" + numbered("s", i, ".wav"), size_t(i) * 100);
  String path("Snd");
  FormSelectFile f(&path, "wav,mp3", false, false, false, false);
  ASSERT_EQ(f.entries.count, 47);  // None, "..", 45 files
  EXPECT_EQ(listed(f)[0], "...");
  EXPECT_EQ(listed(f)[1], "..");
  EXPECT_EQ(listed(f)[2], "s000.wav");
  EXPECT_EQ(f.firstRow, 0);
  // On the first page there is nothing to go back to: row 0 is hidden and the focus starts on row
  // 1.
  EXPECT_FALSE(rowVisible(f, 0));
  EXPECT_TRUE(rowVisible(f, 21));
  EXPECT_EQ(page(f).front(), "None");
  EXPECT_EQ(page(f).size(), 20u);
  EXPECT_EQ(f.focusIndex, 1);
  EXPECT_STREQ(f.rowLabels[2 * 2 + 1]->text.data, "0.0KB");  // s000.wav, 0 bytes
  EXPECT_STREQ(f.rowLabels[2 * 3 + 1]->text.data, "0.1KB");  // 100 bytes

  // next page row: Enter
  f.setFocus(true, 21);
  EXPECT_TRUE(key(f, BUTTON_ENTER));
  EXPECT_EQ(f.firstRow, 20);
  EXPECT_TRUE(rowVisible(f, 0));
  EXPECT_EQ(f.focusIndex, 0) << "the first row that takes the focus";
  // Entry 20 opens the second page. "None" and ".." take entries 0 and 1, so it is file number 18.
  EXPECT_EQ(page(f).front(), "s018.wav");
  f.setFocus(true, 21);
  key(f, BUTTON_F5);
  EXPECT_EQ(f.firstRow, 40);
  // 47 entries less the 40 on the first two pages leave 7, in rows 1 to 7; row 8 would be the
  // next-page row and stays hidden.
  EXPECT_EQ(page(f).size(), 7u);
  EXPECT_FALSE(rowVisible(f, 8));
  // previous page row: back, focus on the last row that takes it
  f.setFocus(true, 0);
  key(f, BUTTON_ENTER);
  EXPECT_EQ(f.firstRow, 20);
  EXPECT_EQ(f.focusIndex, 21);
  // F2 pages back from whichever row has the focus, here row 21, and lands on the first usable
  // row, unlike Enter on row 0, which lands on the last.
  key(f, BUTTON_F2);
  EXPECT_EQ(f.firstRow, 0);
  EXPECT_EQ(f.focusIndex, 1);
}

TEST_F(FilePickerTest, FilterAndNames) {
  // The length limit of 14 counts UTF-8 bytes, not characters. "exactly14b.png" just fits and
  // "日本語.jpg" takes 9 + 4 = 13, but "ÄÖÜÄÖÜÄÖ.png" takes 16 + 4 = 20 and is left out although it
  // has 12 characters. Names with a leading dot are left out as well.
  for (const char* name : {"Photo.JPG", "photo.jpg.bak", "plain", "a.jpeg", "b.PNG", "c.png5",
                           "Bild_ä.png", "Bild_äöü.png", "fifteen_chars.png", "exactly14b.png", ".hidden.png",
                           "日本語.jpg", "ÄÖÜÄÖÜÄÖ.png"})
    touch(name);
  folder("Pictures");
  // The cases fix these filter rules: case is ignored, only the last extension counts
  // (photo.jpg.bak is no jpg), comma and semicolon both separate, and an empty filter or an empty
  // first item lets every extension through. Folders skip the filter but need the folder flag.
  // Sorting ignores case too, and names starting with non-ASCII bytes come last.
  struct Case {
    const char* filter;
    bool folders;
    Names want;
  } cases[] = {
      {"jpg,jpeg,png", false, {"...", "a.jpeg", "b.PNG", "Bild_ä.png", "exactly14b.png", "Photo.JPG", "日本語.jpg"}},
      {"JPG", true, {"...", "Pictures", "Photo.JPG", "日本語.jpg"}},
      {"", false, {"...", "a.jpeg", "b.PNG", "Bild_ä.png", "c.png5", "exactly14b.png", "Photo.JPG",
                   "photo.jpg.bak", "plain", "日本語.jpg"}},
      {",jpg", false, {"...", "a.jpeg", "b.PNG", "Bild_ä.png", "c.png5", "exactly14b.png", "Photo.JPG",
                       "photo.jpg.bak", "plain", "日本語.jpg"}},
      {"png5;bak", false, {"...", "c.png5", "photo.jpg.bak"}},
  };
  for (const Case& c : cases) {
    // A fresh String for each case, since the form writes its position back into the one it is
    // given.
    String path("/");
    FormSelectFile f(&path, c.filter, false, false, false, c.folders);
    EXPECT_EQ(listed(f), c.want) << c.filter;
  }
  EXPECT_EQ(std::string("Bild_äöü.png").size(), 15u) << "over 14 bytes: not listed";
}

TEST_F(FilePickerTest, FilterOfThirtyTwoCharactersAndMore) {
  String path("/");
  FormSelectFile f(&path, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", false, false, false, false);
  EXPECT_EQ(f.extensionCount, 1);
  // 36 characters go in and 31 are kept, which with the terminator fill 32 bytes. With no
  // separator among them they count as one extension.
  EXPECT_EQ(std::string(f.extensions), "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234");
  FormSelectFile g(&path, "jpg,png", false, false, false, false);
  EXPECT_EQ(g.extensionCount, 2);
  EXPECT_TRUE(g.passesFilter("x.Png"));
  // A name without a dot has no extension, even if the whole name equals one in the filter.
  EXPECT_FALSE(g.passesFilter("png"));
}

TEST_F(FilePickerTest, HiddenExtensionAndDates) {
  touch("CONFIG.JSN", 2048);
  setDate("CONFIG.JSN", 2024, 3, 7);
  folder("Old.Files");
  String path("");
  // Of the four flags the first allows deleting and the last lists folders and lets the user walk
  // them. The two between, set together here, drop the extension from file names and show dates
  // instead of sizes. The folder "Old.Files" keeps its full name.
  FormSelectFile f(&path, "jsn", false, true, true, true);
  EXPECT_EQ(path.data, std::string("/")) << "an empty path lists the card's root";
  EXPECT_EQ(page(f), (Names{"None", "Old.Files", "CONFIG"}));
  EXPECT_STREQ(f.rowLabels[2 * 1 + 1]->text.data, "");  // folders show no value
  EXPECT_STREQ(f.rowLabels[2 * 2 + 1]->text.data, "2024/03/07");
  FormSelectFile sizes(&path, "jsn", false, false, false, false);
  // Without folders the file moves up to entry 1, so its value label is at 2 * 1 + 1.
  EXPECT_STREQ(sizes.rowLabels[2 * 1 + 1]->text.data, "2.0KB");
}

TEST_F(FilePickerTest, OverFiveHundredEntriesStopAtTheLimit) {
  folder("Many");
  for (int i = 0; i < 620; ++i) touch("Many/" + numbered("f", i, ".txt"));
  String path("Many");
  FormSelectFile f(&path, "", false, false, false, true);
  // The limit includes "None" and "..", which leaves room for 498 of the 620 files.
  EXPECT_EQ(f.entries.count, 500);
  EXPECT_EQ(listed(f)[0], "...");
  EXPECT_EQ(listed(f)[1], "..");
  // A strict comparison, so a name listed twice fails as well as one out of order.
  for (int i = 2; i < 500; ++i) ASSERT_LT(strcmpNoCase(listed(f)[i - 1].c_str(), listed(f)[i].c_str()), 0);
  // paging to the end: 25 pages, the last one full, no next row there
  for (int p = 0; p < 24; ++p) {
    f.setFocus(true, 21);
    key(f, BUTTON_ENTER);
  }
  // 24 steps of 20 entries; 480 + 20 reaches the limit exactly, hence no next-page row.
  EXPECT_EQ(f.firstRow, 480);
  EXPECT_FALSE(rowVisible(f, 21));
  EXPECT_EQ(page(f).size(), 20u);
}

TEST_F(FilePickerTest, FoldersAreEnteredAndLeftWithTheFocusBack) {
  folder("Top");
  for (int i = 0; i < 30; ++i) folder("Top/" + numbered("d", i, ""));
  touch("Top/d025/inner.wav");
  String path("./Top");
  FormSelectFile f(&path, "wav", false, false, false, true);
  // A leading "." is kept as a level of its own, so leaving "Top" leads to "." first and one more
  // step is needed to reach the top.
  ASSERT_EQ(f.folders.count, 2);
  EXPECT_STREQ(f.folders.data[0].name, ".");
  EXPECT_STREQ(f.folders.data[1].name, "Top");
  // the entry d025 is entry 27 (None, "..", d000..): page 2, row 8
  f.setFocus(true, 21);
  key(f, BUTTON_ENTER);
  f.setFocus(true, 8);
  EXPECT_STREQ(f.entryOfRow(8)->name, "d025");
  key(f, BUTTON_ENTER);
  EXPECT_EQ(path.data, std::string("./Top/d025"));
  // Entering a folder starts its list on the first page, whatever page the parent was on.
  EXPECT_EQ(listed(f), (Names{"...", "..", "inner.wav"}));
  EXPECT_EQ(f.firstRow, 0);
  EXPECT_TRUE(key(f, BUTTON_ESC));  // up again
  EXPECT_EQ(path.data, std::string("./Top"));
  // Going up puts both page and focus back on the folder just left: d025 is entry 27, on the page
  // from 20, in row 8.
  EXPECT_EQ(f.firstRow, 20);
  EXPECT_EQ(f.focusIndex, 8);
  // ".." climbs to the top, and no further: the top has no ".." entry
  f.setFocus(true, 0);
  key(f, BUTTON_ENTER);
  f.setFocus(true, 2);
  EXPECT_STREQ(f.entryOfRow(2)->name, "..");
  key(f, BUTTON_ENTER);
  EXPECT_EQ(path.data, std::string("."));
  // This Escape removes the "." level and the form stays open; only the next one, with no level
  // left, closes it with result 0.
  key(f, BUTTON_ESC);
  EXPECT_EQ(f.folders.count, 0);
  EXPECT_EQ(listed(f)[1], "Top");
  EXPECT_FALSE(fm->closeRequested);
  EXPECT_TRUE(key(f, BUTTON_ESC));  // at the top Escape closes
  EXPECT_TRUE(fm->closeRequested);
  EXPECT_EQ(f.result, 0);
}

// Result 1 means that the path was set, also when "None" set it to an empty string; result 0 means
// that the user left without choosing. A caller cannot tell the two apart by an empty path alone.
TEST_F(FilePickerTest, ChoosingAFileOrNone) {
  folder("Img/Sub");
  touch("Img/a.png");
  touch("top.png");
  // rows: Img: 1 None, 2 "..", 3 Sub, 4 a.png; the top: 1 None, 2 Img, 3 top.png
  struct Case {
    const char* start;
    int row;
    const char* path;
  } cases[] = {
      {"Img", 4, "Img/a.png"},
      {"/", 3, "top.png"},
      {"Img", 1, ""},
  };
  for (const Case& c : cases) {
    String path(c.start);
    // The flag lives in the form manager and outlasts the form, so without this reset the later
    // rounds would pass on the first round's close request.
    fm->closeRequested = 0;
    FormSelectFile f(&path, "png", false, false, false, true);
    f.setFocus(true, c.row);
    EXPECT_TRUE(key(f, BUTTON_F5));
    EXPECT_EQ(f.result, 1);
    EXPECT_EQ(path.data, std::string(c.path)) << c.start;
    EXPECT_TRUE(fm->closeRequested);
  }
  String path("Img");
  fm->closeRequested = 0;
  FormSelectFile f(&path, "png", false, false, false, true);
  key(f, BUTTON_F1);
  EXPECT_EQ(f.result, 0);
  EXPECT_TRUE(fm->closeRequested);
}

// With folders enabled, a path that cannot be opened is shortened level by level until one opens,
// and the String follows. Without folders there is no way to walk, so the path stays as given and
// the list has no files.
TEST_F(FilePickerTest, FoldersThatCannotBeOpened) {
  touch("Img/x.png");
  touch("NotAFolder");
  // with folders: one level up, then the top
  String a("Img/missing");
  FormSelectFile fa(&a, "png", false, false, false, true);
  EXPECT_EQ(a.data, std::string("Img"));
  EXPECT_EQ(listed(fa), (Names{"...", "..", "x.png"}));
  String b("Gone/deeper/still");
  FormSelectFile fb(&b, "png", false, false, false, true);
  // None of the three levels exists, so all are dropped and the card's root is listed.
  // "NotAFolder" is missing there because it fails the png filter.
  EXPECT_EQ(fb.folders.count, 0);
  EXPECT_EQ(listed(fb), (Names{"...", "Img"}));
  // without folders: only "None" (and ".." below the top)
  String c("NotAFolder");
  FormSelectFile fc(&c, "", false, false, false, false);
  EXPECT_EQ(listed(fc), (Names{"...", ".."}));
  EXPECT_EQ(c.data, std::string("NotAFolder"));

  // a folder without read permission (the superuser reads it anyway)
  folder("Locked");
  touch("Locked/secret.png");
  ASSERT_EQ(chmod("Locked", 0), 0);
  String d("Locked");
  FormSelectFile fd(&d, "png", false, false, false, false);
  if (geteuid() != 0) { EXPECT_EQ(listed(fd), (Names{"...", ".."})); }
  // The permissions are given back so that the folder can be read and emptied again.
  chmod("Locked", 0755);
}

TEST_F(FilePickerTest, TheStartingPathNeverLeavesTheCard) {
  // a file beside the card, and a start path that climbs out of it
  const fs::path outside = fs::path(card()).parent_path() / "outside_the_card.png";
  { FILE* o = fopen(outside.c_str(), "w"); ASSERT_TRUE(o); fclose(o); }
  touch("inside.png");
  // The number is the folder depth expected after the path is resolved. A ".." at the top has no
  // effect, so "Img/../../.." ends at 0. "./../." ends at 1, as "." counts as a level: one
  // entered, one left, one entered again.
  const std::pair<const char*, int> starts[] = {
      {"..", 0}, {"../..", 0}, {"/../../", 0}, {"Img/../../..", 0}, {"./../.", 1}};
  for (const auto& [start, depth] : starts) {
    String path(start);
    FormSelectFile f(&path, "png", true, false, false, true);
    EXPECT_EQ(f.folders.count, depth) << start;
    // Kept in one vector because each call of listed() builds a new one, and find needs begin and
    // end of the same container.
    const Names names = listed(f);
    EXPECT_NE(std::find(names.begin(), names.end(), "inside.png"), names.end()) << start;
    EXPECT_EQ(std::find(names.begin(), names.end(), "outside_the_card.png"), names.end()) << start;
  }
  EXPECT_TRUE(fs::exists(outside));
  // It lies outside the card's folder, so the test removes it itself.
  fs::remove(outside);
}

TEST_F(FilePickerTest, DeleteAsksAndDeletesInsideTheCard) {
  touch("keep.txt");
  // Two dots inside a name are an ordinary file name; they must neither hide the file nor block
  // its deletion.
  touch("a..b.txt");
  touch("z.txt");
  auto* f = new FormSelectFile(new String("/"), "", true, false, false, true);
  // The form writes into the String but does not own it, so the test keeps it alive until after
  // the script and then frees it.
  std::unique_ptr<String> owned(f->path);
  std::map<unsigned, std::string> shownF4;
  std::map<unsigned, int> forms;
  std::string question;
  // row 1 None, 2 a..b.txt, 3 keep.txt, 4 z.txt
  // Up (to a..b.txt), F4, No; F4, Yes; then F1 closes
  runKeys(f,
          {{2, BUTTON_UP}, {3, 0}, {5, BUTTON_F4}, {6, 0}, {8, BUTTON_ESC}, {9, 0},
           {11, BUTTON_F4}, {12, 0}, {14, BUTTON_ENTER}, {15, 0}, {17, BUTTON_F1}, {18, 0}},
          40, [&](unsigned tick) {
            forms[tick] = fm->formCount();
            // The cast holds only while the question is on top: F4 goes down at tick 5 and Escape
            // answers at tick 8, so tick 7 lies between them.
            if (tick == 7) question = static_cast<FormYesNo*>(fm->topForm())->question->data;
            if (tick == 4 || tick == 16) {
              auto* top = static_cast<FormSelectFile*>(fm->topForm());
              // Index 3 is the F4 key. It is sampled after the first move and again after the
              // deletion, when the list has been read anew.
              shownF4[tick] = top->softKeys[3].type == SOFTKEY_IMAGE ? "delete" : "none";
            }
          });
  EXPECT_EQ(forms[7], 2) << "the question is open";
  EXPECT_EQ(question, "Really delete?");
  // Escape answers no and returns to the browser; the second question is answered with Enter,
  // which is yes.
  EXPECT_EQ(forms[10], 1);
  EXPECT_EQ(forms[13], 2);
  EXPECT_EQ(shownF4[4], "delete");
  EXPECT_FALSE(testhost::exists("a..b.txt"));
  EXPECT_TRUE(testhost::exists("keep.txt"));
  EXPECT_TRUE(testhost::exists("z.txt"));
  EXPECT_EQ(shownF4[16], "delete") << "the focus stays on the row, now keep.txt";
}

TEST_F(FilePickerTest, DeleteKeyOnlyOnFiles) {
  folder("Dir");
  touch("one.txt");
  String path("/");
  FormSelectFile f(&path, "", true, false, false, true);
  f.setFocus(true, 1);  // None
  // Moving the focus by hand does not refresh the soft keys here, so the test asks for it;
  // timerCallback() further down does the same as part of its work.
  f.checkButtons();
  EXPECT_EQ(f.softKeys[3].type, SOFTKEY_EMPTY);
  EXPECT_FALSE(key(f, BUTTON_F4));
  f.setFocus(true, 2);  // Dir
  f.checkButtons();
  EXPECT_EQ(f.softKeys[3].type, SOFTKEY_EMPTY);
  EXPECT_FALSE(key(f, BUTTON_F4));
  // F4 on a folder is not taken at all, so neither a question nor a deletion follows.
  EXPECT_TRUE(fs::exists("Dir"));
  f.setFocus(true, 3);
  EXPECT_TRUE(f.timerCallback());
  EXPECT_EQ(f.softKeys[3].type, SOFTKEY_IMAGE);
  FormSelectFile noDelete(&path, "", false, false, false, true);
  noDelete.setFocus(true, 3);
  // The same file row as above, but without the delete flag F4 is refused and its soft key stays
  // empty.
  EXPECT_FALSE(key(noDelete, BUTTON_F4));
  EXPECT_EQ(noDelete.softKeys[3].type, SOFTKEY_EMPTY);
}

TEST_F(FilePickerTest, DeletingTheFirstOfAPageGoesBackAPage) {
  // 21 files and "None" make 22 entries: entries 0 to 19 fill the first page, f019 and f020 are
  // entries 20 and 21 on the second.
  for (int i = 0; i < 21; ++i) touch(numbered("f", i, ".txt"));
  auto* path = new String("/");
  std::unique_ptr<String> owned(path);
  auto* f = new FormSelectFile(path, "txt", true, false, false, false);
  f->setFocus(true, 21);
  f->buttonClicked(BUTTON_ENTER, 1);  // page 2: f019, f020
  ASSERT_EQ(f->firstRow, 20);
  f->setFocus(true, 1);
  // The values are copied while the form is open. -1 matches neither expectation, so a callback
  // that never reaches tick 8 fails the test.
  int16_t firstAfter = -1, focusAfter = -1;
  runKeys(f, {{2, BUTTON_F4}, {3, 0}, {5, BUTTON_F5}, {6, 0}}, 10, [&](unsigned tick) {
    if (tick == 8) {
      auto* top = static_cast<FormSelectFile*>(fm->topForm());
      firstAfter = top->firstRow;
      focusAfter = top->focusIndex;
    }
  });
  EXPECT_FALSE(testhost::exists("f019.txt"));
  EXPECT_EQ(firstAfter, 0);
  // 21 entries remain, one more than a page holds, so the first page still has its next-page row
  // and the focus can rest there.
  EXPECT_EQ(focusAfter, 21) << "the last row: the next-page row";
}

TEST_F(FilePickerTest, AFailedDeleteSaysSoAndKeepsTheList) {
  touch("going.txt");
  touch("staying.txt");
  String path("/");
  auto* f = new FormSelectFile(&path, "", true, false, false, false);
  f->setFocus(true, 2);
  // This must come after the form is built: the entry is then in the list but the file is gone,
  // which makes the deletion fail once the question is answered.
  unlink("going.txt");  // gone behind the browser's back
  Names before;
  runKeys(f, {{2, BUTTON_F4}, {3, 0}, {5, BUTTON_ENTER}, {6, 0}}, 10, [&](unsigned tick) {
    if (tick == 8) before = listed(*static_cast<FormSelectFile*>(fm->topForm()));
  });
  // The vanished file is still listed, which shows that a failed deletion does not read the folder
  // again.
  EXPECT_EQ(before, (Names{"...", "going.txt", "staying.txt"}));
  EXPECT_STREQ(Form::statusMessage.data, "Device failure");
  EXPECT_TRUE(testhost::exists("staying.txt"));
}

// With no String to write the answer into, the constructor itself asks to close and lists nothing,
// not even "None".
TEST_F(FilePickerTest, NullPathClosesAtOnce) {
  FormSelectFile f(nullptr, "png", false, false, false, true);
  EXPECT_TRUE(fm->closeRequested);
  EXPECT_EQ(f.entries.count, 0);
}

TEST_F(FilePickerTest, BrowserLayout) {
  folder("Img/Holiday");
  // Sizes from 10 bytes to 2.1 million put short and long values into the size column, and the
  // mixed case and accents exercise order and drawing of the names.
  touch("Img/Plane.png", 150000);
  touch("Img/heli.jpg", 2100000);
  touch("Img/Ünï.png", 10);
  String path("Img");
  place(new FormSelectFile(&path, "png,jpg", true, false, false, true));
  // Up moves to the next higher row: twice from "None" in row 1 gives row 3, the folder "Holiday".
  fm->topForm()->buttonClicked(BUTTON_UP, 1);
  fm->topForm()->buttonClicked(BUTTON_UP, 1);
  fm->redraw();
  EXPECT_TRUE(matchesLayout("file_browser"));
}

// ---- the file selection box and its list -------------------------------------------------

namespace {

const char* const kSounds[] = {"---", "Beep.wav", "Alarm_ä.wav", "Long.wav"};

// Index 0 stands for no file, so n = 47 gives "none" and n001 to n046, and the number in a name
// equals its index.
std::vector<std::string> manyNames(int n) {
  std::vector<std::string> v;
  for (int i = 0; i < n; ++i) v.push_back(i == 0 ? "none" : numbered("n", i, ".wav"));
  return v;
}

// Handed to the Recorder, which uses it to note the box's index at each callback.
int readFileIndex(FileSelectbox* box) { return box->selected; }

}  // namespace

TEST_F(FilePickerTest, FileSelectboxShowsNamesWithoutAccents) {
  FileSelectbox box(kSounds, 4, Font::getFont(1));
  EXPECT_EQ(box.selected, 0);
  EXPECT_STREQ(box.shownName.data, "---");
  EXPECT_EQ(box.margin, 10);
  box.setIndex(2);
  // Characters outside ASCII are dropped from the shown name only; selectedValue() still returns
  // the full name, which is the one that matches the file.
  EXPECT_STREQ(box.shownName.data, "Alarm_.wav");
  EXPECT_STREQ(box.selectedValue(), "Alarm_ä.wav");
  box.setIndex(4);  // beyond the list: ignored
  EXPECT_EQ(box.selected, 2);
  // Unlike an index past the end, -1 is accepted and clears the selection, so the value becomes an
  // empty string rather than null.
  box.setIndex(-1);
  EXPECT_STREQ(box.selectedValue(), "");
  // A count without a list is treated as an empty list.
  FileSelectbox empty(nullptr, 3, Font::getFont(1));
  EXPECT_EQ(empty.selected, -1);
  EXPECT_STREQ(empty.shownName.data, "");

  // drawn right-aligned before the list icon; "..." without a selection
  Place p(20, 20, 220, 30);
  box.setIndex(1);
  box.printComponent(&p.box, false);
  const Font_Enum font = box.font;
  // The icon is 15 wide with a margin of 10: it starts at 220 - 15 - 10 = 195, and the text ends 5
  // before it, at 190. The checks below leave one column free on each side of the text, so a glyph
  // edge there does not fail them.
  const int iconX = 220 - 15 - 10;
  const int end = iconX - 5, tw = widget::textWidth("Beep.wav", font);
  EXPECT_EQ(p.countNotIn(0, 0, end - tw - 1, 30, kGround), 0);
  EXPECT_GT(p.countNotIn(end - tw, 0, tw, 30, kGround), 0);
  EXPECT_EQ(p.countNotIn(end + 1, 0, iconX - end - 1, 30, kGround), 0);
  EXPECT_GT(p.countNotIn(iconX, 0, 15, 30, kGround), 0);
}

TEST_F(FilePickerTest, FileListOpensOnThePageOfTheSelection) {
  // The list below stores pointers into these strings, so the vector must stay unchanged for as
  // long as the box is used.
  const std::vector<std::string> names = manyNames(47);
  std::vector<const char*> list;
  for (const std::string& s : names) list.push_back(s.c_str());
  FileSelectbox box(list.data(), int(list.size()), Font::getFont(1));
  box.setIndex(25);
  FormFilebox f(&box);
  EXPECT_EQ(f.firstRow, 20);
  // This list has no ".." entry, but rows count as in the browser: 25 - 20 + 1 = 6.
  EXPECT_EQ(f.focusIndex, 6);
  EXPECT_EQ(f.entryOfRow(6), 25);
  EXPECT_STREQ(f.title->data, "Select a file");
  EXPECT_STREQ(static_cast<const String*>(f.softKeys[2].content)->data, "Clr");
  EXPECT_EQ(f.softKeys[0].type, SOFTKEY_IMAGE) << "the play key on a file";
  f.setFocus(true, 0);
  key(f, BUTTON_ENTER);
  EXPECT_EQ(f.firstRow, 0);
  EXPECT_EQ(f.focusIndex, 21);
  // The first entry is labelled "None" whatever its text in the list, here "none".
  EXPECT_STREQ(f.rowLabels[0]->text.data, "None");
  f.setFocus(true, 1);
  f.timerCallback();
  EXPECT_EQ(f.softKeys[0].type, SOFTKEY_EMPTY) << "no play key on None";
  for (int p = 0; p < 2; ++p) {
    // The focus is set in each round because turning the page moves it away from the next-page
    // row.
    f.setFocus(true, 21);
    key(f, BUTTON_F5);
  }
  EXPECT_EQ(f.firstRow, 40);
  // A short page has fewer components: the previous-page row, 7 entries and the hidden next-page
  // row, which sits at 8 instead of 21 and stands for no entry.
  ASSERT_EQ(f.componentCount(), 9);
  EXPECT_FALSE(f.getComponent(8)->isVisible());
  EXPECT_EQ(f.entryOfRow(7), 46);
  EXPECT_EQ(f.entryOfRow(8), -1);
  // F1 is taken but does not close this list, whereas in the file browser it leaves the form.
  EXPECT_TRUE(key(f, BUTTON_F1));
  EXPECT_TRUE(key(f, BUTTON_F2));
  EXPECT_FALSE(fm->closeRequested);
}

// Taking the file that is already selected still gives a callback. F3 selects entry 0 without
// waiting for Enter: a following Escape does not undo it, and a following Enter does not add a
// second callback.
TEST_F(FilePickerTest, FileListKeyScripts) {
  struct Case {
    const char* name;
    int start;
    std::map<unsigned, uint32_t> keys;  // the list opens with Enter at tick 2
    int selected;
    const char* shown;
    int callbacks;
  } cases[] = {
      {"Up, Enter", 1, {{2, BUTTON_ENTER}, {3, 0}, {5, BUTTON_UP}, {6, 0}, {8, BUTTON_ENTER}, {9, 0}},
       2, "Alarm_ä.wav", 1},
      {"F5 on the same", 1, {{2, BUTTON_ENTER}, {3, 0}, {5, BUTTON_F5}, {6, 0}}, 1, "Beep.wav", 1},
      {"Escape", 1, {{2, BUTTON_ENTER}, {3, 0}, {5, BUTTON_UP}, {6, 0}, {8, BUTTON_ESC}, {9, 0}}, 1,
       "Beep.wav", 0},
      {"F3 clears, then Escape", 3, {{2, BUTTON_ENTER}, {3, 0}, {5, BUTTON_F3}, {6, 0}, {8, BUTTON_ESC}, {9, 0}},
       0, "---", 1},
      {"F3 then Enter", 3, {{2, BUTTON_ENTER}, {3, 0}, {5, BUTTON_F3}, {6, 0}, {8, BUTTON_ENTER}, {9, 0}},
       0, "---", 1},
  };
  for (const Case& c : cases) {
    auto* box = new FileSelectbox(kSounds, 4, Font::getFont(1));
    box->setIndex(c.start);
    Recorder<FileSelectbox, int> rec{readFileIndex};
    rec.attach(*box);
    std::map<unsigned, int> forms;
    // -2 is neither an index nor the -1 of an empty box, so it shows up if the callback never ran.
    int selected = -2;
    std::string shown;
    // the box lives as long as its form: read it before the form closes
    runKeys(formWith(box), c.keys, 20, [&](unsigned tick) {
      forms[tick] = fm->formCount();
      selected = box->selected;
      shown = box->shownName.data;
    });
    EXPECT_EQ(selected, c.selected) << c.name;
    EXPECT_EQ(shown, c.shown) << c.name;
    EXPECT_EQ(int(rec.values.size()), c.callbacks) << c.name;
    // At tick 4 the list lies on top of the form with the box; by the last tick, 19, it must be
    // gone again.
    EXPECT_EQ(forms[4], 2) << c.name;
    EXPECT_EQ(forms[19], 1) << c.name;
  }
}

TEST_F(FilePickerTest, FileListLayout) {
  FileSelectbox box(kSounds, 4, Font::getFont(1));
  box.setIndex(0);
  place(new FormFilebox(&box));
  fm->redraw();
  EXPECT_TRUE(matchesLayout("file_list"));
}

TEST_F(FilePickerTest, EmptyFileBoxOpensAnEmptyList) {
  // The list pointer is valid but the count is 0, so the box starts at -1 and the texts must not
  // be read.
  auto* box = new FileSelectbox(kSounds, 0, Font::getFont(1));
  Recorder<FileSelectbox, int> rec{readFileIndex};
  rec.attach(*box);
  std::map<unsigned, int> forms;
  int selected = -2;
  runKeys(formWith(box),
          {{2, BUTTON_ENTER}, {3, 0}, {5, BUTTON_ENTER}, {6, 0}, {8, BUTTON_F3}, {9, 0},
           {11, BUTTON_UP}, {12, 0}, {14, BUTTON_ESC}, {15, 0}},
          20, [&](unsigned tick) {
            forms[tick] = fm->formCount();
            selected = box->selected;
          });
  // By tick 13 all keys but Escape have been played, so the list is still open; Escape at tick 14
  // closes it.
  EXPECT_EQ(forms[13], 2) << "Enter, F3 and Up change nothing in an empty list";
  EXPECT_EQ(forms[16], 1);
  EXPECT_EQ(selected, -1);
  EXPECT_TRUE(rec.values.empty());
}

TEST_F(FilePickerTest, PathsLongerThanAStringAreNotEntered) {
  // 17 folders of 14 characters make a path of 254 bytes: the longest a String holds
  std::string deep;
  // 17 * 14 characters and 16 slashes are 238 + 16 = 254.
  for (int i = 0; i < 17; ++i) deep += (i ? "/" : "") + numbered("folder_name", i, "");
  ASSERT_EQ(deep.size(), 254u);
  // Creates the whole chain at once. The last name has 14 characters and so is still listed, but
  // entering it would need 254 + 1 + 14 = 269 bytes.
  folder(deep + "/" + "one_level_more");
  touch(deep + "/x.txt");
  String path(deep.c_str());
  FormSelectFile f(&path, "", false, false, false, true);
  ASSERT_EQ(f.folders.count, 17);
  EXPECT_EQ(listed(f), (Names{"...", "..", "one_level_more", "x.txt"}));
  f.setFocus(true, 3);
  // The key counts as taken although the folder is not entered; path, depth and list must stay as
  // they were rather than end in a shortened path.
  EXPECT_TRUE(key(f, BUTTON_ENTER));
  EXPECT_EQ(f.folders.count, 17) << "not entered";
  EXPECT_EQ(std::string(path.data), deep);
  EXPECT_EQ(listed(f), (Names{"...", "..", "one_level_more", "x.txt"}));
  // a file there cannot be named in a String either: refused with the device failure text
  f.setFocus(true, 4);
  // "x.txt" would need 254 + 1 + 5 = 260 bytes. The form stays open with result 0, so a caller
  // never receives a cut-off name.
  EXPECT_TRUE(key(f, BUTTON_ENTER));
  EXPECT_EQ(f.result, 0);
  EXPECT_FALSE(fm->closeRequested);
  EXPECT_STREQ(Form::statusMessage.data, "Device failure");
  EXPECT_EQ(std::string(path.data), deep);
}

TEST_F(FilePickerTest, DeleteFromTheRootNeverTouchesTheHost) {
  // the same name inside the card and beside it; the browser starts on an empty path and on
  // paths that try to climb out
  const fs::path beside = fs::path(card()).parent_path() / "victim.txt";
  for (const char* start : {"", "..", "/../"}) {
    { FILE* o = fopen(beside.c_str(), "w"); ASSERT_TRUE(o); fclose(o); }
    touch("victim.txt");
    auto* path = new String(start);
    std::unique_ptr<String> owned(path);
    // rows: 1 None, 2 victim.txt
    runKeys(new FormSelectFile(path, "txt", true, false, false, true),
            {{2, BUTTON_UP}, {3, 0}, {5, BUTTON_F4}, {6, 0}, {8, BUTTON_F5}, {9, 0}, {11, BUTTON_F1}, {12, 0}},
            20);
    EXPECT_FALSE(testhost::exists("victim.txt")) << start;
    // Both files share a name, so this check tells a deletion inside the card from one that
    // followed the ".." out of it.
    EXPECT_TRUE(fs::exists(beside)) << start;
    fs::remove(beside);
  }
}
