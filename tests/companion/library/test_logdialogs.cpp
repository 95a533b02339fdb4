// Logs read from a device memory: one opens, several are filed together; the edit dialog of a
// stored log; a database that refuses keeps the dialog open and says which logs were stored.
#include "librarysupport.h"

#include "shell/mainwindow.h"
#include "shell/widgetmanager.h"
#include "telemetry/deletabletreeview.h"
#include "telemetry/dialogeditlog.h"
#include "telemetry/dialogloadlog.h"
#include "telemetry/modelfoldertree.h"
#include "telemetry/treemodel.h"
#include "telemetry/widgetmodel.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTextEdit>
#include <QTranslator>

#include <csignal>
#include <functional>

using namespace library;

namespace {

TelemetryDataPackage deviceLog(const QString& name, int minute)
{
    TelemetryDataPackage p;
    p.setLogName(name);
    p.setLogDateTime(QDateTime(QDate(2026, 6, 1), QTime(9, minute)));
    TelemetrySensor s(0x0000A801, QStringLiteral("Lumex"));
    TelemetryVar v(2, QStringLiteral("Altitude"), QStringLiteral("m"));
    v.addItem(TelemetryItem(TelemetryItem::Int16, 0, 100 + minute, 0), false);
    v.addItem(TelemetryItem(TelemetryItem::Int16, 0, 110 + minute, 2000), false);
    s.addVariable(v, false);
    p.getSensors().append(s);
    p.setMaxTimestamp(2000);
    return p;
}

}  // namespace

TEST_F(LibraryTest, DeviceLogsOpenAloneOrAreFiledTogether)
{
    const int model = addModel(QStringLiteral("Heli"));
    MainWindow window;
    ASSERT_TRUE(window.initialised);

    // One log: opened directly, offered for the library.
    using Logs = QList<TelemetryDataPackage>;
    const Logs one{deviceLog(QStringLiteral("only"), 1)};
    const Logs two{deviceLog(QStringLiteral("x"), 2), deviceLog(QStringLiteral("y"), 3)};
    const Logs three{deviceLog(QStringLiteral("a"), 10), deviceLog(QStringLiteral("b"), 20), deviceLog(QStringLiteral("c"), 30)};
    window.LogItemsLoaded(0, one);
    EXPECT_EQ(window.getLog()->getConstData().getLogName(), QStringLiteral("only"));
    EXPECT_EQ(window.findChildren<DialogLoadLogs*>().size(), 0);
    for (DialogLoadLog* d : window.findChildren<DialogLoadLog*>())
        d->close();
    // An empty list: nothing. A failed read still hands on the logs read before the failure.
    window.LogItemsLoaded(3, Logs{});
    EXPECT_EQ(window.findChildren<DialogLoadLogs*>().size(), 0);
    window.LogItemsLoaded(3, two);
    ASSERT_EQ(window.findChildren<DialogLoadLogs*>().size(), 1);
    window.findChild<DialogLoadLogs*>()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(window.findChildren<DialogLoadLogs*>().size(), 0);

    // Three logs: filed together into a folder of the chosen model.
    window.LogItemsLoaded(0, three);
    DialogLoadLogs* dialog = window.findChild<DialogLoadLogs*>();
    ASSERT_NE(dialog, nullptr);
    QPushButton* ok = dialog->buttons()->button(QDialogButtonBox::Ok);
    EXPECT_FALSE(ok->isEnabled());
    ASSERT_TRUE(dialog->libraryWidget()->setCurrentModel(QStringLiteral("HELI")));
    EXPECT_TRUE(ok->isEnabled());
    QSignalSpy activated(dialog, &DialogLoadLogs::modelActivated);

    // The database refuses the second log: the first stays, the user is told, the dialog stays.
    sql(QStringLiteral("create trigger second before insert on logs when (select count(*) from logs) >= 1 "
                       "begin select raise(abort, 'full'); end"));
    ok->click();
    EXPECT_TRUE(boxShown(QStringLiteral("Error"), QStringLiteral("Unable to store the log in the library:")));
    EXPECT_TRUE(boxShown(QStringLiteral("Error"), QStringLiteral("<li>b</li>")));
    EXPECT_TRUE(boxShown(QStringLiteral("Error"), QStringLiteral("Stored before it:<ul><li>a</li>")));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(activated.size(), 0);
    EXPECT_EQ(sql(QStringLiteral("select filename from logs")), QStringLiteral("a"));

    // Once the database takes them, OK goes on after the stored ones.
    sql(QStringLiteral("drop trigger second"));
    ok->click();
    EXPECT_EQ(sql(QStringLiteral("select filename, modelId, lengthms from logs order by id")),
              QStringLiteral("a|%1|2000\nb|%1|2000\nc|%1|2000").arg(model));
    ASSERT_EQ(activated.size(), 1);
    EXPECT_EQ(activated.first().at(0).toInt(), model);
    EXPECT_EQ(activated.first().at(1).toInt(), 0);
    const int c = sql(QStringLiteral("select id from logs where filename = 'c'")).toInt();
    TelemetryData back;
    ASSERT_TRUE(back.loadData(Config::getDatabase()->getLogFileById(c), QDateTime(), c));
    EXPECT_EQ(back.getConstData().getConstParamById(0x0000A801, 2)->getConstItems().first().getRawInt(), 130);
}

