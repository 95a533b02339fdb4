// Helpers of the transmitter tests: a storage card seeded like corvina-sim's data folder with
// a model and a log written by the firmware's own code, the outside tools that check archives
// and the database, a library database of the test's own, and running a worker to its end.
#pragma once

#include "../shell/testsupport.h"
#include "../privatefolders.h"
#include "../testfiles.h"
#include "shell/config.h"
#include "shell/databasemanager.h"
#include "transmitter/fileworker.h"
#include "transmitter/transmitterwatcher.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <functional>
#include <memory>

namespace txtest {

struct ToolResult
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

inline ToolResult run(const QString& program, const QStringList& args, const QByteArray& input = QByteArray())
{
    QProcess p;
    p.start(program, args);
    if (!input.isEmpty())
        p.write(input);
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(60000)) << program.toStdString();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

using testfiles::filesBelow;
using testfiles::readAll;
using testfiles::waitUntil;
using testfiles::writeBytes;

// Starts the worker and serves the event loop until its thread has ended.
inline bool runToEnd(AbstractFileWorker* worker, int ms = 60000)
{
    QThread* thread = worker->getThread();
    worker->start();
    return waitUntil([thread] { return thread->isFinished(); }, ms);
}

// A storage card as corvina-sim seeds its data folder, with the firmware's own model file
// and telemetry log on it.
class Card
{
public:
    // A short path: the transmitter's record keeps its mount point in 31 bytes.
    Card() : dir(QStringLiteral("/tmp/kc-XXXXXX"))
    {
        EXPECT_TRUE(dir.isValid());
        root = dir.path() + QStringLiteral("/card");
        QDir().mkpath(root);
        copyTree(QStringLiteral(KORVAN_CORVINA_DATA), root);
        for (const char* folder : {"Config", "Model", "Log", "Apps", "Img", "Export", "Audio"})
            QDir(root).mkpath(QString::fromLatin1(folder));
    }

    // Saves a model with the firmware's writer; the file's path relative to the card.
    QString addModel(const QString& name)
    {
        const ToolResult r = run(QStringLiteral(FW_CARD), {QStringLiteral("model"), root, name});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QString file = QString::fromUtf8(r.out).trimmed();
        return file.isEmpty() ? QString() : QStringLiteral("Model/") + file;
    }
    // A telemetry log written by the firmware's log writer; its path relative to the card.
    QString addLog()
    {
        const ToolResult r = run(QStringLiteral(FW_WRITE_SAMPLE_LOG), {root});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        return QString::fromUtf8(r.out).trimmed();
    }
    // Whether the firmware sees a restore marker on the card.
    bool firmwareSeesMarker() const
    {
        const ToolResult r = run(QStringLiteral(FW_CARD), {QStringLiteral("marker"), root});
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        return r.out.trimmed() == "1";
    }
    QString path(const QString& relative) const { return QDir(root).filePath(relative); }

    QTemporaryDir dir;
    QString root;

private:
    static void copyTree(const QString& from, const QString& to)
    {
        QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString source = it.next();
            const QString target = QDir(to).filePath(QDir(from).relativeFilePath(source));
            QDir().mkpath(QFileInfo(target).absolutePath());
            QFile::copy(source, target);
        }
    }
};

// The record the watcher makes for a transmitter mounted at the card.
inline Device transmitterAt(const QString& root, uint16_t hw = 3866)
{
    TransmitterIdTable table;
    return Transmitters::createTransmitter(98, Transmitters::nameForHardware(hw), hw, 5, 6, 100, false, &table,
                                           root.toUtf8().constData());
}

// The firmware's reading of a log on a card: its name, sensors and points, one a line.
inline QStringList firmwareReading(const QString& card, const QString& log)
{
    const ToolResult r = run(QStringLiteral(FW_READ_LOG), {card, log});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    QStringList lines = QString::fromUtf8(r.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.removeIf([](const QString& line) { return line.startsWith(QStringLiteral("marker")); });
    return lines;
}

// A library database of the test's own.
class LibraryFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        library = std::make_unique<PrivateLibrary>();
        ASSERT_TRUE(library->open());
    }
    void TearDown() override { library.reset(); }
    static QString databasePath() { return Config::configLocation() + QStringLiteral("/data.sqlite"); }
    static QString sql(const QString& statement)
    {
        return QString::fromUtf8(run(QStringLiteral(TX_SQLITE3), {databasePath(), statement}).out).trimmed();
    }

    std::unique_ptr<PrivateLibrary> library;
};

// No temporary file of a backup or restore is left in the program's temporary folder.
inline QStringList temporaryLeftovers() { return QDir(QDir::tempPath()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot); }

}  // namespace txtest
