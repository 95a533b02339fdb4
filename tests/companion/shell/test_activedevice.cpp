// The bus master configuring one active device against a peer with a register memory on the
// far end of a socat pseudo-terminal pair: reads by description, writes, commands, settings
// files and the loss of the device.
#include "devices/devicesettings.h"
#include "devices/serialportwrapper.h"
#include "peerprocess.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <string.h>

namespace {

constexpr uint32_t kActivePeerId = 0x00020001;

// The peer's description: four registers read and written, one read only, a command at 500.
const char* const kActivePeerDescription = R"([
 {"Type":"Params","HW":42005,"Protocol":1,"Name":"Test device","Data":[
   {"paramId":1,"addr":16,"size":1,"spec":"RW"},
   {"paramId":2,"addr":40,"size":2,"spec":"RW"},
   {"paramId":3,"addr":44,"size":4,"spec":"RWF"},
   {"paramId":4,"addr":48,"size":2,"spec":"RW"},
   {"paramId":5,"addr":50,"size":2,"spec":"R"}]},
 {"Type":"Commands","HW":42005,"Protocol":1,"Data":[{"addr":500,"id":1,"size":1}]},
 {"Type":"Page","HW":42005,"Protocol":1,"pageId":1,"Data":[{"itemType":"int","paramId":2,"min":0,"max":9999}]}
])";

uint32_t activeFloatBits(float f) {
  uint32_t bits;
  memcpy(&bits, &f, sizeof bits);
  return bits;
}

class ActiveDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(startPtyPair(pty));
    const QString folder = pty.dir.filePath(QStringLiteral("Devices"));
    QDir().mkpath(folder);
    DeviceSettings::setDevicesFolder(folder);
    QByteArray body(kActivePeerDescription);
    while (body.size() % 4) body.append(' ');
    QFile f(folder + QStringLiteral("/TESTDEV.bin"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(16, '\0') + body);
    f.close();
    peerLog = pty.dir.filePath(QStringLiteral("peer.log"));
    ASSERT_TRUE(startZetaBusPeer(peer, pty, QStringLiteral("registers"), peerLog));
  }
  void TearDown() override {
    DeviceSettings::setDevicesFolder(QString());
    if (peer.state() != QProcess::NotRunning) {
      peer.kill();
      peer.waitForFinished(5000);
    }
  }

  static bool waitFor(const std::function<bool()>& done, int ms) {
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired()) QTest::qWait(10);
    return done();
  }
  QByteArray log() const {
    QFile f(peerLog);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  static bool online(SerialPortWrapper& wrapper) {
    return wrapper.getDevices()->getDeviceState(kActivePeerId) == Online;
  }

  // Runs a step of the active device until `done`. On a loaded machine the peer can miss the
  // bus master's time-out (15 sends, one a tick): the device then drops with "Device
  // disconnected". It comes back with the next scan and the step begins again (`again` set), a
  // few times at most. False when the step never got done or the device kept dropping; any
  // other error is left in `errors` for the caller.
  static bool runStep(SerialPortWrapper& wrapper, QSignalSpy& errors, const std::function<void(bool again)>& begin,
                      const std::function<bool()>& done, int ms = 60000) {
    const auto dropped = [&] {
      return !errors.isEmpty() && errors.first().first().toString() == QStringLiteral("Zeta Bus: Device disconnected");
    };
    for (int attempt = 0; attempt < 5; attempt++) {
      if (attempt > 0 && !waitFor([&] { return online(wrapper); }, 30000)) return false;
      errors.clear();
      begin(attempt > 0);
      if (!waitFor([&] { return dropped() || done(); }, ms)) return false;
      if (!dropped()) return true;
    }
    return false;
  }
  // The latest copy of each parameter the bus master reported, by address.
  static QMap<int, DevParamMap> reported(const QSignalSpy& spy) {
    QMap<int, DevParamMap> out;
    for (const QList<QVariant>& args : spy)
      for (const DevParamMap& p : args.first().value<DevParamVector>()) out[p.addr] = p;
    return out;
  }

  PtyPair pty;
  QProcess peer;
  QString peerLog;
};

