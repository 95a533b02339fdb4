// Helpers of the library tests: a fresh data folder with the library database per test, the
// database file read back through the sqlite3 shell, and NMEA files from the Python writer.
#pragma once

#include "../shell/testsupport.h"
#include "shell/config.h"
#include "shell/databasemanager.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace library {

// The answer of the sqlite3 shell to one statement on the program's "data.sqlite", rows
// separated by line feeds and columns by '|'.
inline QString sql(const QString& statement)
{
    // Sensor rows a log's open found are written after it: in the file first.
    if (DatabaseManager* db = Config::getInstance()->databaseManager)
        db->finishSensorWrites();
    QProcess shell;
    shell.start(QStringLiteral(LIBRARY_SQLITE3),
                {Config::configLocation() + QStringLiteral("/data.sqlite"), statement});
    shell.waitForFinished(15000);
    return QString::fromUtf8(shell.readAllStandardOutput()).trimmed();
}

// Runs a Python helper of the test folder; its standard output.
inline QByteArray python(const QString& script, const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(LIBRARY_PYTHON), QStringList{QStringLiteral(LIBRARY_TEST_DIR "/") + script} + args);
    p.waitForFinished(30000);
    return p.readAllStandardOutput();
}

// A data folder of its own, the settings singleton made afresh and the database opened.
class LibraryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        savedHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
        Config::resetInstance();
        QDir().mkpath(Config::configLocation());
        ASSERT_TRUE(Config::initializeDb());
        driver = std::make_unique<ModalDriver>();
    }
    void TearDown() override
    {
        driver.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Config::resetInstance();
        qputenv("XDG_DATA_HOME", savedHome);
    }

    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = files.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }
    // A model row as the library widget makes it; its id.
    static int addModel(const QString& name)
    {
        ModelData model;
        model.name = name;
        EXPECT_TRUE(Config::getDatabase()->addModel(model));
        return sql(QStringLiteral("select max(id) from models")).toInt();
    }
    // A model "Heli" with that many small logs; its id.
    static int addModelWithLogs(int count)
    {
        const int model = addModel(QStringLiteral("Heli"));
        sql(QStringLiteral("with recursive c(x) as (select 1 union all select x + 1 from c where x < %2) "
                           "insert into logs (modelId, filename, comment, lengthms, data) select %1, 'log' || x, '', 0, "
                           "randomblob(150) from c")
                .arg(model)
                .arg(count));
        return model;
    }
    bool boxShown(const QString& title, const QString& textPart) const
    {
        for (const ModalDriver::Box& box : driver->boxes)
            if (box.title == title && box.text.contains(textPart))
                return true;
        return false;
    }

    QTemporaryDir home;
    QTemporaryDir files;
    QByteArray savedHome;
    std::unique_ptr<ModalDriver> driver;
};

}  // namespace library
