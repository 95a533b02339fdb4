// Helpers of the firmware updater's tests: test images of packet records, a device database
// made with sqlite3, and what the scripted boot loader (data/bootloader_peer.py) logged.
#pragma once

#include "peerprocess.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <stdint.h>

// The hardware id that the scripted boot loader reports.
constexpr uint16_t kUpdHw = 0x0321;

// One packet record of a test image: the boot loader peer reads its payload's own length.
inline QByteArray updRecord(int type, const QByteArray& data)
{
    const char digit = type == 3 ? '6' : type == 5 ? '5' : '8';
    QByteArray payload;
    payload.append(char(0xC0));
    payload.append(char(3 + data.size()));
    payload.append(digit);
    payload.append(data);
    QByteArray record;
    record.append(char(((payload.size() >> 8) << 4) | type));
    record.append(char(payload.size() & 0xFF));
    return record + payload;
}

inline QByteArray updImage(int packets)
{
    QByteArray image(16, 'H');
    for (int i = 0; i < packets; i++)
        image += updRecord(i % 2 ? 3 : 1, QByteArray(20 + i, char('a' + i)));
    return image;
}

// Runs sqlite3 with the statements on the database file; true when it succeeded.
inline bool updSqlite(const QString& file, const QString& sql)
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {file});
    if (!p.waitForStarted(5000))
        return false;
    p.write(sql.toUtf8());
    p.closeWriteChannel();
    return p.waitForFinished(10000) && p.exitCode() == 0;
}

// The table of a device database with four entries: three for the boot loader's hardware
// (two versions and a second variant), the first two carrying `image`, and one for another.
inline QString updDatabaseSql(const QByteArray& image)
{
    return QStringLiteral(
               "CREATE TABLE files (hw_id INTEGER, variant INTEGER, sw_id INTEGER, name TEXT, desc_en TEXT, "
               "desc_cz TEXT, desc_fr TEXT, desc_de TEXT, date TEXT, data BLOB);"
               "INSERT INTO files VALUES (801, 0, 260, 'Servo', 'Servo 1.04', '', '', 'Servo 1.04 de', '2024-01-01', X'%1');"
               "INSERT INTO files VALUES (801, 0, 261, 'Servo', 'Servo 1.05', '', '', '', '2024-02-01', X'%1');"
               "INSERT INTO files VALUES (801, 1, 256, 'Servo HV', 'HV 1.00', '', '', '', '2024-03-01', X'00');"
               "INSERT INTO files VALUES (802, 0, 256, 'Gyro', 'Gyro', '', '', '', '2024-03-01', X'00');")
        .arg(QString::fromLatin1(image.toHex()));
}

// The data packets that the boot loader received, one hex line each, in order.
inline QStringList updPeerPackets(const QString& log)
{
    QFile f(log);
    QStringList out;
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray& line : f.readAll().split('\n'))
            if (!line.isEmpty() && line != "connect")
                out.append(QString::fromLatin1(line));
    return out;
}

// The payloads of an image's packet records, one hex line each: what must reach the device.
inline QStringList updImagePackets(const QByteArray& img)
{
    QStringList out;
    for (int at = 16; at + 2 <= img.size() && img[at] != 0;) {
        const int length = ((uint8_t(img[at]) >> 4) << 8) | uint8_t(img[at + 1]);
        out.append(QString::fromLatin1(img.mid(at + 2, length).toHex()));
        at += 2 + length;
    }
    return out;
}

// Starts the scripted boot loader in the mode on the pair's peer end; it logs to `log`.
inline bool updStartBootLoader(QProcess& peer, const PtyPair& pty, const char* mode, const QString& log)
{
    // The peer tells when its end is open (python3 may take long to start on a loaded machine).
    return startScriptPeer(peer, "bootloader_peer.py", {pty.peer, QString::fromLatin1(mode), log}) &&
           peerLine(peer, 120000) == "ready";
}
