// The update path through the real windows on a private X screen: the main window's check
// for updates offers the device database and downloads it, the transmitter wizard offers the
// newer transmitter version, and the update is clicked through (xdotool) onto the card. The
// windows run in a child process of this program.
#include "cataloguesupport.h"

#include "../shell/testsupport.h"
#include "screenshot.h"
#include "mainpathsupport.h"
#include "shell/mainwindow.h"
#include "transmitter/transmitterwizard.h"
#include "updates/updatechecker.h"
#include "updates/updatepages.h"
#include "updates/updaterpages.h"

#include <QAction>
#include <QListWidget>
#include <QTest>

using namespace updtest;

// The outer half: it provides the X screen and runs the other test of this file in a child
// process, handing over the folder for the screenshots in an environment variable. That variable
// is also what tells the child to run instead of skipping.
TEST(UpdateMainPath, DatabaseAndTransmitterUpdateThroughTheRealWindows)
{
    VirtualScreen screen;
    ASSERT_TRUE(screen.start());
    QTemporaryDir out;
    const ChildRun child = runOnScreen(screen.display(), QStringLiteral(UPD_TEST_PROGRAM), QStringLiteral("UpdateMainPathChild.*"),
                                       QStringLiteral("KORVAN_UPD_MAINPATH_CHILD"), out.path());
    ASSERT_EQ(child.exitCode, 0) << child.output.toStdString();
    // An exit code of 0 is not enough: a run whose test was skipped also ends with 0, but its
    // summary says that 0 tests passed.
    ASSERT_TRUE(child.output.contains("[  PASSED  ] 1 test")) << child.output.toStdString();
    for (const char* name : {"overview.png", "finished.png"}) {
        // A missing or unreadable picture gives a null image.
        const QImage shot(out.filePath(QString::fromLatin1(name)));
        EXPECT_FALSE(shot.isNull()) << name;
        if (!qEnvironmentVariableIsEmpty("KORVAN_KEEP_SHOTS"))
            shot.save(qEnvironmentVariable("KORVAN_KEEP_SHOTS") + QLatin1Char('/') + QLatin1String(name));
    }
}

