// Downloads from the stand-in update server over TLS: into memory and into files that are
// replaced only by a complete, verified transfer; the stall watchdog; refused certificates.
#include "updatesupport.h"

#include "desktop/filedigest.h"

#include "updates/downloader.h"
#include "updates/filehash.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>

using namespace updtest;

namespace {

// Keeps the signals of one download in the order they came, so a test can compare the whole list:
// {downloaded, finished} also proves that no error was emitted and that finished came once and
// last.
struct Outcome
{
    QStringList signalOrder;
    QList<int> progress;
    QString error;
};

// Runs one download to its finished signal. If ms runs out first, the check fails but the partial
// outcome is still returned, and the caller's own checks run on what had arrived.
Outcome runToEnd(AbstractDownloader& d, int ms = 30000)
{
    Outcome out;
    QObject::connect(&d, &AbstractDownloader::downloaded, [&] { out.signalOrder << QStringLiteral("downloaded"); });
    QObject::connect(&d, &AbstractDownloader::error, [&](const QString& m) {
        out.signalOrder << QStringLiteral("error");
        out.error = m;
    });
    QObject::connect(&d, &AbstractDownloader::downloadProgress, [&](int v) { out.progress << v; });
    QObject::connect(&d, &AbstractDownloader::finished, [&] { out.signalOrder << QStringLiteral("finished"); });
    // The handlers must be connected by now, because a download can end inside startDownload
    // itself, as it does when the output file cannot be opened. A finished emitted there would
    // otherwise be missed and the wait would run out.
    d.startDownload();
    EXPECT_TRUE(waitUntil([&] { return out.signalOrder.contains(QStringLiteral("finished")); }, ms));
    return out;
}

// Gives the same bytes for the same size. 7 * i alone would repeat every 256 bytes; i / 251 shifts
// the pattern, so byte 0 is 0 but byte 256 is (1792 + 1) & 0xFF = 1. A lost or doubled block of
// 256 bytes therefore shows when contents are compared.
QByteArray payload(int size)
{
    QByteArray bytes;
    for (int i = 0; i < size; ++i)
        bytes.append(char((i * 7 + i / 251) & 0xFF));
    return bytes;
}

}  // namespace

class DownloadTest : public ::testing::Test
{
protected:
    // One server serves the whole suite, so a path published by one test stays published for those
    // after it.
    static void SetUpTestSuite() { server = new UpdateServer(); }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    static UpdateServer* server;
    QTemporaryDir out;
};
UpdateServer* DownloadTest::server = nullptr;

TEST_F(DownloadTest, IntoMemoryWithProgressAndWithoutALength)
{
    const QByteArray bytes = payload(300000);
    server->put(QStringLiteral("/files/big.bin"), bytes);
    {
        FileDownloader d(QUrl(server->url(QStringLiteral("/files/big.bin"))));
        const Outcome o = runToEnd(d);
        EXPECT_EQ(o.signalOrder, (QStringList{QStringLiteral("downloaded"), QStringLiteral("finished")}));
        EXPECT_EQ(d.buffer->data(), bytes);
        EXPECT_TRUE(std::is_sorted(o.progress.begin(), o.progress.end()));
        // last() needs a non-empty list, so the empty case is let through first.
        EXPECT_TRUE(o.progress.isEmpty() || o.progress.last() <= 100);
    }
    {
        // No length header: no percentages, the rest as usual.
        FileDownloader d(QUrl(server->url(QStringLiteral("/nolength/files/big.bin"))));
        const Outcome o = runToEnd(d);
        EXPECT_EQ(o.signalOrder, (QStringList{QStringLiteral("downloaded"), QStringLiteral("finished")}));
        EXPECT_TRUE(o.progress.isEmpty());
        EXPECT_EQ(d.buffer->data(), bytes);
    }
    {
        // A redirect on the same server is followed.
        FileDownloader d(QUrl(server->url(QStringLiteral("/redirect/files/big.bin"))));
        const Outcome o = runToEnd(d);
        EXPECT_TRUE(o.signalOrder.contains(QStringLiteral("downloaded")));
        EXPECT_EQ(d.buffer->data(), bytes);
    }
}

