/*
 * Shows the apps in a filtered list beside a description and installs, updates or removes them
 * under the transmitter's path. Rows pass from the model through the proxy to the view; a
 * selection is mapped back, so selectedRow is a row of the model, with -1 for none. Installing
 * runs in the background: startInstall sets up the progress dialog, installApp starts a
 * downloader, and onAppDownloaderFinished reports the result and cleans up. Removing is done
 * before removeApp returns. Both end by refreshing the buttons and announcing the changed row.
 */
#include "updates/appsmanager.h"

#include "desktop/simplewebviewer.h"
#include "transmitter/wizardprompt.h"
#include "updates/appdownloader.h"
#include "updates/appslistdelegate.h"
#include "updates/appslistmodel.h"
#include "updates/updateworker.h"

#include <QCheckBox>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QRegularExpression>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>

namespace {
void showAppsError(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, AppsManager::tr("Error"), text, QMessageBox::Ok, parent);
    WizardPrompt::exec(box);
}
}  // namespace

void AppsSortFilterProxyModel::setFilterInstalled(bool on)
{
    filterInstalled = on;
    // The proxy keeps its earlier verdict on the rows until told to test them again.
    invalidateFilter();
}

void AppsSortFilterProxyModel::setFilterCompatible(bool on)
{
    filterCompatible = on;
    invalidateFilter();
}

void AppsSortFilterProxyModel::setFilterUpdatable(bool on)
{
    filterUpdatable = on;
    invalidateFilter();
}

// A row must pass each filter that is switched on, and then the search text, which may match
// either the name or the author.
bool AppsSortFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    if (!index.isValid())
        return true;
    if (filterCompatible) {
        const QList<int> ids = index.data(AppsListModel::HardwareIdsRole).value<QList<int>>();
        // An app that lists no hardware ids is hidden while this filter is on, since the current
        // id cannot be among them.
        if (!ids.contains(currentHardwareId))
            return false;
        const QVersionNumber minimum = index.data(AppsListModel::MinFirmwareRole).value<QVersionNumber>();
        // A null minimum means no limit. Versions compare number by number, so firmware 1.10
        // satisfies a minimum of 1.9, which a comparison as text would deny.
        if (!minimum.isNull() && QVersionNumber::compare(currentFirmware, minimum) < 0)
            return false;
    }
    if (filterInstalled && !index.data(AppsListModel::InstalledRole).toBool())
        return false;
    if (filterUpdatable) {
        const QVariant upToDate = index.data(AppsListModel::UpToDateRole);
        // Only a definite yes hides the row. An invalid answer, given for an app without a main
        // file, does not convert to bool and lets the row through.
        if (upToDate.canConvert<bool>() && upToDate.toBool())
            return false;
    }
    const QRegularExpression expression = filterRegularExpression();
    if (expression.pattern().isEmpty())
        return true;
    return index.data(Qt::DisplayRole).toString().contains(expression)
        || index.data(AppsListModel::AuthorRole).toString().contains(expression);
}

AppsManager::AppsManager(QWidget* parent) : QWidget(parent)
{
    buildWidgets();
}

AppsManager::~AppsManager() = default;

