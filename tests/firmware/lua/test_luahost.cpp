// The app host: loading from "./Apps", the entry points, errors and the shared budget.
#include <string.h>

#include "luatest.h"

// Letter case and extension are part of the hashed name, so renaming a file gives the app another
// ID.
TEST_F(LuaTest, AppIdsAreTheCrcOfTheNameAsListed) {
  for (const char* name : {"Demo.lua", "demo.lua", "Demo.lc", "A.lc2", "x"}) {
    EXPECT_EQ(Lua::appIdOf(name), referenceCrc16(name)) << name;
  }
  EXPECT_NE(Lua::appIdOf("Demo.lua"), Lua::appIdOf("demo.lua"));
  EXPECT_NE(Lua::appIdOf("Demo.lua"), Lua::appIdOf("Demo.lc"));
}

// Follows one app through its whole life. The counts printed by the script show the order: init,
// one loop call for each step, then destroy after the third.
TEST_F(LuaTest, ListedAppRunsInitLoopAndDestroy) {
  installApp("Demo.lua");
  EXPECT_EQ(loadAndInit(), 0);
  EXPECT_NE(out.find("Loaded app: ./Apps/Demo.lua, Ver. 1.2\n"), std::string::npos) << out;
  EXPECT_NE(out.find("init\t1\n"), std::string::npos) << out;
  step(3);
  EXPECT_NE(out.find("loop\t1\nloop\t2\n"), std::string::npos) << out;
  ASSERT_NE(app("Demo.lua"), nullptr);
  EXPECT_STREQ(app("Demo.lua")->name, "Demo");
  EXPECT_STREQ(app("Demo.lua")->author, "Korvan");
  EXPECT_EQ(app("Demo.lua")->status, Lua::RUNNING);
  // The app's output reaches the window log as well.
  EXPECT_NE(testhost::windowLog().find("loop\t2\n"), std::string::npos);
  // Lua::close is called directly here, so the capture has to be opened and released by hand
  // before out can be checked.
  capture();
  Lua::close();
  release();
  EXPECT_NE(out.find("destroy\t3\n"), std::string::npos) << out;
  EXPECT_FALSE(Lua::isActive());
  EXPECT_EQ(err, "");
}

// Other.lua is a valid app lying in the folder, so only its absence from the list keeps it out.
TEST_F(LuaTest, FilesTheModelDoesNotListAreNotLoaded) {
  testhost::writeFile("Apps/Other.lua", "return { loop = function() print('other') end }");
  installApp("Demo.lua");
  loadAndInit();
  step();
  EXPECT_EQ(Lua::luaScriptData.count, 1);
  EXPECT_EQ(out.find("other"), std::string::npos);
}

TEST_F(LuaTest, MissingAppsFolderIsCreatedAndListedAppsBecomePlaceholders) {
  // Puts the app on the list without writing a file. A missing file is no load error: the result
  // stays 0 and the app keeps its place as a placeholder, while a file that fails to load gives 5.
  listApp("Gone.lua");
  EXPECT_EQ(loadAndInit(), 0);
  EXPECT_TRUE(testhost::exists("Apps"));
  ASSERT_NE(app("Gone.lua"), nullptr);
  EXPECT_EQ(app("Gone.lua")->status, Lua::PLACEHOLDER);
}

