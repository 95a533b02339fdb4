// The bus bridge's joystick and X-Plane link against real peers: SDL's virtual joysticks in this
// process with the frames read by the Python device on a socat pty; the X-Plane side a Python
// UDP socket on 127.0.0.1.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QUdpSocket>

#include <SDL.h>

#include "busbridgefixture.h"
#include "korvan/busframes.h"
#include "sdljoystick.h"
#include "xsim.h"

namespace {

const QString kXPlanePeer = QStringLiteral(KORVAN_EMULATOR_TEST_DATA "/xplanepeer.py");

// A free UDP port on the loopback address at the time of the call.
int freeUdpPort() {
  QUdpSocket s;
  if (!s.bind(QHostAddress::LocalHost, 0)) return 0;
  return s.localPort();
}

class BridgeLinks : public BusBridgeFixture {
protected:
  void TearDown() override {
    for (SDL_Joystick* j : held_) SDL_JoystickClose(j);
    held_.clear();
    BusBridgeFixture::TearDown();
    if (SDL_WasInit(SDL_INIT_JOYSTICK)) SDL_Quit();
  }

  // Attaches a virtual joystick and keeps a handle of ours to move its axes; its device index.
  int attach(const char* name, int axes, Uint16 product) {
    if (SDL_Init(SDL_INIT_JOYSTICK) != 0) return -1;
    SDL_VirtualJoystickDesc d;
    SDL_zero(d);
    d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    d.naxes = Uint16(axes);
    d.nbuttons = 2;
    d.nhats = 1;
    d.vendor_id = 0x1209;
    d.product_id = product;
    d.name = name;
    const int index = SDL_JoystickAttachVirtualEx(&d);
    if (index < 0) return -1;
    SDL_Joystick* j = SDL_JoystickOpen(index);
    if (!j) return -1;
    held_.push_back(j);
    return index;
  }

  // The bridge again, reading the settings the test has just written.
  void restartBridge() {
    bridge_.reset();
    bridge_.reset(new DeviceSimulate());
  }

  void setSimSettings(bool on, int rx, int tx) {
    QSettings s(QStringLiteral("Korvan model"), QCoreApplication::applicationName());
    s.beginGroup("Serial");
    s.setValue("sim", on);
    s.setValue("simAddr", "127.0.0.1");
    s.setValue("simPortRx", rx);
    s.setValue("simPortTx", tx);
  }

