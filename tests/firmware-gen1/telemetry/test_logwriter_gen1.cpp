// The first generation's telemetry log: the file's name on the host's clock, its header block
// and the applications' rows, and nothing else; when a log is opened and closed.
#include <stdlib.h>
#include <time.h>

#include <string>

#include "gen1_frames.h"
#include "gen1_telemetry_fixture.h"
#include "lua/lua.h"
#include "runtime/fwstring.h"
#include "screen.h"

namespace {

// 2024-03-15 09:05:03 on the host's clock (local time counted as if it were UTC).
constexpr uint64_t kStart = 1710493503000ull;
constexpr const char* kFolder = "Log/20240315/";
constexpr uint32_t kReceiver1 = 0x00020001;  // written 0000100002
constexpr uint32_t kReceiver2 = 0x00030005;  // written 0000500003
constexpr uint32_t kSlotDevice = 0x11223344;  // written 1312404386
constexpr const char* kTx = "000000000;1234557890;";

class Gen1LogWriter : public Gen1TelemetryTest {
protected:
  void SetUp() override {
    Gen1TelemetryTest::SetUp();
    const char* tz = getenv("TZ");
    hadTz_ = tz != nullptr;
    savedTz_ = tz ? tz : "";
    // A zone far from UTC: the name must not be converted again.
    setenv("TZ", "IST-5:30", 1);
    tzset();
    testhost::setClock(kStart);
  }
  void TearDown() override {
    if (hadTz_) setenv("TZ", savedTz_.c_str(), 1);
    else unsetenv("TZ");
    tzset();
    Gen1TelemetryTest::TearDown();
  }
  void session(int ticks) {
    for (int i = 0; i < ticks; ++i) {
      telemetrylog::tick(*m, 20, true);
      testhost::tick();
    }
  }
  void close() { telemetrylog::run(*m, 20, false); }
  static std::string log(const std::string& name) { return testhost::readFile(kFolder + name); }

  bool hadTz_ = false;
  std::string savedTz_;
};

// Rows of the applications: one line with the time, counted per call.
int appRowCalls = 0;
int appRows(String& line, FILE** file, uint32_t time) {
  ++appRowCalls;
  line.clear();
  line.append("app;");
  line.uint2string(time % 1000000u, 0, 0, '.', false);
  line.append('\n');
  return writeFile(line.data, line.length, file);
}
int appHeader(String& line, FILE** file) {
  line.assign("000000000;0000100002;9;AppVar;u\n");
  return writeFile(line.data, line.length, file);
}

}  // namespace

TEST_F(Gen1LogWriter, HeaderRowsOfEveryKind) {
  m->name.assign("Glider");
  m->startEditing();
  m->logicSwitches.data[0].label.assign("Brake");
  SwitchItem logic1(true, false);
  logic1.setSpecialFunc(0, 0, 0);
  m->saveControlSwitches[1] = logic1;  // the second item; the others unassigned
  m->optionWord |= Model::OW_LOG_RX | Model::OW_HF_DOUBLE;
  m->receiverId1 = kReceiver1;
  m->receiverId2 = kReceiver2;  // not known to the device layer: empty name
  IQSParam& slot = m->deviceValues[3];
  slot.deviceId = kSlotDevice;
  slot.param = 2;
  slot.sizeState = 2;
  strcpy(slot.label, "Current");
  strcpy(slot.unit, "A");
  m->finishEditing(false);
  ASSERT_EQ(deviceSettings.addDevice(kReceiver1, 0, 1, 1, 0, 0, "R7 receiver"), 0);
  receive(gen1frames::textDevicePlain);
  receive(gen1frames::textAltPlain);
  receive(gen1frames::textClimbPlain);
  sensor(gen1frames::kPlain, 2)->flags &= uint8_t(~Telemetry::SAVING);

  session(1);
  ASSERT_STREQ(telemetrylog::currentPath(), "./Log/20240315/09-05-03.log");
  close();
  const std::string expected = std::string("# Glider\n") + kTx + "0;Tx; \n" + kTx + "2;Control Brake; \n" +
                               "000000000;0000100002;0;Rx1 R7 receiver; \n" +
                               "000000000;0000100002;1;U Rx1;V\n" + "000000000;0000100002;2;A1; \n" +
                               "000000000;0000100002;3;A2; \n" + "000000000;0000100002;4;Q;%\n" +
                               "000000000;0000500003;0;Rx2 ; \n" + "000000000;0000500003;1;U Rx2;V\n" +
                               "000000000;0000500003;2;A1; \n" + "000000000;0000500003;3;A2; \n" +
                               "000000000;0000500003;4;Q;%\n" + "000000000;1312404386;203;2) Current;A\n" +
                               "000000000;4198500005;0;Vario;\n" + "000000000;4198500005;1;Altitude;m\n";
  EXPECT_EQ(log("09-05-03.log"), expected);
}

