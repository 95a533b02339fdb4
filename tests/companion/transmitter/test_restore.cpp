// Restores onto a card: files come back byte for byte through ".jsnew"/".jsold" without
// leftovers, the status file is exactly what the firmware reads, names that climb out of the
// card and corrupt entries change nothing, and a database answer given early is not lost.
#include "cardsupport.h"

#include "transmitter/backupworker.h"
#include "transmitter/restoreworker.h"

namespace {

// Drives RestoreWorker, and BackupWorker where a real archive is wanted, against a temporary card
// and compares the files left on it with the expected bytes. An archive comes from BackupWorker or
// from a short Python script, fileSource() or a hand-filled BackupSource names it, and restore()
// runs one worker to its end and returns a RestoreRun with what its signals reported. Questions
// from the worker are answered inside the signal handlers by a reply chosen beforehand, so no test
// needs a dialog. The tests then look at three things: the RestoreRun, the card's files including
// the status file, and leftovers(), which has to be empty once a restore has ended.
struct RestoreRun
{
    // The error type as an int and the message, in the order reported. Several tests rely on the
    // exact count, so an extra report fails them just as a missing one does.
    QList<QPair<int, QString>> errors;
    QStringList processed;
    // Stays false when the worker ends by an abort or an error, because only the finished signal
    // sets it.
    bool finished = false;
};

// Runs one restore and gives the same answer to every file error: Continue by default, which
// leaves the file out and goes on, or Abort. databaseBytes is what a request for a library backup
// receives, whatever id it asks for; the default is empty, which stands for nothing stored.
RestoreRun restore(const QString& root, const BackupSource& source,
                   void (AbstractFileWorker::*answer)() = &AbstractFileWorker::Continue,
                   const QByteArray& databaseBytes = QByteArray())
{
    RestoreRun out;
    auto* worker = new RestoreWorker(root, source);
    // A direct connection runs the handler on the thread that emits, so the answer is given before
    // the emitting call returns. The handlers write to the local "out" by reference, which holds
    // because the worker is deleted before this function returns.
    QObject::connect(worker, &RestoreWorker::error, worker, [&out, worker, answer](RestoreWorker::ErrorType e, QString m) {
        out.errors.append({int(e), m});
        // Only file errors are a question. After another type no answer is given, and the worker
        // has to come to its end by itself.
        if (e == RestoreWorker::FileError)
            (worker->*answer)();
    }, Qt::DirectConnection);
    // Answered on the worker's own thread before it begins to wait.
    QObject::connect(worker, &RestoreWorker::requestBackupFromDb, worker, [worker, databaseBytes](int) {
        // The bytes are stored before Continue(), so they are in place when the worker goes on.
        worker->backupData = databaseBytes;
        worker->Continue();
    }, Qt::DirectConnection);
    QObject::connect(worker, &AbstractFileWorker::processedFile, worker, [&out](QString f) { out.processed.append(f); },
                     Qt::DirectConnection);
    QObject::connect(worker, &AbstractFileWorker::finished, worker, [&out] { out.finished = true; }, Qt::DirectConnection);
    // EXPECT rather than ASSERT, since googletest's ASSERT macros return without a value and do
    // not compile in a function that returns one. The same holds in pythonZip().
    EXPECT_TRUE(txtest::runToEnd(worker));
    delete worker;
    return out;
}

// A zip made by Python's zipfile: entries as (name, content) pairs; a content of None makes a
// folder entry. corrupt flips a byte of the named entry's compressed data, or with wrongCrc
// its checksum in both headers instead (the data then inflates to the full size).
QString pythonZip(const QString& path, const QString& entries, const QString& corrupt = QString(), bool wrongCrc = false)
{
    // The entries text is pasted in as Python source, so names and contents must not break its
    // quotes. In a zip the local header holds the checksum at offset 14 and has 30 fixed bytes
    // before name and extra field, after which the data starts; the flipped byte is the middle one
    // of that data. The central record holds the checksum at 16 and the local header's offset at
    // 42, and the loop steps from record to record until that offset matches the entry. Both
    // checksums get the same flip, so they still agree with each other and only the data
    // contradicts them.
    const QString script = QStringLiteral(
        "import sys,zipfile\n"
        "path=sys.argv[1]\n"
        "entries=%1\n"
        "with zipfile.ZipFile(path,'w',zipfile.ZIP_DEFLATED) as z:\n"
        "  for n,c in entries:\n"
        "    if c is None:\n"
        "      z.writestr(zipfile.ZipInfo(n),b'')\n"
        "    else:\n"
        "      z.writestr(n,c)\n"
        "bad=%2\n"
        "if bad:\n"
        "  data=bytearray(open(path,'rb').read())\n"
        "  with zipfile.ZipFile(path) as z:\n"
        "    info=z.getinfo(bad)\n"
        "  if %3:\n"
        "    data[info.header_offset+14]^=0x55\n"
        "    central=data.find(b'PK\\x01\\x02')\n"
        "    while int.from_bytes(data[central+42:central+46],'little')!=info.header_offset:\n"
        "      central=data.find(b'PK\\x01\\x02',central+4)\n"
        "    data[central+16]^=0x55\n"
        "  else:\n"
        "    start=info.header_offset+30+len(info.filename.encode())+len(info.extra)\n"
        "    data[start+info.compress_size//2]^=0x55\n"
        "  open(path,'wb').write(bytes(data))\n")
                               .arg(entries, corrupt.isEmpty() ? QStringLiteral("None") : QStringLiteral("'%1'").arg(corrupt),
                                    wrongCrc ? QStringLiteral("True") : QStringLiteral("False"));
    // With "-c" Python puts the next argument into sys.argv[1], which is where the script reads
    // the path.
    const txtest::ToolResult r = txtest::run(QStringLiteral(TX_PYTHON), {QStringLiteral("-c"), script, path});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    return path;
}

// A backup file as the restore's source.
BackupSource fileSource(const QString& zip)
{
    BackupSource source;
    // 2 selects a file, with its path in location. The database test uses 1, where location holds
    // the backup's id as text.
    source.storage = 2;
    source.location = zip;
    return source;
}

// The two states of Config/Backup.jsn: 0 while a restore is under way or was broken off, 1 once it
// has completed. Compared byte for byte, so a space or a line end more would fail.
const QByteArray kStatusDone("{\"restore-successful\":1}");
const QByteArray kStatusRunning("{\"restore-successful\":0}");

// Gives each test a fresh card with one model on it. "model" is the path relative to the card's
// root, the same form that archive entries and error messages use.
class RestoreTest : public txtest::LibraryFixture
{
protected:
    void SetUp() override
    {
        // The base class is set up first. A failed ASSERT in here keeps the test body from
        // running.
        LibraryFixture::SetUp();
        model = card.addModel(QStringLiteral("Skylark"));
        ASSERT_FALSE(model.isEmpty());
    }
    // Archives lie beside the card and not on it, so they do not show up among the card's files.
    QString zipPath(const char* name) const { return card.dir.path() + QLatin1Char('/') + QLatin1String(name); }
    txtest::Card card;
    QString model;
};

// Names the temporary files still on the card, relative to its root, so a failing test can print
// them.
QStringList leftovers(const QString& root)
{
    QStringList result;
    for (const QString& f : txtest::filesBelow(root))
        if (f.endsWith(QStringLiteral(".jsnew")) || f.endsWith(QStringLiteral(".jsold")))
            result.append(f);
    return result;
}

}  // namespace

