// The window of the extended terminal device: the recordings on its memory card (downloaded
// as telemetry logs), its sound files and its (empty) screen page. It pins the serial link to
// the terminal device while open and reaches the bus master only by queued invocations.
#pragma once

#include "shell/dialogguard.h"
#include "devices/devicerecordsmodel.h"
#include "devices/sdcard.h"

#include <QDialog>
#include <QList>

class QCloseEvent;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class SerialPortWrapper;

class RvMRecordsModel : public DeviceRecordsModel
{
    Q_OBJECT
public:
    explicit RvMRecordsModel(QObject* parent = nullptr) : DeviceRecordsModel(parent) {}

    void setRecords(const SoundFATVector& list) { replaceRecords(records, list); }
    const SoundFATVector& getRecords() const { return records; }

protected:
    int recordCount() const override { return int(records.size()); }
    QString cellText(int row, int column) const override;

private:
    SoundFATVector records;
};

class DialogRvMaxel : public QDialog
{
    Q_OBJECT
public:
    DialogRvMaxel(SerialPortWrapper* busMaster, QWidget* parent);

    QPushButton* loadButton() const { return btnLoad; }
    SelectableTableView* recordsView() const { return viewRecords; }
    QTableWidget* audioTable() const { return tableAudio; }
    QListWidget* pageList() const { return listPages; }
    QStackedWidget* pageStack() const { return stack; }

public slots:
    void changePage(QListWidgetItem* current, QListWidgetItem* previous);
    void closeEvent(QCloseEvent* event) override;

private slots:
    void loadRecordPressed(bool doubleClickedItem);
    void handleSensorsDetected(QList<SensorData> sensors);
    void handleRecordsLoaded(SoundFATVector records);
    void handleSoundsLoaded(SoundFATVector sounds);
    void RvMaxelLogItemsLoaded(int status);

private:
    void prepareDatalogWidget();
    void prepareAudioWidget();
    void prepareRealtimeWidget();

    QObject* serial;
    QListWidget* listPages;
    QStackedWidget* stack;
    QWidget* pageRecords;
    QWidget* pageScreen;
    QWidget* pageAudio;
    RvMRecordsModel* recordsModel;
    SelectableTableView* viewRecords;
    QTableWidget* tableAudio;
    QPushButton* btnLoad;
    BusyCursors cursors;
    // Its message boxes: a close that a link event asks for meanwhile waits for them.
    DialogGuard dialogs{this};
};
