// The main path through the real window on a private X screen: a log opened from a file is
// stored through the offer (keys typed with xdotool, Return with the focus in the library
// chooser), found in the "Models" widget and opened
// from there with a double click. The window runs in a child process of this program.
#include "librarysupport.h"

#include "../realwindows.h"
#include "shell/mainwindow.h"
#include "shell/widgetcontainer.h"
#include "telemetry/deletabletreeview.h"
#include "telemetry/dialogloadlog.h"
#include "telemetry/modelfoldertree.h"
#include "telemetry/widgetmodel.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QTest>

#include <functional>

using namespace library;

namespace {

const char* const kMainPathLog =
    "# Test model\n"
    "000000000;1234557890;0;Tx\n"
    "000000000;1234557890;1;Voltage;V\n"
    "1700000000;1234557890;1;1;2;830\n"
    "1700004000;1234557890;1;1;2;810\n";

}  // namespace

TEST(MainPathWindow, StoreFindAndOpenALogThroughTheRealWindow)
{
    const QString failure = runMainPathChild(QStringLiteral(LIBRARY_TEST_PROGRAM), QStringLiteral("MainPathChild.*"),
                                             QStringLiteral("KORVAN_MAINPATH_CHILD"), {QStringLiteral("mainpath.png")});
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
}

class MainPathChild : public LibraryTest
{
};

TEST_F(MainPathChild, Run)
{
    const QString shots = qEnvironmentVariable("KORVAN_MAINPATH_CHILD");
    if (shots.isEmpty())
        GTEST_SKIP() << "runs only in the child on the X screen";
    // The model's workspace is the library itself, so the log opens into it.
    ModelData data;
    data.name = QStringLiteral("Test model");
    data.layout = "{\"Main-Container\":{\"Type\":\"Container\",\"Vertical\":0,\"Items\":[{\"Type\":\"Models\"}],"
                  "\"Sizes\":[100]},\"Container\":[]}";
    ASSERT_TRUE(Config::getDatabase()->addModel(data));
    const int model = sql(QStringLiteral("select id from models")).toInt();
    const QString path = writeFile(QStringLiteral("evening.log"), kMainPathLog);
    QFile settings(Config::configLocation() + QStringLiteral("/config.jsn"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("{\"Version\":\"1.2.3\"}");
    settings.close();
    Config::resetInstance();
    ASSERT_TRUE(Config::initializeDb());

    MainWindow window;
    window.setGeometry(0, 0, 900, 700);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // Opened: the offer comes with the model of the log chosen.
    window.loadLogFile(path);
    DialogLoadLog* offer = window.findChild<DialogLoadLog*>();
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(offer));
    offer->activateWindow();
    offer->nameEdit()->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == offer && offer->nameEdit()->hasFocus(); }, 30000));
    realwin::flushPaint();  // the server has taken the focus request
    realwin::xdo({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), QStringLiteral("Evening flight")});
    (void)QTest::qWaitFor([&] { return offer->nameEdit()->text() == QStringLiteral("Evening flight"); }, 10000);
    EXPECT_EQ(offer->nameEdit()->text(), QStringLiteral("Evening flight"));
    // Return stores the log with the focus in the library chooser too (the key before the name
    // field's moves it there).
    realwin::xdo({QStringLiteral("key"), QStringLiteral("shift+Tab")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !offer->nameEdit()->hasFocus(); }, 10000));
    ASSERT_TRUE(offer->libraryWidget()->isAncestorOf(QApplication::focusWidget()));
    realwin::xdo({QStringLiteral("key"), QStringLiteral("Return")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sql(QStringLiteral("select id from logs")).isEmpty(); }, 30000));
    EXPECT_EQ(sql(QStringLiteral("select filename, modelId from logs")), QStringLiteral("Evening flight|%1").arg(model));
    const int stored = sql(QStringLiteral("select id from logs")).toInt();

    // Found in the Models widget of the model's workspace: the model, then its log,
    // double-clicked.
    WidgetModel* library = window.centralWidget()->findChild<WidgetModel*>();
    ASSERT_NE(library, nullptr);
    window.getLog()->clearSensors();
    ASSERT_TRUE(library->setCurrentModel(QStringLiteral("Test model")));
    (void)QTest::qWaitFor([&] { return library->proxy()->index(0, 0).data().toString() == QStringLiteral("Evening flight"); }, 10000);
    realwin::flushPaint();
    const QModelIndex row = library->proxy()->index(0, 0);
    ASSERT_TRUE(row.isValid());
    EXPECT_EQ(row.data().toString(), QStringLiteral("Evening flight"));
    const QPoint at = library->folderView()->viewport()->mapToGlobal(library->folderView()->visualRect(row).center());
    realwin::xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()), QString::number(at.y())});
    realwin::xdo({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"), QStringLiteral("80"),
         QStringLiteral("1")});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window.getLog()->getConstData().getConstParamById(12345u + (57890u << 16), 1) != nullptr; }, 10000));
    EXPECT_EQ(int(window.getLog()->getConstData().getLogId()), stored);
    // The open log is bold in the library.
    (void)QTest::qWaitFor([&] { return library->proxy()->index(0, 0).data(Qt::FontRole).value<QFont>().bold(); }, 10000);
    EXPECT_TRUE(library->proxy()->index(0, 0).data(Qt::FontRole).value<QFont>().bold());
    realwin::shoot(shots + QStringLiteral("/mainpath.png"));
}

