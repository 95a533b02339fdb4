#include "updates/updatepages.h"

#include "shell/config.h"
#include "transmitter/backuppages.h"
#include "transmitter/checkablefilesystemmodel.h"
#include "transmitter/transmitterwizard.h"
#include "transmitter/wizardprompt.h"
#include "updates/systemiconprovider.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QTextEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace {
const char* const kLuaIcon = ":/Icons/Program/Resources/lua-logo.png";

QString sizeText(int bytes)
{
    return QString::fromLatin1(sizeToHumanReadable(bytes));
}
}  // namespace

UpdateUpdateOverviewPage::UpdateUpdateOverviewPage(QWidget* parent) : QWizardPage(parent)
{
    setTitle(tr("Arvex Transmitter Update"));
    setCommitPage(true);
    setButtonText(QWizard::CommitButton, tr("Update"));
    typeLabel = new QLabel(tr("Select the update type:"), this);
    typeCombo = new QComboBox(this);
    for (UpdateType::Type type : {UpdateType::Standard, UpdateType::RestoreDefault, UpdateType::DevicesOnly, UpdateType::Custom})
        typeCombo->addItem(UpdateType(type).name(), int(type));
    fileTree = new QTreeWidget(this);
    fileTree->setSelectionBehavior(QAbstractItemView::SelectRows);
    fileTree->setSelectionMode(QAbstractItemView::SingleSelection);
    fileTree->setColumnCount(2);
    fileTree->setHeaderLabels({tr("File"), tr("Size")});
    fileTree->header()->setStretchLastSection(false);
    fileTree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    descriptionLabel = new QLabel(tr("File description"), this);
    descriptionEdit = new QTextEdit(this);
    descriptionEdit->setReadOnly(true);
    descriptionLabel->setBuddy(descriptionEdit);
    const QMargins margins = descriptionEdit->contentsMargins();
    descriptionEdit->setFixedHeight(margins.top() + margins.bottom() + 3 * descriptionEdit->fontMetrics().lineSpacing()
                                    + qRound(2 * descriptionEdit->document()->documentMargin())
                                    + 2 * descriptionEdit->frameWidth());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(typeLabel);
    layout->addWidget(typeCombo);
    layout->addWidget(fileTree);
    layout->addSpacing(10);
    layout->addWidget(descriptionLabel);
    layout->addWidget(descriptionEdit);

    connect(fileTree, &QTreeWidget::itemSelectionChanged, this, [this] {
        descriptionEdit->clear();
        const QList<QTreeWidgetItem*> selected = fileTree->selectedItems();
        if (selected.size() == 1) {
            const QVariant data = selected.first()->data(0, Qt::UserRole);
            if (data.canConvert<File>() && data.metaType() == QMetaType::fromType<File>())
                descriptionEdit->setText(data.value<File>().description());
        }
    });
    connect(typeCombo, &QComboBox::currentIndexChanged, this, &UpdateUpdateOverviewPage::onUpdateTypeChanged);
    connect(fileTree, &QTreeWidget::itemChanged, this, &UpdateUpdateOverviewPage::onUpdateCheckStateChanged);
}

void UpdateUpdateOverviewPage::setSelectedUpdate(const Update& update)
{
    selectedUpdate = update;
}

QString UpdateUpdateOverviewPage::mountPath() const
{
    const TransmitterWizard* w = WizardPages::transmitterWizard(const_cast<UpdateUpdateOverviewPage*>(this));
    return w != nullptr ? WizardPages::volumePath(w) : QString();
}

void UpdateUpdateOverviewPage::initializePage()
{
    if (WizardPages::transmitterWizard(this) == nullptr)
        return;
    fileTree->clear();
    descriptionEdit->clear();
    {
        const QSignalBlocker blocker(fileTree);
        createUpdateAppsTree(selectedUpdate.apps);
        createUpdateTree(selectedUpdate.getRootFolder(), nullptr);
    }
    fileTree->sortItems(0, Qt::AscendingOrder);
    typeCombo->setCurrentText(UpdateType(UpdateType::Standard).name());
    onUpdateTypeChanged(typeCombo->currentIndex());
}

void UpdateUpdateOverviewPage::createUpdateAppsTree(const QList<LuaApp>& apps)
{
    const QString root = mountPath();
    QList<LuaApp> installed;
    for (const LuaApp& app : apps)
        if (app.isInstalled(root))
            installed.append(app);
    if (installed.isEmpty())
        return;
    auto* folder = new QFSTreeWidgetItem(fileTree);
    folder->setText(0, installed.first().root.name);
    folder->setIcon(0, SystemIconProvider::dirIcon());
    folder->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsAutoTristate);
    for (const LuaApp& app : installed) {
        auto* item = new QTreeWidgetItem(folder);
        item->setText(0, app.name);
        item->setIcon(0, QIcon(QLatin1String(kLuaIcon)));
        item->setText(1, sizeText(app.root.getSize()));
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren);
        item->setData(0, Qt::UserRole, QVariant::fromValue(app));
        item->setCheckState(0, Qt::Checked);
    }
}

