// A short glider log and the file helpers of the tests that start the program with it.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

// 47 seconds of a transmitter's voltage.
inline constexpr char kGliderFlight[] =
    "# Glider\n"
    "000000000;1234557890;0;Tx\n"
    "000000000;1234557890;1;Voltage;V\n"
    "1700000000;1234557890;1;1;2;830;2;1;1;120\n"
    "1700013000;1234557890;1;1;2;825;2;1;1;125\n"
    "1700047000;1234557890;1;1;2;810;2;1;1;130\n";

// Writes bytes to path, making its folder first.
inline bool writeTo(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

inline QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
