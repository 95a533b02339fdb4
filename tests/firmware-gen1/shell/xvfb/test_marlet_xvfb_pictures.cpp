// marlet-sim's pictures in its real window under Xvfb: the model's background picture behind
// the main screen, and the picture viewer's error band over a picture that cannot be decoded.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>

#include <stdlib.h>
#include <QRegularExpression>
#include <QString>
#include <gtest/gtest.h>

#include "emulatorrun.h"

namespace {

// Pixels of the look of that colour, give or take the window's scaling.
int pixelsOf(const QImage& shot, const QColor& colour) {
  int n = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) {
      const QColor c = shot.pixelColor(x, y);
      if (abs(c.red() - colour.red()) < 40 && abs(c.green() - colour.green()) < 40 &&
          abs(c.blue() - colour.blue()) < 40)
        ++n;
    }
  return n;
}

// The LCD view as the screen shows it now (a null image when the window never said where it
// stands).
QImage lcdLook(Emulator& emu, const char* name) {
  const QRect lcd = emu.locateLcd(Emulator::kWaitMs);
  return lcd.isValid() ? emu.grabArea(lcd, name) : QImage();
}

// Waits until the LCD view holds at least `least` pixels of the colour; their number in the
// last look.
int waitForPixels(Emulator& emu, const char* name, const QColor& colour, int least) {
  int seen = 0;
  Emulator::waitUntil([&] { return (seen = pixelsOf(lcdLook(emu, name), colour)) >= least; }, Emulator::kWaitMs);
  return seen;
}

const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);  // a selected value's background

constexpr int kHalfScreen = 320 * 100;

}  // namespace

// The aeroplane of the model tests, its background picture switched on: a blue picture of the
// whole screen shows behind the main screen.
TEST(MarletPictures, TheModelsBackgroundPictureShowsBehindTheMainScreen) {
  Emulator emu(marletSim());
  emu.setSeed([](const QString& data) {
    QDir().mkpath(data + "/Img");
    QDir().mkpath(data + "/Model");
    QImage blue(320, 240, QImage::Format_RGB32);
    blue.fill(QColor(0, 0, 255));
    ASSERT_TRUE(blue.save(data + "/Img/bg.png", "PNG"));
    // The fixture has its background picture "/Img/bg.png" switched on: opaque here, and no
    // control required in a start position.
    QFile fixture(QString(KORVAN_GEN1_MODEL_DATA) + "/full.jsn");
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    QString model = QString::fromUtf8(fixture.readAll());
    model.replace(QRegularExpression("\"Req-Pos\":\\d"), "\"Req-Pos\":0");
    ASSERT_TRUE(model.contains("\"ImgBg\":1,\"ImgBgPth\":\"/Img/bg.png\",\"ImgBgT\":40"));
    model.replace("\"ImgBgT\":40", "\"ImgBgT\":0");
    QFile out(data + "/Model/bg.jsn");
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(model.toUtf8());
  });
  ASSERT_TRUE(emu.launch("{\"version\": \"5.08\", \"hw\": 678, \"language\": \"en\", \"model-File\": \"bg.jsn\"}"));
  ASSERT_TRUE(emu.waitForForm("FormMainPage"));
  EXPECT_GE(waitForPixels(emu, "background", kBlue, kHalfScreen), kHalfScreen) << "no background picture";
}

// Applications, Image Slideshow on a card whose only picture cannot be decoded: the error text
// stands on a band (the red of a selected value) over the upper half of the screen.
TEST(MarletPictures, AnUndecodablePictureShowsTheErrorBand) {
  Emulator emu(marletSim());
  emu.setSeed([](const QString& data) {
    QDir().mkpath(data + "/Img");
    QFile bad(data + "/Img/bad.jpg");
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
  });
  ASSERT_TRUE(emu.launch("{\"version\":\"5.08\",\"hw\":678,\"language\":\"en\",\"fast-Start\":1,\"rol-Navig\":1}"));
  ASSERT_TRUE(emu.waitForForm("FormModelType", Emulator::kStartMs));
  ASSERT_TRUE(emu.waitForStatusGone());
  ASSERT_TRUE(emu.key("Escape"));
  ASSERT_TRUE(emu.waitForForm("FormMainPage"));
  const QImage main = lcdLook(emu, "main");
  ASSERT_FALSE(main.isNull());
  EXPECT_LT(pixelsOf(main, kRed), kHalfScreen / 4);
  ASSERT_TRUE(emu.key("space"));
  ASSERT_TRUE(emu.waitForForm("FormMainMenu"));
  // Applications, the main menu's second row; the slideshow its fifth.
  for (const char* k : {"Up", "Return", "Up", "Up", "Up", "Up", "Return"}) ASSERT_TRUE(emu.key(k)) << k;
  ASSERT_TRUE(emu.waitForForm("FormImageData"));
  EXPECT_GE(waitForPixels(emu, "band", kRed, kHalfScreen), kHalfScreen) << "no error band";
}