// The order matters in places: the view gets its model before its selection model is connected,
// and the filter boxes are connected before one is checked.
void AppsManager::buildWidgets()
{
    model = new AppsListModel(this);
    proxy = new AppsSortFilterProxyModel(this);
    proxy->setSourceModel(model);
    proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    list = new QListView(this);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    list->setModel(proxy);
    // The view does not take ownership of a delegate, so the list is made its parent to have it
    // deleted along.
    list->setItemDelegate(new AppsListDelegate(list));
    filter = new QLineEdit(this);
    filter->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    clearButton = new QPushButton(QStringLiteral("X"), this);
    clearButton->setStyleSheet(QStringLiteral("padding: 0px;"));
    clearButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Makes the button a square slightly taller than the search field: a height hint of 22 and a
    // frame width of 1 give 22 + 2 * 1 = 24.
    const int side = filter->sizeHint().height() + 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    clearButton->setFixedSize(side, side);
    splitter = new QSplitter(Qt::Horizontal, this);
    descriptionViewer = new SimpleWebViewer(this);
    install = new QPushButton(tr("Install"), this);
    uninstall = new QPushButton(tr("Uninstall"), this);
    // Both stay off until a selection tells which of them applies.
    install->setEnabled(false);
    uninstall->setEnabled(false);
    progress = new QProgressDialog(this);
    progress->setWindowModality(Qt::WindowModal);
    progress->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    progress->setCancelButton(nullptr);
    progress->setRange(0, 1);
    // Reaching the maximum resets the dialog. Without this it would pop up by itself after its
    // minimum duration, though no work is going on.
    progress->setValue(1);
    setContentsMargins(0, 0, 0, 0);

    QFile css(QStringLiteral(":/Data/Resources/appsManagerHtml.css"));
    // A default style sheet applies to HTML set afterwards, so it is loaded before the first
    // description is shown. If the resource cannot be opened, the viewer keeps its plain style.
    if (css.open(QIODevice::ReadOnly))
        descriptionViewer->document()->setDefaultStyleSheet(QString::fromUtf8(css.readAll()));

    auto* left = new QWidget(splitter);
    left->setContentsMargins(0, 0, 0, 0);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(list);
    auto* line = new QFrame(left);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    leftLayout->addWidget(line);
    auto* grid = new QGridLayout();
    showInstalled = new QCheckBox(tr("Show only installed"), left);
    showCompatible = new QCheckBox(tr("Show only compatible"), left);
    showUpdatable = new QCheckBox(tr("Show only updatable"), left);
    grid->addWidget(showInstalled, 0, 0);
    grid->addWidget(showCompatible, 1, 0);
    grid->addWidget(showUpdatable, 0, 1);
    // The empty third column takes the spare width, which keeps the check boxes together at the
    // left.
    grid->setColumnStretch(2, 1);
    leftLayout->addLayout(grid);
    leftLayout->addWidget(new QLabel(tr("Search"), left));
    auto* searchRow = new QHBoxLayout();
    searchRow->addWidget(filter);
    searchRow->addWidget(clearButton);
    leftLayout->addLayout(searchRow);

    auto* right = new QWidget(splitter);
    right->setContentsMargins(0, 0, 0, 0);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    descriptionViewer->setParent(right);
    rightLayout->addWidget(descriptionViewer);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(install);
    buttons->addWidget(uninstall);
    rightLayout->addLayout(buttons);

    splitter->setStyleSheet(QStringLiteral("QSplitter::handle { background-color: rgba(0, 0, 0, 0); }"));
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(left);
    splitter->addWidget(right);
    // With factors 0 and 1, extra width goes to the description while the list keeps its size.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter, 1);
    layout->addStretch();

    connect(filter, &QLineEdit::textChanged, this, &AppsManager::onAppFilterTextChanged);
    connect(list, &QWidget::customContextMenuRequested, this, &AppsManager::onCustomMenuRequested);
    // setModel gives the view a new selection model, so this connection has to come after it; one
    // made earlier would listen to the replaced object.
    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this, &AppsManager::onSelectionChanged);
    // Used when a source has delivered and when rows enter or leave the proxy, so the count in the
    // status follows the filters as well as the loading.
    const auto countMessage = [this] { emit statusChanged(getAppsCountMessage(), 0); };
    connect(model, &AppsListModel::appsLoaded, this, countMessage);
    connect(proxy, &QAbstractItemModel::rowsInserted, this, countMessage);
    connect(proxy, &QAbstractItemModel::rowsRemoved, this, countMessage);
    connect(model, &AppsListModel::error, this, &AppsManager::onModelError);
    connect(model, &AppsListModel::warning, this, [this](const QString& message) {
        // The list was downloaded: retrying changes nothing, the list itself must change.
        QMessageBox box(QMessageBox::Warning, tr("Warning"), message, QMessageBox::Ok, this);
        WizardPrompt::exec(box);
    });
    connect(clearButton, &QPushButton::clicked, filter, &QLineEdit::clear);
    connect(install, &QPushButton::clicked, this, &AppsManager::onInstallAppClicked);
    connect(uninstall, &QPushButton::clicked, this, &AppsManager::onUninstallAppClicked);
    connect(showInstalled, &QCheckBox::toggled, proxy, &AppsSortFilterProxyModel::setFilterInstalled);
    connect(showCompatible, &QCheckBox::toggled, proxy, &AppsSortFilterProxyModel::setFilterCompatible);
    connect(showUpdatable, &QCheckBox::toggled, proxy, &AppsSortFilterProxyModel::setFilterUpdatable);
    // Updatable implies installed: checking this box checks the other, and unchecking the other
    // clears this one. The two handlers cannot chase each other, because toggled is emitted only
    // on a change and each handler acts on one direction.
    connect(showUpdatable, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            showInstalled->setChecked(true);
    });
    connect(showInstalled, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            showUpdatable->setChecked(false);
    });
    // Done after the connections so that the proxy receives the change; set earlier, the box would
    // look checked while the filter stayed off.
    showCompatible->setChecked(true);
}

