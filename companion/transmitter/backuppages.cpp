/*
 * Implements the wizard steps that back up files from a transmitter's volume to a zip file or the
 * internal database. The selection page turns the ticked rows of a file system model into a flat
 * path list, which goes by signal to both the information and the progress page. The information
 * page previews that list, checks the chosen destination and emits it as a BackupInfo. The
 * progress page then starts a BackupWorker with both. These two pages use the handed-over state in
 * initializePage(), so the signals have to arrive before the wizard enters them.
 */
#include "transmitter/backuppages.h"

#include "devices/widgetdevicetree.h"
#include "shell/config.h"
#include "shell/databasemanager.h"
#include "shell/dialogguard.h"
#include "transmitter/checkablefilesystemmodel.h"
#include "transmitter/transmitterwizard.h"
#include "transmitter/wizardprompt.h"
#include "updates/datetime.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDirIterator>
#include <QEventLoop>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

// Adds up the sizes of the listed paths themselves. A directory adds only what the file system
// reports for its own entry, so its files count only if they are listed too, as collectSelected()
// does. A path that does not exist adds 0.
qint64 BackupLimits::totalSize(const QStringList& paths)
{
    qint64 sum = 0;
    for (const QString& path : paths)
        sum += QFileInfo(path).size();
    return sum;
}

QString BackupLimits::sizeText(qint64 bytes)
{
    if (bytes <= INT_MAX)
        return QString::fromLatin1(sizeToHumanReadable(int(bytes)));
    // Past the range of the shared formatter: the same steps, in 64 bits.
    static const char* const units[] = {"B", "kB", "MB", "GB", "TB"};
    // For example 3,000,000,000 is divided three times and gives "3 GB". Exactly 1000 is not
    // divided further, so 1,000,000,000,000 reads "1000 GB". The unit stops at TB, and
    // 5,000,000,000,000,000 becomes "5000 TB".
    double number = double(bytes);
    int unit = 0;
    while (number > 1000 && unit < 4) {
        number /= 1000;
        ++unit;
    }
    return QStringLiteral("%1 %2").arg(QString::number(number, 'f', 0), QLatin1String(units[unit]));
}

// Takes a bare file name, not a path, since a slash is outside the permitted characters.
// "my-backup.ZIP" passes because case is ignored, while ".zip" fails because at least one
// character has to stand before the extension.
bool BackupLimits::isValidFileName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-zA-Z_\\-. ]+\\.zip$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(name).hasMatch();
}

// Climbs the parent chain, because widgets may sit between a page and its wizard. The result is
// null while the page is not inside a TransmitterWizard, so callers have to check it.
TransmitterWizard* WizardPages::transmitterWizard(QWizardPage* page)
{
    for (QWidget* w = page->parentWidget(); w != nullptr; w = w->parentWidget()) {
        if (auto* wizard = qobject_cast<TransmitterWizard*>(w))
            return wizard;
    }
    return nullptr;
}

// The length is bounded by the array's size, so a path that fills the array without a terminating
// zero is not read past its end. The path is decoded as UTF-8, the transmitter's name below as
// Latin-1.
QString WizardPages::volumePath(const TransmitterWizard* wizard)
{
    return QString::fromUtf8(wizard->device.path, int(qstrnlen(wizard->device.path, sizeof wizard->device.path)));
}

QString WizardPages::transmitterName(const TransmitterWizard* wizard)
{
    return QString::fromLatin1(wizard->device.name, int(qstrnlen(wizard->device.name, sizeof wizard->device.name)));
}

BackupIntroPage::BackupIntroPage(QWidget* parent) : QWizardPage(parent)
{
    setTitle(tr("Arvex Transmitter Backup"));
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(tr("This wizard will guide you through a backup process of your Korvan Arvex transmitter."), this);
    label->setWordWrap(true);
    layout->addWidget(label);
}