TEST_F(LibraryTest, EditDialogWritesNameAndDescriptionAsPlainText)
{
    const int model = addModel(QStringLiteral("Heli"));
    TreeModel* tree = Config::getDatabase()->getTreeModel();
    auto* payload = new ModelFolderTree(0, false, model, QStringLiteral("Log"), QStringLiteral("line one\nline two"), QDateTime());
    ASSERT_TRUE(tree->insertRow(-1, payload, QModelIndex()));
    const QModelIndex log = tree->index(0, 0);

    DialogEditLog dialog(tree, log, nullptr);
    EXPECT_EQ(dialog.nameEdit()->text(), QStringLiteral("Log"));
    EXPECT_EQ(dialog.descriptionEdit()->toPlainText(), QStringLiteral("line one\nline two"));
    dialog.nameEdit()->setText(QStringLiteral("Evening"));
    dialog.descriptionEdit()->setPlainText(QStringLiteral("<b>not bold</b>\nthird"));
    dialog.accept();
    EXPECT_EQ(sql(QStringLiteral("select filename, comment from logs")), QStringLiteral("Evening|<b>not bold</b>\nthird"));
    EXPECT_EQ(tree->index(0, 1).data().toString(), QStringLiteral("<b>not bold</b> third"));

    // Refused by the database: said, and the dialog stays.
    sql(QStringLiteral("create trigger fixed before update on logs begin select raise(abort, 'fixed'); end"));
    DialogEditLog refused(tree, tree->index(0, 0), nullptr);
    refused.show();
    refused.nameEdit()->setText(QStringLiteral("Other"));
    refused.accept();
    EXPECT_TRUE(refused.isVisible());
    EXPECT_TRUE(boxShown(QStringLiteral("Error"), QStringLiteral("Unable to save the log file's properties")));
    EXPECT_EQ(tree->index(0, 0).data().toString(), QStringLiteral("Evening"));
}

