/*
 * Keeps the application's settings in one Config object, which reads them from a JSON file when it
 * is first needed and writes them back on save(). The first getInstance() call creates the object,
 * starts the serial thread and then loads the file; save() and the setters work on that same
 * object. Joystick and port requests are queued to the SerialPortWrapper living in the serial
 * thread, so they return before they take effect. The library database is opened separately by
 * initializeDb(), which remembers its success in dbReady.
 */
#include "config.h"

#include "desktop/savefile.h"

#include "atomicfile.h"
#include "databasemanager.h"
#include "devices/bteadeviceproxy.h"
#include "fwdata/json.h"
#include "jsonutil.h"
#include "logger.h"
#include "devices/serialportwrapper.h"

#include <QApplication>
#include <QDateTime>
#include <QMessageBox>
#include <QPushButton>
#include <QBuffer>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QReadLocker>
#include <QSerialPortInfo>
#include <QStandardPaths>
#include <QThread>

#include <cstdio>

namespace {

// Null before the first getInstance() and again after destruction; a later getInstance() would
// build a new object.
Config* instance = nullptr;

struct Theme
{
    const char* name;
    const char* styleSheet;
    const char* color;
};

// The position in this table is what the "Theme" setting stores, so reordering the entries changes
// what saved files select. The names are only marked for translation here; availableThemes()
// translates them.
const Theme THEMES[] = {
    {QT_TRANSLATE_NOOP("Config", "Red"), ":/Data/Resources/Style_red.css", "#DDff4248"},
    {QT_TRANSLATE_NOOP("Config", "Blue"), ":/Data/Resources/Style_blue.css", "#DD4F6CAB"},
};
constexpr unsigned long kThemeCount = sizeof(THEMES) / sizeof(THEMES[0]);

// save() writes this text, while load() puts the file's own "Version" into version, which thus
// tells what last saved the settings.
const char* const kVersionText = "1.2.3";

}  // namespace

// The values set here stand until load() finds a key that replaces them. The serial port gets no
// parent because Qt does not move an object with a parent to another thread.
Config::Config(QObject* parent)
    : QObject(parent)
    , configFilePath(QDir::toNativeSeparators(configLocation() + QStringLiteral("/config.jsn")))
    , serialThread(new QThread(this))
    , serialPort(new SerialPortWrapper())
    , databaseManager(new DatabaseManager(this))
    , networkManager(new QNetworkAccessManager(this))
    , exportDir(configLocation() + QStringLiteral("/Export"))
    , mapOrigin{60.0, -11.0}
    , pngExportWidth(640)
    , pngExportHeight(480)
    , autoUpdate(true)
    , modelId(0)
    , dbReady(false)
    , loaded(false)
    , defaultStyle(nullptr)
    , checkDev(false)
    , autoOpenTx(true)
    , themeIndex(0)
    , mapsGoogleUrl(QStringLiteral("https://tile.googleapis.com"))
    , mapsSeznamUrl(QStringLiteral("https://api.mapy.cz"))
    , updateServerUrl(QStringLiteral("https://update.korvan-models.com"))
    , studioDevUpdateUrl(QStringLiteral("https://update.korvan-models.com/studio/testing/Updates.xml"))
{
    serialPort->moveToThread(serialThread);
    // The port already belongs to the serial thread at this point, so start() runs there.
    connect(serialThread, SIGNAL(started()), serialPort, SLOT(start()));
    // The port is deleted in its own thread as that thread ends, not by this object's destructor.
    connect(serialThread, SIGNAL(finished()), serialPort, SLOT(deleteLater()));
    serialThread->start(QThread::HighPriority);
}

Config::~Config()
{
    // A terminal-device exchange in progress ends at once instead of running its retries.
    serialThread->requestInterruption();
    serialThread->quit();
    // Forced termination can stop the thread at any point, so it comes only after 30 seconds of
    // waiting.
    if (!serialThread->wait(QDeadlineTimer(30000, Qt::CoarseTimer))) {
        qCritical() << "Terminating serial thread by force!!!";
        serialThread->terminate();
    }
    // Returns at once if the thread has ended; after a forced termination it allows one more
    // second.
    if (!serialThread->wait(1000))
        qCritical() << "Serial thread still running!!!";
    // Deletion also comes through deleteLater(), so the pointer is cleared here to keep
    // resetInstance() from deleting the object twice.
    if (instance == this)
        instance = nullptr;
}

