// marlet-sim's power-on question, the model picture step of the new-model sequence and the
// picture viewer in its real window under Xvfb, used as a user does; every key waits for the
// firmware to take it and for the form it opens.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

#include <signal.h>

#include "emulatorrun.h"

namespace marlet_startup {

// A card without models whose settings ask the start-up question.
const QByteArray kSettings = "{\"version\":\"5.08\",\"hw\":678,\"language\":\"en\"}";

// What python3 reads of a model file, with the keys asked for (read_model.py).
QStringList readModel(const QString& file, const QStringList& keys) {
  QProcess p;
  p.start(KORVAN_TEST_PYTHON, QStringList{QString(KORVAN_GEN1_MENUS_TESTS) + "/read_model.py", file} + keys);
  if (!p.waitForFinished(20000) || p.exitCode() != 0) return {};
  return QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

}  // namespace marlet_startup

// "Start transmitter?": F2 asks "Disable telemetry logging?", No keeps the question, F3
// starts and opens the model selection.
TEST(MarletStartup, TheQuestionStartsAndOpensTheModelSelection) {
  Emulator emu(marletSim());
  ASSERT_TRUE(emu.launch(marlet_startup::kSettings, KORVAN_SHIPPED_CALIB, false));
  ASSERT_TRUE(emu.waitForForm("FormStartup", Emulator::kStartMs));
  ASSERT_TRUE(emu.key("2"));
  ASSERT_TRUE(emu.waitForForm("FormYesNo"));
  ASSERT_TRUE(emu.key("1"));
  ASSERT_TRUE(emu.waitForForm("FormStartup"));
  ASSERT_TRUE(emu.key("3"));
  ASSERT_TRUE(emu.waitForForm("FormSelectModel"));
}

// ESC answers "switch off": the program ends by itself.
TEST(MarletStartup, EscapeSwitchesTheTransmitterOff) {
  Emulator emu(marletSim());
  ASSERT_TRUE(emu.launch(marlet_startup::kSettings, KORVAN_SHIPPED_CALIB, false));
  ASSERT_TRUE(emu.waitForForm("FormStartup", Emulator::kStartMs));
  // The program may end on the press, before the firmware's trace shows the release.
  ASSERT_TRUE(emu.keyToWindow("Escape"));
  EXPECT_TRUE(emu.waitForExit(Emulator::kWaitMs)) << "the program still runs";
}

// The card's current model file cut short: the start says "Unable to open model file" in a
// notice that closes by itself before New Model opens, and the file stays on the card as it was.
TEST(MarletStartup, ACurrentModelThatCannotBeLoadedIsSaidBeforeNewModel) {
  const QByteArray cut = "{\"Global\": {\"Type\": \"Global\", \"Name\": \"Gli";
  Emulator emu(marletSim());
  emu.setSeed([&](const QString& data) {
    QDir().mkpath(data + "/Model");
    QFile f(data + "/Model/glider.jsn");
    if (f.open(QIODevice::WriteOnly)) f.write(cut);
  });
  ASSERT_TRUE(emu.launch("{\"version\":\"5.08\",\"hw\":678,\"language\":\"en\",\"model-File\":\"glider.jsn\"}"));
  ASSERT_TRUE(emu.waitForForm("FormYesNo", Emulator::kStartMs));
  emu.keepLook("marlet_damaged_model_notice");
  // The notice closes by itself.
  ASSERT_TRUE(emu.waitForForm("FormModelType"));
  ASSERT_TRUE(emu.endBySignal(SIGTERM, Emulator::kWaitMs));
  QFile f(emu.data() + "/Model/glider.jsn");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), cut);
}