void AppsManager::setTransmitterPath(const QString& path)
{
    // Both copies must name the same folder: root is used to install and remove, the model's path
    // to answer whether a row is installed.
    root = QDir(path);
    model->transmitterPath = path;
}

void AppsManager::setCustomAppsSources(const QList<QString>& sources)
{
    model->setCustomAppSources(sources);
}

QString AppsManager::getAppsCountMessage() const
{
    return tr("%1 applications found.").arg(proxy->rowCount());
}

void AppsManager::onSelectionChanged(const QItemSelection& selected, const QItemSelection&)
{
    // The old choice is dropped first, so that when the selection becomes empty, or is filtered
    // away, no row is left for the buttons to act on.
    selectedRow = -1;
    install->setEnabled(false);
    uninstall->setEnabled(false);
    const QModelIndexList indexes = selected.indexes();
    const QModelIndex source = indexes.isEmpty() ? QModelIndex() : proxy->mapToSource(indexes.first());
    if (!source.isValid()) {
        descriptionViewer->abort();
        descriptionViewer->clear();
        return;
    }
    selectedRow = source.row();
    if (const LuaApp* app = model->appAt(selectedRow)) {
        const QUrl page = app->description();
        if (page.isEmpty()) {
            // No description page: what the list says of the app.
            descriptionViewer->abort();
            // The values come from a downloaded list and are escaped so that a character such as
            // "<" shows as text. Passing all three to one arg call also keeps a "%2" inside a name
            // from being replaced.
            descriptionViewer->setHtml(QStringLiteral("<h1>%1</h1><p>%2</p><p>%3</p>")
                                           .arg(app->name.toHtmlEscaped(),
                                                tr("Author: %1").arg(app->author.toHtmlEscaped()),
                                                tr("Version: %1").arg(app->version.toHtmlEscaped())));
        } else {
            descriptionViewer->setSource(page, QTextDocument::UnknownResource);
        }
    }
    updateButtons();
}

void AppsManager::updateButtons()
{
    const LuaApp* app = model->appAt(selectedRow);
    // With no app there is nothing to decide; the buttons stay disabled as onSelectionChanged left
    // them.
    if (app == nullptr)
        return;
    const bool installed = app->isInstalled(root.absolutePath());
    install->setEnabled(!installed);
    uninstall->setEnabled(installed);
}

void AppsManager::onAppFilterTextChanged(const QString& text)
{
    // The text is a wildcard pattern, where "*" stands for any run of characters and "?" for one.
    // The proxy then tests its rows again.
    proxy->setFilterWildcard(text);
}

