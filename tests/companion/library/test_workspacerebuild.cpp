// The workspace of a model with a dial and a values panel, rebuilt and rearranged through the
// real window on a private X screen while a log feeds it: storing the log from the offer,
// double-clicking the model and the stored log, opening the same file again, removing the
// dial's window and undocking the values panel. Run once with OpenGL and once without any
// (the Qt Quick pages draw in software in both). The window runs in a child process.
#include "librarysupport.h"

#include "../realwindows.h"
#include "screenshot.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"
#include "shell/widgetcontainer.h"
#include "shell/windowpicture.h"
#include "telemetry/deletabletreeview.h"
#include "telemetry/dialogloadlog.h"
#include "telemetry/modelfoldertree.h"
#include "telemetry/widgetmodel.h"
#include "viewer/gaugesdial.h"
#include "viewer/gaugesvalues.h"

#include <QDialogButtonBox>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

using namespace library;

namespace {

constexpr uint32_t kTx = 12345u + (57890u << 16);

const char* const kGliderLog =
    "# Glider\n"
    "000000000;1234557890;0;Tx\n"
    "000000000;1234557890;1;Voltage;V\n"
    "1700000000;1234557890;1;1;2;830\n"
    "1700000500;1234557890;1;1;2;815\n"
    "1700001000;1234557890;1;1;2;810\n";

QString gliderLayout()
{
    const QString pair = QStringLiteral("[%1,1]").arg(kTx);
    return QStringLiteral(
               "{\"Main-Container\":{\"Type\":\"Container\",\"Vertical\":0,\"Items\":["
               "{\"Type\":\"Container\",\"Vertical\":0,\"Items\":[{\"Type\":\"Models\"}],\"Sizes\":[100]},"
               "{\"Type\":\"Container\",\"Vertical\":1,\"Items\":["
               "{\"Type\":\"Container\",\"Vertical\":0,\"Items\":[{\"Type\":\"Dial\",\"Sensor\":%1,\"Param\":1,"
               "\"Props\":[1,0,0,1]}],\"Sizes\":[100]},"
               "{\"Type\":\"Container\",\"Vertical\":0,\"Items\":[{\"Type\":\"Values\",\"DisplayLatest\":1,\"Sensors\":[%2]}],"
               "\"Sizes\":[100]}],\"Sizes\":[200,200]}],"
               "\"Sizes\":[400,400]},\"Container\":[]}")
        .arg(kTx)
        .arg(pair);
}

// A double click on the row where the view shows it, once its pending layout is done.
bool doubleClick(QAbstractItemView* view, const QModelIndex& index)
{
    view->scrollTo(index);
    realwin::flushPaint();
    return realwin::clickAt(view->viewport(), view->visualRect(index).center(), 2);
}

// The container whose one leaf is of type T, in the window's workspace.
template <class T>
WidgetContainer* containerOf(QMainWindow& window)
{
    T* leaf = window.centralWidget()->findChild<T*>();
    if (leaf == nullptr)
        return nullptr;
    for (QWidget* w = leaf->parentWidget(); w != nullptr; w = w->parentWidget())
        if (auto* container = qobject_cast<WidgetContainer*>(w))
            return container;
    return nullptr;
}

// Chooses the entry `text` from the container's own menu.
bool chooseFromMenu(ModalDriver& driver, WidgetContainer* container, const QString& text)
{
    QPushButton* button = container->findChild<QPushButton*>(QString(), Qt::FindDirectChildrenOnly);
    if (button == nullptr)
        return false;
    bool chosen = false;
    driver.onMenu([&](QMenu* menu) {
        for (QAction* action : menu->actions()) {
            if (action->text() == text && action->isEnabled()) {
                chosen = true;
                action->trigger();
                menu->close();
                return;
            }
        }
        menu->close();
    });
    button->click();
    return chosen;
}

// The dial and the values panel show the newest voltage of the log the window has open.
bool gaugesShowTheLog(QMainWindow& window)
{
    auto* dial = window.findChild<WidgetDial*>();
    auto* values = window.findChild<WidgetValuesQuick*>();
    if (dial == nullptr || values == nullptr || dial->rootItem() == nullptr || values->rootItem() == nullptr)
        return false;
    return std::abs(dial->rootItem()->property("value").toDouble() - 8.10) < 1e-6 && values->sensorModel()->rowCount() == 1;
}

}  // namespace

