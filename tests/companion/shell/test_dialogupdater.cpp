// The device updater dialog on the bus master of the program's settings (its serial thread)
// and a scripted boot loader on a socat pty pair: its log, the firmware list with its notes,
// updates from the list and from files, the database overview, and the way out of update
// mode. The main path also runs in the real main window on a private X screen.
#include "devices/cprogtabs.h"
#include "devices/dialogupdater.h"
#include "devices/serialportwrapper.h"
#include "peerprocess.h"
#include "../realwindows.h"
#include "screenshot.h"
#include "shell/config.h"
#include "shell/mainwindow.h"
#include "testsupport.h"
#include "updatersupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeView>

#include <functional>
#include <memory>

namespace {

// The rows of the overview besides the boot loader's: the database's own description.
const char* const kDlgOverviewSql =
    "INSERT INTO files VALUES (0, 0, 4660, 'Device database', 'Database of <b>December</b>', '', '', '', "
    "'2026-12-01', X'00');";

struct DlgLogLine
{
    QString text;
    bool error = false;
};

// The log's lines: their text and whether they carry the error icon.
QList<DlgLogLine> dlgLog(QTextBrowser* log)
{
    QList<DlgLogLine> out;
    for (QTextBlock block = log->document()->begin(); block.isValid(); block = block.next()) {
        if (block.text().trimmed().isEmpty())
            continue;
        DlgLogLine line;
        line.text = block.text();
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                line.error = it.fragment().charFormat().toImageFormat().name().contains(QLatin1String("cancel16x16"));
        out.append(line);
    }
    return out;
}

// Index of the first log line from `from` on that ends with the text (white space as the
// page shows it); -1 when none does.
int dlgFind(const QList<DlgLogLine>& lines, const QString& text, int from = 0)
{
    const QString wanted = QStringLiteral("| ") + text.simplified();
    for (int i = from; i < lines.size(); i++)
        if (lines[i].text.simplified().endsWith(wanted))
            return i;
    return -1;
}

SerialState dlgLinkState()
{
    return Config::getInstance()->serialPort->getState();
}

class DialogUpdaterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        file = CProgTabs::getUpdFileLocation();
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile::remove(file);
        Config::resetInstance();
        driver = std::make_unique<ModalDriver>();
    }
    void TearDown() override
    {
        dialog.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Config::setSerialPort(QString());
        // The serial thread's connection goes with its thread: a later thread may get its id.
        QMetaObject::invokeMethod(
            Config::getInstance()->serialPort,
            [] { QSqlDatabase::removeDatabase(CProgTabs::getDatabaseName()); }, Qt::BlockingQueuedConnection);
        Config::resetInstance();
        driver.reset();
        QLocale::setDefault(QLocale::c());
        CProgTabs::deleteDatabase();
        if (peer.state() != QProcess::NotRunning) {
            peer.kill();
            peer.waitForFinished(5000);
        }
    }
    void makeDatabase()
    {
        image = updImage(3);
        ASSERT_TRUE(updSqlite(file, updDatabaseSql(image) + QString::fromLatin1(kDlgOverviewSql)));
    }
    void startPeer(const char* mode)
    {
        ASSERT_TRUE(startPtyPair(pty));
        peerLog = pty.dir.filePath(QStringLiteral("boot.log"));
        ASSERT_TRUE(updStartBootLoader(peer, pty, mode, peerLog));
        Config::setSerialPort(pty.link);
    }
    void openDialog()
    {
        dialog = std::make_unique<DialogUpdater>();
        dialog->show();
        log = dialog->findChild<QTextBrowser*>(QStringLiteral("statusText"));
        list = dialog->findChild<QListWidget*>(QStringLiteral("fwList"));
        notes = dialog->findChild<QTextBrowser*>(QStringLiteral("descriptionText"));
        updateBtn = dialog->findChild<QPushButton*>(QStringLiteral("updateBtn"));
        selectBtn = dialog->findChild<QPushButton*>(QStringLiteral("selectBtn"));
        nextDevice = dialog->findChild<QPushButton*>(QStringLiteral("nextDevice"));
        progress = dialog->findChild<QProgressBar*>(QStringLiteral("progressBar"));
        ASSERT_TRUE(log && list && notes && updateBtn && selectBtn && nextDevice && progress);
    }
    // Waits until the list offers the device's firmware.
    bool waitForList(int ms = 30000)
    {
        return QTest::qWaitFor([&] { return list->isEnabled() && list->count() > 0; }, ms);
    }
    bool waitForLog(const QString& text, int from = 0, int ms = 30000)
    {
        return QTest::qWaitFor([&] { return dlgFind(dlgLog(log), text, from) >= 0; }, ms);
    }
    QString logText() const
    {
        QStringList out;
        for (const DlgLogLine& line : dlgLog(log))
            out.append((line.error ? QStringLiteral("E ") : QStringLiteral("I ")) + line.text);
        return out.join('\n');
    }

    QString file;
    QByteArray image;
    PtyPair pty;
    QProcess peer;
    QString peerLog;
    std::unique_ptr<ModalDriver> driver;
    std::unique_ptr<DialogUpdater> dialog;
    QTextBrowser* log = nullptr;
    QListWidget* list = nullptr;
    QTextBrowser* notes = nullptr;
    QPushButton* updateBtn = nullptr;
    QPushButton* selectBtn = nullptr;
    QPushButton* nextDevice = nullptr;
    QProgressBar* progress = nullptr;
};

