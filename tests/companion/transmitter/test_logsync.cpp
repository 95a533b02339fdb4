// Copying transmitter logs into the library through the wizard: the firmware's log is filed
// under its model in a day folder, reads back value for value with the firmware's own reader,
// and shows as stored the next time; the tree's names, choosers and deletions.
#include "wizardsupport.h"

#include <QTest>

#include "samplelog.h"
#include "telemetry/modelfoldertree.h"
#include "telemetry/treemodel.h"
#include "transmitter/synclogspages.h"
#include "transmitter/transmitterlogs.h"

#include <QComboBox>
#include <QHeaderView>
#include <QMenu>
#include <QSortFilterProxyModel>

namespace {

// Each test starts with one log written to the card and an empty library. The driver deals with
// the modal boxes and menus that would otherwise block the test, and `boxes` keeps those that
// appeared.
class LogSyncTest : public txtest::LibraryFixture
{
protected:
    void SetUp() override
    {
        LibraryFixture::SetUp();
        log = card.addLog();
        ASSERT_FALSE(log.isEmpty());
        driver = std::make_unique<ModalDriver>();
    }
    void TearDown() override
    {
        // The driver goes before the library is taken down, in the reverse order of SetUp.
        driver.reset();
        LibraryFixture::TearDown();
    }
    // The log model's index of a card path, once the model has loaded it.
    static QModelIndex loaded(TransmitterLogsModel* model, const QString& path)
    {
        // The condition is tried again and again while the model loads: the parent folder is
        // fetched when it can be, and the path counts as loaded once it has a valid row and its
        // parent has children. The index is then looked up afresh, because one taken earlier may
        // be out of date.
        EXPECT_TRUE(txtest::waitUntil([&] {
            const QModelIndex parent = model->index(QFileInfo(path).absolutePath());
            if (model->canFetchMore(parent))
                model->fetchMore(parent);
            return model->index(path).isValid() && model->index(path).row() >= 0 && model->rowCount(parent) > 0;
        }));
        return model->index(path);
    }

    txtest::Card card;
    QString log;
    std::unique_ptr<ModalDriver> driver;
};

}  // namespace

