#include "devices/dialogupdater.h"

#include "devices/cprogtabs.h"
#include "devices/serialportwrapper.h"
#include "shell/config.h"
#include "shell/logger.h"
#include "ui_dialogupdater.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLocale>
#include <QReadLocker>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QSqlQuery>

namespace {

// Notes that carry an html element of their own. The same as "<\s*html(\s.*)*>" in any case
// of the letters, written without the nested repetition, which backtracks for ever on a long
// "<html ..." without its ">".
const QRegularExpression& updaterHtmlElement()
{
    static const QRegularExpression re(QStringLiteral("<\\s*[Hh][Tt][Mm][Ll](\\s[\\s\\S]*)?>"));
    return re;
}

}  // namespace

QString UpdatesModel::decodeVersion(uint16_t version)
{
    const int a = (version >> 12) & 0xF;
    const int b = (version >> 8) & 0xF;
    const int c = (version >> 4) & 0xF;
    const int d = version & 0xF;
    return QLocale::c().toString(double(10 * a + b) + double(10 * c + d) / 100.0, 'f', 2);
}

QVariant UpdatesModel::data(const QModelIndex& item, int role) const
{
    if (role == Qt::DisplayRole && item.column() == 2) {
        const QVariant stored = QSqlQueryModel::data(item, role);
        if (stored.isNull())
            return stored;
        return decodeVersion(uint16_t(stored.toUInt()));
    }
    return QSqlQueryModel::data(item, role);
}

DialogUpdater::DialogUpdater(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui_DialogUpdater)
    , link(Config::getInstance()->serialPort)
    , overviewModel(new UpdatesModel(this))
    , overviewFilter(new QSortFilterProxyModel(this))
    , infoIcon(QStringLiteral(":/Icons/Program/Resources/help16x16.png"))
    , errorIcon(QStringLiteral(":/Icons/Program/Resources/cancel16x16.png"))
    , noteSeparator(tr("<br><br>"))
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setUpdateMode(true);

    connect(link, &SerialPortWrapper::UpdaterUpdatingStatusChanged, this, &DialogUpdater::updaterStatusChanged);
    connect(link, &SerialPortWrapper::UpdaterDetectedFirmwares, this, &DialogUpdater::updaterSetFirmwares);
    connect(link, &SerialPortWrapper::UpdaterDetectedUpdateInfo, this, &DialogUpdater::updaterDetectedUpdateInfo);
    connect(link, &SerialPortWrapper::percentageChanged, this, &DialogUpdater::updaterUpdateProgress);
    connect(link, &SerialPortWrapper::portOpenedStatus, this, &DialogUpdater::portOpenedChanged);
    connect(ui->btnDeleteText, &QPushButton::clicked, ui->statusText, &QTextBrowser::clear);
    connect(ui->fwList, &QListWidget::itemSelectionChanged, this, &DialogUpdater::updaterRequestUpdateInfo);
    connect(ui->updateBtn, &QPushButton::clicked, this, &DialogUpdater::updaterStartUpdate);
    connect(ui->selectBtn, &QPushButton::clicked, this, &DialogUpdater::updaterSelectCustomUpdate);
    connect(ui->btnClearFilter, &QPushButton::clicked, this, &DialogUpdater::overviewClearFilter);

    ui->comboSerial->setSerial(link);
    ui->statusText->clear();
    ui->fwList->setEnabled(false);
    ui->descriptionText->setEnabled(false);
    ui->updateBtn->setEnabled(false);
    ui->progressBar->hide();
    ui->nextDevice->hide();
    ui->selectBtn->hide();
    ui->splitter->setStretchFactor(0, 0);
    ui->splitter->setStretchFactor(1, 1);
    ui->splitter->setStyleSheet(QStringLiteral("QSplitter::handle { background-color: rgba(255, 255, 255, 0); }"));

    updaterInitStatusText();

    QSqlDatabase db = CProgTabs::getDatabase();
    if (db.isValid() && !db.isOpen())
        db.open();
    const QString language = CProgTabs::languageCode();
    overviewModel->setQuery(QSqlQuery(
        QStringLiteral("SELECT hw_id, name, MAX(sw_id) AS version, group_concat(desc_%1, char(10)) AS desc_%1, "
                       "group_concat(desc_en, char(10)) AS desc_default FROM (SELECT * FROM files ORDER BY hw_id, "
                       "sw_id DESC, variant) GROUP BY hw_id, variant")
            .arg(language),
        db));
    overviewModel->setHeaderData(1, Qt::Horizontal, tr("Name"));
    overviewModel->setHeaderData(2, Qt::Horizontal, tr("Version"));

    overviewFilter->setSourceModel(overviewModel);
    overviewFilter->setFilterKeyColumn(1);
    overviewFilter->setFilterCaseSensitivity(Qt::CaseInsensitive);
    ui->updOverviewTreeView->setModel(overviewFilter);
    ui->updOverviewTreeView->setRootIsDecorated(false);
    ui->updOverviewTreeView->setSortingEnabled(true);
    ui->updOverviewTreeView->hideColumn(0);
    ui->updOverviewTreeView->hideColumn(3);
    ui->updOverviewTreeView->hideColumn(4);
    ui->updOverviewTreeView->setColumnWidth(1, 170);
    ui->updOverviewTreeView->sortByColumn(1, Qt::AscendingOrder);
    ui->updOverviewTreeView->resizeColumnToContents(2);
    connect(ui->updOverviewTreeView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &DialogUpdater::on_updOverviewCurrentRowChanged);
    hideDatabaseInfoRow();

    ui->tabWidget->setCurrentWidget(ui->tabUpdates);
    QFile css(QStringLiteral(":/Data/Resources/appsManagerHtml.css"));
    if (css.open(QIODevice::ReadOnly)) {
        const QString sheet = QString::fromUtf8(css.readAll());
        ui->descriptionText->document()->setDefaultStyleSheet(sheet);
        ui->updOverviewTextBrowser->document()->setDefaultStyleSheet(sheet);
    }
    overviewClearFilter();
    resize(800, 600);
}

