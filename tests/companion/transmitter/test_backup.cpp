// Backups of a card seeded like the emulator's data folder: the archive passes unzip -t, its
// entries are the selected paths and inflate to the card's bytes, stored backups hold what
// they claim, failed saves keep the previous file and no temporary file stays behind.
#include "cardsupport.h"

#include "transmitter/backupworker.h"

#include <QSignalSpy>

#include <sys/resource.h>
#include <signal.h>

namespace {

// The selection as the backup page makes it: each folder before its contents.
QStringList selectTree(const QString& path)
{
    // Depth first: a folder's path goes in before the recursion adds what lies below it, so the
    // seeded script gives Apps, Apps/Tool, Apps/Tool/main.lua in that order. The zip test compares
    // its entry names with this list in order, so the sorting by name with folders first is part
    // of what it expects.
    QStringList result;
    const QFileInfoList entries =
        QDir(path).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name | QDir::DirsFirst);
    for (const QFileInfo& entry : entries) {
        result.append(entry.absoluteFilePath());
        if (entry.isDir())
            result.append(selectTree(entry.absoluteFilePath()));
    }
    return result;
}

// What one run reported through the worker's signals. The fields start empty and stay so when a
// signal does not come: `stored` and `fileList` are filled by a database request, and `finished`
// stays false when a run is aborted or fails.
struct BackupRun
{
    QList<QPair<int, QString>> errors;
    QStringList processed;
    QStringList fileList;
    QByteArray stored;
    bool finished = false;
};

// Runs a backup; errors are answered with `answer` (Retry, Continue or Abort).
BackupRun backUp(const QString& root, const QStringList& paths, const BackupInfo& info,
                 void (AbstractFileWorker::*answer)() = &AbstractFileWorker::Continue)
{
    BackupRun out;
    // The third argument is an archive path in the temporary folder, while a file backup is looked
    // for at info.filePath. The tests therefore check both places: the target for the result and
    // the temporary folder for leftovers.
    auto* worker = new BackupWorker(root, paths, QDir(QDir::tempPath()).filePath(QStringLiteral("Korvan-Avrel_5.6.zip")), info);
    // A direct connection runs this slot inside the emit, so the answer is given before the worker
    // gets on to its wait. A Fatal error is recorded but gets no answer, so a worker that waited
    // after one would not be released from here.
    QObject::connect(worker, &BackupWorker::error, worker, [&out, worker, answer](BackupWorker::ErrorType e, QString m) {
        out.errors.append({int(e), m});
        if (e == BackupWorker::FileError)
            (worker->*answer)();
    }, Qt::DirectConnection);
    QObject::connect(worker, &AbstractFileWorker::processedFile, worker, [&out](QString f) { out.processed.append(f); },
                     Qt::DirectConnection);
    // The request is just caught here and nothing reaches the library. A test that wants a stored
    // backup passes the list and bytes to insertBackup itself.
    QObject::connect(worker, &BackupWorker::insertBackupDbRequest, worker,
                     [&out](int, QString, QString, QStringList list, QByteArray bytes) {
                         out.fileList = list;
                         out.stored = bytes;
                     }, Qt::DirectConnection);
    QObject::connect(worker, &AbstractFileWorker::finished, worker, [&out] { out.finished = true; }, Qt::DirectConnection);
    // An ASSERT would return without a value, which a function with a result cannot do. With
    // EXPECT the worker is still deleted and the caller still gets what was recorded.
    EXPECT_TRUE(txtest::runToEnd(worker));
    // The slots hold a reference to `out`, so the worker has to be gone before the function ends.
    delete worker;
    return out;
}