TEST_F(LogSyncTest, ALogIsFiledUnderItsModelAndReadsBackValueForValue)
{
    TransmitterWizard wizard(txtest::transmitterAt(card.root));
    wizard.show();
    ASSERT_TRUE(txtest::openTask(wizard, QStringLiteral("Synchronize log files")));
    // In these tests 40 is the page with the log tree and 41 the one shown after the copying.
    // Reaching 41 is the sign that the run has ended.
    ASSERT_EQ(wizard.currentId(), 40);
    auto* page = qobject_cast<SyncLogsSyncPage*>(wizard.currentPage());
    ASSERT_NE(page, nullptr);
    TransmitterLogsModel* model = page->logsModel();
    const QModelIndex file = loaded(model, card.path(log));
    ASSERT_TRUE(file.isValid());
    EXPECT_TRUE(model->flags(file) & Qt::ItemIsUserCheckable);
    // Column 2 names the model a log will be filed under, here the name from the log's first line.
    EXPECT_EQ(model->data(file.siblingAtColumn(2), Qt::DisplayRole).toString(), QString::fromUtf8(samplelog::kModelName));

    // Ticking the Log folder reaches the file because its row is already loaded.
    ASSERT_TRUE(model->setData(model->index(card.path(QStringLiteral("Log"))), int(Qt::Checked), Qt::CheckStateRole));
    txtest::press(wizard, QWizard::CommitButton);
    ASSERT_TRUE(txtest::waitUntil([&] { return wizard.currentId() == 41; }, 30000));
    // The streamed text is evaluated when the expectation fails, and then the list has a first
    // box; with an empty list first() is not called.
    EXPECT_TRUE(driver->boxes.isEmpty()) << driver->boxes.first().text.toStdString();

    const QString day = QFileInfo(log).dir().dirName();  // yyyyMMdd
    // The day folder's name is cut by position: 20240301 becomes 2024/03/01, the name the
    // library's folder has to bear.
    const QString folder = QStringLiteral("%1/%2/%3").arg(day.left(4), day.mid(4, 2), day.right(2));
    // The library started without models, so this row must have been added by the copying.
    const QString modelId = sql(QStringLiteral("select id from models where name = '%1'").arg(samplelog::kModelName));
    ASSERT_FALSE(modelId.isEmpty());
    EXPECT_EQ(sql(QStringLiteral("select layout is not null and length(layout) > 0 from models where id = %1").arg(modelId)),
              QStringLiteral("1"));
    EXPECT_EQ(sql(QStringLiteral("select name from folders where modelId = %1").arg(modelId)), folder);
    // The log is stored under its file name without the last suffix: 09-10-00.log would be filed
    // as 09-10-00.
    EXPECT_EQ(sql(QStringLiteral("select count(*), filename from logs where modelId = %1").arg(modelId)),
              QStringLiteral("1|%1").arg(QFileInfo(log).completeBaseName()));

    // The stored copy, read by the firmware's reader, holds what the transmitter wrote.
    const int logId = sql(QStringLiteral("select id from logs")).toInt();
    const QByteArray stored = Config::getDatabase()->getLogFileById(logId);
    ASSERT_FALSE(stored.isEmpty());
    // The copy goes back onto the card because the firmware's reader is given paths inside it.
    ASSERT_TRUE(txtest::writeBytes(card.path(QStringLiteral("Back/stored.log")), stored));
    EXPECT_TRUE(stored.startsWith(QByteArray("# ") + samplelog::kModelName + '\n'));
    // The stored copy carries the log's date as a comment line, which the firmware's reader
    // takes for the name, and the exporter names devices the log left unnamed: the values and
    // their labels and units are compared (the analyzer's entries without their device names).
    const auto withoutName = [](QStringList lines) {
        // Drops the name lines and those sensor lines whose third word is 0; section counts from
        // 0, so index 2 is the third word.
        lines.removeIf([](const QString& line) {
            return line.startsWith(QStringLiteral("name ")) || (line.startsWith(QStringLiteral("sensor ")) && line.section(u' ', 2, 2) == u"0");
        });
        // Cuts the device name off an entry: "entry Vario: Altitude" becomes "entry Altitude".
        // Everything after the first ": " is kept, so a label that contains the separator itself
        // stays whole.
        for (QString& line : lines)
            if (line.startsWith(QStringLiteral("entry ")) && line.contains(QStringLiteral(": ")))
                line = QStringLiteral("entry ") + line.section(QStringLiteral(": "), 1);
        return lines.join(u'\n').toStdString();
    };
    const QStringList original = txtest::firmwareReading(card.root, log);
    // Two nearly empty readings would compare equal, so the original has to yield some lines
    // first.
    ASSERT_GT(original.size(), 5);
    EXPECT_EQ(withoutName(txtest::firmwareReading(card.root, QStringLiteral("Back/stored.log"))), withoutName(original));

    // Shown again, the log counts as stored: no check box and no chooser.
    TransmitterLogsModel again;
    // A second model on the same card has to find out from the library that the log is stored; it
    // shares no state with the wizard's model.
    again.setRootPath(card.root);
    const QModelIndex storedFile = loaded(&again, card.path(log));
    EXPECT_FALSE(again.flags(storedFile) & Qt::ItemIsUserCheckable);
}