Config* Config::getInstance()
{
    // The application object must exist by now: it becomes the parent, and its aboutToQuit signal
    // triggers the deletion. No lock guards the creation.
    if (instance == nullptr) {
        instance = new Config(QCoreApplication::instance());
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, instance,
                &QObject::deleteLater);
        // An application that ends without quitting (a benchmark, a tool) deletes its children
        // only once it is gone: the serial thread's timers would then run without it.
        qAddPostRoutine(&Config::resetInstance);
        // instance is set before loading, so a getInstance() call made meanwhile finds this object
        // instead of creating another.
        instance->load();
    }
    return instance;
}

void Config::resetInstance()
{
    // Does nothing when the object went away at aboutToQuit, since its destructor has cleared the
    // pointer.
    delete instance;
    instance = nullptr;
}

QString Config::configLocation()
{
    // Qt builds this path from the organization and application names, so they must be set before
    // the first use.
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

// Returns 0 when the settings were read, and 19 when the file is missing, does not parse or has no
// object at its root. Only success sets loaded.
int Config::load()
{
    // Saves killed before their rename leave temporary files beside the settings.
    desktop::removeSaveLeftovers(configFilePath, true);
    if (!QFile::exists(configFilePath)) {
        // A first start has no settings but still needs a style sheet.
        applyTheme(0);
        return 19;
    }

    QFile file(configFilePath);
    // The tree belongs to this local, so the pointers found below end with the function; what is
    // kept is converted first.
    Json json;
    if (json.Parse(ReadChunk, nullptr, &file, nullptr) != 0)
        return 19;
    Vector<JsonKeyValue*>* root = json.getRoot().getObject();
    if (root == nullptr)
        return 19;

    const String* text = Json::findString("Version", root);
    version = text ? QVersionNumber::fromString(jsonutil::text(text)) : QVersionNumber(0, 0, 0);
    text = Json::findString("Opendir", root);
    lastDir = text ? jsonutil::text(text) : QString();
    text = Json::findString("Exportdir", root);
    exportDir = text ? jsonutil::text(text) : configLocation() + QStringLiteral("/Export");
    text = Json::findString("Bmp-Export-Path", root);
    pngExportPath = text ? jsonutil::text(text) : QString();

    // A missing width keeps the default of 640, and a small one is raised: 50 becomes 200.
    if (const int* value = Json::findInt("Bmp-Export-Width", root))
        pngExportWidth = qMax(*value, 200);
    if (const int* value = Json::findInt("Bmp-Export-Height", root))
        pngExportHeight = qMax(*value, 150);
    if (const int* value = Json::findInt("Model-ID", root))
        modelId = *value;
    if (const int* value = Json::findInt("AutoUpdate", root))
        autoUpdate = *value != 0;
    if (const int* value = Json::findInt("CheckDev", root))
        checkDev = *value != 0;

    text = Json::findString("Win-State", root);
    windowState = text ? jsonutil::bytes(text) : QByteArray();
    text = Json::findString("Win-Size", root);
    windowGeometry = text ? jsonutil::bytes(text) : QByteArray();
    text = Json::findString("Joy-GUID", root);
    // requestJoystick() compares with the current GUID, still empty at this point, so a file
    // without a joystick queues nothing.
    requestJoystick(text ? jsonutil::text(text) : QString());

    text = Json::findString("Port", root);
    if (text) {
        const QString port = jsonutil::text(text);
        // A port the system does not list at the moment is not requested, for example one whose
        // adapter is unplugged.
        if (!port.isEmpty() && !QSerialPortInfo(port).isNull())
            requestSerialPort(port);
    }

    if (Vector<JsonValue*>* sources = Json::findArray("AppSources", root)) {
        for (int i = 0; i < int(sources->count()); ++i) {
            const String* source = Json::findString(i, sources);
            // The first entry that is not a string ends the list; those before it are kept.
            if (source == nullptr)
                break;
            appSources.append(jsonutil::text(source));
        }
    }

    if (const int* value = Json::findInt("AutoOpenTx", root))
        autoOpenTx = *value != 0;
    text = Json::findString("Language", root);
    if (text)
        language = jsonutil::text(text);
    // A missing key leaves the present value alone, so the default URLs survive, unlike lastDir
    // above, which is emptied.
    auto setting = [root](const char* key, QString& value) {
        if (const String* found = Json::findString(key, root))
            value = jsonutil::text(found);
    };
    setting("Maps-Google-Url", mapsGoogleUrl);
    setting("Maps-Google-Key", mapsGoogleKey);
    setting("Maps-Seznam-Url", mapsSeznamUrl);
    setting("Maps-Seznam-Key", mapsSeznamKey);
    setting("News-Url", newsFeedUrl);
    setting("Update-Url", updateServerUrl);
    setting("Description-Key", descriptionKey);
    // Has to follow the reading of "Description-Key", whose text it converts.
    applyDescriptionKey();
    const int* theme = Json::findInt("Theme", root);
    // The cast through unsigned makes a negative number large: -1 becomes 4294967295, which
    // applyTheme() ignores as out of range.
    applyTheme(theme ? static_cast<unsigned long>(static_cast<unsigned>(*theme)) : 0);

    loaded = true;
    return 0;
}

int Config::save()
{
    Config* config = getInstance();

    QString port;
    {
        SerialParameters* parameters = config->serialPort->getParameters();
        // The lock covers only the copy of the name and is released at the end of this block,
        // before the slower file work.
        QReadLocker locker(&parameters->lock);
        port = parameters->portName;
    }

    QByteArray bytes;
    // The text is built in memory, so a writer error shows before the file on disk is touched.
    QBuffer buffer(&bytes);
    Json json;
    // Results are not checked call by call: the first error sticks in json and closeFile() returns
    // it.
    json.openFile(WriteBuffer, &buffer);
    json.openObject();
    jsonutil::writeString(json, "Version", kVersionText);
    jsonutil::writeString(json, "Opendir", config->lastDir.toUtf8());
    jsonutil::writeString(json, "Exportdir", config->exportDir.toUtf8());
    jsonutil::writeString(json, "Port", port.toUtf8());
    jsonutil::writeString(json, "Win-State", config->windowState);
    jsonutil::writeString(json, "Win-Size", config->windowGeometry);
    jsonutil::writeString(json, "Joy-GUID", config->joystickGuid.toUtf8());
    jsonutil::writeString(json, "Bmp-Export-Path", config->pngExportPath.toUtf8());
    jsonutil::writeInt(json, "Bmp-Export-Width", config->pngExportWidth);
    jsonutil::writeInt(json, "Bmp-Export-Height", config->pngExportHeight);
    jsonutil::writeInt(json, "AutoUpdate", config->autoUpdate ? 1 : 0);
    jsonutil::writeInt(json, "Model-ID", config->modelId);
    jsonutil::writeInt(json, "CheckDev", config->checkDev ? 1 : 0);
    if (!config->appSources.isEmpty()) {
        // Key and array are separate levels, so the array must be closed before the key.
        json.openObjectVar("AppSources");
        json.openArray();
        for (const QString& source : std::as_const(config->appSources))
            json.addString(source.toUtf8().constData());
        json.closeArray();
        json.closeObjectVar();
    }
    jsonutil::writeInt(json, "AutoOpenTx", config->autoOpenTx ? 1 : 0);
    jsonutil::writeString(json, "Language", config->language.toUtf8());
    jsonutil::writeInt(json, "Theme", config->themeIndex);
    jsonutil::writeString(json, "Maps-Google-Url", config->mapsGoogleUrl.toUtf8());
    jsonutil::writeString(json, "Maps-Google-Key", config->mapsGoogleKey.toUtf8());
    jsonutil::writeString(json, "Maps-Seznam-Url", config->mapsSeznamUrl.toUtf8());
    jsonutil::writeString(json, "Maps-Seznam-Key", config->mapsSeznamKey.toUtf8());
    // An empty address is left out, and load() then keeps its default.
    if (!config->newsFeedUrl.isEmpty())
        jsonutil::writeString(json, "News-Url", config->newsFeedUrl.toUtf8());
    jsonutil::writeString(json, "Update-Url", config->updateServerUrl.toUtf8());
    if (!config->descriptionKey.isEmpty())
        jsonutil::writeString(json, "Description-Key", config->descriptionKey.toUtf8());
    json.closeObject();
    if (json.closeFile() != 0)
        return 19;

    // The old file stays intact unless the new one was written completely.
    return writeFileAtomically(config->configFilePath, bytes) ? 0 : 19;
}

namespace {

// Asks what to do with a damaged library before anything is written into it.
Config::DamagedLibraryChoice askAboutDamagedLibrary(const QString& path, const QString& problem, const QString& copy)
{
    // The problem text is escaped before its line feeds become <br>, or the tags would be escaped
    // too. All three texts go into one arg() call, so a %1 inside a path is not replaced.
    QMessageBox box(QMessageBox::Critical, QCoreApplication::translate("Config", "Damaged library"),
                    QCoreApplication::translate(
                        "Config",
                        "<b>The library of models and logs is damaged</b><br>%1<br><br>File: %2<br><br>"
                        "Nothing has been written into it. Keep it as it is (it is only read, and nothing "
                        "can be stored in the library), or start a new, empty library; the damaged file is "
                        "then kept beside it as \"%3\".")
                        .arg(problem.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")),
                             QDir::toNativeSeparators(path).toHtmlEscaped(), QFileInfo(copy).fileName().toHtmlEscaped()));
    QAbstractButton* keep = box.addButton(QCoreApplication::translate("Config", "Keep it as it is"), QMessageBox::RejectRole);
    box.addButton(QCoreApplication::translate("Config", "Start a new library"), QMessageBox::AcceptRole);
    box.setEscapeButton(keep);
    // Enter and Escape both lead to keeping the file; a new library needs a deliberate click.
    box.setDefaultButton(static_cast<QPushButton*>(keep));
    box.exec();
    // A box closed without any button counts as keeping the file.
    return box.clickedButton() == keep || box.clickedButton() == nullptr ? Config::DamagedLibraryChoice::Keep
                                                                          : Config::DamagedLibraryChoice::StartNew;
}

}  // namespace

bool Config::libraryRefusesWrites(QString* why)
{
    // The flag is set by initializeDb(), so before that call the answer is false. why may be null
    // and is left alone when writes are allowed.
    if (!getInstance()->libraryReadOnly)
        return false;
    if (why)
        *why = QCoreApplication::translate(
            "Config", "The library is damaged and only read: nothing can be stored in it, changed or deleted.");
    return true;
}

bool Config::initializeDb()
{
    Config* config = getInstance();
    // Success is remembered and later calls return at once; after a failure the next call tries
    // again.
    if (!config->dbReady) {
        const QString path = QDir::toNativeSeparators(configLocation() + QStringLiteral("/data.sqlite"));
        DatabaseManager* manager = config->databaseManager;
        bool opened = manager->openDB(path);
        // A damaged file would open as an empty library and take new logs: checked first.
        const QString problem = opened ? manager->integrityProblem() : QString();
        if (!problem.isEmpty()) {
            Logger::log(QStringLiteral("System"), QStringLiteral("Damaged library %1: %2").arg(path, problem));
            // The name is fixed before the question, so the dialog shows the very name the rename
            // uses. The time in it keeps copies from different seconds apart.
            const QString copy =
                path + QStringLiteral(".damaged-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
            // A prompt that has been set replaces the message box, so the choice can be made
            // without a window.
            const DamagedLibraryChoice choice =
                config->damagedLibraryPrompt ? config->damagedLibraryPrompt(path, problem, copy)
                                             : askAboutDamagedLibrary(path, problem, copy);
            // The file must not be open while it is renamed, which Windows refuses, nor while it
            // is opened again for reading only.
            manager->closeDB();
            if (choice == DamagedLibraryChoice::StartNew) {
                // The damaged file (and the journal that belongs to it) moves aside whole.
                opened = QFile::rename(path, copy);
                // A journal left under the old name would be taken by SQLite as belonging to the
                // new library.
                if (opened && QFile::exists(path + QStringLiteral("-journal")))
                    QFile::rename(path + QStringLiteral("-journal"), copy + QStringLiteral("-journal"));
                // After a failed rename the damaged file is still at path, so it is not opened for
                // writing.
                opened = opened && manager->openDB(path);
            } else {
                opened = manager->openDB(path, true);
                config->libraryReadOnly = true;
            }
        }
        const bool initialised = manager->initializeDB();
        config->dbReady = opened && initialised;
    }
    return config->dbReady;
}

// The order is that of THEMES, so a position in this list is a valid index for
// setCurrentThemeIndex(). Names follow the translation installed at the time of the call.
QStringList Config::availableThemes() const
{
    QStringList names;
    for (const Theme& theme : THEMES)
        names << QCoreApplication::translate("Config", theme.name);
    return names;
}

void Config::setCurrentThemeIndex(unsigned long index)
{
    getInstance()->applyTheme(index);
}

void Config::applyTheme(unsigned long index)
{
    // An unknown index leaves the present theme in place.
    if (index >= kThemeCount)
        return;
    themeIndex = int(index);
    QFile file(QString::fromLatin1(THEMES[index].styleSheet));
    if (!file.open(QIODevice::ReadOnly))
        return;
    // The cast gives null in a program without widgets, where there is no style sheet to set.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        app->setStyleSheet(QString::fromUtf8(file.readAll()));
}

const char* Config::getCurrentThemeColor()
{
    // No range check is needed: themeIndex starts at 0 and applyTheme() stores only indexes within
    // the table.
    return THEMES[getInstance()->themeIndex].color;
}

QString Config::getLanguage()
{
    const QString code = QLocale().name().left(2);
    // The locale name starts with the language, so "cs_CZ" is cut to "cs" and becomes "cz";
    // "de_DE" gives "de".
    return code == QLatin1String("cs") ? QStringLiteral("cz") : code;
}

QString Config::getUpdatesDBLanguageCode(const QLocale& locale)
{
    const QString code = locale.name().left(2);
    if (code == QLatin1String("cs"))
        return QStringLiteral("cz");
    if (code == QLatin1String("fr") || code == QLatin1String("de"))
        return code;
    // Languages other than these three fall back to English: "de_AT" gives "de", "pl_PL" gives
    // "en".
    return QStringLiteral("en");
}

void Config::applyDescriptionKey()
{
    const std::optional<BteaKey> key = bteaKeyFromHex(descriptionKey);
    // An empty text means that no key was set and is no reason for a warning.
    if (!descriptionKey.isEmpty() && !key)
        qWarning() << "Description key ignored: it must be 32 hexadecimal digits";
    BTEA_SetKey(key);
}

void Config::setJoystick(const QString& guid)
{
    getInstance()->requestJoystick(guid);
}

void Config::requestJoystick(const QString& guid)
{
    if (guid == joystickGuid)
        return;
    joystickGuid = guid;
    // The slot is found by its name at run time, so renaming setJoystick in SerialPortWrapper
    // would still compile but break this call. Queuing makes it run in the serial thread.
    QMetaObject::invokeMethod(serialPort, "setJoystick", Qt::QueuedConnection, Q_ARG(QString, guid));
}

void Config::setSerialPort(const QString& name)
{
    getInstance()->requestSerialPort(name);
}

// Nothing is stored here; save() reads the port name back from the wrapper's parameters.
void Config::requestSerialPort(const QString& name)
{
    QMetaObject::invokeMethod(serialPort, "setSerialPort", Qt::QueuedConnection, Q_ARG(QString, name));
}

void Config::detectJoysticks()
{
    QMetaObject::invokeMethod(getInstance()->serialPort, "detectJoysticks", Qt::QueuedConnection);
}

void Config::setLastDir(const QString& path)
{
    const QFileInfo info(path);
    // A path that is not an existing folder is cut to its parent: "/logs/a.txt" gives "/logs".
    getInstance()->lastDir = info.isDir() ? path : info.absolutePath();
}

// The minimums are applied by load(), not here: a width of 100 is used now and comes back as 200
// after a restart.
void Config::setPngExportProperties(const QString& path, int width, int height)
{
    Config* config = getInstance();
    config->pngExportPath = path;
    config->pngExportWidth = width;
    config->pngExportHeight = height;
}

const char* sizeToHumanReadable(int bytes)
{
    static const char* const units[] = {"B", "kB", "MB", "GB", "TB"};
    // One static buffer serves all calls, so the text must be used or copied before the next call,
    // and only one thread may call this.
    static char text[32];
    double number = bytes;
    int unit = 0;
    // 1000 itself stays "1000 B". 1234567 is divided twice to 1.23 and gives "1 MB". Negative
    // numbers are not divided and stay in bytes.
    if (bytes > 1000) {
        while (number > 1000 && unit < 4) {
            number /= 1000;
            ++unit;
        }
    }
    std::snprintf(text, sizeof(text), "%.0f %s", number, units[unit]);
    return text;
}
