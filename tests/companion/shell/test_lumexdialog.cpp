// The GPS-logger import window: alone against a bus master that is not running (its state
// driven by the bus master's signals), and opened from the main window's device row with the
// bus master in its serial thread and the scripted logger on a pty pair; the main path also
// through the real window on a private X screen (xdotool, screenshots).
#include "devices/dialoglumex.h"
#include "devices/serialportwrapper.h"
#include "devices/widgetdevicetree.h"
#include "lumexpeer.h"
#include "screenshot.h"
#include "shell/config.h"
#include "shell/mainwindow.h"
#include "shell/widgetcontainer.h"
#include "shell/widgetmanager.h"
#include "testsupport.h"
#include "../realwindows.h"
#include "updates/datetime.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidgetItem>

#include <functional>
#include <memory>

namespace {

// Builds n records that can be told apart in every column. With i = 1 the record is named
// "2021-06-30_0000_002" (counting from one, padded to three digits), is dated 12:01 and has a
// count of 101; the table test below relies on exactly these values. The index is also used as the
// minute, so n has to stay at 60 or below for the times to be valid.
LumexRecords lumexDialogRecords(int n)
{
    LumexRecords list;
    for (int i = 0; i < n; i++) {
        LumexRecord r;
        r.name = QStringLiteral("2021-06-30_0000_%1").arg(i + 1, 3, 10, QLatin1Char('0'));
        r.dateTime = QDateTime(QDate(2021, 6, 30), QTime(12, i, 0));
        r.count = uint32_t(100 + i);
        list.append(r);
    }
    return list;
}

// Replaces the view's selection with the given rows. The old selection is cleared first because
// the Select flag on its own adds to what is there, and the Rows flag widens the cell in column 0
// to its whole row, which selectedRows() needs in order to report it.
void lumexSelect(SelectableTableView* view, const QList<int>& rows)
{
    QItemSelectionModel* selection = view->selectionModel();
    selection->clearSelection();
    for (int r : rows)
        selection->select(view->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Holds the dialog twice: the plain pointer is for calling it, and the QPointer turns null when
// the dialog is destroyed, so a test can see the deletion without touching freed memory. The bus
// master is a member, so it outlives the dialog, which is gone by the end of TearDown.
class DialogLumexTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dialog = new DialogLumex(&busMaster, nullptr);
        alive = dialog;
    }
    void TearDown() override
    {
        // Some tests end with the dialog already closed and deleted, so the plain pointer may
        // dangle here and must not be used unless the QPointer still holds.
        if (alive)
            dialog->close();
        // A deferred delete is normally carried out by an event loop, and none runs between here
        // and the check, so it is delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(alive.isNull());  // deleted on close
        // The override cursor belongs to the whole application; one left behind would leak into
        // the next test and upset its cursor checks.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }

    SerialPortWrapper busMaster;
    DialogLumex* dialog = nullptr;
    QPointer<DialogLumex> alive;
};

TEST_F(DialogLumexTest, TheRecordingsTableAndALoggerWithoutRecordings)
{
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Lumex Import"));
    ASSERT_EQ(dialog->pageSelector()->count(), 1);
    EXPECT_EQ(dialog->pageSelector()->item(0)->text(), QStringLiteral("Recordings"));
    EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);  // reading the list
    EXPECT_FALSE(dialog->loadButton()->isEnabled());
    // The dialog is never shown in these tests, so isVisible() would be false for its children
    // whatever their state. isHidden() tells whether the widget itself was hidden.
    EXPECT_TRUE(dialog->cancelButton()->isHidden());

    // The checks follow the emit directly, with no event processing in between, so the dialog has
    // to react within the signal call.
    emit busMaster.LumexHeadersLoaded(lumexDialogRecords(2));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(dialog->loadButton()->isEnabled());
    EXPECT_TRUE(dialog->emptyText()->isHidden());
    QAbstractItemModel* model = dialog->recordsView()->model();
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->columnCount(), 4);
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Size"));
    // Row 1 is the second record, made with i = 1, hence 12:01 here and 101 items below. The
    // expected text is formatted with the default locale, so the check does not depend on the
    // machine's date format.
    EXPECT_EQ(model->index(1, 0).data().toString(),
              QDateTime(QDate(2021, 6, 30), QTime(12, 1, 0)).toString(DateTime::shortDateTimeFormat(QLocale())));
    EXPECT_EQ(model->index(1, 1).data().toString(), QStringLiteral("2021-06-30_0000_002"));
    EXPECT_EQ(model->index(1, 2).data().toString(), QStringLiteral("101 Items"));
    EXPECT_EQ(model->index(1, 2).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(model->flags(model->index(0, 1)), Qt::ItemIsSelectable | Qt::ItemIsEnabled);

    // An empty list is a valid answer and not an error: the rows go, loading is blocked and the
    // text replaces them. The model pointer taken earlier is used again, so the dialog must refill
    // its model and not swap it for another.
    emit busMaster.LumexHeadersLoaded(LumexRecords());
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_FALSE(dialog->loadButton()->isEnabled());
    EXPECT_FALSE(dialog->emptyText()->isHidden());
    EXPECT_EQ(dialog->emptyText()->text(), QStringLiteral("No records found."));
}

TEST_F(DialogLumexTest, ProgressOverFourRecordings)
{
    emit busMaster.LumexHeadersLoaded(lumexDialogRecords(4));
    lumexSelect(dialog->recordsView(), {0, 1, 2, 3});
    // click() does nothing on a disabled button, so the headers have to arrive before this point.
    dialog->loadButton()->click();
    EXPECT_EQ(dialog->requestedCount(), 4);
    EXPECT_FALSE(dialog->loadButton()->isEnabled());
    EXPECT_FALSE(dialog->recordsView()->isEnabled());
    EXPECT_FALSE(dialog->cancelButton()->isHidden());
    // The bar shows (finished recordings * 100 + current percent) / requested, rounded. With four
    // requested, 50 on the first gives 12.5, shown as 13; 50 on the second gives 150 / 4 = 37.5,
    // shown as 38; 10 on the fourth gives 310 / 4 = 77.5, shown as 78. A value of 100 finishes a
    // recording and moves on to the next, even with no smaller value before it, as in the fifth
    // step. The last 100 hides the bar.
    const struct
    {
        int percent;
        int shown;
        bool visible;
    } steps[] = {{50, 13, true}, {100, 25, true}, {50, 38, true}, {100, 50, true},
                 {100, 75, true}, {10, 78, true}, {100, 100, false}};
    for (const auto& step : steps) {
        emit busMaster.percentageChanged(step.percent);
        EXPECT_EQ(dialog->progress()->value(), step.shown) << step.percent;
        EXPECT_EQ(!dialog->progress()->isHidden(), step.visible) << step.percent;
    }
    // Both counters go back to zero with the last 100, before the records themselves are
    // delivered, so the next load starts its progress afresh.
    EXPECT_EQ(dialog->requestedCount(), 0);
    EXPECT_EQ(dialog->completedCount(), 0);

    // A failed load leaves the window open and idle.
    ModalDriver driver;
    // A non-zero first argument reports failure. The message box runs inside this emit, so the
    // driver that answers it has to exist beforehand.
    emit busMaster.LumexRecordsLoaded(3, {});
    ASSERT_EQ(driver.boxes.size(), 1);
    EXPECT_EQ(driver.boxes.first().title, QStringLiteral("Lumex Importer Error"));
    EXPECT_EQ(driver.boxes.first().text, QStringLiteral("Error loading data record"));
    EXPECT_TRUE(dialog->loadButton()->isEnabled());
    EXPECT_TRUE(dialog->recordsView()->isEnabled());
    EXPECT_TRUE(dialog->cancelButton()->isHidden());
    // Deliver a deletion that may have been scheduled; without this the check below would pass
    // even if the dialog had closed itself.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive.isNull());
}

TEST_F(DialogLumexTest, CancelAndAnErrorAnsweredWithRetry)
{
    emit busMaster.LumexHeadersLoaded(lumexDialogRecords(3));
    lumexSelect(dialog->recordsView(), {1});
    dialog->loadButton()->click();
    EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
    // Cancel takes effect at once, without waiting for an answer from the bus master. It also
    // drops the selection, which is why a row is selected again before the next load.
    dialog->cancelButton()->click();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(dialog->cancelButton()->isHidden());
    EXPECT_TRUE(dialog->loadButton()->isEnabled());
    EXPECT_TRUE(dialog->recordsView()->selectionModel()->selectedRows().isEmpty());
    EXPECT_EQ(dialog->requestedCount(), 0);

    // An error during a load, answered with Retry: the table empties and the list is read again.
    lumexSelect(dialog->recordsView(), {0});
    dialog->loadButton()->click();
    ModalDriver driver;
    driver.onBox([](QMessageBox* box) { box->button(QMessageBox::Retry)->click(); });
    // Returns after the box was answered. Retry leaves the dialog in the state it has right after
    // construction: no rows, loading blocked and the override cursor set until headers arrive.
    emit busMaster.LumexError(QStringLiteral("Download error"));
    ASSERT_EQ(driver.boxes.size(), 1);
    EXPECT_EQ(driver.boxes.first().title, QStringLiteral("Error"));
    EXPECT_EQ(driver.boxes.first().text, QStringLiteral("Download error"));
    EXPECT_EQ(dialog->recordsView()->model()->rowCount(), 0);
    EXPECT_FALSE(dialog->loadButton()->isEnabled());
    EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);  // reading the list again
    // The next error is heard again; Close closes the window.
    driver.onBox([](QMessageBox* box) { box->button(QMessageBox::Close)->click(); });
    emit busMaster.LumexError(QStringLiteral("No Lumex module detected."));
    // A second box shows that the dialog still listens for errors after the retry and did not stop
    // at the first one.
    ASSERT_EQ(driver.boxes.size(), 2);
    // Waiting runs the event loop, which also carries out the deferred delete. TearDown then finds
    // the QPointer null and skips its own close.
    EXPECT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }, 10000));
}

