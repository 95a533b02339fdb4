// marlet-sim's window: its own data folder, its keys and its clock.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGraphicsView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "hal/buttons.h"
#include "hal/hal.h"
#include "lcdwidget.h"
#include "mainwindow.h"
#include "runtime/fwmath.h"

namespace {

// A file that cannot be opened reads as empty bytes, just like an empty one, so a check for
// non-empty content also proves that the file exists.
QByteArray read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Makes the parent folders first, so a test can place a file on a card that does not exist yet. A
// failed ASSERT leaves only this helper, not the calling test.
void write(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// The window is not built in SetUp: a test first puts files on the card, then calls open(),
// because the constructor is what seeds and enters the data folder.
class MarletWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    qputenv("XDG_CONFIG_HOME", tmp.path().toUtf8());
    // The key mask is global and outlives the window, so it is cleared before and after each test
    // to keep a held key from reaching the next one.
    buttonStates.store(0);
  }
  void TearDown() override {
    delete w;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    buttonStates.store(0);
    // The window made its data folder the current one; the process leaves it before the temporary
    // folder is removed with the fixture.
    QDir::setCurrent(QDir::tempPath());
  }
  void open() { w = new MainWindow(); }
  QString card(const char* name = "") const {
    return tmp.path() + "/Korvan-Studio/Marlet-Emulator/" + name;
  }
  QString corvina(const char* name) const { return tmp.path() + "/Korvan-Studio/Emulator/" + name; }
  // sendEvent() delivers the key before it returns, so buttonStates can be checked on the next
  // line.
  void key(QEvent::Type type, int k, bool autoRepeat = false) {
    QKeyEvent e(type, k, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(w, &e);
  }

  QTemporaryDir tmp;
  MainWindow* w = nullptr;
};

}  // namespace

TEST_F(MarletWindowTest, FirstStartSeedsItsOwnFolderAndEntersIt) {
  write(corvina("Config.jsn"), "{\"version\":\"6.04\",\"hw\":3867}");
  open();
  EXPECT_EQ(w->windowTitle(), "Korvan Marlet Emulator");
  for (const char* sub : {"Model", "Log", "Img", "Lang", "Apps"})
    EXPECT_TRUE(QDir(card(sub)).exists()) << sub;
  // Canonical paths are compared because card() ends in a slash and the temporary path may go
  // through a symbolic link.
  EXPECT_EQ(QDir::current().canonicalPath(), QDir(card()).canonicalPath());
  const QJsonObject settings = QJsonDocument::fromJson(read(card("Config.jsn"))).object();
  EXPECT_EQ(settings.value("version").toString(), "5.08");
  EXPECT_EQ(settings.value("hw").toInt(), 678);
  EXPECT_FALSE(read(card("Calib.jsn")).isEmpty());
  // corvina-sim's folder is none of its business.
  EXPECT_EQ(read(corvina("Config.jsn")), "{\"version\":\"6.04\",\"hw\":3867}");
  EXPECT_FALSE(QFile::exists(corvina("Calib.jsn")));
  EXPECT_FALSE(QDir(corvina("Model")).exists());
}

// Settings and calibration are copied where missing; the language tables are replaced when the
// card is refreshed.
TEST_F(MarletWindowTest, ARefreshCopiesMissingFilesAndReplacesTheLanguageTables) {
  struct Case {
    const char* config;
    bool refreshed;
  };
  const Case cases[] = {
      {"{\"version\":\"5.08\",\"user-Name\":\"Me\"}", false},  // current: nothing copied
      {"{\"version\":\"6.04\",\"user-Name\":\"Me\"}", true},   // another version: refreshed
      {"[1, 2]", false},                                      // not an object: left alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config);
    // Each case starts from an empty card; otherwise the Calib.jsn copied by a refresh would still
    // be there for the case after it.
    QDir(card()).removeRecursively();
    write(card("Config.jsn"), c.config);
    write(card("Lang/en/lang.jsn"), "{\"mine\":1}");
    open();
    // Even a refresh keeps an existing settings file byte for byte, the old version number
    // included.
    EXPECT_EQ(read(card("Config.jsn")), c.config);
    // The marker table must survive exactly when no refresh is expected; both sides are booleans,
    // so one line covers both outcomes.
    EXPECT_EQ(read(card("Lang/en/lang.jsn")) == "{\"mine\":1}", !c.refreshed);
    EXPECT_EQ(QFile::exists(card("Calib.jsn")), c.refreshed);
    // The refresh writes this generation's tables: no Japanese, 721 messages each.
    for (const char* code : {"cz", "en", "de", "fr", "it", "es", "pt", "se", "zh"}) {
      const QString table = QString(":/Resources/%1.jsn").arg(code);
      // Checked in every case, and before the comparison below, where a missing resource and a
      // missing copy would both read as empty and pass as equal.
      ASSERT_TRUE(QFile::exists(table)) << code;
      if (!c.refreshed) continue;
      const QByteArray seeded = read(card(qPrintable(QString("Lang/%1/lang.jsn").arg(code))));
      EXPECT_EQ(seeded, read(table)) << code;
      const QJsonArray messages = QJsonDocument::fromJson(seeded).array();
      EXPECT_EQ(messages.size(), 721) << code;
      EXPECT_EQ(messages.last().toObject().value("id").toInt(), 721) << code;
    }
    EXPECT_FALSE(QFile::exists(":/Resources/jp.jsn"));
    EXPECT_FALSE(QDir(card("Lang/jp")).exists());
    // Cleared after the delete so that TearDown does not delete the same window again if a later
    // case ends the test early.
    delete w;
    w = nullptr;
  }
}