TEST_F(DialogUpdaterTest, WithoutPortOrDatabaseTheLogSaysSoInRed)
{
    openDialog();
    const QList<DlgLogLine> lines = dlgLog(log);
    ASSERT_EQ(lines.size(), 3) << logText().toStdString();
    EXPECT_TRUE(lines[0].text.endsWith(QStringLiteral("Setting updater mode")));
    EXPECT_FALSE(lines[0].error);
    EXPECT_TRUE(lines[1].text.endsWith(QStringLiteral("Serial port closed")));
    EXPECT_TRUE(lines[1].error);
    EXPECT_TRUE(lines[2].text.endsWith(QStringLiteral("Device database doesn't exist")));
    EXPECT_TRUE(lines[2].error);
    // Nothing is offered until a device is connected; the overview is empty.
    EXPECT_FALSE(list->isEnabled());
    EXPECT_FALSE(updateBtn->isEnabled());
    EXPECT_TRUE(selectBtn->isHidden());
    EXPECT_TRUE(nextDevice->isHidden());
    EXPECT_TRUE(progress->isHidden());
    auto* tree = dialog->findChild<QTreeView*>(QStringLiteral("updOverviewTreeView"));
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->model()->rowCount(), 0);
    // "Clear text" empties the log.
    dialog->findChild<QPushButton*>(QStringLiteral("btnDeleteText"))->click();
    EXPECT_TRUE(dlgLog(log).isEmpty());

    // The port opens under the open dialog: update mode again, the device found, and no
    // firmware to offer without a database, though a file of one's own can still be chosen.
    startPeer("good");
    ASSERT_TRUE(waitForLog(QStringLiteral("Update not found"))) << logText().toStdString();
    const QList<DlgLogLine> later = dlgLog(log);
    EXPECT_TRUE(later[dlgFind(later, QStringLiteral("Update not found"))].error);
    EXPECT_EQ(dlgFind(later, QStringLiteral("Setting updater mode")), 0) << logText().toStdString();
    EXPECT_EQ(dlgFind(later, QStringLiteral("Serial port closed")), -1) << logText().toStdString();
    EXPECT_GT(dlgFind(later, QStringLiteral("Device detected")), 0) << logText().toStdString();
    EXPECT_EQ(dlgLinkState(), StateUpdater);
    EXPECT_FALSE(list->isEnabled());
    EXPECT_TRUE(selectBtn->isVisible());
}

