// marlet-sim with buspeer.py as a register device on the other end of a socat pty pair: the
// peer's description seeded as "./Devices/Peer device.jsn", the program launched, and the
// Device Explorer opened from the main menu's F5 with the peer listed.
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <gtest/gtest.h>

#include "emulatorrun.h"
#include "ptypair.h"

namespace marlet_peer {

const QByteArray kSettings = "{\"version\":\"4.24\",\"language\":\"en\",\"fast-Start\":1}";
// A row of the list: the row, its name, its online mark and its link mark.
constexpr int kRowComponents = 4;

// The program launched with the peer polled, up to the main page. Fatal failures end the
// caller's test (check HasFatalFailure after the call).
inline void launchWithPeer(Emulator& emu, PtyPair& pty, QProcess& peer, const QByteArray& description,
                           const QStringList& options = {}) {
  ASSERT_TRUE(pty.start());
  QSettings(emu.home() + "/Korvan model/marlet-sim.conf", QSettings::IniFormat).setValue("Serial/port", pty.link);
  emu.setSeed([description](const QString& data) {
    QDir().mkpath(data + "/Devices");
    QFile f(data + "/Devices/Peer device.jsn");
    if (f.open(QIODevice::WriteOnly)) f.write(description);
  });
  peer.start(KORVAN_TEST_PYTHON, QStringList{QStringLiteral(KORVAN_EMULATOR_TEST_DATA "/buspeer.py"), "peer", pty.peer, "600",
                                    "23456789", "regs"} + options + QStringList{"stop"});
  ASSERT_TRUE(peer.waitForStarted(5000));
  ASSERT_EQ(peerLine(peer, Emulator::kWaitMs), "ready") << "the peer did not open its end";
  ASSERT_TRUE(emu.launch(kSettings)) << "the emulator did not come up";
  ASSERT_EQ(peerLine(peer, Emulator::kWaitMs), "polled") << "the device was never polled";
  ASSERT_TRUE(emu.waitForFormOtherThan("FormLoad", Emulator::kStartMs));
  if (emu.formClass() == "FormModelType") { ASSERT_TRUE(emu.waitForStatusGone() && emu.key("Escape")); }
  ASSERT_TRUE(emu.waitForForm("FormMainPage"));
}

// launchWithPeer, then MENU and F5: the list holds the frame, the model's receiver, the peer
// and the closing link.
inline void openExplorerWithPeer(Emulator& emu, PtyPair& pty, QProcess& peer, const QByteArray& description,
                                 const QStringList& options = {}) {
  launchWithPeer(emu, pty, peer, description, options);
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(emu.key("space"));
  ASSERT_TRUE(emu.waitForForm("FormMainMenu"));
  ASSERT_TRUE(emu.key("5"));
  ASSERT_TRUE(emu.waitForForm("FormDevices"));
  ASSERT_TRUE(emu.waitForComponentsOver(1 + 2 * kRowComponents)) << "the peer is not listed";
}

// ENTER on the peer's row (the receiver's and the peer's rows come in the order the table took
// them; the receiver has no configuration; Up moves to the next row in this generation).
inline void enterPeerPages(Emulator& emu) {
  const auto opened = [&] { return emu.status().startsWith("Unable") || emu.formClass() == "FormDeviceEdit"; };
  ASSERT_TRUE(emu.key("Return"));
  ASSERT_TRUE(Emulator::waitUntil(opened, Emulator::kWaitMs));
  if (emu.formClass() != "FormDeviceEdit") {
    ASSERT_EQ(emu.formClass(), "FormDevices");
    ASSERT_TRUE(emu.key("Up"));
    ASSERT_TRUE(emu.key("Return"));
  }
  ASSERT_TRUE(emu.waitForForm("FormDeviceEdit"));
}

}  // namespace marlet_peer
