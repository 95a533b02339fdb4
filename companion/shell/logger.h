// The application log: a plain text file that every run appends to.
#pragma once

#include <QFile>
#include <QString>

class Logger
{
public:
    explicit Logger(const QString& path);
    ~Logger();

    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    // Appends one line to the log of the global instance; does nothing when there is none
    // or its file is not open.
    static void log(const QString& tag, const QString& text);

    bool isOpen() const { return file.isOpen(); }

private:
    static QString timeStamp();
    void write(const QString& text);

    QFile file;
};

// The one instance of the process, set by main; null before and after.
extern Logger* logger;
