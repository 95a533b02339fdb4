// The library's models, folders and logs through the "Models" widget and the tree model; the
// database file is read back with the sqlite3 shell after every operation.
#include "librarysupport.h"

#include "telemetry/deletabletreeview.h"
#include "telemetry/modelfoldertree.h"
#include "telemetry/telemetrymodel.h"
#include "telemetry/treemodel.h"
#include "telemetry/widgetmodel.h"

#include <QDataStream>
#include <QKeyEvent>
#include <QInputDialog>
#include <QMimeData>
#include <QSignalSpy>

using namespace library;

namespace {

// The next text question is answered with text.
void answerText(ModalDriver& driver, const QString& text)
{
    // The text is captured by value because the handler runs later, when the question opens and
    // this function has long returned. A dialog that is no QInputDialog is left alone.
    driver.onDialog([text](QDialog* dialog) {
        if (auto* input = qobject_cast<QInputDialog*>(dialog)) {
            input->setTextValue(text);
            input->accept();
        }
    });
}

// Picks the entry of an open menu as the user would (Return on it), outside the driver's poll,
// so that the driver can still answer what the entry opens.
void chooseFromMenu(QMenu* menu, const QString& text)
{
    // Entries are compared by their whole visible text and the first match is taken, so the caller
    // must pass the text exactly as the menu shows it.
    for (QAction* action : menu->actions()) {
        if (action->text() != text)
            continue;
        menu->setActiveAction(action);
        // Return acts on the active action, which is why that is set first. The key is sent from
        // the event loop, once the running handler has returned, and with the menu as context the
        // timer's call is dropped if the menu is destroyed before.
        QTimer::singleShot(0, menu, [menu] {
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QCoreApplication::sendEvent(menu, &enter);
        });
        // Leaves the menu open on purpose: the Return still to come needs it.
        return;
    }
    // No entry has the text: the menu is closed, so that the call that opened it can return and
    // the test fails on its expectations instead of waiting.
    menu->close();
}

// Message boxes of questions are answered Yes.
void answerYes(ModalDriver& driver)
{
    driver.onBox([](QMessageBox* box) {
        // button() gives null for a box without a standard Yes button; such a box is left through
        // its escape button, so it does not stay open.
        if (QAbstractButton* yes = box->button(QMessageBox::Yes))
            yes->click();
        else
            box->escapeButton()->click();
    });
}

// The helpers look nodes up by kind and database id instead of keeping indexes, because a
// QModelIndex is no longer reliable once rows are inserted, moved or removed or the tree is
// rebuilt.
class LibraryTreeTest : public LibraryTest
{
protected:
    TreeModel* tree() { return Config::getDatabase()->getTreeModel(); }
    // The tree's index of the node of that kind and id (the whole tree is searched).
    QModelIndex node(bool folder, int id, const QModelIndex& parent = QModelIndex())
    {
        for (int row = 0; row < tree()->rowCount(parent); ++row) {
            const QModelIndex i = tree()->index(row, 0, parent);
            // The kind has to match as well as the id: folders and logs are numbered in tables of
            // their own, so the first folder and the first log can both have id 1.
            if (tree()->isFolder(i) == folder && i.data(Qt::UserRole).toInt() == id)
                return i;
            // Depth first: a folder's content is searched before its next sibling. With Outer >
            // Inner > Deep, the search for Deep calls itself twice before it finds the row.
            if (tree()->isFolder(i))
                if (QModelIndex found = node(folder, id, i); found.isValid())
                    return found;
        }
        // Not found. As a parent the same invalid index means the top level, so a failed lookup
        // passed on as a parent would address the top level without complaint.
        return QModelIndex();
    }
    // The caller owns the returned data, hence the unique_ptr around each use.
    static QMimeData* dragOf(TreeModel* model, const QModelIndex& index) { return model->mimeData({index}); }
    int insertFolder(int modelId, const QString& name, const QModelIndex& parent)
    {
        // The id is 0 until the tree has stored the row; the insertion fills in the database's id,
        // which is why it is read from the payload afterwards. The payload is not deleted here, as
        // it then belongs to the tree.
        auto* payload = new ModelFolderTree(0, true, modelId, name, QString(), QDateTime());
        EXPECT_TRUE(tree()->insertRow(-1, payload, parent));
        return payload->id;
    }
    int insertLog(int modelId, const QString& name, const QModelIndex& parent)
    {
        // The fixed time makes the date column predictable. The entry gets a name and a comment
        // but no log data, which is enough for tests of position and count.
        auto* payload = new ModelFolderTree(0, false, modelId, name, QStringLiteral("c"), QDateTime(QDate(2026, 5, 1), QTime(10, 20)));
        EXPECT_TRUE(tree()->insertRow(-1, payload, parent));
        return payload->id;
    }
};

}  // namespace

