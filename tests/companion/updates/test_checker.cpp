// The update checker against the stand-in server: the companion's own catalogues on both
// channels and the device database "updates.sqlite" (made with sqlite3), which replaces the
// local one only when its SHA-1 is right.
#include "updatesupport.h"

#include "updates/updatechecker.h"

#include <QMutex>
#include <QSignalSpy>
#include <QThread>
#include <QTest>

using namespace updtest;

namespace {

// The "meta" package comes first and has no version, so a reader must go on to "main" to find one.
QByteArray installerIndex(const QString& version)
{
    return QStringLiteral("<Updates><ApplicationName>KorvanStudio</ApplicationName><PackageUpdate><Name>meta</Name>"
                          "</PackageUpdate><PackageUpdate><Name>main</Name><Version>%1</Version></PackageUpdate></Updates>")
        .arg(version)
        .toUtf8();
}

// Builds a database with the sqlite3 tool and returns its bytes, ready to be served or hashed. The
// name must be new in the folder, since creating the table again would fail. Two rows give hw_id
// 100 with sw_id 0 and hw_id 101 with sw_id 1; another row count gives other contents and so
// another SHA-1.
QByteArray makeDatabase(const QString& folder, const QString& name, int rows)
{
    const QString path = QDir(folder).filePath(name);
    QString sql = QStringLiteral("create table files(hw_id int, variant int, sw_id int, name text, desc_en text, data blob);");
    for (int i = 0; i < rows; ++i)
        sql += QStringLiteral("insert into files values(%1, 0, %2, 'fw %2', 'notes', x'0102');").arg(100 + i).arg(i);
    // Starts as a failure, so a tool that never reports an exit code is not taken for a success.
    int code = -1;
    runTool(QStringLiteral(UPD_SQLITE3), {path, sql}, &code);
    EXPECT_EQ(code, 0);
    return readAll(path);
}

QByteArray deviceCatalogue(const QString& url, const QString& hash)
{
    // Both values are filled in by one arg call, so a percent sequence inside the address is not
    // mistaken for a place marker. The time is written without leading zeros, which the reader has
    // to accept.
    return QStringLiteral("<DevUpdate><date>2026-11-30 8:5:0</date><URL>%1</URL><Sha1>%2</Sha1></DevUpdate>").arg(url, hash).toUtf8();
}

// The lines written to Qt's logger, from any thread, while alive.
class WarningLog
{
public:
    // Only one log may be alive at a time: a second would store take() as its own previous
    // handler, and take() would then call itself.
    WarningLog()
    {
        {
            QMutexLocker lock(&mutex());
            lines().clear();
        }
        previous() = qInstallMessageHandler(&WarningLog::take);
    }
    ~WarningLog() { qInstallMessageHandler(previous()); }
    // Looks for a part of a line. It takes the lock because a test polls here while another thread
    // may be appending.
    bool has(const QString& text) const
    {
        QMutexLocker lock(&mutex());
        for (const QString& line : lines())
            if (line.contains(text))
                return true;
        return false;
    }

private:
    // Records the line, then passes it on so that normal output is kept. The lock covers only the
    // append, so a slow handler does not hold up other threads or has().
    static void take(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        {
            QMutexLocker lock(&mutex());
            lines().append(text);
        }
        if (previous() != nullptr)
            previous()(type, context, text);
    }
    // The mutex, the lines and the previous handler are function-local statics because Qt's
    // handler is a plain function, with no object through which take() could reach them.
    static QMutex& mutex()
    {
        static QMutex m;
        return m;
    }
    static QStringList& lines()
    {
        static QStringList all;
        return all;
    }
    static QtMessageHandler& previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
};

}  // namespace

// Starts a test with no local database and the development channel off. The tests create their
// checker as a local variable, so it is destroyed before the server it talks to.
class UpdateCheckerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Config::getInstance()->checkDev = false;
        // The path is the same for all tests here, so a database left by one would change what the
        // next finds to be current.
        QFile::remove(UpdateChecker::databasePath());
    }
    // Config outlives the fixture, so the setting is put back for whatever test runs next.
    void TearDown() override { Config::getInstance()->checkDev = false; }
    UpdateServer server;
    QTemporaryDir work;
};

TEST_F(UpdateCheckerTest, AddressesFollowTheServerSetting)
{
    EXPECT_EQ(UpdateChecker::getStudioUpdateUrl(), server.base() + QStringLiteral("/korvanstudio/linux_x64/Updates.xml"));
    EXPECT_EQ(UpdateChecker::getStudioDevUpdateUrl(), server.base() + QStringLiteral("/korvanstudiodev/linux_x64/Updates.xml"));
    EXPECT_EQ(UpdateChecker::getDevicesUpdateUrl(), server.base() + QStringLiteral("/files/update/Updates.xml"));
}