TEST_F(LogSyncTest, EveryLogIsFiledUnderItsOwnModelAmongSeveral)
{
    // Two models in the library already; logs of those and of two models it lacks, on
    // several days. "Extra 330" comes first by name: nothing may fall back to it.
    for (const char* name : {"Zlin 50", "Extra 330"}) {
        ModelData model;
        model.name = QString::fromLatin1(name);
        ASSERT_TRUE(Config::getDatabase()->addModel(model));
    }
    QFile sample(card.path(log));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    const QByteArray whole = sample.readAll();
    // Cuts off the first line, which names the model, so that each case can put its own in front
    // of the same data. Without a line feed indexOf gives -1 and the whole content would be kept.
    const QByteArray body = whole.mid(whole.indexOf('\n') + 1);
    sample.close();
    // The sample log would otherwise be copied too and upset the expected rows and the count.
    ASSERT_TRUE(QFile::remove(card.path(log)));
    struct Case
    {
        const char* path;
        const char* model;
    };
    // ASW 28 and Zlin 50 appear on two days each, so one model must get several folders, while the
    // first day mixes three models. File names differ throughout, which lets the queries below
    // tell the logs apart.
    const QList<Case> cases = {
        {"Log/20240301/09-10-00.log", "ASW 28"},   {"Log/20240301/10-20-00.log", "Extra 330"},
        {"Log/20240301/11-30-00.log", "Zlin 50"},  {"Log/20240302/08-00-00.log", "ASW 28"},
        {"Log/20240302/12-45-00.log", "Fox"},      {"Log/20240303/07-05-00.log", "Zlin 50"},
    };
    for (const Case& c : cases)
        ASSERT_TRUE(txtest::writeBytes(card.path(QString::fromLatin1(c.path)), QByteArray("# ") + c.model + '\n' + body));

    TransmitterWizard wizard(txtest::transmitterAt(card.root));
    wizard.show();
    ASSERT_TRUE(txtest::openTask(wizard, QStringLiteral("Synchronize log files")));
    auto* page = qobject_cast<SyncLogsSyncPage*>(wizard.currentPage());
    ASSERT_NE(page, nullptr);
    TransmitterLogsModel* model = page->logsModel();
    for (const Case& c : cases) {
        const QModelIndex file = loaded(model, card.path(QString::fromLatin1(c.path)));
        ASSERT_TRUE(file.isValid());
        EXPECT_EQ(model->data(file.siblingAtColumn(2), Qt::DisplayRole).toString(), QString::fromLatin1(c.model)) << c.path;
    }
    ASSERT_TRUE(model->setData(model->index(card.path(QStringLiteral("Log"))), int(Qt::Checked), Qt::CheckStateRole));
    txtest::press(wizard, QWizard::CommitButton);
    ASSERT_TRUE(txtest::waitUntil([&] { return wizard.currentId() == 41; }, 60000));
    EXPECT_TRUE(driver->boxes.isEmpty()) << driver->boxes.first().text.toStdString();

    // One model row per name, and every log row under its own model, in its own day folder,
    // its data headed by that model's name.
    EXPECT_EQ(sql(QStringLiteral("select name from models order by name")),
              QStringLiteral("ASW 28\nExtra 330\nFox\nZlin 50"));
    QStringList expected;
    for (const Case& c : cases) {
        const QString path = QString::fromLatin1(c.path);
        const QString day = path.section(u'/', 1, 1);
        // The first case gives "09-10-00|ASW 28|2024/03/01", the form in which the query prints
        // its columns.
        expected << QStringLiteral("%1|%2|%3/%4/%5")
                        .arg(QFileInfo(path).completeBaseName(), QString::fromLatin1(c.model), day.left(4), day.mid(4, 2),
                             day.right(2));
    }
    // The rows start with file names of equal length that are all different, so sorting whole rows
    // gives the same order as the query's sorting by file name.
    expected.sort();
    // The condition on modelId drops a log whose folder belongs to another model, so such a
    // mistake shows up as a missing row.
    EXPECT_EQ(sql(QStringLiteral("select l.filename, m.name, f.name from logs l join models m on m.id = l.modelId "
                                 "join folders f on f.id = l.folderId where f.modelId = l.modelId order by l.filename")),
              expected.join(u'\n'));
    // The first field is the log's id and the rest of the row, from the second field on, is the
    // model's name.
    for (const QString& row : sql(QStringLiteral("select l.id, m.name from logs l join models m on m.id = l.modelId")).split(u'\n')) {
        const QByteArray stored = Config::getDatabase()->getLogFileById(row.section(u'|', 0, 0).toInt());
        EXPECT_TRUE(stored.startsWith("# " + row.section(u'|', 1).toUtf8() + '\n')) << row.toStdString();
    }
    // The joins above leave out a log without a model or folder; the plain count would still
    // include it.
    EXPECT_EQ(sql(QStringLiteral("select count(*) from logs")), QString::number(cases.size()));
}

