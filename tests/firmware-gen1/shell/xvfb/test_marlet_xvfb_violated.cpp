// marlet-sim's warning about a model whose stored controls differ from the transmitter's, in
// its real window under Xvfb: the boot and the model selection open it; "Ok" goes on with the
// model file untouched, "Off" switches the transmitter off.
#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "emulatorrun.h"

namespace {

constexpr const char* kWarning = "Warning: Controls layout has changed.";

// The aeroplane of the model tests with no control required in a start position; with
// `differ` its first stored control has another type than the transmitter gives it.
QByteArray aeroplane(bool differ) {
  QFile fixture(QString(KORVAN_GEN1_MODEL_DATA) + "/full.jsn");
  if (!fixture.open(QIODevice::ReadOnly)) return {};
  const QByteArray text =
      QString::fromUtf8(fixture.readAll()).replace(QRegularExpression("\"Req-Pos\":\\d"), "\"Req-Pos\":0").toUtf8();
  if (!differ) return text;
  QJsonObject doc = QJsonDocument::fromJson(text).object();
  for (const QString& key : doc.keys()) {
    QJsonObject section = doc.value(key).toObject();
    if (section.value("Type").toString() != "Controls") continue;
    QJsonArray data = section.value("Data").toArray();
    QJsonObject first = data.at(0).toObject();
    first["Con-Type"] = first.value("Con-Type").toInt() == 1 ? 3 : 1;
    data[0] = first;
    section["Data"] = data;
    doc[key] = section;
    return QJsonDocument(doc).toJson(QJsonDocument::Compact);
  }
  return {};
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile out(path);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  ASSERT_EQ(out.write(bytes), bytes.size());
}

QByteArray readFile(const QString& path) {
  QFile in(path);
  return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// Settings that start on the model file `name`.
QByteArray settingsFor(const char* name) {
  return QByteArray("{\"version\": \"5.08\", \"hw\": 678, \"language\": \"en\", \"model-File\": \"") + name + "\"}";
}

}  // namespace

// Started on a model whose controls differ: after "Start transmitter?" the warning opens with
// its status line; F3 goes on to the main screen and the model file stays byte for byte.
TEST(MarletViolated, OkAtStartUpGoesOnAndLeavesTheModelFileAlone) {
  const QByteArray model = aeroplane(true);
  ASSERT_FALSE(model.isEmpty());
  Emulator emu(marletSim());
  emu.setSeed([&](const QString& data) { writeFile(data + "/Model/odd.jsn", model); });
  ASSERT_TRUE(emu.launch(settingsFor("odd.jsn")));
  ASSERT_TRUE(emu.waitForForm("FormViolatedInputs"));
  EXPECT_TRUE(Emulator::waitUntil([&] { return emu.status() == kWarning; }, Emulator::kWaitMs)) << qPrintable(emu.status());
  const QDateTime written = QFileInfo(emu.data() + "/Model/odd.jsn").lastModified();
  ASSERT_TRUE(emu.key("3"));
  ASSERT_TRUE(emu.waitForForm("FormMainPage"));
  ASSERT_TRUE(emu.waitForFirmwareSeconds(2));
  EXPECT_EQ(emu.formClass(), "FormMainPage") << "the warning came back";
  EXPECT_TRUE(readFile(emu.data() + "/Model/odd.jsn") == model) << "F3 wrote the model file";
  EXPECT_EQ(QFileInfo(emu.data() + "/Model/odd.jsn").lastModified(), written);
}

// F1 "Off" switches the transmitter off: the program ends by itself.
TEST(MarletViolated, OffSwitchesTheTransmitterOff) {
  const QByteArray model = aeroplane(true);
  Emulator emu(marletSim());
  emu.setSeed([&](const QString& data) { writeFile(data + "/Model/odd.jsn", model); });
  ASSERT_TRUE(emu.launch(settingsFor("odd.jsn")));
  ASSERT_TRUE(emu.waitForForm("FormViolatedInputs"));
  // The program may end before the key's release reaches the firmware.
  emu.pressOnce("1");
  EXPECT_TRUE(emu.waitForExit(Emulator::kWaitMs)) << "the program still runs";
}

// MENU, Model, Select Model, and the host's file dialog answered with the differing model: the
// warning opens over the loaded model; F3 returns to the main screen.
TEST(MarletViolated, TheModelSelectionWarnsAboutTheLoadedModel) {
  const QByteArray plain = aeroplane(false), odd = aeroplane(true);
  Emulator emu(marletSim());
  emu.setSeed([&](const QString& data) {
    writeFile(data + "/Model/plain.jsn", plain);
    writeFile(data + "/Model/odd.jsn", odd);
  });
  ASSERT_TRUE(emu.launch(settingsFor("plain.jsn")));
  ASSERT_TRUE(emu.waitForForm("FormMainPage"));
  ASSERT_TRUE(emu.waitForSettled());
  for (const char* k : {"space", "Return", "Return"}) ASSERT_TRUE(emu.key(k)) << k;
  ASSERT_TRUE(emu.waitForForm("FormSelectModel"));
  ASSERT_TRUE(emu.waitForStatusGone());
  // The key is held until the host's dialog is up: the firmware waits for the dialog.
  ASSERT_TRUE(emu.pressUntil("Return", [&] { return !emu.hostWindow("Open json model file").isEmpty(); }));
  ASSERT_TRUE(emu.answerFileDialog("Open json model file", emu.data() + "/Model/odd.jsn"));
  ASSERT_TRUE(emu.waitForForm("FormViolatedInputs"));
  ASSERT_TRUE(emu.key("3"));
  ASSERT_TRUE(emu.waitForForm("FormMainPage"));
}

// A model whose controls are out of their start positions: the warning let go with F5, Five in
// a row opened from the menus (MENU, Applications, Games, its third game) and the window
// closed once: the warning that comes back on the way down keeps no question away for long. The program ends by itself and the model file is written again.
TEST(MarletViolated, OneCloseFromFiveInARowEndsTheProgramAndSavesTheModel) {
  // Without its autotrim switch, whose trim window would come up over the menus, and without
  // its own rows in the main menu.
  const QByteArray model = readFile(QString(KORVAN_GEN1_MODEL_DATA) + "/full.jsn")
                               .replace("\"Autotrim-Switch\":\"13,", "\"Autotrim-Switch\":\"0,")
                               .replace("\"Data\":[3,56,7,0]", "\"Data\":[]");
  ASSERT_TRUE(model.contains("\"Autotrim-Switch\":\"0,") && model.contains("\"User-Menu\",\"Data\":[]"));
  Emulator emu(marletSim());
  emu.setSeed([&](const QString& data) { writeFile(data + "/Model/full.jsn", model); });
  ASSERT_TRUE(emu.launch(settingsFor("full.jsn")));
  ASSERT_TRUE(emu.waitForForm("FormViolated"));
  ASSERT_TRUE(emu.key("5"));
  ASSERT_TRUE(emu.waitForForm("FormMainPage"));
  ASSERT_TRUE(emu.waitForSettled());
  // UP steps to the next row: Applications is the fifth row of the main menu with a model.
  for (const char* k : {"space", "Up", "Up", "Up", "Up", "Return", "Up", "Up", "Up", "Return", "Up", "Up", "Return"})
    ASSERT_TRUE(emu.key(k)) << k;
  ASSERT_TRUE(emu.waitForForm("FormGomoku")) << qPrintable(emu.formClass());
  const QString file = emu.data() + "/Model/full.jsn";
  ASSERT_TRUE(QFile::remove(file));
  emu.onScreen(KORVAN_TEST_PYTHON, {QString(KORVAN_XVFB_TESTS) + "/wmclose.py", emu.window()});
  EXPECT_TRUE(emu.waitForExit(Emulator::kWaitMs)) << "still running on " << qPrintable(emu.formClass());
  EXPECT_TRUE(QFileInfo::exists(file)) << "the model was not saved";
}

// The warning's status line in the real window, in English, German and French: its text
// keeps off both edges of the screen (the banner's own colour there, all down the banner).
class MarletViolatedBanner : public ::testing::TestWithParam<const char*> {};

TEST_P(MarletViolatedBanner, TheWarningKeepsOffTheScreenEdges) {
  const QByteArray model = aeroplane(true);
  ASSERT_FALSE(model.isEmpty());
  Emulator emu(marletSim());
  emu.setSeed([&](const QString& data) { writeFile(data + "/Model/odd.jsn", model); });
  ASSERT_TRUE(emu.launch(QByteArray("{\"version\": \"5.08\", \"hw\": 678, \"language\": \"") + GetParam() +
                         "\", \"model-File\": \"odd.jsn\"}"));
  ASSERT_TRUE(emu.waitForForm("FormViolatedInputs"));
  ASSERT_TRUE(Emulator::waitUntil([&] { return emu.status() != "-" && !emu.status().isEmpty(); }, Emulator::kWaitMs));
  const QRect lcd = emu.locateLcd(Emulator::kStartMs);
  ASSERT_TRUE(lcd.isValid());
  ASSERT_TRUE(emu.waitForSettled());
  const QImage shot = emu.grabArea(lcd, "violated-banner");
  if (!qEnvironmentVariableIsEmpty("KORVAN_KEEP_SHOTS"))
    shot.save(QString(qgetenv("KORVAN_KEEP_SHOTS")) + "/violated-" + GetParam() + ".png");
  // The banner under the status bar: the rows whose first pixel has the colour of (2, 40).
  const QRgb banner = shot.pixel(2, 40);
  int rows = 0;
  for (int y = 31; y < shot.height() && shot.pixel(2, y) == banner; ++y, ++rows)
    for (int x : {0, 1, 2, 3, 4, shot.width() - 5, shot.width() - 4, shot.width() - 3, shot.width() - 2, shot.width() - 1})
      EXPECT_EQ(shot.pixel(x, y), banner) << "text at the edge, x " << x << ", y " << y << " (" << qPrintable(emu.status()) << ")";
  EXPECT_GE(rows, 20) << "no banner";
}

INSTANTIATE_TEST_SUITE_P(Languages, MarletViolatedBanner, ::testing::Values("en", "de", "fr"));
