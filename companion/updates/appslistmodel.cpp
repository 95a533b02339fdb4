/*
 * Keeps the apps of several sources as rows of one list, in the order the sources deliver them.
 * setCustomAppSources empties the model and creates the sources; nothing loads until fetchMore
 * asks. A finished source reports its position in sources, its apps are read and checked, and they
 * are appended as one block or refused together. Rows are appended or cleared as a whole, so the
 * row numbers in rowByMainFile stay right.
 */
#include "updates/appslistmodel.h"

#include "updates/downloader.h"
#include "updates/filehash.h"
#include "updates/updatessource.h"
#include "updates/updateworker.h"

#include <QPersistentModelIndex>
#include <QSet>
#include <QVersionNumber>

AppsListModel::LuaAppPrivate::~LuaAppPrivate()
{
    // Ends a download still running for this app; its finished handler holds a plain pointer to
    // the app and must not outlive it. The pointer is null when no download runs.
    delete iconDownloader;
}

AppsListModel::AppsListModel(QObject* parent) : QAbstractListModel(parent)
{
    initSources({});
}

AppsListModel::~AppsListModel()
{
    qDeleteAll(apps);
}

QString AppsListModel::defaultSource()
{
    return UpdatesSource::appsListUrl().toString();
}

const LuaApp* AppsListModel::appAt(int row) const
{
    return row >= 0 && row < apps.size() ? apps.at(row) : nullptr;
}

void AppsListModel::setCustomAppSources(QList<QString> list)
{
    // Rows and sources go inside one reset, so views drop their indexes. Both member lists are
    // emptied before their objects are deleted, so they hold no dangling pointers meanwhile.
    beginResetModel();
    const QList<AppsSource*> old = sources;
    sources.clear();
    qDeleteAll(old);
    const QList<LuaAppPrivate*> rows = apps;
    apps.clear();
    qDeleteAll(rows);
    rowByMainFile.clear();
    endResetModel();
    if (!list.contains(defaultSource()))
        list.insert(0, defaultSource());
    initSources(list);
}

void AppsListModel::initSources(const QList<QString>& urls)
{
    for (const QString& text : urls) {
        const QUrl url(text, QUrl::TolerantMode);
        if (!url.isValid() || url.isRelative())
            continue;
        auto* source = new AppsSource(url, this);
        // The position in sources, not in urls: if the second of three addresses is skipped, the
        // third gets index 1. onAppsSourceLoadingFinished looks the source up by it.
        const int index = int(sources.size());
        connect(source, &AppsSource::finished, this, [this, index] { onAppsSourceLoadingFinished(index); });
        connect(source, &AppsSource::dataReady, this, &AppsListModel::appsLoaded);
        connect(source, &AppsSource::error, this, &AppsListModel::error);
        sources.append(source);
    }
}

bool AppsListModel::canFetchMore(const QModelIndex&) const
{
    for (const AppsSource* source : sources)
        if (isPending(source))
            return true;
    return false;
}

void AppsListModel::fetchMore(const QModelIndex&)
{
    if (sources.isEmpty())
        return;
    // While the first source is pending it is loaded alone; its finish calls fetchMore again,
    // which then starts the others. Its apps thus get the first rows and win a clash of main-file
    // names.
    if (isPending(sources.first())) {
        sources.first()->reloadData();
        return;
    }
    for (AppsSource* source : std::as_const(sources))
        if (isPending(source))
            source->reloadData();
}

void AppsListModel::onAppsSourceLoadingFinished(int sourceIndex)
{
    if (sourceIndex < 0 || sourceIndex >= sources.size())
        return;
    AppsSource* source = sources.at(sourceIndex);
    if (!source->failed) {
        onAppsInfoDataReady(source);
        // Its apps are in the rows now (or it was refused): the text is not needed again.
        source->releaseData();
    }
    // Runs after a failure too, so a first source that cannot be reached does not hold back the
    // rest.
    if (sourceIndex == 0)
        fetchMore(QModelIndex());
}

