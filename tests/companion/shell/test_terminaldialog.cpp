// The terminal device's window opened from the main window with the bus master in its
// serial thread and an independent device script on a pty pair: the card's lists, a
// recording downloaded into the main window, a failed download, and the card's sensors in
// the library database.
#include "devices/dialogrvmaxel.h"
#include "devices/serialportwrapper.h"
#include "shell/mainwindow.h"
#include "updates/datetime.h"
#include "shell/config.h"
#include "shell/widgetcontainer.h"
#include "shell/widgetmanager.h"
#include "viewer/widgetlogsensors.h"
#include "peerprocess.h"
#include "testsupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDeadlineTimer>
#include <QDir>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Runs the Qt event loop in 10 ms steps while it waits, so posted events, timers and queued
// signals from the serial thread are still handled; a plain sleep would freeze the window under
// test. `done` is called once more after the loop, so a condition that comes true during the last
// step still counts. It can therefore run again after it has held, and must not change what it
// looks at.
bool waitOn(const std::function<bool()>& done, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QTest::qWait(10);
    return done();
}

// Reads the library through the separate sqlite3 program, so a test sees what has reached the
// database file and not what the application holds in memory. Columns come back separated by "|"
// and rows by line breaks. If the program does not start, the result is empty and the comparison
// fails. Call it while XDG_DATA_HOME still names the test's folder, since the path is asked from
// Config at each call.
QString sqlite(const QString& statement)
{
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {Config::configLocation() + QStringLiteral("/data.sqlite"), statement});
    shell.waitForFinished(15000);
    return QString::fromUtf8(shell.readAllStandardOutput()).trimmed();
}