TEST(RestoreStatus, TheStatusFileIsTwentyFourBytesOfCompactJson)
{
    // The worker is never started, it only formats the status, so the folder need not exist.
    RestoreWorker worker(QStringLiteral("/nowhere"), BackupSource());
    QByteArray bytes;
    worker.writeRestoreStatus(&bytes, true);
    EXPECT_EQ(bytes, kStatusDone);
    EXPECT_EQ(bytes.size(), 24);
    // The same buffer is used again: the second text has to replace the first and not follow it.
    worker.writeRestoreStatus(&bytes, false);
    EXPECT_EQ(bytes, kStatusRunning);
}

TEST(RestoreNames, NamesThatLeaveTheCardAreRefused)
{
    struct Case
    {
        const char* name;
        bool safe;
    };
    // A trailing slash marks a folder and is accepted. Refusal goes further than names that really
    // climb out: "a/./b" and "a//b" would stay on the card but are refused for their "." and empty
    // parts, as are a drive letter, backslashes and the empty name.
    const Case cases[] = {{"Model/a.jsn", true}, {"Model/", true}, {"Config.jsn", true},       {"../x", false},
                          {"/etc/x", false},     {"a/../../y", false}, {"a/./b", false},       {"..", false},
                          {"a//b", false},       {"C:/x", false},      {"a\\..\\b", false},    {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(RestoreWorker::isSafeEntryName(QString::fromLatin1(c.name)), c.safe) << c.name;
}

TEST_F(RestoreTest, ABackupComesBackByteForByteAndTheFirmwareSeesTheMarker)
{
    // Read before the backup and the edits below, so these are the bytes the restore has to bring
    // back.
    const QByteArray modelBytes = txtest::readAll(card.path(model));
    const QByteArray configBytes = txtest::readAll(card.path(QStringLiteral("Config.jsn")));
    BackupInfo info;
    info.storage = BackupStorage::File;
    info.filePath = zipPath("full.zip");
    // The folders are listed as well as the files. "Model" is deleted further down, and a file
    // whose folder is missing cannot be restored, so the archive has to carry the folder too.
    auto* worker = new BackupWorker(card.root,
                                    {card.path(QStringLiteral("Config")), card.path(QStringLiteral("Model")), card.path(model),
                                     card.path(QStringLiteral("Config.jsn"))},
                                    QDir(QDir::tempPath()).filePath(QStringLiteral("x.zip")), info);
    ASSERT_TRUE(txtest::runToEnd(worker));
    delete worker;

    // The transmitter changed since: a model edited, the settings gone, a folder missing.
    ASSERT_TRUE(txtest::writeBytes(card.path(model), "edited"));
    QFile::remove(card.path(QStringLiteral("Config.jsn")));
    QDir(card.path(QStringLiteral("Model"))).removeRecursively();
    // Makes sure the marker is not seen beforehand; otherwise the check at the end would prove
    // nothing about the restore.
    ASSERT_FALSE(card.firmwareSeesMarker());

    const BackupSource source = fileSource(info.filePath);
    const RestoreRun r = restore(card.root, source);
    EXPECT_TRUE(r.finished);
    EXPECT_TRUE(r.errors.isEmpty());
    EXPECT_EQ(txtest::readAll(card.path(model)), modelBytes);
    EXPECT_EQ(txtest::readAll(card.path(QStringLiteral("Config.jsn"))), configBytes);
    EXPECT_EQ(txtest::readAll(card.path(QStringLiteral("Config/Backup.jsn"))), kStatusDone);
    EXPECT_TRUE(leftovers(card.root).isEmpty()) << leftovers(card.root).join(u' ').toStdString();
    // The firmware finds the status file where the restore put it.
    EXPECT_TRUE(card.firmwareSeesMarker());
}

// Small files are deflated whole by the backup's one stream, large ones streamed: both kinds,
// and an empty file, pass unzip's test and come back byte for byte.
TEST_F(RestoreTest, SmallLargeAndEmptyFilesComeBackByteForByte)
{
    // Grows to at least 4 MiB and 5000 bytes, beginning "0\n7919;15838;23757\n". The qint64
    // matters: from i = 271182 on the product no longer fits a 32-bit int, and the loop runs past
    // that.
    QByteArray large;
    for (int i = 0; large.size() < 4 * 1024 * 1024 + 5000; ++i)
        large += QByteArray::number(qint64(i) * 7919) + (i % 3 ? ";" : "\n");
    const QByteArray noise = testfiles::noise(70000);
    const QList<QPair<QString, QByteArray>> files = {{QStringLiteral("Audio/large.wav"), large},
                                                     {QStringLiteral("Audio/noise.wav"), noise},
                                                     {QStringLiteral("Audio/empty.wav"), QByteArray()},
                                                     {QStringLiteral("Audio/short.txt"), QByteArray("a")}};
    for (const auto& f : files)
        ASSERT_TRUE(txtest::writeBytes(card.path(f.first), f.second));
    BackupInfo info;
    info.storage = BackupStorage::File;
    info.filePath = zipPath("sizes.zip");
    // The folder goes first, as it is removed before the restore and has to be made again from its
    // own entry.
    QStringList paths = {card.path(QStringLiteral("Audio"))};
    for (const auto& f : files)
        paths.append(card.path(f.first));
    auto* worker = new BackupWorker(card.root, paths, QDir(QDir::tempPath()).filePath(QStringLiteral("x.zip")), info);
    ASSERT_TRUE(txtest::runToEnd(worker));
    delete worker;
    const txtest::ToolResult test = txtest::run(QStringLiteral(TX_UNZIP), {QStringLiteral("-t"), info.filePath});
    EXPECT_EQ(test.exitCode, 0) << test.out.toStdString();

    // With the folder gone, whatever is found afterwards came out of the archive.
    QDir(card.path(QStringLiteral("Audio"))).removeRecursively();
    const BackupSource source = fileSource(info.filePath);
    const RestoreRun r = restore(card.root, source);
    EXPECT_TRUE(r.finished);
    EXPECT_TRUE(r.errors.isEmpty());
    for (const auto& f : files) {
        // Existence is checked on its own because the expected content of empty.wav is empty, and
        // comparing bytes alone would not clearly tell an empty file from a missing one.
        ASSERT_TRUE(QFileInfo::exists(card.path(f.first))) << f.first.toStdString();
        EXPECT_EQ(txtest::readAll(card.path(f.first)), f.second) << f.first.toStdString();
    }
}

TEST_F(RestoreTest, EntriesThatClimbOutOfTheCardCreateNothingOutsideIt)
{
    const QString outside = card.dir.path() + QStringLiteral("/outside");
    // The folder has to exist: a missing folder alone makes a file fail, and the test would then
    // pass without the names being refused.
    QDir().mkpath(outside);
    // Three ways out, "..", an absolute path and ".." after a real folder, and one proper entry
    // last to show that the restore goes on. mid(1) drops the leading slash of the path, since the
    // entry text already supplies it.
    const QString zip = pythonZip(zipPath("evil.zip"),
                                  QStringLiteral("[('../outside/x.txt',b'bad'),('/%1/abs.txt',b'bad'),"
                                                 "('Model/../../outside/y.txt',b'bad'),('Img/ok.txt',b'fine')]")
                                      .arg(outside.mid(1)));
    const BackupSource source = fileSource(zip);
    const RestoreRun r = restore(card.root, source);
    EXPECT_TRUE(r.finished);
    // One error for each of the three names, none for Img/ok.txt.
    ASSERT_EQ(r.errors.size(), 3);
    for (const auto& e : r.errors) {
        EXPECT_EQ(e.first, int(RestoreWorker::FileError));
        EXPECT_TRUE(e.second.startsWith(QStringLiteral("Unable to recover:\n"))) << e.second.toStdString();
    }
    EXPECT_TRUE(txtest::filesBelow(outside).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(card.dir.path() + QStringLiteral("/x.txt")));
    EXPECT_EQ(txtest::readAll(card.path(QStringLiteral("Img/ok.txt"))), QByteArray("fine"));
    // Refused entries answered with Continue do not keep the restore from counting as complete.
    EXPECT_EQ(txtest::readAll(card.path(QStringLiteral("Config/Backup.jsn"))), kStatusDone);
}

TEST_F(RestoreTest, ACorruptEntryKeepsTheOldFileAndSaysSo)
{
    // Read once before the loop, so the second pass also proves that the first one left the model
    // alone.
    const QByteArray before = txtest::readAll(card.path(model));
    QByteArray content;
    // Repeating numbers, "0,919,838,757,...", which deflate well and contain nothing that would
    // end the Python literal they are pasted into.
    for (int i = 0; i < 4000; ++i)
        content += QByteArray::number(i * 7919 % 1000) + ',';
    // Damaged data, and whole data under a checksum that does not match it.
    for (const bool wrongCrc : {false, true}) {
        SCOPED_TRACE(wrongCrc ? "wrong checksum" : "damaged data");
        const QString zip = pythonZip(zipPath(wrongCrc ? "crc.zip" : "corrupt.zip"),
                                      QStringLiteral("[('%1',b'%2'),('Img/ok.txt',b'fine')]").arg(model, QString::fromLatin1(content)),
                                      model, wrongCrc);
        const BackupSource source = fileSource(zip);
        // The damaged entry comes first in the archive and the answer is Abort, so exactly one
        // error is expected and finished must not be emitted.
        const RestoreRun aborted = restore(card.root, source, &AbstractFileWorker::Abort);
        EXPECT_FALSE(aborted.finished);
        ASSERT_EQ(aborted.errors.size(), 1);
        EXPECT_EQ(aborted.errors.first().second, QStringLiteral("Unable to recover:\n") + model);
        EXPECT_EQ(txtest::readAll(card.path(model)), before);
        EXPECT_TRUE(leftovers(card.root).isEmpty());
        // An unfinished restore leaves the "under way" status for the firmware.
        EXPECT_EQ(txtest::readAll(card.path(QStringLiteral("Config/Backup.jsn"))), kStatusRunning);
    }
}

TEST_F(RestoreTest, TheStatusFileIsNeverTakenFromTheArchive)
{
    // Both names differ from the real ones in case only, and one lies at the root. The 7 is a
    // value the worker does not write itself, so it would give away a status file copied from the
    // archive.
    const QString zip = pythonZip(zipPath("status.zip"),
                                  QStringLiteral("[('config/backup.jsn',b'{\"restore-successful\":7}'),('BACKUP.JSN',b'x'),"
                                                 "('Img/a.txt',b'a')]"));
    const BackupSource source = fileSource(zip);
    const RestoreRun r = restore(card.root, source);
    EXPECT_TRUE(r.finished);
    // The two status entries are passed over and not reported as processed either.
    EXPECT_EQ(r.processed, QStringList{QStringLiteral("Img/a.txt")});
    EXPECT_EQ(txtest::readAll(card.path(QStringLiteral("Config/Backup.jsn"))), kStatusDone);
    EXPECT_FALSE(QFileInfo::exists(card.path(QStringLiteral("BACKUP.JSN"))));
}

TEST_F(RestoreTest, FilesWhoseFolderIsMissingFailAndIgnoringThemStillCompletes)
{
    // The archive has no entry for "Sounds/" itself, and the folder is not made up from the file
    // names, so both files fail, each with its own error.
    const QString zip = pythonZip(zipPath("nofolders.zip"), QStringLiteral("[('Sounds/a.wav',b'a'),('Sounds/b.wav',b'b')]"));
    const BackupSource source = fileSource(zip);
    const RestoreRun r = restore(card.root, source);
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(r.errors.size(), 2);
    EXPECT_EQ(txtest::readAll(card.path(QStringLiteral("Config/Backup.jsn"))), kStatusDone);
}

TEST_F(RestoreTest, AnUpdatePackageLeavesTheStatusFileAlone)
{
    // Without the folder no earlier Backup.jsn can be present, so one found at the end would have
    // been written by this restore.
    QDir(card.path(QStringLiteral("Config"))).removeRecursively();
    // The entry for "Update/" makes the folder that the file after it needs.
    const QString zip = pythonZip(zipPath("update.zip"), QStringLiteral("[('Update/',None),('Update/LURVAN.BIN',b'fw')]"));
    BackupSource source;
    source.storage = 2;
    source.updatePackage = 1;
    source.location = zip;
    const RestoreRun r = restore(card.root, source);
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(txtest::readAll(card.path(QStringLiteral("Update/LURVAN.BIN"))), QByteArray("fw"));
    EXPECT_FALSE(QFileInfo::exists(card.path(QStringLiteral("Config/Backup.jsn"))));
}

TEST_F(RestoreTest, ADatabaseBackupAnsweredAtOnceIsRestored)
{
    const QString zip = pythonZip(zipPath("db.zip"), QStringLiteral("[('Img/',None),('Img/db.txt',b'from the library')]"));
    BackupSource source;
    source.storage = 1;
    source.location = QStringLiteral("12");
    // The archive's bytes are handed over by the signal handler in restore(), so no backup has to
    // be stored in the library under the id 12.
    const RestoreRun r = restore(card.root, source, &AbstractFileWorker::Continue, txtest::readAll(zip));
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(txtest::readAll(card.path(QStringLiteral("Img/db.txt"))), QByteArray("from the library"));

    // No id, or nothing stored under it: the database message, and the card is untouched.
    for (const char* location : {"", "twelve", "12"}) {
        // The restore above completed and left its status file, which would otherwise be found by
        // the last check of this loop.
        QFile::remove(card.path(QStringLiteral("Config/Backup.jsn")));
        source.location = QString::fromLatin1(location);
        // "12" worked above; here the only difference is that the answer is empty, and that has to
        // count as a failure.
        const RestoreRun failed = restore(card.root, source, &AbstractFileWorker::Continue, QByteArray());
        EXPECT_FALSE(failed.finished);
        ASSERT_EQ(failed.errors.size(), 1);
        EXPECT_EQ(failed.errors.first().second, QStringLiteral("There was an error during reading backup from database."));
        EXPECT_FALSE(QFileInfo::exists(card.path(QStringLiteral("Config/Backup.jsn"))));
    }
}

TEST_F(RestoreTest, AFileThatIsNoZipChangesNothing)
{
    ASSERT_TRUE(txtest::writeBytes(zipPath("not.zip"), "plain text"));
    const BackupSource source = fileSource(zipPath("not.zip"));
    const RestoreRun r = restore(card.root, source);
    EXPECT_FALSE(r.finished);
    ASSERT_EQ(r.errors.size(), 1);
    EXPECT_EQ(r.errors.first().second,
              QStringLiteral("Unable to open the backup. If problem persists the backup is probably corrupted."));
    // The archive has to open before the status is written, so a file that cannot be read leaves
    // no "under way" mark for the firmware.
    EXPECT_FALSE(QFileInfo::exists(card.path(QStringLiteral("Config/Backup.jsn"))));
}

TEST_F(RestoreTest, LinksOnTheCardAreNeverWrittenThrough)
{
    // "Apps" leads outside the card, "Img/a.txt.jsnew" is a link planted at the temporary
    // name, and "Model/deep" is a link under which a file is restored.
    const QString outside = card.dir.path() + QStringLiteral("/outside");
    QDir().mkpath(outside);
    ASSERT_TRUE(txtest::writeBytes(outside + QStringLiteral("/victim.txt"), "untouched"));
    // The folder has to go first, as QFile::link does not replace something that exists.
    QDir(card.path(QStringLiteral("Apps"))).removeRecursively();
    ASSERT_TRUE(QFile::link(outside, card.path(QStringLiteral("Apps"))));
    // The temporary name is the target's name with ".jsnew" added. Opening it for writing without
    // removing the link would overwrite victim.txt outside the card.
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/victim.txt"), card.path(QStringLiteral("Img/a.txt.jsnew"))));
    ASSERT_TRUE(QFile::link(outside, card.path(QStringLiteral("Model/deep"))));
    // "Apps/" has an entry of its own and "Model/deep/" has none. That decides the outcome: the
    // folder entry replaces the link with a real folder, while a file that merely lies below a
    // link is refused.
    const QString zip = pythonZip(zipPath("links.zip"),
                                  QStringLiteral("[('Apps/',None),('Apps/app.lua',b'print(1)'),('Img/a.txt',b'a'),"
                                                 "('Model/deep/x.txt',b'x')]"));
    const BackupSource source = fileSource(zip);
    const RestoreRun r = restore(card.root, source);
    EXPECT_TRUE(r.finished);
    // The folder took the link's place; the file under the other link was refused.
    ASSERT_EQ(r.errors.size(), 1);
    EXPECT_EQ(r.errors.first().second, QStringLiteral("Unable to recover:\nModel/deep/x.txt"));
    // The listing has to be exactly this one file, so anything written through one of the links
    // shows up.
    EXPECT_EQ(txtest::filesBelow(outside), QStringList{QStringLiteral("victim.txt")});
    EXPECT_EQ(txtest::readAll(outside + QStringLiteral("/victim.txt")), QByteArray("untouched"));
    EXPECT_FALSE(QFileInfo(card.path(QStringLiteral("Apps"))).isSymLink());
    EXPECT_EQ(txtest::readAll(card.path(QStringLiteral("Apps/app.lua"))), QByteArray("print(1)"));
    EXPECT_EQ(txtest::readAll(card.path(QStringLiteral("Img/a.txt"))), QByteArray("a"));
    EXPECT_FALSE(QFileInfo(card.path(QStringLiteral("Img/a.txt.jsnew"))).isSymLink());
    EXPECT_TRUE(leftovers(card.root).isEmpty());

    // A "Config" that is a link: the status file cannot be written on the card, and the
    // restore stops before anything else is written.
    QDir(card.path(QStringLiteral("Config"))).removeRecursively();
    ASSERT_TRUE(QFile::link(outside, card.path(QStringLiteral("Config"))));
    const RestoreRun stopped = restore(card.root, source);
    EXPECT_FALSE(stopped.finished);
    // "Model/deep" is still a link and would give a file error of its own. A single error, and a
    // fatal one, shows that the restore ended at the status file before it reached the entries.
    ASSERT_EQ(stopped.errors.size(), 1);
    EXPECT_EQ(stopped.errors.first().first, int(RestoreWorker::Fatal));
    EXPECT_EQ(txtest::filesBelow(outside), QStringList{QStringLiteral("victim.txt")});
}

// A file that cannot be written stops the restore at its place: the files after it in the
// same batch, written beside their targets ahead of the answer, are written again after
// "Ignore" and gone after "Abort"; nothing is left beside the targets either way.
TEST_F(RestoreTest, AFailedFileLeavesTheFilesAfterItToTheAnswer)
{
    // "Gone/" does not exist on the card and has no entry, so the second of four files fails, with
    // one file before it and two after.
    const QString zip = pythonZip(zipPath("middle.zip"),
                                  QStringLiteral("[('Img/a.txt',b'a'),('Gone/x.txt',b'x'),('Img/b.txt',b'b'),('Img/c.txt',b'c')]"));
    const BackupSource source = fileSource(zip);
    const struct
    {
        void (AbstractFileWorker::*answer)();
        bool restored;
    } cases[] = {{&AbstractFileWorker::Continue, true}, {&AbstractFileWorker::Abort, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.restored ? "ignored" : "aborted");
        // Clears what the pass before restored; b.txt and c.txt from the "ignored" pass would
        // otherwise look as if they had been written after the abort.
        for (const char* name : {"Img/a.txt", "Img/b.txt", "Img/c.txt"})
            QFile::remove(card.path(QLatin1String(name)));
        const RestoreRun r = restore(card.root, source, c.answer);
        EXPECT_EQ(r.finished, c.restored);
        ASSERT_EQ(r.errors.size(), 1);
        EXPECT_EQ(r.errors.first().second, QStringLiteral("Unable to recover:\nGone/x.txt"));
        // a.txt comes before the failed file, so it is restored whichever answer is given.
        EXPECT_EQ(txtest::readAll(card.path(QStringLiteral("Img/a.txt"))), QByteArray("a"));
        // The files after the failure follow the answer: there after Continue, absent after Abort,
        // even if they were already written under their temporary names.
        EXPECT_EQ(QFileInfo::exists(card.path(QStringLiteral("Img/b.txt"))), c.restored);
        EXPECT_EQ(QFileInfo::exists(card.path(QStringLiteral("Img/c.txt"))), c.restored);
        if (c.restored)
            EXPECT_EQ(txtest::readAll(card.path(QStringLiteral("Img/c.txt"))), QByteArray("c"));
        EXPECT_TRUE(leftovers(card.root).isEmpty()) << leftovers(card.root).join(u' ').toStdString();
    }
}

// Two entries of one name (an archive written twice over) restore one file without an error.
TEST_F(RestoreTest, AnEntryNamedTwiceIsRestoredOnce)
{
    // Python's zipfile only warns about a repeated name and still writes both entries, so the
    // script ends with exit code 0.
    const QString zip = pythonZip(zipPath("twice.zip"),
                                  QStringLiteral("[('Img/twice.txt',b'one'),('Img/twice.txt',b'two'),('Img/after.txt',b'after')]"));
    const BackupSource source = fileSource(zip);
    const RestoreRun r = restore(card.root, source);
    EXPECT_TRUE(r.finished);
    EXPECT_TRUE(r.errors.isEmpty());
    const QByteArray twice = txtest::readAll(card.path(QStringLiteral("Img/twice.txt")));
    // Which of the two contents wins is left open; it has to be one of them whole, not a mixture.
    // The file after them shows that the repeated name does not upset what follows.
    EXPECT_TRUE(twice == "one" || twice == "two") << twice.toStdString();
    EXPECT_EQ(txtest::readAll(card.path(QStringLiteral("Img/after.txt"))), QByteArray("after"));
    EXPECT_TRUE(leftovers(card.root).isEmpty()) << leftovers(card.root).join(u' ').toStdString();
}