void AppsListModel::onAppsInfoDataReady(const AppsSource* source)
{
    const QString address = source->url.toString();
    // Each app goes straight into its row's record as the list is read.
    QList<LuaAppPrivate*> added;
    QStringList names;
    QSet<QString> seen;
    QStringList withoutMain;
    QString refusal;
    const bool valid = source->readApps(nullptr, [&](LuaApp& app) {
        if (!refusal.isEmpty())
            return;
        const File* main = app.getMainFile();
        // An app without a main file could never be started nor told installed: it is left
        // out, the others of its list are listed.
        if (main == nullptr) {
            withoutMain.append(QLatin1Char('"') + app.name + QLatin1Char('"'));
            return;
        }
        // Copied now because main points into app, whose contents are moved away below.
        const QString name = main->name;
        if (rowByMainFile.contains(name)) {
            refusal = tr("Apps list already contains an app with the same filename as another app in source \"%1\". "
                         "This source will be ignored.")
                          .arg(address);
            return;
        }
        if (seen.contains(name)) {
            refusal = tr("Source \"%1\" is not valid app source. This source contains more apps with the same "
                         "filename and will be ignored.")
                          .arg(address);
            return;
        }
        names.append(name);
        seen.insert(name);
        added.append(new LuaAppPrivate(std::move(app)));
    });
    // Replaces a refusal found earlier, since a list that cannot be read as a whole is the broader
    // reason.
    if (!valid)
        refusal = tr("Source \"%1\" is not valid app source.").arg(address);
    if (!refusal.isEmpty()) {
        qDeleteAll(added);
        emit warning(refusal);
        return;
    }
    if (!added.isEmpty()) {
        const int first = int(apps.size());
        // The last row is inclusive: with 5 rows present and 3 apps added, the new rows are 5 to
        // 7. names runs parallel to added, so both are read with the same i.
        beginInsertRows(QModelIndex(), first, first + int(added.size()) - 1);
        for (int i = 0; i < added.size(); ++i) {
            apps.append(added.at(i));
            rowByMainFile.insert(names.at(i), first + i);
        }
        endInsertRows();
    }
    // Told once the others are listed.
    if (!withoutMain.isEmpty())
        emit warning(tr("Source \"%1\": these apps have no main file (a \".lua\" or \".lc\" file directly in \"Apps\") "
                      "and are not listed: %2.")
                       .arg(address, withoutMain.join(QStringLiteral(", "))));
}

int AppsListModel::rowCount(const QModelIndex&) const
{
    return int(apps.size());
}

QVariant AppsListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.model() != this || index.row() < 0 || index.row() >= apps.size())
        return QVariant();
    LuaAppPrivate* app = apps.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return app->name;
    case Qt::DecorationRole:
        // The first request for the icon starts its download; until that ends the pixmap returned
        // is empty.
        if (!app->iconRequested)
            downloadAppIcon(index);
        return app->icon;
    case VersionRole:
        return app->version;
    case AuthorRole:
        return app->author;
    case InstalledRole:
        return app->isInstalled(transmitterPath);
    case UpToDateRole: {
        const File* main = app->getMainFile();
        if (main == nullptr)
            return QVariant();
        // An empty path counts as not up to date; otherwise the SHA-1 of the installed main file
        // is compared with the hash in the list.
        const QString target = UpdatePaths::resolveInApps(transmitterPath, main->destination());
        return !target.isEmpty() && Cryptographic::validateFileHash(target, main->hash(), QCryptographicHash::Sha1);
    }
    case HardwareIdsRole:
        return QVariant::fromValue(app->hw);
    case MinFirmwareRole:
        return QVariant::fromValue(app->minfw);
    default:
        return QVariant();
    }
}

void AppsListModel::downloadAppIcon(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= apps.size())
        return;
    LuaAppPrivate* app = apps.at(index.row());
    // Set before the address is checked and not cleared after a failure, so repainting a row does
    // not start the download again.
    app->iconRequested = true;
    if (!app->previewIcon().isValid())
        return;
    if (app->iconDownloader == nullptr) {
        auto* downloader = new FileDownloader(app->previewIcon());
        app->iconDownloader = downloader;
        auto* self = const_cast<AppsListModel*>(this);
        const QPersistentModelIndex row(index);
        // The persistent index follows the row and turns invalid on a reset, while the download
        // runs. A failed reply leaves the icon as it was.
        connect(downloader, &AbstractDownloader::finished, self, [self, app, downloader, row] {
            if (row.isValid() && downloader->reply != nullptr && downloader->reply->error() == QNetworkReply::NoError
                && downloader->lastError.isEmpty()) {
                downloader->buffer->seek(0);
                app->icon.loadFromData(downloader->buffer->data());
                emit self->dataChanged(row, row, {Qt::DecorationRole});
            }
            // The downloader is still emitting finished here, so it is deleted later. Clearing the
            // pointer keeps the app's destructor from deleting it too.
            downloader->deleteLater();
            app->iconDownloader = nullptr;
        });
    }
    app->iconDownloader->startDownload();
}