TEST_F(ActiveDeviceTest, ReadsWritesAndRunsCommandsByDescription) {
  SerialPortWrapper wrapper;
  QSignalSpy values(&wrapper, &SerialPortWrapper::ZetaBusValuesLoaded);
  QSignalSpy confirmed(&wrapper, &SerialPortWrapper::ZetaBusCommandConfirmed);
  QSignalSpy errors(&wrapper, &SerialPortWrapper::ZetaBusError);
  QSignalSpy progress(&wrapper, &SerialPortWrapper::percentageChanged);
  wrapper.setSerialPort(pty.link);
  wrapper.start();
  ASSERT_TRUE(waitFor([&] { return wrapper.getDevices()->getDeviceState(kActivePeerId) == Online; }, 30000));

  Device device = *wrapper.getDevices()->getDeviceById(kActivePeerId);
  DeviceSettings settings;
  ASSERT_EQ(settings.loadAllSettings(&device, 1, nullptr, false), 0);
  // The device made active (again) and every register read.
  const auto activate = [&] {
    values.clear();
    progress.clear();
    wrapper.setActiveDevice(settings);
  };
  const auto allRead = [&] {
    return reported(values).size() == 5 && !progress.isEmpty() && progress.last().first().toInt() == 100;
  };
  // After a drop: active again, every register read anew.
  const auto reactivate = [&] {
    activate();
    waitFor(allRead, 30000);
  };

  // Every readable register arrives with the peer's value.
  ASSERT_TRUE(runStep(wrapper, errors, [&](bool) { activate(); }, allRead));
  QMap<int, DevParamMap> got = reported(values);
  EXPECT_EQ(got[16].numericValue(), -3);
  EXPECT_EQ(got[40].value, 0x1234u);
  EXPECT_EQ(got[44].value, activeFloatBits(3.75f));
  EXPECT_EQ(got[48].value, 7u);
  EXPECT_EQ(got[50].numericValue(), -1);
  for (const DevParamMap& p : got) EXPECT_TRUE(p.state & ParamLoaded);
  // Registers that follow each other went out merged: one entry from 44 over 8 bytes.
  EXPECT_TRUE(log().contains("10 00 01 28 00 02 2C 00 08")) << log().constData();

  // A changed register is written and confirmed; records without a known value, and a
  // float register offered an integer, are never written.
  DevParamMap gain = got[40];
  gain.value = 0x0BCD;
  DevParamMap unread = got[16];
  unread.state &= uint16_t(~ParamLoaded);
  unread.value = 0;
  DevParamMap notFloat = got[44];
  notFloat.state &= uint16_t(~ParamFloat);
  notFloat.value = 5;
  values.clear();
  progress.clear();
  int gainWrites = 0;
  const auto writeGain = [&](bool again) {
    if (again) {
      reactivate();
      values.clear();
    }
    gainWrites = int(log().count("write 0028 cd0b"));
    wrapper.ZetaBusDeviceWrite(DevParamVector{gain});
  };
  writeGain(false);
  wrapper.ZetaBusDeviceWrite(DevParamVector{unread, notFloat});
  EXPECT_TRUE(progress.isEmpty());  // one record, or nothing to write: the progress stays
  ASSERT_TRUE(runStep(wrapper, errors, [&](bool again) { if (again) writeGain(true); },
                      [&] { return log().count("write 0028 cd0b") > gainWrites && reported(values).contains(40); }))
      << log().constData();
  EXPECT_EQ(reported(values)[40].value, 0x0BCDu);
  EXPECT_FALSE(reported(values)[40].state & ParamWritePending);
  EXPECT_FALSE(log().contains("write 0010"));
  EXPECT_FALSE(log().contains("write 002c"));

  // A command goes out as a write of its own and comes back as a confirmation.
  // Refused while a request for the device is still in flight; the caller tries again.
  int queued = 1;
  const auto command = [&](bool again) {
    if (again) reactivate();
    confirmed.clear();
    QDeadlineTimer deadline(30000);
    while ((queued = wrapper.ZetaBusDeviceExecCommand(500, 7, 1)) != 0 && !deadline.hasExpired()) QTest::qWait(10);
  };
  ASSERT_TRUE(runStep(wrapper, errors, command, [&] { return queued == 0 && !confirmed.isEmpty(); }));
  EXPECT_EQ(confirmed.first().first().toInt(), 500);
  EXPECT_TRUE(log().contains("write 01f4 07"));
  EXPECT_EQ(wrapper.ZetaBusDeviceExecCommand(500, 7, 9), 1);
  EXPECT_TRUE(errors.isEmpty());

  // The peer falls silent: the active device is dropped with the window's message.
  peer.kill();
  peer.waitForFinished(5000);
  ASSERT_TRUE(waitFor([&] { return !errors.isEmpty(); }, 20000));
  EXPECT_EQ(errors.first().first().toString(), QStringLiteral("Zeta Bus: Device disconnected"));
  EXPECT_EQ(wrapper.ZetaBusDeviceExecCommand(500, 7, 1), 1);  // no device is active any more
}

