// A device's configuration page over the real bus bridge: the Python device with register
// memory on the far end of a socat pty pair announces itself, its registers are read in one
// request of two runs, and an edit on the page is written to it and read back.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QThread>

#include "busbridgefixture.h"
#include "devices/devices.h"
#include "devices/formdeviceedit.h"
#include "model/model.h"
#include "runtime/config.h"
#include "ui/intbox.h"

namespace {

using DevicePagesBus = BusBridgeFixture;

constexpr uint32_t kPeerId = 0x12345678;

const char kPeerDescription[] =
    "[{\"Type\": \"Params\", \"HW\": 258, \"Protocol\": 1, \"Name\": \"Peer set-up\", \"Data\": [\n"
    "  {\"paramId\": 1, \"addr\": 16, \"size\": 2, \"spec\": \"RW\"},\n"
    "  {\"paramId\": 2, \"addr\": 18, \"size\": 1, \"spec\": \"RW\"},\n"
    "  {\"paramId\": 3, \"addr\": 32, \"size\": 4, \"spec\": \"RW\"}]},\n"
    " {\"Type\": \"Page\", \"HW\": 258, \"Protocol\": 1, \"pageId\": 1, \"Data\": [\n"
    "  {\"itemType\": \"int\", \"paramId\": 1, \"min\": -1000, \"max\": 1000},\n"
    "  {\"itemType\": \"int\", \"paramId\": 2, \"min\": 0, \"max\": 100},\n"
    "  {\"itemType\": \"int\", \"paramId\": 3, \"min\": 0, \"max\": 100000}]}]\n";

TEST_F(DevicePagesBus, APageIsReadInTwoRunsAndAnEditIsWrittenAndReadBack) {
  QDir().mkpath(dir_.filePath("Devices"));
  QFile description(dir_.filePath("Devices/Peer device.jsn"));
  ASSERT_TRUE(description.open(QIODevice::WriteOnly));
  description.write(kPeerDescription);
  description.close();

  ASSERT_TRUE(startPtyPair());
  bridge_->parameters()->setPortName(portA_);
  // -10 at 16, 20 at 18, 70000 at 32.
  startPeer("12345678", {"regs", "mem=16:f6ff,18:14,32:70110100"});
  runTicksUntil([] { return deviceSettings.getDeviceState(kPeerId) == DEVICE_ACTIVE; }, 1);
  ASSERT_EQ(deviceSettings.getDeviceState(kPeerId), DEVICE_ACTIVE) << "the peer did not announce itself";

  FormDeviceEdit form(config.getModel(), &deviceSettings, kPeerId);
  ASSERT_EQ(form.components.count, 3u);
  auto tick = [&] {
    form.timerCallback();
    runTicks(1);
  };
  // The peer is a separate process: on a loaded machine its answers may take many ticks.
  constexpr int kMostTicks = 6000;
  for (int i = 0; i < kMostTicks && !form.isVisible(); ++i) tick();
  ASSERT_TRUE(form.isVisible()) << "the page was not read";
  EXPECT_EQ(static_cast<Intbox32*>(form.components[0])->value, -10);
  EXPECT_EQ(static_cast<Intbox32*>(form.components[1])->value, 20);
  EXPECT_EQ(static_cast<Intbox32*>(form.components[2])->value, 70000);

  static_cast<Intbox32*>(form.components[1])->setValue(25, false);
  const DevParam* edited = form.settings.getParamById(2);
  for (int i = 0; i < kMostTicks && (edited->flags & DevParam::CHANGED); ++i) tick();
  EXPECT_FALSE(edited->flags & DevParam::CHANGED) << "the write was not confirmed";
  EXPECT_TRUE(form.writesDone);

  const QJsonObject r = peerResult(ticks_);
  ASSERT_FALSE(r.isEmpty());
  QStringList reads, writes;
  for (const QJsonValue& v : r["messages"].toArray()) {
    const QString m = v.toString();
    if (m.mid(2, 2) == "57") reads << m.mid(2);
    if (m.mid(2, 2) == "54") writes << m.mid(2);
  }
  ASSERT_FALSE(reads.isEmpty());
  // (0x0010, 3) and (0x0020, 4): 13 answer bytes in one request.
  EXPECT_EQ(reads.first(), QStringLiteral("570a78563412100003200004"));
  ASSERT_FALSE(writes.isEmpty());
  // Mode 2, the one changed byte at 0x12.
  EXPECT_EQ(writes.first(), QStringLiteral("5409785634120212000119"));
  EXPECT_EQ(r["memory"].toObject()["18"].toInt(), 25);
  EXPECT_EQ(r["memory"].toObject()["16"].toInt(), 0xF6) << "untouched registers keep their bytes";
}

}  // namespace
