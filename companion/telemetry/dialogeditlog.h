// Edits the name and description of a log stored in the library.
#pragma once

#include <QtCore/QPersistentModelIndex>
#include <QtWidgets/QDialog>

class QAbstractItemModel;
class QDialogButtonBox;
class QLineEdit;
class QTextEdit;

class DialogEditLog : public QDialog {
  Q_OBJECT

public:
  // The index may lie in any column of the log's row; the dialog takes columns 0 and 1 itself.
  DialogEditLog(QAbstractItemModel* model, const QModelIndex& index, QWidget* parent);

  QLineEdit* nameEdit() const { return name; }
  QTextEdit* descriptionEdit() const { return description; }

public slots:
  void accept() override;

private:
  // Not owned, and used until accept().
  QAbstractItemModel* model;
  // Persistent, so they follow the row when others are inserted or removed.
  QPersistentModelIndex nameIndex;
  QPersistentModelIndex descriptionIndex;
  QLineEdit* name;
  QTextEdit* description;
};