// Two events of the link, the second while the box of the first is open: the window closes
// once that box has returned, not under it.
struct LumexTwoEventsCase
{
    // Becomes part of the test's name through the generator at the instantiation, so it may hold
    // only letters, digits and underscores and must be unique.
    const char* name;
    std::function<void(SerialPortWrapper&)> first;
    // The exact text of the box that the first event raises; the test recognises by it the moment
    // to send the second event.
    const char* firstBox;
    std::function<void(SerialPortWrapper&)> second;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it the
// parameter would be shown as raw bytes.
void PrintTo(const LumexTwoEventsCase& c, std::ostream* os)
{
    *os << c.name;
}

class DialogLumexTwoEventsTest : public DialogLumexTest, public ::testing::WithParamInterface<LumexTwoEventsCase>
{
};

TEST_P(DialogLumexTwoEventsTest, TheWindowClosesAfterTheFirstBox)
{
    const LumexTwoEventsCase& c = GetParam();
    emit busMaster.LumexHeadersLoaded(lumexDialogRecords(2));
    lumexSelect(dialog->recordsView(), {0});
    dialog->loadButton()->click();
    ModalDriver driver;
    bool secondSent = false;
    bool secondPosted = false;
    // The predicate returns true for as long as the box has to stay open. It can be asked
    // repeatedly, so secondPosted makes sure that the second event is queued once, and secondSent
    // releases the box after that event has been handled.
    driver.hold([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box == nullptr || box->text() != QLatin1String(c.firstBox))
            return false;
        if (!secondPosted) {
            secondPosted = true;
            // Queued rather than emitted here, so that the second event arrives from the event
            // loop running under the open box, as a signal from the link would.
            QTimer::singleShot(0, [&] {
                c.second(busMaster);
                secondSent = true;
            });
        }
        return !secondSent;
    });
    // Queued as well, so the box opens inside the wait below and the test itself is not stuck in
    // the emit.
    QTimer::singleShot(0, [&] { c.first(busMaster); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }, 20000));
    EXPECT_TRUE(secondSent);
    ASSERT_FALSE(driver.boxes.isEmpty());
    // The last box recorded must be the first event's, so in the second case the message "No Lumex
    // module detected." must not follow once the window is on its way out.
    EXPECT_EQ(driver.boxes.last().text, QLatin1String(c.firstBox));
}