// One continuous story: each step works on the model, folder and log left by the steps before it,
// so the order of the blocks matters.
TEST_F(LibraryTreeTest, CreateRenameMoveDeleteAndExportThroughTheWidget)
{
    WidgetModel widget(nullptr);
    widget.resize(400, 500);
    // The widget is shown with a size because the context menu further down is asked for at the
    // centre of a row, and that rectangle comes from the view's layout.
    widget.show();
    QSignalSpy selected(&widget, &WidgetModel::modelSelected);

    // A model: the name asked for, the default layout stored with it.
    answerText(*driver, QStringLiteral("Glider"));
    // The answer has to be registered before this call, which returns after its modal question has
    // been answered.
    widget.newModel();
    EXPECT_EQ(sql(QStringLiteral("select name, rx1, rx2, length(layout) > 10 from models")), QStringLiteral("Glider|0|0|1"));
    const int model = sql(QStringLiteral("select id from models")).toInt();
    EXPECT_EQ(widget.proxy()->getModel(), model);
    ASSERT_FALSE(selected.isEmpty());
    EXPECT_EQ(selected.last().at(0).toInt(), model);
    // The list shows the name followed by the number of the model's logs, here none yet.
    EXPECT_EQ(widget.modelView()->currentIndex().data().toString(), QStringLiteral("Glider (0)"));

    // A folder with an empty answer gets the default name, at the top level.
    answerText(*driver, QString());
    widget.newFolder();
    EXPECT_EQ(sql(QStringLiteral("select name, modelId, parentId is null from folders")),
              QStringLiteral("[New Folder]|%1|1").arg(model));
    const int folder = sql(QStringLiteral("select id from folders")).toInt();

    // A log filed with the folder current goes into it.
    widget.folderView()->setCurrentIndex(widget.proxy()->mapFromSource(node(true, folder)));
    TelemetryDataPackage flight;
    flight.setModelName(QStringLiteral("Glider"));
    flight.setMaxTimestamp(1500);
    ModelFolderTree* entry = widget.newTelemetryFile(QStringLiteral("Flight 1"), QStringLiteral("two\nlines"),
                                                     QDateTime(QDate(2026, 5, 1), QTime(10, 20)), flight);
    ASSERT_NE(entry, nullptr);
    const int entryId = entry->id;  // the payload belongs to the tree
    // The entry comes with its data.
    EXPECT_EQ(sql(QStringLiteral("select filename, folderId, modelId, comment, lengthms, data is not null from logs")),
              QStringLiteral("Flight 1|%1|%2|two\nlines|1500|1").arg(folder).arg(model));
    const QModelIndex log = node(false, entryId);
    // The line break becomes a space in the one-line cell; the database keeps it, as the query
    // above shows.
    EXPECT_EQ(log.siblingAtColumn(1).data().toString(), QStringLiteral("two lines"));
    EXPECT_EQ(log.siblingAtColumn(0).data(Qt::UserRole).toInt(), entryId);
    EXPECT_EQ(tree()->data(log, Qt::UserRole).toInt(), entryId);
    EXPECT_EQ(log.siblingAtColumn(2).data().toString(), QStringLiteral("2026.05.01 10:20"));
    EXPECT_EQ(node(true, folder).siblingAtColumn(1).data().toString(), QStringLiteral("(0 folders, 1 logs)"));

    // Rename in place.
    EXPECT_TRUE(tree()->setData(log, QStringLiteral("Renamed"), Qt::EditRole));
    EXPECT_EQ(sql(QStringLiteral("select filename from logs")), QStringLiteral("Renamed"));

    // Dragged onto the empty area: the top level.
    std::unique_ptr<QMimeData> drag(dragOf(tree(), node(false, entryId)));
    ASSERT_NE(drag, nullptr);
    // False although the move is done, as the next query proves: on true, a Qt item view accepts
    // the drop and then removes the dragged rows itself. Row and column -1 with an invalid parent
    // is what Qt passes for a drop on the empty area.
    EXPECT_FALSE(tree()->dropMimeData(drag.get(), Qt::MoveAction, -1, -1, QModelIndex()));
    EXPECT_EQ(sql(QStringLiteral("select folderId is null, modelId from logs")), QStringLiteral("1|%1").arg(model));
    // The tree says 0 for the top level where the database has null.
    EXPECT_EQ(tree()->getFolderId(node(false, entryId)), 0);

    // Exported from the log's menu: the stored text.
    const QString exported = files.filePath(QStringLiteral("out.log"));
    // Both answers are set up in advance, because the menu and the file dialog open one after the
    // other within the single call below.
    driver->answerFile(exported);
    driver->onMenu([](QMenu* menu) { chooseFromMenu(menu, QStringLiteral("Export log file")); });
    const QRect row = widget.folderView()->visualRect(widget.proxy()->mapFromSource(node(false, entryId)));
    QMetaObject::invokeMethod(&widget, "foldersContextMenu", Q_ARG(QPoint, row.center()));
    QFile out(exported);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll(), flight.exportData());

    // Deleting the folder takes its subfolder and the log inside with it.
    const int sub = insertFolder(model, QStringLiteral("Sub"), node(true, folder));
    insertLog(model, QStringLiteral("Inner"), node(true, sub));
    EXPECT_EQ(sql(QStringLiteral("select count(*) from logs")), QStringLiteral("2"));
    QSignalSpy deleted(&widget, &WidgetModel::modelFolderDeleted);
    answerYes(*driver);
    QMetaObject::invokeMethod(&widget, "removeFolder", Q_ARG(QModelIndex, node(true, folder)));
    EXPECT_EQ(sql(QStringLiteral("select count(*) from folders")), QStringLiteral("0"));
    EXPECT_EQ(sql(QStringLiteral("select filename from logs")), QStringLiteral("Renamed"));
    // One signal for the whole folder: the subfolder and the log inside are not announced
    // separately.
    ASSERT_EQ(deleted.size(), 1);
    EXPECT_EQ(deleted.first().at(1).toInt(), folder);

    // Delete on a log asks and removes it.
    answerYes(*driver);
    widget.folderView()->setCurrentIndex(widget.proxy()->mapFromSource(node(false, entryId)));
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(widget.folderView(), &del);
    EXPECT_TRUE(boxShown(QStringLiteral("Delete file"), QStringLiteral("Really delete the log file?")));
    EXPECT_EQ(sql(QStringLiteral("select count(*) from logs")), QStringLiteral("0"));
    ASSERT_EQ(deleted.size(), 2);
    // The signal's second argument is the folder's id and its third the log's id.
    EXPECT_EQ(deleted.last().at(2).toInt(), entryId);
}

