// The switch widgets and the LCD driver on their own.
#include <QImage>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

#include "driver_display.h"
#include "hal/hal.h"
#include "model/control.h"
#include "sxcontrol.h"

// Drives the switch widget and the LCD view directly, with no main window. The switch tests set a
// type, step it with move() and read the result back from getPos() or the slider. The display
// tests draw through the LCD_ functions, publish with LCD_SwitchLayer() and compare pixels grabbed
// from the widget. Those functions reach the driver through shared state, so each display test
// keeps its driver local.
TEST(SxControl, StartsDisabledAndFollowsItsType) {
  SxControl sx("Sa");
  EXPECT_FALSE(sx.isEnabled());
  EXPECT_EQ(sx.getPos(), -4000);
  sx.move(true);  // disabled: ignored
  EXPECT_EQ(sx.slider()->value(), 0);

  // The type alone changes the reading here: with no move in between, the position goes from -4000
  // to 0.
  sx.setType(CONTROL_SWITCH_3POS);
  EXPECT_TRUE(sx.isEnabled());
  EXPECT_EQ(sx.getPos(), 0);
  sx.move(true);
  EXPECT_EQ(sx.getPos(), 4000);
  sx.move(false);
  // Two steps are needed from the top: 4000, 0, -4000. A further one stays at the end.
  sx.move(false);
  EXPECT_EQ(sx.getPos(), -4000);
  sx.move(false);
  EXPECT_EQ(sx.getPos(), -4000);

  sx.setType(CONTROL_SWITCH_2POS);
  EXPECT_EQ(sx.slider()->minimum(), 0);
  EXPECT_EQ(sx.getPos(), -4000);
  sx.move(true);
  EXPECT_EQ(sx.getPos(), 4000);
  sx.release();
  EXPECT_EQ(sx.getPos(), 4000);

  sx.setType(CONTROL_PROPORTIONAL);  // any other type: disabled, value kept
  EXPECT_FALSE(sx.isEnabled());
  EXPECT_EQ(sx.getPos(), 4000);
}

TEST(SxControl, AButtonSpringsBackOnKeyReleaseAndMouseRelease) {
  SxControl sx("Sb");
  QSignalSpy positions(&sx, &SxControl::positionChanged);
  sx.setType(CONTROL_BUTTON);
  sx.move(true);
  EXPECT_EQ(sx.getPos(), 4000);
  sx.release();
  EXPECT_EQ(sx.getPos(), -4000);
  // Must stop the test on failure, since last() needs a non-empty list.
  ASSERT_GE(positions.size(), 2);
  EXPECT_EQ(positions.last().at(0).toInt(), -4000);

  // Sets the slider directly, bypassing move(), so only the mouse release can bring it back to 0.
  sx.slider()->setValue(1);
  QTest::mouseRelease(sx.slider(), Qt::LeftButton);
  EXPECT_EQ(sx.slider()->value(), 0);
}

TEST(DisplayDriver, EntriesDoNothingWithoutADriverAndPaintThePublishedFrame) {
  ASSERT_EQ(DisplayDriver::instance(), nullptr);
  EXPECT_EQ(LCD_CurrentFrameBuffer(), nullptr);
  LCD_WritePixel(1, 1, 0xFFFFFFFF);
  LCD_SwitchLayer();

  DisplayDriver driver;
  driver.setFixedSize(480, 480);
  ASSERT_EQ(LCD_CurrentFrameBuffer(), driver.frame().drawBuffer());
  // Red is the lowest byte and blue the third, so 0xFF0000FF below shows as red.
  LCD_Clear(0x00FF0000);  // blue, alpha forced
  LCD_WritePixel(479, 479, 0xFF0000FF);
  LCD_WritePixel(480, 0, 0xFF00FF00);
  Current_Color = 0xFF00FF00;
  // Without bitmap data the area takes Current_Color. Starting at (10, 20) and two rows high, it
  // covers rows 20 and 21, so (12, 22) keeps the blue.
  LCD_Bitmap(nullptr, 10, 20, 5, 1, 0, 0, 5, 2, 255, 8, 0);
  QImage before = driver.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(before.pixel(479, 479), qRgb(0, 0, 0));  // not published yet
  LCD_SwitchLayer();
  QImage shown = driver.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(shown.pixel(0, 0), qRgb(0, 0, 255));
  EXPECT_EQ(shown.pixel(479, 479), qRgb(255, 0, 0));
  EXPECT_EQ(shown.pixel(12, 21), qRgb(0, 255, 0));
  EXPECT_EQ(shown.pixel(12, 22), qRgb(0, 0, 255));
}

namespace {

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
  int paints = 0;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    // The base class returns false, so the event still reaches the widget and it paints.
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

// A published frame that differs from the one shown (a return to an earlier picture too) wakes
// the LCD view, which repaints without the window's tick and shows that frame.
TEST(DisplayDriver, EveryChangedFrameRepaintsTheView) {
  DisplayDriver driver;
  driver.setFixedSize(480, 480);
  PaintCounter counter;
  driver.installEventFilter(&counter);
  driver.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&driver));
  // Waits out the first paint, which could otherwise pass for a frame's repaint.
  ASSERT_TRUE(QTest::qWaitFor([&] { return counter.paints > 0; }, 10000));
  struct Frame {
    uint32_t color;  // LCD_Clear's
    QRgb shown;
  };
  const Frame frames[] = {{0xFF0000FF, qRgb(255, 0, 0)}, {0xFF00FF00, qRgb(0, 255, 0)},
                          {0xFF0000FF, qRgb(255, 0, 0)}};
  for (const Frame& frame : frames) {
    LCD_Clear(frame.color);
    LCD_WritePixel(479, 479, 0xFFFFFFFF);
    LCD_SwitchLayer();
    // Read anew for each frame, because grab() below also sends the widget a paint event.
    const int before = counter.paints;
    ASSERT_TRUE(QTest::qWaitFor([&] { return counter.paints > before; }, 10000)) << std::hex << frame.color;
    const QImage shown = driver.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.pixel(0, 0), frame.shown) << std::hex << frame.color;
    EXPECT_EQ(shown.pixel(479, 479), qRgb(255, 255, 255)) << std::hex << frame.color;
  }
}