// Each test gets its own library and card with one model, one log and one script in a nested
// folder. `model` and `log` are paths relative to the card's root; card.path() turns them into
// full ones.
class BackupTest : public txtest::LibraryFixture
{
protected:
    void SetUp() override
    {
        LibraryFixture::SetUp();
        model = card.addModel(QStringLiteral("Skylark"));
        log = card.addLog();
        // A fatal failure in SetUp keeps the test body from running, so a card that could not be
        // seeded is reported here and not as a wrong backup.
        ASSERT_FALSE(model.isEmpty());
        ASSERT_FALSE(log.isEmpty());
        ASSERT_TRUE(txtest::writeBytes(card.path(QStringLiteral("Apps/Tool/main.lua")), "print('hi')\n"));
    }
    txtest::Card card;
    QString model;
    QString log;
};

}  // namespace

TEST(BackupScope, ScopesMatchTopLevelNamesWithoutRegardToCase)
{
    const BackupScope minimal(BackupScope::Minimal);
    const BackupScope standard(BackupScope::Standard);
    const BackupScope custom(BackupScope::Custom);
    // Names in lower and upper case both match, since a card's folders may be written either way.
    EXPECT_TRUE(minimal.contains(QStringLiteral("config")));
    EXPECT_TRUE(minimal.contains(QStringLiteral("MODEL")));
    // The emulator's card keeps its settings file beside the folder of the same name.
    EXPECT_TRUE(minimal.contains(QStringLiteral("Config.jsn")));
    EXPECT_FALSE(minimal.contains(QStringLiteral("Apps")));
    EXPECT_FALSE(minimal.contains(QStringLiteral("Log")));
    EXPECT_TRUE(standard.contains(QStringLiteral("img")));
    // Being a settings file at the top level is not enough: Config.jsn belongs to the minimal
    // scope, but Calib.jsn is outside even the standard one.
    EXPECT_FALSE(standard.contains(QStringLiteral("Calib.jsn")));
    EXPECT_TRUE(custom.contains(QStringLiteral("anything")));
    EXPECT_EQ(custom.getName(), QStringLiteral("Custom"));
    // A number that stands for none of the scopes can still be constructed and gives an empty
    // name.
    EXPECT_EQ(BackupScope(7).getName(), QString());
}

