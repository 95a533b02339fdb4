// The File Browser of marlet-sim's applications menu in the real window: reached by keys as a
// user would, its "SD Card" row opens the card in the file picker, and leaving the picker
// returns to the explorer; a python3 device offering files over a socat pty pair is listed,
// and a file downloaded from it lands in "./Export" with the bus traced in "zeta.log".
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>

#include "emulatorrun.h"
#include "marletdevicepeer.h"

namespace marlet_explorer {

const QByteArray kSettings = "{\"version\":\"4.24\",\"language\":\"en\",\"fast-Start\":1}";

// MENU, the fifth row "Applications" (Up moves to the next row), its ninth row "File Browser".
void openFileBrowser(Emulator& emu) {
  for (const char* k : {"space", "Up", "Up", "Up", "Up", "Return"}) ASSERT_TRUE(emu.key(k)) << k;
  ASSERT_TRUE(emu.waitForForm("FormAppMenu"));
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(emu.key("Up"));
  ASSERT_TRUE(emu.key("Return"));
  ASSERT_TRUE(emu.waitForForm("FormExplorer"));
}

TEST(MarletExplorer, TheCardRowOpensThePickerAndLeavingItReturns) {
  Emulator emu(marletSim());
  ASSERT_TRUE(emu.launch(kSettings)) << "the emulator did not come up";
  ASSERT_TRUE(emu.waitForFormOtherThan("FormLoad", Emulator::kStartMs));
  if (emu.formClass() == "FormModelType") { ASSERT_TRUE(emu.waitForStatusGone() && emu.key("Escape")); }
  ASSERT_TRUE(emu.waitForForm("FormMainPage"));
  openFileBrowser(emu);
  if (HasFatalFailure()) return;
  emu.keepLook("explorer");

  // ENTER on "SD Card": the picker over the card, titled as the explorer.
  ASSERT_TRUE(emu.key("Return"));
  ASSERT_TRUE(emu.waitForForm("FormSelectFile"));
  EXPECT_TRUE(emu.form().endsWith("File Browser")) << emu.form().toStdString();
  emu.keepLook("explorer-card");
  ASSERT_TRUE(emu.key("Escape"));
  ASSERT_TRUE(emu.waitForForm("FormExplorer")) << "leaving the picker returns to the explorer";
  ASSERT_TRUE(emu.key("Escape"));
  ASSERT_TRUE(emu.waitForFormOtherThan("FormExplorer"));
}

TEST(MarletExplorer, AFileOfADeviceIsDownloadedIntoExport) {
  QByteArray served;
  for (int i = 0; i < 45; ++i) served.append(char('A' + i % 26));
  PtyPair pty;
  Emulator emu(marletSim());
  QProcess peer;
  marlet_peer::launchWithPeer(emu, pty, peer, "[]\n", {"files=log.txt:" + served.toHex()});
  if (HasFatalFailure()) return;
  openFileBrowser(emu);
  if (HasFatalFailure()) return;
  // "SD Card" and the peer's row (a row, its name, its mark, its link mark).
  ASSERT_TRUE(emu.waitForComponentsOver(1 + 1 + 4 - 1)) << "the device with files is not listed";
  ASSERT_TRUE(emu.key("Up"));
  ASSERT_TRUE(emu.key("Return"));
  ASSERT_TRUE(emu.waitForForm("FormFileTransferDialog"));
  ASSERT_TRUE(emu.waitForComponentsOver(1)) << "the listing did not come";
  // ENTER on the file asks, F5 says yes, F5 takes the offered path.
  ASSERT_TRUE(emu.key("Return"));
  ASSERT_TRUE(emu.waitForForm("FormYesNo"));
  ASSERT_TRUE(emu.key("5"));
  ASSERT_TRUE(emu.waitForForm("FormTextbox"));
  ASSERT_TRUE(emu.key("5"));
  const QString stored = emu.data() + "/Export/log.txt";
  const auto whole = [&] {
    QFile f(stored);
    return f.open(QIODevice::ReadOnly) && f.readAll() == served;
  };
  ASSERT_TRUE(Emulator::waitUntil(whole, Emulator::kWaitMs)) << "the served bytes did not arrive whole";
  // The bytes are on the card before the transfer's last step: ESC before the listing is back
  // is the running transfer's own question, not a way out of the dialog.
  ASSERT_TRUE(emu.waitForVisible()) << "the listing did not come back after the download";
  QFile file(stored);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256),
            QCryptographicHash::hash(served, QCryptographicHash::Sha256));
  ASSERT_TRUE(emu.key("Escape"));
  ASSERT_TRUE(emu.waitForForm("FormExplorer"));
  QFile trace(emu.data() + "/zeta.log");
  ASSERT_TRUE(trace.open(QIODevice::ReadOnly)) << "no bus trace";
  const QByteArray lines = trace.readAll();
  for (const char* m : {"LST ", "RDF ", "DAT ", "ACK "}) EXPECT_TRUE(lines.contains(m)) << m << "\n" << lines.left(2000).constData();

  peer.write("stop\n");
  ASSERT_TRUE(processEnded(peer, Emulator::kWaitMs));
}

}  // namespace marlet_explorer