TEST_F(ActiveDeviceTest, ExportedSettingsImportBackOntoTheDevice) {
  SerialPortWrapper wrapper;
  QSignalSpy values(&wrapper, &SerialPortWrapper::ZetaBusValuesLoaded);
  QSignalSpy errors(&wrapper, &SerialPortWrapper::ZetaBusError);
  wrapper.setSerialPort(pty.link);
  wrapper.start();
  ASSERT_TRUE(waitFor([&] { return wrapper.getDevices()->getDeviceState(kActivePeerId) == Online; }, 30000));
  Device device = *wrapper.getDevices()->getDeviceById(kActivePeerId);
  DeviceSettings window;
  ASSERT_EQ(window.loadAllSettings(&device, 1, nullptr, false), 0);
  ASSERT_TRUE(runStep(
      wrapper, errors,
      [&](bool) {
        values.clear();
        wrapper.setActiveDevice(window);
      },
      [&] { return reported(values).size() == 5; }));

  // The window keeps what it was told and exports it.
  for (const DevParamMap& p : reported(values)) *window.getDeviceParamByAddr(p.addr, nullptr) = p;
  const QString file = pty.dir.filePath(QStringLiteral("settings.jsn"));
  ASSERT_EQ(window.exportDevice(qPrintable(file), "Bench"), 0);

  // Another set of values is imported and sent: every writable register goes out once more.
  QFile edited(file);
  ASSERT_TRUE(edited.open(QIODevice::ReadOnly));
  QByteArray text = edited.readAll();
  edited.close();
  text.replace("[48,7]", "[48,300]");
  ASSERT_TRUE(edited.open(QIODevice::WriteOnly | QIODevice::Truncate));
  edited.write(text);
  edited.close();
  ASSERT_EQ(window.importDevice(qPrintable(file)), 0);
  DevParamVector records;
  for (const DevParamMap& p : window.params)
    if (p.state & ParamWritePending) records.append(p);
  EXPECT_EQ(records.size(), 4);
  QSignalSpy progress(&wrapper, &SerialPortWrapper::percentageChanged);
  wrapper.ZetaBusDeviceWrite(records);
  // Several records at once: the progress starts again from 0.
  ASSERT_FALSE(progress.isEmpty());
  EXPECT_EQ(progress.first().first().toInt(), 0);
  // One merged entry from 44: the float with all its bits (3.75), then 300.
  const auto writeAgain = [&](bool again) {
    if (again) {
      wrapper.setActiveDevice(window);
      wrapper.ZetaBusDeviceWrite(records);
    }
  };
  ASSERT_TRUE(runStep(wrapper, errors, writeAgain, [&] { return log().contains("write 002c 000070402c01"); }))
      << log().constData();
  EXPECT_TRUE(log().contains("write 0010 fd"));
  EXPECT_TRUE(log().contains("write 0028 3412"));
}

}  // namespace

