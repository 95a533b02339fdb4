#include "updates/updatessource.h"

#include "shell/config.h"
#include "transmitter/transmitterwatcher.h"
#include "updates/downloader.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

QByteArray UpdatesSource::data;
QUrl UpdatesSource::dataLocation;

namespace {
QString updateServerBase()
{
    QString base = Config::getInstance()->updateServerUrl;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

QJsonObject catalogueObject()
{
    if (UpdatesSource::data.isEmpty())
        return QJsonObject();
    return QJsonDocument::fromJson(UpdatesSource::data).object();
}
}  // namespace

const Folder& Update::getRootFolder() const
{
    if (root.isEmpty()) {
        for (const File& file : UpdatesSource::findFilesForUpdate(id))
            root.addItem(file, file.destination());
    }
    return root;
}

UpdateType::UpdateType(Type value)
    : type(value)
    , names{tr("Standard"), tr("Restore default"), tr("Devices only"), tr("Custom")}
{
}

void QFSTreeWidgetItem::setData(int column, int role, const QVariant& value)
{
    if (role == Qt::CheckStateRole && !(flags() & Qt::ItemIsUserCheckable))
        return;
    QTreeWidgetItem::setData(column, role, value);
}

bool QFSTreeWidgetItem::operator<(const QTreeWidgetItem& other) const
{
    const bool mine = childCount() > 0;
    const bool theirs = other.childCount() > 0;
    if (mine != theirs)
        return mine;
    return QTreeWidgetItem::operator<(other);
}

UpdatesSource::UpdatesSource(QObject* parent) : QObject(parent) {}

QUrl UpdatesSource::source()
{
    return QUrl(updateServerBase() + QStringLiteral("/files/update-arvex/v2/"));
}

QUrl UpdatesSource::sourceDev()
{
    return QUrl(updateServerBase() + QStringLiteral("/files/update-arvex-dev/v2/"));
}

QUrl UpdatesSource::appsListUrl()
{
    return QUrl(updateServerBase() + QStringLiteral("/files/update-arvex/apps.json"));
}

AppsSource& UpdatesSource::appSource()
{
    // One shared list for the process; its address follows the update server setting.
    static AppsSource* shared = nullptr;
    if (shared == nullptr)
        shared = new AppsSource(appsListUrl(), QCoreApplication::instance());
    else if (shared->url != appsListUrl())
        shared->url = appsListUrl();
    return *shared;
}

void UpdatesSource::reloadData(const Device& device)
{
    updatesReady = false;
    appsReady = false;
    data.clear();
    const QUrl index = (Config::getInstance()->checkDev ? sourceDev() : source()).resolved(QUrl(QStringLiteral("source.json")));
    auto* downloader = new FileDownloader(index, this);
    connect(downloader, &AbstractDownloader::downloaded, this, [this, downloader, device] {
        downloader->buffer->seek(0);
        loadUpdateSource(downloader->buffer->data(), device);
    });
    connect(downloader, &AbstractDownloader::error, this, &UpdatesSource::error);
    connect(downloader, &AbstractDownloader::finished, downloader, &QObject::deleteLater);
    downloader->startDownload();

    AppsSource& apps = appSource();
    connect(&apps, &AppsSource::error, this, &UpdatesSource::error, Qt::UniqueConnection);
    connect(&apps, &AppsSource::dataReady, this, &UpdatesSource::onAppSourceDataReady, Qt::UniqueConnection);
    apps.reloadData();
}

void UpdatesSource::loadUpdateSource(const QByteArray& bytes, const Device& device)
{
    const QString invalid = QStringLiteral("Invalid source file");
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (bytes.isEmpty() || !document.isObject() || !document.object().value(QLatin1String("regions")).isObject()) {
        emit error(invalid);
        return;
    }
    const QJsonObject regions = document.object().value(QLatin1String("regions")).toObject();
    const auto* td = dynamic_cast<const TransmitterData*>(device.userData.data());
    bool hasCom = false;
    int comHw = 0;
    if (td != nullptr) {
        TransmitterIdTable table;
        table.rows = td->mcuRows;
        if (const McuInfo* com = table.findMcu("COM")) {
            hasCom = true;
            comHw = com->hw;
        }
    }
    QString location;
    QJsonArray forks;
    for (auto it = regions.constBegin(); it != regions.constEnd(); ++it) {
        const QJsonObject region = it.value().toObject();
        bool claimed = false;
        if (hasCom) {
            for (const QJsonValue& com : region.value(QLatin1String("coms")).toArray())
                if (com.isDouble() && com.toInt() == comHw)
                    claimed = true;
        }
        if (claimed || it.key() == QLatin1String("EU") || location.isEmpty()) {
            location = region.value(QLatin1String("location")).toString();
            forks = region.value(QLatin1String("forks")).toArray();
        }
        if (claimed)
            break;
    }
    if (location.isEmpty() || forks.isEmpty()) {
        emit error(invalid);
        return;
    }
    QString path;
    const bool fonts = td != nullptr && td->fontInstalled;
    for (const QJsonValue& forkValue : forks) {
        const QJsonObject fork = forkValue.toObject();
        const QString lang = fork.value(QLatin1String("lang")).toString();
        if (fonts && (lang == QLatin1String("jpn") || lang == QLatin1String("zho"))) {
            path = fork.value(QLatin1String("path")).toString();
            break;
        }
        if (lang == QLatin1String("und"))
            path = fork.value(QLatin1String("path")).toString();
    }
    const QUrl file = QUrl(location).resolved(QUrl(path));
    dataLocation = file.resolved(QUrl(QStringLiteral(".")));
    auto* downloader = new FileDownloader(file, this);
    connect(downloader, &AbstractDownloader::downloaded, this, [this, downloader] {
        downloader->buffer->seek(0);
        data = downloader->buffer->data();
        updatesReady = true;
        if (appsReady)
            emit dataReady();
    });
    connect(downloader, &AbstractDownloader::error, this, &UpdatesSource::error);
    connect(downloader, &AbstractDownloader::finished, downloader, &QObject::deleteLater);
    downloader->startDownload();
}

void UpdatesSource::onAppSourceDataReady()
{
    appsReady = true;
    if (updatesReady)
        emit dataReady();
}

QList<Update> UpdatesSource::findUpdatesForHw(int hw)
{
    return findUpdatesWhereHw(&hw);
}

QList<Update> UpdatesSource::findAllUpdateds()
{
    return findUpdatesWhereHw(nullptr);
}

QList<Update> UpdatesSource::findUpdatesWhereHw(const int* hw)
{
    QList<Update> updates;
    const QJsonObject catalogue = catalogueObject();
    const QJsonValue general = catalogue.value(QLatin1String("general"));
    if (!general.isArray())
        return updates;
    QList<LuaApp> apps;
    appSource().findAllApps(&apps);
    for (const QJsonValue& value : general.toArray()) {
        if (!value.isObject())
            continue;
        const QJsonObject entry = value.toObject();
        const QList<int> ids = CatalogueTexts::parseIds(entry.value(QLatin1String("hw")));
        if (hw != nullptr && !ids.contains(*hw))
            continue;
        const QJsonValue name = CatalogueTexts::localised(entry.value(QLatin1String("name")));
        const QJsonValue description = CatalogueTexts::localised(entry.value(QLatin1String("description")));
        if (!entry.value(QLatin1String("id")).isDouble() || !entry.value(QLatin1String("update")).isString()
            || !entry.value(QLatin1String("releaseDate")).isString() || !name.isString())
            continue;
        Update update;
        update.id = entry.value(QLatin1String("id")).toInt();
        update.update = entry.value(QLatin1String("update")).toString();
        update.name = name.toString();
        update.releaseDate = CatalogueTexts::parseTime(entry.value(QLatin1String("releaseDate")).toString());
        if (description.isString())
            update.description = QUrl(description.toString());
        if (entry.value(QLatin1String("variant")).isDouble())
            update.variant = entry.value(QLatin1String("variant")).toInt();
        update.hw = ids;
        update.apps = apps;
        updates.append(update);
    }
    return updates;
}

QList<File> UpdatesSource::findFilesForUpdate(int id)
{
    QList<File> files;
    const QJsonValue list = catalogueObject().value(QLatin1String("files"));
    if (!list.isArray())
        return files;
    for (const QJsonValue& value : list.toArray()) {
        if (!value.isObject())
            continue;
        const QJsonObject entry = value.toObject();
        if (!CatalogueTexts::parseIds(entry.value(QLatin1String("idUpdate"))).contains(id))
            continue;
        File file;
        if (JsonFileParser::parseFile(entry, file))
            files.append(file);
        else
            qDebug() << "Invalid json update file data.";
    }
    return files;
}