void UpdateUpdateOverviewPage::createUpdateTree(const Folder& folder, QTreeWidgetItem* parent)
{
    const QString root = mountPath();
    for (const FSItem* child : folder.getContents()) {
        if (child == nullptr)
            continue;
        QFSTreeWidgetItem* item = parent != nullptr ? new QFSTreeWidgetItem(parent) : new QFSTreeWidgetItem(fileTree);
        item->setText(0, child->name);
        if (child->isFolder()) {
            createUpdateTree(*static_cast<const Folder*>(child), item);
            bool anyEnabled = false;
            for (int i = 0; i < item->childCount(); ++i)
                anyEnabled = anyEnabled || (item->child(i)->flags() & Qt::ItemIsEnabled);
            Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate;
            if (anyEnabled)
                flags |= Qt::ItemIsEnabled;
            item->setFlags(flags);
            item->setIcon(0, SystemIconProvider::dirIcon());
            continue;
        }
        const File& file = *static_cast<const File*>(child);
        const Qt::ItemFlags open = Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
        switch (file.flags) {
        case File::ForceRewrite:
            item->setCheckState(0, getDefaultFileCheckState(file));
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemNeverHasChildren);
            break;
        case File::Optional:
        case File::OptionalUnchecked:
            if (QFileInfo::exists(QDir(root).filePath(file.destination()))) {
                item->setCheckState(0, getDefaultFileCheckState(file));
                item->setFlags(open);
            } else {
                item->setHidden(true);
            }
            break;
        default:
            item->setCheckState(0, getDefaultFileCheckState(file));
            item->setFlags(open);
            break;
        }
        item->setIcon(0, SystemIconProvider::fileIcon(file.name));
        item->setData(0, Qt::UserRole, QVariant::fromValue(file));
        item->setText(1, sizeText(file.size));
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
}

Qt::CheckState UpdateUpdateOverviewPage::getDefaultFileCheckState(const File& file) const
{
    if (WizardPages::transmitterWizard(const_cast<UpdateUpdateOverviewPage*>(this)) == nullptr)
        return Qt::Unchecked;
    return (file.flags == File::DownloadOnly || file.flags == File::OptionalUnchecked) ? Qt::Unchecked : Qt::Checked;
}

Qt::CheckState UpdateUpdateOverviewPage::getDevicesFileCheckState(const File& file) const
{
    if (wizard() == nullptr)
        return Qt::Unchecked;
    return file.destination().split(QLatin1Char('/')).first() == QLatin1String("Devices") ? Qt::Checked : Qt::Unchecked;
}

void UpdateUpdateOverviewPage::onUpdateTypeChanged(int index)
{
    if (index < 0)
        return;
    const int type = typeCombo->itemData(index).toInt();
    if (type == UpdateType::Custom)
        return;
    const QSignalBlocker blocker(fileTree);
    for (QTreeWidgetItemIterator it(fileTree); *it != nullptr; ++it) {
        QTreeWidgetItem* item = *it;
        if (item->isHidden() || item->childCount() > 0)
            continue;
        const QVariant data = item->data(0, Qt::UserRole);
        const bool isApp = data.metaType() == QMetaType::fromType<LuaApp>();
        Qt::CheckState state = Qt::Checked;
        if (type == UpdateType::Standard)
            state = isApp ? Qt::Checked : getDefaultFileCheckState(data.value<File>());
        else if (type == UpdateType::DevicesOnly)
            state = isApp ? Qt::Unchecked : getDevicesFileCheckState(data.value<File>());
        const Qt::ItemFlags flags = item->flags();
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren);
        item->setCheckState(0, state);
        item->setFlags(flags);
    }
}

void UpdateUpdateOverviewPage::onUpdateCheckStateChanged(QTreeWidgetItem*, int column)
{
    if (column == 0)
        typeCombo->setCurrentText(UpdateType(UpdateType::Custom).name());
}

bool UpdateUpdateOverviewPage::validatePage()
{
    QWizard* w = wizard();
    if (w == nullptr)
        return false;
    const QList<QWizard::WizardButton> buttons{QWizard::BackButton, QWizard::NextButton, QWizard::CancelButton};
    for (QWizard::WizardButton b : buttons)
        w->button(b)->setEnabled(false);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    QList<File> files;
    for (QTreeWidgetItemIterator it(fileTree); *it != nullptr; ++it) {
        QTreeWidgetItem* item = *it;
        if (item->childCount() > 0 || item->checkState(0) != Qt::Checked)
            continue;
        const QVariant data = item->data(0, Qt::UserRole);
        if (data.metaType() == QMetaType::fromType<File>())
            files.append(data.value<File>());
        else if (data.metaType() == QMetaType::fromType<LuaApp>())
            files.append(LuaApp::getAllFilesPrivate(data.value<LuaApp>().root));
    }
    QApplication::restoreOverrideCursor();
    for (QWizard::WizardButton b : buttons)
        w->button(b)->setEnabled(true);
    if (files.isEmpty()) {
        WizardPrompt::information(this, tr("Nothing selected"),
                                  tr("Nothing was selected for the update. Please select at least one item."));
        return false;
    }
    emit filesToUpdateSelected(files);
    return true;
}

