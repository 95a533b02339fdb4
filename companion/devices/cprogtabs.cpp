#include "devices/cprogtabs.h"

#include "devices/deviceupdater.h"
#include "shell/config.h"
#include "telemetry/telemetrymodel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QThread>
#include <QVariant>

QString CProgTabs::getUpdFileLocation()
{
    return QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                                    + QStringLiteral("/" DEV_UPDATE_FILE));
}

bool CProgTabs::databaseExists()
{
    return QFileInfo(getUpdFileLocation()).isFile();
}

QString CProgTabs::getDatabaseName()
{
    return QStringLiteral("Updater %1").arg(quintptr(QThread::currentThreadId()));
}

QSqlDatabase CProgTabs::getDatabase()
{
    if (!databaseExists())
        return QSqlDatabase();
    const QString name = getDatabaseName();
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (!db.isOpen())
            db.open();
        return db;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    db.setDatabaseName(getUpdFileLocation());
    return db;
}

bool CProgTabs::deleteDatabase()
{
    const QString name = getDatabaseName();
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.isOpen())
            db.close();
    }
    return QFile::remove(getUpdFileLocation());
}

QString CProgTabs::languageCode()
{
    return Config::getUpdatesDBLanguageCode(QLocale());
}

QStringList CProgTabs::getDescriptionList(uint16_t hwId, int variant, uint16_t version)
{
    QStringList notes;
    QSqlDatabase db = getDatabase();
    if (!db.isValid() || (!db.isOpen() && !db.open()))
        return notes;
    QSqlQuery query(db);
    query.prepare(QStringLiteral("select desc_en as desc_default, desc_%1 as desc_locale from files where hw_id = ? "
                                 "and variant = ? and sw_id <= ? order by sw_id desc")
                      .arg(languageCode()));
    query.addBindValue(hwId);
    query.addBindValue(variant);
    query.addBindValue(version);
    if (!query.exec())
        return notes;
    while (query.next()) {
        const QString local = query.value(1).toString();
        notes.append(local.isEmpty() ? query.value(0).toString() : local);
    }
    return notes;
}

int CProgTabs::setCurrentDevice(const DeviceUpdater* device)
{
    if (!device) {
        current = 0;
        updates.clear();
        return 0;
    }
    return setCurrentHardware(device->hardwareId());
}

int CProgTabs::setCurrentHardware(uint16_t hwId)
{
    if (hwId == current && current != 0)
        return 1;
    updates.clear();
    current = hwId;
    QSqlDatabase db = getDatabase();
    if (!db.isValid() || (!db.isOpen() && !db.open()))
        return failLoad();
    QStringList required{QStringLiteral("files")};
    {
        QSqlQuery tables(db);
        if (!tables.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = \"table\"")))
            return failLoad();
        while (tables.next())
            required.removeAll(tables.value(0).toString());
    }
    if (!required.isEmpty())
        return failLoad();
    QSqlQuery query(db);
    query.prepare(QStringLiteral("select sw_id, variant, name,desc_en as desc_default, desc_%1 as desc_locale,date "
                                 "from files where hw_id = ? order by variant asc, sw_id desc")
                      .arg(languageCode()));
    query.addBindValue(hwId);
    if (query.exec()) {
        while (query.next()) {
            DeviceUpdate u;
            u.hwId = hwId;
            u.version = uint16_t(query.value(0).toUInt());
            u.variant = query.value(1).toInt();
            u.name = query.value(2).toString();
            const QString local = query.value(4).toString();
            u.description = local.isEmpty() ? query.value(3).toString() : local;
            updates.append(u);
        }
    }
    return 1;
}

int CProgTabs::failLoad()
{
    {
        const QString name = getDatabaseName();
        if (QSqlDatabase::contains(name))
            QSqlDatabase::database(name, false).close();
    }
    if (databaseExists())
        deleteDatabase();
    current = 0;
    updates.clear();
    return 0;
}

QStringList CProgTabs::getAvailableUpdateStrings() const
{
    QStringList lines;
    for (int i = 0; i < updates.size(); i++)
        lines.append(tr("%1. %2 Version %3")
                         .arg(i + 1)
                         .arg(updates.at(i).name, TelemetryDataPackage::formatID(updates.at(i).version)));
    return lines;
}

const DeviceUpdate* CProgTabs::getUpdateAt(int index) const
{
    return index >= 0 && index < updates.size() ? &updates.at(index) : nullptr;
}

int CProgTabs::getData(int index, const char** data)
{
    *data = nullptr;
    if (index < 0 || index >= updates.size())
        return 0;
    DeviceUpdate& u = updates[index];
    if (u.data.isEmpty()) {
        QSqlDatabase db = getDatabase();
        if (!db.isValid() || (!db.isOpen() && !db.open()))
            return 0;
        QSqlQuery query(db);
        query.prepare(QStringLiteral("select data from files where hw_id = ? and variant = ? and sw_id = ?"));
        query.addBindValue(u.hwId);
        query.addBindValue(u.variant);
        query.addBindValue(u.version);
        if (!query.exec() || !query.next())
            return 0;
        u.data = query.value(0).toByteArray();
    }
    if (u.data.isEmpty())
        return 0;
    *data = u.data.constData();
    return int(u.data.size());
}
