// A transmitter update catalogue on the stand-in server: the index "source.json" with its
// regions, one region update file with two updates and their files, the default apps list.
#pragma once

#include "updatesupport.h"

#include "transmitter/transmitterwatcher.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace updtest {

// Builds a small update catalogue as JSON and puts it on the test server together with the bytes
// it describes. A CatalogueFile goes through fileEntry, which stores its bytes and returns the
// JSON record. publishCatalogue gathers those records into the update files, then writes the index
// and the apps list around them. transmitterFor stands apart: it needs no server and makes the
// device record that such a catalogue is matched against.
struct CatalogueFile
{
    // Relative, with no leading slash, as it is appended to "/files/arvex/". Two files with the
    // same destination share one place on the server, so the first one's hash would no longer fit
    // what is served.
    QString destination;
    QByteArray bytes;
    // When empty, the entry has no "flags" key at all.
    QString flags;
    QString servedPrefix;  // "/wrong" for a file served with wrong bytes
};

// A transmitter record for the card: hardware 3866, version 5.6 build 100, COM row hw.
inline Device transmitterFor(const QString& root, int comHw = 0x21, bool fonts = false)
{
    TransmitterIdTable table;
    McuInfo com;
    std::memcpy(com.name, "COM", 3);
    // The default 0x21 is in neither region's "coms" list; 0x22 is the value that "AS" lists.
    com.hw = uint16_t(comHw);
    table.rows.append(com);
    table.loaded = true;
    // The UTF-8 copy of the root lives until the end of this statement, so its pointer is good for
    // the call only.
    return Transmitters::createTransmitter(98, Transmitters::nameForHardware(3866), 3866, 5, 6, 100, fonts, &table,
                                           root.toUtf8().constData());
}

inline QJsonObject fileEntry(UpdateServer& server, const CatalogueFile& f, const QJsonValue& ids)
{
    // The bytes are stored under the plain path, and the prefix goes into the address alone. With
    // "/wrong" the entry points to "/wrong/files/arvex/..." while hash and size still describe the
    // right bytes, so a download can be caught by its hash.
    const QString path = QStringLiteral("/files/arvex/") + f.destination;
    server.put(path, f.bytes);
    QJsonObject o{{QStringLiteral("url"), server.url(f.servedPrefix + path)},
                  {QStringLiteral("hash"), sha1(f.bytes)},
                  {QStringLiteral("size"), int(f.bytes.size())},
                  {QStringLiteral("destination"), f.destination},
                  {QStringLiteral("description"), QStringLiteral("About ") + f.destination},
                  {QStringLiteral("idUpdate"), ids}};
    if (!f.flags.isEmpty())
        o.insert(QStringLiteral("flags"), f.flags);
    return o;
}