// The offer of a recorded log after the "New model" question: Return stores the log wherever
// the focus is (but in the multi-line description, where it starts a new line), and the
// library's model and log names are shown whole.
TEST_F(LibraryTest, ReturnStoresTheLogWhereverTheFocusIsAfterTheNewModelQuestion)
{
    TelemetryData telemetry;
    WidgetManager hub(&telemetry, nullptr);
    const struct
    {
        const char* what;
        std::function<QWidget*(DialogLoadLog&)> target;
        bool stores;
    } cases[] = {
        {"name", [](DialogLoadLog& d) -> QWidget* { return d.nameEdit(); }, true},
        {"model list", [](DialogLoadLog& d) -> QWidget* { return d.libraryWidget()->modelView(); }, true},
        {"folder view", [](DialogLoadLog& d) -> QWidget* { return d.libraryWidget()->folderView(); }, true},
        {"New model", [](DialogLoadLog& d) -> QWidget* { return d.libraryWidget()->findChildren<QPushButton*>().value(0); }, true},
        {"New folder", [](DialogLoadLog& d) -> QWidget* { return d.libraryWidget()->findChildren<QPushButton*>().value(1); }, true},
        {"description", [](DialogLoadLog& d) -> QWidget* { return d.descriptionEdit(); }, false},
    };
    int stored = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A model the library does not know yet: the dialog asks for its name first.
        const QString model = QStringLiteral("Glider with a long name, %1").arg(QString::fromLatin1(c.what));
        telemetry.getData() = deviceLog(QStringLiteral("Evening %1").arg(QString::fromLatin1(c.what)), 5);
        telemetry.getData().setModelName(model);
        DialogLoadLog dialog(&hub, nullptr);
        bool asked = false;
        driver->onDialog([&](QDialog* d) {
            if (auto* input = qobject_cast<QInputDialog*>(d)) {
                asked = input->windowTitle() == QStringLiteral("New model");
                input->accept();
            }
        });
        dialog.showDialog();
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.buttons()->button(QDialogButtonBox::Ok)->isEnabled(); }, 10000));
        EXPECT_TRUE(asked);
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        QWidget* target = c.target(dialog);
        ASSERT_NE(target, nullptr);
        target->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == target; }, 10000));

        // The new model's name is shown whole in the list.
        DeletableTreeView* models = dialog.libraryWidget()->modelView();
        const QModelIndex row = models->currentIndex().siblingAtColumn(Config::getDatabase()->getModelTableModel()->nameColumn());
        ASSERT_TRUE(row.data().toString().startsWith(model)) << row.data().toString().toStdString();
        EXPECT_GE(models->columnWidth(row.column()), static_cast<QAbstractItemView*>(models)->sizeHintForColumn(row.column()));

        QTest::keyClick(target, Qt::Key_Return);
        if (c.stores) {
            ++stored;
            EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 10000));
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
        } else {
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_TRUE(dialog.descriptionEdit()->toPlainText().contains(QLatin1Char('\n')));
            dialog.reject();
        }
        EXPECT_EQ(sql(QStringLiteral("select count(*) from logs")).toInt(), stored);
    }
    // The stored log's name is shown whole among the model's logs.
    WidgetModel library(nullptr);
    library.resize(260, 300);
    library.show();
    ASSERT_TRUE(library.setCurrentModel(QStringLiteral("Glider with a long name, name")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return library.proxy()->rowCount() > 0; }, 10000));
    library.folderView()->expandAll();
    QModelIndex log = library.proxy()->index(0, 0);
    while (library.proxy()->rowCount(log) > 0)
        log = library.proxy()->index(0, 0, log);
    EXPECT_EQ(log.data().toString().toStdString(), "Glider with a long name, name: Evening name");
    QCoreApplication::processEvents();
    EXPECT_GE(library.folderView()->columnWidth(0), static_cast<QAbstractItemView*>(library.folderView())->sizeHintForColumn(0));
}

// The child of LogStoreIsWholeOrNothing: stores one log through the dialog for several logs
// and is killed the moment its entry reaches the library, before its data could follow.
TEST(LogStoreChild, KilledBetweenEntryAndData)
{
    const QString home = qEnvironmentVariable("KORVAN_LOGSTORE_CHILD");
    if (home.isEmpty())
        GTEST_SKIP() << "runs only as the child of LibraryTest.LogStoreIsWholeOrNothing";
    qputenv("XDG_DATA_HOME", home.toLocal8Bit());
    Config::resetInstance();
    ASSERT_TRUE(Config::initializeDb());
    DialogLoadLogs dialog({deviceLog(QStringLiteral("cut"), 4)}, nullptr);
    ASSERT_TRUE(dialog.libraryWidget()->setCurrentModel(QStringLiteral("Heli")));
    QObject::connect(Config::getDatabase()->getTreeModel(), &QAbstractItemModel::rowsInserted, [] { std::raise(SIGKILL); });
    dialog.buttons()->button(QDialogButtonBox::Ok)->click();
    FAIL() << "the entry never reached the library";
}

TEST_F(LibraryTest, LogStoreIsWholeOrNothing)
{
    const int model = addModel(QStringLiteral("Heli"));
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KORVAN_LOGSTORE_CHILD"), home.path());
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral(LIBRARY_TEST_PROGRAM), {QStringLiteral("--gtest_filter=LogStoreChild.KilledBetweenEntryAndData")});
    ASSERT_TRUE(child.waitForFinished(180000));
    const QByteArray output = child.readAll();
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << output.constData();
    ASSERT_FALSE(output.contains("Failure")) << output.constData();

    // Killed between the entry and its data: the library holds neither.
    EXPECT_EQ(sql(QStringLiteral("select count(*) from logs")), QStringLiteral("0"));
    Config::resetInstance();
    ASSERT_TRUE(Config::initializeDb());
    EXPECT_EQ(Config::getDatabase()->getLogCountByModelId(model), 0);

    // Not killed, the same store keeps both.
    DialogLoadLogs dialog({deviceLog(QStringLiteral("whole"), 4)}, nullptr);
    ASSERT_TRUE(dialog.libraryWidget()->setCurrentModel(QStringLiteral("Heli")));
    dialog.buttons()->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(sql(QStringLiteral("select filename, data is not null, lengthms from logs")), QStringLiteral("whole|1|2000"));
}

