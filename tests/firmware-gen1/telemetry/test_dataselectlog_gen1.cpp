// The log picker on a card of day folders and logs: rows and their texts, pages of ten, the
// choice of a log, the way back and deleting behind the question.
#include <string>

#include "telemetry/formdataselectlog.h"
#include "runtime/txhelpers.h"
#include "system-screens/formyesno.h"
#include "system-screens/systemhooks.h"
#include "ui/forms_fixture.h"
#include "ui/textcomponents.h"

namespace {

class SelectLogGen1Test : public Gen1FormsTest {
protected:
  void SetUp() override {
    Gen1FormsTest::SetUp();
    installSystemHooks();
  }
  // Slot 1 of a row holds its text and slot 2 the size of a log. A slot that is not a label gives
  // "?", so a wrong slot shows up as a failed comparison and not as a crash.
  static std::string label(Form& f, int row, int slot) {
    auto* r = static_cast<Row*>(f.content->getComponent(row));
    auto* l = dynamic_cast<Label*>(r->getComponent(slot));
    return l ? std::string(l->label.data) : "?";
  }
  static bool shown(Form& f, int row) { return f.content->getComponent(row)->isVisible(); }
  // Installs a hook that answers the question while its form is waiting. The result is set before
  // the form is removed, and the hook stays in place until the test clears it.
  void answerYes() {
    testhost::setSleepHook([](unsigned) {
      if (auto* q = dynamic_cast<FormYesNo*>(FormManager::instance(nullptr)->topForm())) {
        q->result = 1;
        q->removeForm();
      }
    });
  }
  // The number goes into the minutes, so n logs run from 10:00:00 upwards and the last is the
  // newest. With n = 11 that is 10:10:00.
  static void logs(const char* day, int n) {
    for (int i = 0; i < n; ++i) {
      char name[64];
      snprintf(name, sizeof name, "Log/%s/10-%02d-00.log", day, i);
      testhost::writeFile(name, "# M\n");
    }
  }
};

TEST_F(SelectLogGen1Test, AnEmptyLogFolderShowsOnlyHiddenPageRowsAndEnterDoesNothing) {
  testhost::writeFile("Log/readme.txt", "not a day");
  String out("");
  FormDataSelectLog form(&out);
  // The two rows are those for the previous and the next page. They exist even without entries,
  // which is why entries start at row 1 and a list of two days counts four rows.
  ASSERT_EQ(form.content->count(), 2);
  EXPECT_FALSE(shown(form, 0));
  EXPECT_FALSE(shown(form, 1));
  form.buttonClicked(BTN_ENTER, 1);
  EXPECT_EQ(form.result, 0);
  EXPECT_EQ(out.length, 0);
}

TEST_F(SelectLogGen1Test, DaysNewestFirstThenALogWithItsModelChosen) {
  // The capital extension is accepted, and it must come back unchanged in the chosen path. The log
  // without a "#" title below is listed by its time alone.
  testhost::writeFile("Log/20240131/12-30-05.LOG", "# Extra\n000000000;1;0;X\n");
  testhost::writeFile("Log/20240131/09-00-00.log", "no title\n");
  testhost::writeFile("Log/20240131/notes.txt", "x");
  testhost::writeFile("Log/20231224/08-00-00.log", "# Old\n");
  String out("");
  FormDataSelectLog form(&out);
  ASSERT_EQ(form.content->count(), 4);
  EXPECT_EQ(label(form, 1, 1), "2024/01/31");
  EXPECT_EQ(label(form, 2, 1), "2023/12/24");
  form.content->setFocus(true, 1);
  form.buttonClicked(BTN_ENTER, 1);
  ASSERT_EQ(form.content->count(), 4) << "two logs; the text file is not listed";
  // The "#" turned into a blank before the model name's own.
  EXPECT_EQ(label(form, 1, 1), "12:30:05  Extra");
  EXPECT_EQ(label(form, 2, 1), "09:00:00");
  String size("");
  appendFileSize(size, int(std::string("# Extra\n000000000;1;0;X\n").size()));
  EXPECT_EQ(label(form, 1, 2), std::string(size.data));
  // ESC goes back to the days with the day focused; in again and F5 on the log.
  form.buttonClicked(BTN_ESC, 1);
  EXPECT_EQ(form.atRoot, 1);
  EXPECT_EQ(form.content->focusedIndex, 1);
  // F5 does the same as ENTER here: the first press opens the focused day, the second picks the
  // log and sets result to 1.
  form.buttonClicked(BTN_F5, 1);
  form.content->setFocus(true, 1);
  form.buttonClicked(BTN_F5, 1);
  EXPECT_EQ(form.result, 1);
  EXPECT_STREQ(out.data, "./Log/20240131/12-30-05.LOG");
}

TEST_F(SelectLogGen1Test, TenLogsAreOnePageAndEleventhMakesASecond) {
  logs("20240101", 10);
  logs("20240102", 11);
  String out("");
  FormDataSelectLog form(&out);
  form.content->setFocus(true, 2);  // 20240101
  form.buttonClicked(BTN_ENTER, 1);
  EXPECT_EQ(form.listing.count, 10);
  // Ten entries fill rows 1 to 10, so row 11 is the one leading to the next page and row 0 the one
  // leading back.
  EXPECT_FALSE(shown(form, 11)) << "exactly ten: no next page";
  form.buttonClicked(BTN_ESC, 1);
  form.content->setFocus(true, 1);  // 20240102
  form.buttonClicked(BTN_ENTER, 1);
  EXPECT_EQ(form.listing.count, 10);
  ASSERT_TRUE(shown(form, 11));
  form.content->setFocus(true, 11);
  form.buttonClicked(BTN_ENTER, 1);
  EXPECT_EQ(form.listing.count, 1);
  EXPECT_TRUE(shown(form, 0));
  EXPECT_EQ(label(form, 1, 1), "10:00:00  M") << "the oldest log last";
  form.content->setFocus(true, 0);
  form.buttonClicked(BTN_ENTER, 1);
  EXPECT_EQ(form.listing.count, 10);
  EXPECT_EQ(label(form, 1, 1), "10:10:00  M");
}

TEST_F(SelectLogGen1Test, DeletingADayRemovesItsLogsAfterTheQuestion) {
  logs("20240101", 3);
  logs("20240102", 1);
  String out("");
  FormDataSelectLog form(&out);
  form.content->setFocus(true, 2);
  form.checkButtons();
  EXPECT_EQ(form.buttons[2].kind, uint32_t(KEY_PICTURE));
  // The hook has to be in place before F3, because the click does not return until the question
  // has been answered.
  answerYes();
  form.buttonClicked(BTN_F3, 1);
  testhost::setSleepHook(nullptr);
  EXPECT_FALSE(testhost::exists("Log/20240101"));
  EXPECT_TRUE(testhost::exists("Log/20240102/10-00-00.log"));
  // The list is read again after deleting, so the day that was not focused is the one entry left.
  EXPECT_EQ(form.listing.count, 1);
}

}  // namespace