TEST_F(DownloadTest, ADownloadPastItsCapIsStoppedAndKeepsNothing)
{
    // The real caps: a list of about 82 MB fits in memory, a file streams to disk.
    EXPECT_GE(AbstractDownloader::kMaxListBytes, qint64(82) * 1000 * 1000 * 3);
    FileDownloader list(QUrl(QStringLiteral("https://127.0.0.1/")));
    EXPECT_EQ(list.maximumSize(), AbstractDownloader::kMaxListBytes);
    SaveFileDownloader file(QUrl(QStringLiteral("https://127.0.0.1/")), out.filePath(QStringLiteral("f")));
    EXPECT_EQ(file.maximumSize(), AbstractDownloader::kMaxFileBytes);

    const QByteArray bytes = payload(300000);
    server->put(QStringLiteral("/files/huge.bin"), bytes);
    // Each row sends 300000 bytes against a cap of 100000; toFile chooses between the downloader
    // that streams to disk and the one that fills a buffer.
    struct Case
    {
        const char* path;
        bool toFile;
    };
    // Refused on the announced length, and (without one) on what arrived.
    for (const Case& c : {Case{"/files/huge.bin", false}, Case{"/nolength/files/huge.bin", false},
                          Case{"/files/huge.bin", true}, Case{"/nolength/files/huge.bin", true}}) {
        const QString target = out.filePath(QStringLiteral("huge.bin"));
        std::unique_ptr<AbstractDownloader> d;
        if (c.toFile)
            d = std::make_unique<SaveFileDownloader>(QUrl(server->url(QString::fromLatin1(c.path))), target);
        else
            d = std::make_unique<FileDownloader>(QUrl(server->url(QString::fromLatin1(c.path))));
        d->setMaximumSize(100000);
        const Outcome o = runToEnd(*d);
        EXPECT_FALSE(o.signalOrder.contains(QStringLiteral("downloaded"))) << c.path;
        EXPECT_TRUE(d->tooLarge) << c.path;
        EXPECT_EQ(o.error, QStringLiteral("The download is larger than %1 and was stopped.").arg(QLocale().formattedDataSize(100000)))
            << c.path;
        // Neither the target nor its partial file may remain. No row creates the target
        // beforehand, so a leftover could only come from the refused transfer.
        if (c.toFile) {
            EXPECT_FALSE(QFileInfo::exists(target)) << c.path;
            EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral(".jsdownload"))) << c.path;
        } else {
            // What arrived before the stop may stay in the buffer, but not beyond the cap. The
            // cast holds because this branch is reached only when a FileDownloader was made above.
            EXPECT_LE(static_cast<FileDownloader*>(d.get())->buffer->size(), 100000) << c.path;
        }
    }
    // At the cap exactly it is taken.
    FileDownloader exact(QUrl(server->url(QStringLiteral("/nolength/files/huge.bin"))));
    // 300000 bytes under a cap of 300000: the limit is inclusive. Without an announced length, the
    // count of received bytes alone has to get this right.
    exact.setMaximumSize(bytes.size());
    EXPECT_TRUE(runToEnd(exact).signalOrder.contains(QStringLiteral("downloaded")));
    EXPECT_EQ(exact.buffer->data(), bytes);
}

TEST_F(DownloadTest, AnUntrustedCertificateIsRefused)
{
    server->put(QStringLiteral("/files/a.txt"), "hello");
    // Trust is withdrawn before the downloader exists and given back as soon as the run ends,
    // ahead of the checks, because the other tests use the same server and certificate.
    trustCertificate(server->cert, false);
    FileDownloader d(QUrl(server->url(QStringLiteral("/files/a.txt"))));
    const Outcome o = runToEnd(d);
    trustCertificate(server->cert, true);
    EXPECT_EQ(o.signalOrder, (QStringList{QStringLiteral("error"), QStringLiteral("finished")}));
    EXPECT_FALSE(o.error.isEmpty());
    EXPECT_TRUE(d.buffer->data().isEmpty());
}

