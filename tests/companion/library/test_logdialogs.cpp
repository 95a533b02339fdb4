// Logs read from a device memory: one opens, several are filed together; the edit dialog of a
// stored log; a database that refuses keeps the dialog open and says which logs were stored.
#include "librarysupport.h"

#include "shell/mainwindow.h"
#include "telemetry/dialogeditlog.h"
#include "telemetry/dialogloadlog.h"
#include "telemetry/modelfoldertree.h"
#include "telemetry/treemodel.h"
#include "telemetry/widgetmodel.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>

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