// The two cases cross over: an error followed by a successful load (code 0), and a failed load
// (code 3) followed by an error. In both, the second event would close the window or raise a box
// while the first box is still running on top of it.
INSTANTIATE_TEST_SUITE_P(
    LinkEvents, DialogLumexTwoEventsTest,
    ::testing::Values(
        LumexTwoEventsCase{"LoadedUnderTheErrorBox",
                           [](SerialPortWrapper& bus) { emit bus.LumexError(QStringLiteral("Download error")); },
                           "Download error", [](SerialPortWrapper& bus) { emit bus.LumexRecordsLoaded(0, {}); }},
        LumexTwoEventsCase{"ErrorUnderTheFailedLoadBox",
                           [](SerialPortWrapper& bus) { emit bus.LumexRecordsLoaded(3, {}); },
                           "Error loading data record",
                           [](SerialPortWrapper& bus) { emit bus.LumexError(QStringLiteral("No Lumex module detected.")); }}),
    [](const ::testing::TestParamInfo<LumexTwoEventsCase>& info) { return std::string(info.param.name); });

// ---- opened from the main window, the bus master in its thread, the logger on a pty ----

bool lumexWait(const std::function<bool()>& done, int ms)
{
    // Polls every 10 ms while events keep running, so it also works inside a dialog's own loop.
    // The condition is evaluated once more at the end, so it counts even if it comes true just at
    // the deadline, and it must be free of side effects.
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QTest::qWait(10);
    return done();
}