// The library is A with Outer > Inner > Deep and the log L at its top level, and B with the folder
// Other. The refused drops must leave all of it in place.
TEST_F(LibraryTreeTest, DropsThatWouldBreakTheLibraryAreRefused)
{
    const int a = addModel(QStringLiteral("A"));
    const int b = addModel(QStringLiteral("B"));
    const int outer = insertFolder(a, QStringLiteral("Outer"), QModelIndex());
    const int inner = insertFolder(a, QStringLiteral("Inner"), node(true, outer));
    const int deep = insertFolder(a, QStringLiteral("Deep"), node(true, inner));
    const int other = insertFolder(b, QStringLiteral("Other"), QModelIndex());
    const int log = insertLog(a, QStringLiteral("L"), QModelIndex());
    // Snapshot of every folder's parent and the log's folder, compared after each drop.
    const QString before = sql(QStringLiteral("select id, parentId from folders order by id"))
                           + sql(QStringLiteral("select id, folderId from logs"));

    struct Case
    {
        const char* what;
        bool folder;
        int dragged;
        int onto;  // folder id; 0 for the top level
        int column;
    };
    const Case refused[] = {
        {"a folder into its own descendant", true, outer, deep, 0},
        {"a folder onto itself", true, inner, inner, 0},
        {"a node onto its own parent", true, deep, inner, 0},
        {"a log into another model's folder", false, log, other, 0},
        {"a drop on a column after the first", false, log, outer, 1},
    };
    for (const Case& c : refused) {
        std::unique_ptr<QMimeData> drag(dragOf(tree(), node(c.folder, c.dragged)));
        ASSERT_NE(drag, nullptr) << c.what;
        EXPECT_FALSE(tree()->dropMimeData(drag.get(), Qt::MoveAction, -1, c.column, c.onto ? node(true, c.onto) : QModelIndex()))
            << c.what;
        // The return value alone would prove nothing, since a successful move returns false too;
        // the unchanged rows show the refusal.
        EXPECT_EQ(sql(QStringLiteral("select id, parentId from folders order by id")) + sql(QStringLiteral("select id, folderId from logs")),
                  before)
            << c.what;
    }

    // A payload of the same type that this process did not make.
    QByteArray forged;
    QDataStream stream(&forged, QIODevice::WriteOnly);
    stream << qint64(0x1234) << true << qint32(deep);
    QMimeData foreign;
    // The data carries the tree's own type name, so a check of the type alone would let it
    // through.
    foreign.setData(QString::fromLatin1(TreeModel::kMimeType), forged);
    // Same folder and same target as the good move below, so it is the payload that makes the
    // difference.
    EXPECT_FALSE(tree()->dropMimeData(&foreign, Qt::MoveAction, -1, 0, QModelIndex()));
    EXPECT_EQ(sql(QStringLiteral("select parentId from folders where id = %1").arg(deep)), QString::number(inner));

    // A good move: the deep folder to the top level, appended, in the tree once.
    std::unique_ptr<QMimeData> drag(dragOf(tree(), node(true, deep)));
    tree()->dropMimeData(drag.get(), Qt::MoveAction, -1, 0, QModelIndex());
    EXPECT_EQ(sql(QStringLiteral("select parentId is null from folders where id = %1").arg(deep)), QStringLiteral("1"));
    EXPECT_EQ(tree()->rowCount(node(true, inner)), 0);
    int atTop = 0;
    for (int row = 0; row < tree()->rowCount(); ++row)
        atTop += tree()->index(row, 0).data(Qt::UserRole).toInt() == deep && tree()->isFolder(tree()->index(row, 0));
    EXPECT_EQ(atTop, 1);
}

