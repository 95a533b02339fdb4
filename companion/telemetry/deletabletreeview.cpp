/*
 * Turns key presses into signals about the current index and builds the header's column menu on
 * request. The flag editing is set by edit(), cleared by closeEditor() and editorDestroyed(), and
 * read by keyPressEvent(), which leaves Return to the base class while an editor is open.
 */
#include "telemetry/deletabletreeview.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMenu>

DeletableTreeView::DeletableTreeView(QWidget* parent) : QTreeView(parent) {
  header()->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(header(), &QHeaderView::customContextMenuRequested, this, &DeletableTreeView::onCustomHeaderMenuRequest);
}

void DeletableTreeView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Delete) {
    event->accept();
    if (currentIndex().isValid()) emit deleteEvent(currentIndex());
    return;
  }
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !editing) {
    if (enterPassedOn) {
      event->ignore();
      return;
    }
    event->accept();
    if (currentIndex().isValid()) emit viewEnterEvent(currentIndex());
    return;
  }
  QTreeView::keyPressEvent(event);
}

bool DeletableTreeView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  const bool started = QTreeView::edit(index, trigger, event);
  // A request that opens nothing leaves an editor that is already open as it is.
  if (started) editing = true;
  return started;
}

void DeletableTreeView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  // Cleared before the base call, which may open the next item's editor through edit(); clearing
  // it afterwards would lose that editor's flag.
  editing = false;
  QTreeView::closeEditor(editor, hint);
}

void DeletableTreeView::editorDestroyed(QObject* editor) {
  // An editor can be destroyed without closeEditor() being called, and the flag must not outlive
  // it.
  editing = false;
  QTreeView::editorDestroyed(editor);
}

void DeletableTreeView::onCustomHeaderMenuRequest(const QPoint& pos) {
  if (!headerMenuEnabled || !model()) return;
  QMenu menu(this);
  for (int column = 0; column < model()->columnCount(); ++column) {
    QAction* action = menu.addAction(model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
    action->setCheckable(true);
    action->setChecked(!isColumnHidden(column));
    action->setEnabled(column != 0);
    // Connected after setChecked(), so setting the initial tick does not touch the columns.
    connect(action, &QAction::toggled, this, [this, column](bool shown) { setColumnHidden(column, !shown); });
  }
  menu.exec(viewport()->mapToGlobal(pos));
}
