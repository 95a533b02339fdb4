#include "devices/dialoglumex.h"

#include "devices/serialportwrapper.h"
#include "updates/datetime.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

// ---- LumexRecordsModel ----

QString LumexRecordsModel::cellText(int row, int column) const
{
    const LumexRecord& record = records.at(row);
    switch (column) {
    case 0:
        return record.dateTime.toString(DateTime::shortDateTimeFormat(QLocale()));
    case 1:
        return record.name;
    default:
        return QString::number(record.count) + QStringLiteral(" Items");
    }
}

// ---- DialogLumex ----

DialogLumex::DialogLumex(SerialPortWrapper* busMaster, QWidget* parent)
    : QDialog(parent, Qt::Window)
    , serial(busMaster)
{
    setAttribute(Qt::WA_DeleteOnClose);
    connect(busMaster, &SerialPortWrapper::LumexHeadersLoaded, this, &DialogLumex::handleHeadersLoaded);
    connectError();
    connect(busMaster, &SerialPortWrapper::LumexRecordsLoaded, this,
            [this](int result, const QList<TelemetryDataPackage>&) { onRecordsLoaded(result); });
    connect(busMaster, &SerialPortWrapper::percentageChanged, this, &DialogLumex::onPercentageChanged);

    auto* closeButton = new QPushButton(tr("Close"), this);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
    cursors.push();

    pageList = DeviceRecordsWindow::makePageList(
        this, {{":/Icons/Program/Resources/chart96x96.png", tr("Recordings")}});
    connect(pageList, &QListWidget::currentItemChanged, this, &DialogLumex::changePage);

    pages = new QStackedWidget(this);
    recordsPage = new QWidget(pages);
    model = new LumexRecordsModel(this);
    view = new SelectableTableView(recordsPage);
    btnLoad = new QPushButton(tr("Load"), recordsPage);
    progressBar = new QProgressBar(recordsPage);
    emptyLabel = new QLabel(tr("No records found."), recordsPage);
    prepareDatalogWidget();

    btnCancel = new QPushButton(tr("Cancel"), this);
    btnCancel->hide();
    connect(btnCancel, SIGNAL(clicked()), serial, SLOT(LumexCancelLoading()));
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        btnCancel->hide();
        btnLoad->setEnabled(true);
        view->setEnabled(true);
        view->clearSelection();
        requested = 0;
        completed = 0;
        cursors.pop();
    });

    auto* top = new QHBoxLayout();
    top->addWidget(pageList);
    top->addWidget(pages, 1);
    auto* bottom = new QHBoxLayout();
    bottom->addStretch();
    bottom->addWidget(btnCancel);
    bottom->addWidget(closeButton);
    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addSpacing(12);
    main->addLayout(bottom);
    setWindowTitle(tr("Lumex Import"));
    resize(640, 480);

    QMetaObject::invokeMethod(serial, "setLumexMode", Qt::QueuedConnection, Q_ARG(bool, true));
    QMetaObject::invokeMethod(serial, "LumexReadHeaders", Qt::QueuedConnection);
}

void DialogLumex::connectError()
{
    errorConnection = connect(static_cast<SerialPortWrapper*>(serial), &SerialPortWrapper::LumexError, this,
                              &DialogLumex::processError);
}

void DialogLumex::prepareDatalogWidget()
{
    view->setModel(model);
    view->setShowGrid(false);
    view->setWordWrap(false);
    connect(view, &SelectableTableView::itemDoubleClicked, this, [this] { loadRecordPressed(true); });
    connect(btnLoad, &QPushButton::clicked, this, [this] { loadRecordPressed(false); });
    btnLoad->setEnabled(false);
    view->setEnabled(false);
    progressBar->hide();
    emptyLabel->setStyleSheet(QStringLiteral("font-weight: bold;"));
    emptyLabel->hide();
    auto* layout = new QVBoxLayout(recordsPage);
    layout->setContentsMargins(5, 0, 5, 0);
    layout->addWidget(view);
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(btnLoad);
    buttons->addWidget(progressBar, 1);
    buttons->addWidget(emptyLabel, 1);
    buttons->addStretch();
    layout->addLayout(buttons);
    pages->addWidget(recordsPage);
}