void AppsManager::onInstallAppClicked()
{
    if (selectedRow == -1)
        return;
    startInstall(selectedRow, false);
}

void AppsManager::updateApp(int row)
{
    startInstall(row, true);
}

// The update flag changes only the wording. Whether a failure must spare an installed version is
// decided in installApp from the state of the files.
void AppsManager::startInstall(int row, bool update)
{
    const LuaApp* app = model->appAt(row);
    if (app == nullptr)
        return;
    const QString label = (update ? tr("Updating: %1.") : tr("Installing: %1.")).arg(app->name);
    progress->setLabelText(label);
    // The downloader's filesDownloaded count is fed straight into the dialog, so the range must be
    // the number of files: for an app of 12 files the bar runs from 0 to 12.
    progress->setMaximum(int(LuaApp::getAllFilesPrivate(app->root).size()));
    progress->setValue(0);
    qInfo().noquote() << (update ? QStringLiteral("Update: %1.") : QStringLiteral("Install: %1.")).arg(app->name);
    emit statusChanged(label, 0);
    installApp(row);
}

// Returns true once the download has been started, not when it has succeeded; the outcome arrives
// in onAppDownloaderFinished.
bool AppsManager::installApp(int row)
{
    const LuaApp* app = model->appAt(row);
    if (app == nullptr)
        return false;
    auto* downloader = new AppDownloader(root.absolutePath(), app, this);
    downloaders.append(downloader);
    // Must be asked before the download, because once files have been put in place an update can
    // no longer be told from a first installation.
    if (app->isInstalled(root.absolutePath()))
        updates.append(downloader);
    connect(downloader, &AppDownloader::finished, this, &AppsManager::onAppDownloaderFinished);
    connect(downloader, &AppDownloader::filesDownloaded, progress, &QProgressDialog::setValue);
    // The dialog has no cancel button, but closing its window emits canceled as well.
    connect(progress, &QProgressDialog::canceled, downloader, &AppDownloader::cancel);
    // Started last, so that a downloader finishing at once still finds its signals connected.
    downloader->download();
    return true;
}

void AppsManager::onAppDownloaderFinished()
{
    auto* downloader = qobject_cast<AppDownloader*>(sender());
    // Accepts only downloaders still on the list, so a second finished signal from the same one is
    // ignored.
    if (downloader == nullptr || !downloaders.contains(downloader))
        return;
    // A copy of its own, so that the messages, the cleanup and the search below do not depend on
    // the record the downloader points to.
    const LuaApp app = *downloader->app;
    if (downloader->success) {
        const QString message = tr("%1 has been successfully installed.").arg(app.name);
        qInfo().noquote() << message;
        emit statusChanged(message, 2000);
    } else {
        const QString message = tr("Failed to install %1.").arg(app.name);
        if (updates.contains(downloader)) {
            // Nothing of a failed update was put in place: the installed version stays.
            qCritical().noquote() << message << "The installed version was kept.";
        } else {
            qCritical().noquote() << message + QStringLiteral(" Removing residuals...");
            // Files are put in place only when all arrived: what is left are empty folders.
            removeFolder(QString(), app.root);
        }
        emit statusChanged(message, 2000);
        showAppsError(this, message + QLatin1Char('\n') + downloader->errorString);
    }
    // Closes the dialog whatever the outcome, also when a failed download stopped short of the
    // last file.
    progress->setValue(progress->maximum());
    // The row is searched by comparing apps, since the downloader keeps no row number. If the app
    // is no longer listed, nothing is announced.
    for (int row = 0; row < model->rowCount(); ++row) {
        if (*model->appAt(row) == app) {
            if (row == selectedRow)
                updateButtons();
            const QModelIndex index = model->index(row);
            // Makes the view repaint the row and the proxy test it again, so with "Show only
            // installed" on, a newly installed app appears.
            emit model->dataChanged(index, index, {AppsListModel::InstalledRole});
            break;
        }
    }
    downloaders.removeAll(downloader);
    updates.removeAll(downloader);
    // This slot runs inside the downloader's own signal, so the object may be deleted only after
    // control is back in the event loop.
    downloader->deleteLater();
}

