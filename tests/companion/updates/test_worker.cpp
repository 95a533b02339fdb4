// The update worker on a card seeded like corvina-sim's data folder: files written and
// checked with sha1sum, current files skipped without a transfer (server log), wrong bytes
// tried three times and never put in place, destinations that would leave the card refused.
#include "updatesupport.h"

#include "updates/updateworker.h"

#include <QSignalSpy>

using namespace updtest;

namespace {

// Publishes the bytes at /files/card/<destination> and describes them with their own hash and
// size, so the record is right unless a test changes it. servedAt goes only into the address: with
// "/wrong" the bytes are stored at the plain path while the worker requests /wrong/files/card/...,
// which transfersOf still counts, as it compares the end of the line.
File fileOn(UpdateServer& server, const QString& destination, const QByteArray& bytes, const QString& servedAt = QString())
{
    File f;
    f.setDestination(destination);
    // Without a slash lastIndexOf gives -1, so mid(0) keeps the whole destination as the name.
    f.name = destination.mid(destination.lastIndexOf(QLatin1Char('/')) + 1);
    f.setHash(sha1(bytes));
    f.size = int(bytes.size());
    const QString path = QStringLiteral("/files/card/") + destination;
    server.put(path, bytes);
    f.setUrl(server.url(servedAt.isEmpty() ? path : servedAt + path));
    return f;
}

struct WorkerRun
{
    QStringList lines;
    QStringList errors;
    QList<int> progress;
    bool finished = false;
};

// Runs the worker to its end, answering each error with the next of `answers`.
WorkerRun runWorker(UpdateWorker& worker, QList<char> answers = {})
{
    // The handlers hold references to this local and to answers, so the worker must have ended
    // before the function returns. They are connected without a receiver object, so Qt calls them
    // directly in the emitting thread, and an error is answered before its emission returns.
    WorkerRun run;
    QObject::connect(&worker, &AbstractFileWorker::processedFile, [&](const QString& l) { run.lines << l; });
    QObject::connect(&worker, &AbstractFileWorker::progressChanged, [&](int v) { run.progress << v; });
    QObject::connect(&worker, &AbstractFileWorker::finished, [&] { run.finished = true; });
    QObject::connect(&worker, &UpdateWorker::error, [&](UpdateWorker::ErrorType type, const QString& m) {
        EXPECT_EQ(type, UpdateWorker::FileError);
        run.errors << m;
        // Once the answers are used up an error aborts the run, so an unexpected one ends the
        // worker instead of leaving it to run into the time limit below.
        const char answer = answers.isEmpty() ? 'a' : answers.takeFirst();
        if (answer == 'r')
            worker.Retry();
        else if (answer == 'i')
            worker.Continue();
        else
            worker.Abort();
    });
    worker.start();
    // EXPECT and not ASSERT: the fatal form needs a function returning void, and this one hands
    // back what was recorded even after a timeout.
    EXPECT_TRUE(waitUntil([&] { return worker.getThread()->isFinished(); }, 90000));
    // Events still queued for this thread are delivered before the record is judged.
    QCoreApplication::processEvents();
    return run;
}

// Counts requests, not successes: each repeated try of a file adds one.
int transfersOf(const UpdateServer& server, const QString& destination)
{
    int n = 0;
    for (const QString& line : server.requests())
        if (line.endsWith(QStringLiteral("/files/card/") + destination))
            ++n;
    return n;
}

}  // namespace

// One server serves the whole suite, because starting it makes a certificate and launches a
// process. The card is a member, so GoogleTest builds a freshly seeded one with the fixture of
// each test.
class UpdateWorkerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { server = new UpdateServer(); }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    // The log outlives a test along with the server; without this the request counts would include
    // those of earlier tests.
    void SetUp() override { server->clearLog(); }
    static UpdateServer* server;
    Card card;
};
UpdateServer* UpdateWorkerTest::server = nullptr;