namespace {

// Opens the library entry in the window and answers its box with "Delete entry".
void openAndDeleteEntry(MainWindow& window, int model, int log, ModalDriver& driver)
{
    driver.onBox([](QMessageBox* box) {
        for (QAbstractButton* b : box->buttons())
            if (b->text() == QStringLiteral("Delete entry"))
                b->click();
    });
    QMetaObject::invokeMethod(&window, "activateModelLogfile", Q_ARG(int, model), Q_ARG(int, log));
}

}  // namespace

// A library whose entry lost its data (stored by an older version cut short) shows the entry as
// such, and opening it offers to delete it instead of showing nothing.
TEST_F(LibraryTest, AnEntryWithoutDataIsShownAndCanBeDeleted)
{
    const int model = addModel(QStringLiteral("Heli"));
    sql(QStringLiteral("insert into logs (modelId, filename, comment, lengthms) values (%1, 'cut', 'evening', 0)").arg(model));
    const int log = sql(QStringLiteral("select id from logs")).toInt();
    MainWindow window;
    ASSERT_TRUE(window.initialised);
    TreeModel* tree = Config::getDatabase()->getTreeModel();
    tree->refresh();
    const QModelIndex entry = tree->findIndex(log);
    ASSERT_TRUE(entry.isValid());
    EXPECT_EQ(entry.siblingAtColumn(1).data().toString(), QStringLiteral("No log data stored: delete this entry - evening"));

    // Opened and kept: said, nothing else changes.
    QMetaObject::invokeMethod(&window, "activateModelLogfile", Q_ARG(int, model), Q_ARG(int, log));
    EXPECT_TRUE(boxShown(QStringLiteral("Error"), QStringLiteral("This library entry holds no log data")));
    EXPECT_EQ(sql(QStringLiteral("select count(*) from logs")), QStringLiteral("1"));

    // Opened and deleted.
    openAndDeleteEntry(window, model, log, *driver);
    EXPECT_EQ(sql(QStringLiteral("select count(*) from logs")), QStringLiteral("0"));
    EXPECT_FALSE(tree->findIndex(log).isValid());
}

// An entry whose stored data cannot be unpacked (the library itself sound) is said as such,
// not as a log that was never stored, and can be deleted the same way.
TEST_F(LibraryTest, AnEntryWithDamagedDataIsSaidAsUnreadable)
{
    const int model = addModel(QStringLiteral("Heli"));
    // A packed log of 5000 bytes whose stream is noise.
    sql(QStringLiteral("insert into logs (modelId, filename, comment, lengthms, data) values "
                       "(%1, 'noise', 'evening', 2000, x'00001388' || randomblob(300))")
            .arg(model));
    const int log = sql(QStringLiteral("select id from logs")).toInt();
    bool damaged = false;
    EXPECT_TRUE(Config::getDatabase()->getLogFileById(log, nullptr, nullptr, &damaged).isEmpty());
    EXPECT_TRUE(damaged);
    MainWindow window;
    ASSERT_TRUE(window.initialised);
    QMetaObject::invokeMethod(&window, "activateModelLogfile", Q_ARG(int, model), Q_ARG(int, log));
    EXPECT_TRUE(boxShown(QStringLiteral("Error"), QStringLiteral("The log of this library entry cannot be read")));
    EXPECT_FALSE(boxShown(QStringLiteral("Error"), QStringLiteral("not stored completely")));
    EXPECT_EQ(sql(QStringLiteral("select count(*) from logs")), QStringLiteral("1"));

    openAndDeleteEntry(window, model, log, *driver);
    EXPECT_EQ(sql(QStringLiteral("select count(*) from logs")), QStringLiteral("0"));

    // An entry with no data at all still reads as one that was not stored completely.
    sql(QStringLiteral("insert into logs (modelId, filename, comment, lengthms) values (%1, 'cut', '', 0)").arg(model));
    const int cut = sql(QStringLiteral("select id from logs")).toInt();
    EXPECT_TRUE(Config::getDatabase()->getLogFileById(cut, nullptr, nullptr, &damaged).isEmpty());
    EXPECT_FALSE(damaged);
}

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Three leaf pages of the logs' table overwritten (header and schema intact), the settings
// singleton made afresh; the pages' numbers.
QStringList damageLogPages()
{
    const QString path = Config::configLocation() + QStringLiteral("/data.sqlite");
    const QStringList pages = sql(QStringLiteral("select pageno from dbstat where name = 'logs' and pagetype = 'leaf' "
                                                 "order by pageno limit 3 offset 5"))
                                  .split(QLatin1Char('\n'));
    EXPECT_EQ(pages.size(), 3);
    Config::resetInstance();
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadWrite));
    for (const QString& page : pages) {
        EXPECT_TRUE(file.seek((page.toLongLong() - 1) * 4096));
        EXPECT_EQ(file.write(QByteArray(4096, char(0xA5))), 4096);
    }
    return pages;
}

}  // namespace

