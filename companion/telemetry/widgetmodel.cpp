/*
 * Builds the panel and carries each user action from a view or menu to the library and on to other
 * widgets as signals. The upper view shows the model table directly. The lower one shows the
 * folder tree through proxyModel, so an index from foldersView must be mapped to its source before
 * the tree is asked about it. A row change above sets the proxy's model id, and both views report
 * the selection through modelSelected. Menu actions carry their index as a property. The removing
 * methods ask first, change the library, then emit modelFolderDeleted.
 */
#include "telemetry/widgetmodel.h"

#include <QtCore/QFile>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

#include "shell/config.h"
#include "shell/databasemanager.h"
#include "shell/widgetmanager.h"
#include "telemetry/deletabletreeview.h"
#include "telemetry/dialogeditlog.h"
#include "telemetry/modelfoldertree.h"

namespace {

// Property under which the context menus store an index on their actions and senderIndex() finds
// it again; both sides must use the same name.
const char* const kIndexProperty = "libraryIndex";

// Widens columns of texts to their texts whenever rows come or change: a column sized while
// the view was empty would show them as "...". Queued: the view has laid the rows out by then.
void fitTextColumns(QAbstractItemModel* model, QTreeView* view, const QList<int>& columns) {
  // The view is captured as a pointer and the column list as a copy, since the caller's list may
  // be gone when a queued call runs. The view is also the receiver of the connections, so they end
  // with it and the pointer is not used afterwards.
  const auto fit = [view, columns] {
    for (int column : columns) view->resizeColumnToContents(column);
  };
  QObject::connect(model, &QAbstractItemModel::rowsInserted, view, fit, Qt::QueuedConnection);
  QObject::connect(model, &QAbstractItemModel::modelReset, view, fit, Qt::QueuedConnection);
  QObject::connect(model, &QAbstractItemModel::layoutChanged, view, fit, Qt::QueuedConnection);
  QObject::connect(model, &QAbstractItemModel::dataChanged, view, fit, Qt::QueuedConnection);
}

}  // namespace

