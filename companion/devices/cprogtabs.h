// The device database "updates.sqlite": firmware images of bus devices with their release
// notes, read for the connected device's hardware.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#define DEV_UPDATE_FILE "updates.sqlite"

class DeviceUpdater;

struct DeviceUpdate
{
    uint16_t hwId = 0;
    uint16_t version = 0;
    int variant = 0;
    QString name;
    QString description;
    QByteArray data;
};

class CProgTabs
{
    Q_DECLARE_TR_FUNCTIONS(CProgTabs)
public:
    CProgTabs() = default;

    static QString getUpdFileLocation();
    static bool databaseExists();
    static QString getDatabaseName();
    static QSqlDatabase getDatabase();
    static bool deleteDatabase();
    static QStringList getDescriptionList(uint16_t hwId, int variant, uint16_t version);
    // The language code of the notes columns for the default locale.
    static QString languageCode();

    // Loads the catalogue of the device's hardware (none: empties it); 1 when loaded.
    int setCurrentDevice(const DeviceUpdater* device);
    int setCurrentHardware(uint16_t hwId);
    QStringList getAvailableUpdateStrings() const;
    const DeviceUpdate* getUpdateAt(int index) const;
    // The image of an entry, read from the database once; null and 0 when there is none.
    int getData(int index, const char** data);

    uint16_t currentHardware() const { return current; }
    int count() const { return int(updates.size()); }

private:
    int failLoad();

    QList<DeviceUpdate> updates;
    uint16_t current = 0;
};
