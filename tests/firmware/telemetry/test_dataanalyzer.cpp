// The data analyzer form: the options offered from a log's header in the chosen units, the
// choices remembered per model, what is saved when it closes (and when not), a log that
// cannot be read, the picker and the graph it opens, and how the menus and the main screen
// reach it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "telemetry/formdataanalyzer.h"
#include "telemetry/formdataanalyzerconfig.h"
#include "telemetry/formdatagraph.h"
#include "telemetry/formdataselectlog.h"
#include "../menus/menus_fixture.h"
#include "ui/formregistry.h"
#include "ui/label.h"
#include "ui/selectbox.h"

namespace {

// Device Rx (2 * 65536 + 1) with U Rx [V], A1 [] and Height [m]; a second device with Temp.
std::string analyzerLog(const std::string& model) {
  return "# " + model +
         "\n"
         "000000000;0000100002;0;Rx;\n"
         "000000000;0000100002;1;U Rx;V\n"
         "000000000;0000100002;2;A1;\n"
         "000000000;0000100002;3;Height;m\n"
         "000000000;0000300004;0;Vario;\n"
         "000000000;0000300004;1;Temp;\xB0" "C\n"
         "000001000;0000100002;1;1;2;500;2;1;0;7;3;1;0;12\n";
}
constexpr int32_t kRx = 131073;
constexpr int32_t kVario = 4 * 65536 + 3;

class DataAnalyzer : public MenusTest {
protected:
  static std::vector<std::string> options(FormDataAnalyzer& f) {
    std::vector<std::string> out;
    for (unsigned i = 0; i < f.optionTexts.count; ++i) out.push_back(f.optionTexts.data[i]->data);
    return out;
  }
  static bool selectionRowsShown(FormDataAnalyzer& f) {
    bool all = true, none = true;
    for (int r = FormDataAnalyzer::ROW_FIRST_HIDDEN; r < FormDataAnalyzer::ROW_COUNT; ++r) {
      all = all && f.children.data[r]->isVisible();
      none = none && !f.children.data[r]->isVisible();
    }
    EXPECT_TRUE(all || none);
    return all;
  }
  static bool python(const std::string& script) {
    std::ofstream("check.py") << script;
    return std::system("python3 check.py Analyzer.jsn") == 0;
  }
  // Picks option `index` in the box of a series as the user would: the callback follows.
  static void choose(FormDataAnalyzer& f, int series, int index) {
    f.boxes[series]->setIndex(index);
    FormDataAnalyzer::selectedIndexChanged(&f, f.boxes[series]);
  }
};

TEST_F(DataAnalyzer, WithoutAFileTheUnitsFollowTheSystemAndNoLogIsOpen) {
  config.distanceUnit = 1;
  FormDataAnalyzer f;
  EXPECT_EQ(f.state.units[AnalyzerState::DISTANCE], 2);
  EXPECT_EQ(f.state.units[AnalyzerState::SPEED], 2);
  EXPECT_FALSE(selectionRowsShown(f));
  EXPECT_EQ(f.softKeys[3].type, SOFTKEY_IMAGE_DISABLED);
  EXPECT_EQ(f.pathLabel->text.data, std::string("..."));
  EXPECT_EQ(f.state.modified, 0);
}

TEST_F(DataAnalyzer, TheHeaderBecomesOptionsInTheChosenUnits) {
  testhost::writeFile("Log/20240131/10-00-00.log", analyzerLog("Glider"));
  testhost::writeFile("Analyzer.jsn", R"({"Path":"./Log/20240131/10-00-00.log","Dist":2,"Flow":7})");
  FormDataAnalyzer f;
  EXPECT_EQ(f.state.units[AnalyzerState::FLOW], 3);
  EXPECT_TRUE(selectionRowsShown(f));
  EXPECT_EQ(f.softKeys[3].type, SOFTKEY_IMAGE);
  EXPECT_EQ(f.pathLabel->text.data, std::string("./Log/20240131/10-00-00.log"));
  EXPECT_EQ(options(f), (std::vector<std::string>{"...\xC2\xBB", "Rx: U Rx  [V]", "Rx: A1  []", "Rx: Height  [ft.]",
                                                  "Vario: Temp  [\xC2\xB0" "C]"}));
  EXPECT_EQ(f.boxes[0]->count, 5);
  EXPECT_EQ(f.boxes[2]->selected, 0);
  EXPECT_EQ(status(), "Glider");
  ASSERT_EQ(f.state.current, 0);
  EXPECT_STREQ(f.state.items[0].name.data, "Glider");
  // The map leads from an option to its sensor record.
  choose(f, 1, 3);
  ASSERT_NE(f.chosen(1), nullptr);
  EXPECT_STREQ(f.chosen(1)->label, "Height");
  EXPECT_EQ(f.chosen(1)->unitIndex, 2);
}

TEST_F(DataAnalyzer, ChoicesAreRememberedPerModelMostRecentFirst) {
  testhost::writeFile("Log/20240131/10-00-00.log", analyzerLog("Heli"));
  testhost::writeFile("Log/20240131/11-00-00.log", analyzerLog("Sixth"));
  testhost::writeFile("Analyzer.jsn",
                      "{\"Path\":\"\",\"Data\":[[\"A\",1,1,0,0,0,0],[\"B\",1,1,0,0,0,0],[\"C\",1,1,0,0,0,0],"
                      "[\"heli\"," + std::to_string(kVario) + ",1,0,0," + std::to_string(kRx) +
                          ",3],[\"E\",1,1,0,0,0,0]]}");
  FormDataAnalyzer f;
  f.state.path.assign("./Log/20240131/10-00-00.log");
  f.openLog();
  // The model is item 3 (named without regard to case): it becomes item 0 with its choices.
  EXPECT_STREQ(f.state.items[0].name.data, "heli");
  EXPECT_STREQ(f.state.items[1].name.data, "A");
  EXPECT_STREQ(f.state.items[3].name.data, "C");
  EXPECT_STREQ(f.state.items[4].name.data, "E");
  EXPECT_EQ(f.boxes[0]->selected, 4);  // Vario: Temp
  EXPECT_EQ(f.boxes[1]->selected, 0);
  EXPECT_EQ(f.boxes[2]->selected, 3);  // Rx: Height
  // The first option clears series 2 of the item; series 1 changes to U Rx.
  choose(f, 2, 0);
  choose(f, 0, 1);
  EXPECT_EQ(f.state.items[0].id[2], 0);
  EXPECT_EQ(f.state.items[0].param[2], 0);
  EXPECT_EQ(f.state.items[0].id[0], kRx);
  EXPECT_EQ(f.state.items[0].param[0], 1);
  EXPECT_EQ(f.state.modified, 1);
  EXPECT_EQ(powerFormDisabled, 1);
  // A sixth model drops the oldest.
  f.state.path.assign("./Log/20240131/11-00-00.log");
  f.openLog();
  EXPECT_STREQ(f.state.items[0].name.data, "Sixth");
  EXPECT_STREQ(f.state.items[1].name.data, "heli");
  EXPECT_STREQ(f.state.items[4].name.data, "C");
  // Back to the helicopter: the choices made before are selected again.
  f.state.path.assign("./Log/20240131/10-00-00.log");
  f.openLog();
  EXPECT_EQ(f.boxes[0]->selected, 1);
  EXPECT_EQ(f.boxes[2]->selected, 0);
}

TEST_F(DataAnalyzer, ClosingSavesChangesUnlessTheUserLockIsSet) {
  testhost::writeFile("Log/20240131/10-00-00.log", analyzerLog("Glider"));
  testhost::writeFile("Analyzer.jsn", R"({"Path":"./Log/20240131/10-00-00.log"})");
  // Locked: nothing is written.
  config.lockOwner = 0;
  auto* f = new FormDataAnalyzer();
  runForm(f, [&](unsigned tick) {
    if (tick == 2) choose(*f, 0, 3);
    testhost::releaseAllKeys();
    if (tick == 3) testhost::pressKeys(BUTTON_F5);
    return tick > 10;
  });
  EXPECT_EQ(testhost::readFile("Analyzer.jsn"), R"({"Path":"./Log/20240131/10-00-00.log"})");
  EXPECT_EQ(powerFormDisabled, 0);
  // Unlocked: the choice is written, read back by python3 in key order.
  config.lockOwner = 0x80;
  f = new FormDataAnalyzer();
  runForm(f, [&](unsigned tick) {
    if (tick == 2) choose(*f, 0, 3);
    testhost::releaseAllKeys();
    if (tick == 3) testhost::pressKeys(BUTTON_ESC);
    return tick > 10;
  });
  EXPECT_TRUE(python("import json, sys\n"
                     "d = json.load(open(sys.argv[1]))\n"
                     "assert list(d) == ['Path', 'Dist', 'Speed', 'Temp', 'Press', 'Vol', 'Flow', 'Data'], list(d)\n"
                     "assert d['Path'] == './Log/20240131/10-00-00.log'\n"
                     "assert d['Data'] == [['Glider', " + std::to_string(kRx) + ", 3, 0, 0, 0, 0]], d['Data']\n"));
}

TEST_F(DataAnalyzer, AFailedSaveSaysSoAndTriesAgainLater) {
  testhost::writeFile("Log/20240131/10-00-00.log", analyzerLog("Glider"));
  testhost::writeFile("Analyzer.jsn/blocked", "a folder where the file should go");
  FormDataAnalyzer f;
  f.state.path.assign("./Log/20240131/10-00-00.log");
  f.openLog();
  f.state.modified = 1;
  f.saveIfChanged();
  EXPECT_EQ(status(), "Unable to save configuration");
  EXPECT_EQ(f.state.modified, 1);
}

TEST_F(DataAnalyzer, ALogThatCannotBeReadClosesTheSelection) {
  testhost::writeFile("Analyzer.jsn", R"({"Path":"./Log/20240131/gone.log","Data":[["Glider",1,1,0,0,0,0]]})");
  FormDataAnalyzer f;
  EXPECT_EQ(status(), "Error opening file");
  EXPECT_EQ(f.state.path.length, 0);
  EXPECT_EQ(f.pathLabel->text.data, std::string("..."));
  EXPECT_FALSE(selectionRowsShown(f));
  EXPECT_EQ(f.softKeys[3].type, SOFTKEY_IMAGE_DISABLED);
  EXPECT_EQ(f.state.current, -1);
  EXPECT_EQ(f.state.modified, 1);
  EXPECT_EQ(f.boxes[0]->count, 0);
}

TEST_F(DataAnalyzer, BadLogsOfferWhatTheirHeaderHolds) {
  struct Case {
    const char* what;
    std::string content;
    std::vector<std::string> options;
  };
  static const char kPicture[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe;;;\n";
  const Case cases[] = {
      {"not a log", std::string(kPicture, sizeof kPicture - 1), {"...\xC2\xBB"}},
      {"empty", "", {"...\xC2\xBB"}},
      {"header rows after data rows",
       "# M\n000000000;0000100002;0;Rx;\n000001000;0000100002;1;1;0;5\n000000000;0000100002;1;U Rx;V\n",
       {"...\xC2\xBB"}},
      {"a row cut before its label", "000000000;0000100002;0;Rx;\n000000000;0000100002;1\n000000000;0000100002;2;A1",
       {"...\xC2\xBB", "Rx: A1  []"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testhost::writeFile("Log/20240131/10-00-00.log", c.content);
    testhost::writeFile("Analyzer.jsn", R"({"Path":"./Log/20240131/10-00-00.log"})");
    FormDataAnalyzer f;
    EXPECT_EQ(options(f), c.options);
    EXPECT_TRUE(selectionRowsShown(f));
    // The graph of such a log shows its axes and nothing else.
    choose(f, 0, int(f.optionTexts.count) - 1);
    FormDataGraph g(&f.state.path, &f.parser, f.chosen(0), nullptr, nullptr);
    EXPECT_EQ(g.counts[0], 0);
    EXPECT_EQ(g.softKeys[1].type, SOFTKEY_IMAGE_DISABLED);
  }
}

TEST_F(DataAnalyzer, WithoutALogFolderThePickerIsEmpty) {
  FormDataSelectLog picker(nullptr);
  EXPECT_EQ(picker.pageCount, 0);
  EXPECT_EQ(picker.folderTotal, 0);
  ASSERT_EQ(picker.children.count, 2u);
  EXPECT_FALSE(picker.children.data[0]->isVisible());
  EXPECT_FALSE(picker.children.data[1]->isVisible());
  picker.timerCallback();
  EXPECT_EQ(picker.softKeys[2].type, SOFTKEY_IMAGE_DISABLED);
  String out(60);
  runScript(new FormDataSelectLog(&out), {{2, BUTTON_ENTER}, {4, BUTTON_F3}, {6, BUTTON_ESC}}, 20);
  EXPECT_EQ(fm->formResult, 0);
  EXPECT_EQ(out.length, 0);
}

TEST_F(DataAnalyzer, ThePickerOpensALogAndF4AnEmptyGraph) {
  testhost::writeFile("Log/20240131/10-00-00.log", analyzerLog("Glider"));
  auto* f = new FormDataAnalyzer();
  ASSERT_EQ(f->focusIndex, int(FormDataAnalyzer::ROW_PATH));
  bool pickerShown = false, graphShown = false;
  int graphSeries = -1;
  runForm(f, [&](unsigned tick) {
    testhost::releaseAllKeys();
    if (tick == 3) pickerShown = dynamic_cast<FormDataSelectLog*>(fm->topForm()) != nullptr;
    if (tick == 11) {
      auto* g = dynamic_cast<FormDataGraph*>(fm->topForm());
      graphShown = g != nullptr;
      if (g) graphSeries = (g->sensors[0] ? 1 : 0) + (g->sensors[1] ? 1 : 0) + (g->sensors[2] ? 1 : 0);
    }
    const std::map<unsigned, uint32_t> keys = {
        {2, BUTTON_ENTER}, {4, BUTTON_ENTER}, {6, BUTTON_ENTER}, {10, BUTTON_F4}, {12, BUTTON_ESC}, {14, BUTTON_ESC}};
    auto k = keys.find(tick);
    if (k != keys.end()) testhost::pressKeys(k->second);
    return tick > 16;
  });
  EXPECT_TRUE(pickerShown);
  EXPECT_TRUE(graphShown);
  EXPECT_EQ(graphSeries, 0);
  EXPECT_TRUE(python("import json, sys\n"
                     "d = json.load(open(sys.argv[1]))\n"
                     "assert d['Path'] == './Log/20240131/10-00-00.log', d\n"
                     "assert d['Data'][0][0] == 'Glider', d\n"));
}

TEST_F(DataAnalyzer, NewUnitsRebuildTheOptionsAndAreSaved) {
  testhost::writeFile("Log/20240131/10-00-00.log", analyzerLog("Glider"));
  testhost::writeFile("Analyzer.jsn", R"({"Path":"./Log/20240131/10-00-00.log"})");
  auto* f = new FormDataAnalyzer();
  bool unitsShown = false;
  std::vector<std::string> after;
  runForm(f, [&](unsigned tick) {
    if (auto* units = dynamic_cast<FormDataAnalyzerConfig*>(fm->topForm())) {
      unitsShown = units->analyzer == &f->state;
      units->boxes[AnalyzerState::DISTANCE]->setIndex(1);  // km
      FormDataAnalyzerConfig::selectedIndexChanged(units, units->boxes[AnalyzerState::DISTANCE]);
      Form::removeForm();
      return false;
    }
    testhost::releaseAllKeys();
    if (tick == 2) testhost::pressKeys(BUTTON_F3);
    if (tick == 8) after = options(*f);
    return tick > 9;
  });
  EXPECT_TRUE(unitsShown);
  ASSERT_EQ(after.size(), 5u);
  EXPECT_EQ(after[3], "Rx: Height  [km]");
  EXPECT_TRUE(python("import json, sys\n"
                     "d = json.load(open(sys.argv[1]))\n"
                     "assert d['Dist'] == 1, d\n"));
}

TEST_F(DataAnalyzer, OpenedByItsMenuCodeAndFromTheMainScreen) {
  Form* fromMenu = createMenuForm(MENU_DATA_ANALYZER);
  EXPECT_NE(dynamic_cast<FormDataAnalyzer*>(fromMenu), nullptr);
  delete fromMenu;
  Form* fromMain = createExternalForm(EXT_DATA_ANALYZER);
  EXPECT_NE(dynamic_cast<FormDataAnalyzer*>(fromMain), nullptr);
  delete fromMain;
}

}  // namespace
