// The serial bus bridge against a real peer: a socat pty pair, the bridge on one end and a
// Python device on the other; frames built by that independent script; the simulated receivers.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <mutex>
#include <string>
#include <vector>

#include "devices/devices.h"
#include "devicesimulate.h"
#include "korvan/busframes.h"
#include "model/model.h"
#include "runtime/config.h"
#include "serialparameters.h"

#include "busbridgefixture.h"
#include "devices/deviceftp.h"
#include "runtime/files.h"

namespace {

using BusBridge = BusBridgeFixture;

TEST_F(BusBridge, MasterWritesEqualTheIndependentScript) {
  using namespace korvan::busframe;
  const std::vector<QByteArray> messages = {
      "",                                                   // idle
      "0750057856341200",                                   // 'P' to a device
      "094000",                                             // scan: type 3 and a message frame
      "0a3a00",                                             // telemetry request
      "0b541b" + QByteArray("78563412") + "01" + QByteArray(44, '5'),  // a 30-byte write
  };
  for (const QByteArray& hex : messages) {
    const QByteArray message = QByteArray::fromHex(hex);
    const uint16_t channels[2] = {kChannelCentre, kChannelCentre};
    uint8_t out[kMaxWrite];
    const int n = buildMasterWrite(out, channels, 2, reinterpret_cast<const uint8_t*>(message.constData()),
                                   int(message.size()));
    QProcess script;
    script.start(KORVAN_TEST_PYTHON, {kBusPeer, "frame", hex.isEmpty() ? QStringLiteral("-") : QString(hex)});
    ASSERT_TRUE(script.waitForFinished(120000));  // python3 starts slowly on a loaded machine
    EXPECT_EQ(hexOf(out, n), script.readAllStandardOutput().trimmed()) << hex.toStdString();
  }
  // The CRC of a whole frame is 0, a frame with one flipped bit is not.
  uint8_t idle[12] = {0x3E, 1, 12, 0, 0x31, 4, 0xE0, 0x2E, 0xE0, 0x2E, 0x27, 0xE1};
  EXPECT_EQ(crc16(idle, 12), 0);
  idle[7] ^= 0x01;
  EXPECT_NE(crc16(idle, 12), 0);
}

TEST_F(BusBridge, ReplyReaderReassemblesAndRefusesBadFrames) {
  using namespace korvan::busframe;
  const uint8_t packet[8] = {5, 'e', 5, 1, 2, 3, 4, 9};
  uint8_t frame[16];
  const int n = buildReply(frame, packet, 8);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    int packets, crcErrors;
  };
  std::vector<uint8_t> good(frame, frame + n);
  std::vector<uint8_t> flipped = good;
  flipped[5] ^= 0x40;
  std::vector<uint8_t> master = {0x3E, 1, 12, 0, 0x31, 4, 0xE0, 0x2E, 0xE0, 0x2E, 0x27, 0xE1};
  std::vector<uint8_t> twoLength = {0x3C, 2, uint8_t(n + 1), 0};
  twoLength.insert(twoLength.end(), packet, packet + 8);
  const uint16_t crc = crc16(twoLength.data(), twoLength.size());
  twoLength.push_back(uint8_t(crc));
  twoLength.push_back(uint8_t(crc >> 8));
  std::vector<uint8_t> noise = {0x00, 0x11, 0x3B, 9, 0x3B, 1, 3};  // bad type, short length
  noise.insert(noise.end(), good.begin(), good.end());
  const std::vector<Case> cases = {
      {"good", good, 1, 0},          {"flipped bit", flipped, 0, 1}, {"master frame", master, 0, 0},
      {"two length bytes", twoLength, 1, 0}, {"noise first", noise, 1, 0},
  };
  for (const Case& c : cases) {
    FrameReader reader;
    int packets = 0, errors = 0;
    for (uint8_t b : c.bytes) {
      const FrameReader::Result r = reader.feed(b);
      if (r == FrameReader::Result::Packet) {
        ++packets;
        EXPECT_EQ(hexOf(reader.packet(), reader.packetSize()), hexOf(packet, 8)) << c.what;
      }
      if (r == FrameReader::Result::CrcError) ++errors;
    }
    EXPECT_EQ(packets, c.packets) << c.what;
    EXPECT_EQ(errors, c.crcErrors) << c.what;
  }
}