void DialogLumex::changePage(QListWidgetItem* current, QListWidgetItem* previous)
{
    QListWidgetItem* item = current != nullptr ? current : previous;
    if (item != nullptr)
        pages->setCurrentIndex(pageList->row(item));
}

void DialogLumex::handleHeadersLoaded(LumexRecords records)
{
    model->setRecords(records);
    view->resizeColumnsToContents();
    const bool any = !records.isEmpty();
    view->setEnabled(any);
    btnLoad->setEnabled(any);
    emptyLabel->setVisible(!any);
    cursors.pop();
}

void DialogLumex::loadRecordPressed(bool doubleClickedItem)
{
    Q_UNUSED(doubleClickedItem);
    QList<int> rows;
    for (const QModelIndex& index : view->selectionModel()->selectedRows(0))
        rows.append(index.row());
    requested = int(rows.size());
    view->setEnabled(false);
    btnLoad->setEnabled(false);
    btnCancel->show();
    cursors.push();
    QMetaObject::invokeMethod(serial, "LumexReadRecords", Qt::QueuedConnection, Q_ARG(QList<int>, rows));
}

void DialogLumex::onPercentageChanged(int percent)
{
    if (requested < 1) {
        progressBar->hide();
        return;
    }
    const int total = percent + completed * 100;
    const int overall = (total + requested - 1) / requested;
    if (percent == 100)
        completed++;
    if (overall > 99) {
        requested = 0;
        completed = 0;
    }
    progressBar->setValue(overall);
    progressBar->setVisible(overall != 100);
}

void DialogLumex::onRecordsLoaded(int result)
{
    cursors.pop();
    btnCancel->hide();
    view->setEnabled(true);
    btnLoad->setEnabled(true);
    if (result == 0) {
        dialogs.close();
        return;
    }
    if (dialogs.closing())
        return;
    dialogs.run([&] {
        QMessageBox::warning(this, tr("Lumex Importer Error"), tr("Error loading data record"), QMessageBox::Ok);
    });
}

void DialogLumex::processError(QString message)
{
    if (dialogs.closing())
        return;
    // One box at a time: further errors wait until this one is answered.
    disconnect(errorConnection);
    cursors.pop();
    QMetaObject::invokeMethod(serial, "setPercentageLoaded", Qt::AutoConnection, Q_ARG(int, 100));
    QMessageBox box(QMessageBox::Critical, tr("Error"), message, QMessageBox::Retry | QMessageBox::Close, this);
    box.setEscapeButton(QMessageBox::Close);
    if (dialogs.run([&] { return box.exec(); }) != QMessageBox::Retry || dialogs.closing()) {
        dialogs.close();
        return;
    }
    cursors.push();
    btnCancel->hide();
    view->setEnabled(false);
    btnLoad->setEnabled(false);
    QMetaObject::invokeMethod(serial, "setLumexMode", Qt::QueuedConnection, Q_ARG(bool, true));
    QMetaObject::invokeMethod(serial, "LumexReadHeaders", Qt::QueuedConnection);
    model->setRecords(LumexRecords());
    requested = 0;
    completed = 0;
    connectError();
}

void DialogLumex::closeEvent(QCloseEvent* event)
{
    QMetaObject::invokeMethod(serial, "setLumexMode", Qt::QueuedConnection, Q_ARG(bool, false));
    QMetaObject::invokeMethod(serial, "setPercentageLoaded", Qt::AutoConnection, Q_ARG(int, 100));
    requested = 0;
    completed = 0;
    // Every busy cursor this dialog still holds (a load may never have answered).
    cursors.popAll();
    QDialog::closeEvent(event);
}