// Tree and database must agree after a failure: a name the database did not take must not stay
// visible in the tree.
TEST_F(LibraryTreeTest, ARefusedRenameKeepsTheOldName)
{
    const int a = addModel(QStringLiteral("A"));
    const int folder = insertFolder(a, QStringLiteral("Old"), QModelIndex());
    // The trigger stops updates of folders but not inserts, so the rename fails while the rows
    // themselves remain readable.
    sql(QStringLiteral("create trigger nofolder before update on folders begin select raise(abort, 'locked'); end"));
    tree()->refresh();  // a fresh connection view of the schema
    EXPECT_FALSE(tree()->setData(node(true, folder), QStringLiteral("New"), Qt::EditRole));
    EXPECT_EQ(node(true, folder).data().toString(), QStringLiteral("Old"));
    EXPECT_EQ(sql(QStringLiteral("select name from folders")), QStringLiteral("Old"));

    // Models of id 0 and inserts the database refuses leave the tree as it was.
    EXPECT_FALSE(tree()->insertRow(-1, new ModelFolderTree(0, true, 0, QStringLiteral("X"), QString(), QDateTime()), QModelIndex()));
    // The trigger does not fire on inserts. What sets this call apart from the successful insert
    // of "Old" is the row: 5, at a top level that has one row.
    EXPECT_FALSE(tree()->insertRow(5, new ModelFolderTree(0, true, a, QStringLiteral("Y"), QString(), QDateTime()), QModelIndex()));
    EXPECT_EQ(sql(QStringLiteral("select count(*) from folders")), QStringLiteral("1"));
    EXPECT_EQ(tree()->rowCount(), 1);
}