// Publishes the catalogue: regions "AS" (claims COM hw 0x22) and "EU" (the default), each
// with its own update file; update 7 ("5.7") fits hardware 3866, update 8 fits 17 and 18.
inline void publishCatalogue(UpdateServer& server, const QList<CatalogueFile>& files, const QString& version = QStringLiteral("5.7"))
{
    // The lower-cased name and a fork's path must together give a folder written in the loop
    // below: "AS" with "und/updates.json" leads to "/files/update-arvex/v2/as/und/updates.json".
    auto region = [&](const QString& name) {
        return QJsonObject{{QStringLiteral("coms"), name == QLatin1String("AS") ? QJsonArray{0x22} : QJsonArray{}},
                           {QStringLiteral("location"), server.url(QStringLiteral("/files/update-arvex/v2/%1/").arg(name.toLower()))},
                           {QStringLiteral("forks"), QJsonArray{QJsonObject{{QStringLiteral("lang"), QStringLiteral("und")},
                                                                            {QStringLiteral("path"), QStringLiteral("und/updates.json")}},
                                                                QJsonObject{{QStringLiteral("lang"), QStringLiteral("jpn")},
                                                                            {QStringLiteral("path"), QStringLiteral("jpn/updates.json")}}}}};
    };
    const QJsonObject index{{QStringLiteral("regions"), QJsonObject{{QStringLiteral("AS"), region(QStringLiteral("AS"))},
                                                                    {QStringLiteral("EU"), region(QStringLiteral("EU"))}}}};
    server.put(QStringLiteral("/files/update-arvex/v2/source.json"), QJsonDocument(index).toJson());
    // Built once, so the four update files list the same entries and addresses. All of them carry
    // the id 7; updates 8 and 9 have no files.
    QJsonArray fileList;
    for (const CatalogueFile& f : files)
        fileList.append(fileEntry(server, f, QJsonArray{7}));
    // Both regions times both languages. The variant is part of update 7's name, as in "Arvex 5.7
    // (eu/und)", so a test can tell which update file was read.
    for (const char* variant : {"eu/und", "eu/jpn", "as/und", "as/jpn"}) {
        // The three updates differ in form on purpose of coverage: "hw" is a number or an array,
        // the date is ISO, mail style or no date at all, and update 8 has a name in German only.
        const QJsonArray general{
            QJsonObject{{QStringLiteral("id"), 7}, {QStringLiteral("hw"), 3866}, {QStringLiteral("update"), version},
                        {QStringLiteral("releaseDate"), QStringLiteral("2026-12-01T10:00:00")},
                        {QStringLiteral("name"), QJsonObject{{QStringLiteral("en"), QStringLiteral("Arvex %1 (%2)").arg(version, QLatin1String(variant))}}},
                        {QStringLiteral("description"), QJsonObject{{QStringLiteral("en"), QStringLiteral("notes.html")}}}},
            QJsonObject{{QStringLiteral("id"), 8}, {QStringLiteral("hw"), QJsonArray{17, 18}}, {QStringLiteral("update"), QStringLiteral("2.0")},
                        {QStringLiteral("releaseDate"), QStringLiteral("Tue, 01 Dec 2026 10:00:00 +0000")},
                        {QStringLiteral("name"), QJsonObject{{QStringLiteral("de"), QStringLiteral("Nur deutsch")}}}},
            QJsonObject{{QStringLiteral("id"), 9}, {QStringLiteral("hw"), 17}, {QStringLiteral("update"), QStringLiteral("2.1")},
                        {QStringLiteral("releaseDate"), QStringLiteral("sometime")},
                        {QStringLiteral("name"), QJsonObject{{QStringLiteral("en"), QStringLiteral("Other")}}}}};
        const QJsonObject update{{QStringLiteral("general"), general}, {QStringLiteral("files"), fileList}};
        server.put(QStringLiteral("/files/update-arvex/v2/%1/updates.json").arg(QLatin1String(variant)), QJsonDocument(update).toJson());
        // Update 7 names its description as plain "notes.html", so the page lies beside the
        // updates.json that mentions it.
        server.put(QStringLiteral("/files/update-arvex/v2/%1/notes.html").arg(QLatin1String(variant)),
                   "<html><body><h2>What is new</h2><p>Better things.</p></body></html>");
    }
    const QByteArray clock = "-- clock app\nreturn {}\n";
    // The app's file entry has a null "idUpdate", as it belongs to no update. fileEntry stores the
    // script at "/files/arvex/Apps/Clock.lua" after the catalogue's own files, so a catalogue file
    // with the destination "Apps/Clock.lua" would have its bytes replaced here.
    const QJsonObject apps{{QStringLiteral("applications"),
                            QJsonArray{QJsonObject{{QStringLiteral("id"), 3},
                                                   {QStringLiteral("name"), QJsonObject{{QStringLiteral("en"), QStringLiteral("Clock")}}},
                                                   {QStringLiteral("version"), QStringLiteral("1.1")},
                                                   {QStringLiteral("releaseDate"), QStringLiteral("2026-10-01")},
                                                   {QStringLiteral("author"), QStringLiteral("Korvan")},
                                                   {QStringLiteral("files"), QJsonArray{fileEntry(server, {QStringLiteral("Apps/Clock.lua"), clock, {}, {}}, QJsonValue())}}}}}};
    // AppsProject::publish writes to this same path by default; in a test that uses both, the
    // later call decides which list is served.
    server.put(QStringLiteral("/files/update-arvex/apps.json"), QJsonDocument(apps).toJson());
}

}  // namespace updtest