// Creates both views with their models first and wires them last, because giving a view a model
// also gives it a new selection model. Without a library the widget is still built, with empty
// views and null members that later methods test for.
WidgetModel::WidgetModel(QWidget* parent) : StudioWidget<QWidget>(parent) {
  setMinimumSize(200, 100);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  auto* splitter = new QSplitter(Qt::Vertical, this);
  splitter->setChildrenCollapsible(false);

  modelsView = new DeletableTreeView(splitter);
  DatabaseManager* db = Config::getDatabase();
  models = db ? db->getModelTableModel() : nullptr;
  tree = db ? db->getTreeModel() : nullptr;
  if (!models || !tree) qCritical() << "Could not get ModelData model!";
  modelsView->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(modelsView, &QWidget::customContextMenuRequested, this, &WidgetModel::modelContextMenu);
  // Reading the table again throws away edits not yet submitted, so a model with pending changes
  // is shown as it stands.
  if (models) {
    // Rows stored by other parts of the program since the list was last read.
    if (!models->isDirty()) models->select();
    modelsView->setModel(models);
    // Hides every column first and then shows name and description, so a column added to the table
    // later stays out of the list.
    for (int c = 0; c < models->columnCount(); ++c) modelsView->setColumnHidden(c, true);
    modelsView->setColumnHidden(models->nameColumn(), false);
    modelsView->setColumnHidden(models->fieldIndex(QStringLiteral("description")), false);
    modelsView->resizeColumnToContents(models->nameColumn());
    fitTextColumns(models, modelsView, {models->nameColumn()});
  }
  modelsView->setAlternatingRowColors(true);
  modelsView->setRootIsDecorated(false);

  newModelBar = makeBar(QStringLiteral(":/Icons/Program/Resources/new_file.ico"), tr("New model"));
  splitter->addWidget(newModelBar);
  // A lambda, because clicked() passes a bool that newModel() cannot take as a name.
  connect(newModelBar->findChild<QPushButton*>(), &QPushButton::clicked, this, [this] { newModel(); });

  foldersView = new DeletableTreeView(splitter);
  // The proxy is created even without a tree: foldersView then still gets a model, and so the
  // selection model that is connected further down without a test.
  proxyModel = new ModelProxyModel(this);
  if (tree) {
    QIcon folderIcon;
    folderIcon.addPixmap(style()->standardPixmap(QStyle::SP_DirOpenIcon), QIcon::Normal, QIcon::Off);
    folderIcon.addPixmap(style()->standardPixmap(QStyle::SP_DirClosedIcon), QIcon::Normal, QIcon::On);
    QIcon fileIcon;
    fileIcon.addPixmap(QPixmap(QStringLiteral(":/Icons/Program/Resources/chart16x16.png")), QIcon::Normal, QIcon::On);
    tree->setIcons(folderIcon, fileIcon);
    proxyModel->setSourceModel(tree);
  }
  proxyModel->setSortCaseSensitivity(Qt::CaseInsensitive);
  proxyModel->sort(0, Qt::AscendingOrder);
  foldersView->setModel(proxyModel);
  foldersView->setHeaderMenuEnabled(true);
  foldersView->setSortingEnabled(true);
  foldersView->sortByColumn(0, Qt::AscendingOrder);
  foldersView->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(foldersView, &QWidget::customContextMenuRequested, this, &WidgetModel::foldersContextMenu);
  foldersView->setDragEnabled(true);
  foldersView->setAcceptDrops(true);
  foldersView->setDropIndicatorShown(true);
  // The names, and the details with what an entry asks of the user, are shown whole.
  const QList<int> textColumns{0, 1};
  for (int column : textColumns) foldersView->resizeColumnToContents(column);
  fitTextColumns(proxyModel, foldersView, textColumns);
  // Expanding a folder reveals rows that were already in the model, so none of the signals used by
  // fitTextColumns() comes, though the new texts may be wider.
  connect(foldersView, &QTreeView::expanded, this, [this, textColumns] {
    for (int column : textColumns) foldersView->resizeColumnToContents(column);
  });
  splitter->addWidget(foldersView);

  newFolderBar = makeBar(QStringLiteral(":/Icons/Program/Resources/new_folder.ico"), tr("New folder"));
  splitter->addWidget(newFolderBar);
  // Here the lambda also picks the overload without arguments, which finds the parent folder from
  // the current row.
  connect(newFolderBar->findChild<QPushButton*>(), &QPushButton::clicked, this, [this] { newFolder(); });
  // Needs both views to exist, since it sets the edit triggers on each of them.
  setEditingEnabled(true);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(splitter);

  // Without a model table this view was given no model and has no selection model to connect to.
  if (modelsView->selectionModel())
    connect(modelsView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { onModelRowChanged(current); });
  connect(foldersView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { onFolderRowChanged(current); });
  // Shared by double click and Enter. The model list has no proxy in between, so the view's index
  // goes to models as it is.
  auto activateModel = [this](const QModelIndex& i) {
    if (!readOnly && models) emit modelActivated(models->getId(i));
  };
  connect(modelsView, &QAbstractItemView::doubleClicked, this, activateModel);
  connect(modelsView, &DeletableTreeView::viewEnterEvent, this, activateModel);
  connect(foldersView, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) { onFolderActivated(i, true); });
  connect(foldersView, &DeletableTreeView::viewEnterEvent, this, [this](const QModelIndex& i) { onFolderActivated(i, false); });
  connect(modelsView, &DeletableTreeView::deleteEvent, this, [this](const QModelIndex& i) { removeModel(i); });
  // The view hands over a proxy index, while removeFolder() and removeFile() work on the tree
  // itself, as they do when called from the menu.
  connect(foldersView, &DeletableTreeView::deleteEvent, this, [this](const QModelIndex& i) {
    const QModelIndex source = proxyModel->mapToSource(i);
    if (tree && tree->isFolder(source))
      removeFolder(source);
    else
      removeFile(source);
  });

  // Restores the place of the model that is current in the library. The proxy gets the model id
  // first, so that the tree's current entry can be mapped to a row of the view.
  if (models && tree && models->getCurrentID() != 0) {
    const int current = int(models->getCurrentID());
    proxyModel->setModel(current);
    emit modelSelected(current, tree->getFolderId(currentSourceIndex()));
    // Opens the folders above the current log, from the inside out: for a log in B, itself in A,
    // it expands B, then A, and stops at the invalid parent of A.
    for (QModelIndex up = proxyModel->mapFromSource(tree->getCurrentIndex()).parent(); up.isValid(); up = up.parent())
      foldersView->expand(up);
  }
}