// A library whose pages were overwritten (header and schema intact) is said at start, with
// where it is, and nothing is written into it: kept as it is it is only read; a new library
// starts beside a copy of it.
TEST_F(LibraryTest, ADamagedLibraryIsSaidAndNotWrittenUntilTheUserChooses)
{
    const int model = addModelWithLogs(400);
    const QString path = Config::configLocation() + QStringLiteral("/data.sqlite");
    QStringList pages;
    ASSERT_NO_FATAL_FAILURE(pages = damageLogPages());
    const QByteArray damaged = fileBytes(path);

    // Kept as it is: said with its place, opened, never written.
    ASSERT_TRUE(Config::initializeDb());
    EXPECT_TRUE(boxShown(QStringLiteral("Damaged library"), QStringLiteral("The library of models and logs is damaged")));
    EXPECT_TRUE(boxShown(QStringLiteral("Damaged library"), path.toHtmlEscaped()));
    EXPECT_TRUE(boxShown(QStringLiteral("Damaged library"), QStringLiteral("Page %1").arg(pages.first())));
    EXPECT_TRUE(Config::getInstance()->libraryReadOnly);
    ModelData other;
    other.name = QStringLiteral("Glider");
    EXPECT_FALSE(Config::getDatabase()->addModel(other));
    {
        MainWindow window;
        ASSERT_TRUE(window.initialised);
        EXPECT_TRUE(window.statusBar()->currentMessage().startsWith(QStringLiteral("The library is damaged and only read")))
            << window.statusBar()->currentMessage().toStdString();
        // A model of it opened and the program left: nothing to store, nothing to complain of.
        QMetaObject::invokeMethod(&window, "activateModelLogfile", Q_ARG(int, model), Q_ARG(int, 0));
        driver->boxes.clear();
        window.close();
        for (const ModalDriver::Box& box : driver->boxes)
            ADD_FAILURE() << box.title.toStdString() << ": " << box.text.toStdString();
    }
    Config::resetInstance();
    EXPECT_EQ(fileBytes(path), damaged);

    // A new library: empty and whole, the damaged file beside it as it was.
    driver->boxes.clear();
    driver->onBox([](QMessageBox* box) {
        for (QAbstractButton* b : box->buttons())
            if (b->text() == QStringLiteral("Start a new library"))
                b->click();
    });
    ASSERT_TRUE(Config::initializeDb());
    ASSERT_EQ(driver->boxes.size(), 1);
    EXPECT_FALSE(Config::getInstance()->libraryReadOnly);
    const QStringList copies = QDir(Config::configLocation()).entryList({QStringLiteral("data.sqlite.damaged-*")});
    ASSERT_EQ(copies.size(), 1);
    EXPECT_TRUE(driver->boxes.first().text.contains(copies.first()));
    EXPECT_EQ(fileBytes(Config::configLocation() + QLatin1Char('/') + copies.first()), damaged);
    EXPECT_EQ(sql(QStringLiteral("pragma quick_check")), QStringLiteral("ok"));
    EXPECT_EQ(sql(QStringLiteral("select count(*) from models")), QStringLiteral("0"));
    EXPECT_TRUE(Config::getDatabase()->addModel(other));

    // The new library is whole: the next start asks nothing.
    Config::resetInstance();
    driver->boxes.clear();
    ASSERT_TRUE(Config::initializeDb());
    EXPECT_TRUE(driver->boxes.isEmpty());
}

