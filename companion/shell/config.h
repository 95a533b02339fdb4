// The companion's settings singleton: the user settings of "config.jsn" and the long-lived
// services of the program (serial thread and link, library database, network access).
#pragma once

#include <QByteArray>
#include <QDebug>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVersionNumber>

#include <functional>

class DatabaseManager;
class QLocale;
class QNetworkAccessManager;
class QStyle;
class QThread;
class SerialPortWrapper;

class Config : public QObject
{
public:
    struct GeoPoint
    {
        double latitude;
        double longitude;
    };

    explicit Config(QObject* parent);
    ~Config() override;

    static Config* getInstance();
    static QString configLocation();

    int load();
    static int save();
    // Opens the library; a damaged one is said before anything is written into it, and the
    // user keeps it as it is (read only) or starts a new one beside a copy of it.
    static bool initializeDb();
    enum class DamagedLibraryChoice { Keep, StartNew };
    // Asked instead of the window (path, what is wrong, where the copy would go); tests.
    std::function<DamagedLibraryChoice(const QString&, const QString&, const QString&)> damagedLibraryPrompt;
    // The library is a damaged file the user kept: it is only read.
    bool libraryReadOnly = false;
    // True (and the reason in *why, in the user's language) when nothing can be stored in the
    // library: every road that would write to it asks first.
    static bool libraryRefusesWrites(QString* why = nullptr);

    static DatabaseManager* getDatabase()
    {
        Config* config = getInstance();
        if (!config->dbReady)
            qCritical() << "Database not initialized!";
        return config->databaseManager;
    }

    QStringList availableThemes() const;
    static void setCurrentThemeIndex(unsigned long index);
    static const char* getCurrentThemeColor();

    static QString getLanguage();
    static QString getUpdatesDBLanguageCode(const QLocale& locale);

    static void setJoystick(const QString& guid);
    static void setSerialPort(const QString& name);
    static void detectJoysticks();
    static void setLastDir(const QString& path);
    static void setPngExportProperties(const QString& path, int width, int height);

    // Deletes the singleton so that the next getInstance starts afresh (tests); done anyway when
    // the application ends, while it still exists.
    static void resetInstance();

    QString configFilePath;
    QThread* serialThread;
    SerialPortWrapper* serialPort;
    DatabaseManager* databaseManager;
    QNetworkAccessManager* networkManager;
    QVersionNumber version;
    QString lastDir;
    QString exportDir;
    GeoPoint mapOrigin;
    QByteArray windowState;
    QByteArray windowGeometry;
    QString joystickGuid;
    QString pngExportPath;
    int pngExportWidth;
    int pngExportHeight;
    bool autoUpdate;
    int modelId;
    bool dbReady;
    bool loaded;
    QStyle* defaultStyle;
    bool checkDev;
    QList<QString> appSources;
    bool autoOpenTx;
    QString language;
    int themeIndex;
    // The map-tile services: address (scheme and host) and the user's API key of each.
    QString mapsGoogleUrl;
    QString mapsGoogleKey;
    QString mapsSeznamUrl;
    QString mapsSeznamKey;
    // The news feed's address; empty for the translatable default.
    QString newsFeedUrl;
    // The update server's base address (scheme and host): catalogues, device database, apps.
    QString updateServerUrl;
    // The testing channel's update catalogue (a text ending in "/Updates.xml").
    QString studioDevUpdateUrl;
    // Key of the enciphered device descriptions: 32 hex digits, empty for none. Never logged.
    QString descriptionKey;

private:
    void applyTheme(unsigned long index);
    void requestJoystick(const QString& guid);
    void requestSerialPort(const QString& name);
    void applyDescriptionKey();
};

// Byte count as "%.0f %s" in steps of 1000 (B, kB, MB, GB, TB). The text lives in one
// static buffer that the next call overwrites.
const char* sizeToHumanReadable(int bytes);