// Model A nests folders 1 > 2 > 3 around the log "deep"; B has one log at its top level that must
// stay untouched throughout.
TEST_F(LibraryTreeTest, TheOpenLogIsBoldAndSurvivesOrLeavesWithItsModel)
{
    const int a = addModel(QStringLiteral("A"));
    const int b = addModel(QStringLiteral("B"));
    const int f1 = insertFolder(a, QStringLiteral("1"), QModelIndex());
    const int f2 = insertFolder(a, QStringLiteral("2"), node(true, f1));
    const int f3 = insertFolder(a, QStringLiteral("3"), node(true, f2));
    const int deepLog = insertLog(a, QStringLiteral("deep"), node(true, f3));
    const int otherLog = insertLog(b, QStringLiteral("other"), QModelIndex());

    // Found in folders never opened, in a tree built afresh.
    tree()->refresh();
    const QModelIndex found = tree()->findIndex(deepLog);
    ASSERT_TRUE(found.isValid());
    EXPECT_FALSE(tree()->isFolder(found));
    // Before a log is current, no font is given at all, so the view uses its own.
    EXPECT_FALSE(node(true, f1).data(Qt::FontRole).isValid());
    tree()->setCurrentIndex(found);
    // Each folder on the way down is bold, so the open log can be traced even while its folders
    // are collapsed.
    for (int id : {f1, f2, f3})
        EXPECT_TRUE(node(true, id).data(Qt::FontRole).value<QFont>().bold()) << id;
    EXPECT_TRUE(node(false, deepLog).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(node(false, otherLog).data(Qt::FontRole).isValid());

    // A rebuilt tree finds the open log again.
    tree()->refresh();
    // The rebuild replaces the nodes, so the log is recognised by its id and not by the earlier
    // index.
    EXPECT_EQ(tree()->getFileId(tree()->getCurrentIndex()), deepLog);

    // Deleting its model through the widget: no bold model, no dangling log.
    Config::getDatabase()->getModelTableModel()->setCurrentID(unsigned(a));
    Config::getDatabase()->getModelTableModel()->select();
    WidgetModel widget(nullptr);
    ModelTableModel* models = Config::getDatabase()->getModelTableModel();
    QModelIndex rowOfA;
    // The row is found by id, so the test does not depend on the order of the list.
    for (int r = 0; r < models->rowCount(); ++r)
        if (models->getId(models->index(r, 0)) == a)
            rowOfA = models->index(r, models->nameColumn());
    answerYes(*driver);
    QMetaObject::invokeMethod(&widget, "removeModel", Q_ARG(QModelIndex, rowOfA));
    EXPECT_EQ(sql(QStringLiteral("select count(*) from logs where modelId = %1").arg(a)), QStringLiteral("0"));
    EXPECT_EQ(sql(QStringLiteral("select count(*) from folders")), QStringLiteral("0"));
    // 0 stands for no current model.
    EXPECT_EQ(models->getCurrentID(), 0u);
    EXPECT_FALSE(tree()->getCurrentIndex().isValid());
    for (int r = 0; r < models->rowCount(); ++r)
        EXPECT_FALSE(models->index(r, models->nameColumn()).data(Qt::FontRole).isValid());
    EXPECT_EQ(models->index(0, models->nameColumn()).data().toString(), QStringLiteral("B (1)"));
    // The edit role leaves out the count, so that renaming starts from "B" and not from "B (1)".
    EXPECT_EQ(models->index(0, models->nameColumn()).data(Qt::EditRole).toString(), QStringLiteral("B"));
}

TEST_F(LibraryTreeTest, TheProxyShowsOneModelFoldersFirstAndOpensLogsOnlyWhenEditing)
{
    const int a = addModel(QStringLiteral("A"));
    addModel(QStringLiteral("B"));
    // The names and the order of insertion are chosen against the expected result: by name alone
    // "aaa log" would come first, by insertion too. It ends up last because folders go before
    // logs, and "Mmm" precedes "zzz folder" although it was added later.
    const int log = insertLog(a, QStringLiteral("aaa log"), QModelIndex());
    insertFolder(a, QStringLiteral("zzz folder"), QModelIndex());
    insertFolder(a, QStringLiteral("Mmm"), QModelIndex());

    WidgetModel widget(nullptr);
    ModelProxyModel* proxy = widget.proxy();
    EXPECT_EQ(proxy->rowCount(), 0);  // no model chosen yet
    // "a" finds the model "A": case does not matter. The unknown name after it returns false and
    // leaves the chosen model as it was.
    EXPECT_TRUE(widget.setCurrentModel(QStringLiteral("a")));
    EXPECT_FALSE(widget.setCurrentModel(QStringLiteral("nobody")));
    ASSERT_EQ(proxy->getModel(), a);
    ASSERT_EQ(proxy->rowCount(), 3);
    EXPECT_EQ(proxy->index(0, 0).data().toString(), QStringLiteral("Mmm"));
    EXPECT_EQ(proxy->index(1, 0).data().toString(), QStringLiteral("zzz folder"));
    EXPECT_EQ(proxy->index(2, 0).data().toString(), QStringLiteral("aaa log"));

    QSignalSpy opened(&widget, &WidgetModel::folderActivated);
    const QModelIndex logRow = proxy->index(2, 0);
    // The view's signal is emitted directly, so no mouse position is needed and the widget need
    // not be visible yet.
    emit widget.folderView()->doubleClicked(logRow);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first().at(0).toInt(), a);
    EXPECT_EQ(opened.first().at(1).toInt(), log);

    // Read-only (the log dialogs): nothing opens, and the log's menu only deletes.
    widget.setEditingEnabled(false);
    emit widget.folderView()->doubleClicked(logRow);
    // Still the one signal from before editing was switched off.
    EXPECT_EQ(opened.size(), 1);
    widget.resize(400, 500);
    widget.show();
    QStringList entries;
    // The list is captured by reference, which holds because the menu opens and closes within the
    // call below. Closing it there lets that call return.
    driver->onMenu([&entries](QMenu* menu) {
        for (QAction* action : menu->actions())
            entries << action->text();
        menu->close();
    });
    QMetaObject::invokeMethod(&widget, "foldersContextMenu",
                              Q_ARG(QPoint, widget.folderView()->visualRect(logRow).center()));
    EXPECT_EQ(entries, QStringList{QStringLiteral("Delete file")});
}

