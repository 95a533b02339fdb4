// The main path through the real window on a private X screen: the serial link opens one end
// of a socat pty pair, a scripted bus device answers on the other, the device appears in the
// workspace's device tree, and a double click (xdotool) on its row opens its configuration
// window. The window runs in a child process of this program.
#include "devices/devicesettings.h"
#include "devices/serialportwrapper.h"
#include "devices/widgetdevicetree.h"
#include "devices/widgetzetabusconfig.h"
#include "peerprocess.h"
#include "../realwindows.h"
#include "shell/config.h"
#include "shell/mainwindow.h"
#include "testsupport.h"
#include "zetatestdevice.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidgetItem>


TEST(DeviceMainPath, ASocatPeerDeviceInTheRealWindowsDeviceTree)
{
    const QString failure = runMainPathChild(QStringLiteral(SHELL_TEST_PROGRAM), QStringLiteral("DeviceMainPathChild.*"),
                                             QStringLiteral("KORVAN_DEVICE_MAINPATH_CHILD"),
                                             {QStringLiteral("devicetree.png"), QStringLiteral("devicepages.png")});
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
}

TEST(DeviceMainPathChild, Run)
{
    const QString shots = qEnvironmentVariable("KORVAN_DEVICE_MAINPATH_CHILD");
    if (shots.isEmpty())
        GTEST_SKIP() << "runs only in the child on the X screen";
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    // A previous run left a workspace of one device tree.
    ASSERT_TRUE(writeDeviceTreeWorkspace());
    QTemporaryDir descriptions;
    ASSERT_TRUE(writeZetaTestDescription(descriptions.path()));

    PtyPair pty;
    ASSERT_TRUE(startPtyPair(pty));
    QProcess peer;
    ASSERT_TRUE(startScriptPeer(peer, "zetabus_peer.py", {pty.peer, QStringLiteral("registers")}));

    ModalDriver driver;
    MainWindow window;
    ASSERT_TRUE(window.initialised);
    window.setGeometry(0, 0, 900, 600);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* tree = window.centralWidget()->findChild<WidgetDeviceTree*>();
    ASSERT_NE(tree, nullptr);

    Config::setSerialPort(pty.link);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tree->topLevelItemCount() == 1; }, 30000));
    QTreeWidgetItem* item = tree->topLevelItem(0);
    EXPECT_EQ(item->text(0), QStringLiteral("TESTDEV"));
    EXPECT_EQ(item->text(1), QStringLiteral("ID: [00001:00002], Version  1.05, HW A4.15"));
    realwin::shoot(shots + QStringLiteral("/devicetree.png"));

    // A double click on the row (in its Info column) opens the device's configuration window.
    window.activateWindow();
    window.raise();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }, 30000));
    item = tree->topLevelItem(0);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(realwin::clickAt(tree->viewport(), tree->visualRect(tree->model()->index(0, 1)).center(), 2));
    WidgetZetaBusConfig* pages = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* found = qobject_cast<WidgetZetaBusConfig*>(widget); found && found->isVisible())
                    pages = found;
            return pages != nullptr;
        },
        10000));
    EXPECT_EQ(pages->windowTitle(), QStringLiteral("TESTDEV :: Zeta Bus"));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(pages));
    realwin::shoot(shots + QStringLiteral("/devicepages.png"));
    pages->close();
    Config::setSerialPort(QString());
    EXPECT_TRUE(waitForPortClosed());
    DeviceSettings::setDevicesFolder(QString());
    peer.kill();
    peer.waitForFinished(5000);
}
