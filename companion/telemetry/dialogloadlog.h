// Files logs into the library: the log the workspace shows (DialogLoadLog) or a list of logs
// read from a device memory (DialogLoadLogs), under a model and folder chosen in the embedded
// library widget.
#pragma once

#include <QtCore/QList>
#include <QtWidgets/QDialog>

#include "telemetry/telemetrymodel.h"

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QTextEdit;
class WidgetManager;
class WidgetModel;

class DialogLoadLog : public QDialog {
  Q_OBJECT

public:
  DialogLoadLog(WidgetManager* manager, QWidget* parent);

  WidgetModel* libraryWidget() const { return widgetModels; }
  QLineEdit* nameEdit() const { return name; }
  QTextEdit* descriptionEdit() const { return description; }
  QDialogButtonBox* buttons() const { return buttonBox; }
  QLabel* hint() const { return hintLabel; }

signals:
  void modelActivated(int modelId, int logId);

public slots:
  void showDialog();
  void accept() override;

private:
  const TelemetryDataPackage& package() const;

  QString hintText;
  WidgetManager* manager;
  WidgetModel* widgetModels;
  QLineEdit* name;
  QTextEdit* description;
  QLabel* hintLabel;
  QDialogButtonBox* buttonBox;
};

class DialogLoadLogs : public QDialog {
  Q_OBJECT

public:
  DialogLoadLogs(const QList<TelemetryDataPackage>& logs, QWidget* parent);

  WidgetModel* libraryWidget() const { return widgetModels; }
  QDialogButtonBox* buttons() const { return buttonBox; }

signals:
  void modelActivated(int modelId, int logId);

public slots:
  void accept() override;

private:
  QList<TelemetryDataPackage> logs;
  int modelId = 0;
  // How many logs of the list are stored: a second OK goes on after them.
  int stored = 0;
  WidgetModel* widgetModels;
  QDialogButtonBox* buttonBox;
};
