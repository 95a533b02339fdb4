// The main screen's quick-settings panel in the real corvina-sim window under Xvfb: F1 opens
// it, the volume is raised with the keys and F1 closes it; the settings file is then read back
// with Python's json module, key order included. Closing without a change leaves the file
// alone; a file with values out of range comes back clamped.
#include <sys/stat.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include "emulatorrun.h"
#include "pythonrun.h"
#include "screenshot.h"

namespace {

// The settings file's keys in file order and the values asked for, read by Python's json.
struct Read {
  QStringList keys;
  QStringList values;
};
Read readWithPython(const QString& file, const QStringList& wanted) {
  QStringList args{"-c",
                   "import json, sys, collections\n"
                   "d = json.load(open(sys.argv[1]), object_pairs_hook=collections.OrderedDict)\n"
                   "print(' '.join(d.keys()))\n"
                   "print(' '.join(str(d.get(k)) for k in sys.argv[2:]))\n",
                   file};
  args += wanted;
  const QStringList lines = pythonOutput(args).split('\n');
  Read r;
  if (lines.size() >= 2) {
    r.keys = lines[0].split(' ', Qt::SkipEmptyParts);
    r.values = lines[1].split(' ', Qt::SkipEmptyParts);
  }
  return r;
}

QByteArray shippedSettings() {
  QFile f(KORVAN_SHIPPED_CONFIG);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct stat fileStat(const QString& path) {
  struct stat st {};
  stat(path.toLocal8Bit().constData(), &st);
  return st;
}

}  // namespace

TEST(MainScreenEndToEnd, F1RaisesTheVolumeAndSavesInTheSettingsOrderOnlyAfterAChange) {
  const QByteArray shipped = shippedSettings();
  ASSERT_FALSE(shipped.isEmpty());
  Emulator emu;
  ASSERT_TRUE(emu.start(shipped)) << "the emulator did not come up";
  const Read before = readWithPython(emu.config(), {"sound-Volume"});
  ASSERT_EQ(before.values.size(), 1);
  const int volume = before.values[0].toInt();
  ASSERT_LT(volume, 16);

  // Open and close without a change: the file is not touched.
  const struct stat untouched = fileStat(emu.config());
  emu.key("1");
  emu.keepLook("mainscreen-panel");
  emu.key("1");
  const struct stat after = fileStat(emu.config());
  EXPECT_EQ(after.st_ino, untouched.st_ino);
  EXPECT_EQ(after.st_mtim.tv_sec, untouched.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, untouched.st_mtim.tv_nsec);

  // F1, Up twice to the volume, Enter, Up, Enter, F1.
  emu.key("1");
  for (const char* k : {"Up", "Up", "Return", "Up", "Return"}) emu.key(k);
  emu.keepLook("mainscreen-volume");
  emu.key("1");
  emu.keepLook("mainscreen-closed");
  Emulator::waitUntil(
      [&] { return readWithPython(emu.config(), {"sound-Volume"}).values == QStringList{QString::number(volume + 1)}; },
      Emulator::kWaitMs);
  const Read saved = readWithPython(emu.config(), {"sound-Volume"});
  ASSERT_EQ(saved.values.size(), 1);
  EXPECT_EQ(saved.values[0].toInt(), volume + 1);
  EXPECT_EQ(saved.keys, before.keys);
}

TEST(MainScreenEndToEnd, SettingsOutOfRangeComeBackClamped) {
  Emulator emu;
  ASSERT_TRUE(emu.start("{\"version\":\"6.04\",\"fast-Start\":0,\"sound-Volume\":99,"
                        "\"backlight-Intensity\":5000,\"backlight-Mode\":-4,"
                        "\"logging-Status-Type\":7,\"warn-Voltage\":100}"))
      << "the emulator did not come up";
  // A change is needed for a save: the volume, clamped to 16, goes one down.
  emu.key("1");
  for (const char* k : {"Up", "Up", "Return", "Down", "Return"}) emu.key(k);
  emu.key("1");
  Emulator::waitUntil([&] { return readWithPython(emu.config(), {"sound-Volume"}).values == QStringList{"15"}; },
                      Emulator::kWaitMs);
  const Read saved = readWithPython(emu.config(), {"sound-Volume", "backlight-Intensity", "backlight-Mode",
                                                   "logging-Status-Type", "warn-Voltage"});
  EXPECT_EQ(saved.values, (QStringList{"15", "1000", "0", "2", "325"}));
  EXPECT_EQ(saved.keys.value(0), "user-Name");
  EXPECT_TRUE(saved.keys.contains("PwrLed"));
}