TEST_F(DialogUpdaterTest, UpdatesTheDeviceFromTheListAndStartsAgainForTheNext)
{
    makeDatabase();
    startPeer("good");
    ASSERT_TRUE(QTest::qWaitFor([] { return Config::getInstance()->serialPort->getParameters()->openStatus; }, 30000));
    openDialog();
    ASSERT_TRUE(waitForList()) << logText().toStdString();
    EXPECT_EQ(dlgLinkState(), StateUpdater);
    const QList<DlgLogLine> lines = dlgLog(log);
    const int detected = dlgFind(lines, QStringLiteral("Device detected"));
    ASSERT_GE(detected, 0) << logText().toStdString();
    // The connected line keeps its markup as formatting: the version in bold.
    const int connected = dlgFind(lines, QStringLiteral("Connected: ID = [12345:00678], Firmware ver.: %1 (HW=%2, BL=%3)")
                                             .arg(TelemetryDataPackage::formatID(0x0105),
                                                  TelemetryDataPackage::formatID(kUpdHw),
                                                  TelemetryDataPackage::formatID(0x0002)),
                                  detected);
    EXPECT_GT(connected, detected) << logText().toStdString();
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("1. Servo Version %1").arg(TelemetryDataPackage::formatID(261)));
    EXPECT_TRUE(selectBtn->isVisible());
    EXPECT_FALSE(updateBtn->isEnabled());

    // A row shows the notes of its version and the older ones, newest first.
    list->setCurrentRow(0);
    EXPECT_TRUE(updateBtn->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return notes->toPlainText().contains(QStringLiteral("Servo 1.04")); }, 30000));
    const QString text = notes->toPlainText();
    EXPECT_LT(text.indexOf(QStringLiteral("Servo 1.05")), text.indexOf(QStringLiteral("Servo 1.04")));

    const int before = int(dlgLog(log).size());
    QTest::mouseClick(updateBtn, Qt::LeftButton);
    EXPECT_FALSE(updateBtn->isEnabled());
    EXPECT_FALSE(list->isEnabled());
    EXPECT_FALSE(dialog->findChild<QWidget*>(QStringLiteral("comboSerial"))->isEnabled());
    ASSERT_TRUE(waitForLog(QStringLiteral("Update finished"), before)) << logText().toStdString();
    // Every packet reached the device byte for byte, in order.
    EXPECT_EQ(updPeerPackets(peerLog), updImagePackets(image));
    EXPECT_TRUE(nextDevice->isVisible());
    EXPECT_TRUE(progress->isHidden());
    EXPECT_EQ(list->count(), 0);
    EXPECT_TRUE(dialog->findChild<QWidget*>(QStringLiteral("comboSerial"))->isEnabled());

    // "Next device..." probes again and offers the list once more.
    const int finished = int(dlgLog(log).size());
    QTest::mouseClick(nextDevice, Qt::LeftButton);
    ASSERT_TRUE(waitForLog(QStringLiteral("Device detected"), finished)) << logText().toStdString();
    ASSERT_TRUE(waitForList());
    EXPECT_TRUE(nextDevice->isHidden());

    // Closing takes the link out of update mode.
    dialog->close();
    EXPECT_TRUE(QTest::qWaitFor([] { return dlgLinkState() != StateUpdater; }, 30000));
}