// The rows share one target and run in order: the two failing ones must leave the old bytes in
// place, and the succeeding one comes last because it overwrites them. A row added after it that
// expects the old contents would fail.
TEST_F(DownloadTest, TheTargetIsReplacedOnlyByACompleteVerifiedTransfer)
{
    const QString target = out.filePath(QStringLiteral("Devices/rx.bin"));
    const QByteArray old = "the copy that was there";
    ASSERT_TRUE(writeBytes(target, old));
    const QByteArray fresh = payload(5000);
    server->put(QStringLiteral("/files/rx.bin"), fresh);

    struct Case
    {
        const char* path;
        QString hash;
        bool replaced;
    };
    const Case cases[] = {
        {"/files/missing.bin", QString(), false},         // 404
        {"/wrong/files/rx.bin", sha1(fresh), false},      // wrong bytes against the expected hash
        {"/files/rx.bin", sha1(fresh).toUpper(), true},    // right bytes, hash in upper case
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        SaveFileDownloader d(QUrl(server->url(QString::fromLatin1(c.path))), target);
        d.setExpectedHash(c.hash);
        const Outcome o = runToEnd(d);
        // A failed transfer also has to end with finished, since runToEnd waits for that signal
        // and not for error.
        EXPECT_EQ(o.signalOrder.last(), QStringLiteral("finished"));
        EXPECT_EQ(o.signalOrder.contains(QStringLiteral("downloaded")), c.replaced);
        EXPECT_EQ(sha1sum(target), c.replaced ? sha1(fresh) : sha1(old));
        EXPECT_FALSE(QFile::exists(target + QStringLiteral(".jsdownload")));
        if (!c.replaced) {
            EXPECT_FALSE(o.error.isEmpty());
        }
    }
}

TEST_F(DownloadTest, AStalledTransferIsAbortedAndLeavesNothing)
{
    const QString target = out.filePath(QStringLiteral("stalled.bin"));
    ASSERT_TRUE(writeBytes(target, "old"));
    server->put(QStringLiteral("/files/slow.bin"), payload(200000));
    QElapsedTimer clock;
    clock.start();
    SaveFileDownloader d(QUrl(server->url(QStringLiteral("/stall/files/slow.bin"))), target);
    const Outcome o = runToEnd(d, 30000);
    // The clock starts before the download, so it covers the whole watchdog period, with 500 ms of
    // tolerance. The lower bound shows that the stall ended the transfer and not some immediate
    // failure. The watchdog must stay below the 30000 ms that runToEnd waits.
    EXPECT_GE(clock.elapsed(), AbstractDownloader::kWatchdogMs - 500);
    EXPECT_EQ(o.signalOrder, (QStringList{QStringLiteral("error"), QStringLiteral("finished")}));
    // Half of the announced length came: percentages while it ran, none of them 100.
    ASSERT_FALSE(o.progress.isEmpty());
    EXPECT_LT(o.progress.last(), 100);
    EXPECT_EQ(readAll(target), QByteArray("old"));
    EXPECT_FALSE(QFile::exists(target + QStringLiteral(".jsdownload")));
}

TEST_F(DownloadTest, ADownloaderDestroyedMidTransferLeavesNoTemporaryFile)
{
    const QString target = out.filePath(QStringLiteral("gone.bin"));
    server->put(QStringLiteral("/files/slow2.bin"), payload(200000));
    {
        SaveFileDownloader d(QUrl(server->url(QStringLiteral("/stall/files/slow2.bin"))), target);
        d.startDownload();
        // Destroying the downloader proves something only once bytes are on disk, so this waits
        // for a partial file that is not empty. A new QFileInfo for each poll avoids a size cached
        // by an earlier one.
        ASSERT_TRUE(waitUntil([&] { return QFileInfo(target + QStringLiteral(".jsdownload")).size() > 0; }, 15000));
    }
    // The end of the block ran the destructor, which has to take the partial file along.
    EXPECT_FALSE(QFile::exists(target + QStringLiteral(".jsdownload")));
    EXPECT_FALSE(QFile::exists(target));
}

