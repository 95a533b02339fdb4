// Servo telemetry from a real peer: a Python device on a socat pty pair announces itself and
// reports its servo ('j'); the bus bridge parks the reports, the model runtime feeds them to
// the decoder, the selection form lists the device by the name the table learnt, decodes its
// values by "./Devices/TELEM.jsn" and stores the chosen one in a slot that the main screen and
// the telemetry lists read.
#include <fcntl.h>
#include <unistd.h>

#include <QDeadlineTimer>

#include "busbridgefixture.h"
#include "korvan/busframes.h"
#include "devices/formiqstelemetry.h"
#include "devices/iqstelemetry.h"
#include "driver_display.h"
#include "firmwarethread.h"
#include "hal/framebuffer.h"
#include "hal/hal.h"
#include "runtime/locale.h"
#include "telemetry/telemetry.h"
#include "ui/display.h"
#include "system/formmainpage.h"
#include "ui/formmanager.h"
#include "ui/label.h"
#include "ui/row.h"

namespace {

const char kServoDescription[] = R"([
  {"Type": "Lang", "Data": ["en"]},
  {"Type": "Telem", "Protocol": 7, "Name": "Gear servo", "Data": [
    {"addr": 0, "size": 2, "decimals": 1, "label": "Angle", "unit": "deg"},
    {"addr": 2, "size": 1, "label": "Load", "unit": "%"},
    {"addr": 3, "size": 4, "label": "Cycles", "unit": "n"}]}
])";

class ServoBus : public BusBridgeFixture {
protected:
  void SetUp() override {
    BusBridgeFixture::SetUp();
    prepareFirmwareMemory();
    FormManager::instance()->reset();
    resetModelGlobals();
    locale.reset();
    iqstelemetrydb.setDiscoveryState(IQS_NORMAL);
    iqs::resetSampleCounter();
  }
  void TearDown() override {
    if (servo_.state() != QProcess::NotRunning) {
      servo_.kill();
      servo_.waitForFinished(3000);
    }
    iqstelemetrydb.setDiscoveryState(IQS_NORMAL);
    FormManager::instance()->reset();
    BusBridgeFixture::TearDown();
  }
  void startServo(double seconds, const QStringList& report) {
    servo_.start(KORVAN_TEST_PYTHON, QStringList{KORVAN_EMULATOR_TEST_DATA "/servopeer.py", portB_, QString::number(seconds)} +
                                report);
    ASSERT_TRUE(servo_.waitForStarted(5000));
    // python3 may take long to start on a loaded machine.
    ASSERT_EQ(peerLine(servo_, 120000), QByteArray("ready"));
  }
  // Firmware ticks of 20 ms: the bridge, then the model runtime's decoder feed and the form's
  // timer, until `done` holds; false when it never did within `limit` ticks (the peer is a
  // separate process: on a loaded machine its reports may take many ticks).
  template <typename Done>
  bool tickUntil(Form* form, Done done, int limit = 6000) {
    Model* m = config.getModel();
    for (int i = 0; i < limit; ++i) {
      bridge_->run(20);
      m->checkIQSTelemetry(20);
      if (form) form->timerCallback();
      if (done()) return true;
      QThread::msleep(20);
    }
    return false;
  }
  static std::string cell(Frame* list, int row, int column) {
    Row* r = static_cast<Row*>(list->getComponent(row));
    if (!r || column >= r->childCount) return "<none>";
    Label* l = dynamic_cast<Label*>(r->children[column]);
    return l ? std::string(l->text.data, l->text.length) : "<not a label>";
  }
  QProcess servo_;
};