  std::vector<SDL_Joystick*> held_;
};

TEST_F(BridgeLinks, NoJoystickKeepsTheIdleBlock) {
  runTicks(3);
  EXPECT_FALSE(bridge_->joystick()->isOpen());
  uint16_t values[korvan::busframe::kJoystickChannels];
  ASSERT_EQ(bridge_->channelValues(values), korvan::busframe::kIdleChannels);
  EXPECT_EQ(values[0], 12000);
  EXPECT_EQ(values[1], 12000);
}

TEST_F(BridgeLinks, KorvanJoystickIsPreferredAndItsAxesReachThePeer) {
  ASSERT_GE(attach("Gamepad of another maker", 2, 0x0001), 0) << SDL_GetError();
  ASSERT_GE(attach("kORVAN tx as joystick", 6, 0x0002), 0) << SDL_GetError();
  const Sint16 axes[6] = {-32768, -1, 0, 1, 32767, 16383};
  for (int a = 0; a < 6; ++a) ASSERT_EQ(SDL_JoystickSetVirtualAxis(held_[1], a, axes[a]), 0);
  ASSERT_TRUE(startPtyPair());
  bridge_->parameters()->setPortName(portA_);
  startPeer("12345678", {"drain"});
  const QJsonObject r = peerResult(runTicks(40));
  EXPECT_EQ(countBusDebug("Set joystick kORVAN tx as joystick"), 1);
  EXPECT_EQ(r["bad"].toInt(), 0);
  EXPECT_EQ(r["length"].toInt(), 0x38);
  const QJsonArray ch = r["channels"].toArray();
  ASSERT_EQ(ch.size(), 24);
  const int want[6] = {8000, 12000, 12000, 12000, 16000, 13999};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(ch[i].toInt(), want[i]) << "axis " << i;
  for (int i = 6; i < 24; ++i) EXPECT_EQ(ch[i].toInt(), 12000) << "slot " << i;
}

// Without a controller the bridge looks for one a few times a second: a pad plugged in after
// ticks without one is chosen within half a second of ticks, and only once.
TEST_F(BridgeLinks, AJoystickPluggedInLaterIsChosen) {
  runTicks(3);
  ASSERT_FALSE(bridge_->joystick()->isOpen());
  ASSERT_GE(attach("Late pad", 2, 0x0031), 0) << SDL_GetError();
  const int ticks = runTicksUntil([this] { return bridge_->joystick()->isOpen(); }, 1, 100);
  ASSERT_TRUE(bridge_->joystick()->isOpen());
  EXPECT_LE(ticks, DeviceSimulate::kIdleJoystickMs / 20 + 1);
  EXPECT_EQ(bridge_->joystick()->current.name, QStringLiteral("Late pad"));
  runTicks(30);
  EXPECT_EQ(countBusDebug("Set joystick Late pad"), 1);
}

TEST_F(BridgeLinks, UnpluggedJoystickIsDroppedAndAnotherChosen) {
  const int first = attach("Pad one", 3, 0x0011);
  ASSERT_GE(first, 0) << SDL_GetError();
  ASSERT_GE(attach("Pad two", 4, 0x0012), 0) << SDL_GetError();
  ASSERT_EQ(SDL_JoystickSetVirtualAxis(held_[0], 0, 32767), 0);
  runTicks(2);
  // Neither is a Korvan transmitter: the first listed one.
  ASSERT_TRUE(bridge_->joystick()->isOpen());
  EXPECT_EQ(bridge_->joystick()->current.name, QStringLiteral("Pad one"));
  uint16_t values[korvan::busframe::kJoystickChannels];
  ASSERT_EQ(bridge_->channelValues(values), 24);
  EXPECT_EQ(values[0], 16000);
  // Unplugged: the next poll drops it, the tick after chooses the remaining pad.
  SDL_JoystickClose(held_[0]);
  held_.erase(held_.begin());
  ASSERT_EQ(SDL_JoystickDetachVirtual(first), 0);
  EXPECT_TRUE(bridge_->joystick()->processEvent().isEmpty());
  EXPECT_FALSE(bridge_->joystick()->isOpen());
  runTicks(1);
  ASSERT_TRUE(bridge_->joystick()->isOpen());
  EXPECT_EQ(bridge_->joystick()->current.name, QStringLiteral("Pad two"));
  EXPECT_EQ(bridge_->joystick()->getCurrentAxes().size(), 4);
  EXPECT_EQ(countBusDebug("Set joystick Pad two"), 1);
}

TEST_F(BridgeLinks, ReaderWithAnUnknownGuidOpensNothing) {
  ASSERT_GE(attach("Pad", 2, 0x0021), 0) << SDL_GetError();
  SDLJoystick::Options o;
  o.listMissingChoice = false;
  o.dropDetached = true;
  SDLJoystick reader(o, nullptr);
  const JoystickVector list = reader.scan();
  ASSERT_EQ(list.size(), 1);
  // One entry per axis before the first poll.
  EXPECT_EQ(list[0].axes.size(), 2);
  reader.setJoystick(QStringLiteral("00000000000000000000000000000000"));
  EXPECT_FALSE(reader.isOpen());
  EXPECT_TRUE(reader.processEvent().isEmpty());
  // Repeated scans close what the previous one opened and still find the device.
  for (int i = 0; i < 5; ++i) ASSERT_EQ(reader.scan().size(), 1);
  reader.setJoystick(list[0].guid);
  EXPECT_TRUE(reader.isOpen());
}

// SDL's joystick state is the process's: a reader that never scanned (another program part's,
// on another thread) leaves the one that did with SDL running when it goes, and polls nothing.
TEST_F(BridgeLinks, AReaderThatNeverScannedLeavesSdlToTheOneThatDid) {
  ASSERT_GE(attach("Pad", 2, 0x0021), 0) << SDL_GetError();
  SDLJoystick reader;
  ASSERT_GE(reader.scan().size(), 1);
  {
    SDLJoystick other;
    EXPECT_TRUE(other.processEvent().isEmpty());
  }
  EXPECT_GE(reader.connectedCount(), 1) << "SDL was shut down under the reader that started it";
  reader.setJoystick(reader.scan().value(0).guid);
  EXPECT_TRUE(reader.isOpen());
}

TEST_F(BridgeLinks, XPlaneRecordsEveryByteAndReceivedDatagramsChecked) {
  const int peerPort = freeUdpPort();
  const int ourPort = freeUdpPort();
  ASSERT_NE(peerPort, 0);
  ASSERT_NE(ourPort, peerPort);
  setSimSettings(true, ourPort, peerPort);
  restartBridge();
  Model* m = config.getModel();
  struct Fn {
    int16_t code;
    int16_t output;
  };
  for (const Fn& f : {Fn{FUNC_AILERON, 2000}, Fn{FUNC_ELEVATOR, -1000}, Fn{FUNC_RUDDER, 400}, Fn{FUNC_THROTTLE, 3200}}) {
    ModelFunction* fn = m->getFunctionById(f.code);
    if (!fn) {
      ModelFunction added;
      added.code = f.code;
      ASSERT_GE(m->addFunction(added), 0);
      fn = m->getFunctionById(f.code);
    }
    ASSERT_NE(fn, nullptr);
    fn->output = f.output;
  }
  // The peer collects until it is told to stop.
  QProcess peer;
  peer.start(KORVAN_TEST_PYTHON, {kXPlanePeer, QString::number(peerPort), QString::number(ourPort), "stop"});
  ASSERT_TRUE(peer.waitForStarted(5000));
  ASSERT_EQ(peerLine(peer, 120000), QByteArray("ready"));  // python3 starts slowly on a loaded machine
  QElapsedTimer ran;
  ran.start();
  // A second of ticks at least, and until the peer, answering the first datagram, has sent its
  // four; the tick after that takes in all of them (they wait in our socket by then).
  QByteArray sent;
  runTicksUntil(
      [&] {
        peer.waitForReadyRead(0);
        if (peer.canReadLine()) sent = peer.readLine().trimmed();
        return !sent.isEmpty();
      },
      50);
  ASSERT_EQ(sent, QByteArray("sent"));
  runTicks(1);
  const qint64 ranMs = ran.elapsed();
  peer.write("stop\n");
  ASSERT_TRUE(processEnded(peer, 120000));
  const QJsonObject r = QJsonDocument::fromJson(peer.readAllStandardOutput().trimmed()).object();
  ASSERT_FALSE(r.isEmpty());
  EXPECT_EQ(r["bad"].toInt(), 0);
  EXPECT_EQ(r["sizes"].toArray(), QJsonArray{41});
  // Two datagrams a sending, sendings at least 50 ms apart (a tick is 20 ms): about 40 in the
  // second of ticks, never more than the time allows.
  EXPECT_GE(r["count"].toInt(), 2 * 10);
  EXPECT_LE(r["count"].toInt(), 2 * (ranMs / 50 + 1));
  const QJsonObject rec = r["records"].toObject();
  const std::vector<double> controls = {11, -0.25, 0.5, 0.1, -999, 0.1, -999, -999, -999};
  const std::vector<double> throttle = {25, 0.8, 0.8, 0.8, 0.8, -999, -999, -999, -999};
  const QJsonArray got11 = rec["11"].toArray(), got25 = rec["25"].toArray();
  ASSERT_EQ(got11.size(), 9);
  ASSERT_EQ(got25.size(), 9);
  for (int i = 0; i < 9; ++i) {
    EXPECT_FLOAT_EQ(float(got11[i].toDouble()), float(controls[size_t(i)])) << "record 11 field " << i;
    EXPECT_FLOAT_EQ(float(got25[i].toDouble()), float(throttle[size_t(i)])) << "record 25 field " << i;
  }
  // The peer's good datagram is accepted, the short one logged, the other two dropped silently.
  EXPECT_EQ(bridge_->simulator()->acceptedCount(), 1);
  EXPECT_TRUE(bridge_->simulator()->isReceiving());
  EXPECT_EQ(countBusDebug("incorrect length of UDP packet: 70"), 1);
  EXPECT_EQ(countBusDebug("incorrect length of UDP packet: "), 1);
  EXPECT_EQ(countBusDebug("Please start X-Plane 10 manually"), 1);
}

TEST_F(BridgeLinks, XPlaneNegativeThrottleIsSentAsZero) {
  QUdpSocket listener;
  ASSERT_TRUE(listener.bind(QHostAddress::LocalHost, 0));
  XSim link("127.0.0.1", freeUdpPort(), listener.localPort(), true);
  link.setActuators(0, 0, 0, -0.6f);
  QThread::msleep(60);
  link.updateSim();
  QByteArray last;
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < 120000) {  // a bound for a loaded machine
    listener.waitForReadyRead(100);
    while (listener.hasPendingDatagrams()) {
      QByteArray d(int(listener.pendingDatagramSize()), '\0');
      listener.readDatagram(d.data(), d.size());
      last = d;
    }
    if (last.size() == XSim::kDatagramSize && last[5] == 25) break;
  }
  ASSERT_EQ(last.size(), XSim::kDatagramSize);
  ASSERT_EQ(last.left(9).toHex(), QByteArray("444154413019000000"));
  // 0.0f four times, then -999.0f (0xC479C000) four times.
  EXPECT_EQ(last.mid(9).toHex(), QByteArray(32, '0') + QByteArray("00c079c4").repeated(4));
}

