/*
 * Restores a transmitter from a backup in four wizard steps: introduction, choice of source,
 * progress and a closing page. The selection page checks the choice and emits it as a
 * BackupSource; the progress page stores it and builds its worker from it on initialisation, so
 * the signal has to arrive before that. A stored backup travels as its id, and its data is fetched
 * by the progress page when the worker asks for it. A file travels as its path, once its contents
 * have been classified.
 */
#include "transmitter/restorepages.h"

#include "shell/config.h"
#include "shell/databasemanager.h"
#include "shell/dialogguard.h"
#include "transmitter/backuppages.h"
#include "transmitter/managebackups.h"
#include "transmitter/transmitterwizard.h"
#include "transmitter/wizardprompt.h"

#include <quazip/quazip.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

struct RestoreUpdateRow
{
    int code;
    const char* file;
};

// The lookup takes the first match, so a code belongs here once, while several codes may share a
// file. A code that is absent gives an empty name, and classifyZip then accepts no update package
// for it.
const RestoreUpdateRow kRestoreUpdateFiles[] = {
    {673, "AVREL.BIN"},   {674, "AVREL.BIN"},   {675, "AVREL.BIN"},   {676, "DORNET.BIN"},  {677, "DORNET.BIN"},
    {678, "EPHRA.BIN"},   {679, "EPHRA.BIN"},   {3859, "EPHRA.BIN"},  {3860, "EPHRA.BIN"},  {680, "GASTREL.BIN"},
    {3865, "GASTREL.BIN"}, {652, "HOVIC.BIN"},  {653, "HOVIC.BIN"},   {3861, "HOVIC.BIN"},  {3862, "HOVIC.BIN"},
    {3857, "JORVEC.BIN"}, {3858, "JORVEC.BIN"}, {3863, "JORVEC.BIN"}, {3864, "JORVEC.BIN"}, {3866, "LURVAN.BIN"},
    {3867, "LURVAN.BIN"},
};

}  // namespace

QString RestoreFiles::updateFileName(int hardwareCode)
{
    for (const RestoreUpdateRow& row : kRestoreUpdateFiles) {
        if (row.code == hardwareCode)
            return QString::fromLatin1(row.file);
    }
    return QString();
}

// Returns 0 for an archive with a settings file, 1 for an update package that fits the hardware
// code and -1 for anything else, including an archive that does not open. With code 676 an entry
// UPDATE/dornet.bin gives 1; the same archive with code 673 gives -1, as AVREL.BIN is expected
// there.
int RestoreFiles::classifyZip(const QString& path, int hardwareCode)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        return -1;
    const QStringList names = zip.getFileNameList();
    zip.close();
    // The transmitter keeps its settings in "Config/Config.jsn", the emulator's card at its root.
    for (const QString& name : names) {
        // Settings are looked for first, so an archive holding both kinds gives 0, whatever the
        // hardware code. The whole entry path is compared, so a config.jsn in some other folder
        // does not count.
        if (name.compare(QLatin1String("config/config.jsn"), Qt::CaseInsensitive) == 0
            || name.compare(QLatin1String("config.jsn"), Qt::CaseInsensitive) == 0)
            return 0;
    }
    const QString update = updateFileName(hardwareCode);
    if (update.isEmpty())
        return -1;
    for (const QString& name : names) {
        if (name.compare(QStringLiteral("update/") + update, Qt::CaseInsensitive) == 0)
            return 1;
    }
    return -1;
}

RestoreIntroPage::RestoreIntroPage(QWidget* parent) : QWizardPage(parent)
{
    setTitle(tr("Arvex Transmitter Recovery"));
    auto* layout = new QVBoxLayout(this);
    auto* label =
        new QLabel(tr("This wizard will guide you through restoring your Korvan Arvex transmitter from backup."), this);
    label->setWordWrap(true);
    layout->addWidget(label);
}