TEST_F(ServoBus, ReportsOfARealDeviceAreListedDecodedAndReachASlot) {
  ASSERT_TRUE(QDir().mkpath("Devices"));
  {
    QFile f("Devices/TELEM.jsn");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kServoDescription);
  }
  ASSERT_TRUE(startPtyPair());
  bridge_->parameters()->setPortName(portA_);
  // Pin 3, protocol 7, no status bits: angle -12.5, load 42 %, 70000 cycles.
  startServo(600.0, {"0a0b0c0d", "3", "7", "00", "83ff2a70110100"});
  Model* m = config.getModel();
  // The device announced first: on a loaded machine its first reports may come before its
  // announcement is taken, and a list built then names no device.
  ASSERT_TRUE(tickUntil(nullptr, [] { return deviceSettings.getDeviceById(0x0a0b0c0d) != nullptr; }));

  FormIQSTelemetry form(m, 0);
  ASSERT_EQ(iqstelemetrydb.state, IQS_LIST_DEVICES);
  // The sample device has no description here: only the peer is listed, by its table name.
  ASSERT_TRUE(tickUntil(&form, [&] { return form.list->componentCount() > 0; }));
  ASSERT_EQ(form.list->componentCount(), 1);
  EXPECT_EQ(cell(form.list, 0, 0), "Gear: 3");
  EXPECT_EQ(cell(form.list, 0, 1), "Gear servo  >>");

  form.list->setFocus(true, 0);
  ASSERT_TRUE(form.buttonClicked(BUTTON_ENTER, 1));
  ASSERT_TRUE(tickUntil(&form, [&] { return form.list->componentCount() == 4; }));
  EXPECT_EQ(cell(form.list, 1, 2), "-12.5");
  EXPECT_EQ(cell(form.list, 2, 2), "42");
  EXPECT_EQ(cell(form.list, 3, 2), "70000");

  form.list->setFocus(true, 2);
  FormManager::instance()->closeRequested = 0;
  ASSERT_TRUE(form.buttonClicked(BUTTON_ENTER, 1));
  EXPECT_EQ(FormManager::instance()->closeRequested, 1);
  const IQSParam* slot = m->getIQSTelemetryParam(0);
  EXPECT_FALSE(slot->inUse()) << "stored from the decoder, not yet refreshed";
  ASSERT_TRUE(tickUntil(nullptr, [&] { return slot->inUse() && slot->age == 0; }));
  servo_.kill();
  servo_.waitForFinished(3000);

  EXPECT_EQ(slot->deviceId, 0x0a0b0c0du);
  EXPECT_EQ(slot->param, 3);
  EXPECT_EQ(slot->selector2, 7);
  EXPECT_EQ(slot->valueOffset, 2);
  EXPECT_STREQ(slot->label, "Load");
  EXPECT_EQ(slot->getValue(), 42);

  // Further reports keep the chosen value fresh, as the main screen, the telemetry lists and
  // the voice output read it (slot 1 is the inner device 14, value 1).
  const Telemetry t = m->getInnerTelemetry(14, 1);
  EXPECT_STREQ(t.label, "Load");
  EXPECT_STREQ(t.unit, "%");

  // The main screen's device value item draws the slot once a report has refreshed it.
  DisplayDriver driver;
  FormMainPage page;
  m->stateWord = 4;
  auto drawn = [&] {
    const int bytes = hal::kScreenStride * 80;
    LCD_Clear(0x00FFFFFF);
    LCD_SwitchLayer();
    const std::vector<uint8_t> blank(LCD_CurrentFrameBuffer(), LCD_CurrentFrameBuffer() + bytes);
    DisplayAdapter surface;
    surface.setDimensions(0, 0, 240, 80);
    page.printIQSTelemetry(&surface, 1, false);
    LCD_SwitchLayer();
    const uint8_t* fb = LCD_CurrentFrameBuffer();
    int n = 0;
    for (int i = 0; i < bytes; ++i) n += fb[i] != blank[size_t(i)];
    return n;
  };
  EXPECT_GT(drawn(), 50) << "the caption and value are drawn";
  m->setIQSTelemetryParam(0, IQSParam());
  EXPECT_EQ(drawn(), 0) << "an empty slot draws nothing";
}

// The device stays on the bus: every scan, not only the first, gets its announcement (a table
// that was reset finds it again).
TEST_F(ServoBus, ThePeerAnswersEveryScan) {
  using namespace korvan::busframe;
  ASSERT_TRUE(startPtyPair());
  startServo(600.0, {"0a0b0c0d", "3", "7", "00", "00"});
  const int fd = ::open(portA_.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_GE(fd, 0);
  FrameReader reader;
  for (const uint8_t seq : {uint8_t(9), uint8_t(10), uint8_t(11)}) {
    const uint8_t scan[3] = {seq, '@', 0};
    const uint16_t channels[2] = {kChannelCentre, kChannelCentre};
    uint8_t out[kMaxWrite];
    const int n = buildMasterWrite(out, channels, 2, scan, 3);
    ASSERT_EQ(::write(fd, out, size_t(n)), n);
    bool answered = false;
    QDeadlineTimer deadline(60000);
    while (!answered && !deadline.hasExpired()) {
      uint8_t in[256];
      const ssize_t got = ::read(fd, in, sizeof in);
      if (got <= 0) {
        QThread::msleep(5);
        continue;
      }
      for (ssize_t i = 0; i < got && !answered; ++i) {
        if (reader.feed(in[i]) != FrameReader::Result::Packet) continue;
        const uint8_t* p = reader.packet();
        answered = reader.packetSize() >= 7 && p[0] == seq && p[1] == '@' && p[3] == 0x0d && p[6] == 0x0a;
      }
    }
    EXPECT_TRUE(answered) << "scan " << int(seq);
  }
  ::close(fd);
}

}  // namespace