UpdateProgressPage::UpdateProgressPage(QWidget* parent) : QWizardPage(parent)
{
    setTitle(tr("Arvex Transmitter Update"));
    progressBar = new QProgressBar(this);
    progressBar->setRange(0, 100);
    progressBar->setValue(0);
    logView = new QPlainTextEdit(this);
    logView->setReadOnly(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(progressBar);
    layout->addWidget(logView);
}

UpdateProgressPage::~UpdateProgressPage()
{
    deleteWorker();
}

void UpdateProgressPage::setFilesToUpdate(const QList<File>& files)
{
    filesToUpdate = files;
}

void UpdateProgressPage::deleteWorker()
{
    delete worker;
    worker = nullptr;
}

void UpdateProgressPage::initializePage()
{
    TransmitterWizard* w = WizardPages::transmitterWizard(this);
    if (w == nullptr)
        return;
    // The worker's end of the update closes the wizard, never under one of its boxes.
    disconnect(rejectConnection);
    rejectConnection = connect(this, &UpdateProgressPage::rejectRequest, w, [w] { WizardPrompt::rejectWhenFree(w); });
    deleteWorker();
    complete = false;
    worker = new UpdateWorker(WizardPages::volumePath(w), filesToUpdate);
    connect(worker->getThread(), &QThread::finished, this, &UpdateProgressPage::deleteWorker, Qt::QueuedConnection);
    connect(worker, &AbstractFileWorker::progressChanged, progressBar, &QProgressBar::setValue);
    connect(worker, &AbstractFileWorker::processedFile, logView, &QPlainTextEdit::appendPlainText);
    connect(worker, &UpdateWorker::error, this, &UpdateProgressPage::onUpdateError);
    connect(worker, &AbstractFileWorker::finished, this, &UpdateProgressPage::onUpdateFinished);
    worker->start();
}

void UpdateProgressPage::onUpdateError(UpdateWorker::ErrorType type, const QString& message)
{
    if (type == UpdateWorker::Fatal) {
        complete = true;
        QMessageBox fatal(QMessageBox::Critical, tr("Error"), message, QMessageBox::Ok, this);
        WizardPrompt::exec(fatal);
        emit rejectRequest();
        return;
    }
    if (type != UpdateWorker::FileError)
        return;
    QMessageBox box(QMessageBox::Critical, tr("Error"), message, QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore,
                    this);
    box.setDefaultButton(QMessageBox::NoButton);
    const int answer = WizardPrompt::exec(box);
    if (worker == nullptr)
        return;
    if (answer == QMessageBox::Retry) {
        worker->Retry();
    } else if (answer == QMessageBox::Ignore) {
        worker->Continue();
    } else {
        worker->Abort();
        complete = true;
        emit rejectRequest();
    }
}

void UpdateProgressPage::onUpdateFinished()
{
    if (wizard() == nullptr || complete)
        return;
    complete = true;
    if (worker != nullptr && worker->skippedFiles() > 0)
        logView->appendPlainText(tr("\n%1 file(s) were not written.").arg(worker->skippedFiles()));
    logView->appendPlainText(QStringLiteral("\n%1").arg(tr("Update finished.")));
    wizard()->button(QWizard::CancelButton)->setEnabled(false);
    emit completeChanged();
    emit updateSuccessful();
}

void UpdateProgressPage::closeEvent(QCloseEvent* event)
{
    if (!isComplete()) {
        QMessageBox box(QMessageBox::Question, tr("Confirmation"), tr("Do you really want to abort the updating process?"),
                        QMessageBox::Yes | QMessageBox::No, this);
        QPointer<QMessageBox> guard(&box);
        const auto yes = connect(this, &UpdateProgressPage::rejectRequest, &box, [&box] { box.done(QMessageBox::Yes); });
        const auto no = connect(this, &UpdateProgressPage::updateSuccessful, &box, [&box] { box.done(QMessageBox::No); });
        const int answer = WizardPrompt::exec(box);
        disconnect(yes);
        disconnect(no);
        if (answer != QMessageBox::Yes) {
            event->ignore();
            return;
        }
    }
    if (worker != nullptr && !worker->getThread()->isFinished()) {
        logView->appendPlainText(QStringLiteral("\n%1").arg(tr("Update canceled.")));
        if (wizard() != nullptr)
            wizard()->button(QWizard::CancelButton)->setEnabled(false);
        QApplication::setOverrideCursor(Qt::BusyCursor);
        worker->Abort();
        worker->waitForFinished();
        QApplication::restoreOverrideCursor();
    }
    QWizardPage::closeEvent(event);
}
