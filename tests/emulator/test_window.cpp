// The window's keys, buttons, sliders and switch widgets as the firmware sees them.
#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "firmwarehost.h"
#include "hostinputs.h"
#include "hal/buttons.h"
#include "hal/hal.h"
#include "hal/keytaps.h"
#include "mainwindow.h"
#include "runtime/config.h"
#include "signalbridge.h"
#include "sxcontrol.h"

#include <QDateTime>
#include <QElapsedTimer>

#include <signal.h>
#include <time.h>

#include <thread>

namespace {

class WindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    qputenv("XDG_CONFIG_HOME", tmp.path().toUtf8());
    buttonStates.store(0);
    w = new MainWindow();
  }
  void TearDown() override {
    delete w;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    buttonStates.store(0);
  }
  void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, bool autoRepeat = false) {
    QKeyEvent e(QEvent::KeyPress, key, mods, QString(), autoRepeat);
    QApplication::sendEvent(w, &e);
  }
  void release(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, bool autoRepeat = false) {
    QKeyEvent e(QEvent::KeyRelease, key, mods, QString(), autoRepeat);
    QApplication::sendEvent(w, &e);
  }
  template <class T>
  T* child(const char* name) {
    return w->findChild<T*>(name);
  }

  QTemporaryDir tmp;
  MainWindow* w = nullptr;
};

}  // namespace