TEST_F(BusBridge, IdleFramesAnnouncementPollsAndSilenceAgainstAPeer) {
  ASSERT_TRUE(startPtyPair());
  zeta_log_init();
  bridge_->parameters()->setPortName(portA_);
  startPeer("12345678", {"split", "flip", "say"});
  // The flipped reply and the split announcement come back, however slow the peer; the device
  // they announce never answers, so its poll goes out up to its limit and the device is given
  // up. Ticks until all of that has happened: the frames written by then hold that poll's
  // sendings (one frame a tick).
  int ticks = runTicksUntil(
      [&] {
        peer_.waitForReadyRead(0);  // the peer's lines are taken in, so it never waits to tell one
        return countBusDebug("CRC Error: ") >= 1 && countBusDebug("Device added: 12345678") >= 1 &&
               countBusDebug("Device disconnected: 12345678") >= 1;
      },
      1);
  const int givenUp = ticks;
  // Then the bridge's own time goes on until the peer gets the device's next poll: what reached
  // the peer before it was sent while the given-up device was to stay silent.
  bool polledAgain = false;
  ticks += runTicksUntil(
      [&] {
        peer_.waitForReadyRead(0);
        while (peer_.canReadLine()) {
          const QList<QByteArray> words = peer_.readLine().trimmed().split(' ');
          if (words.size() == 3 && words[0] == "message" && words[1].toInt() >= givenUp && words[2].mid(2, 2) == "50")
            polledAgain = true;
        }
        return polledAgain;
      },
      1);
  ASSERT_TRUE(polledAgain);
  const QJsonObject r = peerResult(ticks);
  zeta_log_finish();
  ASSERT_FALSE(r.isEmpty());
  EXPECT_TRUE(bridge_->parameters()->isOpen());
  // One frame a tick, every CRC good by the peer's own CRC.
  EXPECT_EQ(r["frames"].toInt(), ticks);
  EXPECT_EQ(r["bad"].toInt(), 0);
  // The flipped reply: one debug line, no delivery; the split announcements: one record.
  EXPECT_TRUE(r["flipped"].toBool());
  EXPECT_EQ(countBusDebug("CRC Error: "), 1);
  EXPECT_EQ(countBusDebug("Device added: 12345678"), 1);
  ASSERT_EQ(deviceSettings.deviceCount(), 1);
  const Device* d = deviceSettings.getDevice(0);
  EXPECT_EQ(d->id, 0x12345678u);
  EXPECT_STREQ(d->name, "Peer device");
  EXPECT_EQ(d->hw, 0x0102);
  EXPECT_EQ(d->state, DEVICE_INACTIVE);
  // Announced once, never answering: polled with one packet 15 times, then silent until its
  // next poll is due, a poll interval (of 20 ms frames) after the first was queued; a queued
  // packet goes out within a turn of the ring.
  QMap<QString, int> given, again;
  int firstSent = -1, firstAgain = -1;
  const QJsonArray messages = r["messages"].toArray(), at = r["at"].toArray();
  ASSERT_EQ(at.size(), messages.size());
  for (int i = 0; i < messages.size(); ++i) {
    const QString m = messages[i].toString();
    if (m.mid(2, 2) != "50") continue;
    const int frame = at[i].toInt();
    if (frame < givenUp) {
      given[m]++;
      if (firstSent < 0) firstSent = frame;
    } else {
      again[m]++;
      if (firstAgain < 0) firstAgain = frame;
    }
  }
  ASSERT_EQ(given.size(), 1);
  EXPECT_EQ(given.first(), 15);
  ASSERT_EQ(again.size(), 1);
  EXPECT_GE(firstAgain - firstSent, Device::kPollInterval / 20 - DeviceStruct::kCommandSlots);
  EXPECT_EQ(countBusDebug("Device disconnected: 12345678"), 1);
  // The trace lists what the peer got, in order.
  QFile trace(dir_.filePath("zeta.log"));
  ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = trace.readAll().split('\n');
  QStringList traced;
  for (int i = 1; i < lines.size(); ++i)
    if (!lines[i].isEmpty()) traced << QString::fromLatin1(lines[i].mid(4)).remove(' ').toLower();
  QStringList got;
  for (const QJsonValue& v : r["messages"].toArray()) got << v.toString();
  EXPECT_EQ(traced, got);
}