// Gives each test its own data folder, a pty pair with the card script on one end, and a main
// window whose serial port is the other end. The tests act inside runDialog and look at the main
// window's log afterwards.
class TerminalDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        savedHome = qgetenv("XDG_DATA_HOME");
        // Set before Config and the main window are made below, so that settings and library land
        // in the temporary folder and not in the user's own.
        qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
        ASSERT_TRUE(startPtyPair(pty));
        endWithTest(peer);
        peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The flags are read here, once, as extra arguments of the script; a derived fixture has
        // to fill peerFlags before this runs.
        peer.start(QStringLiteral(KORVAN_TEST_PYTHON), QStringList{QStringLiteral(KORVAN_SHELL_TEST_DATA "/rvm_card.py"), QStringLiteral("serve"),
                                               pty.peer, pty.dir.filePath(QStringLiteral("requests.log"))} + peerFlags);
        ASSERT_TRUE(peer.waitForStarted(5000));
        // The peer says it is ready once it has opened its end (slow to start on a busy machine).
        ASSERT_TRUE(peer.waitForReadyRead(30000));
        // Drops a Config instance that an earlier test may have left, which would still belong to
        // that test's folder.
        Config::resetInstance();
        driver = std::make_unique<ModalDriver>();
        window = std::make_unique<MainWindow>();
        Config::setSerialPort(pty.link);
    }
    void TearDown() override
    {
        // The window goes first, while the modal driver and the card script are still there for
        // whatever it does on closing. The deletions it leaves pending are then carried out by
        // hand, because no event loop runs between tests. Only after that are Config, the script
        // and the environment put back.
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        driver.reset();
        Config::resetInstance();
        peer.kill();
        peer.waitForFinished(5000);
        qputenv("XDG_DATA_HOME", savedHome);
    }

    // Opens the window as the device tree does for a terminal device; `work` runs while it is up.
    void runDialog(const std::function<void(DialogRvMaxel*)>& work)
    {
        // Set by the handler, so a device activation that opens no dialog fails the test and does
        // not pass with `work` never run.
        bool ran = false;
        driver->onDialog([&](QDialog* d) {
            ran = true;
            auto* dialog = qobject_cast<DialogRvMaxel*>(d);
            ASSERT_NE(dialog, nullptr);
            // A fatal assertion inside `work` returns only from `work`. Control comes back here,
            // so the window is still closed and deviceActivated can return. A window that a good
            // download has already closed is left alone.
            work(dialog);
            if (dialog->isVisible())
                dialog->close();
        });
        Device device;
        device.id = 0x12345678;
        device.devType = TerminalDevice;
        ASSERT_NE(WidgetContainer::Manager, nullptr);
        // Stays in this call while the modal window is up; the handler set above runs inside it.
        // What follows sees the state after closing.
        WidgetContainer::Manager->deviceActivated(device, 0);
        EXPECT_TRUE(ran);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Replaces the selection. The rows are added one at a time without the Clear flag, so {0, 2,
    // 3} ends with three rows selected, and the Rows flag widens each index in column 0 to its
    // whole row.
    static void selectRows(DialogRvMaxel* dialog, const QList<int>& rows)
    {
        QItemSelectionModel* selection = dialog->recordsView()->selectionModel();
        selection->clearSelection();
        for (int r : rows)
            selection->select(dialog->recordsView()->model()->index(r, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // Flags of the card peer (rvm_card.py serve).
    QStringList peerFlags;
    QTemporaryDir home;
    QByteArray savedHome;
    PtyPair pty;
    QProcess peer;
    std::unique_ptr<ModalDriver> driver;
    std::unique_ptr<MainWindow> window;
};

TEST_F(TerminalDialogTest, ListsTheCardAndDownloadsARecordingIntoTheMainWindow)
{
    runDialog([&](DialogRvMaxel* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Ravlet Maxel Dialog"));
        ASSERT_EQ(dialog->pageList()->count(), 3);
        EXPECT_EQ(dialog->pageList()->item(2)->text(), QStringLiteral("Ravlet screen"));
        // The button becomes enabled when the card's lists have arrived, so the tables are read
        // only after this wait; before it they may still be empty.
        ASSERT_TRUE(waitOn([&] { return dialog->loadButton()->isEnabled(); }, 20000));
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

        QAbstractItemModel* records = dialog->recordsView()->model();
        ASSERT_EQ(records->rowCount(), 4);
        EXPECT_EQ(records->columnCount(), 4);  // three of its own and the selection column
        EXPECT_EQ(records->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Profile"));
        EXPECT_EQ(records->index(0, 1).data().toString(), QStringLiteral("FLIGHT1"));
        EXPECT_EQ(records->index(0, 2).data().toString(), QStringLiteral("111 B"));
        // The expected text is made with the same format function and locale as the application
        // uses, so the check does not depend on the machine's language.
        EXPECT_EQ(records->index(0, 0).data().toString(),
                  QDateTime(QDate(2026, 12, 14), QTime(10, 30, 20))
                      .toString(DateTime::shortDateTimeFormat(QLocale())));
        QTableWidget* audio = dialog->audioTable();
        ASSERT_EQ(audio->rowCount(), 2);
        EXPECT_EQ(audio->item(0, 0)->text(), QStringLiteral("hello.wav"));
        EXPECT_EQ(audio->item(0, 1)->text(), QStringLiteral("1234 B"));
        dialog->pageList()->setCurrentRow(1);
        EXPECT_EQ(dialog->pageStack()->currentIndex(), 1);

        selectRows(dialog, {0});
        // The selection column has no state of its own to set: selecting the row is enough to make
        // its box checked.
        EXPECT_EQ(records->index(0, 3).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        dialog->loadButton()->click();
        // Disabled within the click itself, so a second download cannot be started while this one
        // runs.
        EXPECT_FALSE(dialog->loadButton()->isEnabled());
        // A good download closes the window.
        ASSERT_TRUE(waitOn([&] { return !dialog->isVisible(); }, 20000));
    });
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    const TelemetryDataPackage& log = window->getLog()->getConstData();
    EXPECT_EQ(log.getLogName(), QStringLiteral("FLIGHT1"));
    // The recording is looked up by sensor id and parameter. 0x00C80007 is 13107207 in decimal,
    // the id used in the second database query below.
    ASSERT_NE(log.getConstParamById(0x00C80007, 1), nullptr);
    EXPECT_EQ(log.getConstParamById(0x00C80007, 1)->getConstItems().size(), 2);

    // The card's sensor descriptions are in the library, and so are the names the recording taught.
    EXPECT_EQ(sqlite(QStringLiteral("select label, unit from sensors where id = 2751528961 order by param")),
              QString::fromUtf8("Voltage|V\nTemp|°C"));
    EXPECT_EQ(sqlite(QStringLiteral("select label from sensors where id = 13107207 and param = 1")),
              QStringLiteral("Volt"));
}

TEST_F(TerminalDialogTest, AFailedDownloadIsReportedAndTheLogsBeforeItAreKept)
{
    runDialog([&](DialogRvMaxel* dialog) {
        ASSERT_TRUE(waitOn([&] { return dialog->loadButton()->isEnabled(); }, 20000));
        selectRows(dialog, {1, 2});  // FLIGHT2, then the entry past its data area
        dialog->loadButton()->click();
        ASSERT_TRUE(waitOn(
            [&] {
                // Looks through all the boxes and not just the last, and compares both title and
                // text, so another message shown meanwhile neither hides the error nor passes for
                // it.
                for (const ModalDriver::Box& box : driver->boxes)
                    if (box.title == QStringLiteral("Ravlet Maxel Error") &&
                        box.text == QStringLiteral("Error loading data record"))
                        return true;
                return false;
            },
            20000));
        ASSERT_TRUE(waitOn([&] { return dialog->loadButton()->isEnabled(); }, 30000));
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(dialog->recordsView()->isEnabled());
    });
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // Row 1 was downloaded before row 2 failed, and its log is still the one in the main window: a
    // failure does not undo the downloads before it.
    EXPECT_EQ(window->getLog()->getConstData().getLogName(), QStringLiteral("FLIGHT2"));
}

// The device sends live frames beside its answers.
class TerminalLiveDialogTest : public TerminalDialogTest
{
protected:
    void SetUp() override
    {
        // Has to come before the base SetUp, which starts the script with these flags; set
        // afterwards they would have no effect.
        peerFlags = {QStringLiteral("live")};
        TerminalDialogTest::SetUp();
    }
};

TEST_F(TerminalLiveDialogTest, AFailedDownloadBesideLiveFramesLeavesTheSensorTreeWhole)
{
    WidgetLogSensors tree(nullptr);
    ASSERT_NE(WidgetContainer::Manager, nullptr);
    tree.connectManager(WidgetContainer::Manager);
    QSignalSpy live(WidgetContainer::Manager, &WidgetManager::valueAddedRequest);
    // The error box stays until a live frame has been handled under it.
    int liveUnderBox = -1;
    // The driver keeps a box open as long as this returns true. The first call with the error box
    // notes the count, say 5; the box is then held while the count is at most 5 and let go at 6.
    // Other modal windows return false and are not held.
    driver->hold([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (box == nullptr || box->windowTitle() != QStringLiteral("Ravlet Maxel Error"))
            return false;
        if (liveUnderBox < 0)
            liveUnderBox = int(live.count());
        return live.count() <= liveUnderBox;
    });
    runDialog([&](DialogRvMaxel* dialog) {
        ASSERT_TRUE(waitOn([&] { return dialog->loadButton()->isEnabled(); }, 20000));
        // Live values must already be flowing before the download starts. This also makes the
        // count noted under the box greater than zero, which is checked after the dialog.
        ASSERT_TRUE(waitOn([&] { return !live.isEmpty(); }, 20000));
        selectRows(dialog, {0, 2, 3});  // FLIGHT1, then the entry past its data area and the one of absurd size
        dialog->loadButton()->click();
        ASSERT_TRUE(waitOn([&] { return !driver->boxes.isEmpty(); }, 30000));
        EXPECT_EQ(driver->boxes.first().text, QStringLiteral("Error loading data record"));
        // Live frames go on after the box: each is shown in the tree.
        const qsizetype after = live.count();
        // Counted from the value taken just before, so frames from before or under the box do not
        // satisfy it: two new ones have to arrive.
        ASSERT_TRUE(waitOn([&] { return live.count() >= after + 2; }, 30000));
    });
    ASSERT_GT(liveUnderBox, 0);
    const TelemetryDataPackage& log = window->getLog()->getConstData();
    EXPECT_EQ(log.getLogName(), QStringLiteral("FLIGHT1"));
    // The tree shows the package as it is now.
    QAbstractItemModel* shown = &tree.sensorsModel();
    // Fatal on a mismatch, because the loop uses the tree's row numbers to index the package's
    // sensors, and likewise for the variables below.
    ASSERT_EQ(shown->rowCount(), log.getConstSensors().size());
    for (int row = 0; row < shown->rowCount(); row++) {
        const TelemetrySensor& sensor = log.getConstSensors().at(row);
        const QModelIndex index = shown->index(row, 0);
        EXPECT_EQ(index.data().toString(), sensor.getName());
        ASSERT_EQ(shown->rowCount(index), sensor.getConstVariables().size());
        // Each variable is a child row of its sensor, and its column 2 shows the number of stored
        // values, such as "(2 items)". A tree that missed a change of the package would show an
        // old count here.
        for (int v = 0; v < shown->rowCount(index); v++)
            EXPECT_EQ(shown->index(v, 2, index).data().toString(),
                      QStringLiteral("(%1 items)").arg(sensor.getConstVariables().at(v).getConstItems().size()));
    }
    EXPECT_EQ(shown->index(0, 0).data().toString(), QStringLiteral("Rx"));
}

TEST(RvMRecordsModelTest, DatesNamesAndSizesOfTheRecords)
{
    RvMRecordsModel model;
    // The fields not set below stay zero, the date and time among them, and the model still has to
    // show a valid date: midnight on 1 January 1980.
    SoundFatItem_t zero = {};
    zero.attr = 0x8000;
    zero.len = 1234;
    memcpy(zero.name, "ABCDEFGHIJKL", 12);  // all twelve bytes used, no terminator
    model.setRecords({zero});
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.index(0, 0).data().toString(),
              QDateTime(QDate(1980, 1, 1), QTime(0, 0)).toString(DateTime::shortDateTimeFormat(QLocale())));
    EXPECT_EQ(model.index(0, 1).data().toString(), QStringLiteral("ABCDEFGHIJKL"));
    EXPECT_EQ(model.index(0, 2).data().toString(), QStringLiteral("1234 B"));
    EXPECT_EQ(model.index(0, 2).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    // Neither editable nor checkable by the user: the rows can only be selected, and the check
    // boxes follow from that.
    EXPECT_EQ(model.flags(model.index(0, 1)), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    model.setRecords({});
    EXPECT_EQ(model.rowCount(), 0);
}

TEST(DialogRvMaxelTest, WithoutRecordingsTheLoadButtonStaysDisabled)
{
    SerialPortWrapper busMaster;
    // Made on the heap because the dialog deletes itself when closed; the guarded pointer below
    // turns null when that has happened.
    auto* dialog = new DialogRvMaxel(&busMaster, nullptr);
    QPointer<DialogRvMaxel> alive(dialog);
    EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);  // waiting for the card's tables
    // Plays the part of a card that answers with an empty list, without a port or thread. The
    // checks follow with no event processing between, so the dialog has to react within the emit.
    emit busMaster.RvMaxelRecordsLoaded(SoundFATVector());
    EXPECT_FALSE(dialog->loadButton()->isEnabled());
    EXPECT_FALSE(dialog->recordsView()->isEnabled());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(dialog->pageStack()->count(), 3);
    dialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());  // deleted on close
}

}  // namespace