TEST(LumexMainWindowTest, TheDeviceRowOpensTheImportAndTheRecordingOpensAsTheLog)
{
    const SlowLoggerWaits slow;
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray savedHome = qgetenv("XDG_DATA_HOME");
    // Sends the application's data to a temporary directory. This has to happen before the
    // configuration is reset and the window is built, or they could work with the user's own data.
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    PtyPair pty;
    ASSERT_TRUE(startPtyPair(pty));
    QProcess peer;
    ASSERT_TRUE(startLumexPeer(peer, pty, pty.dir.filePath(QStringLiteral("requests.log"))));
    Config::resetInstance();
    {
        // The inner scope destroys the window and the driver before the configuration is reset
        // again and the logger process is killed.
        ModalDriver driver;
        MainWindow window;
        Config::setSerialPort(pty.link);
        bool ran = false;
        // Runs while the dialog is open, inside the call that opened it. A failing ASSERT in here
        // leaves just this lambda and not the test, so ran is set first and checked outside.
        driver.onDialog([&](QDialog* d) {
            ran = true;
            auto* dialog = qobject_cast<DialogLumex*>(d);
            ASSERT_NE(dialog, nullptr);
            // Loading becomes possible once the headers have come over the pty; the long limit
            // leaves time for the link to reach the logger.
            ASSERT_TRUE(lumexWait([&] { return dialog->loadButton()->isEnabled(); }, 30000));
            EXPECT_EQ(dialog->recordsView()->model()->rowCount(), 3);
            lumexSelect(dialog->recordsView(), {0});
            dialog->loadButton()->click();
            // A successful load closes the dialog by itself, which lets the call that opened it
            // return.
            ASSERT_TRUE(lumexWait([&] { return !dialog->isVisible(); }, 30000));
        });
        // The device is made by hand and activated directly, so this test does not wait for the
        // link to put a row in the tree; the main path test below covers that.
        Device device;
        device.id = 0x1234A801;
        device.devType = GpsLogger;
        ASSERT_NE(WidgetContainer::Manager, nullptr);
        // Returns after the dialog has closed, so ran can be checked straight away.
        WidgetContainer::Manager->deviceActivated(device, 0);
        EXPECT_TRUE(ran);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        // The log name is empty until the import has been taken over, which may happen after the
        // dialog is gone.
        ASSERT_TRUE(lumexWait([&] { return !window.getLog()->getConstData().getLogName().isEmpty(); }, 30000));
        const TelemetryDataPackage& log = window.getLog()->getConstData();
        EXPECT_EQ(log.getLogName(), QStringLiteral("2021-06-30_0000_007"));
        ASSERT_FALSE(log.getConstSensors().isEmpty());
        EXPECT_EQ(log.getConstSensors().first().getName(), QStringLiteral("Lumex"));
        EXPECT_NE(log.getConstParamById(log.getConstSensors().first().getId(), 2), nullptr);

        // The menu's "Lumex Import" opens the same window while the port is open.
        bool fromMenu = false;
        driver.onDialog([&](QDialog* d) {
            fromMenu = qobject_cast<DialogLumex*>(d) != nullptr;
            d->close();
        });
        auto* import = window.findChild<QAction*>(QStringLiteral("actionLumex_Import"));
        ASSERT_NE(import, nullptr);
        // trigger() has no effect on a disabled action, so the test waits until the menu entry is
        // available.
        ASSERT_TRUE(lumexWait([&] { return import->isEnabled(); }, 30000));
        import->trigger();
        EXPECT_TRUE(fromMenu);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Config::setSerialPort(QString());
    }
    Config::resetInstance();
    peer.kill();
    peer.waitForFinished(5000);
    // The environment is shared by every test in the process, so the earlier value is put back.
    qputenv("XDG_DATA_HOME", savedHome);
}