TEST_F(DialogUpdaterTest, FilesOfTheUserAreCheckedBeforeAnythingIsSent)
{
    makeDatabase();
    startPeer("good");
    const QString lastDir = Config::getInstance()->lastDir;
    openDialog();
    ASSERT_TRUE(waitForList()) << logText().toStdString();

    // One byte over the limit: refused, nothing sent.
    const QString big = pty.dir.filePath(QStringLiteral("big.bin"));
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(BootLoader::kMaxImageSize + 1));
    }
    list->setCurrentRow(1);
    ASSERT_TRUE(updateBtn->isEnabled());
    driver->answerFile(big);
    QTest::mouseClick(selectBtn, Qt::LeftButton);
    // The file replaces the selected row; the next start asks for the file.
    EXPECT_TRUE(list->selectedItems().isEmpty());
    EXPECT_TRUE(updateBtn->isEnabled());
    EXPECT_TRUE(notes->toPlainText().contains(QStringLiteral("Custom update file. Press Update to start the update.")));
    EXPECT_EQ(Config::getInstance()->lastDir, lastDir);
    int before = int(dlgLog(log).size());
    QTest::mouseClick(updateBtn, Qt::LeftButton);
    ASSERT_TRUE(waitForLog(QStringLiteral("Invalid update file."), before)) << logText().toStdString();
    EXPECT_TRUE(dlgLog(log)[dlgFind(dlgLog(log), QStringLiteral("Invalid update file."), before)].error);
    EXPECT_TRUE(updPeerPackets(peerLog).isEmpty());

    // Exactly at the limit: read, and its packets (zeros after them end the list) sent.
    ASSERT_TRUE(waitForList()) << logText().toStdString();
    const QString exact = pty.dir.filePath(QStringLiteral("exact.bin"));
    const QByteArray own = updImage(4);
    {
        QFile f(exact);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(own), own.size());
        ASSERT_TRUE(f.resize(BootLoader::kMaxImageSize));
    }
    driver->answerFile(exact);
    QTest::mouseClick(selectBtn, Qt::LeftButton);
    before = int(dlgLog(log).size());
    QTest::mouseClick(updateBtn, Qt::LeftButton);
    ASSERT_TRUE(waitForLog(QStringLiteral("Update finished"), before, 60000)) << logText().toStdString();
    EXPECT_EQ(updPeerPackets(peerLog), updImagePackets(own));

    // Cancelling the file dialog changes nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return nextDevice->isVisible(); }, 30000));
    QTest::mouseClick(nextDevice, Qt::LeftButton);
    ASSERT_TRUE(waitForList());
    list->setCurrentRow(0);
    driver->answerFile(QString());
    QTest::mouseClick(selectBtn, Qt::LeftButton);
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(list->selectedItems().size(), 1);
}

TEST_F(DialogUpdaterTest, WrongAnswersAreLoggedInRedAndTheUpdateIsTriedAgain)
{
    makeDatabase();
    startPeer("badcrc");
    openDialog();
    ASSERT_TRUE(waitForList()) << logText().toStdString();
    list->setCurrentRow(0);
    const int before = int(dlgLog(log).size());
    QTest::mouseClick(updateBtn, Qt::LeftButton);
    ASSERT_TRUE(waitForLog(QStringLiteral("Error while programming the device."), before, 90000))
        << logText().toStdString();
    const QList<DlgLogLine> lines = dlgLog(log);
    const int retry = dlgFind(lines, QStringLiteral("Error while programming the device. Retrying."), before);
    ASSERT_GE(retry, 0);
    EXPECT_TRUE(lines[retry].error);
    EXPECT_EQ(dlgFind(lines, QStringLiteral("Update finished"), before), -1);
    EXPECT_TRUE(nextDevice->isHidden());
    // Three updates of five tries each, all of the first packet.
    EXPECT_EQ(updPeerPackets(peerLog).size(), 15);
}