DialogUpdater::~DialogUpdater()
{
    delete ui;
}

void DialogUpdater::setUpdateMode(bool enabled)
{
    QMetaObject::invokeMethod(link, "setUpdateMode", Qt::QueuedConnection, Q_ARG(bool, enabled));
}

QString DialogUpdater::wrapNotes(const QString& notes)
{
    if (updaterHtmlElement().match(notes).hasMatch())
        return notes;
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body>%1</body></html>").arg(notes);
}

void DialogUpdater::updaterInitStatusText()
{
    updaterAppendStatus(tr("Setting updater mode"), false);
    bool opened = false;
    {
        SerialParameters* parameters = link->getParameters();
        QReadLocker locker(&parameters->lock);
        opened = parameters->openStatus;
    }
    if (!opened)
        updaterAppendStatus(tr("Serial port closed"), true);
    if (!CProgTabs::databaseExists())
        updaterAppendStatus(tr("Device database doesn't exist"), true);
}

void DialogUpdater::updaterAppendStatus(const QString& text, bool error)
{
    const QString line = QStringLiteral("<img src=\"%1\" height=\"%4\"> &nbsp;&nbsp; %2 &nbsp;&nbsp;|&nbsp;&nbsp; %3")
                             .arg(error ? errorIcon : infoIcon,
                                  QDateTime::currentDateTime().toString(tr("yyyy-M-d hh:mm:ss")), text)
                             .arg(QFontMetrics(ui->statusText->font()).height());
    ui->statusText->append(line);
    QScrollBar* bar = ui->statusText->verticalScrollBar();
    bar->setValue(bar->maximum());
    Logger::log(QStringLiteral("Updater"), text);
}

void DialogUpdater::updaterStatusChanged(UpdatingStatus status)
{
    updaterAppendStatus(status.text, status.error != 0);
    if (status.status != DeviceUpdater::Connected) {
        ui->fwList->setEnabled(false);
        ui->descriptionText->setEnabled(false);
        ui->updateBtn->setEnabled(false);
        ui->selectBtn->hide();
    }
    ui->nextDevice->setVisible(status.status == DeviceUpdater::Finished);
    if (status.status == DeviceUpdater::Finished || status.status == DeviceUpdater::Failed) {
        ui->fwList->clear();
        ui->descriptionText->clear();
        ui->comboSerial->setEnabled(true);
    }
}

void DialogUpdater::updaterSetFirmwares(QStringList firmwares)
{
    if (firmwares.isEmpty())
        updaterAppendStatus(tr("Update not found"), true);
    ui->fwList->clear();
    ui->fwList->addItems(firmwares);
    ui->fwList->setEnabled(!firmwares.isEmpty());
    ui->descriptionText->setEnabled(ui->fwList->isEnabled());
    ui->selectBtn->show();
}