BackupSelectionPage::BackupSelectionPage(QWidget* parent)
    : QWizardPage(parent), label(new QLabel(tr("Select backup type:"), this)), combo(new QComboBox(this)),
      view(new QTreeView(this))
{
    setTitle(tr("Arvex Transmitter Backup"));
    for (BackupScope::Scope scope : {BackupScope::Minimal, BackupScope::Standard, BackupScope::Custom})
        combo->addItem(BackupScope(scope).getName(), int(scope));
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(combo);
    layout->addWidget(view);
    // Connected after the combo is filled, because adding the first item to an empty combo already
    // changes its current index.
    connect(combo, &QComboBox::currentIndexChanged, this, &BackupSelectionPage::onBackupTypeChanged);
}

void BackupSelectionPage::initializePage()
{
    initializeModel();
    if (QWizard* w = wizard()) {
        QAbstractButton* next = w->button(QWizard::NextButton);
        // The selection is collected before the wizard moves on.
        disconnect(next, SIGNAL(clicked()), w, SLOT(next()));
        disconnect(next, &QAbstractButton::clicked, w, &QWizard::next);
        // Slots run in the order they were connected. The wizard's next() is therefore removed
        // above and connected again after onNextClicked(), so the path list is delivered before
        // the following page is initialised. UniqueConnection keeps a repeated visit from adding
        // either call twice.
        connect(next, &QAbstractButton::clicked, this, &BackupSelectionPage::onNextClicked,
                Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection));
        connect(next, SIGNAL(clicked()), w, SLOT(next()), Qt::UniqueConnection);
    }
}

// QWizard calls this when the user goes back from this page, and initializePage() connects the
// handler again on the next visit. Only the collecting slot is removed; the button's link to
// next() stays, so the earlier page can still move forward.
void BackupSelectionPage::cleanupPage()
{
    if (QWizard* w = wizard())
        disconnect(w->button(QWizard::NextButton), &QAbstractButton::clicked, this, &BackupSelectionPage::onNextClicked);
    QWizardPage::cleanupPage();
}

void BackupSelectionPage::initializeModel()
{
    TransmitterWizard* w = WizardPages::transmitterWizard(this);
    if (w == nullptr)
        return;
    // The view lets go of the old model before that model is scheduled for deletion. deleteLater()
    // is needed because this method also runs from the model's own rootPathRemoved signal, and
    // deleting the sender at once would destroy it while it is still emitting.
    view->setModel(nullptr);
    if (model)
        model->deleteLater();
    model = new CheckableFileSystemModel(this);
    const QString root = WizardPages::volumePath(w);
    const QDir rootDir(root);
    if (!root.isEmpty() && rootDir.exists()) {
        complete = true;
        combo->setEnabled(true);
        const QString absolute = rootDir.absolutePath();
        model->setRootPath(absolute);
        view->setModel(model);
        view->setRootIndex(model->index(absolute));
        connect(model, &QAbstractItemModel::dataChanged, this, &BackupSelectionPage::onCheckStateChanged);
        connect(model, &QFileSystemModel::directoryLoaded, this, &BackupSelectionPage::onDirectoryLoaded);
        connect(model, &CheckableFileSystemModel::rootPathRemoved, this, [this] {
            qDebug() << "Transmitter removed!";
            initializeModel();
        });
    } else {
        combo->setEnabled(false);
        complete = false;
        model->setRootPath(QStringLiteral("."));
        view->setModel(model);
        view->setRootIndex(model->index(QStringLiteral(".")));
        model->setFilter(QDir::NoDotAndDotDot);
    }
    // Header sections exist only once a model is set, so the columns are arranged after both
    // branches. Columns 2 and 3 of a QFileSystemModel are the type and the modification date; name
    // and size stay visible.
    view->setColumnHidden(2, true);
    view->setColumnHidden(3, true);
    view->header()->setStretchLastSection(false);
    view->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    emit completeChanged();
}