// Makes a hidden row with one button at its left. The caller puts it into the splitter, which
// becomes its parent, and finds the button with findChild(), so a second button here would make
// that search ambiguous.
QWidget* WidgetModel::makeBar(const QString& icon, const QString& text) {
  auto* bar = new QWidget(this);
  bar->setMinimumSize(0, 0);
  auto* layout = new QHBoxLayout(bar);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* button = new QPushButton(QIcon(icon), text, bar);
  // In a dialog Return stays with the dialog's default button; Space presses this one.
  button->setAutoDefault(false);
  layout->addWidget(button);
  layout->addStretch();
  // Taken after the button is in the layout, so the hint includes its height; the splitter then
  // cannot stretch the bar.
  bar->setMaximumHeight(layout->sizeHint().height());
  bar->hide();
  return bar;
}

// Switches between the full panel and a chooser. Only the edit key starts an editor, as a double
// click already activates the entry. readOnly covers editing in place and opening; whether the
// library can be written at all is a separate question, asked by refusedByLibrary().
void WidgetModel::setEditingEnabled(bool enabled) {
  readOnly = !enabled;
  const auto triggers = enabled ? QAbstractItemView::EditKeyPressed : QAbstractItemView::NoEditTriggers;
  modelsView->setEditTriggers(triggers);
  foldersView->setEditTriggers(triggers);
  // A chooser in a dialog opens nothing with Return: the dialog takes it.
  modelsView->setEnterPassedOn(readOnly);
  foldersView->setEnterPassedOn(readOnly);
}

void WidgetModel::setAddButtonsVisible(bool visible) {
  newModelBar->setVisible(visible);
  newFolderBar->setVisible(visible);
}

// Forwards activations and deletions only; modelSelected is not connected here, so whoever wants
// the selection connects to it directly.
void WidgetModel::connectManager(WidgetManager* manager) {
  connect(this, &WidgetModel::modelActivated, manager, &WidgetManager::modelActivated);
  connect(this, &WidgetModel::folderActivated, manager, &WidgetManager::modelFolderActivated);
  connect(this, &WidgetModel::modelFolderDeleted, manager, &WidgetManager::modelFolderDeleted);
}

// Nothing is written or read here: what the views show comes from the library, not from the JSON
// passed in.
int WidgetModel::save(Json*, bool) { return 0; }
int WidgetModel::load(Vector<JsonKeyValue*>*) { return 0; }

// The current entry as an index of the tree; invalid when foldersView has no current row, which
// the callers take as the top level.
QModelIndex WidgetModel::currentSourceIndex() const {
  return proxyModel->mapToSource(foldersView->currentIndex());
}

// The proxy gets the new id before the signal is sent, so the folder id in modelSelected is looked
// up among the new model's entries. Setting the row that is already current causes no second row
// change.
void WidgetModel::onModelRowChanged(const QModelIndex& index) {
  if (!models) return;
  const int id = models->getId(index);
  proxyModel->setModel(id);
  modelsView->setCurrentIndex(index);
  emit modelSelected(id, tree ? tree->getFolderId(currentSourceIndex()) : 0);
}

// Uses the row passed in, and takes the model id from the proxy, which holds the one last chosen
// above.
void WidgetModel::onFolderRowChanged(const QModelIndex& index) {
  emit modelSelected(proxyModel->getModel(), tree ? tree->getFolderId(proxyModel->mapToSource(index)) : 0);
}

// Folders are left to the view, which expands them itself. For a log, a double click first reports
// the selection with the folder id, then both ways emit folderActivated, whose second argument is
// here the id of the log and not of a folder.
void WidgetModel::onFolderActivated(const QModelIndex& index, bool doubleClick) {
  const QModelIndex source = proxyModel->mapToSource(index);
  if (readOnly || !tree || tree->isFolder(source)) return;
  const int m = proxyModel->getModel();
  if (doubleClick) emit modelSelected(m, tree->getFolderId(source));
  emit folderActivated(m, tree->getFileId(source));
}

// Works only in a slot called by an action's signal; otherwise sender() is no action and the
// result is invalid. The removing methods ignore an invalid index, while newFolder() takes it as
// the top level.
QModelIndex WidgetModel::senderIndex() const {
  auto* action = qobject_cast<QAction*>(sender());
  if (!action) return QModelIndex();
  return QModelIndex(action->property(kIndexProperty).value<QPersistentModelIndex>());
}