namespace {

// Registers of 19 bytes in a row (a 22-byte answer), one the device answers without data and
// one whose reading fails.
const char* const kActiveShortDescription = R"([
 {"Type":"Params","HW":42005,"Protocol":1,"Data":[
   {"paramId":1,"addr":512,"size":4,"spec":"R"},
   {"paramId":2,"addr":516,"size":4,"spec":"R"},
   {"paramId":3,"addr":520,"size":4,"spec":"R"},
   {"paramId":4,"addr":524,"size":4,"spec":"R"},
   {"paramId":5,"addr":528,"size":2,"spec":"R"},
   {"paramId":6,"addr":530,"size":1,"spec":"R"},
   {"paramId":7,"addr":3808,"size":1,"spec":"R"},
   {"paramId":8,"addr":3822,"size":1,"spec":"W"}]},
 {"Type":"Page","HW":42005,"Protocol":1,"pageId":1,"Data":[{"itemType":"label","text":"x"}]}
])";

TEST_F(ActiveDeviceTest, ShortAnswersUnanswerableRegistersAndFailedReads) {
  QByteArray body(kActiveShortDescription);
  while (body.size() % 4) body.append(' ');
  QFile f(DeviceSettings::devicesFolder() + QStringLiteral("/TESTDEV.bin"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(QByteArray(16, '\0') + body);
  f.close();

  SerialPortWrapper wrapper;
  QSignalSpy values(&wrapper, &SerialPortWrapper::ZetaBusValuesLoaded);
  QSignalSpy errors(&wrapper, &SerialPortWrapper::ZetaBusError);
  wrapper.setSerialPort(pty.link);
  wrapper.start();
  ASSERT_TRUE(waitFor([&] { return wrapper.getDevices()->getDeviceState(kActivePeerId) == Online; }, 30000));
  Device device = *wrapper.getDevices()->getDeviceById(kActivePeerId);
  DeviceSettings settings;
  ASSERT_EQ(settings.loadAllSettings(&device, 1, nullptr, false), 0);
  // What the peer logged since the step began: one line a master frame, a frame a tick.
  qsizetype mark = 0;
  const auto activate = [&](bool) {
    values.clear();
    mark = log().size();
    wrapper.setActiveDevice(settings);
  };
  const auto since = [&] { return log().mid(mark); };

  // Register 3808 is answered without data: asked for at most ten times, then left alone. A
  // request goes out again, the same frame, on the ticks its answer is missing; a new one has a
  // new sequence number. Left alone means: no new request while the master sends many more
  // frames than it ever lets pass between two requests for an unread register.
  constexpr int kQuietFrames = 150;
  int asks = 0;
  const auto settled = [&] {
    const QList<QByteArray> lines = since().split('\n');
    QByteArray previous;
    int lastAsk = -1;
    asks = 0;
    for (int i = 0; i < lines.size(); i++) {
      if (!lines[i].contains("E0 0E 01")) continue;
      if (lines[i] != previous) asks++;
      previous = lines[i];
      lastAsk = i;
    }
    return lastAsk >= 0 && lines.size() - 1 - lastAsk >= kQuietFrames;
  };

  // The 19 bytes go in one entry while answers may hold 22 bytes.
  ASSERT_TRUE(runStep(wrapper, errors, activate, [&] { return reported(values).size() == 6 && settled(); }))
      << since().constData();
  EXPECT_TRUE(log().contains("00 02 13")) << log().constData();
  EXPECT_GT(asks, 0);
  EXPECT_LE(asks, 10);
  EXPECT_FALSE(reported(values).contains(3808));
  EXPECT_TRUE(errors.isEmpty());

  // From now on answers are sized for 20 bytes: the same run is asked for in two requests.
  ASSERT_TRUE(runStep(wrapper, errors, activate,
                      [&] { return since().contains("00 02 10") && since().contains("10 02 03"); }))
      << log().constData();

  // A register whose reading fails drops the device with the window's message.
  settings.getParamById(8)->state |= ParamRead;
  ASSERT_TRUE(runStep(wrapper, errors, activate, [&] { return !errors.isEmpty(); }));
  EXPECT_EQ(errors.first().first().toString(), QStringLiteral("Zeta Bus: Error reading device"));
}

}  // namespace
