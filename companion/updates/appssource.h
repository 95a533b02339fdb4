// An apps list on a web server: Lua applications for the transmitter with their files, read
// into LuaApp records whose file trees are rooted in the transmitter's "Apps" folder.
#pragma once

#include "updates/filetree.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QUrl>
#include <QVersionNumber>

#include <functional>
#include <optional>

class FileDownloader;

class LuaApp
{
public:
    LuaApp() { root.name = QStringLiteral("Apps"); }

    bool operator==(const LuaApp& other) const;
    // The first ".lc" or ".lua" file directly in root, in name order; null when none.
    const File* getMainFile() const;
    bool isInstalled(const QString& rootPath) const;
    static QList<File> getAllFilesPrivate(const Folder& folder);

    // The addresses of the description and the preview icon, resolved when asked; the icon's is
    // empty when the list gives none.
    QUrl description() const;
    QUrl previewIcon() const;
    // Keeps the addresses as the list gives them, to be resolved against base (the list's own);
    // no icon text for no icon.
    void setAddresses(const QUrl& base, const QString& description, const std::optional<QString>& icon);

    QString name;
    QString version;
    QString author;
    QDateTime releaseDate;
    QList<int> hw;
    QVersionNumber minfw;
    Folder root;

private:
    enum Address { DescriptionAddress, IconAddress, AddressCount };

    QUrl base;
    PackedTexts<AddressCount> addresses;
    bool hasIcon = false;
};
Q_DECLARE_METATYPE(LuaApp)

namespace JsonFileParser {
bool parseFile(const QJsonObject& object, File& file);
}

namespace CatalogueTexts {
// The per-language text of a catalogue object: the user's language, else "en".
QJsonValue localised(const QJsonValue& object);
// A catalogue time: ISO 8601, else RFC 2822; invalid otherwise.
QDateTime parseTime(const QString& text);
// Hardware codes: a number gives one, an array its numbers, anything else none.
QList<int> parseIds(const QJsonValue& value);
}

class AppsSource : public QObject
{
    Q_OBJECT
public:
    explicit AppsSource(const QUrl& url, QObject* parent = nullptr);

    bool reloadData();
    bool findAllApps(QList<LuaApp>* apps) const;
    bool findAppsByIds(const QList<int>& ids, QList<LuaApp>* apps) const;
    bool findAppWhereIds(const QList<int>* ids, QList<LuaApp>* apps) const;
    // Reads the list one application at a time, handing each (whose id is asked for) to take,
    // which may move it away; no list of all of them is made here. False as findAppWhereIds;
    // the applications handed over before a failing entry stay with take's owner.
    bool readApps(const QList<int>* ids, const std::function<void(LuaApp&)>& take) const;
    // The application of one list entry in app when its id is asked for (found set true);
    // false for an entry that is not a complete application.
    bool takeApp(const QJsonObject& entry, const QList<int>* ids, LuaApp* app, bool* found) const;

    // Frees the downloaded list once it has been read for good; the source stays loaded.
    void releaseData() { data = QByteArray(); }

    QUrl url;
    bool loaded = false;
    bool failed = false;
    QString lastError;

signals:
    void dataReady();
    void error(QString message);
    void finished();

public slots:
    void onAppDownloaderDataDownloaded();
    void onAppDownloaderFinished();

private:
    FileDownloader* downloader = nullptr;
    QByteArray data;
};
