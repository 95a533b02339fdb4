/*
 * Checks byte for byte the frames built for the master's side of the bus, the scaling of joystick
 * axes to channel values, the splitting of a byte stream back into frames, and the reading of an
 * identity file into a table. Frames end in a CRC, low byte first, and getCrc16 over a frame
 * including its CRC gives 0, which serves as the validity check. Receiver keeps unfinished frames
 * between feed calls, so the same stream must give the same frames however it is cut.
 */
#include <gtest/gtest.h>

#include "fwdata/fwmath.h"
#include "devices/transmitteridtable.h"
#include "devices/zetabusframe.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

namespace {

QByteArray hexBytes(const char* hex)
{
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

QByteArray build(const QByteArray& channels, const QByteArray& request)
{
    // Large enough for everything one write may hold, which can be two frames. The bytes are
    // copied into the result before this buffer goes away.
    uint8_t out[zetabus::kMaxMasterWrite];
    const unsigned n = zetabus::buildMasterFrame(out, sizeof out, reinterpret_cast<const uint8_t*>(channels.constData()),
                                                 unsigned(channels.size()),
                                                 reinterpret_cast<const uint8_t*>(request.constData()),
                                                 unsigned(request.size()));
    return QByteArray(reinterpret_cast<const char*>(out), int(n));
}

TEST(ZetaBusFrame, IdleChannelFrameIsExact)
{
    // The third byte, 0C, is the length of the whole frame with its CRC, and 04 is the size of the
    // channel data. E0 2E is 0x2EE0, or 12000, low byte first: the centre position.
    EXPECT_EQ(build(hexBytes("E02EE02E"), QByteArray()), hexBytes("3E 01 0C 00 31 04 E0 2E E0 2E 27 E1"));
}

TEST(ZetaBusFrame, RequestsRideInOrBehindTheChannelFrame)
{
    const QByteArray channels = hexBytes("E02EE02E");
    // A read request rides inside the channel frame: its sequence number as packet id.
    const QByteArray read = hexBytes("05 57 07 01 00 02 00 10 00 02");
    const QByteArray piggy = build(channels, read);
    // The request has ten bytes. The first, 05, becomes byte 3 of the frame; the other nine go in
    // at offset 10, between the channel data and the CRC, so the length rises from 12 to 21.
    ASSERT_EQ(piggy.size(), 12 + 9);
    EXPECT_EQ(uint8_t(piggy[2]), 21);
    EXPECT_EQ(uint8_t(piggy[3]), 5);
    EXPECT_EQ(piggy.mid(10, 9), read.mid(1));
    EXPECT_EQ(getCrc16(piggy.constData(), unsigned(piggy.size())), 0);
    // A scan goes as a second frame in the same write.
    const QByteArray both = build(channels, hexBytes("07 40 00"));
    // The channel frame keeps its 12 bytes but has 03 as its second byte, where the idle one has
    // 01. The scan frame adds three header bytes and two CRC bytes to the three bytes of the
    // request, and each frame has a CRC of its own.
    ASSERT_EQ(both.size(), 12 + 8);
    EXPECT_EQ(both.left(6), hexBytes("3E 03 0C 00 31 04"));
    EXPECT_EQ(getCrc16(both.constData(), 12), 0);
    EXPECT_EQ(both.mid(12, 6), hexBytes("3D 01 08 07 40 00"));
    EXPECT_EQ(getCrc16(both.constData() + 12, 8), 0);
}

TEST(ZetaBusFrame, JoystickAxesScaleAroundTheCentre)
{
    const short axes[8] = {-32768, 0, 32767, 16384, -1, 0, 0, 0};
    const bool present[8] = {true, true, true, true, true, false, false, false};
    uint8_t out[16];
    zetabus::joystickChannels(out, axes, present);
    // Full deflection is 4000 to either side of 12000, so 16384, half way up, gives 14000, and -1
    // is too small to move the result. Absent axes are expected at the centre. Each channel takes
    // two bytes, low byte first: 8000 is 0x1F40 and is sent as 40 1F.
    const int expect[8] = {8000, 12000, 16000, 14000, 12000, 12000, 12000, 12000};
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(out[2 * i] | out[2 * i + 1] << 8, expect[i]) << i;
    // The channel block as the first three axes give it.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(out), 6), hexBytes("40 1F E0 2E 80 3E"));
}

// What one receiver callback delivered. The bytes are copied, so they stay valid after the
// callback returns; device tells a device's frame from the master's own echo, and ok is the CRC
// result.
struct Seen
{
    QByteArray frame;
    bool device;
    bool ok;
};

std::vector<Seen> parse(const QByteArray& bytes, int piece)
{
    // One receiver serves all pieces, since a frame may begin in one and end in a later one.
    zetabus::Receiver rx;
    std::vector<Seen> seen;
    for (int i = 0; i < bytes.size(); i += piece) {
        const QByteArray part = bytes.mid(i, piece);
        rx.feed(reinterpret_cast<const uint8_t*>(part.constData()), size_t(part.size()),
                [&](const uint8_t* f, unsigned n, bool dev, bool ok) {
                    seen.push_back({QByteArray(reinterpret_cast<const char*>(f), int(n)), dev, ok});
                });
    }
    return seen;
}

QByteArray deviceFrame(const QByteArray& body)
{
    QByteArray f;
    // The length counts the three header bytes and the two CRC bytes besides the body. It is a
    // single byte, so a body can have at most 250 bytes.
    f.append(char(0x3B)).append(char(0x01)).append(char(body.size() + 5)).append(body);
    const uint16_t crc = getCrc16(f.constData(), unsigned(f.size()));
    f.append(char(crc & 0xFF)).append(char(crc >> 8));
    return f;
}

TEST(ZetaBusFrame, ReceiverAssemblesPiecesAndRejectsBadFrames)
{
    const QByteArray good = deviceFrame(hexBytes("01 3A 03 AA BB CC"));
    QByteArray bad = deviceFrame(hexBytes("02 3A 03 AA BB CC"));
    // One bit is flipped after the CRC was set, while header and length stay intact. The receiver
    // therefore still finds the end of the frame and reports it as bad.
    bad[5] = char(bad[5] ^ 0x40);
    const QByteArray echo = hexBytes("3E 01 0C 00 31 04 E0 2E E0 2E 27 E1");
    // Noise, a frame of length 7, a frame with type 9, the bad one, the echo, the good one.
    const QByteArray stream = hexBytes("00 FF 12") + hexBytes("3B 01 07 00 00 00 00") + hexBytes("3C 09 10") + bad +
                              echo + good;
    // The stream is 47 bytes long: a piece of 1 splits every header, and 64 delivers it all in a
    // single feed.
    for (int piece : {1, 3, 7, 64}) {
        const std::vector<Seen> seen = parse(stream, piece);
        // Noise, the length 7 and the unknown type produce no callback at all; a frame with a
        // wrong CRC does, with ok false.
        ASSERT_EQ(seen.size(), 3u) << piece;
        EXPECT_FALSE(seen[0].ok) << piece;
        EXPECT_TRUE(seen[1].ok && !seen[1].device) << piece;
        EXPECT_TRUE(seen[2].ok && seen[2].device) << piece;
        EXPECT_EQ(seen[2].frame, good) << piece;
    }
}

// Type 2 frames carry their length in two bytes, low byte first: frames past 255 bytes arrive
// whole with a good CRC, and the high byte is not part of the packet.
TEST(ZetaBusFrame, ReceiverTakesBothLengthBytes)
{
    // The sizes lie around the border of one byte. At 256 the low byte is 0, so a receiver that
    // ignored the high byte would go wrong here.
    for (int total : {9, 255, 256, 300, 1100}) {
        QByteArray f;
        f.append(char(0x3C)).append(char(0x02)).append(char(total & 0xFF)).append(char(total >> 8));
        // Filler from offset 4 up to the two bytes kept for the CRC.
        for (int i = 4; i < total - 2; i++)
            f.append(char(i * 7));
        const uint16_t crc = getCrc16(f.constData(), unsigned(f.size()));
        f.append(char(crc & 0xFF)).append(char(crc >> 8));
        ASSERT_EQ(f.size(), total);
        // A one-byte-length frame right behind shows that the parser ended exactly there.
        const QByteArray after = deviceFrame(hexBytes("05 50 00"));
        for (int piece : {1, 5, 128}) {
            const std::vector<Seen> seen = parse(f + after, piece);
            ASSERT_EQ(seen.size(), 2u) << total << " " << piece;
            EXPECT_TRUE(seen[0].ok && seen[0].device) << total;
            EXPECT_EQ(seen[0].frame, f) << total;
            EXPECT_TRUE(seen[1].ok) << total;
            EXPECT_EQ(seen[1].frame, after) << total;
        }
    }
}

TEST(ZetaBusFrame, ReceiverSurvivesRandomBytes)
{
    uint32_t x = 12345;
    QByteArray noise;
    for (int i = 0; i < 100000; i++) {
        // A generator with a fixed seed gives the same noise in each run, so a failure can be
        // repeated. The next line takes higher bits, as the lowest bits of such a generator repeat
        // quickly.
        x = x * 1103515245u + 12345u;
        noise.append(char(x >> 16));
    }
    size_t frames = 0;
    zetabus::Receiver rx;
    rx.feed(reinterpret_cast<const uint8_t*>(noise.constData()), size_t(noise.size()),
            [&](const uint8_t* f, unsigned n, bool, bool) {
                EXPECT_GE(n, 8u);
                // Every frame is as long as its own length field says.
                const unsigned announced = f[1] == 0x02 ? unsigned(f[2]) | unsigned(f[3]) << 8 : f[2];
                EXPECT_EQ(n, announced);
                frames++;
            });
    // Without at least one frame the checks inside the callback would never have run.
    EXPECT_GT(frames, 0u);
}

TEST(TransmitterIds, ParsesTheIdentityFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral(".MCU_ID"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("  COM 00012:00345 HW=0105 BL=0002 SW=0310\n"
            "LONGNAME10 00001:00002 HW=12345 BL=0 SW=FFFF\r\n"
            "RF 00001:00002 HW=0001 BL=0002 SW=0003 extra\n"
            "garbage line\n");
    f.close();
    TransmitterIdTable t;
    ASSERT_EQ(t.parseTable(path.toLatin1().constData()), 0);
    ASSERT_TRUE(t.loaded);
    // Leading blanks and a carriage return at the line end are accepted; the RF line with text
    // after its last field and the garbage line are skipped without failing the parse.
    ASSERT_EQ(t.rows.size(), 2);
    const McuInfo* com = t.findMcu("COM");
    ASSERT_NE(com, nullptr);
    // The two ids are decimal, the HW, BL and SW fields hexadecimal: 00012 is 12, but 0105 is
    // 0x0105.
    EXPECT_EQ(com->firstId, 12);
    EXPECT_EQ(com->secondId, 345);
    EXPECT_EQ(com->hw, 0x0105);
    EXPECT_EQ(com->bl, 0x0002);
    EXPECT_EQ(com->sw, 0x0310);
    const McuInfo* longName = t.findMcu("LONGNAME10");  // compared on 8 characters
    ASSERT_NE(longName, nullptr);
    // Five hex digits do not fit in 16 bits, so 12345 keeps its low four digits.
    EXPECT_EQ(longName->hw, 0x2345);
    EXPECT_EQ(longName->sw, 0xFFFF);
    EXPECT_EQ(t.findMcu("RF"), nullptr);
    ASSERT_EQ(t.parseTable(path.toLatin1().constData()), 0);
    // Parsing again appends to the rows instead of replacing them, and the lookup returns the
    // first match. Appending may move the rows, so pointers found before, such as com, are not
    // used from here on.
    EXPECT_EQ(t.rows.size(), 4);
    EXPECT_EQ(t.findMcu("COM"), &t.rows[0]);

    TransmitterIdTable missing;
    EXPECT_EQ(missing.parseTable(dir.filePath(QStringLiteral("none")).toLatin1().constData()), -1);
    QFile empty(dir.filePath(QStringLiteral("empty")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    // An empty file is no error, yet nothing was loaded; a caller has to look at loaded as well as
    // at the result.
    EXPECT_EQ(missing.parseTable(empty.fileName().toLatin1().constData()), 0);
    EXPECT_FALSE(missing.loaded);
}

}  // namespace