// Runs the child on a fresh X screen; with noOpenGL the screen's GL integration is off.
static QString runRebuildChild(bool noOpenGL)
{
    const QByteArray saved = qgetenv("QT_XCB_GL_INTEGRATION");
    if (noOpenGL)
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    const QString failure = runMainPathChild(QStringLiteral(LIBRARY_TEST_PROGRAM), QStringLiteral("WorkspaceRebuildChild.*"),
                                             QStringLiteral("KORVAN_REBUILD_CHILD"),
                                             {noOpenGL ? QStringLiteral("rebuild-nogl.png") : QStringLiteral("rebuild.png")});
    if (saved.isNull())
        qunsetenv("QT_XCB_GL_INTEGRATION");
    else
        qputenv("QT_XCB_GL_INTEGRATION", saved);
    return failure;
}

TEST(WorkspaceRebuildWindow, GaugesSurviveEveryRebuildOfTheWorkspace)
{
    const QString failure = runRebuildChild(false);
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
}

TEST(WorkspaceRebuildWindow, WithoutOpenGLTheGaugesDrawInSoftware)
{
    const QString failure = runRebuildChild(true);
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
}

class WorkspaceRebuildChild : public LibraryTest
{
};

TEST_F(WorkspaceRebuildChild, Run)
{
    const QString shots = qEnvironmentVariable("KORVAN_REBUILD_CHILD");
    if (shots.isEmpty())
        GTEST_SKIP() << "runs only in the child on the X screen";
    startup::drawQuickInSoftware();
    const bool noOpenGL = qgetenv("QT_XCB_GL_INTEGRATION") == "none";
    // Two models with the same workspace: switching between them rebuilds it.
    for (const char* name : {"Glider", "Extra"}) {
        ModelData data;
        data.name = QString::fromLatin1(name);
        data.layout = gliderLayout().toUtf8();
        ASSERT_TRUE(Config::getDatabase()->addModel(data));
    }
    const int model = sql(QStringLiteral("select id from models where name = 'Glider'")).toInt();
    const QString path = writeFile(QStringLiteral("receivers.log"), kGliderLog);
    ASSERT_TRUE(writeQuietSettings());
    ASSERT_TRUE(Config::initializeDb());

    MainWindow window;
    window.setGeometry(0, 0, 1000, 700);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // Opened from a file: OK in the offer stores it and opens the model's workspace.
    window.loadLogFile(path);
    DialogLoadLog* offer = window.findChild<DialogLoadLog*>();
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(offer));
    offer->buttons()->button(QDialogButtonBox::Ok)->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sql(QStringLiteral("select id from logs")).isEmpty(); }, 30000));
    EXPECT_EQ(sql(QStringLiteral("select modelId from logs")).toInt(), model);
    ASSERT_TRUE(QTest::qWaitFor([&] { return gaugesShowTheLog(window); }, 15000));
    // The pages really paint (software or OpenGL): a frame of the window is grabbed.
    EXPECT_FALSE(window.grab().isNull());
    // The picture a saved layout keeps shows the dial as it is drawn on the screen.
    {
        auto* dial = window.findChild<WidgetDial*>();
        ASSERT_NE(dial, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return dial->isVisible(); }, 15000));
        realwin::flushPaint();
        const QImage drawn = dial->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
        const QImage kept = windowPicture(&window)
                                .toImage()
                                .copy(QRect(dial->mapTo(&window, QPoint()), dial->size()))
                                .convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(drawn.isNull());
        ASSERT_EQ(kept.size(), drawn.size());
        int differing = 0;
        for (int y = 0; y < drawn.height(); y += 4)
            for (int x = 0; x < drawn.width(); x += 4)
                if (std::abs(qGray(drawn.pixel(x, y)) - qGray(kept.pixel(x, y))) > 24)
                    ++differing;
        EXPECT_LE(differing * 100, (drawn.width() / 4) * (drawn.height() / 4)) << differing;
    }
    // With or without OpenGL, as the program draws them.
    {
        auto* dial = window.findChild<WidgetDial*>();
        ASSERT_NE(dial, nullptr);
        ASSERT_NE(dial->quickWindow()->rendererInterface(), nullptr);
        EXPECT_EQ(dial->quickWindow()->rendererInterface()->graphicsApi(), QSGRendererInterface::Software);
    }

    // Opened: the other model, then (double-clicked) the stored log of the first.
    const auto switchTo = [&](const QString& name) {
        WidgetModel* library = window.centralWidget()->findChild<WidgetModel*>();
        if (library == nullptr || !library->setCurrentModel(name))
            return QStringLiteral("no model %1 in the library").arg(name);
        const QModelIndex row = library->modelView()->currentIndex();
        if (!row.isValid())
            return QStringLiteral("no row");
        QPointer<WidgetModel> before = library;
        // The model is opened without a log: the workspace is rebuilt, the log closed.
        emit library->modelView()->doubleClicked(row);
        if (!QTest::qWaitFor([&] { return before.isNull(); }, 10000))
            return QStringLiteral("the workspace was not rebuilt");
        return QString();
    };
    ASSERT_EQ(switchTo(QStringLiteral("Extra")), QString());
    WidgetModel* library = window.centralWidget()->findChild<WidgetModel*>();
    ASSERT_NE(library, nullptr);
    ASSERT_TRUE(library->setCurrentModel(QStringLiteral("Glider")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return library->proxy()->rowCount() > 0; }, 30000));
    library->folderView()->expandAll();
    QModelIndex logRow = library->proxy()->index(0, 0);
    while (library->proxy()->rowCount(logRow) > 0)
        logRow = library->proxy()->index(0, 0, logRow);
    QPointer<WidgetModel> before = library;
    ASSERT_TRUE(doubleClick(library->folderView(), logRow));
    ASSERT_TRUE(QTest::qWaitFor([&] { return before.isNull() && gaugesShowTheLog(window); }, 30000));

    ASSERT_EQ(switchTo(QStringLiteral("Extra")), QString());
    // The same file once more: it is found in the library and opens with the workspace.
    before = window.centralWidget()->findChild<WidgetModel*>();
    window.loadLogFile(path);
    ASSERT_TRUE(QTest::qWaitFor([&] { return before.isNull() && gaugesShowTheLog(window); }, 30000));
    EXPECT_EQ(sql(QStringLiteral("select count(*) from logs")), QStringLiteral("1"));

    // The dial's window removed, the values panel undocked; the log goes on feeding both.
    WidgetContainer* dialBox = containerOf<WidgetDial>(window);
    ASSERT_NE(dialBox, nullptr);
    QPointer<WidgetContainer> removed = dialBox;
    ASSERT_TRUE(chooseFromMenu(*driver, dialBox, QStringLiteral("Remove window")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return removed.isNull(); }, 30000)) << "the dial's window stayed";
    WidgetContainer* valuesBox = containerOf<WidgetValuesQuick>(window);
    ASSERT_NE(valuesBox, nullptr);
    ASSERT_TRUE(chooseFromMenu(*driver, valuesBox, QStringLiteral("Undock window")));
    ASSERT_NE(valuesBox->window(), &window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(valuesBox->window()));
    EXPECT_EQ(window.centralWidget()->findChild<WidgetDial*>(), nullptr);
    QSignalSpy loaded(window.getLog(), &TelemetryData::logFileLoaded);
    window.loadLogFile(path);
    ASSERT_TRUE(!loaded.isEmpty() || loaded.wait(10000)) << "the log was not opened again";
    auto* values = window.findChild<WidgetValuesQuick*>();
    ASSERT_NE(values, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return values->sensorModel()->rowCount() == 1; }, 30000));
    grabScreen(qEnvironmentVariable("DISPLAY"), shots + (noOpenGL ? QStringLiteral("/rebuild-nogl.png") : QStringLiteral("/rebuild.png")));
}