TEST_F(BusBridge, ModelCommandWritesEveryThirdTickAndAClosedPeerEndsThePort) {
  Model* m = config.getModel();
  DeviceControlCommand c;
  c.deviceId = 305419896;
  c.commandNumber = 256;
  c.commandByte = 1;
  c.secondByte = 1;
  c.flags = DeviceControlCommand::ENABLE_SWITCH | DeviceControlCommand::PROPORTIONAL;
  c.byte = 3;
  c.inputType = DeviceControlCommand::INPUT_CONSTANT;
  c.constant = 50;
  ASSERT_EQ(m->addDeviceCommand(c), 0);
  ASSERT_TRUE(startPtyPair());
  bridge_->parameters()->setPortName(portA_);
  startPeer("23456789");
  const QJsonObject r = peerResult(runTicks(60, true));
  int writes = 0;
  for (const QJsonValue& v : r["messages"].toArray()) {
    const QString msg = v.toString();
    if (msg.mid(2, 2) != "54") continue;
    ++writes;
    EXPECT_EQ(msg.mid(2), QStringLiteral("5409785634120000010132"));
  }
  EXPECT_GE(writes, 15);
  EXPECT_LE(writes, 20);
  // socat gone: the port error empties "port" and the monitor shows "None".
  pty_.socat.terminate();
  ASSERT_TRUE(pty_.socat.waitForFinished(5000));
  runTicksUntil([&] { return !bridge_->parameters()->isOpen(); }, 1);
  EXPECT_FALSE(bridge_->parameters()->isOpen());
  EXPECT_TRUE(bridge_->parameters()->portName().isEmpty());
  EXPECT_FALSE(bridge_->parameters()->errorString().isEmpty());
  QSettings s(QStringLiteral("Korvan model"), QCoreApplication::applicationName());
  EXPECT_TRUE(s.value("Serial/port").toString().isEmpty());
}

TEST_F(BusBridge, SimulatedReceiversAnswerWithoutAPort) {
  deviceSettings.addDevice(0xFF00FF00);
  deviceSettings.addDevice(0x11111111);
  deviceSettings.addDevice(0x99009900);
  // One poll a 500 ms cycle: until each has answered.
  runTicksUntil(
      [] {
        for (uint32_t id : {0xFF00FF00u, 0x11111111u, 0x99009900u}) {
          const Device* d = deviceSettings.getDeviceById(id);
          if (!d || d->state != DEVICE_ACTIVE) return false;
        }
        return true;
      },
      1, 3000);
  struct Want {
    uint32_t id;
    const char* name;
    uint16_t hw;
    uint8_t ports, verL, verH, features;
  };
  for (const Want& w : {Want{0xFF00FF00, "Dulm Zeta", 1653, 4, 0, 0, 0}, Want{0x11111111, "Wemp Zeta", 1697, 6, 1, 1, 5},
                        Want{0x99009900, "Tiv6", 1697, 6, 0, 0, 0}}) {
    const Device* d = deviceSettings.getDeviceById(w.id);
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(d->name, w.name);
    EXPECT_EQ(d->hw, w.hw);
    EXPECT_EQ(d->cntExt, w.ports);
    EXPECT_EQ(d->verL, w.verL);
    EXPECT_EQ(d->verH, w.verH);
    EXPECT_EQ(d->features, w.features);
    EXPECT_EQ(d->state, DEVICE_ACTIVE);
  }
}