// A library cut short, overwritten with other bytes or with a damaged header, kept as it is:
// the program starts with what can be read, only reading it, says what cannot, and leaves the
// file as it was. The box says each error in a sentence of its own.
TEST_F(LibraryTest, ADamagedLibraryThatCannotBeReadIsKeptAsItIs)
{
    addModelWithLogs(400);
    const QString path = Config::configLocation() + QStringLiteral("/data.sqlite");
    Config::resetInstance();
    const QByteArray whole = fileBytes(path);
    ASSERT_GT(whole.size(), 20 * 4096);
    QByteArray noise(whole.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 2654435761u) >> 13);
    const struct
    {
        const char* name;
        QByteArray bytes;
        const char* status;
    } cases[] = {
        {"cut short", whole.left(whole.size() / 2), "The library is damaged and cannot be read"},
        {"random bytes", noise, "The library is damaged and cannot be read"},
        {"damaged header", noise.left(100) + whole.mid(100), "The library is damaged and cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(file.write(c.bytes), c.bytes.size());
        }
        driver->boxes.clear();
        ASSERT_TRUE(Config::initializeDb());
        ASSERT_EQ(driver->boxes.size(), 1);
        const QString text = driver->boxes.first().text;
        EXPECT_TRUE(text.contains(QStringLiteral("The library of models and logs is damaged"))) << text.toStdString();
        // No message runs into the next: a lower-case word is never followed by a capital.
        const QString problem = text.section(QStringLiteral("<br>"), 1, 1);
        EXPECT_FALSE(problem.contains(QRegularExpression(QStringLiteral("[a-z] [A-Z]")))) << problem.toStdString();
        EXPECT_TRUE(problem.endsWith(QLatin1Char('.'))) << problem.toStdString();
        EXPECT_TRUE(Config::getInstance()->libraryReadOnly);
        {
            MainWindow window;
            ASSERT_TRUE(window.initialised);
            EXPECT_TRUE(window.statusBar()->currentMessage().startsWith(QString::fromUtf8(c.status)))
                << window.statusBar()->currentMessage().toStdString();
            driver->boxes.clear();
            window.close();
            for (const ModalDriver::Box& box : driver->boxes)
                ADD_FAILURE() << box.title.toStdString() << ": " << box.text.toStdString();
        }
        Config::resetInstance();
        EXPECT_EQ(fileBytes(path), c.bytes);
        EXPECT_TRUE(QDir(Config::configLocation()).entryList({QStringLiteral("data.sqlite.damaged-*")}).isEmpty());
    }
}

namespace {

// The %n markers and the tags of a text, in order: a translation keeps all of them.
QStringList markersOf(const QString& text)
{
    QStringList found;
    static const QRegularExpression marker(QStringLiteral("%\\d|<[^>]*>"));
    for (auto m = marker.globalMatch(text); m.hasNext();)
        found << m.next().captured();
    found.sort();
    return found;
}

}  // namespace

