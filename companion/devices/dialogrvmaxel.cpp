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

RvMRecordsModel::RvMRecordsModel(QObject* parent) : SelectableTableModel(parent)
{
    setColumnCount(3);
    setHeaderData(0, Qt::Horizontal, tr("Date"));
    setHeaderData(1, Qt::Horizontal, tr("Profile"));
    setHeaderData(2, Qt::Horizontal, tr("Size"));
}

void RvMRecordsModel::setRecords(const SoundFATVector& list)
{
    if (!records.isEmpty()) {
        beginRemoveRows(QModelIndex(), 0, int(records.size()) - 1);
        records.clear();
        endRemoveRows();
    }
    if (!list.isEmpty()) {
        beginInsertRows(QModelIndex(), 0, int(list.size()) - 1);
        records = list;
        endInsertRows();
    }
}

int RvMRecordsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(records.size());
}

QVariant RvMRecordsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= records.size())
        return QVariant();
    const int column = index.column();
    if (column <= 2 && role == Qt::DisplayRole) {
        const SoundFatItem_t& item = records.at(index.row());
        switch (column) {
        case 0:
            return fatTimestampToDateTime(item.binaryRTC).toString(DateTime::shortDateTimeFormat(QLocale()));
        case 1:
            return rvmName(item);
        default:
            return rvmSize(item);
        }
    }
    if (column <= 2 && role == Qt::TextAlignmentRole)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return SelectableTableModel::data(index, role);
}

Qt::ItemFlags RvMRecordsModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (index.column() <= 2)
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    return QAbstractTableModel::flags(index);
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
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    cursorsPushed++;

    listPages = new QListWidget(this);
    listPages->setViewMode(QListView::IconMode);
    listPages->setIconSize(QSize(96, 96));
    listPages->setMovement(QListView::Static);
    listPages->setMinimumWidth(140);
    listPages->setMaximumWidth(140);
    listPages->setSpacing(12);
    const struct
    {
        const char* icon;
        const char* text;
    } pages[] = {{":/Icons/Program/Resources/chart96x96.png", QT_TR_NOOP("Recordings")},
                 {":/Icons/Program/Resources/audio96x96.png", QT_TR_NOOP("Audio files")},
                 {":/Icons/Program/Resources/ravlet96x96.png", QT_TR_NOOP("Ravlet screen")}};
    for (const auto& page : pages) {
        auto* item = new QListWidgetItem(listPages);
        item->setIcon(QIcon(QString::fromLatin1(page.icon)));
        item->setText(tr(page.text));
        item->setTextAlignment(Qt::AlignHCenter);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }
    listPages->setCurrentRow(0);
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

void DialogRvMaxel::popCursor()
{
    if (cursorsPushed <= 0)
        return;
    cursorsPushed--;
    QGuiApplication::restoreOverrideCursor();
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
    popCursor();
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
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    cursorsPushed++;
    QMetaObject::invokeMethod(serial, "RvMaxelReadLogItems", Qt::QueuedConnection, Q_ARG(QList<int>, rows));
}

void DialogRvMaxel::RvMaxelLogItemsLoaded(int status)
{
    popCursor();
    btnLoad->setEnabled(true);
    viewRecords->setEnabled(true);
    if (status == 0) {
        close();
        return;
    }
    QMessageBox::warning(this, tr("Ravlet Maxel Error"), tr("Error loading data record"), QMessageBox::Ok);
}

void DialogRvMaxel::closeEvent(QCloseEvent* event)
{
    QMetaObject::invokeMethod(serial, "setRvMMode", Qt::QueuedConnection, Q_ARG(bool, false));
    // Every wait cursor this dialog still holds (the table load may never have answered).
    while (cursorsPushed > 0)
        popCursor();
    QDialog::closeEvent(event);
}
