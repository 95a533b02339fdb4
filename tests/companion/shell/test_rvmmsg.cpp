// The terminal device's codec: requests against frames built by an independent script, the
// receiver on good and bad replies, and whole exchanges with a scripted device on a pty pair.
#include "devices/rvmmsg.h"
#include "peerprocess.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QProcess>
#include <QSerialPort>

#include <memory>

namespace {

const QString kRvmPeer = QStringLiteral(KORVAN_SHELL_TEST_DATA "/rvm_peer.py");

// Runs the script once and maps each frame name to its bytes. A line that isn't exactly "name
// hex", such as the empty piece after the last newline, is skipped. If the script fails to run,
// the map comes back empty, so callers check it before trusting a lookup: a missing key gives an
// empty array.
QMap<QString, QByteArray> scriptTables()
{
    QProcess p;
    p.start(QStringLiteral(KORVAN_TEST_PYTHON), {kRvmPeer, QStringLiteral("tables")});
    p.waitForFinished(10000);
    QMap<QString, QByteArray> out;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() == 2)
            out.insert(QString::fromLatin1(parts[0]), QByteArray::fromHex(parts[1]));
    }
    return out;
}

// Copies the frame out, so the result stays valid when the same message object prepares its next
// request.
QByteArray built(const CRvmMsg& m)
{
    return QByteArray(reinterpret_cast<const char*>(m.txFrame()), m.txLength());
}

// Only the status of the last byte is returned, so the frame under test has to end the input;
// statuses raised earlier, by noise or a dropped header, are overwritten.
int feed(CRvmMsg& m, const QByteArray& bytes)
{
    int status = 0;
    for (char c : bytes)
        status = m.procByte(uint8_t(c));
    return status;
}

TEST(RvmCodec, RequestsMatchTheScriptsFrames)
{
    const QMap<QString, QByteArray> t = scriptTables();
    ASSERT_EQ(t.size(), 8);
    auto m = std::make_unique<CRvmMsg>(nullptr);
    // The sequence number is static, shared by all message objects, and goes into the frame, so it
    // is set before each request. Here it is the fifth byte of 3E 02 08 00 01 02 E8 37; the 08 00
    // before it is the length of the whole frame, low byte first.
    CRvmMsg::s_FSN = 1;
    m->prepMsgReadInfoBlock();
    EXPECT_EQ(built(*m), QByteArray::fromHex("3E0208000102E837"));
    EXPECT_EQ(built(*m), t["info_fsn1"]);
    CRvmMsg::s_FSN = 2;
    m->prepMsgReadSecTab(1);
    EXPECT_EQ(built(*m), t["sectab1_fsn2"]);
    CRvmMsg::s_FSN = 15;
    m->prepMsgReadSecTab(2);
    EXPECT_EQ(built(*m), t["sectab2_fsn15"]);
    CRvmMsg::s_FSN = 3;
    const uint8_t table[5] = {1, 2, 3, 4, 5};
    m->prepMsgWriteSecTab(2, table, 5);
    EXPECT_EQ(built(*m), t["writesectab2_fsn3"]);
    CRvmMsg::s_FSN = 4;
    m->prepMsgReadSector(0x12345, 5);
    EXPECT_EQ(built(*m), t["readsector_fsn4"]);
    CRvmMsg::s_FSN = 5;
    uint8_t sector[512];
    for (int i = 0; i < 512; i++)
        sector[i] = uint8_t(i);
    m->prepMsgWriteSector(7, 1, sector);
    EXPECT_EQ(built(*m), t["writesector_fsn5"]);
    // The largest write: 17 sectors in one frame of 8721 bytes.
    std::vector<uint8_t> big(512 * 17, 0xA5);
    // 17 * 512 = 8704 bytes of sectors plus 17 bytes of framing.
    EXPECT_EQ(m->prepMsgWriteSector(0, 17, big.data()), 8721);
}