TEST_F(LogSyncTest, AFailedDataWriteLeavesNoEntryAndARetryStoresOne)
{
    // The database refuses the log's data once; the answer is Retry.
    sql(QStringLiteral("create trigger refuse before update of data on logs begin select raise(abort, 'disk full'); end;"));
    QString message;
    driver->onBox([&message](QMessageBox* box) {
        message = box->text();
        // The trigger is dropped before the click, since Retry would otherwise meet the same
        // refusal.
        sql(QStringLiteral("drop trigger refuse"));
        box->button(QMessageBox::Retry)->click();
    });
    TransmitterWizard wizard(txtest::transmitterAt(card.root));
    wizard.show();
    ASSERT_TRUE(txtest::openTask(wizard, QStringLiteral("Synchronize log files")));
    auto* page = qobject_cast<SyncLogsSyncPage*>(wizard.currentPage());
    ASSERT_NE(page, nullptr);
    loaded(page->logsModel(), card.path(log));
    ASSERT_TRUE(page->logsModel()->setData(page->logsModel()->index(card.path(QStringLiteral("Log"))), int(Qt::Checked),
                                           Qt::CheckStateRole));
    txtest::press(wizard, QWizard::CommitButton);
    ASSERT_TRUE(txtest::waitUntil([&] { return wizard.currentId() == 41; }, 30000));
    EXPECT_EQ(message, QStringLiteral("Unable to save the log file to database: %1").arg(QFileInfo(log).fileName()));
    // A row left behind by the failed try would make the count 2, and a row without data would
    // spoil the second column.
    EXPECT_EQ(sql(QStringLiteral("select count(*), length(data) > 0 from logs")), QStringLiteral("1|1"));
    // The tree in memory has to agree with the table: one entry at the top and one below it, with
    // no remains of the first try.
    TreeModel* tree = Config::getDatabase()->getTreeModel();
    ASSERT_EQ(tree->rowCount(QModelIndex()), 1);
    EXPECT_EQ(tree->rowCount(tree->index(0, 0, QModelIndex())), 1);
}

TEST_F(LogSyncTest, NamesDatesAndModelPositionsOfTheTree)
{
    // The four files cover a folder that is no date, a file name that is no time, an empty log,
    // and a name with spaces around it.
    ASSERT_TRUE(txtest::writeBytes(card.path(QStringLiteral("Log/notadate/12-00-00.log")), "# Glider \n"));
    ASSERT_TRUE(txtest::writeBytes(card.path(QStringLiteral("Log/20240101/late.log")), "no hash here\n"));
    ASSERT_TRUE(txtest::writeBytes(card.path(QStringLiteral("Log/20240101/10-00-00.log")), ""));
    ASSERT_TRUE(txtest::writeBytes(card.path(QStringLiteral("Log/20240101/11-00-00.log")), "#  Glider  \nx\n"));
    // The spaces on both sides of the name are trimmed; a first line without the hash or a missing
    // file gives an empty name.
    EXPECT_EQ(TransmitterLogsModel::readLogModel(card.path(QStringLiteral("Log/20240101/11-00-00.log"))), QStringLiteral("Glider"));
    EXPECT_EQ(TransmitterLogsModel::readLogModel(card.path(QStringLiteral("Log/20240101/late.log"))), QString());
    EXPECT_EQ(TransmitterLogsModel::readLogModel(card.path(QStringLiteral("Log/none.log"))), QString());

    TransmitterLogsModel model;
    model.setRootPath(card.root);
    const QModelIndex logs = loaded(&model, card.path(QStringLiteral("Log")));
    EXPECT_EQ(model.data(logs).toString(), QStringLiteral("Log files"));
    const QModelIndex badDay = loaded(&model, card.path(QStringLiteral("Log/notadate")));
    EXPECT_EQ(model.data(badDay).toString(), QStringLiteral("notadate"));
    const QModelIndex empty = loaded(&model, card.path(QStringLiteral("Log/20240101/10-00-00.log")));
    // An empty log has nothing to copy and so gets no check box.
    EXPECT_FALSE(model.flags(empty) & Qt::ItemIsUserCheckable);
    const QModelIndex late = model.index(card.path(QStringLiteral("Log/20240101/late.log")));
    // A file name that cannot be read as a time is shown unchanged, as is the folder notadate
    // above.
    EXPECT_EQ(model.data(late).toString(), QStringLiteral("late.log"));
    const QModelIndex eleven = model.index(card.path(QStringLiteral("Log/20240101/11-00-00.log")));
    EXPECT_EQ(model.data(eleven, TransmitterLogsModel::DateTimeRole).toTime(), QTime(11, 0));
    // The date comes from the folder's name and the time from the file's name.
    EXPECT_EQ(model.logDateTime(eleven), QDateTime(QDate(2024, 1, 1), QTime(11, 0)));

    // Two logs of a model the library lacks share one new record.
    const QModelIndex other = loaded(&model, card.path(QStringLiteral("Log/notadate/12-00-00.log")));
    const ModelData first = model.getIndexModelData(eleven.siblingAtColumn(2));
    const ModelData second = model.getIndexModelData(other.siblingAtColumn(2));
    EXPECT_EQ(first.name, QStringLiteral("Glider"));
    // Id 0 marks a model that is not in the library yet.
    EXPECT_EQ(first.id, 0);
    EXPECT_EQ(model.data(eleven.siblingAtColumn(2), Qt::EditRole), model.data(other.siblingAtColumn(2), Qt::EditRole));
    EXPECT_FALSE(first.layout.isEmpty());
    EXPECT_EQ(second.name, first.name);
    // Positions in the list run from 0 to count - 1, so `count` is the first one past the end and
    // has to be refused.
    const int count = int(model.data(eleven.siblingAtColumn(2), TransmitterLogsModel::ModelListRole).value<QList<ModelData>>().size());
    EXPECT_FALSE(model.setData(eleven.siblingAtColumn(2), count, Qt::EditRole));
    // This role expects a model's data, so a plain string is refused.
    EXPECT_FALSE(model.setData(eleven.siblingAtColumn(2), QStringLiteral("x"), TransmitterLogsModel::ModelDataRole));
}