TEST_F(LuaTest, BadChunksFailOnlyTheirAppWithTheFirmwaresMessage) {
  struct Case {
    const char* file;
    const char* source;
    // A chunk that returns something other than a table has that value as its message, and nil
    // leaves it empty. The stem is cut to 14 characters, so LongFileName123456 appears as
    // LongFileName12.
    const char* message;  // expected on stderr after "Error in <stem>: "
  };
  const Case cases[] = {
      {"Num.lua", "return 42", "Error in Num: 42\n"},
      {"Nil.lua", "return nil", "Error in Nil: \n"},
      {"Syntax.lua", "return {", "Error in Syntax: ./Apps/Syntax.lua:1: unexpected symbol near <eof>\n"},
      {"Raise.lua", "error('bad start')", "Error in Raise: ./Apps/Raise.lua:1: bad start\n"},
      {"LongFileName123456.lua", "return 'x'", "Error in LongFileName12: x\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Each case is a new start with its own list, so the result 5 can come only from the bad file
    // loaded beside Demo.lua.
    Lua::resetForTests();
    clearVector(apps);
    out.clear();
    err.clear();
    writeApp(c.file, c.source);
    installApp("Demo.lua");
    EXPECT_EQ(loadAndInit(), 5);
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    ASSERT_NE(app(c.file), nullptr);
    EXPECT_EQ(app(c.file)->status, Lua::PLACEHOLDER);
    step();
    EXPECT_NE(out.find("loop\t1"), std::string::npos) << "the other app runs on";
  }
}

TEST_F(LuaTest, CompiledAppFilesFailTheirLoadAtEveryStart) {
  // Compiled files are refused whatever their name: a patched one would write through a
  // pointer of its choosing. The app fails, the others run, and the next start is the same.
  struct Case {
    const char* file;
    // A std::string keeps its length, which matters because compiled chunks contain zero bytes
    // that would end a C string.
    std::string bytes;
  };
  const Case cases[] = {
      {"Evil.lc", patchedChunk()},
      {"Evil.lua", patchedChunk()},
      {"Plain.lc2", compiledChunk("return { loop = function() print('compiled') end }")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // An empty file would not be a binary chunk, and the case would then check something else.
    ASSERT_FALSE(c.bytes.empty());
    clearVector(apps);
    writeApp(c.file, c.bytes);
    installApp("Demo.lua");
    const std::string stem = std::string(c.file).substr(0, std::string(c.file).find('.'));
    // Only the host is reset between the two starts. The app list and the files stay, so the
    // second start meets the same refused file again.
    for (int start = 1; start <= 2; ++start) {
      SCOPED_TRACE(start);
      Lua::resetForTests();
      out.clear();
      err.clear();
      EXPECT_EQ(loadAndInit(), 5);
      EXPECT_NE(err.find("Error in " + stem + ": attempt to load a binary chunk"), std::string::npos) << err;
      ASSERT_NE(app(c.file), nullptr);
      EXPECT_EQ(app(c.file)->status, Lua::PLACEHOLDER);
      EXPECT_NE(Lua::luaState, Lua::kDisabled);
      step();
      EXPECT_NE(out.find("loop\t1"), std::string::npos) << "the other app runs on: " << out;
      // Plain.lc2 is an unpatched chunk that would print this word if it ran, so its absence shows
      // that it was refused and not merely broken.
      EXPECT_EQ(out.find("compiled"), std::string::npos) << out;
    }
  }
}

TEST_F(LuaTest, TextFieldsAreCutByBytes) {
  // 22 ASCII bytes, then a 3-byte character that straddles byte 23 (a name of the second
  // generation keeps 23 bytes, of the first 15).
  writeApp("Cut.lua",
           "return { name = '0123456789012345678901\xE2\x82\xAC', author = 'an author of 20 bytes',"
           " version = 1.5, loop = function() end }");
  EXPECT_EQ(loadAndInit(), 0);
  ASSERT_NE(app("Cut.lua"), nullptr);
  // The generation's name field keeps all but its terminator's byte.
  EXPECT_EQ(std::string(app("Cut.lua")->name),
            std::string("0123456789012345678901\xE2").substr(0, sizeof app("Cut.lua")->name - 1));
  // The author field keeps 15 bytes, which ends the text after "20". The version is a number in
  // the script and is stored as text.
  EXPECT_STREQ(app("Cut.lua")->author, "an author of 20");
  EXPECT_STREQ(app("Cut.lua")->version, "1.5");
}

TEST_F(LuaTest, NonTextNameFailsOnlyThatApp) {
  // The chunk does return a table with a usable loop, but its author is a table and not text. That
  // counts as a failed load, so the loop must never run.
  writeApp("BadAuthor.lua", "return { author = {}, loop = function() print('bad ran') end }");
  installApp("Demo.lua");
  EXPECT_EQ(loadAndInit(), 5);
  EXPECT_NE(err.find("Error in BadAuthor: "), std::string::npos) << err;
  EXPECT_NE(Lua::luaState, Lua::kDisabled);
  step();
  EXPECT_NE(out.find("loop\t1"), std::string::npos);
  EXPECT_EQ(out.find("bad ran"), std::string::npos);
}

TEST_F(LuaTest, LoopErrorStopsOnlyThatApp) {
  installApp("Faulty.lua");
  installApp("Demo.lua");
  loadAndInit();
  // More steps than the script survives, to show that it is not called again. The failed app loses
  // its loop reference, while its earlier output stays.
  step(4);
  EXPECT_NE(err.find("Error in Faulty: ./Apps/Faulty.lua:7: boom\n"), std::string::npos) << err;
  EXPECT_EQ(app("Faulty.lua")->status, Lua::FAILED);
  EXPECT_EQ(app("Faulty.lua")->functions[Lua::LOOP], Lua::kNoRef);
  EXPECT_EQ(out.find("faulty alive\t3"), std::string::npos);
  EXPECT_NE(out.find("faulty alive\t1"), std::string::npos);
  // The error also reaches the console ring as an error line.
  bool errorLine = false;
  for (int n = 0; n < Lua::kLines; ++n) {
    const char* line = Lua::getTextLine(n);
    // The last byte of a console line is not text but a mark, and 1 there means an error line.
    if (strstr(line, "boom") && line[Lua::kLineBytes - 1] == 1) errorLine = true;
  }
  EXPECT_TRUE(errorLine);
}

TEST_F(LuaTest, FailedInitMeansNoLoopAndNoDestroy) {
  installApp("FailInit.lua");
  loadAndInit();
  // These steps would reach the loop if the failed init were ignored. The close that follows would
  // likewise reach destroy.
  step(2);
  capture();
  Lua::close();
  release();
  EXPECT_NE(err.find("Error in FailInit: ./Apps/FailInit.lua:3: cannot start\n"), std::string::npos) << err;
  EXPECT_EQ(out.find("FailInit loop"), std::string::npos);
  EXPECT_EQ(out.find("FailInit destroy"), std::string::npos);
}

TEST_F(LuaTest, CloseWithoutACompletedStepCallsNoDestroy) {
  installApp("Demo.lua");
  capture();
  // Loads without running any step, not even init. Demo.lua does print from destroy after normal
  // steps, so silence here means that it was not called.
  Lua::loadApps(apps, false);
  Lua::close();
  release();
  EXPECT_EQ(out.find("destroy"), std::string::npos);
}

TEST_F(LuaTest, RunawayLoopIsKilledWhileTheLimitIsOn) {
  installApp("Runaway.lua");
  installApp("Demo.lua");
  loadAndInit();
  step(2);
  EXPECT_NE(err.find("Error in Runaway: Script killed\n"), std::string::npos) << err;
  // An app stopped by the limit is marked KILLED, which keeps it apart from one that raised an
  // error and is marked FAILED.
  EXPECT_EQ(app("Runaway.lua")->status, Lua::KILLED);
  EXPECT_NE(out.find("loop\t2"), std::string::npos) << "the other app keeps running";
}

TEST_F(LuaTest, AppsAfterAKillInTheSameStepAreStillBounded) {
  // Sorted by app ID the second runaway follows the first in the step.
  writeApp("Spin1.lua", "return { loop = function() while true do end end }");
  writeApp("Spin2.lua", "return { loop = function() while true do end end }");
  loadAndInit();
  // The first kill must not switch the limit off for the rest of the step. If it did, the second
  // endless loop would never return and the test would hang.
  step();
  EXPECT_EQ(app("Spin1.lua")->status, Lua::KILLED);
  EXPECT_EQ(app("Spin2.lua")->status, Lua::KILLED);
}

TEST_F(LuaTest, TwoBusyAppsShareOneBudget) {
  writeApp("Busy1.lua", dataFile("Busy.lua"));
  writeApp("Busy2.lua", dataFile("Busy.lua"));
  loadAndInit();
  step();
  // One call of the script fits into the budget but two do not, so exactly one app is killed. If
  // Busy1.lua has the lower ID it runs first and finishes, and Busy2.lua is stopped.
  const bool firstKilled = app("Busy1.lua")->status == Lua::KILLED;
  const bool secondKilled = app("Busy2.lua")->status == Lua::KILLED;
  // Whichever runs second in ID order is stopped in the middle of its call.
  const bool busy1First = Lua::appIdOf("Busy1.lua") < Lua::appIdOf("Busy2.lua");
  EXPECT_EQ(firstKilled, !busy1First);
  EXPECT_EQ(secondKilled, busy1First);
  EXPECT_NE(out.find("busy done\t1"), std::string::npos);
}

TEST_F(LuaTest, WithoutTheLimitOrInDebugModeNothingIsKilled) {
  for (int mode = 0; mode < 2; ++mode) {
    SCOPED_TRACE(mode);
    Lua::resetForTests();
    clearVector(apps);
    out.clear();
    // The first pass turns the limit off with debug off, the second leaves it on with debug on.
    // Either setting alone must be enough to prevent a kill.
    config.luaLimit = mode == 0 ? 0 : 1;
    config.debug = mode == 0 ? 0 : 1;
    // About 60,000 instructions: three budgets' worth, but it ends.
    writeApp("Long.lua",
             "return { loop = function() local n = 0 for i = 1, 30000 do n = n + i end print('long', n) end }");
    loadAndInit();
    step();
    EXPECT_EQ(app("Long.lua")->status, Lua::RUNNING);
    EXPECT_NE(out.find("long\t450015000"), std::string::npos) << out;
    // The load reading stops at 101 even though the loop used about three budgets. The printed
    // sum, 30000 * 30001 / 2 = 450015000, still fits a 32-bit integer.
    EXPECT_EQ(app("Long.lua")->peakCpu, 101);
  }
}

TEST_F(LuaTest, IntegersAndFloatsAre32Bits) {
  // Adding 1 to the largest integer wraps to the smallest. 16777217 is 2^24 + 1, which a 32-bit
  // float cannot hold, so it rounds to 16777216 and the comparison is true.
  const std::string printed =
      run("print(math.maxinteger, math.mininteger, math.maxinteger + 1 == math.mininteger,"
          " string.format('%.9g', 0.1), 16777217.0 == 16777216.0)");
  EXPECT_NE(printed.find("2147483647\t-2147483648\ttrue\t0.100000001\ttrue\n"), std::string::npos) << printed;
}

TEST_F(LuaTest, EleventhAppIsRefused) {
  // Fills all ten places, each with a file that loads and reports the ID of its name without the
  // path.
  for (int i = 0; i < 10; ++i) {
    const std::string file = "A" + std::to_string(i) + ".lua";
    testhost::writeFile("Apps/" + file, "return {}");
    uint32_t id = 0;
    EXPECT_EQ(Lua::loadSingleFile(("./Apps/" + file).c_str(), &id, 1), 0);
    EXPECT_EQ(id, Lua::appIdOf(file.c_str()));
  }
  testhost::writeFile("Apps/Last.lua", "return {}");
  uint32_t id = 0;
  EXPECT_EQ(Lua::loadSingleFile("./Apps/Last.lua", &id, 1), 1);
  // The host is still full at this point, yet the answer is 5 and not 1, so a path without a slash
  // is refused before the free places matter. The ID is still 0 after both refusals.
  EXPECT_EQ(Lua::loadSingleFile("no-slash.lua", &id, 1), 5);
  EXPECT_EQ(id, 0u);
}

TEST_F(LuaTest, LoadSingleFileRunsInitWithFlagTwo) {
  testhost::writeFile("Apps/Dev.lua", "return { init = function(v) print('dev init', v) end }");
  uint32_t id = 0;
  capture();
  // With flags 0 the call succeeds but leaves no app behind, as the count shows. Flags 3 contain
  // the bit 2, which makes init run.
  EXPECT_EQ(Lua::loadSingleFile("./Apps/Dev.lua", &id, 0), 0);
  EXPECT_EQ(Lua::luaScriptData.count, 0);
  EXPECT_EQ(Lua::loadSingleFile("./Apps/Dev.lua", &id, 3), 0);
  release();
  EXPECT_NE(out.find("dev init\t1\n"), std::string::npos);
}

TEST_F(LuaTest, ReloadRequestRestartsActiveAppsAndIsDroppedOtherwise) {
  // With no app active the request must still be cleared. Otherwise it would stay pending and
  // restart apps that are loaded later.
  LuaReloadRequest = 1;
  Lua::checkReloadRequest(apps);
  EXPECT_FALSE(Lua::isActive());
  EXPECT_EQ(LuaReloadRequest.load(), 0);

  Model* model = config.getModel();
  installApp("Demo.lua");
  // installApp serves the test's own list, while the reload below is given the model's. That list
  // is therefore filled by hand and emptied again at the end.
  clearVector(model->luaApps);
  model->luaApps.append(LuaAppCfg(Lua::appIdOf("Demo.lua")));
  capture();
  Lua::loadApps(model->luaApps, false);
  Lua::runStep(Lua::INIT, 1);
  // One completed loop is needed for the reload to call destroy, which then prints a count of 1.
  Lua::runStep(Lua::LOOP, 0);
  LuaReloadRequest = 1;
  Lua::checkReloadRequest(model->luaApps);
  release();
  EXPECT_NE(out.find("destroy\t1\n"), std::string::npos) << out;
  // The first start passed 1 to init, so a 0 can come only from the restart.
  EXPECT_NE(out.find("init\t0\n"), std::string::npos) << out;
  EXPECT_TRUE(Lua::isActive());
  clearVector(model->luaApps);
}