TEST_F(DialogUpdaterTest, OverviewListsEveryDeviceWithItsNotesAndFilters)
{
    makeDatabase();
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    openDialog();
    auto* tree = dialog->findChild<QTreeView*>(QStringLiteral("updOverviewTreeView"));
    auto* overviewNotes = dialog->findChild<QTextBrowser*>(QStringLiteral("updOverviewTextBrowser"));
    auto* filter = dialog->findChild<QLineEdit*>(QStringLiteral("filterLineEdit"));
    ASSERT_TRUE(tree && overviewNotes && filter);
    QAbstractItemModel* model = tree->model();
    // The shown rows by name; the database's own row is hidden.
    auto shown = [&] {
        QStringList out;
        for (int row = 0; row < model->rowCount(); row++)
            if (!tree->isRowHidden(row, QModelIndex()))
                out.append(model->index(row, 1).data().toString() + QLatin1Char(' ') +
                           model->index(row, 2).data().toString());
        return out;
    };
    EXPECT_EQ(model->rowCount(), 4);
    EXPECT_EQ(shown(), (QStringList{"Gyro 1.00", "Servo 1.05", "Servo HV 1.00"}));
    // Without a selection the database's notes are shown.
    EXPECT_EQ(overviewNotes->toPlainText(), QStringLiteral("Database of December"));

    // German notes where there are some, else the English ones, newest first.
    for (int row = 0; row < model->rowCount(); row++)
        if (model->index(row, 1).data().toString() == QLatin1String("Servo"))
            tree->setCurrentIndex(model->index(row, 1));
    EXPECT_EQ(overviewNotes->toPlainText().simplified(), QStringLiteral("Servo 1.04 de"));
    for (int row = 0; row < model->rowCount(); row++)
        if (model->index(row, 1).data().toString() == QLatin1String("Gyro"))
            tree->setCurrentIndex(model->index(row, 1));
    EXPECT_EQ(overviewNotes->toPlainText(), QStringLiteral("Gyro"));

    struct Case
    {
        const char* pattern;
        QStringList rows;
    } cases[] = {
        {"sE*", {"Servo 1.05", "Servo HV 1.00"}},
        {"?yro", {"Gyro 1.00"}},
        {"*hv*", {"Servo HV 1.00"}},
        {"device*", {}},
        {"", {"Gyro 1.00", "Servo 1.05", "Servo HV 1.00"}},
    };
    for (const Case& c : cases) {
        QTest::keyClick(filter, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(filter, Qt::Key_Delete);
        QTest::keyClicks(filter, QString::fromLatin1(c.pattern));
        EXPECT_EQ(shown(), c.rows) << c.pattern;
    }
    QTest::keyClicks(filter, QStringLiteral("gy*"));
    tree->setCurrentIndex(model->index(0, 1));
    dialog->findChild<QPushButton*>(QStringLiteral("btnClearFilter"))->click();
    EXPECT_TRUE(filter->text().isEmpty());
    EXPECT_TRUE(tree->selectionModel()->selectedRows().isEmpty());
    EXPECT_EQ(overviewNotes->toPlainText(), QStringLiteral("Database of December"));
    EXPECT_EQ(shown().size(), 3);
}

// A new device database makes the main window pass once through update mode, unless the
// user's own updater dialog is open: that one keeps the link in update mode.
TEST_F(DialogUpdaterTest, ANewDatabasePassesThroughUpdateModeButLeavesAnOpenDialogAlone)
{
    makeDatabase();
    ASSERT_TRUE(writeQuietSettings());
    startPeer("good");
    MainWindow window;
    ASSERT_TRUE(window.initialised);
    ASSERT_TRUE(QTest::qWaitFor([] { return Config::getInstance()->serialPort->getParameters()->openStatus; }, 30000));

    bool stayed = false;
    bool listKept = false;
    bool handled = false;
    driver->onDialog([&](QDialog* modal) {
        auto* open = qobject_cast<DialogUpdater*>(modal);
        if (open != nullptr) {
            auto* openList = open->findChild<QListWidget*>(QStringLiteral("fwList"));
            if (QTest::qWaitFor([&] { return openList->count() > 0; }, 30000)) {
                QMetaObject::invokeMethod(&window, "onDeviceDatabaseDownloaded");
                stayed = settleSerialLink() && dlgLinkState() == StateUpdater;
                listKept = openList->count() > 0 && openList->isEnabled();
            }
        }
        handled = true;
        modal->close();
    });
    QTimer::singleShot(0, &window, [&] { window.findChild<QAction*>(QStringLiteral("actionDevice_Updater"))->trigger(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return handled && QApplication::activeModalWidget() == nullptr; }, 60000));
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(listKept);
    EXPECT_TRUE(QTest::qWaitFor([] { return dlgLinkState() != StateUpdater; }, 30000));

    // Without a dialog: in and out again, and no dialog is left behind.
    QMetaObject::invokeMethod(&window, "onDeviceDatabaseDownloaded");
    int updaters = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        updaters += qobject_cast<DialogUpdater*>(widget) != nullptr;
    EXPECT_EQ(updaters, 0);
    ASSERT_TRUE(settleSerialLink());
    EXPECT_TRUE(QTest::qWaitFor([] { return dlgLinkState() != StateUpdater; }, 30000));
}

TEST(DialogUpdaterText, NotesAndVersions)
{
    struct Notes
    {
        QString notes;
        bool kept;
    } notes[] = {
        {QStringLiteral("Fixes <b>trims</b>"), false},
        {QStringLiteral("<html><body>own</body></html>"), true},
        {QStringLiteral("< HTML lang=\"de\">x"), true},
        {QStringLiteral("<\n\thtml\n>x"), true},
        {QStringLiteral("<htmlx>"), false},
        {QStringLiteral("<html") + QString(20000, QLatin1Char(' ')) + QStringLiteral("no end"), false},
        // A run of blanks after the element: a nested repetition gives up on it (the engine's
        // match limit) and would wrap notes that carry their own page.
        {QStringLiteral("<html lang=\"en\">") + QString(40, QLatin1Char(' ')) + QStringLiteral("notes"), true},
        {QString(), false},
    };
    for (const Notes& n : notes) {
        const QString page = DialogUpdater::wrapNotes(n.notes);
        if (n.kept)
            EXPECT_EQ(page, n.notes);
        else
            EXPECT_EQ(page, QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>%1</body></html>")
                                .arg(n.notes));
    }
    const std::pair<uint16_t, const char*> versions[] = {
        {0x0105, "1.05"}, {0x1234, "12.34"}, {0x0000, "0.00"}, {0x9999, "99.99"}, {0x0100, "1.00"}};
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));  // decimal point whatever the locale
    for (const auto& [stored, shown] : versions)
        EXPECT_EQ(UpdatesModel::decodeVersion(stored), QString::fromLatin1(shown)) << stored;
    QLocale::setDefault(QLocale::c());
}

}  // namespace