// Follows the counts along both ways they can change: through the tree, where the list is told at
// once, and past it, where the list has to be read again.
TEST_F(LibraryTreeTest, ModelListCountsFollowTheLogsStoredAndDeleted)
{
    const int a = addModel(QStringLiteral("A"));
    const int b = addModel(QStringLiteral("B"));
    ModelTableModel* models = Config::getDatabase()->getModelTableModel();
    models->select();
    // Reads the text anew at each call, so each expectation sees the current count.
    const auto shown = [models](int row) { return models->index(row, models->nameColumn()).data().toString(); };
    EXPECT_EQ(shown(0), QStringLiteral("A (0)"));
    EXPECT_EQ(shown(1), QStringLiteral("B (0)"));

    // Stored through the tree: the list says so without being read again.
    QSignalSpy changed(models, &QAbstractItemModel::dataChanged);
    const int folder = insertFolder(a, QStringLiteral("Day"), QModelIndex());
    insertLog(a, QStringLiteral("one"), node(true, folder));
    const int two = insertLog(a, QStringLiteral("two"), QModelIndex());
    insertLog(b, QStringLiteral("three"), QModelIndex());
    EXPECT_FALSE(changed.isEmpty());
    // Both logs of A count, the one inside the folder as well as the one at the top level; the
    // folder itself does not.
    EXPECT_EQ(shown(0), QStringLiteral("A (2)"));
    EXPECT_EQ(shown(1), QStringLiteral("B (1)"));

    // Deleted with its folder, or alone: no longer counted.
    const QModelIndex doomed = node(true, folder);
    // Removing the folder's row takes the log "one" with it, so A goes from 2 to 1.
    ASSERT_TRUE(tree()->removeRows(doomed.row(), 1, doomed.parent()));
    EXPECT_EQ(sql(QStringLiteral("select count(*) from logs where modelId = %1").arg(a)), QStringLiteral("1"));
    EXPECT_EQ(shown(0), QStringLiteral("A (1)"));
    // Looked up after the first removal, because taking out the folder can shift the rows behind
    // it.
    const QModelIndex single = node(false, two);
    ASSERT_TRUE(tree()->removeRows(single.row(), 1, single.parent()));
    EXPECT_EQ(shown(0), QStringLiteral("A (0)"));
    EXPECT_EQ(shown(1), QStringLiteral("B (1)"));

    // Rows written past the tree come in when the list is read again.
    sql(QStringLiteral("insert into logs (modelId, filename, comment, lengthms) values (%1, 'x', '', 0)").arg(b));
    // The row was written by another process, so the model has no notice of it until this query; B
    // then goes from 1 to 2.
    models->select();
    EXPECT_EQ(shown(1), QStringLiteral("B (2)"));
}