RestoreSelectionPage::RestoreSelectionPage(QWidget* parent)
    : QWizardPage(parent), tabWidget(new QTabWidget(this)), list(new QTreeView(this)), model(new BackupsModel(this)),
      proxy(new QSortFilterProxyModel(this)), description(new QTextEdit(this)), contents(new QTreeWidget(this)),
      fileLine(new QLineEdit(this)), browseButton(new QPushButton(tr("Browse..."), this))
{
    setTitle(tr("Arvex Transmitter Recovery"));
    setCommitPage(true);
    setButtonText(QWizard::CommitButton, tr("Recover"));
    proxy->setSourceModel(model);
    proxy->setSortRole(Qt::UserRole);
    BackupViews::setUpBackupList(list, proxy);
    description->setReadOnly(true);
    contents->setHeaderHidden(true);
    fileLine->setReadOnly(true);

    auto* databaseTab = new QWidget(tabWidget);
    auto* databaseLayout = new QVBoxLayout(databaseTab);
    databaseLayout->addWidget(list);
    auto* details = new QGroupBox(tr("Backup details"), databaseTab);
    auto* detailsLayout = new QHBoxLayout(details);
    auto* descriptionColumn = new QVBoxLayout();
    descriptionColumn->addWidget(new QLabel(tr("Description"), details));
    descriptionColumn->addWidget(description);
    auto* contentsColumn = new QVBoxLayout();
    contentsColumn->addWidget(new QLabel(tr("Contents"), details));
    contentsColumn->addWidget(contents);
    detailsLayout->addLayout(descriptionColumn);
    detailsLayout->addLayout(contentsColumn);
    databaseLayout->addWidget(details);
    tabWidget->addTab(databaseTab, tr("Database"));

    auto* fileTab = new QWidget(tabWidget);
    auto* fileLayout = new QVBoxLayout(fileTab);
    fileLayout->addWidget(new QLabel(tr("Select your backup file:"), fileTab));
    auto* fileRow = new QHBoxLayout();
    fileRow->addWidget(fileLine);
    fileRow->addWidget(browseButton);
    fileLayout->addLayout(fileRow);
    fileLayout->addStretch();
    tabWidget->addTab(fileTab, tr("File"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Select backup source:"), this));
    layout->addWidget(tabWidget);

    connect(browseButton, &QPushButton::clicked, this, [this] {
        // Cancelling the dialog returns an empty string, which leaves the earlier path in place.
        // The line is read-only, so the user can set the path through this dialog but not by
        // typing.
        const QString answer = DialogGuard::of(window()).run(
            [&] { return QFileDialog::getOpenFileName(this, tr("Backup file"), fileLine->text(), QStringLiteral("*.zip")); });
        if (!answer.isEmpty())
            fileLine->setText(answer);
    });
    connect(list->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        // An invalid index yields empty text here and the contents are cleared before the return
        // below, so nothing of the last backup stays on show and the database is not asked.
        description->setPlainText(current.siblingAtColumn(3).data().toString());
        const int id = current.siblingAtColumn(0).data().toInt();
        contents->clear();
        if (!current.isValid())
            return;
        int index = 0;
        contents->addTopLevelItems(BackupInformationPage::createTree(
            index, Config::getDatabase()->getBackupFileListById(id), QString(), nullptr));
    });
}

void RestoreSelectionPage::initializePage()
{
    model->reload();
    list->clearSelection();
    description->clear();
    contents->clear();
}

bool RestoreSelectionPage::validatePage()
{
    BackupSource source;
    if (tabWidget->currentIndex() == 0) {
        // Column 0 is hidden in the view but still readable, so the id comes straight from the
        // selection: backup 17 gives the location "17".
        const QModelIndexList rows = list->selectionModel()->selectedRows(0);
        if (rows.size() != 1) {
            WizardPrompt::information(this, tr("No backup selected"), tr("Please select backup."));
            return false;
        }
        source.storage = 1;
        source.updatePackage = 0;
        source.location = rows.first().data().toString();
        // Both pages live on the same thread, so this is a direct call: the progress page has its
        // source before true is returned and the wizard moves on to initialise it.
        emit backupSelected(source);
        return true;
    }
    if (tabWidget->currentIndex() != 1)
        return false;
    const QString path = fileLine->text();
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        WizardPrompt::information(this, tr("No file selected"), tr("Please select a valid file."));
        return false;
    }
    TransmitterWizard* w = WizardPages::transmitterWizard(this);
    // Without the wizard the code is -1, which the table does not hold: a settings archive still
    // passes, an update package does not.
    const int kind = RestoreFiles::classifyZip(path, w != nullptr ? w->device.versionHW : -1);
    if (kind < 0) {
        WizardPrompt::critical(this, tr("Invalid file"), tr("Selected file is not a valid backup. Please select a valid backup."));
        return false;
    }
    source.storage = 2;
    source.location = path;
    source.updatePackage = kind;
    emit backupSelected(source);
    return true;
}

RestoreProgressPage::RestoreProgressPage(QWidget* parent)
    : LoggedProgressPage(tr("Arvex Transmitter Recovery"), tr("Do you really want to cancel the recovery process?"), parent)
{
}

void RestoreProgressPage::setBackupSource(const BackupSource& chosen) { source = chosen; }

void RestoreProgressPage::initializePage()
{
    TransmitterWizard* w = WizardPages::transmitterWizard(this);
    if (w == nullptr)
        return;
    // The worker's error and request signals are connected before startTask, which starts the
    // thread; one raised at once would otherwise be lost.
    auto* restore = new RestoreWorker(WizardPages::volumePath(w), source);
    connect(restore, &RestoreWorker::error, this, &RestoreProgressPage::onRestoreError);
    connect(restore, &RestoreWorker::requestBackupFromDb, this, &RestoreProgressPage::onRequestBackupFromDb);
    startTask(restore);
}

void RestoreProgressPage::onRequestBackupFromDb(int backupId)
{
    // A request already queued can still be delivered after the worker has been deleted.
    if (worker == nullptr)
        return;
    // The data is stored before Continue, because Continue ends the worker's wait and the data may
    // be read from then on. If Continue comes before the wait has begun, the decision is kept, so
    // the answer is not lost.
    restoreWorker()->backupData = Config::getDatabase()->getBackupFileById(backupId);
    worker->Continue();
}

void RestoreProgressPage::onRestoreError(RestoreWorker::ErrorType error, QString message)
{
    taskError(error == RestoreWorker::Fatal, message);
}

RestoreFinishPage::RestoreFinishPage(QWidget* parent) : QWizardPage(parent)
{
    setTitle(tr("Arvex Transmitter Recovery"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Your transmitter has been successfully recovered."), this));
    setFinalPage(true);
}

// The last page number, 3, matches the four pages of createPages counted from 0; a page added
// there needs a higher number here.
RestorePages::RestorePages()
    : TransmitterPageSet(QCoreApplication::translate("RestorePages", "Recover the Transmitter"),
                         QCoreApplication::translate("RestorePages", "Helps you to restore your transmitter from a backup."), 3)
{
}

QList<QWizardPage*> RestorePages::createPages(QWidget* parent)
{
    auto* intro = new RestoreIntroPage(parent);
    auto* selection = new RestoreSelectionPage(parent);
    auto* progress = new RestoreProgressPage(parent);
    auto* finish = new RestoreFinishPage(parent);
    // This connection carries the choice from one page to the other; without it the progress page
    // would build its worker from a source that was never set.
    QObject::connect(selection, &RestoreSelectionPage::backupSelected, progress, &RestoreProgressPage::setBackupSource);
    return {intro, selection, progress, finish};
}
