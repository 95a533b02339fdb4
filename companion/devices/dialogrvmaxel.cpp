#include "devices/dialogrvmaxel.h"

#include "devices/serialportwrapper.h"
#include "shell/config.h"
#include "shell/databasemanager.h"
#include "updates/datetime.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <string.h>

namespace {

QString rvmName(const SoundFatItem_t& item)
{
    // NUL-padded: the name ends at its first NUL.
    const char* name = reinterpret_cast<const char*>(item.name);
    return QString::fromLatin1(name, int(strnlen(name, sizeof item.name)));
}

QString rvmSize(const SoundFatItem_t& item)
{
    return QString::number(item.len) + QStringLiteral(" B");
}

}  // namespace

// ---- RvMRecordsModel ----

QString RvMRecordsModel::cellText(int row, int column) const
{
    const SoundFatItem_t& item = records.at(row);
    switch (column) {
    case 0:
        return fatTimestampToDateTime(item.binaryRTC).toString(DateTime::shortDateTimeFormat(QLocale()));
    case 1:
        return rvmName(item);
    default:
        return rvmSize(item);
    }
}

// ---- DialogRvMaxel ----

DialogRvMaxel::DialogRvMaxel(SerialPortWrapper* busMaster, QWidget* parent)
    : QDialog(parent, Qt::Window)
    , serial(busMaster)
{
    setAttribute(Qt::WA_DeleteOnClose);
    QMetaObject::invokeMethod(serial, "setRvMMode", Qt::QueuedConnection, Q_ARG(bool, true));
    connect(serial, SIGNAL(RvMaxelRecordsLoaded(SoundFATVector)), this, SLOT(handleRecordsLoaded(SoundFATVector)));
    connect(serial, SIGNAL(RvMaxelSensorsDetected(QVector<SensorData>)), this,
            SLOT(handleSensorsDetected(QVector<SensorData>)));
    connect(serial, SIGNAL(RvMaxelSoundFilesLoaded(SoundFATVector)), this, SLOT(handleSoundsLoaded(SoundFATVector)));
    connect(serial, SIGNAL(RvMaxelLogItemsLoaded(int, QVector<TelemetryDataPackage>)), this,
            SLOT(RvMaxelLogItemsLoaded(int)));

    auto* closeButton = new QPushButton(tr("Close"), this);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);

    QMetaObject::invokeMethod(serial, "RvMaxelReadFATRequest", Qt::QueuedConnection);
    cursors.push();

    listPages = DeviceRecordsWindow::makePageList(
        this, {{":/Icons/Program/Resources/chart96x96.png", tr("Recordings")},
               {":/Icons/Program/Resources/audio96x96.png", tr("Audio files")},
               {":/Icons/Program/Resources/ravlet96x96.png", tr("Ravlet screen")}});
    connect(listPages, &QListWidget::currentItemChanged, this, &DialogRvMaxel::changePage);

    stack = new QStackedWidget(this);
    pageRecords = new QWidget(stack);
    pageScreen = new QWidget(stack);
    pageAudio = new QWidget(stack);
    recordsModel = new RvMRecordsModel(this);
    viewRecords = new SelectableTableView(pageRecords);
    btnLoad = new QPushButton(tr("Load"), pageRecords);
    tableAudio = new QTableWidget(pageAudio);
    prepareDatalogWidget();
    prepareAudioWidget();
    prepareRealtimeWidget();

    auto* top = new QHBoxLayout();
    top->addWidget(listPages);
    top->addWidget(stack, 1);
    auto* bottom = new QHBoxLayout();
    bottom->addStretch();
    bottom->addWidget(closeButton);
    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addSpacing(12);
    main->addLayout(bottom);
    setWindowTitle(tr("Ravlet Maxel Dialog"));
    resize(640, 480);
}