TEST_F(LogSyncTest, NothingTickedChangesNothingAndADayFolderIsDeletedAfterConfirmation)
{
    TransmitterWizard wizard(txtest::transmitterAt(card.root));
    wizard.show();
    ASSERT_TRUE(txtest::openTask(wizard, QStringLiteral("Synchronize log files")));
    auto* page = qobject_cast<SyncLogsSyncPage*>(wizard.currentPage());
    ASSERT_NE(page, nullptr);
    loaded(page->logsModel(), card.path(log));
    txtest::press(wizard, QWizard::CommitButton);
    // The commit is answered with a message box, which the driver records; the wizard then stays
    // on its page and the library stays empty.
    ASSERT_TRUE(txtest::waitUntil([&] { return !driver->boxes.isEmpty(); }));
    EXPECT_EQ(driver->boxes.first().text, QStringLiteral("Select at least one log file."));
    EXPECT_EQ(wizard.currentId(), 40);
    EXPECT_EQ(sql(QStringLiteral("select count(*) from logs")), QStringLiteral("0"));

    // The context menu on the day folder deletes it after a Yes.
    auto* proxy = qobject_cast<QSortFilterProxyModel*>(page->logsView()->model());
    ASSERT_NE(proxy, nullptr);
    const QModelIndex dayIndex = proxy->mapFromSource(page->logsModel()->index(QFileInfo(card.path(log)).absolutePath()));
    ASSERT_TRUE(dayIndex.isValid());
    // The row is scrolled into view first so that its rectangle lies in the visible area and its
    // centre is a point on the row.
    page->logsView()->scrollTo(dayIndex);
    const QPoint at = page->logsView()->visualRect(dayIndex).center();
    driver->onMenu([](QMenu* menu) {
        // Chosen from the menu's own loop, as a user does.
        QTimer::singleShot(0, menu, [menu] {
            menu->setActiveAction(menu->actions().first());
            QTest::keyClick(menu, Qt::Key_Return);
        });
    });
    // Both handlers are set before the signal is emitted, because the menu and the question run
    // their own loops and have to be answered from within.
    driver->onBox([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
    emit page->logsView()->customContextMenuRequested(at);
    EXPECT_TRUE(txtest::waitUntil([&] { return !QFileInfo::exists(QFileInfo(card.path(log)).absolutePath()); }));
}
