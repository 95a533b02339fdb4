/*
 * Runs a log sync from the wizard's Commit button. The click is rerouted to syncLogs(), which
 * gathers the ticked logs, waiting for folders the file model has not read yet, and then hands
 * them to a SyncWorker. While it runs, the worker reaches the file model and the library only
 * through slots of the page, and Cancel aborts the run instead of closing the wizard. The end of
 * the worker's thread restores the buttons, and its success signal moves on to the closing page.
 */
#include "transmitter/synclogspages.h"

#include "devices/serialportwrapper.h"
#include "shell/config.h"
#include "transmitter/backuppages.h"
#include "transmitter/transmitterlogs.h"
#include "transmitter/transmitterwizard.h"
#include "transmitter/wizardprompt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QSortFilterProxyModel>
#include <QSpacerItem>
#include <QStyle>
#include <QVBoxLayout>

SyncLogsSyncPage::SyncLogsSyncPage(QWidget* parent)
    : WorkerProgressPage(parent), view(new TransmitterLogsView(this)), progressBar(new QProgressBar(this))
{
    setTitle(tr("Arvex Log Sync"));
    // A commit page shows Commit in place of Next, and the user cannot go back to it once it has
    // been left.
    setCommitPage(true);
    setButtonText(QWizard::CommitButton, tr("Synchronize"));
    setButtonText(QWizard::CancelButton, tr("Close"));
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this, &SyncLogsSyncPage::showDeleteMenu);
    progressBar->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view);
    auto* row = new QHBoxLayout();
    row->addWidget(progressBar, 1);
    row->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addLayout(row);
}

void SyncLogsSyncPage::initializePage()
{
    if (QWizard* w = wizard()) {
        QAbstractButton* commit = w->button(QWizard::CommitButton);
        // One call removes a connection made by signature text, the other one made by member
        // pointer. If either stayed, the click would turn the page at once, before a log is
        // copied.
        disconnect(commit, SIGNAL(clicked()), w, SLOT(next()));
        disconnect(commit, &QAbstractButton::clicked, w, &QWizard::next);
        connect(commit, &QAbstractButton::clicked, this, &SyncLogsSyncPage::syncLogs, Qt::UniqueConnection);
    }
    initializeModel();
}

void SyncLogsSyncPage::cleanupPage()
{
    if (QWizard* w = wizard()) {
        QAbstractButton* commit = w->button(QWizard::CommitButton);
        // The button belongs to the wizard and serves its other pages too, so its normal action is
        // put back when the user leaves by Back.
        connect(commit, SIGNAL(clicked()), w, SLOT(next()), Qt::UniqueConnection);
        disconnect(commit, &QAbstractButton::clicked, this, &SyncLogsSyncPage::syncLogs);
    }
    QWizardPage::cleanupPage();
}

// The wizard reads this again only on completeChanged, so code that changes the transmitter's
// presence or starts or ends the worker has to emit it.
bool SyncLogsSyncPage::isComplete() const
{
    if (!transmitterPresent)
        return false;
    return !workerRunning();
}

QString SyncLogsSyncPage::logFolderPath() const
{
    return logModel ? QDir(logModel->rootPath()).absoluteFilePath(QStringLiteral("Log")) : QString();
}

void SyncLogsSyncPage::initializeModel()
{
    TransmitterWizard* w = WizardPages::transmitterWizard(this);
    if (w == nullptr)
        return;
    // The view lets go of the old model before that is deleted. The deletion is deferred because
    // this method can run inside a slot called by that model's own rootPathRemoved signal.
    view->setModel(nullptr);
    if (logModel)
        logModel->deleteLater();
    logModel = new TransmitterLogsModel(this);
    const QString volume = WizardPages::volumePath(w);
    if (!volume.isEmpty() && QDir(volume).exists()) {
        transmitterPresent = true;
        TransmitterLogs::assemble(logModel, view, volume);
        view->setEnabled(true);
        connect(logModel, &CheckableFileSystemModel::rootPathRemoved, this, &SyncLogsSyncPage::onTransmitterRemoved);
    } else {
        transmitterPresent = false;
        logModel->setRootPath(QStringLiteral("."));
        view->setModel(logModel);
        view->setRootIndex(logModel->index(QStringLiteral(".")));
        // The filter names neither files nor folders, so the disabled view shows its columns over
        // an empty list instead of the current directory.
        logModel->setFilter(QDir::NoDotAndDotDot);
        view->setEnabled(false);
        view->setWordWrap(false);
        // swapSections() takes visual positions but resizeSection() logical ones, so the 150
        // pixels go to logical column 2, now shown second.
        view->header()->swapSections(1, 2);
        view->header()->resizeSection(0, 180);
        view->header()->resizeSection(2, 150);
    }
    emit completeChanged();
}