// The model also reports subdirectories as they load, for instance during collectSelected(). Only
// the root may reset the choice to Standard, or loading a subfolder would discard the user's
// ticks.
void BackupSelectionPage::onDirectoryLoaded(const QString& path)
{
    if (!model || path != model->rootPath())
        return;
    // Going through -1 makes the next assignment a real change even if Standard was already
    // current. That change is what calls onBackupTypeChanged() and ticks the freshly loaded rows;
    // the -1 itself is ignored there.
    combo->setCurrentIndex(-1);
    combo->setCurrentText(BackupScope(BackupScope::Standard).getName());
    const int standardIndex = combo->findData(int(BackupScope::Standard));
    combo->setCurrentIndex(standardIndex);
    const QModelIndex root = model->index(model->rootPath());
    const BackupScope minimal(BackupScope::Minimal);
    // Top-level entries of the minimal scope lose their enabled flag, so the user is not offered
    // to untick them.
    for (int row = 0; row < model->rowCount(root); ++row) {
        const QModelIndex entry = model->index(row, 0, root);
        if (minimal.contains(model->fileName(entry)))
            model->setFlags(entry, model->flags(entry) & ~Qt::ItemIsEnabled);
    }
}

// Applies a scope by ticking the top-level rows whose names it contains and unticking the others.
// Custom describes what the user has ticked by hand, so choosing it leaves the rows as they are.
void BackupSelectionPage::onBackupTypeChanged(int comboIndex)
{
    if (comboIndex < 0 || !model)
        return;
    const int scope = combo->itemData(comboIndex).toInt();
    if (scope == BackupScope::Custom)
        return;
    const BackupScope chosen(scope);
    // The blocked state doubles as a flag: onCheckStateChanged() returns at once while it is set.
    // Otherwise each setData() call would make it re-evaluate the combo from rows that are only
    // partly updated.
    combo->blockSignals(true);
    const QModelIndex root = model->index(model->rootPath());
    for (int row = 0; row < model->rowCount(root); ++row) {
        const QModelIndex entry = model->index(row, 0, root);
        model->setData(entry, chosen.contains(model->fileName(entry)) ? Qt::Checked : Qt::Unchecked,
                       Qt::CheckStateRole);
    }
    combo->blockSignals(false);
}

// The reverse of onBackupTypeChanged(): derives the combo's entry from the ticks. Only changes
// directly below the root are evaluated, since scopes are matched against top-level names.
void BackupSelectionPage::onCheckStateChanged(const QModelIndex& topLeft, const QModelIndex&, const QList<int>& roles)
{
    if (combo->signalsBlocked() || !model || !roles.contains(Qt::CheckStateRole))
        return;
    const QModelIndex root = model->index(model->rootPath());
    if (topLeft.parent() != root)
        return;
    BackupScope::Scope result = BackupScope::Custom;
    // Minimal is tried first and wins if both scopes fit the rows. If neither fits, the result
    // stays Custom.
    for (BackupScope::Scope candidate : {BackupScope::Minimal, BackupScope::Standard}) {
        const BackupScope scope(candidate);
        bool matches = true;
        // A match needs each existing row to agree with the scope, and a partly ticked directory
        // agrees with none. Names in the scope that are absent from the volume do not count
        // against it. With rows A and B and a scope holding A and C, ticking just A is a match;
        // ticking B as well is not.
        for (int row = 0; row < model->rowCount(root) && matches; ++row) {
            const QModelIndex entry = model->index(row, 0, root);
            const int state = model->data(entry, Qt::CheckStateRole).toInt();
            const bool inScope = scope.contains(model->fileName(entry));
            if (state == Qt::PartiallyChecked || (state == Qt::Checked && !inScope) || (state == Qt::Unchecked && inScope))
                matches = false;
        }
        if (matches) {
            result = candidate;
            break;
        }
    }
    // Signals are blocked so that showing the derived scope does not call onBackupTypeChanged(),
    // which would write the ticks again.
    combo->blockSignals(true);
    combo->setCurrentIndex(combo->findData(int(result)));
    combo->blockSignals(false);
    combo->repaint();
}