// The damaged library's box and status line and the entry without data read in every language
// the program ships: each text is translated, with its markers and tags kept.
TEST_F(LibraryTest, DamagedLibraryAndEntryWithoutDataTextsAreTranslatedInEveryLanguage)
{
    const struct
    {
        const char* context;
        const char* source;
    } texts[] = {
        {"Config", "Damaged library"},
        {"Config", "<b>The library of models and logs is damaged</b><br>%1<br><br>File: %2<br><br>"
                   "Nothing has been written into it. Keep it as it is (it is only read, and nothing "
                   "can be stored in the library), or start a new, empty library; the damaged file is "
                   "then kept beside it as \"%3\"."},
        {"Config", "Keep it as it is"},
        {"Config", "Start a new library"},
        {"MainWindow", "The library is damaged and only read: nothing can be stored in it (%1)"},
        {"MainWindow", "<b>This library entry holds no log data</b><br>Its log was not stored completely. "
                       "Delete the entry?"},
        {"MainWindow", "Delete entry"},
        {"MainWindow", "<b>The log of this library entry cannot be read</b><br>Its stored data is damaged. "
                       "Delete the entry?"},
        {"MainWindow", "The library is damaged and cannot be read: nothing is shown from it or stored in it (%1)"},
        {"MainWindow", "The library is damaged and only read: part of it cannot be read, and nothing can be stored "
                       "in it (%1)"},
        {"ModelFolderTree", "No log data stored: delete this entry"},
    };
    const QStringList languages = QDir(QStringLiteral(":/Translations")).entryList({QStringLiteral("KorvanStudio_*.qm")});
    ASSERT_FALSE(languages.isEmpty());
    const int model = addModel(QStringLiteral("Heli"));
    sql(QStringLiteral("insert into logs (modelId, filename, comment, lengthms) values (%1, 'cut', '', 0)").arg(model));
    const int log = sql(QStringLiteral("select id from logs")).toInt();
    for (const QString& language : languages) {
        SCOPED_TRACE(language.toStdString());
        QTranslator translator;
        ASSERT_TRUE(translator.load(QStringLiteral(":/Translations/") + language));
        QCoreApplication::installTranslator(&translator);
        for (const auto& t : texts) {
            SCOPED_TRACE(t.source);
            const QString source = QString::fromUtf8(t.source);
            const QString translated = QCoreApplication::translate(t.context, t.source);
            EXPECT_FALSE(translated.trimmed().isEmpty());
            EXPECT_NE(translated.toStdString(), source.toStdString());
            EXPECT_EQ(markersOf(translated), markersOf(source)) << translated.toStdString();
        }
        // The list shows the entry in the language.
        TreeModel* tree = Config::getDatabase()->getTreeModel();
        tree->refresh();
        EXPECT_EQ(tree->findIndex(log).siblingAtColumn(1).data().toString(),
                  QCoreApplication::translate("ModelFolderTree", "No log data stored: delete this entry"));
        QCoreApplication::removeTranslator(&translator);
    }
}

// The list of a model's logs shows what an entry without data asks of the user whole, in
// every language, beside a long name; the details of other entries are not cut either.
TEST_F(LibraryTest, TheEntryWithoutDataReadsWholeInTheLogList)
{
    const int model = addModel(QStringLiteral("Heli"));
    sql(QStringLiteral("insert into logs (modelId, filename, comment, lengthms) values "
                       "(%1, 'A log with a rather long name', 'evening', 0), "
                       "(%1, 'whole', 'a calm morning with two long flights', 2000)")
            .arg(model));
    WidgetModel library(nullptr);
    library.resize(260, 300);
    library.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&library));
    ASSERT_TRUE(library.setCurrentModel(QStringLiteral("Heli")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return library.proxy()->rowCount() > 0; }, 10000));
    QTreeView* view = library.folderView();
    QStringList languages{QString()};
    languages += QDir(QStringLiteral(":/Translations")).entryList({QStringLiteral("KorvanStudio_*.qm")});
    for (const QString& language : languages) {
        SCOPED_TRACE(language.isEmpty() ? "English" : language.toStdString());
        QTranslator translator;
        if (!language.isEmpty()) {
            ASSERT_TRUE(translator.load(QStringLiteral(":/Translations/") + language));
            QCoreApplication::installTranslator(&translator);
        }
        Config::getDatabase()->getTreeModel()->refresh();
        view->expandAll();
        const QString instruction = QCoreApplication::translate("ModelFolderTree", "No log data stored: delete this entry");
        // The entry's row, wherever the tree puts it.
        const QModelIndexList hits = library.proxy()->match(library.proxy()->index(0, 1), Qt::DisplayRole,
                                                            instruction, 1, Qt::MatchStartsWith | Qt::MatchRecursive);
        ASSERT_EQ(hits.size(), 1);
        const QModelIndex entry = hits.first();
        const auto whole = [&] {
            QCoreApplication::processEvents();
            return view->columnWidth(0) >= static_cast<QAbstractItemView*>(view)->sizeHintForColumn(0) &&
                   view->columnWidth(1) >= static_cast<QAbstractItemView*>(view)->sizeHintForColumn(1);
        };
        QTest::qWaitFor(whole, 10000);
        EXPECT_GE(view->columnWidth(1), static_cast<QAbstractItemView*>(view)->sizeHintForColumn(1));
        EXPECT_GE(view->columnWidth(0), static_cast<QAbstractItemView*>(view)->sizeHintForColumn(0));
        // Pointed at anywhere, its name too, the entry tells the instruction.
        EXPECT_EQ(entry.siblingAtColumn(0).data(Qt::ToolTipRole).toString(), instruction);
        EXPECT_EQ(entry.data(Qt::ToolTipRole).toString(), instruction);
        // The instruction's own text fits the cell the view gives it.
        const QRect cell = view->visualRect(entry);
        EXPECT_GE(cell.width(), view->fontMetrics().horizontalAdvance(entry.data().toString()))
            << entry.data().toString().toStdString();
        if (!language.isEmpty())
            QCoreApplication::removeTranslator(&translator);
    }
}