TEST_F(Gen1LogWriter, OnlyTheApplicationsWriteRowsEvery200ms) {
  telemetrylog::AppRows rows;
  rows.header = appHeader;
  rows.values = appRows;
  telemetrylog::setAppRows(rows);
  appRowCalls = 0;
  receive(gen1frames::textAltPlain);
  session(25);  // 500 ms
  // Values arriving while the log is open write no rows of the writer's own.
  receive(gen1frames::dataAlt1234d1);
  session(5);
  close();
  const std::string text = log("09-05-03.log");
  EXPECT_EQ(appRowCalls, 2);
  EXPECT_EQ(text, std::string("# \n") + kTx + "0;Tx; \n" + "000000000;0000100002;9;AppVar;u\n" +
                      "000000000;4198500005;1;Altitude;m\n" + "app;" + std::to_string(uint32_t(kStart + 200) % 1000000) +
                      "\napp;" + std::to_string(uint32_t(kStart + 420) % 1000000) + "\n");
}

TEST_F(Gen1LogWriter, ANameTakenMovesOnBySecondsAndTheEarlierLogStays) {
  m->name.assign("First");
  session(1);
  close();
  testhost::setClock(kStart);
  m->name.assign("Second");
  session(1);
  EXPECT_STREQ(telemetrylog::currentPath(), "./Log/20240315/09-05-04.log");
  close();
  EXPECT_EQ(log("09-05-03.log").substr(0, 8), "# First\n");
  EXPECT_EQ(log("09-05-04.log").substr(0, 9), "# Second\n");
}

// The application runtime has no state in this build, so the tick's own decision never wants
// a log, whatever else holds; the writer is driven with the decision made here.
TEST_F(Gen1LogWriter, WithoutAnApplicationStateNoLogIsWanted) {
  config.setLogStatus(2);
  timerButtonState = 1;
  config.setOnline(true);
  EXPECT_FALSE(telemetrylog::wanted(*m));
  session(1);
  ASSERT_NE(m->telemetryLog, nullptr);
  // The tick closes the open log.
  m->checkSaveTelemetry(20);
  EXPECT_EQ(m->telemetryLog, nullptr);
  EXPECT_STREQ(telemetrylog::currentPath(), "");
}

// The start-up creates the application state, with or without applications, and logging
// follows it: a log opens while it exists and closes when the screens that stop the
// applications close it.
TEST_F(Gen1LogWriter, TheLogFollowsTheApplicationState) {
  testhost::ensureSdramPool();
  config.setLogStatus(2);
  timerButtonState = 1;
  config.setOnline(true);
  Vector<LuaAppCfg> noApps;
  ASSERT_EQ(Lua::loadApps(noApps, false), 0);
  EXPECT_TRUE(Lua::isActive());
  EXPECT_EQ(Lua::runStep(Lua::INIT, 1), 0);
  m->checkSaveTelemetry(20);
  ASSERT_NE(m->telemetryLog, nullptr);
  EXPECT_STREQ(telemetrylog::currentPath(), "./Log/20240315/09-05-03.log");
  Lua::close();
  EXPECT_EQ(Lua::runStep(Lua::LOOP, 0), 3);
  m->checkSaveTelemetry(20);
  EXPECT_EQ(m->telemetryLog, nullptr);
  EXPECT_EQ(log("09-05-03.log").substr(0, 2), "# ");
}

TEST_F(Gen1LogWriter, OpenWhileWantedANewFileEachTimeAndNoChangeMarked) {
  receive(gen1frames::textAltPlain);
  receive(gen1frames::dataAlt1234d1);
  m->changed = 0;
  telemetrylog::tick(*m, 20, true);
  EXPECT_STREQ(telemetrylog::currentPath(), "./Log/20240315/09-05-03.log");
  m->checkSaveTelemetry(20);
  EXPECT_EQ(m->changed, 0);
  EXPECT_EQ(m->telemetryLog, nullptr);
  // Wanted again a second later: a second file.
  testhost::advance(1000);
  telemetrylog::tick(*m, 20, true);
  EXPECT_STREQ(telemetrylog::currentPath(), "./Log/20240315/09-05-04.log");
  EXPECT_EQ(m->changed, 0);
  // The low-voltage shut-down stops logging through the settings' hook.
  timerButtonState = 1;
  ASSERT_NE(Config::hooks.stopLogging, nullptr);
  Config::hooks.stopLogging();
  EXPECT_EQ(m->telemetryLog, nullptr);
  EXPECT_EQ(timerButtonState, 0);
}

TEST_F(Gen1LogWriter, AnUnopenableLogTurnsLoggingToTelemetryOnly) {
  testhost::writeFile("Log", "not a folder");
  config.setLogStatus(2);
  telemetrylog::tick(*m, 20, true);
  EXPECT_EQ(m->telemetryLog, nullptr);
  EXPECT_EQ(config.loggingStatus, 1);
  EXPECT_EQ(status(), "Error opening file");
}

TEST_F(Gen1LogWriter, ValuesAgeAndSaturate) {
  receive(gen1frames::textAltPlain);
  receive(gen1frames::dataAlt1234d1);
  ASSERT_EQ(sensor(gen1frames::kPlain, 1)->age, 0);
  m->checkSaveTelemetry(20);
  EXPECT_EQ(sensor(gen1frames::kPlain, 1)->age, 1);
  m->checkSaveTelemetry(50);  // three periods
  EXPECT_EQ(sensor(gen1frames::kPlain, 1)->age, 4);
  for (int i = 0; i < 300; ++i) m->checkSaveTelemetry(20);
  EXPECT_EQ(sensor(gen1frames::kPlain, 1)->age, 255);
}