// Returns the absolute paths of the ticked and partly ticked entries below index, going down into
// directories. QFileSystemModel loads directories lazily, so entries the user never expanded have
// to be fetched first.
QStringList BackupSelectionPage::collectSelected(const QModelIndex& index)
{
    if (model->canFetchMore(index)) {
        QEventLoop loop;
        // The queued connection matters: quit() has no effect before exec() has started, so a
        // signal emitted already within fetchMore() has to wait in the event queue. User input is
        // held back while this loop runs.
        connect(model, &QFileSystemModel::directoryLoaded, &loop, &QEventLoop::quit, Qt::QueuedConnection);
        model->fetchMore(index);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    const int rows = model->rowCount(index);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex child = model->index(row, 0, index);
        if (model->data(child, Qt::CheckStateRole).toInt() != Qt::Unchecked && model->isDir(child))
            collectSelected(child);
    }
    QStringList result;
    for (int row = 0; row < model->rowCount(index); ++row) {
        const QModelIndex child = model->index(row, 0, index);
        if (model->data(child, Qt::CheckStateRole).toInt() == Qt::Unchecked)
            continue;
        // A directory is appended before its contents. createTree() depends on that order to find
        // the parent of each nested path.
        result.append(model->fileInfo(child).absoluteFilePath());
        if (model->isDir(child))
            result.append(collectSelected(child));
    }
    return result;
}

// The three buttons are disabled because collectSelected() runs nested event loops, and the wizard
// must not change pages while the list is still being built. pathsSelected is emitted before
// next() runs.
void BackupSelectionPage::onNextClicked()
{
    QWizard* w = wizard();
    if (w == nullptr || !model)
        return;
    const QList<QWizard::WizardButton> buttons = {QWizard::BackButton, QWizard::NextButton, QWizard::CancelButton};
    for (QWizard::WizardButton b : buttons)
        w->button(b)->setEnabled(false);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const QStringList selected = collectSelected(model->index(model->rootPath()));
    emit pathsSelected(selected);
    QApplication::restoreOverrideCursor();
    for (QWizard::WizardButton b : buttons)
        w->button(b)->setEnabled(true);
}

BackupInformationPage::BackupInformationPage(QWidget* parent)
    : QWizardPage(parent),
      overviewLabel(new QLabel(this)),
      dbRadio(new QRadioButton(tr("Save backup to internal database (in this PC)"), this)),
      nameLabel(new QLabel(tr("Backup name"), this)),
      nameLine(new QLineEdit(this)),
      descriptionLabel(new QLabel(tr("Description"), this)),
      descriptionEdit(new QPlainTextEdit(this)),
      fileRadio(new QRadioButton(tr("Save backup to a file"), this)),
      fileLine(new QLineEdit(this)),
      browseButton(new QPushButton(tr("Browse..."), this)),
      contents(new QTreeWidget(this))
{
    setTitle(tr("Arvex Transmitter Backup"));
    // On a commit page QWizard shows the Commit button in place of Next, and the user cannot go
    // back once it has been pressed.
    setCommitPage(true);
    setButtonText(QWizard::CommitButton, tr("Back up"));
    nameLabel->setBuddy(nameLine);
    descriptionLabel->setBuddy(descriptionEdit);

    auto* location = new QGroupBox(tr("Backup location"), this);
    auto* grid = new QGridLayout(location);
    grid->setColumnMinimumWidth(0, 20);
    grid->addWidget(dbRadio, 0, 0, 1, 3);
    grid->addWidget(nameLabel, 1, 1);
    grid->addWidget(nameLine, 1, 2);
    grid->addWidget(descriptionLabel, 2, 1);
    grid->addWidget(descriptionEdit, 2, 2);
    grid->setRowMinimumHeight(3, 20);
    grid->addWidget(fileRadio, 4, 0, 1, 3);
    auto* fileRow = new QHBoxLayout();
    fileRow->addSpacing(20);
    fileRow->addWidget(fileLine);
    fileRow->addWidget(browseButton);
    grid->addLayout(fileRow, 5, 0, 1, 3);

    auto* contentsBox = new QGroupBox(tr("Backup contents"), this);
    auto* contentsLayout = new QVBoxLayout(contentsBox);
    contents->setColumnCount(1);
    contents->setHeaderHidden(true);
    contentsLayout->addWidget(contents);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(location);
    splitter->addWidget(contentsBox);
    splitter->setChildrenCollapsible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(overviewLabel);
    layout->addWidget(splitter);

    connect(dbRadio, &QRadioButton::toggled, this, &BackupInformationPage::saveToDbChecked);
    connect(fileRadio, &QRadioButton::toggled, this, &BackupInformationPage::saveToFileChecked);
    connect(browseButton, &QPushButton::clicked, this, [this] {
        const QString answer = DialogGuard::of(window()).run(
            [&] { return QFileDialog::getSaveFileName(this, tr("Backup file"), fileLine->text(), QStringLiteral("*.zip")); });
        if (!answer.isEmpty())
            fileLine->setText(answer);
    });
    // Both groups are disabled by hand first, since an unchecked radio button emits no toggled
    // signal on creation. Checking dbRadio then emits one, which enables the name and description
    // fields through saveToDbChecked().
    saveToDbChecked(false);
    saveToFileChecked(false);
    dbRadio->setChecked(true);
}