TEST_F(UpdateWorkerTest, WritesTheFilesAndASecondRunFetchesNothing)
{
    // The offered bytes are read from the card itself, so the hash in the record equals that of
    // the seeded file and no transfer is due.
    const QByteArray config = readAll(card.path(QStringLiteral("Config.jsn")));
    ASSERT_FALSE(config.isEmpty());
    const QList<File> files = {
        fileOn(*server, QStringLiteral("Config.jsn"), config),  // already current on the card
        fileOn(*server, QStringLiteral("Devices/RX/rx8.bin"), QByteArray(3000, 'r')),
        fileOn(*server, QStringLiteral("Img/logo.png"), QByteArray("picture bytes")),
    };
    {
        UpdateWorker worker(card.root, files);
        const WorkerRun run = runWorker(worker);
        EXPECT_TRUE(run.finished);
        EXPECT_TRUE(run.errors.isEmpty()) << run.errors.join(QLatin1Char('\n')).toStdString();
        // The start reports 0, then each file its share in whole percent: 1 of 3 is 33, 2 of 3 is
        // 66, 3 of 3 is 100. The skipped file counts like a written one.
        EXPECT_EQ(run.progress, (QList<int>{0, 33, 66, 100}));
        EXPECT_EQ(run.lines.first(), QStringLiteral("File \"%1\" already up-to-date and valid.").arg(card.path(QStringLiteral("Config.jsn"))));
        EXPECT_TRUE(run.lines.contains(QStringLiteral("Downloading \"Devices/RX/rx8.bin\"")));
    }
    // The expected hash was computed from the bytes in memory, the other by an outside tool from
    // the file on the card.
    for (const File& f : files)
        EXPECT_EQ(sha1sum(card.path(f.destination())), f.hash()) << f.destination().toStdString();
    EXPECT_EQ(transfersOf(*server, QStringLiteral("Config.jsn")), 0);
    EXPECT_EQ(transfersOf(*server, QStringLiteral("Devices/RX/rx8.bin")), 1);
    EXPECT_FALSE(filesBelow(card.root).join(QLatin1Char(',')).contains(QStringLiteral(".jsdownload")));

    server->clearLog();
    UpdateWorker again(card.root, files);
    const WorkerRun second = runWorker(again);
    EXPECT_TRUE(second.finished);
    // A current file yields exactly one line, so an equal count means that no download line came
    // in between.
    EXPECT_EQ(second.lines.size(), files.size());
    for (const QString& line : second.lines)
        EXPECT_TRUE(line.endsWith(QStringLiteral("already up-to-date and valid."))) << line.toStdString();
    EXPECT_TRUE(server->requests().isEmpty()) << server->requests().join(QLatin1Char(',')).toStdString();
}

TEST_F(UpdateWorkerTest, WrongBytesAreTriedThreeTimesAndNeverReplaceTheCopy)
{
    const QByteArray old = readAll(card.path(QStringLiteral("Calib.jsn")));
    ASSERT_FALSE(old.isEmpty());
    const QString oldHash = sha1sum(card.path(QStringLiteral("Calib.jsn")));
    // The hash belongs to the new text, but the address lies under /wrong, where the bytes
    // received do not match it.
    const File bad = fileOn(*server, QStringLiteral("Calib.jsn"), QByteArray("{\"new\":1}"), QStringLiteral("/wrong"));
    const File good = fileOn(*server, QStringLiteral("Devices/ok.bin"), QByteArray("fine"));
    UpdateWorker worker(card.root, {bad, good});
    // Retry once, then Ignore: six transfers of the bad file, then the next file.
    const WorkerRun run = runWorker(worker, {'r', 'i'});
    ASSERT_EQ(run.errors.size(), 2);
    EXPECT_TRUE(run.errors.first().startsWith(QStringLiteral("Updater error.\nSHA1 for file \"Calib.jsn\" does not match! Expected: ")
                                              + bad.hash() + QStringLiteral(", computed: ")))
        << run.errors.first().toStdString();
    // Three tries lead to the first error, 'r' starts three more, and 'i' after the second error
    // moves on: 3 + 3 = 6.
    EXPECT_EQ(transfersOf(*server, QStringLiteral("Calib.jsn")), 6);
    EXPECT_EQ(sha1sum(card.path(QStringLiteral("Calib.jsn"))), oldHash);
    EXPECT_EQ(sha1sum(card.path(QStringLiteral("Devices/ok.bin"))), good.hash());
    EXPECT_TRUE(run.finished);
    // Only the ignored file counts as skipped, although it raised two errors.
    EXPECT_EQ(worker.skippedFiles(), 1);
    EXPECT_FALSE(filesBelow(card.root).join(QLatin1Char(',')).contains(QStringLiteral(".jsdownload")));
}