// Model, New Model on a card without models: "Aa", a helicopter; the first step is "Model
// Image & Colors", where "Select image >>" picks the card's picture; Back from basic
// properties returns to it, then every step goes on with F5, Yes creates the model and servo
// set-up closes. python3 reads the picture's path from the new model file.
TEST(MarletStartup, TheNewModelSequenceStartsWithTheModelPicture) {
  Emulator emu(marletSim());
  emu.setSeed([](const QString& data) {
    QDir().mkpath(data + "/Img");
    QImage picture(60, 40, QImage::Format_RGB32);
    picture.fill(Qt::red);
    picture.save(data + "/Img/red.jpg", "JPG");
  });
  ASSERT_TRUE(emu.launch(marlet_startup::kSettings));
  ASSERT_TRUE(emu.waitForForm("FormModelType", Emulator::kStartMs));
  ASSERT_TRUE(emu.waitForStatusGone());
  // The name: the text entry writes its first symbol twice ("Aa"), 5 accepts.
  for (const char* k : {"Return", "Return", "Return", "5"}) ASSERT_TRUE(emu.key(k)) << k;
  ASSERT_TRUE(emu.waitForForm("FormModelType"));
  // The type row, its second button (Heli), chosen; F5 starts the sequence.
  for (const char* k : {"Down", "Return", "Up", "Return", "5"}) ASSERT_TRUE(emu.key(k)) << k;
  ASSERT_TRUE(emu.waitForForm("FormImageSettings"));
  ASSERT_TRUE(emu.key("Return"));
  ASSERT_TRUE(emu.waitForForm("FormSelectFile"));
  // Past "None" and ".." to the picture.
  ASSERT_TRUE(emu.key("Up"));
  ASSERT_TRUE(emu.key("Up"));
  ASSERT_TRUE(emu.key("Return"));
  ASSERT_TRUE(emu.waitForForm("FormImageSettings"));
  ASSERT_TRUE(emu.key("5"));
  ASSERT_TRUE(emu.waitForForm("FormBasicProperties"));
  ASSERT_TRUE(emu.key("1"));
  ASSERT_TRUE(emu.waitForForm("FormImageSettings"));
  ASSERT_TRUE(emu.key("5"));
  ASSERT_TRUE(emu.waitForForm("FormBasicProperties"));
  // Functions, servo assignment, swash mix, the question (Yes), servo set-up.
  for (const char* form : {"FormFunctionAssignment", "FormServoAssignment", "FormSwashMix", "FormYesNo",
                           "FormServoParams", "FormMainPage"}) {
    const QString before = emu.formClass();
    ASSERT_TRUE(emu.key("5")) << form;
    ASSERT_TRUE(emu.waitForFormOtherThan(before)) << form;
    ASSERT_TRUE(emu.waitForForm(form)) << form;
  }
  ASSERT_TRUE(emu.endBySignal(SIGTERM, Emulator::kWaitMs));

  const QDir models(emu.data() + "/Model");
  const QStringList files = models.entryList({"*.jsn"}, QDir::Files);
  ASSERT_EQ(files.size(), 1) << files.join(" ").toStdString();
  const QStringList read = marlet_startup::readModel(models.filePath(files.first()), {"Global.Img"});
  EXPECT_TRUE(read.contains("name=Aa")) << read.join(" | ").toStdString();
  EXPECT_TRUE(read.contains("Global.Img=./Img/red.jpg")) << read.join(" | ").toStdString();
}

// Applications, Image Slideshow on a card with two pictures: the first one shows full screen;
// F5 brings the soft keys back, F3 steps to the second, F5 closes and "./Images.jsn" keeps
// the second.
TEST(MarletStartup, TheSlideshowKeepsThePictureItWasClosedOn) {
  Emulator emu(marletSim());
  emu.setSeed([](const QString& data) {
    QDir().mkpath(data + "/Img");
    for (const char* name : {"a.jpg", "b.jpg"}) {
      QImage picture(80, 60, QImage::Format_RGB32);
      picture.fill(name[0] == 'a' ? Qt::red : Qt::blue);
      picture.save(data + "/Img/" + name, "JPG");
    }
  });
  ASSERT_TRUE(emu.launch("{\"version\":\"5.08\",\"hw\":678,\"language\":\"en\",\"fast-Start\":1,\"rol-Navig\":1}"));
  ASSERT_TRUE(emu.waitForForm("FormModelType", Emulator::kStartMs));
  ASSERT_TRUE(emu.waitForStatusGone());
  ASSERT_TRUE(emu.key("Escape"));
  ASSERT_TRUE(emu.waitForForm("FormMainPage"));
  ASSERT_TRUE(emu.key("space"));
  ASSERT_TRUE(emu.waitForForm("FormMainMenu"));
  // Applications, the main menu's second row; the slideshow its fifth.
  for (const char* k : {"Up", "Return", "Up", "Up", "Up", "Up", "Return"}) ASSERT_TRUE(emu.key(k)) << k;
  ASSERT_TRUE(emu.waitForForm("FormImageData"));
  for (const char* k : {"5", "3", "5"}) ASSERT_TRUE(emu.key(k)) << k;
  ASSERT_TRUE(emu.waitForFormOtherThan("FormImageData"));
  QFile kept(emu.data() + "/Images.jsn");
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_TRUE(kept.readAll().contains("./Img/b.jpg"));
}
