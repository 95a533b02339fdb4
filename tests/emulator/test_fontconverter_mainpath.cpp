// The font converter's main path in corvina-sim's real window on a private X screen: opened by
// the window's slot (its menu entry is removed at start-up), a language file added and the
// files saved through the dialog's own buttons and file dialogs, driven with xdotool.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <cstring>

#include "fontconv/fontconverter.h"
#include "korvan/shared.h"
#include "mainwindow.h"
#include "runtime/xxtea.h"
#include "screenshot.h"

namespace {

void fontPathXdo(const QStringList& args) { xtool(qEnvironmentVariable("DISPLAY"), "xdotool", args); }

// Clicks the middle of the widget once its window is exposed (pending layouts done first);
// xdotool returns once the X server has moved the pointer there.
void fontPathClick(QWidget* w) {
  (void)QTest::qWaitFor([&] { return w->window()->windowHandle() && w->window()->windowHandle()->isExposed(); }, 20000);
  QCoreApplication::sendPostedEvents();
  const QPoint at = w->mapToGlobal(w->rect().center());
  fontPathXdo({"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())});
  fontPathXdo({"click", "1"});
}

// Clicks a button that opens a file dialog and answers the dialog with a path typed into it.
// The dialog runs its own event loop, so the answer comes from a timer inside that loop.
bool fontPathClickAndAnswer(QWidget* button, const QString& path) {
  bool typed = false;
  QTimer timer;
  timer.setInterval(200);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    if (typed) return;
    QFileDialog* fd = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<QFileDialog*>(top); f && f->isVisible()) fd = f;
    if (!fd) return;
    QLineEdit* name = fd->findChild<QLineEdit*>("fileNameEdit");
    for (QLineEdit* e : fd->findChildren<QLineEdit*>())
      if (!name && e->isVisible()) name = e;
    if (!name) return;
    typed = true;
    // No window manager: keys go to the window under the pointer.
    fontPathClick(name);
    fontPathXdo({"type", "--delay", "10", path});
    fontPathXdo({"key", "Return"});
  });
  timer.start();
  fontPathClick(button);
  return QTest::qWaitFor(
      [&] {
        if (!typed) return false;
        for (QWidget* top : QApplication::topLevelWidgets())
          if (qobject_cast<QFileDialog*>(top) && top->isVisible()) return false;
        return true;
      },
      20000);
}

}  // namespace

TEST(FontConverterMainPath, AddAndSaveThroughTheRealWindow) {
  // An earlier window may have left us in a data folder that is gone by now.
  QDir::setCurrent(QDir::tempPath());
  const QString failure = runMainPathChild(QCoreApplication::applicationFilePath(), "FontConverterMainPathChild.*",
                                           "KORVAN_FONTCONV_CHILD", {"fontconverter.png"});
  EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
}

TEST(FontConverterMainPathChild, Run) {
  const QString shots = qEnvironmentVariable("KORVAN_FONTCONV_CHILD");
  if (shots.isEmpty()) GTEST_SKIP() << "runs only in the child on the X screen";
  QTemporaryDir home;
  qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
  QTemporaryDir dir;
  const QString lang = dir.filePath("lang.jsn");
  {
    QFile f(lang);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("{\"1\": \"5 \u20ac\", \"2\": \"\u4e2d\u6587\"}").toUtf8());
  }
  QDir().mkpath(dir.filePath("out a.b"));

  MainWindow window;
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.on_actionFont_converter_triggered();
  auto* d = window.findChild<FontConverter*>();
  ASSERT_NE(d, nullptr);
  d->move(0, 0);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
  d->activateWindow();
  d->findChild<QFontComboBox*>("fontComboBox")->setCurrentFont(QFont("WenQuanYi Micro Hei"));

  ASSERT_TRUE(fontPathClickAndAnswer(d->findChild<QPushButton*>("btnAnalyze"), lang));
  EXPECT_EQ(d->grid()->characters().size(), 246u);
  fontPathClick(d->findChild<QCheckBox*>("boxMonochrom"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return d->isMonochromatic(); }, 30000));
  ASSERT_TRUE(fontPathClickAndAnswer(d->findChild<QPushButton*>("saveBtn"), dir.filePath("out a.b/font.h")));

  QFile header(dir.filePath("out a.b/font.h"));
  ASSERT_TRUE(header.open(QIODevice::ReadOnly));
  const QByteArray text = header.readAll();
  EXPECT_TRUE(text.contains("_bpp = 1;\n"));
  EXPECT_TRUE(text.contains("_count = 246;\n"));
  QFile bin(dir.filePath("out a.b/font.bin"));
  ASSERT_TRUE(bin.open(QIODevice::ReadOnly));
  const QByteArray bytes = bin.readAll();
  ASSERT_GE(bytes.size(), 16);
  uint32_t words[4];
  memcpy(words, bytes.constData(), 16);
  btea(words, -4, korvan::kFontFileKey);
  const auto* h = reinterpret_cast<const uint8_t*>(words);
  EXPECT_EQ(memcmp(h, "ZF0", 3), 0);  // corvina-sim marks its font files so
  EXPECT_EQ(h[3], 1);
  EXPECT_EQ(h[6], 3);  // the euro sign and the two hanzi
  EXPECT_FALSE(QFile::exists(dir.filePath("out a.bin")));

  // The grid on the screen, once painted: green cells with the rendered glyphs.
  QWidget* grid = d->grid();
  const QRect area(grid->mapToGlobal(QPoint(0, 0)), grid->visibleRegion().boundingRect().size());
  int green = 0, dark = 0;
  const auto painted = [&] {
    const QImage shot = grabScreen(qEnvironmentVariable("DISPLAY"), shots + "/fontconverter.png");
    green = dark = 0;
    for (int y = area.top(); y <= area.bottom() && y < shot.height(); ++y)
      for (int x = area.left(); x <= area.right() && x < shot.width(); ++x) {
        const QRgb p = shot.pixel(x, y);
        green += p == qRgb(0, 255, 0);
        dark += qRed(p) < 60 && qGreen(p) < 60 && qBlue(p) < 60;
      }
    return green > area.width() * area.height() / 4 && dark > 100;
  };
  (void)QTest::qWaitFor(painted, 30000);  // the checks below judge
  EXPECT_GT(green, area.width() * area.height() / 4) << "grid at " << area.x() << "," << area.y();
  EXPECT_GT(dark, 100);
}