TEST_F(MarletWindowTest, TheLcdViewShowsEachPixelOnceAndTheWindowDoesNotGrow) {
  open();
  EXPECT_EQ(w->lcdWidget()->size(), QSize(320, 240));
  QGraphicsView* view = w->findChild<QGraphicsView*>("graphicsView");
  ASSERT_NE(view, nullptr);
  // The view is exactly as large as the LCD widget, which leaves no room for a frame or scroll
  // bars around the picture.
  EXPECT_EQ(view->size(), QSize(320, 240));
  EXPECT_EQ(w->maximumSize(), w->minimumSizeHint());
}

// A key stays pressed as long as it is held, however long; its release lets it go.
TEST_F(MarletWindowTest, AHeldKeyStaysUntilItsRelease) {
  open();
  key(QEvent::KeyPress, Qt::Key_3);
  // qWait() keeps the event loop running, so a timer that released the key by itself would get its
  // chance to fire.
  QTest::qWait(1300);
  EXPECT_EQ(buttonStates.load(), uint32_t(BUTTON_F3));
  key(QEvent::KeyPress, Qt::Key_Up);
  // The whole mask is compared, so a stray bit fails too. It goes from F3 to F3|UP, then UP, then
  // 0: each release clears its own bit alone.
  EXPECT_EQ(buttonStates.load(), uint32_t(BUTTON_F3 | BUTTON_UP));
  key(QEvent::KeyRelease, Qt::Key_3);
  EXPECT_EQ(buttonStates.load(), uint32_t(BUTTON_UP));
  key(QEvent::KeyRelease, Qt::Key_Up);
  EXPECT_EQ(buttonStates.load(), 0u);
}

// The firmware's calendar clock is the host's local time, in any time zone.
TEST(MarletClock, ReadsTheHostsLocalTime) {
  const QByteArray oldTz = qgetenv("TZ");
  // An offset with 45 minutes in it shows up in the minutes as well as the hours, so UTC or a
  // whole-hour shift cannot pass for local time.
  qputenv("TZ", "Pacific/Chatham");  // UTC+12:45 or +13:45
  // Makes the C library read the changed TZ.
  tzset();
  RTC_t t{};
  QDateTime before, after;
  // Repeats when the second changed around the reading: with 10:00:00.999 before and 10:00:01.001
  // after, the clock could rightly give either second.
  do {
    before = QDateTime::currentDateTime();
    ASSERT_EQ(rtc_gettime(&t), 1);
    after = QDateTime::currentDateTime();
  } while (before.time().second() != after.time().second());
  EXPECT_EQ(t.year, before.date().year());
  EXPECT_EQ(t.month, before.date().month());
  EXPECT_EQ(t.day, before.date().day());
  // Qt counts Monday as 1 to Sunday as 7, the firmware Sunday as 0: 7 % 7 gives 0, and the other
  // days keep their number.
  EXPECT_EQ(t.weekday, before.date().dayOfWeek() % 7);
  EXPECT_EQ(t.hour, before.time().hour());
  EXPECT_EQ(t.minute, before.time().minute());
  EXPECT_EQ(t.second, before.time().second());
  EXPECT_EQ(t.millisecond, 0);
  EXPECT_NE(t.year, 2012);
  // A TZ that was not set is removed again, since an empty value would select UTC instead of the
  // system's zone.
  if (oldTz.isNull()) qunsetenv("TZ");
  else qputenv("TZ", oldTz);
  tzset();
}