void AppsManager::onUninstallAppClicked()
{
    if (selectedRow == -1)
        return;
    const LuaApp* app = model->appAt(selectedRow);
    if (app == nullptr)
        return;
    const QString label = tr("Removing: %1.").arg(app->name);
    progress->setLabelText(label);
    // A range of 0 to 0 shows a busy bar, as removing reports no steps. removeApp later sets a
    // maximum of 1 and reaches it, which closes the dialog.
    progress->setMaximum(0);
    progress->setValue(0);
    qInfo().noquote() << QStringLiteral("Uninstall: %1.").arg(app->name);
    emit statusChanged(label, 0);
    removeApp(selectedRow);
}

bool AppsManager::removeApp(int row)
{
    const LuaApp* app = model->appAt(row);
    if (app == nullptr)
        return false;
    const bool ok = doRemoveApp(*app);
    if (ok) {
        const QString message = tr("%1 has been successfully uninstalled.").arg(app->name);
        qInfo().noquote() << message;
        emit statusChanged(message, 2000);
    } else {
        const QString message = tr("Failed to uninstall %1.").arg(app->name);
        qCritical().noquote() << message;
        emit statusChanged(message, 2000);
        showAppsError(this, message);
    }
    progress->setMaximum(1);
    progress->setValue(1);
    if (row == selectedRow)
        updateButtons();
    const QModelIndex index = model->index(row);
    // Sent after a failure too, because the files on disk may have changed and the row should show
    // what is there now.
    emit model->dataChanged(index, index, {AppsListModel::InstalledRole});
    return ok;
}

// The main file goes first and decides the result. If it cannot be removed, the rest is left alone
// and the app stays whole; once it is gone, other files that resist are logged and the method
// still returns true.
bool AppsManager::doRemoveApp(const LuaApp& app)
{
    const QString rootPath = root.absolutePath();
    if (const File* main = app.getMainFile()) {
        const QString path = UpdatePaths::resolveInApps(rootPath, main->destination());
        if (path.isEmpty()) {
            qCritical().noquote() << "Failed to remove app " + app.name;
            return false;
        }
        // A main file that is already missing is no failure, so the remains of an incomplete
        // installation can still be cleared.
        if (QFileInfo::exists(path) && !root.remove(path)) {
            qCritical().noquote() << "Failed to remove app " + app.name;
            return false;
        }
    }
    for (const FSItem* item : app.root.getContents()) {
        if (item == nullptr)
            continue;
        if (item->isFolder()) {
            const auto* folder = static_cast<const Folder*>(item);
            // Files at every depth go before the folders, as removeFolder deletes only what is
            // empty. Starting from the contents of app.root leaves that top folder, which other
            // apps share, in place.
            for (const File& file : LuaApp::getAllFilesPrivate(*folder))
                removeAppFile(file);
            removeFolder(app.root.name, *folder);
        } else {
            // The main file may turn up here again; removeAppFile checks that a file exists, so
            // one already removed passes silently.
            removeAppFile(*static_cast<const File*>(item));
        }
    }
    return true;
}

void AppsManager::removeAppFile(const File& file)
{
    const QString path = UpdatePaths::resolveInApps(root.absolutePath(), file.destination());
    // Without a resolved path nothing is deleted, and the file's destination is logged instead.
    if (path.isEmpty()) {
        qWarning().noquote() << "Failed to remove file: " + file.destination();
        return;
    }
    if (QFileInfo::exists(path) && !QFile::remove(path))
        qWarning().noquote() << "Failed to remove file: " + path;
}

