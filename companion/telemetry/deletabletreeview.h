// A tree view that reports the Delete key and Return/Enter as signals and can offer a menu on
// its header for showing and hiding columns.
#pragma once

#include <QtWidgets/QTreeView>

class DeletableTreeView : public QTreeView {
  Q_OBJECT

public:
  explicit DeletableTreeView(QWidget* parent);
  bool isEditing() const { return editing; }
  // When set, Return and Enter are not taken as viewEnterEvent but passed on to the parent,
  // so that a dialog around the view takes them with its default button.
  void setEnterPassedOn(bool passOn) { enterPassedOn = passOn; }

signals:
  void deleteEvent(const QModelIndex& index);
  void viewEnterEvent(const QModelIndex& index);

public slots:
  void setHeaderMenuEnabled(bool enabled) { headerMenuEnabled = enabled; }

protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

protected slots:
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
  void editorDestroyed(QObject* editor) override;

private slots:
  void onCustomHeaderMenuRequest(const QPoint& pos);

private:
  bool editing = false;
  bool headerMenuEnabled = false;
  bool enterPassedOn = false;
};