// A damaged library through the real window: the box answered "Keep it as it is" with the
// pointer, the window shown with what it says in its status line, then File → Exit clicked;
// nothing more is asked and the file is as it was.
TEST(MainPathWindow, KeepADamagedLibraryAndExitThroughTheRealWindow)
{
    const QString failure = runMainPathChild(QStringLiteral(LIBRARY_TEST_PROGRAM), QStringLiteral("DamagedLibraryChild.*"),
                                             QStringLiteral("KORVAN_DAMAGED_LIBRARY_CHILD"),
                                             {QStringLiteral("damagedbox.png"), QStringLiteral("keptlibrary.png")});
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
}

class DamagedLibraryChild : public LibraryTest
{
};

TEST_F(DamagedLibraryChild, Run)
{
    const QString shots = qEnvironmentVariable("KORVAN_DAMAGED_LIBRARY_CHILD");
    if (shots.isEmpty())
        GTEST_SKIP() << "runs only in the child on the X screen";
    addModelWithLogs(100);
    const QString path = Config::configLocation() + QStringLiteral("/data.sqlite");
    Config::resetInstance();
    QByteArray damaged;
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        damaged = file.readAll();
        for (qsizetype i = 0; i < damaged.size(); ++i)
            damaged[i] = char((i * 2654435761u) >> 13);
        ASSERT_TRUE(file.seek(0));
        ASSERT_EQ(file.write(damaged), damaged.size());
    }

    bool answered = false;
    driver->onBox([&](QMessageBox* box) {
        if (answered)
            return;
        answered = true;
        realwin::shoot(shots + QStringLiteral("/damagedbox.png"));
        for (QAbstractButton* b : box->buttons())
            if (b->text() == QStringLiteral("Keep it as it is"))
                EXPECT_TRUE(realwin::clickOn(b));
    });
    ASSERT_TRUE(Config::initializeDb());
    ASSERT_TRUE(answered);
    EXPECT_TRUE(Config::getInstance()->libraryReadOnly);
    driver->boxes.clear();

    MainWindow window;
    ASSERT_TRUE(window.initialised);
    window.setGeometry(0, 0, 900, 700);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(window.statusBar()->currentMessage().startsWith(QStringLiteral("The library is damaged and cannot be read")))
        << window.statusBar()->currentMessage().toStdString();
    realwin::shoot(shots + QStringLiteral("/keptlibrary.png"));

    QMenu* file = window.findChild<QMenu*>(QStringLiteral("menuFile"));
    ASSERT_NE(file, nullptr);
    QAction* exit = window.findChild<QAction*>(QStringLiteral("actionExit"));
    ASSERT_NE(exit, nullptr);
    // The open menu is left open (the driver closes menus nobody handles) and its Exit clicked.
    std::function<void(QMenu*)> keepOpen = [&](QMenu*) { driver->onMenu(keepOpen); };
    bool clicked = false;
    driver->onMenu([&](QMenu* menu) {
        driver->onMenu(keepOpen);
        if (menu != file)
            return;
        const QPoint at = menu->mapToGlobal(menu->actionGeometry(exit).center());
        realwin::xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()), QString::number(at.y())});
        realwin::xdo({QStringLiteral("click"), QStringLiteral("1")});
        clicked = true;
    });
    ASSERT_TRUE(realwin::clickAt(window.menuBar(), window.menuBar()->actionGeometry(file->menuAction()).center()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return clicked; }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 30000));
    for (const ModalDriver::Box& box : driver->boxes)
        ADD_FAILURE() << box.title.toStdString() << ": " << box.text.toStdString();
    Config::resetInstance();
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), damaged);
}