TEST_F(UpdateCheckerTest, CatalogueReaders)
{
    EXPECT_EQ(UpdateCheckerWorker::parseVersion(installerIndex(QStringLiteral("1.2.10"))), QStringLiteral("1.2.10"));
    // A package without a version and text that is not XML both give an empty string, which
    // callers have to read as "no version known".
    EXPECT_EQ(UpdateCheckerWorker::parseVersion("<Updates><PackageUpdate/></Updates>"), QString());
    EXPECT_EQ(UpdateCheckerWorker::parseVersion("not xml"), QString());
    const DeviceDefinitionInfo info = UpdateCheckerWorker::getDevInfo(deviceCatalogue(QStringLiteral("https://x/db"), QStringLiteral("ab")));
    EXPECT_TRUE(info.isValid());
    EXPECT_EQ(info.date, QDateTime(QDate(2026, 11, 30), QTime(8, 5, 0)));
    // With the tags in another letter case and a date without a time, the result is not valid.
    EXPECT_FALSE(UpdateCheckerWorker::getDevInfo("<a><Date>2026-11-30</Date><Url>u</Url><SHA1>s</SHA1></a>").isValid());
}

// As text "1.2.10" sorts before "1.2.3", which the next test treats as not newer, so this
// announcement depends on comparing the parts as numbers. It is also made by a silent check.
TEST_F(UpdateCheckerTest, ANewerReleaseIsAnnounced)
{
    server.put(QStringLiteral("/korvanstudio/linux_x64/Updates.xml"), installerIndex(QStringLiteral("1.2.10")));
    UpdateChecker checker;
    QSignalSpy found(&checker, &UpdateChecker::studioUpdateDetected);
    checker.checkForUpdates(true);
    ASSERT_TRUE(waitUntil([&] { return found.count() == 1; }));
    EXPECT_EQ(found.first().at(0).toString(), QStringLiteral("1.2.10"));
    EXPECT_FALSE(found.first().at(1).toBool());
}

TEST_F(UpdateCheckerTest, NothingNewerOnBothChannelsAndACurrentDatabase)
{
    Config::getInstance()->checkDev = true;
    server.put(QStringLiteral("/korvanstudio/linux_x64/Updates.xml"), installerIndex(QStringLiteral("1.2.3")));
    server.put(QStringLiteral("/korvanstudiodev/linux_x64/Updates.xml"), installerIndex(QStringLiteral("1.2.2")));
    const QByteArray db = makeDatabase(work.path(), QStringLiteral("db.sqlite"), 2);
    ASSERT_TRUE(writeBytes(UpdateChecker::databasePath(), db));
    // The hash is in capitals and must still match the local file. The database itself is not put
    // on the server, as a matching hash leaves nothing to fetch.
    server.put(QStringLiteral("/files/update/Updates.xml"), deviceCatalogue(server.url(QStringLiteral("/files/db.sqlite")), sha1(db).toUpper()));
    UpdateChecker checker;
    QSignalSpy notFound(&checker, &UpdateChecker::updateNotFound);
    QSignalSpy studio(&checker, &UpdateChecker::studioUpdateDetected);
    checker.checkForUpdates(false);
    ASSERT_TRUE(waitUntil([&] { return notFound.count() == 1; }));
    // True means the check worked and found nothing; a check that failed sends the same signal
    // with false.
    EXPECT_TRUE(notFound.first().at(0).toBool());
    EXPECT_EQ(studio.count(), 0);
    // Shows that the development channel was really asked; its older 1.2.2 would otherwise go
    // unnoticed either way.
    EXPECT_TRUE(server.requests().contains(QStringLiteral("/korvanstudiodev/linux_x64/Updates.xml")));
}

TEST_F(UpdateCheckerTest, ASilentCheckThatFailsSaysNothing)
{
    // Created before the checker, and so destroyed after it: the handler is in place for the
    // checker's whole life. Nothing is published on the server, so both downloads fail.
    WarningLog warnings;
    UpdateChecker checker;
    QSignalSpy notFound(&checker, &UpdateChecker::updateNotFound);
    QSignalSpy devices(&checker, &UpdateChecker::devicesUpdateDetected);
    checker.checkForUpdates(true);
    // A silent failure sends no signal to wait for, so the log lines mark the point where both
    // downloads have ended.
    ASSERT_TRUE(waitUntil([&] {
        return warnings.has(QStringLiteral("UpdateChecker: Error downloading Updates.xml"))
            && warnings.has(QStringLiteral("UpdateChecker: Error downloading DevUpdate.xml"));
    }));
    // One request for the release channel and one for the device catalogue: neither is repeated
    // after failing.
    EXPECT_EQ(server.requests().size(), 2);
    // Whatever the worker says about the failures it says in the slots that wrote those lines:
    // a call queued to its thread runs after them, and a call it queues back arrives after
    // anything they sent.
    QThread* workerThread = checker.findChild<QThread*>();
    ASSERT_NE(workerThread, nullptr);
    bool back = false;
    // Has no parent because an object with one cannot be moved to another thread. It must be moved
    // before the call is queued, so that the call runs in the worker's thread, and it is deleted
    // there too.
    auto* marker = new QObject;
    marker->moveToThread(workerThread);
    QMetaObject::invokeMethod(marker, [&checker, &back, marker] {
        // The checker lives in the test's thread, so the flag is written and read in that one
        // thread and needs no lock.
        QMetaObject::invokeMethod(&checker, [&back] { back = true; }, Qt::QueuedConnection);
        marker->deleteLater();
    }, Qt::QueuedConnection);
    ASSERT_TRUE(waitUntil([&] { return back; }));
    EXPECT_EQ(notFound.count(), 0);
    EXPECT_EQ(devices.count(), 0);
    // Asked for, the same failures are reported.
    checker.checkForUpdates(false);
    // The count was zero before this second check, so the one signal belongs to it.
    ASSERT_TRUE(waitUntil([&] { return notFound.count() == 1; }));
    EXPECT_FALSE(notFound.first().at(0).toBool());
}