// The run is aborted before the model its indexes belong to is replaced. The message comes last
// because it holds this method up until the user closes it, and by then the view no longer shows
// the lost volume.
void SyncLogsSyncPage::onTransmitterRemoved()
{
    qDebug() << "Transmitter removed!";
    if (!workerRunning()) {
        initializeModel();
        return;
    }
    abortLogsSync();
    initializeModel();
    WizardPrompt::critical(this, tr("Error"), tr("Transmitter disconnected. Aborting synchronization."));
}

void SyncLogsSyncPage::showDeleteMenu(const QPoint& pos)
{
    const QModelIndex index = view->indexAt(pos);
    auto* proxy = qobject_cast<QSortFilterProxyModel*>(view->model());
    if (!index.isValid() || !logModel || proxy == nullptr)
        return;
    // The clicked index belongs to the sorting proxy, while the path, the folder test and the
    // removal need the file model's own index, here in column 0 whichever cell was clicked.
    const QModelIndex source = proxy->mapToSource(index).siblingAtColumn(0);
    // The log folder itself gets no menu; syncLogs() reads its check state to learn whether
    // anything is ticked.
    if (logModel->filePath(source) == logFolderPath())
        return;
    const bool folder = logModel->isDir(source);
    // The menu and the question run their own event loops, in which the row can vanish or the
    // model be replaced. A persistent index follows the row or turns invalid, which is tested
    // again before the removal.
    const QPersistentModelIndex target(source);
    QMenu menu(this);
    QAction* remove = menu.addAction(style()->standardIcon(QStyle::SP_BrowserStop), tr("Delete"));
    if (menu.exec(view->viewport()->mapToGlobal(pos)) != remove)
        return;
    const bool yes = folder ? WizardPrompt::question(this, tr("Delete folder"),
                                                     tr("Do you really want to remove the folder permanently?"))
                            : WizardPrompt::question(this, tr("Delete log file"),
                                                     tr("Do you really want to remove the log file permanently?"));
    if (!yes || !target.isValid() || !logModel)
        return;
    if (!logModel->remove(target))
        WizardPrompt::critical(this, tr("Error"),
                               folder ? tr("There was an error during removing the folder.")
                                      : tr("There was an error during removing the log file."));
}

void SyncLogsSyncPage::syncLogs()
{
    if (!logModel)
        return;
    bool ok = false;
    // The log folder's state stands for the whole tree: Unchecked means nothing is ticked, while
    // partly and fully checked both go on. A value that is no number clears ok and ends the
    // attempt silently.
    const int state = logModel->data(logModel->index(logFolderPath()), Qt::CheckStateRole).toInt(&ok);
    if (!ok)
        return;
    if (state == Qt::Unchecked) {
        WizardPrompt::information(this, tr("No log file selected."), tr("Select at least one log file."));
        return;
    }
    QWizard* w = wizard();
    if (w != nullptr) {
        w->button(QWizard::BackButton)->setEnabled(false);
        w->button(QWizard::CommitButton)->setEnabled(false);
        w->setButtonText(QWizard::CancelButton, tr("Cancel"));
        // During the run Cancel must stop the worker and leave the wizard open; onSyncComplete()
        // gives the button its reject() back.
        disconnect(w->button(QWizard::CancelButton), SIGNAL(clicked()), w, SLOT(reject()));
        disconnect(w->button(QWizard::CancelButton), &QAbstractButton::clicked, w, &QWizard::reject);
        connect(w->button(QWizard::CancelButton), &QAbstractButton::clicked, this, &SyncLogsSyncPage::abortLogsSync,
                Qt::UniqueConnection);
    }
    view->setEnabled(false);
    progressBar->setValue(0);
    progressBar->show();
    // Makes the next fetchLogs() call start afresh, even if an earlier collection was still
    // waiting for folders.
    collecting = false;
    fetchLogs(logModel->rootPath());
}

