// The Lua app manager through the real windows on a private X screen: the main window opens
// the transmitter wizard for the card, the app manager task is clicked (xdotool), an app of
// a list made by appwright is selected and installed, and its files are checked with sha1sum.
#include "appssupport.h"

#include "../shell/testsupport.h"
#include "cataloguesupport.h"
#include "screenshot.h"
#include "mainpathsupport.h"
#include "shell/mainwindow.h"
#include "transmitter/transmitterwizard.h"
#include "updates/appmanagerpages.h"
#include "updates/appsmanager.h"

#include <QAction>
#include <QCommandLinkButton>
#include <QListView>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

using namespace updtest;

// Runs this test program again as a child with a filter for the test below. The variable switches
// the child on, and the two pictures are the ones it has to produce. An empty result means
// success.
TEST(AppsMainPath, InstallAnAppThroughTheRealWindows)
{
    const QString failure = runMainPathChild(QStringLiteral(UPD_TEST_PROGRAM), QStringLiteral("AppsMainPathChild.*"),
                                             QStringLiteral("KORVAN_APPS_MAINPATH_CHILD"),
                                             {QStringLiteral("apps.png"), QStringLiteral("installed.png")});
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
}

TEST(AppsMainPathChild, Run)
{
    // The variable is both the switch and the folder for the pictures. Without it the test skips,
    // since an ordinary run of the whole program reaches it too.
    const QString shots = qEnvironmentVariable("KORVAN_APPS_MAINPATH_CHILD");
    if (shots.isEmpty())
        GTEST_SKIP() << "runs only in the child on the X screen";
    ASSERT_TRUE(prepareMainPathChild());
    UpdateServer server;
    Card card;
    AppsProject project(server);
    project.publish({clockApp(project), gpsApp(project)});

    // Stands ready before the first window opens and records message boxes, so the check near the
    // end covers the whole run.
    ModalDriver driver;
    MainWindow window;
    window.setGeometry(0, 0, 900, 700);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    openWizardFor(window, card.root);
    TransmitterWizard* wizard = nullptr;
    // The wizard appears as a child of the main window some time after the request, so the
    // condition looks for it on each round and keeps the pointer it finds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (wizard = window.findChild<TransmitterWizard*>()) != nullptr; }, 20000));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(wizard));
    wizard->move(0, 0);
    realwin::flushPaint();
    QCommandLinkButton* task = nullptr;
    // The task button is found by the text the user sees; if none matches, task stays null and the
    // test stops there.
    for (QCommandLinkButton* b : wizard->page(1)->findChildren<QCommandLinkButton*>())
        if (b->text() == QStringLiteral("Lua App Manager"))
            task = b;
    ASSERT_NE(task, nullptr);
    clickOn(task);
    ASSERT_TRUE(QTest::qWaitFor([&] { return wizard->currentId() == 60; }, 30000));
    auto* page = qobject_cast<AppManagerPage*>(wizard->currentPage());
    ASSERT_NE(page, nullptr);
    AppsManager* manager = page->appsManager();
    // The view fetches the default list as it shows; the transmitter (3866) runs both apps.
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager->proxyModel()->rowCount() == 2; }, 30000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->statusBar()->currentMessage() == QStringLiteral("2 applications found."); }, 30000));
    QListView* list = manager->listView();
    // visualRect is in viewport coordinates, so the click has to go to the viewport and not to the
    // list itself.
    clickAt(list->viewport(), list->visualRect(manager->proxyModel()->index(0, 0)).center());
    // The button becoming enabled shows that the click reached the list and selected the app.
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager->installButton()->isEnabled(); }, 30000));
    realwin::shoot(shots + QStringLiteral("/apps.png"));
    clickOn(manager->installButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->statusBar()->currentMessage() == QStringLiteral("Clock has been successfully installed."); },
                                30000));
    // Waits for the buttons to change before the picture is taken, so it shows the finished state.
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager->uninstallButton()->isEnabled(); }, 30000));
    realwin::shoot(shots + QStringLiteral("/installed.png"));
    // The expected sums come from the project's files and the actual ones from the card,
    // independently of the manager's own check.
    for (const QString& f : {QStringLiteral("Clock.lua"), QStringLiteral("Clock/face.png"), QStringLiteral("Clock/lib/util.lua")})
        EXPECT_EQ(sha1sum(card.path(QStringLiteral("Apps/") + f)), sha1(project.bytes(f))) << f.toStdString();
    EXPECT_TRUE(driver.boxes.isEmpty());
    clickOn(wizard->button(QWizard::FinishButton));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.findChild<TransmitterWizard*>() == nullptr; }, 30000));
}
