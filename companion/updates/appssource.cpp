#include "updates/appssource.h"

#include "shell/config.h"
#include "updates/downloader.h"
#include "updates/updateworker.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

bool LuaApp::operator==(const LuaApp& other) const
{
    return name == other.name && version == other.version && author == other.author
        && releaseDate == other.releaseDate && hw == other.hw;
}

const File* LuaApp::getMainFile() const
{
    for (const FSItem* item : root.getContents()) {
        if (item == nullptr || item->isFolder())
            continue;
        if (item->name.endsWith(QLatin1String(".lc")) || item->name.endsWith(QLatin1String(".lua")))
            return static_cast<const File*>(item);
    }
    return nullptr;
}

bool LuaApp::isInstalled(const QString& rootPath) const
{
    const File* main = getMainFile();
    if (main == nullptr)
        return false;
    const QString target = UpdatePaths::resolveInApps(rootPath, main->destination);
    return !target.isEmpty() && QFileInfo::exists(target);
}

QList<File> LuaApp::getAllFilesPrivate(const Folder& folder)
{
    QList<File> files;
    for (const FSItem* item : folder.getContents()) {
        if (item == nullptr)
            continue;
        if (item->isFolder())
            files.append(getAllFilesPrivate(*static_cast<const Folder*>(item)));
        else
            files.append(*static_cast<const File*>(item));
    }
    return files;
}

bool JsonFileParser::parseFile(const QJsonObject& object, File& file)
{
    if (!object.value(QLatin1String("url")).isString() || !object.value(QLatin1String("hash")).isString()
        || !object.value(QLatin1String("size")).isDouble() || !object.value(QLatin1String("destination")).isString())
        return false;
    file.url = QUrl(object.value(QLatin1String("url")).toString(), QUrl::TolerantMode);
    file.hash = object.value(QLatin1String("hash")).toString();
    file.size = object.value(QLatin1String("size")).toInt(0);
    file.destination = object.value(QLatin1String("destination")).toString();
    file.name = file.destination.mid(file.destination.lastIndexOf(QLatin1Char('/')) + 1);
    const QJsonValue flags = object.value(QLatin1String("flags"));
    if (flags.isString() && !flags.toString().isEmpty())
        file.flags = File::parseFlags(flags.toString());
    const QJsonValue description = object.value(QLatin1String("description"));
    if (description.isString())
        file.description = description.toString();
    return true;
}

QJsonValue CatalogueTexts::localised(const QJsonValue& value)
{
    const QJsonObject object = value.toObject();
    const QString lang = Config::getLanguage();
    if (object.contains(lang))
        return object.value(lang);
    return object.value(QLatin1String("en"));
}

QDateTime CatalogueTexts::parseTime(const QString& text)
{
    QDateTime time = QDateTime::fromString(text, Qt::ISODate);
    if (!time.isValid())
        time = QDateTime::fromString(text, Qt::RFC2822Date);
    return time;
}

QList<int> CatalogueTexts::parseIds(const QJsonValue& value)
{
    QList<int> ids;
    if (value.isDouble()) {
        ids.append(value.toInt());
    } else if (value.isArray()) {
        for (const QJsonValue& element : value.toArray())
            if (element.isDouble())
                ids.append(element.toInt());
    }
    return ids;
}

AppsSource::AppsSource(const QUrl& address, QObject* parent) : QObject(parent), url(address) {}

bool AppsSource::reloadData()
{
    if (downloader != nullptr)
        return false;
    data.clear();
    loaded = false;
    failed = false;
    downloader = new FileDownloader(url, this);
    connect(downloader, &AbstractDownloader::downloaded, this, &AppsSource::onAppDownloaderDataDownloaded);
    connect(downloader, &AbstractDownloader::finished, this, &AppsSource::onAppDownloaderFinished);
    downloader->startDownload();
    return true;
}

void AppsSource::onAppDownloaderDataDownloaded()
{
    downloader->buffer->seek(0);
    data = downloader->buffer->data();
    loaded = true;
    emit dataReady();
}

void AppsSource::onAppDownloaderFinished()
{
    downloader->deleteLater();
    if (!downloader->lastError.isEmpty()) {
        failed = true;
        lastError = downloader->lastError;
        emit error(lastError);
    }
    downloader = nullptr;
    emit finished();
}

bool AppsSource::findAllApps(QList<LuaApp>* apps) const
{
    return findAppWhereIds(nullptr, apps);
}

bool AppsSource::findAppsByIds(const QList<int>& ids, QList<LuaApp>* apps) const
{
    return findAppWhereIds(&ids, apps);
}

bool AppsSource::findAppWhereIds(const QList<int>* ids, QList<LuaApp>* apps) const
{
    if (data.isEmpty() || apps == nullptr)
        return false;
    const QJsonDocument document = QJsonDocument::fromJson(data);
    if (!document.isObject() || !document.object().value(QLatin1String("applications")).isArray())
        return false;
    for (const QJsonValue& element : document.object().value(QLatin1String("applications")).toArray()) {
        if (!element.isObject())
            return false;
        const QJsonObject entry = element.toObject();
        if (ids != nullptr) {
            const QJsonValue id = entry.value(QLatin1String("id"));
            if (!id.isDouble() || !ids->contains(id.toInt()))
                continue;
        }
        const QJsonValue name = CatalogueTexts::localised(entry.value(QLatin1String("name")));
        const QJsonValue description = CatalogueTexts::localised(entry.value(QLatin1String("description")));
        const QJsonValue files = entry.value(QLatin1String("files"));
        if (!entry.value(QLatin1String("version")).isString() || !entry.value(QLatin1String("releaseDate")).isString()
            || !name.isString() || !files.isArray() || files.toArray().isEmpty()
            || !entry.value(QLatin1String("author")).isString())
            return false;
        LuaApp app;
        app.name = name.toString();
        app.version = entry.value(QLatin1String("version")).toString();
        app.author = entry.value(QLatin1String("author")).toString();
        app.releaseDate = CatalogueTexts::parseTime(entry.value(QLatin1String("releaseDate")).toString());
        app.description = url.resolved(QUrl(description.toString()));
        if (entry.value(QLatin1String("previewIcon")).isString())
            app.previewIcon = url.resolved(QUrl(entry.value(QLatin1String("previewIcon")).toString()));
        app.hw = CatalogueTexts::parseIds(entry.value(QLatin1String("hw")));
        if (entry.value(QLatin1String("minfw")).isString())
            app.minfw = QVersionNumber::fromString(entry.value(QLatin1String("minfw")).toString());
        for (const QJsonValue& fileValue : files.toArray()) {
            File file;
            if (!fileValue.isObject() || !JsonFileParser::parseFile(fileValue.toObject(), file))
                return false;
            // An application's files belong in "Apps" and nowhere else on the card.
            if (!file.destination.startsWith(QLatin1String("Apps/")))
                return false;
            app.root.addItem(file, file.destination);
        }
        apps->append(app);
    }
    return true;
}