TEST_F(WindowTest, KeyboardKeysSetAndClearTheirBits) {
  struct Case {
    int key;
    uint32_t bit;
  };
  const Case cases[] = {
      {Qt::Key_Space, BUTTON_MENU}, {Qt::Key_1, BUTTON_F1},       {Qt::Key_5, BUTTON_F5},
      {Qt::Key_Escape, BUTTON_ESC}, {Qt::Key_Left, BUTTON_ESC},    {Qt::Key_Return, BUTTON_ENTER},
      {Qt::Key_Enter, BUTTON_ENTER}, {Qt::Key_Right, BUTTON_ENTER}, {Qt::Key_Up, BUTTON_UP},
      {Qt::Key_Down, BUTTON_DOWN},  {Qt::Key_Q, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    press(c.key);
    EXPECT_EQ(buttonStates.load(), c.bit);
    release(c.key);
    EXPECT_EQ(buttonStates.load(), 0u);
  }
}

TEST_F(WindowTest, KeysCombineAndRepeatsAreIgnored) {
  press(Qt::Key_1);
  press(Qt::Key_2);
  EXPECT_EQ(buttonStates.load(), 3u);
  release(Qt::Key_1);
  EXPECT_EQ(buttonStates.load(), 2u);
  release(Qt::Key_2, Qt::NoModifier, true);  // an auto-repeated release keeps the key
  EXPECT_EQ(buttonStates.load(), 2u);
}

TEST_F(WindowTest, AKeyWhoseReleaseIsLostIsLetGoAfterASecond) {
  QElapsedTimer held;
  held.start();
  press(Qt::Key_1);
  QTest::qWait(500);
  // Still held while less than a second has passed (a loaded machine may wake up later).
  if (held.elapsed() < 900) { EXPECT_EQ(buttonStates.load(), 1u); }
  EXPECT_TRUE(QTest::qWaitFor([] { return buttonStates.load() == 0; }, 30000));
  EXPECT_GE(held.elapsed(), 1000);
}

// The key dispatch takes a key let go before its next read once, and a held key on every read.
TEST_F(WindowTest, AKeyTappedBetweenTwoReadsIsTakenOnce) {
  takeButtons();
  press(Qt::Key_Up);
  release(Qt::Key_Up);
  EXPECT_EQ(buttonStates.load(), 0u);
  EXPECT_EQ(takeButtons(), uint32_t(BUTTON_UP));
  EXPECT_EQ(takeButtons(), 0u);
  press(Qt::Key_1);
  EXPECT_EQ(takeButtons(), uint32_t(BUTTON_F1));
  EXPECT_EQ(takeButtons(), uint32_t(BUTTON_F1));
  release(Qt::Key_1);
  EXPECT_EQ(takeButtons(), 0u);
}

TEST_F(WindowTest, WindowButtonsHoldTheirKeys) {
  struct Case {
    const char* name;
    uint32_t bit;
  };
  const Case cases[] = {{"pushButton_7", BUTTON_DOWN},       {"pushButton_8", BUTTON_UP},
                        {"pushButton_6", BUTTON_POWER},      {"pushButton_15", BUTTON_TRIM4_UP},
                        {"pushButton_12", BUTTON_TRIM1_DOWN}, {"pushButton_5", BUTTON_F5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QAbstractButton* b = child<QAbstractButton>(c.name);
    ASSERT_NE(b, nullptr);
    QTest::mousePress(b, Qt::LeftButton);
    EXPECT_EQ(buttonStates.load(), c.bit);
    QTest::mouseRelease(b, Qt::LeftButton);
    EXPECT_EQ(buttonStates.load(), 0u);
  }
}

TEST_F(WindowTest, SlidersReachTheFirmwareByIndex) {
  EXPECT_EQ(w->getValue(7), 500);
  EXPECT_EQ(txGetControlValue(7), 500);
  child<QSlider>("chan4Slider")->setValue(1234);
  child<QSlider>("chan3Slider")->setValue(-99);
  EXPECT_EQ(w->getValue(2), 1234);
  EXPECT_EQ(w->getValue(3), -99);
  EXPECT_EQ(txGetControlValue(2), 1234);
  child<QSlider>("slSlider")->setValue(3600);
  EXPECT_EQ(txGetControlValue(19), 3600);
  EXPECT_EQ(w->getValue(20), 0);
  EXPECT_EQ(txGetControlValue(-1), 0);

  child<QSlider>("chan2Slider")->setValue(700);
  EXPECT_EQ(child<QLabel>("Chan2LBL")->text(), "700");
  QTest::mouseClick(child<QAbstractButton>("Chan2Reset"), Qt::LeftButton);
  EXPECT_EQ(child<QSlider>("chan2Slider")->value(), 0);
  EXPECT_EQ(child<QLabel>("Chan2LBL")->text(), "0");
  EXPECT_EQ(txGetControlValue(1), 0);
}

TEST_F(WindowTest, LettersMoveTheSwitchWidgets) {
  SxControl* sa = w->switchWidget(0);
  SxControl* sb = w->switchWidget(1);
  // The firmware reads a switch with the type its own settings give it; the widgets follow.
  ControlItem& itemA = config.controls.item(FirmwareHost::kFirstSwitch);
  ControlItem& itemB = config.controls.item(FirmwareHost::kFirstSwitch + 1);
  const ControlType oldA = itemA.type, oldB = itemB.type;
  itemA.type = CONTROL_SWITCH_3POS;
  itemB.type = CONTROL_BUTTON;
  sa->setType(CONTROL_SWITCH_3POS);
  sb->setType(CONTROL_BUTTON);
  press(Qt::Key_A);
  release(Qt::Key_A);
  EXPECT_EQ(w->getValue(8), 4000);
  for (int i = 0; i < 3; ++i) {
    press(Qt::Key_A, Qt::ShiftModifier);
    release(Qt::Key_A, Qt::ShiftModifier);
  }
  EXPECT_EQ(txGetControlValue(8), -4000);
  press(Qt::Key_B);
  EXPECT_EQ(txGetControlValue(9), 4000);
  release(Qt::Key_B);
  EXPECT_EQ(txGetControlValue(9), -4000);
  EXPECT_EQ(buttonStates.load(), 0u);

  // A disabled widget ignores its letter.
  SxControl* sj = w->switchWidget(9);
  sj->setType(CONTROL_NONE);
  const int before = txGetControlValue(17);
  press(Qt::Key_J);
  EXPECT_EQ(txGetControlValue(17), before);
  itemA.type = oldA;
  itemB.type = oldB;
}

// The firmware's first read of a three-position switch in its middle is the middle, before
// the widget has learnt its type: a start never sees the switch move.
TEST_F(WindowTest, ASwitchReadsItsRealPositionFromTheFirstRead) {
  ControlItem& sa = config.controls.item(FirmwareHost::kFirstSwitch);
  ControlItem& sb = config.controls.item(FirmwareHost::kFirstSwitch + 1);
  const ControlType oldA = sa.type, oldB = sb.type;
  sa.type = CONTROL_SWITCH_3POS;
  sb.type = CONTROL_SWITCH_2POS;
  ASSERT_EQ(w->switchWidget(0)->type(), CONTROL_ABSENT);
  EXPECT_EQ(txGetControlValue(FirmwareHost::kFirstSwitch), 0);
  EXPECT_EQ(txGetControlValue(FirmwareHost::kFirstSwitch + 1), -4000);
  // Once the widget has the type it reports the same.
  w->switchWidget(0)->setType(FirmwareHost::switchType(0));
  EXPECT_EQ(w->getValue(FirmwareHost::kFirstSwitch), 0);
  EXPECT_EQ(txGetControlValue(FirmwareHost::kFirstSwitch), 0);
  w->switchWidget(0)->move(false);
  EXPECT_EQ(txGetControlValue(FirmwareHost::kFirstSwitch), -4000);
  sa.type = oldA;
  sb.type = oldB;
}

// SIGTERM and SIGINT reach the GUI thread as Qt signals, one each; afterwards the default
// handlers are back.
TEST(SignalBridgeTest, TermAndIntArriveOnTheGuiThread) {
  int arrived = 0;
  {
    SignalBridge bridge;
    ASSERT_TRUE(bridge.installed());
    QObject::connect(&bridge, &SignalBridge::requested, [&] { ++arrived; });
    raise(SIGINT);
    raise(SIGTERM);
    QElapsedTimer waited;
    waited.start();
    while (arrived < 2 && waited.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  EXPECT_EQ(arrived, 2);
  struct sigaction now = {};
  sigaction(SIGTERM, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
}

// Every control the firmware can name (P1 to P10, Sa to Sp) has a widget that moves it, so a
// pre-flight check naming any of them can be passed.
TEST_F(WindowTest, EveryControlTheFirmwareNamesHasAWidget) {
  for (int index = 0; index < HostInputs::kInputs; ++index) {
    SCOPED_TRACE(index);
    ControlItem& item = config.controls.item(index);
    const int s = HostInputs::switchOf(index);
    if (s < 0) {
      QSlider* slider = w->slider(index);
      ASSERT_NE(slider, nullptr);
      const int v = slider->maximum() / 2 + 1;
      slider->setValue(v);
      EXPECT_EQ(txGetControlValue(index), v);
      slider->setValue(0);
      continue;
    }
    SxControl* sx = w->switchWidget(s);
    ASSERT_NE(sx, nullptr);
    const ControlType old = item.type;
    item.type = CONTROL_SWITCH_2POS;
    sx->setType(CONTROL_SWITCH_2POS);
    EXPECT_EQ(txGetControlValue(index), -4000);
    // Its letter key moves it: "a" to "j", "m" to "p".
    const int key = Qt::Key_A + (HostInputs::switchLetter(s) - 'a');
    press(key);
    release(key);
    EXPECT_EQ(txGetControlValue(index), 4000);
    sx->move(false);
    item.type = old;
  }
}

// The firmware's clock is the host's local wall time counted as if it were UTC, in zones of
// half and quarter hours and with daylight saving too, read many times a second.
TEST(HostClockTest, TheFirmwareClockIsTheLocalWallTime) {
  const QByteArray zoneBefore = qgetenv("TZ");
  for (const char* zone : {"UTC", "Asia/Kolkata", "America/St_Johns", "Asia/Kathmandu", "Europe/Berlin"}) {
    qputenv("TZ", zone);
    tzset();
    // A fresh thread: nothing it read before holds the zone it had.
    std::thread reader([zone] {
      for (int i = 0; i < 200; ++i) {
        const QDateTime before = QDateTime::currentDateTime();
        const qint64 read = qint64(txGetTime());
        const QDateTime after = QDateTime::currentDateTime();
        const qint64 low = before.toMSecsSinceEpoch() + qint64(before.offsetFromUtc()) * 1000;
        const qint64 high = after.toMSecsSinceEpoch() + qint64(after.offsetFromUtc()) * 1000;
        ASSERT_GE(read, low) << zone;
        ASSERT_LE(read, high) << zone;
      }
    });
    reader.join();
  }
  if (zoneBefore.isNull()) qunsetenv("TZ");
  else qputenv("TZ", zoneBefore);
  tzset();
}