TEST_F(BackupTest, AZipFileHoldsTheSelectionByteForByte)
{
    const QString target = card.dir.path() + QStringLiteral("/out/backup.zip");
    QDir().mkpath(QFileInfo(target).absolutePath());
    BackupInfo info;
    info.storage = BackupStorage::File;
    info.filePath = target;
    const QStringList paths = selectTree(card.root);
    const BackupRun r = backUp(card.root, paths, info);
    ASSERT_TRUE(r.finished);
    EXPECT_TRUE(r.errors.isEmpty());

    // unzip -t inflates each entry and compares its checksum, so a zero exit code covers the
    // archive's structure and its data.
    const txtest::ToolResult test = txtest::run(QStringLiteral(TX_UNZIP), {QStringLiteral("-t"), target});
    EXPECT_EQ(test.exitCode, 0) << test.out.toStdString();
    const txtest::ToolResult listing = txtest::run(QStringLiteral(TX_ZIPINFO), {QStringLiteral("-1"), target});
    QStringList names = QString::fromUtf8(listing.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList expected;
    // Zip entries are relative to the card's root and a folder's name ends in a slash, so the
    // folder Apps/Tool is expected as "Apps/Tool/" and the file below it as "Apps/Tool/main.lua".
    for (const QString& p : paths)
        expected.append(QDir(card.root).relativeFilePath(p) + (QFileInfo(p).isDir() ? QStringLiteral("/") : QString()));
    EXPECT_EQ(names, expected);
    EXPECT_TRUE(names.contains(model));
    EXPECT_TRUE(names.contains(log));
    EXPECT_TRUE(names.contains(QStringLiteral("Config.jsn")));

    const QString unpacked = card.dir.path() + QStringLiteral("/unpacked");
    ASSERT_EQ(txtest::run(QStringLiteral(TX_UNZIP), {QStringLiteral("-q"), target, QStringLiteral("-d"), unpacked}).exitCode, 0);
    const QStringList files = txtest::filesBelow(card.root);
    // Equal file lists rule out missing and extra files; the cmp loop then compares the bytes of
    // each one.
    EXPECT_EQ(txtest::filesBelow(unpacked), files);
    for (const QString& f : files)
        EXPECT_EQ(txtest::run(QStringLiteral(TX_CMP), {card.path(f), QDir(unpacked).filePath(f)}).exitCode, 0) << f.toStdString();
    EXPECT_TRUE(txtest::temporaryLeftovers().isEmpty()) << txtest::temporaryLeftovers().join(u' ').toStdString();
}

TEST_F(BackupTest, ADatabaseBackupIsStoredWithItsSizeAndFileList)
{
    BackupInfo info;
    info.storage = BackupStorage::Database;
    info.hwid = 3866;
    info.name = QStringLiteral("Before the flight");
    info.description = QStringLiteral("field day");
    const QStringList paths = {card.path(QStringLiteral("Model")), card.path(model), card.path(QStringLiteral("Config.jsn"))};
    const BackupRun r = backUp(card.root, paths, info);
    ASSERT_TRUE(r.finished);
    ASSERT_FALSE(r.stored.isEmpty());
    // Unlike the zip's entries, the list names a folder without a closing slash.
    EXPECT_EQ(r.fileList, (QStringList{QStringLiteral("Model"), model, QStringLiteral("Config.jsn")}));
    ASSERT_TRUE(Config::getDatabase()->insertBackup(info.hwid, info.name, info.description, r.fileList, r.stored));

    // The comparison in the query yields 1 when the recorded size equals the length of the stored
    // data.
    EXPECT_EQ(sql(QStringLiteral("select name, hwid, size = length(data) from backups")),
              QStringLiteral("Before the flight|3866|1"));
    const QString blob = card.dir.path() + QStringLiteral("/stored.zip");
    // writefile belongs to the sqlite3 shell. It puts the blob into a file, so that unzip can test
    // exactly the bytes the database holds.
    sql(QStringLiteral("select writefile('%1', data) from backups").arg(blob));
    EXPECT_EQ(txtest::run(QStringLiteral(TX_UNZIP), {QStringLiteral("-t"), blob}).exitCode, 0);
    // The list is kept compressed as Qt does it: a 4-byte length, then a zlib stream.
    const txtest::ToolResult inflated = txtest::run(
        QStringLiteral(TX_PYTHON),
        {QStringLiteral("-c"), QStringLiteral("import sys,zlib,binascii;d=binascii.unhexlify(sys.stdin.read().strip());"
                                              "sys.stdout.write(zlib.decompress(d[4:]).decode())")},
        sql(QStringLiteral("select hex(fileList) from backups")).toLatin1());
    // The paths are joined by line feeds with none after the last one. The query hands the blob
    // over as hex because it is binary and travels through text output.
    EXPECT_EQ(QString::fromUtf8(inflated.out), QStringLiteral("Model\n%1\nConfig.jsn").arg(model));
}

TEST_F(BackupTest, AnIgnoredPathIsNeitherArchivedNorListed)
{
    BackupInfo info;
    info.storage = BackupStorage::Database;
    const QString missing = card.path(QStringLiteral("Model/gone.jsn"));
    // The missing path stands between two good ones, so the run has to go on after the default
    // answer, Continue, for Config.jsn to be listed.
    const BackupRun r = backUp(card.root, {card.path(model), missing, card.path(QStringLiteral("Config.jsn"))}, info);
    ASSERT_EQ(r.errors.size(), 1);
    EXPECT_EQ(r.errors.first().first, int(BackupWorker::FileError));
    EXPECT_EQ(r.errors.first().second, QStringLiteral("Unable to open the file:\n") + missing);
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(r.fileList, (QStringList{model, QStringLiteral("Config.jsn")}));
}

TEST_F(BackupTest, RetryTriesTheSamePathAgainAndAbortLeavesNothing)
{
    BackupInfo info;
    info.storage = BackupStorage::File;
    info.filePath = card.dir.path() + QStringLiteral("/aborted.zip");
    const QString missing = card.path(QStringLiteral("Img/late.png"));
    {
        // The file appears before the retry: the second try archives it.
        BackupRun r;
        auto* worker = new BackupWorker(card.root, {missing}, QDir(QDir::tempPath()).filePath(QStringLiteral("t.zip")), info);
        // This worker is driven by hand because backUp() can answer but cannot change the card
        // first. The file has to exist before Retry, or the same path would fail again and the
        // count of one error would not hold.
        QObject::connect(worker, &BackupWorker::error, worker, [&](BackupWorker::ErrorType, QString m) {
            r.errors.append({1, m});
            txtest::writeBytes(missing, "late");
            worker->Retry();
        }, Qt::DirectConnection);
        QObject::connect(worker, &AbstractFileWorker::finished, worker, [&] { r.finished = true; }, Qt::DirectConnection);
        ASSERT_TRUE(txtest::runToEnd(worker));
        delete worker;
        EXPECT_EQ(r.errors.size(), 1);
        EXPECT_TRUE(r.finished);
        const txtest::ToolResult listing = txtest::run(QStringLiteral(TX_ZIPINFO), {QStringLiteral("-1"), info.filePath});
        EXPECT_EQ(listing.out.trimmed(), QByteArray("Img/late.png"));
    }
    // The file from the retried run is removed first, so that the check below speaks of the
    // aborted run alone.
    QFile::remove(info.filePath);
    const BackupRun aborted =
        backUp(card.root, {card.path(QStringLiteral("Img/nothing.png"))}, info, &AbstractFileWorker::Abort);
    EXPECT_FALSE(aborted.finished);
    EXPECT_FALSE(QFileInfo::exists(info.filePath));
    EXPECT_TRUE(txtest::temporaryLeftovers().isEmpty());
}

TEST_F(BackupTest, FilesChangedWhileAnErrorWaitsAreArchivedAsTheyAreAfterTheAnswer)
{
    BackupInfo info;
    info.storage = BackupStorage::File;
    info.filePath = card.dir.path() + QStringLiteral("/changed.zip");
    const QString missing = card.path(QStringLiteral("Img/missing.png"));
    // The missing path comes first, so the error is raised while the pictures are still ahead in
    // the list. Anything a worker had read of them in advance is out of date once the slot has
    // rewritten them.
    QStringList paths{missing};
    QStringList names;
    for (int i = 0; i < 5; ++i) {
        names.append(QStringLiteral("Img/pic%1.bmp").arg(i));
        paths.append(card.path(names.last()));
        // "before 0" and "after! 0" are both 8 bytes long, so a size noted earlier gives no hint
        // of the change.
        ASSERT_TRUE(txtest::writeBytes(paths.last(), QByteArray("before ") + QByteArray::number(i)));
    }
    BackupRun r;
    auto* worker = new BackupWorker(card.root, paths, QDir(QDir::tempPath()).filePath(QStringLiteral("t.zip")), info);
    QObject::connect(worker, &BackupWorker::error, worker, [&](BackupWorker::ErrorType, QString m) {
        r.errors.append({1, m});
        // Same sizes, other bytes: only reading them again shows the change.
        for (int i = 0; i < names.size(); ++i)
            txtest::writeBytes(card.path(names.at(i)), QByteArray("after! ") + QByteArray::number(i));
        // Continue comes after the last write; given earlier, it would let the worker read while
        // the files are still changing.
        worker->Continue();
    }, Qt::DirectConnection);
    QObject::connect(worker, &AbstractFileWorker::finished, worker, [&] { r.finished = true; }, Qt::DirectConnection);
    ASSERT_TRUE(txtest::runToEnd(worker));
    delete worker;
    EXPECT_EQ(r.errors.size(), 1);
    ASSERT_TRUE(r.finished);
    for (int i = 0; i < names.size(); ++i) {
        // unzip -p writes the entry's bare content to standard output, so it can be compared
        // directly.
        const txtest::ToolResult entry = txtest::run(QStringLiteral(TX_UNZIP), {QStringLiteral("-p"), info.filePath, names.at(i)});
        EXPECT_EQ(entry.out, QByteArray("after! ") + QByteArray::number(i)) << names.at(i).toStdString();
    }
}

TEST_F(BackupTest, AnExistingTargetIsReplacedAndAnEmptySelectionGivesAValidZip)
{
    BackupInfo info;
    info.storage = BackupStorage::File;
    info.filePath = card.dir.path() + QStringLiteral("/existing.zip");
    ASSERT_TRUE(txtest::writeBytes(info.filePath, "old content"));
    const BackupRun r = backUp(card.root, {}, info);
    EXPECT_TRUE(r.finished);
    // The old text must be gone even though the new archive has no entries.
    EXPECT_NE(txtest::readAll(info.filePath), QByteArray("old content"));
    // A valid archive without entries (unzip only warns about an empty one).
    const txtest::ToolResult check = txtest::run(
        QStringLiteral(TX_PYTHON),
        {QStringLiteral("-c"), QStringLiteral("import sys,zipfile\nz=zipfile.ZipFile(sys.argv[1])\nassert z.testzip() is None\n"
                                              "print(len(z.namelist()))"),
         info.filePath});
    EXPECT_EQ(check.exitCode, 0) << check.err.toStdString();
    EXPECT_EQ(check.out.trimmed(), QByteArray("0"));
}

TEST_F(BackupTest, AFullDiskKeepsThePreviousBackupAndSaysSo)
{
    BackupInfo info;
    info.storage = BackupStorage::File;
    info.filePath = card.dir.path() + QStringLiteral("/previous.zip");
    ASSERT_TRUE(txtest::writeBytes(info.filePath, "the previous backup"));
    // Incompressible content, larger than what the disk still takes.
    QByteArray noise(256 * 1024, Qt::Uninitialized);
    quint32 x = 12345;
    for (char& c : noise) {
        // The multiplication wraps at 32 bits, as unsigned arithmetic does. The first step gives x
        // = 3554416254 and so the byte 0xD3. The top byte is taken because the low bits of such a
        // generator repeat after short periods.
        x = x * 1103515245u + 12345u;
        c = char(x >> 24);
    }
    ASSERT_TRUE(txtest::writeBytes(card.path(QStringLiteral("Audio/big.wav")), noise));

    // Passing the file size limit raises SIGXFSZ, which ends the process by default. Ignored, it
    // lets the write fail with an error instead, which is how the worker gets to see a full disk.
    signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limited = saved;
    // The limit holds for each file written: 64 KiB stops the archive of 256 KiB of noise partway.
    // Just the soft limit is lowered, so it can be raised again afterwards.
    limited.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const BackupRun r = backUp(card.root, {card.path(QStringLiteral("Audio/big.wav"))}, info);
    // Restored before any check, because a failing ASSERT would leave the test with the limit
    // still in force for the tests after it.
    setrlimit(RLIMIT_FSIZE, &saved);

    EXPECT_FALSE(r.finished);
    // last() needs a list that is not empty, hence the ASSERT.
    ASSERT_FALSE(r.errors.isEmpty());
    EXPECT_EQ(r.errors.last().first, int(BackupWorker::Fatal));
    // The target has to keep its old bytes, so a worker may not open or shorten it before the new
    // archive is complete.
    EXPECT_EQ(txtest::readAll(info.filePath), QByteArray("the previous backup"));
    EXPECT_TRUE(txtest::temporaryLeftovers().isEmpty());
}
