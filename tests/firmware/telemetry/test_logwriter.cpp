// The telemetry log: its path, header block and data rows byte for byte for a scripted
// session, and what happens when it cannot be opened or written.
#include <stdlib.h>
#include <time.h>

#include <cstdio>
#include <functional>
#include <string>
#include <map>

#include "audio/voice.h"
#include "devices/devices.h"
#include "korvan/shared.h"
#include "runtime/txhelpers.h"
#include "telemetry/logreader.h"
#include "telemetrytest.h"

using frames::Bytes;
using frames::kPlainDevice;

namespace {

// 2026-01-27 15:25:25.952 UTC; the low 32 bits of the clock are 1000000.
constexpr uint64_t kStart = 1769526525952ull + 1000000ull;
constexpr uint32_t kReceiver = 0x00020001;     // written 0000100002
// Identifiers are written as two groups of five digits, lower half first: 0x3344 is 13124 and
// 0x1122 is 4386.
constexpr uint32_t kSlotDevice = 0x11223344;   // written 1312404386
// The first group is 00000 here, so the row looks almost empty, yet the sensor must be logged and
// read back like the others.
constexpr uint32_t kLowHalfZero = 0x00070000;  // written 0000000007

}  // namespace

// Fixture that drives the writer tick by tick on a scripted clock in a known time zone. session()
// passes the wish to log straight to the writer, so these cases do not depend on the conditions
// that telemetrylog::wanted() checks.
class LogWriter : public TelemetryTest {
protected:
  void SetUp() override {
    TelemetryTest::SetUp();
    // A zone that is not UTC: the host's clock is local already, nothing may convert it again.
    const char* tz = getenv("TZ");
    // Copied, because the text getenv points to may change with the setenv that follows. The flag
    // beside it tells an unset variable from an empty one, so TearDown can restore either.
    savedTz_ = tz ? tz : "";
    hadTz_ = tz != nullptr;
    setZone(kPrague);
    testhost::setClock(kStart);
  }
  void TearDown() override {
    if (hadTz_) {
      setenv("TZ", savedTz_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    // The C library keeps the zone it has read; without this call the later tests would go on with
    // the zone of this one.
    tzset();
    TelemetryTest::TearDown();
  }
  // POSIX zone strings, so no zone database is needed.
  static constexpr const char* kPrague = "CET-1CEST,M3.5.0,M10.5.0/3";
  // POSIX strings count the offset westwards, so -5:30 is a zone five and a half hours ahead of
  // UTC.
  static constexpr const char* kKolkata = "IST-5:30";
  static void setZone(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }
  std::string savedTz_;
  bool hadTz_ = false;

  // Runs the writer for calls 1..n, one 20 ms tick apart; before call i the event of i runs.
  void session(int n, const std::map<int, std::function<void()>>& events) {
    // The clock moves after the tick, so call i sees the start plus (i - 1) * 20 ms. An event of
    // call 2 is logged at 1000020 and one of call 26 at 1000500.
    for (int i = 1; i <= n; ++i) {
      auto e = events.find(i);
      if (e != events.end()) e->second();
      telemetrylog::tick(*m, 20, true);
      testhost::tick();
    }
  }
  // A run in which no log is wanted closes the open one; without an open log it does no harm, and
  // some tests rely on that.
  void close() { telemetrylog::run(*m, 20, false); }

  // The model of the scripted session: two control names, a receiver, a device value and
  // sensors of two devices, one of them not logged.
  void scriptedModel() {
    // The data here is chosen so that each kind of header row appears in the expected text,
    // together with things that must stay out of it.
    m->name.assign("Sample 1");
    // Control slots are numbered from 1 in the log: slot 0 becomes parameter 1 and slot 2
    // parameter 3, while the unused slot 1 leaves a gap.
    m->saveControlSwitches[0].setSwitchFunc(9, 10, 0);  // Sb
    m->saveControlSwitches[2].setSpecialFunc(SwitchItem::SOURCE_LOGIC_FIRST + 2, 4000, 0);  // L3
    m->receiverId1 = kReceiver;
    deviceSettings.addDevice(kReceiver, 0, 0, 0, 0, 0, "R7X");
    // The device's name comes back as the prefix of its alarm text, "MVario: Low battery".
    deviceSettings.addDevice(kPlainDevice, 0, 0, 0, 0, 0, "MVario");
    // Device values are logged as parameter 200 plus their index, so this one is 201. The number
    // in front of its label, "2)", follows slot.param and not the index.
    IQSParam& slot = m->deviceValues[1];
    slot.deviceId = kSlotDevice;
    slot.param = 2;
    slot.selector2 = 0;
    slot.sizeState = 2;
    slot.decimals = 1;
    // The accented letter takes two bytes in UTF-8; the log holds the plain letter, "Dreh".
    strcpy(slot.label, "Dr\xC3\xA9h");
    strcpy(slot.unit, "A");
    learn(kPlainDevice, 0, "MVario", "");
    learn(kPlainDevice, 1, "Climb", "m/s");
    learn(kPlainDevice, 2, "Alt", "m");
    // The literal is split because C is a hexadecimal digit and would be read as part of the
    // escape.
    learn(kPlainDevice, 3, "Temp", "\xB0" "C");
    // Without this flag the sensor gets no header row, and its value is left out of the data row
    // even when it arrives in the same packet as a logged one.
    sensor(kPlainDevice, 3)->flags &= uint8_t(~Telemetry::SAVING);
    learn(kLowHalfZero, 1, "RPM", "");
    m->optionWord |= Model::OW_BIT9;  // "Log-Alms"
    packetTimeout1 = 100;
    // Written as 512 with two decimals, that is 5.12 V.
    rxVoltage1 = 512;
    txAntenna1 = 30;
    txAntenna2 = 5;
    txPercent1 = 97;
  }

  // The folder is the date of kStart, so this helper serves the tests that leave the clock's day
  // alone.
  static std::string logFile(const char* name) { return testhost::readFile(std::string("Log/20260127/") + name); }
};

TEST_F(LogWriter, AScriptedSessionIsWrittenByteForByte) {
  scriptedModel();
  const Bytes slotPacket = {6, 0, 'j', 9, 0x44, 0x33, 0x22, 0x11, 2, 0, 0, 0x18, 0xFC};
  // Events are spread so that each row can be told by its time. The slot's value is written at 200
  // ms and again at 420 without a new packet, the receiver's row comes at 500, and device values
  // are written on the tick they arrive. One more tick follows the last event.
  session(27, {
                  {2, [&] { receive(frames::dataFrame(kPlainDevice, {frames::item16(1, 123, 2), frames::item16(2, -5, 0)})); }},
                  {5, [&] { receive(frames::messageFrame(kPlainDevice, 65, 3, "Low battery")); }},
                  {8, [&] { receive(slotPacket); }},
                  {15, [&] { receive(frames::dataFrame(kPlainDevice, {frames::item16(2, 7, 0), frames::item16(3, 21, 0)})); }},
                  {24, [&] { Form::setStatusMessage("Range test", 2); }},
                  {26, [&] { receive(frames::dataFrame(kLowHalfZero, {frames::item16(1, 4200, 0)})); }},
              });
  // Must be read before close(), which empties the path.
  EXPECT_STREQ(telemetrylog::currentPath(), "./Log/20260127/15-25-25.log");
  close();
  EXPECT_STREQ(telemetrylog::currentPath(), "");
  const std::string expected =
      "# Sample 1\n"
      "000000000;1234557890;0;Tx; \n"
      "000000000;1234557890;1;Control Sb; \n"
      "000000000;1234557890;3;Control L3; \n"
      "000000000;0000100002;0;Rx R7X; \n"
      "000000000;0000100002;1;U Rx;V\n"
      "000000000;0000100002;2;A1; \n"
      "000000000;0000100002;3;A2; \n"
      "000000000;0000100002;4;Q;%\n"
      "000000000;1312404386;201;2) Dreh;A\n"
      "000000000;4198500005;0;MVario;\n"
      "000000000;4198500005;1;Climb;m/s\n"
      "000000000;4198500005;2;Alt;m\n"
      "000000000;0000000007;1;RPM;\n"
      "001000020;4198500005;1;1;2;123;2;1;0;4294967291\n"
      "001000080;4198500005;15;16;0;MVario: Low battery;3;65\n"
      "001000200;1312404386;201;1;1;4294966296\n"
      "001000280;4198500005;2;1;0;7\n"
      "001000420;1312404386;201;1;1;4294966296\n"
      "001000460;1234557890;15;16;0;Range test;0;0\n"
      "001000500;0000100002;1;1;2;512;2;0;0;8;3;0;0;2;4;1;0;97\n"
      "001000500;0000000007;1;1;0;4200\n";
  // Negative values appear in their unsigned 32-bit form: 4294967291 is -5, and 4294966296 is
  // -1000, which with one decimal means -100.0. The sensor Temp must be missing from the header
  // and from the row at 280.
  EXPECT_EQ(logFile("15-25-25.log"), expected);
}

TEST_F(LogWriter, OnlyTheTransmitterAndTheSensorsWithoutControlsOrReceivers) {
  m->name.assign("Plain");
  // The receiver keeps its identity, so its rows are missing because of this option alone.
  m->optionWord &= uint16_t(~Model::OW_LOG_RX);
  m->receiverId1 = kReceiver;
  learn(kPlainDevice, 1, "Volt", "V");
  // The whole header is written on the first tick; no packet is needed for it.
  session(1, {});
  close();
  EXPECT_EQ(logFile("15-25-25.log"),
            "# Plain\n"
            "000000000;1234557890;0;Tx; \n"
            "000000000;4198500005;1;Volt;V\n");
}

// The three receiver identities are set in both cases, and the two options decide which of them
// get rows. No device names are known, so the names end after "Rx1 ", and the receiver of the
// second band has no row for Q.
TEST_F(LogWriter, ReceiverRowsFollowTheBoundReceivers) {
  struct Case {
    const char* what;
    bool dual;
    bool band;
    const char* rows;
  };
  const Case cases[] = {
      {"two receivers", true, false,
       "000000000;0000100002;0;Rx1 ; \n000000000;0000100002;1;U Rx1;V\n000000000;0000100002;2;A1; \n"
       "000000000;0000100002;3;A2; \n000000000;0000100002;4;Q;%\n"
       "000000000;0000300004;0;Rx2 ; \n000000000;0000300004;1;U Rx2;V\n000000000;0000300004;2;A1; \n"
       "000000000;0000300004;3;A2; \n000000000;0000300004;4;Q;%\n"},
      {"second band", false, true,
       "000000000;0000100002;0;Rx ; \n000000000;0000100002;1;U Rx;V\n000000000;0000100002;2;A1; \n"
       "000000000;0000100002;3;A2; \n000000000;0000100002;4;Q;%\n"
       "000000000;0000500006;0;RxB ; \n000000000;0000500006;1;U Rx;V\n000000000;0000500006;2;A1; \n"
       "000000000;0000500006;3;A2; \n"},
  };
  // The clock hardly moves between the cases, so the second log meets the first one's name and
  // moves on to the next second: 25, then 26.
  int second = 25;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m->receiverId1 = kReceiver;
    m->receiverId2 = 0x00040003;
    m->receiverId900 = 0x00060005;
    // Both options are set or cleared each time, since the model carries over from one case to the
    // next.
    if (c.dual) m->optionWord |= Model::OW_HF_DOUBLE;
    else m->optionWord &= uint16_t(~Model::OW_HF_DOUBLE);
    if (c.band) m->radioFlags |= Model::RF_RX900;
    else m->radioFlags &= uint8_t(~Model::RF_RX900);
    session(1, {});
    close();
    char name[32];
    snprintf(name, sizeof name, "15-25-%02d.log", second++);
    EXPECT_EQ(logFile(name), std::string("# \n000000000;1234557890;0;Tx; \n") + c.rows);
  }
}

// Identity 0 means that no receiver is bound, and the log then goes straight from the transmitter
// to the sensors.
TEST_F(LogWriter, AReceiverWithoutIdentityHasNoRows) {
  m->receiverId1 = 0;
  session(1, {});
  close();
  EXPECT_EQ(logFile("15-25-25.log"), "# \n000000000;1234557890;0;Tx; \n");
}

TEST_F(LogWriter, ALogNeverOverwritesAnother) {
  session(1, {});
  close();
  ASSERT_EQ(logFile("15-25-25.log"), "# \n000000000;1234557890;0;Tx; \n");
  m->name.assign("Second");
  // The same moment again, so the new log would take the name of the finished one. It gets the
  // next free second, and the first file keeps its text.
  testhost::setClock(kStart);
  session(1, {});
  EXPECT_STREQ(telemetrylog::currentPath(), "./Log/20260127/15-25-26.log");
  close();
  EXPECT_EQ(logFile("15-25-25.log"), "# \n000000000;1234557890;0;Tx; \n");
  EXPECT_EQ(logFile("15-25-26.log"), "# Second\n000000000;1234557890;0;Tx; \n");
}

// The host's clock is its local time already: the name shows it as it is in every zone.
TEST_F(LogWriter, TheLogNameFollowsTheHostClock) {
  // Any conversion would show up as a wrong name: 22:13:20 would become 23:13:20 in the first zone
  // and 03:43:20 of the next day in the second.
  for (const char* zone : {kPrague, kKolkata, "UTC0"}) {
    SCOPED_TRACE(zone);
    setZone(zone);
    // Ends the log of the pass before. If it stayed open, the session would go on writing to it
    // and no new name would be made.
    close();
    testhost::setClock(uint64_t(1700000000) * 1000);  // 2023-11-14 22:13:20 on the host's clock
    session(1, {});
    EXPECT_STREQ(telemetrylog::currentPath(), "./Log/20231114/22-13-20.log");
    EXPECT_TRUE(testhost::exists("Log/20231114/22-13-20.log"));
    // Frees the name for the next zone, which would otherwise get 22-13-21.
    std::remove("Log/20231114/22-13-20.log");
  }
  // Just before midnight on the host's clock the folder is still that day's.
  setZone(kKolkata);
  close();
  // With the zone's offset added, this moment would fall at 05:29:59 of the next day and so in
  // another folder.
  testhost::setClock(uint64_t(1700006399) * 1000);  // 2023-11-14 23:59:59
  session(1, {});
  EXPECT_STREQ(telemetrylog::currentPath(), "./Log/20231114/23-59-59.log");
}

TEST_F(LogWriter, AnUnopenableLogSwitchesLoggingToTelemetryOnly) {
  // A plain file takes the name of the folder, so the folder for the day cannot be made and the
  // log cannot be opened.
  testhost::writeFile("Log", "not a folder");
  config.loggingStatus = 2;
  config.modified = false;
  session(1, {});
  EXPECT_EQ(m->telemetryLog, nullptr);
  EXPECT_EQ(status(), "Error opening file");
  // The setting steps down from 2 to 1, so the error is not met again on each tick, and the
  // configuration is marked as changed.
  EXPECT_EQ(config.loggingStatus, 1);
  EXPECT_TRUE(config.modified);
}

TEST_F(LogWriter, AFailedWriteClosesTheLogAndTheNextTickOpensANewOne) {
  learn(kPlainDevice, 1, "Volt", "V");
  session(1, {});
  ASSERT_NE(m->telemetryLog, nullptr);
  // The handle can no longer be written.
  fclose(m->telemetryLog);
  // Opened for reading, the handle is valid and can be closed, but writing to it fails.
  m->telemetryLog = fopen("Log/20260127/15-25-25.log", "r");
  ASSERT_NE(m->telemetryLog, nullptr);
  // The tick needs something to write; the new value makes it try a row and meet the error.
  receive(frames::dataFrame(kPlainDevice, {frames::item16(1, 50, 0)}));
  session(1, {});
  EXPECT_EQ(m->telemetryLog, nullptr);
  EXPECT_EQ(status(), "File corrupted");
  // The failure does not switch logging off. The damaged file keeps its name, so the new log takes
  // the next second.
  session(1, {});
  EXPECT_NE(m->telemetryLog, nullptr);
  EXPECT_STREQ(telemetrylog::currentPath(), "./Log/20260127/15-25-26.log");
}

TEST_F(LogWriter, WhatWasWrittenReachesTheDiskWithinASecondWhileTheLogIsOpen) {
  learn(kPlainDevice, 1, "Volt", "V");
  session(1, {});
  ASSERT_NE(m->telemetryLog, nullptr);
  // Read while the log is still open, so the header must already have left the program's buffer
  // after the first tick.
  const std::string header = logFile("15-25-25.log");
  EXPECT_NE(header.find("4198500005;1;Volt;V\n"), std::string::npos) << header;
  receive(frames::dataFrame(kPlainDevice, {frames::item16(1, 50, 0)}));
  // 1 s of ticks: the row is on the disk before the log is closed.
  session(50, {});
  ASSERT_NE(m->telemetryLog, nullptr);
  const std::string open = logFile("15-25-25.log");
  EXPECT_NE(open.find("4198500005;1;1;0;50\n"), std::string::npos) << open;
  close();
  // Closing may add to the file but must not change what was already there.
  EXPECT_EQ(logFile("15-25-25.log").substr(0, open.size()), open);
}

// Stopping also resets the button's state; otherwise the trigger would still hold after the log is
// closed.
TEST_F(LogWriter, StopTelemetryClosesTheLog) {
  timerButtonState = 1;
  session(1, {});
  ASSERT_NE(m->telemetryLog, nullptr);
  m->stopTelemetry();
  EXPECT_EQ(m->telemetryLog, nullptr);
  EXPECT_EQ(timerButtonState, 0);
  EXPECT_FALSE(m->isTelemetrySaving());
}

// Three things must hold together: an open file, the trigger and logging not disabled. The test
// takes them away one at a time, putting the trigger back before it tries the last.
TEST_F(LogWriter, SavingIsReportedWhileTheFileIsOpenAndTheTriggerHolds) {
  config.loggingStatus = 2;
  timerButtonState = 1;
  EXPECT_FALSE(m->isTelemetrySaving());
  session(1, {});
  EXPECT_TRUE(m->isTelemetrySaving());
  timerButtonState = 0;
  EXPECT_FALSE(m->isTelemetrySaving());
  timerButtonState = 1;
  config.logDisabled = 1;
  EXPECT_FALSE(m->isTelemetrySaving());
}

TEST_F(LogWriter, LoggingIsWantedOnlyWhenEverythingAllows) {
  config.loggingStatus = 2;
  timerButtonState = 1;
  // The application runtime has no state in this build: no log is wanted whatever else holds.
  EXPECT_FALSE(telemetrylog::wanted(*m));
  // This call asks wanted() itself, unlike session(). Not even the folder may appear when the
  // answer is no.
  m->checkSaveTelemetry(20);
  EXPECT_EQ(m->telemetryLog, nullptr);
  EXPECT_FALSE(testhost::exists("Log"));
}

// Ages grow on every call, so counting them as a change would have the model saved again and
// again.
TEST_F(LogWriter, AgeingDoesNotMarkTheModelChanged) {
  learn(kPlainDevice, 1, "Volt", "V");
  receive(frames::dataFrame(kPlainDevice, {frames::item16(1, 50, 0)}));
  m->deviceValues[0].age = 10;
  m->changed = 0;
  // Part of a tick counts as a whole one: 50 / 20 = 2.5 becomes 3, so the ages go from 0 to 3 and
  // from 10 to 13.
  m->checkSaveTelemetry(50);  // three ticks' worth
  EXPECT_EQ(sensor(kPlainDevice, 1)->age, 3);
  EXPECT_EQ(m->deviceValues[0].age, 13);
  EXPECT_EQ(m->changed, 0);
  for (int i = 0; i < 100; ++i) m->checkSaveTelemetry(20);
  EXPECT_EQ(sensor(kPlainDevice, 1)->age, 103);
  // 103 + 200 would be 303. The age stops at 255, because a wrap to 47 would make an old value
  // look fresh.
  for (int i = 0; i < 200; ++i) m->checkSaveTelemetry(20);
  EXPECT_EQ(sensor(kPlainDevice, 1)->age, 255) << "saturates";
  EXPECT_EQ(m->changed, 0);
}

TEST_F(LogWriter, LabelsAreTranslatedOnceWhenTheVoiceTablesAreLoaded) {
  // One entry translates a label, "Volt"; there is none for "Alt".
  testhost::writeFile("Voice/de/numbers.jsn",
                      "[{\"Type\":0,\"Groups\":\"21\"},{\"Type\":4,\"Label\":\"Volt\",\"Trans\":\"Spannung\"}]");
  ASSERT_EQ(locale.voice().setLocale("de"), 0);
  learn(kPlainDevice, 1, "Volt", "V");
  learn(kPlainDevice, 2, "Alt", "m");
  // Cleared after the sensors are learned, so the mark checked below comes from the translation.
  m->changed = 0;
  m->checkSaveTelemetry(20);
  EXPECT_STREQ(sensor(kPlainDevice, 1)->label, "Spannung");
  EXPECT_TRUE(sensor(kPlainDevice, 1)->flags & Telemetry::LABEL_TRANSLATED);
  // A label without a translation is flagged too, so it counts as dealt with and is not looked up
  // on each call.
  EXPECT_TRUE(sensor(kPlainDevice, 2)->flags & Telemetry::LABEL_TRANSLATED);
  EXPECT_EQ(m->changed, 1) << "a translated label is saved with the model";
  // The device sends its label again: the translated record is still the same sensor.
  learn(kPlainDevice, 1, "Volt", "V");
  EXPECT_NE(sensor(kPlainDevice, 1), nullptr);
}

// A line break becomes "|" in names, labels and units. A semicolon does so in units only: the unit
// is the last field of a header row, so a reader can still tell a label that contains semicolons
// from it.
TEST_F(LogWriter, LabelsAndNamesCannotBreakARow) {
  m->name.assign("Two\nlines");
  learn(kPlainDevice, 1, "Volt", "V");
  // Written straight into the record, so the writer itself has to deal with the characters.
  strcpy(sensor(kPlainDevice, 1)->label, "A\nB;C");
  strcpy(sensor(kPlainDevice, 1)->unit, "V;\nx");
  IQSParam& slot = m->deviceValues[0];
  slot.deviceId = kSlotDevice;
  slot.param = 2;
  strcpy(slot.label, "S;t");
  strcpy(slot.unit, "m;s");
  session(1, {});
  close();
  EXPECT_EQ(logFile("15-25-25.log"),
            "# Two|lines\n000000000;1234557890;0;Tx; \n000000000;1312404386;200;2) S;t;m|s\n"
            "000000000;4198500005;1;A|B;C;V||x\n");
}

namespace {

// Shared between the callbacks below, which are plain functions, and the tests. Each test resets
// what it uses, since the values survive from one to the next.
int appHeaderCalls = 0;
int appValueCalls = 0;
uint32_t appValueTime = 0;
int appHeaderResult = 0;

// Writes its row first and then returns the result the test has set, so a test can have a failure
// with the row already in the file.
int appHeader(String& line, FILE** file) {
  ++appHeaderCalls;
  line.clear();
  line.append("000000000;1234557890;51;Height;m\n");
  if (writeFile(line.data, line.length, file) != 0) return -1;
  return appHeaderResult;
}

int appValues(String& line, FILE** file, uint32_t time) {
  ++appValueCalls;
  appValueTime = time;
  // The line buffer belongs to the caller and may still hold the row before.
  line.clear();
  appendLogRowHeader(line, time, korvan::kTransmitterId);
  line.append("51;1;0;4294967295\n");
  return writeFile(line.data, line.length, file);
}

}  // namespace

TEST_F(LogWriter, ApplicationRowsFollowTheControlsAndComeEvery200Ms) {
  appHeaderCalls = appValueCalls = 0;
  appHeaderResult = 0;
  telemetrylog::AppRows rows;
  rows.header = appHeader;
  rows.values = appValues;
  telemetrylog::setAppRows(rows);
  // Slot 1 gives parameter 2, which shows that the application's header row comes after the
  // controls and before the sensors.
  m->saveControlSwitches[1].setSwitchFunc(9, 10, 0);
  learn(kPlainDevice, 1, "Volt", "V");
  // The twelfth call runs at 220 ms, so the 200 ms mark is passed once and one value row is due.
  session(12, {});
  close();
  EXPECT_EQ(appHeaderCalls, 1);
  EXPECT_EQ(appValueCalls, 1);
  EXPECT_EQ(appValueTime, 1000200u);
  EXPECT_EQ(logFile("15-25-25.log"),
            "# \n"
            "000000000;1234557890;0;Tx; \n"
            "000000000;1234557890;2;Control Sb; \n"
            "000000000;1234557890;51;Height;m\n"
            "000000000;4198500005;1;Volt;V\n"
            "001000200;1234557890;51;1;0;4294967295\n");
}

// The application's row is written and then reported as failed. The header stops right there: the
// sensor's row is missing, the log is closed, and the file keeps what had been written.
TEST_F(LogWriter, AFailedApplicationHeaderEndsTheHeader) {
  appHeaderCalls = 0;
  appHeaderResult = -1;
  telemetrylog::AppRows rows;
  rows.header = appHeader;
  telemetrylog::setAppRows(rows);
  learn(kPlainDevice, 1, "Volt", "V");
  session(1, {});
  EXPECT_EQ(m->telemetryLog, nullptr);
  EXPECT_EQ(status(), "File corrupted");
  EXPECT_EQ(logFile("15-25-25.log"), "# \n000000000;1234557890;0;Tx; \n000000000;1234557890;51;Height;m\n");
}

// ---- The firmware's log reader on the writer's own logs ----

namespace {

struct ReadBack {
  int rc = 0;
  std::vector<Coord> points;
  std::vector<AlarmCoord> markers;
};

// The series of one sensor over [from, to] with room for n points, as the graph asks for it.
ReadBack readSeries(TelemetryParser& parser, const char* path, Telemetry* sensor, uint32_t from, uint32_t to,
                    int n) {
  ReadBack r;
  std::vector<Coord> points(static_cast<size_t>(n));
  Vector<AlarmCoord> markers(20);
  Buffer128 buffer{};
  // As in the graph's call, count is the room on the way in and the number of points on the way
  // out.
  int count = n;
  r.rc = parser.getCoordinates(path, points.data(), &count, from, to, sensor, &buffer, &markers);
  r.points.assign(points.begin(), points.begin() + count);
  for (unsigned i = 0; i < markers.count; ++i) r.markers.push_back(markers[i]);
  return r;
}

// The pointer leads into the list, so it is good only while the list lives and is not refilled. An
// unknown pair gives null.
Telemetry* findSensor(Vector<Telemetry>& list, uint32_t id, uint8_t param) {
  for (unsigned i = 0; i < list.count; ++i)
    if (list[i].id == id && list[i].param == param) return &list.data[i];
  return nullptr;
}

}  // namespace

TEST_F(LogWriter, TheReaderReadsTheWritersRowsValueForValue) {
  scriptedModel();
  // A ramp through zero, one value a tick, and two messages of the transmitter itself.
  std::map<int, std::function<void()>> events;
  // The raw values run from -74 * 37 = -2738 through 0 at i = 75 up to 75 * 37 = 2775, with one
  // decimal, so both signs and the change between them pass through the text of the log.
  for (int i = 1; i <= 150; ++i)
    events[i] = [this, i] {
      receive(frames::dataFrame(kPlainDevice, {frames::item16(1, (i - 75) * 37, 1)}));
      if (i == 40) Form::setStatusMessage("Range test", 2);
      if (i == 120) Form::setStatusMessage("Low Tx battery", 2);
    };
  // Two ticks more than there are events, so the last value is written before the log is closed.
  session(152, events);
  close();
  const char* path = "./Log/20260127/15-25-25.log";

  TelemetryParser parser;
  Vector<Telemetry> list(40);
  ASSERT_EQ(parser.getSensors(path, &list), 0);
  EXPECT_STREQ(parser.modelName.data, "Sample 1");
  // Sorted by identifier, then parameter; the transmitter's rows under its own identity.
  std::vector<std::pair<uint32_t, int>> keys;
  // The keys are gathered first, so a mismatch prints the whole order and not just one entry.
  for (unsigned i = 0; i < list.count; ++i) keys.push_back({list[i].id, list[i].param});
  const std::vector<std::pair<uint32_t, int>> want = {
      {kReceiver, 0}, {kReceiver, 1}, {kReceiver, 2}, {kReceiver, 3}, {kReceiver, 4},
      {kPlainDevice, 0}, {kPlainDevice, 1}, {kPlainDevice, 2}, {kLowHalfZero, 1}, {kSlotDevice, 201},
      {korvan::kTransmitterId, 0}, {korvan::kTransmitterId, 1}, {korvan::kTransmitterId, 3}};
  // The order is by the number and not by its text or by the order of writing: the slot's device
  // stood before the sensors in the file and now comes after both.
  EXPECT_EQ(keys, want);
  Telemetry* climb = findSensor(list, kPlainDevice, 1);
  ASSERT_NE(climb, nullptr);
  EXPECT_STREQ(climb->label, "Climb");
  EXPECT_STREQ(climb->unit, "m/s");
  EXPECT_STREQ(findSensor(list, kReceiver, 1)->unit, "V");

  // A window of 4096 points over 40.96 s gives 20 ms buckets: one point a row.
  const ReadBack r = readSeries(parser, path, climb, 0, 40960, 4096);
  EXPECT_EQ(r.rc, 0);
  ASSERT_EQ(r.points.size(), 150u);
  for (int i = 0; i < 150; ++i) {
    // Undoes the decimal: for i = 0 the value is -74 * 37 / 10 = -273.8.
    EXPECT_FLOAT_EQ(r.points[size_t(i)].value, float((i + 1 - 75) * 37) / 10.0f) << i;
    EXPECT_EQ(r.points[size_t(i)].time, uint32_t(i * 20)) << i;
  }
  // Reading a series also leaves its extremes in the sensor. They are raw integers without the
  // decimal applied.
  EXPECT_EQ(climb->minimum, -74 * 37);
  EXPECT_EQ(climb->maximum, 75 * 37);
  // The writer's message rows become the markers, at their times from the sensor's origin.
  ASSERT_EQ(r.markers.size(), 2u);
  EXPECT_STREQ(r.markers[0].text, "Range test");
  // Sent before call 40, which is 39 ticks of 20 ms after the first row.
  EXPECT_EQ(r.markers[0].time, 39u * 20u);
  EXPECT_STREQ(r.markers[1].text, "Low Tx battery");
  EXPECT_EQ(r.markers[1].time, 119u * 20u);
  // The device's alarm message row is not a marker: only the transmitter's own rows are.
}

TEST_F(LogWriter, TheReaderFollowsAClockThatWrapsInsideTheLog) {
  // Ten-digit times above 2^31, and the 32-bit millisecond clock wrapping halfway.
  testhost::setClock(kStart - 1000000ull - 990ull);  // 2^32 - 990: no row falls on time 0
  learn(kPlainDevice, 1, "Climb", "m/s");
  std::map<int, std::function<void()>> events;
  // The first row has the time 2^32 - 990. After 50 steps of 20 ms the clock has gone 1000 ms on
  // and wrapped to 10, so the series is split in two equal halves.
  for (int i = 1; i <= 100; ++i)
    events[i] = [this, i] { receive(frames::dataFrame(kPlainDevice, {frames::item16(1, i, 0)})); };
  session(101, events);
  // Taken as a copy before close() empties the path; the leading "./" is dropped for the file
  // helper.
  const std::string path = telemetrylog::currentPath();
  close();
  ASSERT_FALSE(path.empty());
  const std::string log = testhost::readFile(path.substr(2));
  EXPECT_NE(log.find("\n42949"), std::string::npos) << log.substr(0, 400);
  EXPECT_NE(log.find("\n000000"), std::string::npos);

  TelemetryParser parser;
  Vector<Telemetry> list(10);
  ASSERT_EQ(parser.getSensors(path.c_str(), &list), 0);
  Telemetry* climb = findSensor(list, kPlainDevice, 1);
  ASSERT_NE(climb, nullptr);
  const ReadBack all = readSeries(parser, path.c_str(), climb, 0, 40960, 4096);
  ASSERT_EQ(all.points.size(), 100u) << log;
  for (int i = 0; i < 100; ++i) {
    // The times must run on across the wrap. The difference taken in 32 unsigned bits does that:
    // 10 - (2^32 - 990) gives 1000, which is 50 * 20.
    EXPECT_EQ(all.points[size_t(i)].time, uint32_t(i * 20)) << i;
    EXPECT_FLOAT_EQ(all.points[size_t(i)].value, float(i + 1)) << i;
  }
  // A window that begins after the wrap starts at its first row there.
  const ReadBack late = readSeries(parser, path.c_str(), climb, 1500, 42460, 4096);
  ASSERT_FALSE(late.points.empty());
  // The wrap lies 990 ms after the first row, so this window begins behind it. 1500 / 20 = 75 is
  // the index of its first row, with the value 76, and the rows 75 to 99 make 25.
  EXPECT_EQ(late.points.front().time, 1500u);
  EXPECT_FLOAT_EQ(late.points.front().value, 76.0f);
  EXPECT_EQ(late.points.size(), 25u);
}