TEST(UpdateMainPathChild, Run)
{
    const QString shots = qEnvironmentVariable("KORVAN_UPD_MAINPATH_CHILD");
    if (shots.isEmpty())
        GTEST_SKIP() << "runs only in the child on the X screen";
    ASSERT_TRUE(prepareMainPathChild());
    UpdateServer server;
    Card card;
    // Config.jsn is published with the bytes already on the card, so it needs no transfer; the
    // request log is checked for that at the end. rx8.bin is the file that has to be fetched.
    publishCatalogue(server, {{QStringLiteral("Devices/RX/rx8.bin"), QByteArray(6000, 'z'), {}, {}},
                              {QStringLiteral("Config.jsn"), readAll(card.path(QStringLiteral("Config.jsn"))), {}, {}}});
    QTemporaryDir work;
    const QString dbSource = work.filePath(QStringLiteral("updates.sqlite"));
    int code = -1;
    runTool(QStringLiteral(UPD_SQLITE3), {dbSource, QStringLiteral("create table files(hw_id int, name text); insert into files values(1, 'rx');")}, &code);
    ASSERT_EQ(code, 0);
    const QByteArray db = readAll(dbSource);
    const QString dbUrl = server.put(QStringLiteral("/files/update/updates.sqlite"), db);
    // The address and the SHA-1 are those of the database just published, so the announced hash
    // matches what the server delivers.
    server.put(QStringLiteral("/files/update/Updates.xml"),
               QStringLiteral("<DevUpdate><Date>2026-12-10 9:30:00</Date><Url>%1</Url><SHA1>%2</SHA1></DevUpdate>").arg(dbUrl, sha1(db)).toUtf8());
    server.put(QStringLiteral("/korvanstudio/linux_x64/Updates.xml"),
               "<Updates><PackageUpdate><Version>1.2.3</Version></PackageUpdate></Updates>");

    ModalDriver driver;
    driver.onBox([](QMessageBox* box) {
        QAbstractButton* yes = box->button(QMessageBox::Yes);
        if (yes != nullptr) {
            clickOn(yes);
            (void)QTest::qWaitFor([&] { return !box->isVisible(); }, 30000);  // else clicked below
            // A pointer click may not take effect. Left open, a modal box would hold up everything
            // after it, so it is then clicked directly.
            if (box->isVisible())
                yes->click();
        } else {
            // Boxes without a Yes button are closed by their escape button, so that they do not
            // stay open either.
            box->escapeButton()->click();
        }
    });

    MainWindow window;
    window.setGeometry(0, 0, 900, 700);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // Help > Check for updates: the companion is current, the device database is new.
    window.findChild<QAction*>(QStringLiteral("actionCheck_for_updates"))->trigger();
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(UpdateChecker::databasePath()); }, 30000));
    ASSERT_TRUE(waitUntil([&] { return sha1sum(UpdateChecker::databasePath()) == sha1(db); }, 10000));
    ASSERT_FALSE(driver.boxes.isEmpty());
    EXPECT_EQ(driver.boxes.first().title, QStringLiteral("Korvan Studio Update"));
    EXPECT_TRUE(driver.boxes.first().text.contains(QStringLiteral("<b>2026-12-10</b>")));
    // Emptied so that first() below is the transmitter offer and not the question about the
    // database.
    driver.boxes.clear();

    // The transmitter appears on USB; the wizard offers 5.7 and goes to the update pages.
    openWizardFor(window, card.root);
    TransmitterWizard* wizard = nullptr;
    // The condition also stores the pointer: the wizard may not exist yet, so it is looked up
    // again on each poll. The pages then run 50, 51, 52, 56, 57, 58; skipping the backup leaves
    // out the numbers between 52 and 56.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (wizard = window.findChild<TransmitterWizard*>()) != nullptr && wizard->currentId() == 50; }, 20000));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(wizard));
    EXPECT_EQ(driver.boxes.first().title, QStringLiteral("Transmitter update available"));
    clickOn(wizard->button(QWizard::NextButton));
    ASSERT_TRUE(QTest::qWaitFor([&] { return wizard->currentId() == 51; }, 30000));
    auto* check = qobject_cast<UpdateCheckPage*>(wizard->currentPage());
    ASSERT_NE(check, nullptr);
    // The list must be visible as well as filled, because the next click goes to a place on the
    // screen.
    ASSERT_TRUE(QTest::qWaitFor([&] { return check->list()->count() == 1 && check->list()->isVisible(); }, 20000));
    QListWidget* list = check->list();
    // visualItemRect is in viewport coordinates, so the click goes to the viewport and not to the
    // list.
    clickAt(list->viewport(), list->visualItemRect(list->item(0)).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return wizard->button(QWizard::NextButton)->isEnabled(); }, 30000));
    clickOn(wizard->button(QWizard::NextButton));
    ASSERT_TRUE(QTest::qWaitFor([&] { return wizard->currentId() == 52; }, 30000));
    clickOn(wizard->button(QWizard::CustomButton1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return wizard->currentId() == 56; }, 30000));
    realwin::shoot(shots + QStringLiteral("/overview.png"));
    clickOn(wizard->button(QWizard::CommitButton));
    ASSERT_TRUE(QTest::qWaitFor([&] { return wizard->currentId() == 57; }, 30000));
    auto* progress = qobject_cast<UpdateProgressPage*>(wizard->currentPage());
    ASSERT_TRUE(QTest::qWaitFor([&] { return progress->isComplete(); }, 60000));
    clickOn(wizard->button(QWizard::NextButton));
    ASSERT_TRUE(QTest::qWaitFor([&] { return wizard->currentId() == 58; }, 30000));
    realwin::shoot(shots + QStringLiteral("/finished.png"));
    EXPECT_EQ(sha1sum(card.path(QStringLiteral("Devices/RX/rx8.bin"))), sha1(QByteArray(6000, 'z')));
    EXPECT_FALSE(server.requests().contains(QStringLiteral("/files/arvex/Config.jsn")));
    clickOn(wizard->button(QWizard::FinishButton));
    // The wizard must not only close but also be gone from the window's children, which may take
    // further turns of the event loop, so the lookup is polled.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.findChild<TransmitterWizard*>() == nullptr; }, 30000));
}