void DialogRvMaxel::prepareDatalogWidget()
{
    viewRecords->setModel(recordsModel);
    viewRecords->setShowGrid(false);
    viewRecords->setWordWrap(false);
    connect(viewRecords, &SelectableTableView::itemDoubleClicked, this, [this] { loadRecordPressed(true); });
    connect(btnLoad, &QPushButton::clicked, this, [this] { loadRecordPressed(false); });
    btnLoad->setEnabled(false);
    viewRecords->setEnabled(false);
    auto* layout = new QVBoxLayout(pageRecords);
    layout->setContentsMargins(5, 0, 5, 0);
    layout->addWidget(viewRecords);
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(btnLoad);
    buttons->addStretch();
    layout->addLayout(buttons);
    stack->addWidget(pageRecords);
}

void DialogRvMaxel::prepareAudioWidget()
{
    tableAudio->setColumnCount(2);
    tableAudio->setHorizontalHeaderLabels({tr("Filename"), tr("Size")});
    tableAudio->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    tableAudio->horizontalHeader()->setSectionsClickable(false);
    tableAudio->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tableAudio->verticalHeader()->setSectionsClickable(false);
    tableAudio->setShowGrid(false);
    tableAudio->setWordWrap(false);
    tableAudio->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* layout = new QVBoxLayout(pageAudio);
    layout->setContentsMargins(5, 0, 5, 0);
    layout->addWidget(tableAudio);
    stack->addWidget(pageAudio);
}

void DialogRvMaxel::prepareRealtimeWidget()
{
    stack->addWidget(pageScreen);
}

void DialogRvMaxel::changePage(QListWidgetItem* current, QListWidgetItem* previous)
{
    QListWidgetItem* item = current != nullptr ? current : previous;
    if (item != nullptr)
        stack->setCurrentIndex(listPages->row(item));
}

void DialogRvMaxel::handleRecordsLoaded(SoundFATVector records)
{
    recordsModel->setRecords(records);
    viewRecords->resizeColumnsToContents();
    const bool any = !records.isEmpty();
    btnLoad->setEnabled(any);
    viewRecords->setEnabled(any);
    cursors.pop();
}

void DialogRvMaxel::handleSoundsLoaded(SoundFATVector sounds)
{
    tableAudio->clearContents();
    tableAudio->setRowCount(0);
    for (int i = 0; i < sounds.size(); i++) {
        tableAudio->insertRow(i);
        auto* name = new QTableWidgetItem(rvmName(sounds.at(i)));
        auto* size = new QTableWidgetItem(rvmSize(sounds.at(i)));
        for (QTableWidgetItem* cell : {name, size}) {
            cell->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        tableAudio->setItem(i, 0, name);
        tableAudio->setItem(i, 1, size);
    }
    tableAudio->resizeColumnsToContents();
}

void DialogRvMaxel::handleSensorsDetected(QList<SensorData> sensors)
{
    for (const SensorData& s : sensors) {
        if (DatabaseManager* db = Config::getDatabase())
            db->addSensorData(s);
    }
}

void DialogRvMaxel::loadRecordPressed(bool doubleClickedItem)
{
    Q_UNUSED(doubleClickedItem);
    QList<int> rows;
    for (const QModelIndex& index : viewRecords->selectionModel()->selectedRows(0))
        rows.append(index.row());
    btnLoad->setEnabled(false);
    viewRecords->setEnabled(false);
    cursors.push();
    QMetaObject::invokeMethod(serial, "RvMaxelReadLogItems", Qt::QueuedConnection, Q_ARG(QList<int>, rows));
}

void DialogRvMaxel::RvMaxelLogItemsLoaded(int status)
{
    cursors.pop();
    btnLoad->setEnabled(true);
    viewRecords->setEnabled(true);
    if (status == 0) {
        dialogs.close();
        return;
    }
    if (dialogs.closing())
        return;
    dialogs.run([&] {
        QMessageBox::warning(this, tr("Ravlet Maxel Error"), tr("Error loading data record"), QMessageBox::Ok);
    });
}

void DialogRvMaxel::closeEvent(QCloseEvent* event)
{
    QMetaObject::invokeMethod(serial, "setRvMMode", Qt::QueuedConnection, Q_ARG(bool, false));
    // Every wait cursor this dialog still holds (the table load may never have answered).
    cursors.popAll();
    QDialog::closeEvent(event);
}