TEST_F(BusBridge, SimulatedAnswersTable) {
  struct Case {
    const char* what;
    QByteArray request;
    QByteArray answer;  // empty: not simulated
  };
  const QByteArray id = "11111111";
  const std::vector<Case> cases = {
      {"read of two items", "07570a" + id + "100002" "200001",
       "07570e" + id + "00" "1000020000" "20000100"},
      {"read with a cut item", "075708" + id + "100002" "20", "07570a" + id + "00" "1000020000"},
      {"write mode 4", "0954" "07" "00990099" "04" "0100", ""},
      {"write mode 1", "0954" "07" "00990099" "01" "0100", "0954" "07" "00990099" "00" "0100"},
      {"poll of an unknown small id", "0a5005" "34120000" "00", ""},
      {"list", "0b61" "04" + id, "0b6412" "01" "64000000" + QByteArray("Filename1.txt").toHex() + "00"},
      {"read file", "0c62" "12" + id + QByteArray("Filename1.txt").toHex() + "00",
       "0c6415" "01" + QByteArray(20, 'A').toHex()},
  };
  for (const Case& c : cases) {
    const QByteArray req = QByteArray::fromHex(c.request);
    const bool answered = bridge_->simulate(reinterpret_cast<const uint8_t*>(req.constData()), uint8_t(req.size()));
    EXPECT_EQ(answered, !c.answer.isEmpty()) << c.what;
  }
  // Read answers are stored in the ring only for a waiting request: check the bytes directly.
  const QByteArray read = QByteArray::fromHex("07570a" + id + "100002" "200001");
  ASSERT_TRUE(deviceSettings.addBuffer(reinterpret_cast<const uint8_t*>(read.constData()), uint8_t(read.size()), 15));
  bridge_->simulate(reinterpret_cast<const uint8_t*>(read.constData()), uint8_t(read.size()));
  uint8_t data[30], length = 0, mode = 9;
  ASSERT_TRUE(deviceSettings.getResponse('W', 0x11111111, data, &length, &mode));
  EXPECT_EQ(hexOf(data, length), QByteArray("1000020000" "20000100"));
}

// The receiver with a file system sends each listed file with as many bytes as its listing
// announces, so a download of it completes.
TEST_F(BusBridge, SimulatedReceiverFilesDownloadAsLongAsListed) {
  const uint32_t id = 0x11111111;
  deviceSettings.addDevice(id);
  runTicksUntil([&] { return deviceSettings.getDeviceById(id)->state == DEVICE_ACTIVE; }, 1, 3000);
  ASSERT_EQ(deviceSettings.getDeviceById(id)->state, DEVICE_ACTIVE);
  struct Case {
    const char* name;
    long size;
  };
  for (const Case& c : {Case{"Filename1.txt", 100}, Case{"File2.bin", 1000}}) {
    SCOPED_TRACE(c.name);
    DeviceFTP ftp(config.getModel(), &deviceSettings);
    ASSERT_EQ(ftp.receiveFile(c.name, c.name, id, int32_t(c.size)), 0);
    uint8_t op = 0;
    for (int tick = 0; tick < 3000; ++tick) {
      runTicks(1);
      ftp.updateDeviceFTP(20);
      if (ftp.state() == DeviceFTP::ST_ERROR || ftp.operationFinished(&op)) break;
    }
    ASSERT_NE(ftp.state(), DeviceFTP::ST_ERROR);
    ASSERT_TRUE(ftp.operationFinished(&op));
    FILE* f = nullptr;
    ASSERT_EQ(openFileRead(c.name, &f), 0);
    EXPECT_EQ(fSize(&f), c.size);
    closeFile(&f);
  }
}

}  // namespace