TEST_F(UpdateWorkerTest, TheEndIsToldWhenTheLastFileWasPassedOver)
{
    const File missing = [&] {
        File f = fileOn(*server, QStringLiteral("Devices/a.bin"), QByteArray("a"));
        // Nothing was put at this path, so the download itself fails and no hash is ever compared.
        f.setUrl(server->url(QStringLiteral("/files/none/a.bin")));
        return f;
    }();
    UpdateWorker worker(card.root, {missing});
    const WorkerRun run = runWorker(worker, {'i'});
    ASSERT_EQ(run.errors.size(), 1);
    // Only the beginning is compared, as the rest is the text of the network error.
    EXPECT_TRUE(run.errors.first().startsWith(QStringLiteral("Updater error.\nError downloading Devices/a.bin: ")));
    // Passing over the last file leaves nothing more to do, and the end must still be signalled.
    EXPECT_TRUE(run.finished);
    EXPECT_FALSE(QFile::exists(card.path(QStringLiteral("Devices/a.bin"))));
}

TEST_F(UpdateWorkerTest, DestinationsLeavingTheCardAreRefused)
{
    QTemporaryDir outside;
    const QString link = card.path(QStringLiteral("Link"));
    ASSERT_TRUE(QFile::link(outside.path(), link));
    // "Apps/../../x.txt" climbs out only at its second "..", and "Link/inside.txt" looks harmless
    // as text but follows the link out of the card. The last two hold an empty path part and a
    // backslash.
    const QStringList destinations = {QStringLiteral("../escape.txt"), QStringLiteral("/tmp/abs.txt"),
                                      QStringLiteral("Apps/../../x.txt"), QStringLiteral("Link/inside.txt"),
                                      QStringLiteral("Apps//x.txt"), QStringLiteral("a\\b.txt")};
    QList<File> files;
    for (const QString& d : destinations) {
        // The record is made with an ordinary destination and changed afterwards, so address, hash
        // and size are valid and only the destination can be the cause of the refusal.
        File f = fileOn(*server, QStringLiteral("x.txt"), QByteArray("x"));
        f.setDestination(d);
        files << f;
    }
    // Lists the folder above the card root, where "../escape.txt" would land. It is taken after
    // the link was made, so the link cannot show up as a difference.
    const QStringList before = filesBelow(card.dir.path());
    UpdateWorker worker(card.root, files);
    // One 'i' per file; with fewer the worker would abort and the later destinations would go
    // unchecked.
    QList<char> ignoreAll(files.size(), 'i');
    const WorkerRun run = runWorker(worker, ignoreAll);
    ASSERT_EQ(run.errors.size(), destinations.size());
    for (int i = 0; i < destinations.size(); ++i)
        EXPECT_EQ(run.errors.at(i), QStringLiteral("The destination \"%1\" is not a path on the transmitter. The file was not written.")
                                        .arg(destinations.at(i)));
    EXPECT_EQ(filesBelow(card.dir.path()), before);
    EXPECT_TRUE(filesBelow(outside.path()).isEmpty());
    // The refusal comes before any transfer, not after the bytes have arrived.
    EXPECT_TRUE(server->requests().isEmpty());
}

TEST_F(UpdateWorkerTest, AbortDuringATransferStopsEverything)
{
    const File slow = fileOn(*server, QStringLiteral("Devices/slow.bin"), QByteArray(200000, 's'), QStringLiteral("/stall"));
    const File next = fileOn(*server, QStringLiteral("Devices/next.bin"), QByteArray("n"));
    UpdateWorker worker(card.root, {slow, next});
    QSignalSpy finished(&worker, &AbstractFileWorker::finished);
    worker.start();
    // Bytes in the partial file prove that the transfer is under way, so the abort meets it in the
    // middle. A new QFileInfo on every poll avoids a cached size.
    ASSERT_TRUE(waitUntil([&] { return QFileInfo(card.path(QStringLiteral("Devices/slow.bin.jsdownload"))).size() > 0; }, 15000));
    worker.Abort();
    ASSERT_TRUE(waitUntil([&] { return worker.getThread()->isFinished(); }, 10000));
    QCoreApplication::processEvents();
    // An aborted run does not signal finished, unlike one whose files were ignored.
    EXPECT_EQ(finished.count(), 0);
    EXPECT_FALSE(QFile::exists(card.path(QStringLiteral("Devices/slow.bin.jsdownload"))));
    EXPECT_FALSE(QFile::exists(card.path(QStringLiteral("Devices/slow.bin"))));
    EXPECT_EQ(transfersOf(*server, QStringLiteral("Devices/next.bin")), 0);
}

TEST_F(UpdateWorkerTest, AnEmptyListEndsAtOnce)
{
    UpdateWorker worker(card.root, {});
    const WorkerRun run = runWorker(worker);
    EXPECT_TRUE(run.finished);
    // The list holds the single value 0: the start is reported, and with no files no further step
    // follows.
    EXPECT_EQ(run.progress, QList<int>{0});
    EXPECT_TRUE(run.lines.isEmpty());
}