// The real window on a private X screen: Tools > Device Updater opened with the mouse, the
// firmware chosen and programmed with clicks, the dialog closed with Escape.
TEST(DialogUpdaterMainPath, UpdatingABusDeviceFromTheRealWindow)
{
    const QString failure = runMainPathChild(QStringLiteral(SHELL_TEST_PROGRAM), QStringLiteral("DialogUpdaterMainPathChild.*"),
                                             QStringLiteral("KORVAN_UPDATER_MAINPATH_CHILD"),
                                             {QStringLiteral("updater-list.png"), QStringLiteral("updater-finished.png")});
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
}

TEST(DialogUpdaterMainPathChild, Run)
{
    const QString shots = qEnvironmentVariable("KORVAN_UPDATER_MAINPATH_CHILD");
    if (shots.isEmpty())
        GTEST_SKIP() << "runs only in the child on the X screen";
    const QString display = qEnvironmentVariable("DISPLAY");
    auto xdo = [&](const QStringList& args) { xtool(display, QStringLiteral("xdotool"), args); };
    // One call of the tool: no event loop runs between the move and the click.
    auto clickAt = [&](const QPoint& at) {
        xdo({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()), QString::number(at.y()),
             QStringLiteral("click"), QStringLiteral("1")});
    };

    ASSERT_TRUE(writeQuietSettings());
    const QString file = CProgTabs::getUpdFileLocation();
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile::remove(file);
    const QByteArray image = updImage(5);
    ASSERT_TRUE(updSqlite(file, updDatabaseSql(image)));

    PtyPair pty;
    ASSERT_TRUE(startPtyPair(pty));
    const QString peerLog = pty.dir.filePath(QStringLiteral("boot.log"));
    QProcess peer;
    ASSERT_TRUE(updStartBootLoader(peer, pty, "good", peerLog));

    ModalDriver driver;
    MainWindow window;
    ASSERT_TRUE(window.initialised);
    window.setGeometry(0, 0, 900, 600);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Config::setSerialPort(pty.link);
    window.activateWindow();
    window.raise();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }, 30000));

    // The dialog's own steps run while it is open (its exec blocks the menu's click).
    bool dialogDone = false;
    bool sawFinished = false;
    bool leftUpdateMode = false;
    QList<QString> packetsSent;
    driver.onDialog([&](QDialog* modal) {
        auto* dialog = qobject_cast<DialogUpdater*>(modal);
        if (dialog == nullptr) {
            dialogDone = true;
            return;
        }
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("fwList"));
        auto* updateBtn = dialog->findChild<QPushButton*>(QStringLiteral("updateBtn"));
        auto* nextDevice = dialog->findChild<QPushButton*>(QStringLiteral("nextDevice"));
        auto* log = dialog->findChild<QTextBrowser*>(QStringLiteral("statusText"));
        if (QTest::qWaitFor([&] { return list->isEnabled() && list->count() == 3; }, 30000)) {
            realwin::shoot(shots + QStringLiteral("/updater-list.png"));
            clickAt(list->viewport()->mapToGlobal(list->visualItemRect(list->item(0)).center()));
            if (QTest::qWaitFor([&] { return updateBtn->isEnabled(); }, 30000)) {
                clickAt(updateBtn->mapToGlobal(updateBtn->rect().center()));
                sawFinished = QTest::qWaitFor([&] { return nextDevice->isVisible(); }, 30000) &&
                              dlgFind(dlgLog(log), QStringLiteral("Update finished")) >= 0;
                packetsSent = updPeerPackets(peerLog);
                realwin::shoot(shots + QStringLiteral("/updater-finished.png"));
            }
        }
        dialog->activateWindow();
        (void)QTest::qWaitFor([&] { return QApplication::activeWindow() == dialog; }, 30000);
        xdo({QStringLiteral("key"), QStringLiteral("Escape")});
        if (!QTest::qWaitFor([&] { return !dialog->isVisible(); }, 30000))
            dialog->reject();
        leftUpdateMode = QTest::qWaitFor([] { return dlgLinkState() != StateUpdater; }, 30000);
        dialogDone = true;
    });

    // Tools > Device Updater with the mouse; the menu stays with the test until the click lands.
    auto* tools = window.findChild<QMenu*>(QStringLiteral("menuTools"));
    auto* action = window.findChild<QAction*>(QStringLiteral("actionDevice_Updater"));
    ASSERT_TRUE(tools && action);
    bool menuClicked = false;
    std::function<void(QMenu*)> onMenu = [&](QMenu* menu) {
        if (!dialogDone)
            driver.onMenu(onMenu);
        if (menu == tools && !menuClicked) {
            menuClicked = true;
            clickAt(menu->mapToGlobal(menu->actionGeometry(action).center()));
        }
    };
    driver.onMenu(onMenu);
    clickAt(window.menuBar()->mapToGlobal(window.menuBar()->actionGeometry(tools->menuAction()).center()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogDone; }, 120000));
    EXPECT_TRUE(sawFinished);
    EXPECT_EQ(packetsSent, updImagePackets(image));
    EXPECT_TRUE(leftUpdateMode);
    EXPECT_EQ(window.findChild<DialogUpdater*>(), nullptr);

    Config::setSerialPort(QString());
    EXPECT_TRUE(waitForPortClosed());
    peer.kill();
    peer.waitForFinished(5000);
    CProgTabs::deleteDatabase();
}