// Serves as both the starting call and the slot for directoryLoaded. With ticked folders A and B
// unread, the first call leaves both awaited; the signal for A collects A and returns, and the
// signal for B collects B and starts the worker. If no folder is awaited, the worker starts within
// the first call.
void SyncLogsSyncPage::fetchLogs(const QString& path)
{
    if (!logModel)
        return;
    if (!collecting) {
        // A new collection, from the root.
        collecting = true;
        awaitedFolders.clear();
        collectedLogs.clear();
        collectedPaths.clear();
        // Connected before collectLogs() asks for a listing, so that its arrival cannot be missed.
        connect(logModel, &QFileSystemModel::directoryLoaded, this, &SyncLogsSyncPage::fetchLogs, Qt::UniqueConnection);
        collectLogs(path);
    } else if (awaitedFolders.remove(path)) {
        // A folder asked for has been read; other folders the model reads meanwhile are not ours.
        collectLogs(path);
    } else {
        return;
    }
    if (!awaitedFolders.isEmpty())
        return;
    collecting = false;
    // With collecting false, a later directoryLoaded would be taken for the start of a new
    // collection, so the signal has to be cut off here.
    disconnect(logModel, &QFileSystemModel::directoryLoaded, this, &SyncLogsSyncPage::fetchLogs);
    startWorker(collectedLogs);
}

void SyncLogsSyncPage::collectLogs(const QString& folder)
{
    const QModelIndex parent = logModel->index(folder);
    // An unread folder would seem to have no rows. It is noted as awaited before the request, and
    // fetchLogs() calls this method for it again once the listing has arrived.
    if (logModel->canFetchMore(parent)) {
        // Its rows are visited once it has been read.
        awaitedFolders.insert(folder);
        logModel->fetchMore(parent);
        return;
    }
    for (int row = 0;; ++row) {
        const QModelIndex child = logModel->index(row, 0, parent);
        if (!child.isValid())
            break;
        // A partly checked folder is entered as well, since some of its logs are ticked; an empty
        // QVariant reads as 0, which is Unchecked.
        const int state = logModel->data(child, Qt::CheckStateRole).toInt();
        const QModelIndex column2 = child.siblingAtColumn(2);
        if ((state != Qt::PartiallyChecked && state != Qt::Checked) || !column2.isValid())
            continue;
        const QString path = logModel->filePath(child);
        if (logModel->isDir(child))
            collectLogs(path);
        else if (!collectedPaths.contains(path)) {
            // Each log once, however often its folder is visited.
            collectedPaths.insert(path);
            // Persistent, because the worker uses the index much later, when rows may have moved
            // or gone; syncLog() tests whether it is still valid.
            collectedLogs.append(QPersistentModelIndex(column2));
        }
    }
}

// Accepts an empty list, as a ticked folder without logs can give: the worker then copies nothing
// and still reports finished.
void SyncLogsSyncPage::startWorker(const QList<QPersistentModelIndex>& logs)
{
    auto* sync = new SyncWorker(logs);
    adoptWorker(sync);
    connect(sync->getThread(), &QThread::finished, this, &SyncLogsSyncPage::onSyncComplete);
    connect(sync, &SyncWorker::error, this, &SyncLogsSyncPage::onSyncError);
    connect(sync, &AbstractFileWorker::progressChanged, progressBar, &QProgressBar::setValue);
    connect(sync, &AbstractFileWorker::finished, this, &SyncLogsSyncPage::onSyncSuccessful);
    connect(sync, &SyncWorker::logCreated, this, &SyncLogsSyncPage::onLogCreated);
    // The requests bring their answers back through reference arguments, so the worker has to
    // block until the slot has run. The slots run in the page's thread, which must therefore keep
    // handling events while the worker lives; Qt deadlocks if both ends share one thread.
    connect(sync, &SyncWorker::requestSubmitNewModel, this, &SyncLogsSyncPage::submitNewModel,
            Qt::BlockingQueuedConnection);
    connect(sync, &SyncWorker::requestGetLogsModelData, this, &SyncLogsSyncPage::getLogsModelData,
            Qt::BlockingQueuedConnection);
    connect(sync, &SyncWorker::requestSetLogsModelData, this, &SyncLogsSyncPage::setLogsModelData,
            Qt::BlockingQueuedConnection);
    connect(sync, &SyncWorker::requestGetLogsModelFileInfo, this, &SyncLogsSyncPage::getLogsModelFileInfo,
            Qt::BlockingQueuedConnection);
    connect(sync, &SyncWorker::requestGetLogsModelDateTime, this, &SyncLogsSyncPage::getLogsModelDateTime,
            Qt::BlockingQueuedConnection);
    sync->start();
    emit completeChanged();
}

