// The workspace widget of the log library ("Models"): the list of models above, the chosen
// model's folders and logs below, with their menus, keys and the two optional add buttons.
#pragma once

#include <QtCore/QDateTime>
#include <QtWidgets/QWidget>

#include "shell/studiowidget.h"

class DeletableTreeView;
class ModelFolderTree;
class ModelProxyModel;
class ModelTableModel;
class TelemetryDataPackage;
class TreeModel;
class QSplitter;

class WidgetModel : public StudioWidget<QWidget> {
  Q_OBJECT

public:
  explicit WidgetModel(QWidget* parent);

  void setAddButtonsVisible(bool visible);
  bool setCurrentModel(const QString& name);
  // Stores a log, with its data, at the current model and folder; the new entry, or null when
  // the library refused it (then nothing of it is stored).
  ModelFolderTree* newTelemetryFile(const QString& name, const QString& description, const QDateTime& dateTime,
                                    const TelemetryDataPackage& log);

  void connectManager(WidgetManager* manager) override;
  int save(Json* json, bool isExport) override;
  int load(Vector<JsonKeyValue*>* object) override;

  DeletableTreeView* modelView() const { return modelsView; }
  DeletableTreeView* folderView() const { return foldersView; }
  ModelProxyModel* proxy() const { return proxyModel; }
  bool isReadOnly() const { return readOnly; }
  // A library that is only read: said in a box, and true.
  bool refusedByLibrary();

signals:
  void modelSelected(int modelId, int folderId);
  void modelActivated(int modelId);
  void folderActivated(int modelId, int folderId);
  void modelFolderDeleted(int modelId, int folderId, int fileId);

public slots:
  void setEditingEnabled(bool enabled = true);
  void newModel(const QString& name = QString());
  void newFolder();

private slots:
  void foldersContextMenu(const QPoint& p);
  void modelContextMenu(const QPoint& p);
  void editModel();
  void editFile();
  void removeModelAction();
  void removeModel(const QModelIndex& index);
  void newFolderAction();
  void newFolder(const QModelIndex& parent);
  void removeFolderAction();
  void removeFolder(const QModelIndex& index);
  void removeFileAction();
  void removeFile(const QModelIndex& index);
  void exportFile();
  void openFile();

private:
  // The index carried by the action that sent the signal; invalid without one.
  QModelIndex senderIndex() const;
  QModelIndex currentSourceIndex() const;
  void onModelRowChanged(const QModelIndex& index);
  void onFolderRowChanged(const QModelIndex& index);
  void onFolderActivated(const QModelIndex& index, bool doubleClick);
  bool askYesNo(const QString& title, const QString& text);
  QWidget* makeBar(const QString& icon, const QString& text);

  DeletableTreeView* modelsView = nullptr;
  DeletableTreeView* foldersView = nullptr;
  ModelProxyModel* proxyModel = nullptr;
  TreeModel* tree = nullptr;
  ModelTableModel* models = nullptr;
  bool readOnly = false;
  QWidget* newModelBar = nullptr;
  QWidget* newFolderBar = nullptr;
};
