// The window in which the user lists the recordings of the GPS logger and imports the chosen
// ones as telemetry logs. It pins the serial link to the GPS logger while open and reaches the
// bus master only by queued invocations; the logs go to the main window by its own connection.
#pragma once

#include "shell/dialogguard.h"
#include "devices/devicerecordsmodel.h"
#include "devices/lumexrecords.h"

#include <QDialog>
#include <QList>

class QCloseEvent;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class SerialPortWrapper;

class LumexRecordsModel : public DeviceRecordsModel
{
    Q_OBJECT
public:
    explicit LumexRecordsModel(QObject* parent = nullptr) : DeviceRecordsModel(parent) {}

    void setRecords(const LumexRecords& list) { replaceRecords(records, list); }

protected:
    int recordCount() const override { return int(records.size()); }
    QString cellText(int row, int column) const override;

private:
    LumexRecords records;
};

class DialogLumex : public QDialog
{
    Q_OBJECT
public:
    DialogLumex(SerialPortWrapper* busMaster, QWidget* parent);

    QPushButton* loadButton() const { return btnLoad; }
    QPushButton* cancelButton() const { return btnCancel; }
    QProgressBar* progress() const { return progressBar; }
    QLabel* emptyText() const { return emptyLabel; }
    SelectableTableView* recordsView() const { return view; }
    QListWidget* pageSelector() const { return pageList; }
    int requestedCount() const { return requested; }
    int completedCount() const { return completed; }

private slots:
    void changePage(QListWidgetItem* current, QListWidgetItem* previous);
    void closeEvent(QCloseEvent* event) override;
    void processError(QString message);
    void loadRecordPressed(bool doubleClickedItem);
    void handleHeadersLoaded(LumexRecords records);
    void onRecordsLoaded(int result);
    void onPercentageChanged(int percent);

private:
    void prepareDatalogWidget();
    void connectError();

    QObject* serial;
    QListWidget* pageList;
    QStackedWidget* pages;
    QWidget* recordsPage;
    LumexRecordsModel* model;
    SelectableTableView* view;
    QPushButton* btnLoad;
    QPushButton* btnCancel;
    QProgressBar* progressBar;
    QLabel* emptyLabel;
    int requested = 0;
    int completed = 0;
    BusyCursors cursors;
    // Its message boxes: a close that a link event asks for meanwhile waits for them.
    DialogGuard dialogs{this};
    QMetaObject::Connection errorConnection;
};