void AppsManager::removeFolder(const QString& relativeParent, const Folder& folder)
{
    // Builds the path level by level: parent "Apps" and folder "Foo" give "Apps/Foo", and its
    // subfolder "img" gives "Apps/Foo/img".
    const QString relative = relativeParent.isEmpty() ? folder.name : relativeParent + QLatin1Char('/') + folder.name;
    // Only the app's own folders below "Apps" are looked at; "Apps" itself stays.
    const QString path = UpdatePaths::resolveInApps(root.absolutePath(), relative);
    // Subfolders come first, because a folder can be empty only after those inside it are gone.
    for (const FSItem* item : folder.getContents())
        if (item != nullptr && item->isFolder())
            removeFolder(relative, *static_cast<const Folder*>(item));
    if (path.isEmpty())
        return;
    QDir dir(path);
    // Hidden and system entries count too, so a folder in which something else was stored,
    // settings for example, is kept.
    if (!dir.exists() || !dir.isEmpty(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot))
        return;
    const QString name = dir.dirName();
    // rmdir takes a name relative to the QDir, so it first moves up to the parent. It refuses a
    // folder that is not empty.
    if (!dir.cdUp() || !dir.rmdir(name))
        qWarning().noquote() << "Failed to remove folder: " + path;
}

void AppsManager::onCustomMenuRequested(const QPoint& point)
{
    // A click on the empty area below the rows gives an invalid index, and no menu opens.
    const QModelIndex source = proxy->mapToSource(list->indexAt(point));
    if (!source.isValid())
        return;
    const LuaApp* app = model->appAt(source.row());
    if (app == nullptr)
        return;
    const bool installed = app->isInstalled(root.absolutePath());
    const int row = source.row();
    QMenu menu(this);
    QAction* installAction = menu.addAction(style()->standardIcon(QStyle::SP_ArrowDown), tr("Install"), this,
                                            &AppsManager::onInstallAppClicked);
    installAction->setEnabled(!installed);
    // The row is captured as a number, so Update acts on the row under the pointer when the menu
    // was opened.
    QAction* updateAction =
        menu.addAction(style()->standardIcon(QStyle::SP_BrowserReload), tr("Update"), this, [this, row] { updateApp(row); });
    updateAction->setEnabled(installed);
    QAction* removeAction = menu.addAction(style()->standardIcon(QStyle::SP_DialogDiscardButton), tr("Uninstall"), this,
                                           &AppsManager::onUninstallAppClicked);
    removeAction->setEnabled(installed);
    // The point is in the viewport's coordinates, not those of the list with its frame. exec
    // returns when the menu closes, so the menu can live on the stack.
    menu.exec(list->viewport()->mapToGlobal(point));
}

void AppsManager::onModelError(const QString& message)
{
    // Emitted for each failed list, while the status below changes only when no source is pending
    // and there are no rows. If one list fails and others deliver, the user sees the message box
    // and the count stays.
    emit error();
    // The last list has given up and nothing could be listed: the status says which lists
    // failed instead of still loading.
    if (!model->canFetchMore(QModelIndex()) && model->rowCount() == 0) {
        QStringList failed;
        for (const AppsSource* source : model->appSources())
            if (source->failed)
                failed.append(source->url.toString());
        if (!failed.isEmpty())
            emit statusChanged(tr("Apps lists could not be loaded: %1").arg(failed.join(QStringLiteral(", "))), 0);
    }
    showAppsError(this, tr("An error occurred while downloading Lua-apps list. Try again later.") + QLatin1Char('\n')
                            + tr("Error message:") + QLatin1Char('\n') + message);
}

void AppsManager::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored; they must not overwrite the current status message.
    if (event->spontaneous())
        return;
    // A source still pending means the count is not final, so loading is announced; the count
    // follows with appsLoaded or the first inserted rows.
    if (model->canFetchMore(QModelIndex()))
        emit statusChanged(tr("Loading apps..."), 0);
    else
        emit statusChanged(getAppsCountMessage(), 0);
}