void BackupInformationPage::saveToDbChecked(bool checked)
{
    nameLine->setEnabled(checked);
    nameLabel->setEnabled(checked);
    descriptionEdit->setEnabled(checked);
    descriptionLabel->setEnabled(checked);
    emit completeChanged();
}

void BackupInformationPage::saveToFileChecked(bool checked)
{
    fileLine->setEnabled(checked);
    browseButton->setEnabled(checked);
    emit completeChanged();
}

bool BackupInformationPage::isComplete() const { return dbRadio->isChecked() || fileRadio->isChecked(); }

void BackupInformationPage::setBackupPaths(const QStringList& selected) { paths = selected; }

// Builds the items of one directory level from the flat list and recurses for nested paths. index
// is shared by all levels, and prefix has to end with a slash. Each directory must stand in the
// list before its contents; otherwise no level would take the nested path and index would stop
// advancing.
QList<QTreeWidgetItem*> BackupInformationPage::createTree(int& index, const QStringList& list, const QString& prefix,
                                                          QTreeWidgetItem* parent)
{
    QList<QTreeWidgetItem*> result;
    QTreeWidgetItem* last = nullptr;
    while (index < list.size()) {
        const QString& path = list.at(index);
        // The path belongs to an outer level. Stepping back cancels the caller's ++index, so the
        // same path is looked at again there. With /v/A, /v/A/x, /v/B and prefix /v/, the inner
        // level takes x at 1, meets B at 2 and returns 1; the caller then moves on to 2 and adds
        // B.
        if (!path.startsWith(prefix)) {
            --index;
            break;
        }
        const QString rest = path.mid(prefix.size());
        if (rest.isEmpty() || !rest.contains(QLatin1Char('/'))) {
            last = new QTreeWidgetItem(parent, QStringList{rest});
            result.append(last);
        } else if (last != nullptr) {
            const QList<QTreeWidgetItem*> children =
                createTree(index, list, prefix + last->text(0) + QLatin1Char('/'), last);
            last->addChildren(children);
        }
        ++index;
    }
    return result;
}

