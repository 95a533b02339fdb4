// The language table editor in the real corvina-sim window under Xvfb: the Tools menu opens
// it, a key in its language box switches the running firmware's table (on the firmware thread),
// and "Save..." writes the table that the firmware then holds.
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QThread>
#include <gtest/gtest.h>

#include "emulatorrun.h"
#include "screenshot.h"

namespace {

// The first window whose name matches, waiting up to ms; empty when none showed.
QString langWindow(Emulator& emu, const QString& name, int ms) {
  QString id;
  Emulator::waitUntil(
      [&] {
        id = QString(xtool(emu.display(), "xdotool", {"search", "--onlyvisible", "--name", name}))
                 .trimmed()
                 .split('\n')
                 .first();
        return !id.isEmpty();
      },
      ms);
  return id;
}

}  // namespace

TEST(LanguageEditorEndToEnd, ToolsMenuLanguageSwitchAndSave) {
  Emulator emu;
  emu.setSeed([](const QString& data) {
    QDir().mkpath(data + "/Lang/de");
    QFile f(data + "/Lang/de/lang.jsn");
    if (f.open(QIODevice::WriteOnly)) f.write("[{\"id\":1,\"text\":\"Deutsch\"},{\"id\":9,\"text\":\"Ja\"}]");
  });
  ASSERT_TRUE(emu.start("{\"version\":\"6.04\",\"fast-Start\":0}")) << "the emulator did not come up";
  // File, then along the menu bar to Tools, whose first entry is active as it opens.
  emu.clickAt(15, 10);
  emu.hostKey("Right");
  emu.hostKey("Return");
  const QString editor = langWindow(emu, "^Frame$", Emulator::kWaitMs);
  ASSERT_FALSE(editor.isEmpty()) << "the language editor did not open (see " << emu.shot("lang-menu").toStdString() << ")";
  xtool(emu.display(), "xdotool", {"windowfocus", "--sync", editor});
  // The language box has the focus: "d" picks "de".
  emu.hostKey("d");
  const QString shot = emu.shot("lang-editor");
  EXPECT_FALSE(QImage(shot).isNull());

  // "Save..." is two tabs on; the file dialog takes a full path.
  emu.hostKey("Tab");
  emu.hostKey("Tab");
  emu.hostKey("space");
  const QString dialog = langWindow(emu, "Save json language file", Emulator::kWaitMs);
  ASSERT_FALSE(dialog.isEmpty()) << "no save dialog (see " << emu.shot("lang-nodialog").toStdString() << ")";
  xtool(emu.display(), "xdotool", {"windowfocus", "--sync", dialog});
  const QString target = emu.home() + "/saved-de.jsn";
  xtool(emu.display(), "xdotool", {"type", "--delay", "20", target});
  emu.hostKey("Return");
  Emulator::waitUntil([&] { return QFile::exists(target) && QFileInfo(target).size() > 0; }, Emulator::kWaitMs);
  QFile saved(target);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << "nothing saved (see " << emu.shot("lang-nosave").toStdString() << ")";
  const QByteArray text = saved.readAll();
  EXPECT_TRUE(text.startsWith("[\n  {\n    \"id\":1,\n    \"text\":\"Deutsch\"\n  },\n")) << text.left(200).toStdString();
  EXPECT_TRUE(text.contains("    \"id\":9,\n    \"text\":\"Ja\"\n")) << text.left(400).toStdString();
  EXPECT_TRUE(text.contains("    \"id\":10,\n    \"text\":\"No\"\n"));
  emu.keepLook("lang-saved");
}