// A library kept as it is takes nothing: a log opened or read from a device is not offered
// for storing (the status line says why, in the user's language), and each edit of the
// library widget says why in a box instead of failing with the database's own words.
TEST_F(LibraryTest, ALibraryThatIsOnlyReadOffersNothingAndEveryEditSaysWhy)
{
    addModelWithLogs(400);
    const QString path = Config::configLocation() + QStringLiteral("/data.sqlite");
    ASSERT_NO_FATAL_FAILURE(damageLogPages());
    const QByteArray damaged = fileBytes(path);
    ASSERT_TRUE(Config::initializeDb());
    ASSERT_TRUE(Config::getInstance()->libraryReadOnly);
    const QString why = QStringLiteral("The library is damaged and only read: nothing can be stored in it");
    {
        MainWindow window;
        ASSERT_TRUE(window.initialised);
        driver->boxes.clear();

        // Opened logs: no offer, the reason in the status line.
        const QString file = writeFile(QStringLiteral("evening.log"), "# Test model\n"
                                                                       "000000000;1234557890;0;Tx\n"
                                                                       "000000000;1234557890;1;Voltage;V\n"
                                                                       "1700000000;1234557890;1;1;2;830\n"
                                                                       "1700004000;1234557890;1;1;2;810\n");
        const struct
        {
            const char* name;
            std::function<void()> open;
            const char* status;
        } reads[] = {
            {"a log file", [&] { window.loadLogFile(file); }, "The log was not offered to the library."},
            {"several device logs",
             [&] { window.LogItemsLoaded(0, {deviceLog(QStringLiteral("x"), 2), deviceLog(QStringLiteral("y"), 3)}); },
             "The logs were not offered to the library."},
        };
        for (const auto& r : reads) {
            SCOPED_TRACE(r.name);
            window.statusBar()->clearMessage();
            r.open();
            EXPECT_TRUE(window.findChildren<DialogLoadLog*>().isEmpty());
            EXPECT_TRUE(window.findChildren<DialogLoadLogs*>().isEmpty());
            const QString status = window.statusBar()->currentMessage();
            EXPECT_TRUE(status.startsWith(QString::fromUtf8(r.status)) && status.contains(why)) << status.toStdString();
        }
        EXPECT_EQ(window.getLog()->getConstData().getLogName(), QStringLiteral("evening"));

        // The library widget's edits: each says why, asks nothing more and writes nothing.
        WidgetModel library(nullptr);
        library.setEditingEnabled(true);
        bool asked = false;
        const QModelIndex heli = Config::getDatabase()->getModelTableModel()->index(0, 0);
        ASSERT_TRUE(heli.isValid());
        const struct
        {
            const char* name;
            std::function<void()> edit;
        } edits[] = {
            {"new model", [&] { library.newModel(QStringLiteral("Glider")); }},
            {"new folder", [&] { library.newFolder(); }},
            {"delete model", [&] { QMetaObject::invokeMethod(&library, "removeModel", Q_ARG(QModelIndex, heli)); }},
        };
        for (const auto& e : edits) {
            SCOPED_TRACE(e.name);
            driver->boxes.clear();
            asked = false;
            driver->onDialog([&](QDialog* dialog) {
                asked = true;
                dialog->reject();
            });
            e.edit();
            EXPECT_FALSE(asked);
            ASSERT_EQ(driver->boxes.size(), 1);
            EXPECT_EQ(driver->boxes.first().title, QStringLiteral("Library"));
            EXPECT_TRUE(driver->boxes.first().text.contains(why)) << driver->boxes.first().text.toStdString();
        }
        driver->onDialog(nullptr);
        driver->boxes.clear();
        window.close();
    }
    Config::resetInstance();
    EXPECT_EQ(fileBytes(path), damaged);
}