// Runs after setBackupPaths(), as the size and the preview come from paths. A name such as "My
// Radio" becomes "My-Radio" in the proposed file name, followed by _V and the version text.
void BackupInformationPage::initializePage()
{
    TransmitterWizard* w = WizardPages::transmitterWizard(this);
    if (w == nullptr)
        return;
    const QString name = WizardPages::transmitterName(w);
    QString base = name.trimmed();
    base.replace(QLatin1Char(' '), QLatin1Char('-'));
    base = QStringLiteral("%1_V%2").arg(base, Transmitters::getVersionFormated(w->device));
    const QDir home = QDir::home();
    QString file = home.absoluteFilePath(base + QStringLiteral(".zip"));
    // Proposes a name not yet taken: if X.zip exists, X_1.zip is tried, then X_2.zip and so on.
    for (int n = 1; QFileInfo::exists(file); ++n)
        file = home.absoluteFilePath(QStringLiteral("%1_%2.zip").arg(base).arg(n));
    fileLine->setText(file);

    const QString now = QDateTime::currentDateTime().toString(DateTime::shortDateTimeFormat(QLocale()));
    const qint64 size = BackupLimits::totalSize(paths);
    overviewLabel->setText(QStringLiteral("%1, %2, %3")
                               .arg(name, now, BackupLimits::sizeText(size)));
    nameLine->setText(name);
    descriptionEdit->setPlainText(now);

    // The root is made absolute to match the paths from collectSelected(). The slash is added only
    // if missing, because a root of "/" already ends with one.
    QString root = QDir(WizardPages::volumePath(w)).absolutePath();
    if (!root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    contents->clear();
    int index = 0;
    // The top-level items are created without a parent; from here on the tree widget owns them and
    // their children.
    contents->addTopLevelItems(createTree(index, paths, root, nullptr));
}

// Returning false keeps the wizard on this page. Without a TransmitterWizard the hardware id is
// passed on as -1.
bool BackupInformationPage::validatePage()
{
    TransmitterWizard* w = WizardPages::transmitterWizard(this);
    BackupInfo info;
    info.hwid = w != nullptr ? w->device.versionHW : -1;
    if (dbRadio->isChecked()) {
        if (nameLine->text().isEmpty()) {
            WizardPrompt::information(this, tr("Information"), tr("Please enter the backup name."));
            return false;
        }
        // The size limits apply to the database only. Above kMaximum the page refuses, above
        // kRecommended it asks, and a file target skips both tests.
        const qint64 sum = BackupLimits::totalSize(paths);
        const auto sizeText = BackupLimits::sizeText;
        if (sum > BackupLimits::kMaximum) {
            WizardPrompt::information(
                this, tr("Backup too large."),
                tr("Size of selected files is more than %1. Maximum allowed backup size for a database storage is %2. "
                   "Deselect unnecessary files or save backup to a file.")
                    .arg(sizeText(sum), sizeText(BackupLimits::kMaximum)));
            return false;
        }
        if (sum > BackupLimits::kRecommended
            && !WizardPrompt::question(this, tr("Large backup."),
                                       tr("It's recommended to keep the backup size in database under %1 but size of "
                                          "selected files is actually %2. Do you want to continue?")
                                           .arg(sizeText(BackupLimits::kRecommended), sizeText(sum)),
                                       QMessageBox::Warning))
            return false;
        info.storage = BackupStorage::Database;
        info.name = nameLine->text();
        info.description = descriptionEdit->toPlainText();
    } else {
        // A relative path is refused even if it would resolve, and the target's directory has to
        // exist already.
        const QFileInfo target(fileLine->text());
        if (!QDir::isAbsolutePath(fileLine->text()) || !target.absoluteDir().exists()) {
            WizardPrompt::information(this, tr("Information"), tr("Invalid file location entered."));
            return false;
        }
        if (!BackupLimits::isValidFileName(target.fileName())) {
            WizardPrompt::information(this, tr("Information"), tr("Invalid file name entered."));
            return false;
        }
        info.storage = BackupStorage::File;
        info.filePath = fileLine->text();
    }
    // Emitted only after the checks have passed. QWizard validates a page before it initialises
    // the next one, so the progress page has its destination by the time it creates the worker.
    emit saveLocationChanged(info);
    return true;
}

BackupBackupProgressPage::BackupBackupProgressPage(QWidget* parent)
    : LoggedProgressPage(tr("Arvex Transmitter Backup"), tr("Do you really want to cancel the backup process?"), parent)
{
}

void BackupBackupProgressPage::setBackupPaths(const QStringList& selected) { paths = selected; }

void BackupBackupProgressPage::setBackupInfo(const BackupInfo& destination) { info = destination; }

// Needs the paths and the destination set beforehand, since the worker receives both in its
// constructor. The temporary archive is named after the transmitter and its version: "My Radio"
// with 5 and 2 gives My-Radio_5.2.zip in the temporary directory.
void BackupBackupProgressPage::initializePage()
{
    TransmitterWizard* w = WizardPages::transmitterWizard(this);
    if (w == nullptr)
        return;
    QString name = WizardPages::transmitterName(w).trimmed();
    name.replace(QLatin1Char(' '), QLatin1Char('-'));
    const QString temporary = QDir(QDir::tempPath())
                                  .filePath(QStringLiteral("%1_%2.%3.zip").arg(name).arg(w->device.versionH).arg(w->device.versionL));
    auto* backup = new BackupWorker(WizardPages::volumePath(w), paths, temporary, info);
    // Connected before the task starts, because a signal emitted without a receiver is lost.
    connect(backup, &BackupWorker::error, this, &BackupBackupProgressPage::onBackupError);
    connect(backup, &BackupWorker::insertBackupDbRequest, this, &BackupBackupProgressPage::onInsertBackupDbRequest);
    startTask(backup);
}

// Stores the finished archive in the database on behalf of the worker. The slot belongs to the
// page, so it runs in the page's thread even if the worker emits from another one. Failures go
// through onBackupError() as fatal, just like the worker's own.
void BackupBackupProgressPage::onInsertBackupDbRequest(int hwid, QString name, QString description, QStringList fileList,
                                                       QByteArray backup)
{
    QString why;
    // Asked before the insert so that the user sees the actual reason instead of the general
    // database message below.
    if (Config::libraryRefusesWrites(&why)) {
        onBackupError(BackupWorker::Fatal, why);
        return;
    }
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const bool stored = Config::getDatabase()->insertBackup(hwid, name, description, fileList, backup);
    QApplication::restoreOverrideCursor();
    if (!stored)
        onBackupError(BackupWorker::Fatal,
                      tr("There was an error during creating the backup in database. Database might be corrupted. Try again later."));
}

void BackupBackupProgressPage::onBackupError(BackupWorker::ErrorType error, QString message)
{
    taskError(error == BackupWorker::Fatal, message);
}

// The buttons belong to the wizard and not to this page, so Cancel is switched back on before the
// next page is shown.
bool BackupBackupProgressPage::validatePage()
{
    if (QWizard* w = wizard())
        w->button(QWizard::CancelButton)->setEnabled(true);
    return true;
}

BackupFinishPage::BackupFinishPage(QWidget* parent) : QWizardPage(parent)
{
    setTitle(tr("Arvex Transmitter Backup"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("The transmitter backup has been successfully created."), this));
    setFinalPage(true);
}

BackupPages::BackupPages()
    : TransmitterPageSet(QCoreApplication::translate("BackupPages", "Transmitter Backup"),
                         QCoreApplication::translate("BackupPages", "Helps you to create a backup of your transmitter."), 4)
{
}

// Creates the pages as children of parent and links them before any is shown. The list follows the
// order in which the steps depend on each other.
QList<QWizardPage*> BackupPages::createPages(QWidget* parent)
{
    auto* intro = new BackupIntroPage(parent);
    auto* selection = new BackupSelectionPage(parent);
    auto* information = new BackupInformationPage(parent);
    auto* progress = new BackupBackupProgressPage(parent);
    auto* finish = new BackupFinishPage(parent);
    // Direct connections guarantee that both pages hold the path list when the emit in
    // onNextClicked() returns, just before next() runs.
    QObject::connect(selection, &BackupSelectionPage::pathsSelected, information, &BackupInformationPage::setBackupPaths,
                     Qt::DirectConnection);
    QObject::connect(selection, &BackupSelectionPage::pathsSelected, progress, &BackupBackupProgressPage::setBackupPaths,
                     Qt::DirectConnection);
    QObject::connect(information, &BackupInformationPage::saveLocationChanged, progress,
                     &BackupBackupProgressPage::setBackupInfo);
    return {intro, selection, information, progress, finish};
}
