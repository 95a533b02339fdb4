// marlet-sim's Tools and Help menus: exactly its two developer tools, and an About dialog of
// its own firmware version, a new modeless one for each click; the voice tester over this
// generation's voice engine.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QPushButton>
#include <QTextEdit>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "helpwindow.h"
#include "mainwindow.h"
#include "voicetester.h"
#include "../../firmware/audio/voicetables.h"

namespace {

// Each test gets a new main window over its own temporary config folder, drives it through named
// actions and child widgets, and reads the outcome back from those widgets. Dialogs are found in
// two ways: the voice tester as a child of the window, the About dialogs among the application's
// top-level widgets, because they have no parent.
class MarletMenusTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Must be set before the window is built, which takes its data folder from below this path.
    qputenv("XDG_CONFIG_HOME", tmp.path().toUtf8());
    w = new MainWindow();
  }
  void TearDown() override {
    // Deleting the window does not take these parentless dialogs along; one left open would be
    // counted by the next test.
    for (QWidget* top : QApplication::topLevelWidgets())
      if (qobject_cast<HelpWindow*>(top)) delete top;
    delete w;
    // No event loop runs at this point, so objects given to deleteLater() go only when their
    // events are sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Goes by visibility, so a closed dialog drops out whether or not it has been destroyed yet.
  static QList<HelpWindow*> aboutDialogs() {
    QList<HelpWindow*> shown;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* h = qobject_cast<HelpWindow*>(top); h && h->isVisible()) shown << h;
    return shown;
  }

  QTemporaryDir tmp;
  MainWindow* w = nullptr;
};

TEST_F(MarletMenusTest, ToolsHoldsItsTwoToolsAndHelpItsAbout) {
  QStringList menus;
  for (QAction* a : w->menuBar()->actions()) menus << a->text();
  EXPECT_EQ(menus, (QStringList{"File", "Tools", "Help"}));
  auto* tools = w->findChild<QMenu*>("menuTools");
  ASSERT_NE(tools, nullptr);
  QStringList kept;
  for (QAction* a : tools->actions()) kept << a->text();
  EXPECT_EQ(kept, (QStringList{"Localization", "Voice Tester"}));
  auto* help = w->findChild<QMenu*>("menuHelp");
  ASSERT_NE(help, nullptr);
  // Fatal on a mismatch, since first() below needs a list that is not empty.
  ASSERT_EQ(help->actions().size(), 1);
  EXPECT_EQ(help->actions().first()->text(), QStringLiteral("About"));

  w->findChild<QAction*>("actionVoice_Tester")->trigger();
  auto* voice = w->findChild<Voicetester*>();
  ASSERT_NE(voice, nullptr);
  EXPECT_TRUE(voice->isVisible());
  EXPECT_FALSE(voice->isModal());
}

TEST_F(MarletMenusTest, EachAboutClickOpensAnotherModelessDialogOfThisVersion) {
  auto* about = w->findChild<QAction*>("actionAbout");
  ASSERT_NE(about, nullptr);
  about->trigger();
  about->trigger();
  const QList<HelpWindow*> shown = aboutDialogs();
  ASSERT_EQ(shown.size(), 2);
  EXPECT_NE(shown[0], shown[1]);
  for (HelpWindow* h : shown) {
    EXPECT_FALSE(h->isModal());
    EXPECT_EQ(h->parentWidget(), nullptr);
    auto* version = h->findChild<QLabel*>("version");
    ASSERT_NE(version, nullptr);
    EXPECT_TRUE(version->text().contains("Version 5.08. Qt ")) << version->text().toStdString();
  }
  // Closing one leaves the other.
  shown[0]->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(aboutDialogs().size(), 1);
}

TEST_F(MarletMenusTest, VoiceTesterAnnouncesWithThisGenerationsEngine) {
  const QString old = QDir::currentPath();
  QDir::setCurrent(tmp.path());  // the data folder the engine sees
  const std::string table = voicetables::exampleTables();
  QFile f(tmp.filePath("numbers.jsn"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(table.data(), qint64(table.size()));
  // Closed here so that the buffered bytes are in the file before loadTable() opens it by name.
  f.close();
  Voicetester v;
  ASSERT_TRUE(v.loadTable(tmp.filePath("numbers.jsn")));
  auto* labels = v.findChild<QComboBox*>("comboBox");
  ASSERT_GE(labels->count(), 2);
  EXPECT_EQ(labels->itemText(0), QStringLiteral("Test"));
  // On a combo box that is not editable, setCurrentText() selects only an entry that exists, so
  // the label is added first.
  labels->addItem("Napeti");
  labels->setCurrentText("Napeti");
  v.findChild<QDoubleSpinBox*>("doubleSpinBox")->setValue(12.34);
  v.findChild<QComboBox*>("comboBox_2")->setCurrentIndex(1);
  v.findChild<QPushButton*>("pushButton")->click();
  const QString text = v.findChild<QTextEdit*>("textEdit")->toPlainText();
  // With the second entry of comboBox_2 chosen, 12.34 is announced as "12,3": one decimal and a
  // decimal comma. What stands between this start and the closing Volt.wav is not compared.
  EXPECT_TRUE(text.startsWith("< 12,3 >[")) << text.toStdString();
  EXPECT_TRUE(text.endsWith("[Volt.wav]")) << text.toStdString();
  QDir::setCurrent(old);
}

}  // namespace