TEST(RvmCodec, ReceiverSkipsNoiseAndChecksCrcAndSequence)
{
    const QMap<QString, QByteArray> t = scriptTables();
    const QByteArray form2 = t["reply_info_form2_fsn1"];
    const QByteArray form1 = t["reply_info_form1"];
    ASSERT_FALSE(form2.isEmpty());
    auto m = std::make_unique<CRvmMsg>(nullptr);

    CRvmMsg::s_FSN = 1;
    // The noise holds a 3C, the byte that opens a reply, followed by 77, which is neither form 1
    // nor form 2; the receiver has to recover from this false start.
    EXPECT_EQ(feed(*m, QByteArray::fromHex("00FF3C7711") + form2), CRvmMsg::RxOk);
    EXPECT_EQ(CRvmMsg::s_FSN, 2u);
    // One byte repeating the request's 02, then 17 characters and their terminating zero, which
    // the string comparison below relies on.
    ASSERT_EQ(m->getDataBF_len(), 1 + 18);
    EXPECT_EQ(m->getDataBF()[0], 0x02);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(m->getDataBF()) + 1), QByteArray("RAVLET MAXEL 2.01"));

    // The sequence number is now 2: the same form-2 reply is refused and does not advance it.
    EXPECT_EQ(feed(*m, form2), CRvmMsg::RxFsnError);
    EXPECT_EQ(CRvmMsg::s_FSN, 2u);
    // A refused frame leaves no data to fetch, so the previous reply can't be mistaken for a new
    // one.
    EXPECT_EQ(m->getDataBF(), nullptr);
    // Form 1 carries no sequence number and advances the counter; 15 wraps to 1.
    CRvmMsg::s_FSN = 15;
    EXPECT_EQ(feed(*m, form1), CRvmMsg::RxOk);
    EXPECT_EQ(CRvmMsg::s_FSN, 1u);
    QByteArray broken = form1;
    // The flipped bit lies behind the length in bytes 2 and 3, so the frame still ends at its last
    // byte and the CRC decides.
    broken[6] = char(broken[6] ^ 1);
    EXPECT_EQ(feed(*m, broken), CRvmMsg::RxCrcError);
    // A header claiming 5 bytes drops what was received; the next good frame still parses.
    EXPECT_EQ(feed(*m, QByteArray::fromHex("3C0105000000") + form1), CRvmMsg::RxOk);
    // A form-2 header claiming more than the receiver holds is dropped.
    EXPECT_EQ(feed(*m, QByteArray::fromHex("3C02FFFF0100") + form1), CRvmMsg::RxOk);
}