// The parent folder does not exist, so opening the output fails inside startDownload. No event
// loop runs between that call and the checks, which shows that finished is emitted synchronously
// and exactly once, without a network request.
TEST_F(DownloadTest, AnOutputFileThatCannotBeOpenedEndsAtOnce)
{
    SaveFileDownloader d(QUrl(server->url(QStringLiteral("/files/a.txt"))), out.filePath(QStringLiteral("no/such/folder/x")));
    QSignalSpy finished(&d, &AbstractDownloader::finished);
    d.startDownload();
    EXPECT_TRUE(d.completed);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(d.reply, nullptr);
    EXPECT_TRUE(d.lastError.startsWith(QStringLiteral("Unable to open output file:")));
}

// SHA-1 on the processor's instructions against Qt's portable code: every length around the
// 64-byte blocks and their padding, fed whole and in uneven pieces, and a file through the check.
TEST(FileHash, Sha1InstructionsAgreeWithThePortableCode)
{
    if (!desktop::sha1Instructions())
        GTEST_SKIP() << "no SHA instructions on this processor";
    const QByteArray bytes = testfiles::noise(4096 + 77);
    // Padding adds one byte and an eight-byte length: 55 + 9 = 64 still fits one block, while 56
    // needs a second; likewise 119 + 9 = 128 fills two blocks and 120 needs a third.
    for (const qsizetype length : {0, 1, 3, 55, 56, 57, 63, 64, 65, 119, 120, 127, 128, 129, 1000, 4096 + 77}) {
        const QByteArray input = bytes.left(length);
        const QByteArray expected = QCryptographicHash::hash(input, QCryptographicHash::Sha1);
        for (const qsizetype piece : {qsizetype(1), qsizetype(7), qsizetype(64), qsizetype(100), length}) {
            desktop::Digest digest(QCryptographicHash::Sha1);
            // The last piece is cut to what is left: length 65 in pieces of 7 gives nine full
            // pieces and one of 2. For length 0 no data is added at all, and the digest must still
            // match that of empty input.
            for (qsizetype at = 0; at < length; at += std::max<qsizetype>(piece, 1))
                digest.addData(input.constData() + at, std::min<qsizetype>(std::max<qsizetype>(piece, 1), length - at));
            EXPECT_EQ(digest.result().toHex(), expected.toHex()) << "length " << length << " in pieces of " << piece;
        }
    }
    // The comparisons above would miss an error common to both sides; this one holds the result
    // against the published SHA-1 test value for "abc".
    desktop::Digest abc(QCryptographicHash::Sha1);
    abc.addData("abc", 3);
    EXPECT_EQ(abc.result().toHex(), QByteArray("a9993e364706816aba3e25717850c26c9cd0d89d"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.bin"));
    QByteArray large;
    for (int i = 0; i < 300; ++i)
        large += bytes;
    ASSERT_TRUE(writeBytes(path, large));
    QString computed;
    EXPECT_TRUE(Cryptographic::validateFileHash(path, sha1sum(path), QCryptographicHash::Sha1, &computed));
    // The switch outlives this test, so it is set back below. The check in between is an EXPECT,
    // which lets a failure still reach that line.
    desktop::setSha1Instructions(false);
    QString portable;
    EXPECT_TRUE(Cryptographic::validateFileHash(path, computed, QCryptographicHash::Sha1, &portable));
    desktop::setSha1Instructions(true);
    EXPECT_EQ(portable, computed);
}

TEST(FileHash, MatchesSha1sumAndIgnoresCase)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.bin"));
    ASSERT_TRUE(writeBytes(path, payload(70000)));
    const QString expected = sha1sum(path);
    QString computed;
    EXPECT_TRUE(Cryptographic::validateFileHash(path, expected.toUpper(), QCryptographicHash::Sha1, &computed));
    // The computed hash comes back in the lower-case form that sha1sum gave, not as the upper-case
    // text passed in.
    EXPECT_EQ(computed, expected);
    EXPECT_FALSE(Cryptographic::validateFileHash(path, QString(40, QLatin1Char('0')), QCryptographicHash::Sha1));
    // A missing file gives false and leaves the caller's string as it was, so after a failure its
    // content must not be taken for a computed hash.
    QString untouched = QStringLiteral("kept");
    EXPECT_FALSE(Cryptographic::validateFileHash(dir.filePath(QStringLiteral("none")), expected, QCryptographicHash::Sha1,
                                                 &untouched));
    EXPECT_EQ(untouched, QStringLiteral("kept"));
}
