// The log file picker on a card with day folders and logs: pages of ten newest first, the
// texts of the rows, leaving and entering folders, choosing a log, and deletion (confirmed,
// behind the user lock, and stopping the running log only when it is the one deleted).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "telemetry/formdataselectlog.h"
#include "../menus/menus_fixture.h"
#include "runtime/txhelpers.h"
#include "telemetry/telemetry.h"
#include "ui/label.h"
#include "ui/row.h"

namespace {

class DataSelectLog : public MenusTest {
protected:
  void TearDown() override {
    telemetrylog::run(*m, 20, false);
    MenusTest::TearDown();
  }
  static std::string dayName(int i) {
    char b[32];
    snprintf(b, sizeof b, "2024%02d%02d", 1 + i / 28, 1 + i % 28);
    return b;
  }
  static std::string logName(int i) {
    char b[32];
    snprintf(b, sizeof b, "%02d-%02d-00.log", 8 + i / 60, i % 60);
    return b;
  }
  // The visible entry rows' name texts, top to bottom.
  static std::vector<std::string> names(FormDataSelectLog& f) {
    std::vector<std::string> out;
    for (int r = 1; r <= f.pageCount; ++r) out.push_back(text(f, r));
    return out;
  }
  static std::string text(FormDataSelectLog& f, int row, int cell = 1) {
    auto* r = static_cast<Row*>(f.children.data[row]);
    return static_cast<Label*>(r->children[cell])->text.data;
  }
  static bool previousShown(FormDataSelectLog& f) { return f.children.data[0]->isVisible(); }
  static bool nextShown(FormDataSelectLog& f) { return f.children.data[f.children.count - 1]->isVisible(); }
  static void enterRow(FormDataSelectLog& f, int row) {
    f.setFocus(true, row);
    f.buttonClicked(BUTTON_ENTER, 1);
  }
};

TEST_F(DataSelectLog, DayFoldersInPagesOfTenNewestFirst) {
  for (int i = 0; i < 12; ++i) testhost::writeFile("Log/" + dayName(i) + "/10-00-00.log", "# M\n");
  testhost::writeFile("Log/stray.log", "not a folder");
  FormDataSelectLog f(nullptr);
  EXPECT_EQ(f.folderTotal, 12);
  ASSERT_EQ(f.pageCount, 10);
  EXPECT_EQ(text(f, 1), "2024/01/12");
  EXPECT_EQ(text(f, 10), "2024/01/03");
  EXPECT_FALSE(previousShown(f));
  EXPECT_TRUE(nextShown(f));
  EXPECT_EQ(f.focusIndex, 1);

  enterRow(f, int(f.children.count) - 1);
  EXPECT_EQ(names(f), (std::vector<std::string>{"2024/01/02", "2024/01/01"}));
  EXPECT_TRUE(previousShown(f));
  EXPECT_FALSE(nextShown(f));
  EXPECT_EQ(f.focusIndex, 0);  // the first row that takes the focus: the previous row

  enterRow(f, 0);
  EXPECT_EQ(f.pageCount, 10);
  EXPECT_EQ(text(f, 1), "2024/01/12");
  EXPECT_FALSE(previousShown(f));
  EXPECT_EQ(f.focusIndex, 11);  // the last row that takes the focus: the next row
}

TEST_F(DataSelectLog, LogsOfADayInPagesAndBackAgain) {
  for (int i = 0; i < 25; ++i) testhost::writeFile("Log/20240131/" + logName(i), "# Model\n1;2;3\n");
  FormDataSelectLog f(nullptr);
  enterRow(f, 1);
  ASSERT_EQ(f.folder.data, std::string("./Log/20240131"));
  EXPECT_EQ(f.pageCount, 10);
  EXPECT_EQ(text(f, 1), "08:24:00  Model");
  enterRow(f, int(f.children.count) - 1);
  const std::vector<std::string> second = names(f);
  EXPECT_EQ(second.size(), 10u);
  EXPECT_EQ(second.front(), "08:14:00  Model");
  enterRow(f, int(f.children.count) - 1);
  EXPECT_EQ(f.pageCount, 5);
  EXPECT_EQ(text(f, 5), "08:00:00  Model");
  EXPECT_FALSE(nextShown(f));
  enterRow(f, 0);
  EXPECT_EQ(names(f), second);
  EXPECT_TRUE(previousShown(f));
  EXPECT_TRUE(nextShown(f));
  enterRow(f, 0);
  EXPECT_EQ(text(f, 1), "08:24:00  Model");
  EXPECT_FALSE(previousShown(f));
}

TEST_F(DataSelectLog, RowTexts) {
  struct Case {
    const char* name;
    const char* content;
    const char* shown;
  };
  const Case cases[] = {
      {"09-05-00.log", "# Glider\n", "09:05:00  Glider"},
      {"FLIGHT1.LOG", "000000000;1;0;Rx\n", "FLIGHT1."},
      {"ABCDEF12.LOG", "", "::::::12"},
      {"12-30-05.log", "#Heli 2\n", "12:30:05 Heli 2"},
  };
  for (const Case& c : cases) testhost::writeFile(std::string("Log/20240131/") + c.name, c.content);
  testhost::writeFile("Log/20240131/.12-00-00.log", "# hidden\n");
  testhost::writeFile("Log/20240131/notes.txt", "no log\n");
  testhost::writeFile("Log/misc/a.log", "");
  FormDataSelectLog f(nullptr);
  EXPECT_EQ(names(f), (std::vector<std::string>{"misc", "2024/01/31"}));
  enterRow(f, 2);
  ASSERT_EQ(f.pageCount, 4);
  std::vector<std::string> shown = names(f);
  for (const Case& c : cases) EXPECT_NE(std::find(shown.begin(), shown.end(), c.shown), shown.end()) << c.shown;
  // Files in list order: names without regard to case, highest first.
  EXPECT_EQ(shown, (std::vector<std::string>{"FLIGHT1.", "::::::12", "12:30:05 Heli 2", "09:05:00  Glider"}));
  String size;
  appendFileSize(size, 17);
  EXPECT_EQ(text(f, 1, 2), size.data);
  // Leaving the folder goes back to the root as it was left.
  f.buttonClicked(BUTTON_ESC, 1);
  EXPECT_EQ(f.atRoot, 1);
  EXPECT_EQ(f.focusIndex, 2);
  EXPECT_EQ(f.pageCount, 2);
}

TEST_F(DataSelectLog, ChoosingALogWritesItsPath) {
  testhost::writeFile("Log/20240131/10-00-00.log", "# M\n");
  String out(60);
  auto* f = new FormDataSelectLog(&out);
  runScript(f, {{2, BUTTON_ENTER}, {4, BUTTON_F5}}, 20);
  EXPECT_EQ(fm->formResult, 1);
  EXPECT_STREQ(out.data, "./Log/20240131/10-00-00.log");

  // ESC at the root closes with nothing chosen.
  String none(60);
  runScript(new FormDataSelectLog(&none), {{2, BUTTON_F1}}, 20);
  EXPECT_EQ(fm->formResult, 0);
  EXPECT_EQ(none.length, 0);
}

// A day folder is entered only when its whole path fits: a cut path named "./Log/" itself,
// whose stray logs were then offered (and deletable) as the day's.
TEST_F(DataSelectLog, ADayFolderWhosePathDoesNotFitIsNotEntered) {
  struct Case {
    size_t nameLength;
    bool entered;
  };
  for (const Case c : {Case{8, true}, Case{240, true}, Case{250, false}, Case{254, false}}) {
    SCOPED_TRACE(c.nameLength);
    std::filesystem::remove_all(card() + "/Log");
    const std::string day(c.nameLength, '2');
    testhost::writeFile("Log/" + day + "/10-00-00.log", "# M\n");
    testhost::writeFile("Log/stray.log", "not a day's log");
    FormDataSelectLog f(nullptr);
    ASSERT_EQ(f.pageCount, 1);
    enterRow(f, 1);
    EXPECT_EQ(!f.atRoot, c.entered);
    if (c.entered) {
      EXPECT_EQ(std::string(f.folder.data), "./Log/" + day);
      ASSERT_EQ(f.pageCount, 1);
      EXPECT_EQ(text(f, 1).substr(0, 8), "10:00:00");  // the model's name only where the log's path fits
    } else {
      EXPECT_EQ(f.pageCount, 1);  // still the day folders
    }
  }
}

TEST_F(DataSelectLog, DeletingAfterTheQuestion) {
  for (int i = 0; i < 11; ++i) testhost::writeFile("Log/20240131/" + logName(i), "x\n");
  // No: nothing goes.
  auto* f = new FormDataSelectLog(nullptr);
  runKeys(f, {{2, BUTTON_ENTER}, {4, BUTTON_F3}, {6, BUTTON_ESC}}, 12);
  EXPECT_TRUE(testhost::exists("Log/20240131/" + logName(10)));
  // The only entry of the second page: back to the first page, focus on its last row.
  int pageAfter = -1, focusAfter = -1;
  f = new FormDataSelectLog(nullptr);
  runForm(f, [&](unsigned tick) {
    testhost::releaseAllKeys();
    if (tick == 2) testhost::pressKeys(BUTTON_ENTER);               // into the day
    if (tick == 4) f->setFocus(true, f->children.count - 1);        // on the next row
    if (tick == 5) testhost::pressKeys(BUTTON_ENTER);               // second page
    if (tick == 6) f->setFocus(true, 1);
    if (tick == 7) testhost::pressKeys(BUTTON_F3);                  // delete its only log
    if (tick == 9) testhost::pressKeys(BUTTON_F5);                  // yes
    if (tick == 12) {
      pageAfter = f->pageCount;
      focusAfter = f->focusIndex;
      return true;
    }
    return false;
  });
  EXPECT_FALSE(testhost::exists("Log/20240131/" + logName(0)));
  EXPECT_EQ(pageAfter, 10);
  EXPECT_EQ(focusAfter, 10);
  // A whole day.
  runKeys(new FormDataSelectLog(nullptr), {{2, BUTTON_F3}, {4, BUTTON_F5}}, 10);
  EXPECT_FALSE(testhost::exists("Log/20240131"));
}

TEST_F(DataSelectLog, DeletionWaitsForTheLockCode) {
  testhost::writeFile("Log/20240131/10-00-00.log", "x\n");
  config.lockOwner = 0;  // locked
  FormDataSelectLog* f = new FormDataSelectLog(nullptr);
  bool codeFormShown = false;
  runForm(f, [&](unsigned tick) {
    testhost::releaseAllKeys();
    if (tick == 2) testhost::pressKeys(BUTTON_F3);
    if (tick == 4) codeFormShown = fm->topForm() != f;
    if (tick == 5) testhost::pressKeys(BUTTON_ESC);  // no code entered
    return tick == 12;
  });
  EXPECT_TRUE(codeFormShown);
  EXPECT_TRUE(testhost::exists("Log/20240131/10-00-00.log"));
}

TEST_F(DataSelectLog, OnlyDeletingTheRunningLogStopsIt) {
  // The model writes a log now (the modal loop would close it again in this build, so the
  // picker is driven without it); another day's log and the running day are deleted.
  telemetrylog::tick(*m, 20, true);
  const std::string running = telemetrylog::currentPath();
  ASSERT_FALSE(running.empty());
  ASSERT_NE(m->telemetryLog, nullptr);
  const std::string day = running.substr(0, running.rfind('/'));
  testhost::writeFile("Log/20000101/10-00-00.log", "old\n");
  testhost::writeFile(day.substr(2) + "/00-00-01.log", "earlier today\n");

  EXPECT_FALSE(FormDataSelectLog::stopsRunningLog("./Log/20000101"));
  EXPECT_FALSE(FormDataSelectLog::stopsRunningLog((day + "/00-00-01.log").c_str()));
  EXPECT_FALSE(FormDataSelectLog::stopsRunningLog((running + "x").c_str()));
  EXPECT_TRUE(FormDataSelectLog::stopsRunningLog(running.c_str()));
  EXPECT_TRUE(FormDataSelectLog::stopsRunningLog(day.c_str()));
  EXPECT_TRUE(FormDataSelectLog::stopsRunningLog(("/" + running.substr(2)).c_str()));

  FormDataSelectLog f(nullptr);
  ASSERT_EQ(f.pageCount, 2);
  ASSERT_TRUE(f.deleteEntry(2));  // the oldest day, listed last
  EXPECT_FALSE(testhost::exists("Log/20000101"));
  EXPECT_NE(m->telemetryLog, nullptr) << "an old log's deletion ended the running one";
  enterRow(f, 1);
  ASSERT_EQ(f.pageCount, 2);
  ASSERT_EQ(text(f, 2), "00:00:01");
  ASSERT_TRUE(f.deleteEntry(2));  // an earlier log of the same day
  EXPECT_NE(m->telemetryLog, nullptr);
  ASSERT_TRUE(f.deleteEntry(1));  // the running log itself
  EXPECT_EQ(m->telemetryLog, nullptr);
  EXPECT_FALSE(testhost::exists(running.substr(2)));
}

}  // namespace