TEST(RvmCodec, DataFlowItems)
{
    CRvDF df;
    // The leading 00 starts no item and gives 3. The item is the other nine bytes, as its length
    // byte 09 says: type F0 00, length, source A0, one data byte 55 and a four-byte timestamp, low
    // byte first.
    const QByteArray bytes = QByteArray::fromHex("00F00009A05501020304");
    QList<int> results;
    for (char c : bytes)
        results.append(df.procByte(uint8_t(c)));
    EXPECT_EQ(results, (QList<int>{3, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(df.getItemType(), 0x00F0);
    EXPECT_EQ(df.getItemSource(), 0xA0);
    ASSERT_EQ(df.getDataLen(), 1);
    EXPECT_EQ(df.getItemData()[0], 0x55);
    EXPECT_EQ(df.getItemTimestamp(), 0x04030201u);
    df.init();
    int last = 0;
    df.procByte(0xDF);
    df.procByte(0x01);
    df.procByte(0xFF);  // claims 255 bytes, never completes within the buffer
    // Stops at the first 4, since a further byte would overwrite the status; the bound of 600 ends
    // the loop if it never comes.
    for (int i = 0; i < 600 && last != 4; i++)
        last = df.procByte(0x11);
    EXPECT_EQ(last, 4);
}

// Serves a card image of 12 sectors from a scripted device at the other end of a pty pair. The
// pair is declared first and so destroyed last, after the port and the process that use it.
class RvmExchangeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(startPtyPair(pty));
        image.resize(12 * 512);
        // 512 * 7 is a multiple of 256, so the first term repeats in every sector; adding the
        // sector number makes them differ. Sector 3 starts with 3, so a sector read from the wrong
        // place shows up.
        for (int i = 0; i < image.size(); i++)
            image[i] = char((i * 7 + i / 512) & 0xFF);
        imagePath = pty.dir.filePath(QStringLiteral("card.img"));
        QFile f(imagePath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(image);
    }
    void TearDown() override
    {
        peerProcess.kill();
        peerProcess.waitForFinished(5000);
    }
    void startPeer(bool bad)
    {
        QStringList args{kRvmPeer, QStringLiteral("serve"), pty.peer, imagePath};
        if (bad)
            args << QStringLiteral("bad");
        endWithTest(peerProcess);
        // Only stderr is passed on, so script errors appear in the test output; stdout stays
        // readable here for the ready message awaited below.
        peerProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        peerProcess.start(QStringLiteral(KORVAN_TEST_PYTHON), args);
        ASSERT_TRUE(peerProcess.waitForStarted(5000));
        // The device says when its end of the link is set up.
        ASSERT_TRUE(peerProcess.waitForReadyRead(60000));
        port.setPortName(pty.link);
        ASSERT_TRUE(port.open(QIODevice::ReadWrite));
    }

    PtyPair pty;
    QProcess peerProcess;
    QSerialPort port;
    QByteArray image;
    QString imagePath;
};

TEST_F(RvmExchangeTest, ReadsTheInformationBlockAndSectorsWithProgress)
{
    startPeer(false);
    auto m = std::make_unique<CRvmMsg>(&port);
    uint8_t info[64];
    uint32_t length = 99;
    ASSERT_EQ(m->readInfoBlock(info, sizeof info, &length), CRvmMsg::Ok);
    EXPECT_EQ(length, 18u);
    EXPECT_STREQ(reinterpret_cast<const char*>(info), "RAVLET MAXEL 2.01");
    // A block longer than the caller's buffer is not accepted.
    EXPECT_EQ(m->readInfoBlock(info, 8, &length), CRvmMsg::ReplyTimeout);
    EXPECT_EQ(length, 0u);

    QList<int> progress;
    m->progress = [&](int p) { progress.append(p); };
    QByteArray out(12 * 512, '\0');
    ASSERT_EQ(m->readSectors(0, 12, 5, reinterpret_cast<uint8_t*>(out.data())), CRvmMsg::Ok);
    EXPECT_EQ(out, image);
    // Twelve sectors in steps of five take requests of 5, 5 and 2. Progress counts the sectors
    // already read: 0, 5 * 100 / 12 = 41 and 10 * 100 / 12 = 83; 100 isn't reported.
    EXPECT_EQ(progress, (QList<int>{0, 41, 83}));

    EXPECT_EQ(m->readSectors(0, 0, 5, reinterpret_cast<uint8_t*>(out.data())), CRvmMsg::Ok);
    EXPECT_EQ(m->readSectors(0, 4, 0, reinterpret_cast<uint8_t*>(out.data())), CRvmMsg::ZeroPerRequest);
    // The limit of 17 applies to the sectors per request, even though only four are wanted here.
    EXPECT_EQ(m->readSectors(0, 4, 18, reinterpret_cast<uint8_t*>(out.data())), CRvmMsg::TooManyPerRequest);
}

TEST_F(RvmExchangeTest, BadRepliesAreSkippedAndAnOversizeReplyNeverOverrunsTheBuffer)
{
    startPeer(true);
    auto m = std::make_unique<CRvmMsg>(&port);
    // Room for exactly the two sectors asked for, fenced by guard bytes.
    QByteArray out(2 * 512 + 64, '\x5A');
    ASSERT_EQ(m->readSectors(3, 2, 2, reinterpret_cast<uint8_t*>(out.data())), CRvmMsg::Ok);
    // Sectors 3 and 4 are bytes 1536 to 2559 of the image.
    EXPECT_EQ(out.left(1024), image.mid(3 * 512, 1024));
    EXPECT_EQ(out.mid(1024), QByteArray(64, '\x5A'));
}

TEST(RvmCodec, NoPortIsReported)
{
    auto m = std::make_unique<CRvmMsg>(nullptr);
    uint8_t info[8];
    uint32_t length = 5;
    EXPECT_EQ(m->readInfoBlock(info, sizeof info, &length), CRvmMsg::NoPort);
    // The length is reset even when no exchange takes place, so a caller doesn't see its old
    // value.
    EXPECT_EQ(length, 0u);
}

}  // namespace