bool WidgetModel::askYesNo(const QString& title, const QString& text) {
  return QMessageBox::question(this, title, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

// ---------------------------------------------------------------------------- menus

void WidgetModel::modelContextMenu(const QPoint& p) {
  QMenu menu(tr("Models"), this);
  // Persistent, so the action still points at the same model if rows move while the menu is open,
  // and at nothing if the row goes. A click below the last row gives an invalid index, and only
  // the create entry is offered.
  const QPersistentModelIndex index = modelsView->indexAt(p);
  connect(menu.addAction(tr("Create model...")), &QAction::triggered, this, [this] { newModel(); });
  if (index.isValid()) {
    if (!readOnly) {
      QAction* edit = menu.addAction(tr("Edit model..."), this, &WidgetModel::editModel);
      edit->setProperty(kIndexProperty, QVariant::fromValue(index));
    }
    QAction* remove = menu.addAction(style()->standardIcon(QStyle::SP_BrowserStop), tr("Delete model"), this,
                                     &WidgetModel::removeModelAction);
    remove->setProperty(kIndexProperty, QVariant::fromValue(index));
  }
  // An item view reports the position in its viewport's coordinates, so it is the viewport that
  // maps it to the screen. exec() returns only after the menu has closed, which lets the menu live
  // on the stack.
  menu.exec(modelsView->viewport()->mapToGlobal(p));
}

void WidgetModel::foldersContextMenu(const QPoint& p) {
  if (!tree) return;
  QMenu menu(tr("Folders"), this);
  // Mapped to the tree at once: the slots behind the actions expect source indexes.
  const QPersistentModelIndex index = proxyModel->mapToSource(foldersView->indexAt(p));
  const QVariant carried = QVariant::fromValue(index);
  if (tree->isFolder(index)) {
    menu.addAction(tr("Create folder..."), this, &WidgetModel::newFolderAction)->setProperty(kIndexProperty, carried);
    // Creating works without a row and then makes a top-level folder; renaming and deleting need
    // one.
    if (index.isValid()) {
      QAction* edit = menu.addAction(tr("Edit"));
      // The source index is mapped back only when the entry is chosen, as the proxy may have
      // sorted its rows anew since. Column 0 is edited whichever column was clicked.
      connect(edit, &QAction::triggered, this, [this, index] {
        if (index.isValid()) foldersView->QAbstractItemView::edit(proxyModel->mapFromSource(index.sibling(index.row(), 0)));
      });
      menu.addAction(style()->standardIcon(QStyle::SP_BrowserStop), tr("Delete folder"), this,
                     &WidgetModel::removeFolderAction)
          ->setProperty(kIndexProperty, carried);
    }
  } else {
    if (!readOnly) {
      // Bold marks the entry that a double click on the log also stands for.
      QAction* open = menu.addAction(tr("Open"), this, &WidgetModel::openFile);
      QFont bold = open->font();
      bold.setBold(true);
      open->setFont(bold);
      open->setProperty(kIndexProperty, carried);
      menu.addAction(QIcon(QStringLiteral(":/Icons/Program/Resources/export16x16.png")), tr("Export log file"), this,
                     &WidgetModel::exportFile)
          ->setProperty(kIndexProperty, carried);
      menu.addAction(tr("Edit"), this, &WidgetModel::editFile)->setProperty(kIndexProperty, carried);
    }
    menu.addAction(style()->standardIcon(QStyle::SP_BrowserStop), tr("Delete file"), this,
                   &WidgetModel::removeFileAction)
        ->setProperty(kIndexProperty, carried);
  }
  menu.exec(foldersView->viewport()->mapToGlobal(p));
}

// ---------------------------------------------------------------------------- models

bool WidgetModel::refusedByLibrary() {
  QString why;
  // The library supplies the reason. Callers ask this before their own dialogs, so nobody types a
  // name or confirms a deletion that cannot be carried out.
  if (!Config::libraryRefusesWrites(&why)) return false;
  QMessageBox::warning(this, tr("Library"), why);
  return true;
}

void WidgetModel::newModel(const QString& name) {
  if (!models) return;
  if (refusedByLibrary()) return;
  bool ok = false;
  const QString text =
      QInputDialog::getText(window(), tr("New model"), tr("Model name:"), QLineEdit::Normal, name, &ok);
  // Cancelling ends here, while an empty name that was accepted goes on and becomes the default
  // name below.
  if (!ok) return;
  QFile file(QStringLiteral(":/Data/Resources/defaultLayout.jsn"));
  QByteArray layout;
  // If the resource cannot be opened the model is still created, with an empty layout.
  if (file.open(QIODevice::ReadOnly)) layout = file.readAll();
  QSqlRecord record = models->record();
  record.setValue(QStringLiteral("filename"), QStringLiteral(""));
  record.setValue(QStringLiteral("name"), text.isEmpty() ? tr("[New model]") : text);
  record.setValue(QStringLiteral("rx1"), 0);
  record.setValue(QStringLiteral("rx2"), 0);
  record.setValue(QStringLiteral("description"), QStringLiteral(""));
  record.setValue(QStringLiteral("layout"), layout);
  // Without the id field in the record the database assigns the id itself.
  record.remove(record.indexOf(QStringLiteral("id")));
  if (!models->insertRecord(-1, record)) {
    QMessageBox::critical(this, tr("Error"),
                          tr("<b>Unable to create the model</b><br>%1").arg(models->lastError().text().toHtmlEscaped()));
    return;
  }
  models->select();
  // The new row is the one with the highest id.
  int row = -1, best = 0;
  // Searches all rows, since the list need not be in id order: ids 4, 9 and 7 give best = 9 and
  // row = 1.
  for (int r = 0; r < models->rowCount(); ++r) {
    const int id = models->getId(models->index(r, 0));
    if (id > best) {
      best = id;
      row = r;
    }
  }
  // Making the row current runs onModelRowChanged(), which switches the folders below and
  // announces the new model.
  if (row >= 0) modelsView->setCurrentIndex(models->index(row, models->nameColumn()));
}

bool WidgetModel::setCurrentModel(const QString& name) {
  auto* list = qobject_cast<ModelTableModel*>(modelsView->model());
  if (!list) return false;
  // A fixed-string match compares the whole name and ignores case, so "GLIDER" finds "Glider" but
  // not "Glider 2". Of several equal names the first row wins; without a hit the selection stays
  // as it was.
  const QModelIndexList hits = list->match(list->index(0, list->nameColumn()), Qt::EditRole, name, 1,
                                           Qt::MatchFixedString);
  if (hits.isEmpty()) return false;
  modelsView->setCurrentIndex(hits.first());
  return true;
}

void WidgetModel::editModel() {
  if (refusedByLibrary()) return;
  const QModelIndex index = senderIndex();
  // This edit() opens the editor whatever the view's edit triggers are, so the menu does not
  // depend on the key setting.
  if (index.isValid()) modelsView->QAbstractItemView::edit(index);
}

void WidgetModel::removeModelAction() { removeModel(senderIndex()); }

void WidgetModel::removeModel(const QModelIndex& index) {
  if (!index.isValid() || !models || !tree) return;
  if (refusedByLibrary()) return;
  if (!askYesNo(tr("Delete model"), tr("Really delete model and all its associated data?"))) return;
  // Read before the row is removed; afterwards the index no longer leads to this model.
  const int id = models->getId(index);
  if (!models->removeRows(index.row(), 1) || !models->submitAll()) {
    QMessageBox::critical(this, tr("Error"),
                          tr("<b>Unable to delete the model</b><br>%1").arg(models->lastError().text().toHtmlEscaped()));
    // Takes back the pending removal, so the list shows the model again and is not left with
    // unsaved changes.
    models->revertAll();
    return;
  }
  models->select();
  // The tree finds the open log again, unless it went with the model.
  tree->refresh();
  proxyModel->setModel(0);
  // The deleted model was the library's current one, so neither its id nor a current log may
  // remain.
  if (unsigned(id) == models->getCurrentID()) {
    models->setCurrentID(0);
    tree->setCurrentIndex(QModelIndex());
  }
  // Only the argument of the deleted kind is set, here the model; the zeros mean that no single
  // folder or file is named.
  emit modelFolderDeleted(id, 0, 0);
  emit modelSelected(0, 0);
}

// ---------------------------------------------------------------------------- folders and logs

void WidgetModel::newFolder() {
  if (!tree) return;
  const QModelIndex current = currentSourceIndex();
  QModelIndex parent;
  // A selected folder becomes the parent, a selected log passes on its own folder, and no
  // selection leaves the top level. Column 0 is used because tree rows hang below the first
  // column.
  if (current.isValid()) parent = tree->isFolder(current) ? current.siblingAtColumn(0) : current.parent();
  newFolder(parent);
}

void WidgetModel::newFolderAction() { newFolder(senderIndex()); }

void WidgetModel::newFolder(const QModelIndex& parent) {
  if (!tree) return;
  if (refusedByLibrary()) return;
  bool ok = false;
  const QString text = QInputDialog::getText(window(), tr("New folder"), tr("Folder name:"), QLineEdit::Normal,
                                             QString(), &ok);
  if (!ok) return;
  const QString name = text.isEmpty() ? QCoreApplication::translate("QObject", "[New Folder]") : text;
  tree->insertRow(-1, new ModelFolderTree(0, true, proxyModel->getModel(), name, QString(), QDateTime()),
                  parent.siblingAtColumn(0));
}

// Finds its place as newFolder() does, but asks the user nothing here. Null can also mean that
// there is no tree to store into.
ModelFolderTree* WidgetModel::newTelemetryFile(const QString& name, const QString& description,
                                               const QDateTime& dateTime, const TelemetryDataPackage& log) {
  if (!tree) return nullptr;
  const QModelIndex current = currentSourceIndex();
  QModelIndex parent;
  if (current.isValid()) parent = tree->isFolder(current) ? current.siblingAtColumn(0) : current.parent();
  return storeLogEntry(tree, parent, proxyModel->getModel(), name, description, dateTime, log);
}

void WidgetModel::removeFolderAction() { removeFolder(senderIndex()); }

void WidgetModel::removeFolder(const QModelIndex& index) {
  if (!index.isValid() || !tree) return;
  if (refusedByLibrary()) return;
  if (!askYesNo(tr("Delete folder"), tr("Really delete folder and all its contents?"))) return;
  // The id must be read while the row still exists, because the signal needs it after the removal.
  const int id = tree->getFolderId(index);
  tree->removeRows(index.row(), 1, index.parent());
  emit modelFolderDeleted(0, id, 0);
}

void WidgetModel::removeFileAction() { removeFile(senderIndex()); }

void WidgetModel::removeFile(const QModelIndex& index) {
  if (!index.isValid() || !tree) return;
  if (refusedByLibrary()) return;
  if (!askYesNo(tr("Delete file"), tr("Really delete the log file?"))) return;
  // As with folders, the id is fetched before the row goes; it travels in the third argument.
  const int id = tree->getFileId(index);
  tree->removeRows(index.row(), 1, index.parent());
  emit modelFolderDeleted(0, 0, id);
}

void WidgetModel::openFile() {
  if (readOnly) return;
  const int logId = tree ? tree->getFileId(senderIndex()) : 0;
  DatabaseManager* db = Config::getDatabase();
  // The model is looked up from the log itself and not taken from the current row of the list.
  const int modelId = db ? db->getModelIdForLog(logId) : 0;
  emit modelSelected(modelId, logId);
  emit folderActivated(modelId, logId);
}

void WidgetModel::editFile() {
  if (refusedByLibrary()) return;
  const QModelIndex index = senderIndex();
  if (!index.isValid() || !tree) return;
  // Shown without blocking, so this method returns while the dialog is still open; the dialog
  // deletes itself when closed.
  auto* dialog = new DialogEditLog(tree, index, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->show();
}

void WidgetModel::exportFile() {
  const QModelIndex index = senderIndex();
  const QString path = QFileDialog::getSaveFileName(this, tr("Save as Log file"),
                                                    QDir(Config::getInstance()->lastDir).absolutePath(),
                                                    tr("LOG files (*.log);;All files(*.*)"));
  // An empty path means the file dialog was cancelled.
  if (path.isEmpty()) return;
  // Remembered before the export is tried, so a failed write still keeps the chosen folder.
  Config::setLastDir(path);
  const int id = tree ? tree->getFileId(index) : 0;
  QString message;
  // Id 0 stands for no log. Both failures end in the box below, while a successful export returns
  // without a message.
  if (id == 0)
    message = tr("<b>Unable to export log file</b><br>Log file doesn't exist");
  else if (!Config::getDatabase()->exportLogFile(id, path))
    message = tr("<b>Unable to export log file</b><br>Error writing to disk");
  else
    return;
  QMessageBox::critical(this, tr("Error"), message, QMessageBox::Ok);
}
