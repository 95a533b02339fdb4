/*
 * Opens the log for appending and marks the start of a run with a three-line banner; the
 * destructor adds the exit line. The static log() goes through the global pointer, so it writes
 * only while that is set, whereas the banner and exit line call write() on the object itself.
 */
#include "logger.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

Logger* logger = nullptr;

namespace {
constexpr int kBannerWidth = 80;
}

Logger::Logger(const QString& path)
    : file(path)
{
    // On the very first start the data folder does not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!file.open(QIODevice::Append | QIODevice::Text))
        return;

    const QString rule(kBannerWidth, QLatin1Char('#'));
    QString middle = QLatin1Char('#') + QString(kBannerWidth - 2, QLatin1Char(' ')) + QLatin1Char('#');
    const QString stamp = timeStamp();
    // Overwrites as many spaces as the stamp is long, so the row keeps its width: the 21
    // characters take positions 2 to 22 of 80, and the closing # stays in line.
    middle.replace(2, stamp.size(), stamp);
    write(rule + QLatin1Char('\n') + middle + QLatin1Char('\n') + rule + QLatin1Char('\n'));
}

Logger::~Logger()
{
    if (!file.isOpen())
        return;
    write(timeStamp() + QStringLiteral(" ... ")
          + QCoreApplication::translate("Logger", "Application exit") + QStringLiteral("\n\n\n"));
    file.close();
}

void Logger::log(const QString& tag, const QString& text)
{
    if (logger == nullptr || !logger->file.isOpen())
        return;
    QString line = timeStamp();
    if (!tag.isEmpty())
        line += QStringLiteral(" | ") + tag;
    line += QStringLiteral(" ... ") + text + QLatin1Char('\n');
    logger->write(line);
}

QString Logger::timeStamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy | hh:mm:ss"));
}

void Logger::write(const QString& text)
{
    // A stream for this one write, flushed when it goes out of scope.
    QTextStream stream(&file);
    stream << text;
}
