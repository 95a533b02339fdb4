// The main path through the real windows on a private X screen: the device list reports a
// transmitter, the main window's "Transmitter Wizard" action opens the wizard, and a backup
// of the card is made with mouse clicks (xdotool) into the library. The windows run in a
// child process of this program.
#include "wizardsupport.h"

#include "../realwindows.h"
#include "shell/mainwindow.h"
#include "transmitter/backuppages.h"
#include "transmitter/checkablefilesystemmodel.h"
#include "transmitter/synclogspages.h"
#include "transmitter/transmitterlogs.h"

#include <QAction>
#include <QSortFilterProxyModel>
#include <QTest>

namespace {

// How long a window may take to answer: only a failure waits this long, however loaded the machine.
constexpr int kWaitMs = 120000;

void clickOn(QWidget* widget)
{
    ASSERT_TRUE(realwin::clickOn(widget)) << "never clickable: " << widget->metaObject()->className();
}

// The main window with the device list reporting the transmitter at the card, and the wizard
// its "Transmitter Wizard" action opens.
TransmitterWizard* openWizard(MainWindow& window, const QString& card)
{
    window.setGeometry(0, 0, 900, 700);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* action = window.findChild<QAction*>(QStringLiteral("actionTransmitter_Wizard"));
    EXPECT_NE(action, nullptr);
    if (action == nullptr)
        return nullptr;
    EXPECT_FALSE(action->isEnabled());

    // The device list as the serial link announces it: a bus device and the transmitter.
    Vector<Device> devices;
    Device bus;
    bus.id = 7;
    bus.state = Online;
    devices.append(bus);
    Device transmitter = txtest::transmitterAt(card);
    transmitter.state = Online;
    devices.append(transmitter);
    EXPECT_TRUE(QMetaObject::invokeMethod(&window, "updateDevices", Q_ARG(Vector<Device>, devices)));
    EXPECT_TRUE(action->isEnabled());
    action->trigger();
    TransmitterWizard* wizard = nullptr;
    if (!QTest::qWaitFor([&] { return (wizard = window.findChild<TransmitterWizard*>()) != nullptr && wizard->isVisible(); }, kWaitMs))
        return nullptr;
    EXPECT_TRUE(QTest::qWaitForWindowExposed(wizard));
    return wizard;
}

QCommandLinkButton* taskButton(TransmitterWizard* wizard, const QString& text)
{
    for (QCommandLinkButton* b : wizard->page(1)->findChildren<QCommandLinkButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

}  // namespace

TEST(TransmitterMainPath, ABackupThroughTheRealWindows)
{
    const QString failure =
        runMainPathChild(QStringLiteral(TX_TEST_PROGRAM), QStringLiteral("TransmitterMainPathChild.Run"),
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
    TransmitterWizard* wizard = openWizard(window, card.root);
    ASSERT_NE(wizard, nullptr);
    auto* action = window.findChild<QAction*>(QStringLiteral("actionTransmitter_Wizard"));
    // A second request shows the same wizard.
    action->trigger();
    EXPECT_EQ(window.findChildren<TransmitterWizard*>().size(), 1);
    realwin::shoot(shots + QStringLiteral("/wizard.png"));

    QCommandLinkButton* task = taskButton(wizard, QStringLiteral("Transmitter Backup"));
    ASSERT_NE(task, nullptr);
    clickOn(task);
    ASSERT_TRUE(QTest::qWaitFor([&] { return wizard->currentId() == 10; }, kWaitMs));
    clickOn(wizard->button(QWizard::NextButton));
    ASSERT_TRUE(QTest::qWaitFor([&] { return wizard->currentId() == 11; }, kWaitMs));
    auto* selection = qobject_cast<BackupSelectionPage*>(wizard->currentPage());
    ASSERT_NE(selection, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return selection->scopeBox()->currentText() == QStringLiteral("Standard"); }, kWaitMs));
    clickOn(wizard->button(QWizard::NextButton));
    ASSERT_TRUE(QTest::qWaitFor([&] { return wizard->currentId() == 12; }, kWaitMs));
    clickOn(wizard->button(QWizard::CommitButton));
    ASSERT_TRUE(QTest::qWaitFor([&] { return wizard->currentId() == 14; }, kWaitMs));
    EXPECT_TRUE(driver.boxes.isEmpty());
    EXPECT_EQ(sql(QStringLiteral("select name, hwid from backups")), QStringLiteral("Korvan Lurvan|3866"));
    realwin::shoot(shots + QStringLiteral("/finished.png"));
    clickOn(wizard->button(QWizard::FinishButton));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.findChild<TransmitterWizard*>() == nullptr; }, kWaitMs));
}

TEST(TransmitterMainPath, LogSyncFilesEachLogUnderItsOwnModel)
{
    const QString failure = runMainPathChild(QStringLiteral(TX_TEST_PROGRAM), QStringLiteral("TransmitterMainPathChild.LogSync"),
                                             QStringLiteral("KORVAN_TX_MAINPATH_CHILD"), {QStringLiteral("logsync.png")});
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
}