TEST_F(BridgeLinks, XPlaneSwitchedOffSendsNothing) {
  QUdpSocket listener;
  ASSERT_TRUE(listener.bind(QHostAddress::LocalHost, 0));
  const int ourPort = freeUdpPort();
  setSimSettings(false, ourPort, listener.localPort());
  restartBridge();
  EXPECT_FALSE(bridge_->simulator()->isEnabled());
  // Ticks over several of the link's sending periods (one sending at most every 50 ms).
  QElapsedTimer ran;
  ran.start();
  runTicksUntil([&] { return ran.elapsed() > 10 * 50; }, 2);
  EXPECT_EQ(countBusDebug("Please start X-Plane"), 0);
  // Nothing listens on the receiving port either.
  {
    QUdpSocket receiving;
    EXPECT_TRUE(receiving.bind(QHostAddress::LocalHost, quint16(ourPort)));
  }
  // The link switched on sends its controls (an aileron of 2000 is 0.5): its first datagram is
  // the first the listener gets, so none came from the link while it was off.
  Model* m = config.getModel();
  ModelFunction* aileron = m->getFunctionById(FUNC_AILERON);
  if (!aileron) {
    ModelFunction added;
    added.code = FUNC_AILERON;
    ASSERT_GE(m->addFunction(added), 0);
    aileron = m->getFunctionById(FUNC_AILERON);
  }
  ASSERT_NE(aileron, nullptr);
  aileron->output = 2000;
  setSimSettings(true, ourPort, listener.localPort());
  restartBridge();
  ASSERT_TRUE(bridge_->simulator()->isEnabled());
  runTicksUntil(
      [&] {
        listener.waitForReadyRead(0);
        return listener.hasPendingDatagrams();
      },
      1);
  ASSERT_TRUE(listener.hasPendingDatagrams());
  QByteArray first(int(listener.pendingDatagramSize()), '\0');
  listener.readDatagram(first.data(), first.size());
  ASSERT_EQ(first.size(), XSim::kDatagramSize);
  // Record 11, the controls: elevator, then the aileron's 0.5 (0x3F000000).
  EXPECT_EQ(first.left(9).toHex(), QByteArray("44415441300b000000"));
  EXPECT_EQ(first.mid(13, 4).toHex(), QByteArray("0000003f"));
  EXPECT_EQ(countBusDebug("Please start X-Plane"), 1);
}

}  // namespace