void DialogUpdater::updaterRequestUpdateInfo()
{
    const QModelIndexList selected = ui->fwList->selectionModel()->selectedRows();
    ui->updateBtn->setEnabled(!selected.isEmpty());
    ui->descriptionText->clear();
    if (selected.size() == 1)
        QMetaObject::invokeMethod(link, "UpdaterRequestUpdateInfo", Qt::QueuedConnection,
                                  Q_ARG(int, selected.first().row()));
}

void DialogUpdater::updaterDetectedUpdateInfo(QStringList info)
{
    ui->descriptionText->setHtml(wrapNotes(info.join(noteSeparator)));
}

void DialogUpdater::updaterSelectCustomUpdate()
{
    const QString file = QFileDialog::getOpenFileName(this, tr("Open update file"), Config::getInstance()->lastDir,
                                                      tr("Binary files (*.bin)"));
    customUpdateFile = file;
    if (file.isEmpty())
        return;
    ui->descriptionText->setEnabled(true);
    if (ui->fwList->isEnabled())
        ui->fwList->clearSelection();
    ui->descriptionText->setHtml(tr("Custom update file. Press <b>Update</b> to start the update."));
    ui->updateBtn->setEnabled(true);
}

void DialogUpdater::updaterStartUpdate()
{
    const QModelIndexList selected = ui->fwList->selectionModel()->selectedRows();
    if (selected.size() == 1) {
        ui->updateBtn->setEnabled(false);
        ui->selectBtn->hide();
        QMetaObject::invokeMethod(link, "UpdaterRequestDeviceUpdate", Qt::AutoConnection,
                                  Q_ARG(int, selected.first().row()));
    } else if (!customUpdateFile.isEmpty()) {
        ui->updateBtn->setEnabled(false);
        ui->selectBtn->hide();
        QMetaObject::invokeMethod(link, "UpdaterRequestDeviceUpdate", Qt::AutoConnection,
                                  Q_ARG(QString, customUpdateFile));
    }
    ui->comboSerial->setEnabled(false);
    ui->fwList->setEnabled(false);
}

void DialogUpdater::updaterUpdateProgress(int value)
{
    ui->progressBar->setValue(value);
    ui->progressBar->setVisible(value != 100);
}

void DialogUpdater::on_nextDevice_clicked()
{
    setUpdateMode(true);
}

void DialogUpdater::portOpenedChanged(bool opened)
{
    ui->fwList->clear();
    ui->fwList->setEnabled(false);
    ui->descriptionText->clear();
    ui->descriptionText->setEnabled(false);
    ui->updateBtn->setEnabled(false);
    ui->progressBar->hide();
    ui->nextDevice->hide();
    ui->selectBtn->hide();
    setUpdateMode(opened);
    updaterInitStatusText();
}

void DialogUpdater::closeEvent(QCloseEvent* event)
{
    if (!updateModeLeft) {
        updateModeLeft = true;
        setUpdateMode(false);
    }
    QDialog::closeEvent(event);
}

void DialogUpdater::done(int result)
{
    // Escape and the window's own buttons end the dialog without a close event: the link
    // leaves update mode all the same.
    if (!updateModeLeft) {
        updateModeLeft = true;
        setUpdateMode(false);
    }
    QDialog::done(result);
}

QModelIndex DialogUpdater::databaseInfoRow() const
{
    const QModelIndexList hits =
        overviewFilter->match(overviewFilter->index(0, 0), Qt::DisplayRole, QString::number(databaseInfoId), 1,
                              Qt::MatchStartsWith | Qt::MatchWrap);
    return hits.isEmpty() ? QModelIndex() : hits.first();
}

void DialogUpdater::hideDatabaseInfoRow()
{
    const QModelIndex row = databaseInfoRow();
    if (row.isValid())
        ui->updOverviewTreeView->setRowHidden(row.row(), QModelIndex(), true);
}

void DialogUpdater::overviewShowDescription(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    QString notes = index.siblingAtColumn(3).data().toString();
    if (notes.simplified().isEmpty())
        notes = index.siblingAtColumn(4).data().toString();
    ui->updOverviewTextBrowser->setHtml(wrapNotes(notes));
}

void DialogUpdater::on_updOverviewCurrentRowChanged(const QModelIndex& current, const QModelIndex&)
{
    overviewShowDescription(current.isValid() ? current : databaseInfoRow());
}

void DialogUpdater::on_filterLineEdit_textChanged(const QString& text)
{
    overviewFilter->setFilterWildcard(text);
    hideDatabaseInfoRow();
}

void DialogUpdater::overviewClearFilter()
{
    ui->filterLineEdit->clear();
    ui->updOverviewTreeView->selectionModel()->clearSelection();
    overviewShowDescription(databaseInfoRow());
}