TEST_F(TransmitterMainPathChild, LogSync)
{
    const QString shots = qEnvironmentVariable("KORVAN_TX_MAINPATH_CHILD");
    if (shots.isEmpty())
        GTEST_SKIP() << "runs only in the child on the X screen";
    // The library knows two models; "Extra 330" comes first by name.
    for (const char* name : {"Zlin 50", "Extra 330"}) {
        ModelData model;
        model.name = QString::fromLatin1(name);
        ASSERT_TRUE(Config::getDatabase()->addModel(model));
    }
    txtest::Card card;
    const QString first = card.addLog();
    ASSERT_FALSE(first.isEmpty());
    const QByteArray written = txtest::readAll(card.path(first));
    const QByteArray body = written.mid(written.indexOf('\n') + 1);
    ModalDriver driver;

    MainWindow window;
    TransmitterWizard* wizard = openWizard(window, card.root);
    ASSERT_NE(wizard, nullptr);
    QCommandLinkButton* task = taskButton(wizard, QStringLiteral("Synchronize log files"));
    ASSERT_NE(task, nullptr);
    clickOn(task);
    ASSERT_TRUE(QTest::qWaitFor([&] { return wizard->currentId() == 40; }, kWaitMs));
    auto* page = qobject_cast<SyncLogsSyncPage*>(wizard->currentPage());
    ASSERT_NE(page, nullptr);
    TransmitterLogsView* view = page->logsView();
    auto* proxy = qobject_cast<QSortFilterProxyModel*>(view->model());
    ASSERT_NE(proxy, nullptr);
    TransmitterLogsModel* logs = page->logsModel();
    const auto rowOf = [&](const QString& relative) { return proxy->mapFromSource(logs->index(card.path(relative))); };
    // The user opens a day folder to see its logs.
    const auto shows = [&](const QString& relative) {
        return QTest::qWaitFor([&] {
            const QModelIndex day = rowOf(QFileInfo(relative).path());
            if (day.isValid() && !view->isExpanded(day))
                view->expand(day);
            return rowOf(relative).isValid();
        }, kWaitMs);
    };
    ASSERT_TRUE(shows(first));

    // More logs arrive on the card while the page is open, a day folder and a log at a time
    // and out of order, as the transmitter writes them; each appears whole under its name.
    struct Arrival
    {
        const char* path;
        const char* model;
    };
    const QList<Arrival> arrivals = {
        {"Log/20240302/12-45-00.log", "Fox"},     {"Log/20240301/11-30-00.log", "Zlin 50"},
        {"Log/20240302/08-00-00.log", "ASW 28"},  {"Log/20240301/10-20-00.log", "Extra 330"},
        {"Log/20240301/09-10-00.log", "ASW 28"},  {"Log/20240303/07-05-00.log", "Zlin 50"},
    };
    for (const Arrival& a : arrivals) {
        const QString path = card.path(QString::fromLatin1(a.path));
        QDir().mkpath(QFileInfo(path).absolutePath());
        ASSERT_TRUE(txtest::writeBytes(path + QStringLiteral(".part"), QByteArray("# ") + a.model + '\n' + body));
        ASSERT_TRUE(QFile::rename(path + QStringLiteral(".part"), path));
        ASSERT_TRUE(shows(QString::fromLatin1(a.path))) << a.path;
    }
    realwin::shoot(shots + QStringLiteral("/logsync.png"));

    // Every row names the model its log was written by.
    const auto shownModel = [&](const QString& relative) {
        return rowOf(relative).siblingAtColumn(2).data().toString().toStdString();
    };
    EXPECT_EQ(shownModel(first), "Cross border");
    for (const Arrival& a : arrivals)
        EXPECT_EQ(shownModel(QString::fromLatin1(a.path)), a.model) << a.path;

    // Two new logs ticked, of a model the library lacks and of one it has.
    const QStringList ticked = {QStringLiteral("Log/20240301/09-10-00.log"), QStringLiteral("Log/20240301/11-30-00.log")};
    for (const QString& relative : ticked)
        ASSERT_TRUE(proxy->setData(rowOf(relative), int(Qt::Checked), Qt::CheckStateRole)) << relative.toStdString();
    clickOn(wizard->button(QWizard::CommitButton));
    ASSERT_TRUE(QTest::qWaitFor([&] { return wizard->currentId() == 41; }, kWaitMs));
    EXPECT_TRUE(driver.boxes.isEmpty()) << driver.boxes.first().text.toStdString();

    // One model row per name; each stored log under its own model, in its own day folder,
    // its data headed by that model's name.
    EXPECT_EQ(sql(QStringLiteral("select name from models order by name")).toStdString(), "ASW 28\nExtra 330\nZlin 50");
    EXPECT_EQ(sql(QStringLiteral("select l.filename, m.name, f.name from logs l join models m on m.id = l.modelId "
                                 "join folders f on f.id = l.folderId and f.modelId = l.modelId order by l.filename"))
                  .toStdString(),
              "09-10-00|ASW 28|2024/03/01\n11-30-00|Zlin 50|2024/03/01");
    for (const QString& row : sql(QStringLiteral("select l.id, m.name from logs l join models m on m.id = l.modelId")).split(u'\n')) {
        const QByteArray stored = Config::getDatabase()->getLogFileById(row.section(u'|', 0, 0).toInt());
        EXPECT_TRUE(stored.startsWith("# " + row.section(u'|', 1).toUtf8() + '\n')) << row.toStdString();
    }
    EXPECT_EQ(sql(QStringLiteral("select count(*) from logs")), QStringLiteral("2"));
    clickOn(wizard->button(QWizard::FinishButton));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.findChild<TransmitterWizard*>() == nullptr; }, kWaitMs));
}