// Follows the whole way from catalogue to file: the info that arrives with the signal is the one
// handed to the download. No companion index is published, so that part of the check fails without
// holding back the device announcement.
TEST_F(UpdateCheckerTest, TheDatabaseIsDownloadedAndVerifiedBeforeItIsUsed)
{
    const QByteArray db = makeDatabase(work.path(), QStringLiteral("new.sqlite"), 3);
    const QString dbUrl = server.put(QStringLiteral("/files/new.sqlite"), db);
    server.put(QStringLiteral("/files/update/Updates.xml"), deviceCatalogue(dbUrl, sha1(db)));
    UpdateChecker checker;
    QSignalSpy detected(&checker, &UpdateChecker::devicesUpdateDetected);
    QSignalSpy status(&checker, &UpdateChecker::downloadDeviceStatus);
    QSignalSpy finished(&checker, &UpdateChecker::deviceDownloadFinished);
    checker.checkForUpdates(true);
    ASSERT_TRUE(waitUntil([&] { return detected.count() == 1; }));
    const DeviceDefinitionInfo info = detected.first().at(0).value<DeviceDefinitionInfo>();
    EXPECT_EQ(info.url, QUrl(dbUrl));
    checker.downloadDeviceDefinition(info);
    // The transfer's progress reaches 100 % before the file is checked and put in place: the
    // database is read once the download says it has finished.
    ASSERT_TRUE(waitUntil([&] { return finished.count() == 1; }));
    EXPECT_EQ(status.last().at(0).toInt(), 100);
    EXPECT_EQ(sha1sum(UpdateChecker::databasePath()), sha1(db));
    // Opening the file with sqlite3 shows a readable database with the three rows made above;
    // trimmed() removes the line end the tool prints.
    EXPECT_EQ(runTool(QStringLiteral(UPD_SQLITE3), {UpdateChecker::databasePath(), QStringLiteral("select count(*) from files")}).trimmed(),
              QByteArray("3"));
}

// The info is filled in by hand, with the hash of the right bytes and an address under "/wrong",
// so the transfer can end while the comparison fails.
TEST_F(UpdateCheckerTest, WrongDatabaseBytesAreRetriedAndTheOldDatabaseStays)
{
    const QByteArray old = makeDatabase(work.path(), QStringLiteral("old.sqlite"), 1);
    ASSERT_TRUE(writeBytes(UpdateChecker::databasePath(), old));
    const QByteArray db = makeDatabase(work.path(), QStringLiteral("new.sqlite"), 4);
    server.put(QStringLiteral("/files/new.sqlite"), db);
    DeviceDefinitionInfo info;
    info.date = QDateTime::currentDateTime();
    info.url = QUrl(server.url(QStringLiteral("/wrong/files/new.sqlite")));
    info.sha1 = sha1(db);
    UpdateChecker checker;
    QSignalSpy status(&checker, &UpdateChecker::downloadDeviceStatus);
    QSignalSpy finished(&checker, &UpdateChecker::deviceDownloadFinished);
    checker.downloadDeviceDefinition(info);
    // Progress values may come before the failure, so only the latest status counts, and -1 is the
    // final one. The empty test comes first because last() needs an element.
    ASSERT_TRUE(waitUntil([&] { return !status.isEmpty() && status.last().at(0).toInt() == -1; }));
    // The first attempt and three retries, all made before -1 is reported.
    EXPECT_EQ(server.requests().count(QStringLiteral("/wrong/files/new.sqlite")), 4);
    // finished is kept for success; a failed download shows only in the status.
    EXPECT_EQ(finished.count(), 0);
    EXPECT_EQ(sha1sum(UpdateChecker::databasePath()), sha1(old));
    // The partial file beside the database must be gone after the last failed attempt.
    EXPECT_FALSE(QFile::exists(UpdateChecker::databasePath() + QStringLiteral(".jsdownload")));
}
