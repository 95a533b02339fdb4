#include "updates/appssource.h"

#include "shell/config.h"
#include "updates/downloader.h"
#include "updates/updateworker.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Walks a JSON text by the extent of its values, without building it: the apps list is parsed
// one application at a time, never as one whole document.
class JsonSpans
{
public:
    explicit JsonSpans(const QByteArray& text) : p(text.constData()), end(text.constData() + text.size()) {}

    bool at(char c)
    {
        skipSpace();
        return p < end && *p == c;
    }
    bool take(char c)
    {
        if (!at(c))
            return false;
        ++p;
        return true;
    }
    // The raw text of a string (without its quotes, escapes left in place).
    bool string(QByteArray* raw)
    {
        skipSpace();
        const char* start = p;
        if (!skipString())
            return false;
        if (raw != nullptr)
            *raw = QByteArray::fromRawData(start + 1, qsizetype(p - start - 2));
        return true;
    }
    // The text of the next value (pointing into the source).
    bool value(QByteArray* raw)
    {
        skipSpace();
        const char* start = p;
        if (p >= end)
            return false;
        if (*p == '"') {
            if (!skipString())
                return false;
        } else if (*p == '{' || *p == '[') {
            int depth = 0;
            while (p < end) {
                const char c = *p;
                if (c == '"') {
                    if (!skipString())
                        return false;
                    continue;
                }
                ++p;
                if (c == '{' || c == '[')
                    ++depth;
                else if ((c == '}' || c == ']') && --depth == 0)
                    break;
            }
            if (depth != 0)
                return false;
        } else {
            while (p < end && *p != ',' && *p != '}' && *p != ']' && !isSpace(*p))
                ++p;
            if (p == start)
                return false;
        }
        if (raw != nullptr)
            *raw = QByteArray::fromRawData(start, qsizetype(p - start));
        return true;
    }
    bool atEnd()
    {
        skipSpace();
        return p == end;
    }

private:
    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    void skipSpace()
    {
        while (p < end && isSpace(*p))
            ++p;
    }
    bool skipString()
    {
        if (p >= end || *p != '"')
            return false;
        for (++p; p < end; ++p) {
            if (*p == '\\')
                ++p;
            else if (*p == '"') {
                ++p;
                return true;
            }
        }
        return false;
    }

    const char* p;
    const char* end;
};

}  // namespace

bool LuaApp::operator==(const LuaApp& other) const
{
    return name == other.name && version == other.version && author == other.author
        && releaseDate == other.releaseDate && hw == other.hw;
}

QUrl LuaApp::description() const
{
    // An app without a description page has no description address (resolved, an empty one
    // would be the list's own).
    if (addresses.isEmpty(DescriptionAddress))
        return QUrl();
    return base.resolved(QUrl(addresses.text(DescriptionAddress)));
}

QUrl LuaApp::previewIcon() const
{
    return hasIcon ? base.resolved(QUrl(addresses.text(IconAddress))) : QUrl();
}

void LuaApp::setAddresses(const QUrl& list, const QString& description, const std::optional<QString>& icon)
{
    base = list;
    addresses.setText(DescriptionAddress, description);
    addresses.setText(IconAddress, icon.value_or(QString()));
    hasIcon = icon.has_value();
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
    const QString target = UpdatePaths::resolveInApps(rootPath, main->destination());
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
    file.setUrl(object.value(QLatin1String("url")).toString());
    file.setHash(object.value(QLatin1String("hash")).toString());
    file.size = object.value(QLatin1String("size")).toInt(0);
    file.setDestination(object.value(QLatin1String("destination")).toString());
    file.name = file.destination().mid(file.destination().lastIndexOf(QLatin1Char('/')) + 1);
    const QJsonValue flags = object.value(QLatin1String("flags"));
    if (flags.isString() && !flags.toString().isEmpty())
        file.flags = File::parseFlags(flags.toString());
    const QJsonValue description = object.value(QLatin1String("description"));
    if (description.isString())
        file.setDescription(description.toString());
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
    if (apps == nullptr)
        return false;
    return readApps(ids, [apps](LuaApp& app) { apps->append(std::move(app)); });
}

bool AppsSource::readApps(const QList<int>* ids, const std::function<void(LuaApp&)>& take) const
{
    if (data.isEmpty())
        return false;
    // {"applications": [ {...}, ... ], ...}: each application is parsed on its own.
    JsonSpans text(data);
    if (!text.take('{'))
        return false;
    bool listed = false;
    for (bool first = true;; first = false) {
        if (first && text.take('}'))
            break;
        QByteArray key;
        if (!text.string(&key) || !text.take(':'))
            return false;
        if (key != "applications" || listed) {
            if (!text.value(nullptr))
                return false;
        } else {
            listed = true;
            if (!text.take('['))
                return false;
            for (bool firstApp = true;; firstApp = false) {
                if (firstApp && text.take(']'))
                    break;
                QByteArray element;
                if (!text.value(&element))
                    return false;
                QJsonParseError error;
                const QJsonDocument one = QJsonDocument::fromJson(element, &error);
                LuaApp app;
                bool found = false;
                if (error.error != QJsonParseError::NoError || !one.isObject() || !takeApp(one.object(), ids, &app, &found))
                    return false;
                if (found)
                    take(app);
                if (text.take(']'))
                    break;
                if (!text.take(','))
                    return false;
            }
        }
        if (text.take('}'))
            break;
        if (!text.take(','))
            return false;
    }
    return listed && text.atEnd();
}

bool AppsSource::takeApp(const QJsonObject& entry, const QList<int>* ids, LuaApp* out, bool* found) const
{
    *found = false;
    if (ids != nullptr) {
        const QJsonValue id = entry.value(QLatin1String("id"));
        if (!id.isDouble() || !ids->contains(id.toInt()))
            return true;
    }
    const QJsonValue name = CatalogueTexts::localised(entry.value(QLatin1String("name")));
    const QJsonValue description = CatalogueTexts::localised(entry.value(QLatin1String("description")));
    const QJsonValue files = entry.value(QLatin1String("files"));
    if (!entry.value(QLatin1String("version")).isString() || !entry.value(QLatin1String("releaseDate")).isString()
        || !name.isString() || !files.isArray() || files.toArray().isEmpty()
        || !entry.value(QLatin1String("author")).isString())
        return false;
    LuaApp& app = *out;
    app.name = name.toString();
    app.version = entry.value(QLatin1String("version")).toString();
    app.author = entry.value(QLatin1String("author")).toString();
    app.releaseDate = CatalogueTexts::parseTime(entry.value(QLatin1String("releaseDate")).toString());
    const QJsonValue icon = entry.value(QLatin1String("previewIcon"));
    app.setAddresses(url, description.toString(), icon.isString() ? std::optional<QString>(icon.toString()) : std::nullopt);
    app.hw = CatalogueTexts::parseIds(entry.value(QLatin1String("hw")));
    if (entry.value(QLatin1String("minfw")).isString())
        app.minfw = QVersionNumber::fromString(entry.value(QLatin1String("minfw")).toString());
    for (const QJsonValue& fileValue : files.toArray()) {
        File file;
        if (!fileValue.isObject() || !JsonFileParser::parseFile(fileValue.toObject(), file))
            return false;
        // An application's files belong in "Apps" and nowhere else on the card.
        if (!file.destination().startsWith(QLatin1String("Apps/")))
            return false;
        app.root.addItem(file, file.destination());
    }
    *found = true;
    return true;
}