void SyncLogsSyncPage::abortLogsSync()
{
    abortWorker();
}

void SyncLogsSyncPage::closeEvent(QCloseEvent* event)
{
    if (workerRunning()
        && !WizardPrompt::question(this, tr("Confirmation"), tr("Do you want to abort the synchronization?"))) {
        event->ignore();
        return;
    }
    abortWorker();
    QWizardPage::closeEvent(event);
}

// A Fatal error ends the run and the wizard without a choice. For a FileError the user decides: a
// true answer from answerItemError() ends both in the same way, a false one leaves the run going.
void SyncLogsSyncPage::onSyncError(SyncWorker::ErrorType error, QString message)
{
    if (error == SyncWorker::Fatal) {
        WizardPrompt::critical(this, tr("Error"), message);
        abortLogsSync();
        WizardPrompt::rejectWhenFree(wizard());
        return;
    }
    if (error != SyncWorker::FileError)
        return;
    if (answerItemError(message)) {
        abortLogsSync();
        WizardPrompt::rejectWhenFree(wizard());
    }
}

// Hangs on the thread's end, not on success, so the controls changed by syncLogs() are restored
// after an aborted or failed run too.
void SyncLogsSyncPage::onSyncComplete()
{
    if (QWizard* w = wizard()) {
        w->button(QWizard::BackButton)->setEnabled(true);
        w->button(QWizard::CommitButton)->setEnabled(true);
        w->setButtonText(QWizard::CancelButton, tr("Close"));
        w->button(QWizard::CancelButton)->setEnabled(true);
        disconnect(w->button(QWizard::CancelButton), &QAbstractButton::clicked, this, &SyncLogsSyncPage::abortLogsSync);
        connect(w->button(QWizard::CancelButton), SIGNAL(clicked()), w, SLOT(reject()), Qt::UniqueConnection);
    }
    // Stays disabled if the transmitter was removed during the run.
    view->setEnabled(transmitterPresent);
    // A run that stops because syncLog() returned false skips the worker's own closing 100, so it
    // is sent here as well. The queued call runs in the thread the link lives in.
    if (SerialPortWrapper* link = Config::getInstance()->serialPort)
        QMetaObject::invokeMethod(link, "setPercentageLoaded", Qt::QueuedConnection, Q_ARG(int, 100));
    progressBar->hide();
    emit completeChanged();
}

// Commit no longer turns the page, so the step to the closing page is made here.
void SyncLogsSyncPage::onSyncSuccessful()
{
    if (wizard() != nullptr)
        wizard()->next();
}

SyncLogsFinishPage::SyncLogsFinishPage(QWidget* parent) : QWizardPage(parent)
{
    setTitle(tr("Arvex Log Sync"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Your log files have been successfully synchronized with Korvan Studio."), this));
    setFinalPage(true);
}

SyncLogsFinishPage::~SyncLogsFinishPage() = default;

SyncLogsPages::SyncLogsPages()
    : TransmitterPageSet(QCoreApplication::translate("SyncLogsPages", "Synchronize log files"),
                         QCoreApplication::translate("SyncLogsPages", "Synchronize the transmitter log files with Korvan Studio."), 1)
{
}

QList<QWizardPage*> SyncLogsPages::createPages(QWidget* parent)
{
    return {new SyncLogsSyncPage(parent), new SyncLogsFinishPage(parent)};
}
