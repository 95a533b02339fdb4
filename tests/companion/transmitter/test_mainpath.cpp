// The main path through the real windows on a private X screen: the device list reports a
// transmitter, the main window's "Transmitter Wizard" action opens the wizard, and a backup
// of the card is made with mouse clicks (xdotool) into the library. The windows run in a
// child process of this program.
#include "wizardsupport.h"

#include "../realwindows.h"
#include "shell/mainwindow.h"
#include "transmitter/backuppages.h"
#include "transmitter/checkablefilesystemmodel.h"

#include <QAction>
#include <QTest>

namespace {

void clickOn(QWidget* widget)
{
    ASSERT_TRUE(realwin::clickOn(widget)) << "never clickable: " << widget->metaObject()->className();
}

}  // namespace

TEST(TransmitterMainPath, ABackupThroughTheRealWindows)
{
    const QString failure =
        runMainPathChild(QStringLiteral(TX_TEST_PROGRAM), QStringLiteral("TransmitterMainPathChild.*"),
                         QStringLiteral("KORVAN_TX_MAINPATH_CHILD"), {QStringLiteral("wizard.png"), QStringLiteral("finished.png")});
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
}

class TransmitterMainPathChild : public txtest::LibraryFixture
{
};

TEST_F(TransmitterMainPathChild, Run)
{
    const QString shots = qEnvironmentVariable("KORVAN_TX_MAINPATH_CHILD");
    if (shots.isEmpty())
        GTEST_SKIP() << "runs only in the child on the X screen";
    txtest::Card card;
    ASSERT_FALSE(card.addModel(QStringLiteral("Skylark")).isEmpty());
    ASSERT_FALSE(card.addLog().isEmpty());
    ModalDriver driver;

    MainWindow window;
    window.setGeometry(0, 0, 900, 700);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* action = window.findChild<QAction*>(QStringLiteral("actionTransmitter_Wizard"));
    ASSERT_NE(action, nullptr);
    EXPECT_FALSE(action->isEnabled());

    // The device list as the serial link announces it: a bus device and the transmitter.
    Vector<Device> devices;
    Device bus;
    bus.id = 7;
    bus.state = Online;
    devices.append(bus);
    Device transmitter = txtest::transmitterAt(card.root);
    transmitter.state = Online;
    devices.append(transmitter);
    ASSERT_TRUE(QMetaObject::invokeMethod(&window, "updateDevices", Q_ARG(Vector<Device>, devices)));
    ASSERT_TRUE(action->isEnabled());
    action->trigger();
    TransmitterWizard* wizard = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (wizard = window.findChild<TransmitterWizard*>()) != nullptr && wizard->isVisible(); }, 10000));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(wizard));
    // A second request shows the same wizard.
    action->trigger();
    EXPECT_EQ(window.findChildren<TransmitterWizard*>().size(), 1);
    realwin::shoot(shots + QStringLiteral("/wizard.png"));

    QCommandLinkButton* task = nullptr;
    for (QCommandLinkButton* b : wizard->page(1)->findChildren<QCommandLinkButton*>())
        if (b->text() == QStringLiteral("Transmitter Backup"))
            task = b;
    ASSERT_NE(task, nullptr);
    clickOn(task);
    ASSERT_TRUE(QTest::qWaitFor([&] { return wizard->currentId() == 10; }, 5000));
    clickOn(wizard->button(QWizard::NextButton));
    ASSERT_TRUE(QTest::qWaitFor([&] { return wizard->currentId() == 11; }, 5000));
    auto* selection = qobject_cast<BackupSelectionPage*>(wizard->currentPage());
    ASSERT_NE(selection, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return selection->scopeBox()->currentText() == QStringLiteral("Standard"); }, 10000));
    clickOn(wizard->button(QWizard::NextButton));
    ASSERT_TRUE(QTest::qWaitFor([&] { return wizard->currentId() == 12; }, 10000));
    clickOn(wizard->button(QWizard::CommitButton));
    ASSERT_TRUE(QTest::qWaitFor([&] { return wizard->currentId() == 14; }, 30000));
    EXPECT_TRUE(driver.boxes.isEmpty());
    EXPECT_EQ(sql(QStringLiteral("select name, hwid from backups")), QStringLiteral("Korvan Lurvan|3866"));
    realwin::shoot(shots + QStringLiteral("/finished.png"));
    clickOn(wizard->button(QWizard::FinishButton));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.findChild<TransmitterWizard*>() == nullptr; }, 5000));
}