// ---- the main path through the real window ----

TEST(LumexMainPath, TheLoggerFoundByTheLinkIsImportedThroughTheRealWindow)
{
    // The window runs in a child process started from the same test program, filtered down to the
    // child test below. The returned text is empty on success and otherwise describes the failure.
    const QString failure =
        runMainPathChild(QStringLiteral(SHELL_TEST_PROGRAM), QStringLiteral("LumexMainPathChild.*"),
                         QStringLiteral("KORVAN_LUMEX_MAINPATH_CHILD"),
                         {QStringLiteral("lumexrow.png"), QStringLiteral("lumexdialog.png"), QStringLiteral("lumexlog.png")});
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
}

TEST(LumexMainPathChild, Run)
{
    // The variable does two jobs: its presence marks the process as the child, and its value is
    // the directory for the screenshots. In an ordinary run it is unset and the test skips itself.
    const QString shots = qEnvironmentVariable("KORVAN_LUMEX_MAINPATH_CHILD");
    if (shots.isEmpty())
        GTEST_SKIP() << "runs only in the child on the X screen";
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    // Written after the data directory was redirected and before the main window is built, since
    // the window has to contain the device tree looked up below.
    ASSERT_TRUE(writeDeviceTreeWorkspace());

    const SlowLoggerWaits slow;
    PtyPair pty;
    ASSERT_TRUE(startPtyPair(pty));
    QProcess peer;
    ASSERT_TRUE(startLumexPeer(peer, pty, pty.dir.filePath(QStringLiteral("requests.log"))));

    ModalDriver driver;
    MainWindow window;
    ASSERT_TRUE(window.initialised);
    window.setGeometry(0, 0, 900, 600);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* tree = window.centralWidget()->findChild<WidgetDeviceTree*>();
    ASSERT_NE(tree, nullptr);

    // The link cycles through its modes and finds the logger in the GPS-logger mode.
    Config::setSerialPort(pty.link);
    // The row must come from the link itself here, so the limit is twice as long as for the other
    // waits.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tree->topLevelItemCount() == 1; }, 60000));
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("Lumex"));
    realwin::shoot(shots + QStringLiteral("/lumexrow.png"));

    bool ran = false;
    driver.onDialog([&](QDialog* d) {
        ran = true;
        auto* dialog = qobject_cast<DialogLumex*>(d);
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->loadButton()->isEnabled(); }, 30000));
        dialog->activateWindow();
        dialog->raise();
        (void)QTest::qWaitFor([&] { return QApplication::activeWindow() == dialog; }, 10000);
        realwin::shoot(shots + QStringLiteral("/lumexdialog.png"));
        // A double click on the first recording loads it.
        SelectableTableView* view = dialog->recordsView();
        // visualRect() is in viewport coordinates, so the click is aimed at the viewport and not
        // at the view. The last argument makes it a double click.
        ASSERT_TRUE(realwin::clickAt(view->viewport(), view->visualRect(view->model()->index(0, 1)).center(), 2));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->isVisible(); }, 30000));
    });
    window.activateWindow();
    window.raise();
    // The click below is real input to the X screen, so the main window has to be active and in
    // front first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }, 30000));
    ASSERT_TRUE(realwin::clickAt(tree->viewport(), tree->visualRect(tree->model()->index(0, 1)).center(), 2));
    // The click arrives through the X server and the dialog opens some time later. The flag is set
    // at the start of the handler, so the end of the import is judged by the log name in the next
    // wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ran; }, 30000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.getLog()->getConstData().getLogName().isEmpty(); }, 30000));
    EXPECT_EQ(window.getLog()->getConstData().getLogName(), QStringLiteral("2021-06-30_0000_007"));
    realwin::shoot(shots + QStringLiteral("/lumexlog.png"));
    Config::setSerialPort(QString());
    // The port is closed before the logger process is killed, so the link does not lose its other
    // end while still using it.
    EXPECT_TRUE(waitForPortClosed());
    peer.kill();
    peer.waitForFinished(5000);
}

}  // namespace
