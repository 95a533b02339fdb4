/*
 * Builds the frames a bus master sends and passes received bytes through a frame reader. Channel
 * values travel in every built frame; a request either rides along in it or follows as a frame of
 * its own. Each frame ends in a CRC over all bytes before it.
 */
#include "zetabusframe.h"

#include "fwdata/fwmath.h"
#include "korvan/zetabus.h"

#include <string.h>

namespace zetabus {

using namespace korvan::zetabus;

namespace {

// The CRC goes low byte first, so 0x1234 is stored as 34 12. The buffer needs two bytes beyond
// bodyLength.
void zbAppendCrc(uint8_t* frame, unsigned bodyLength)
{
    const uint16_t crc = getCrc16(frame, bodyLength);
    frame[bodyLength] = uint8_t(crc & 0xFF);
    frame[bodyLength + 1] = uint8_t(crc >> 8);
}

}  // namespace

// Returns the number of bytes written, or 0 if the data does not fit. A null request or one under
// 2 bytes sends channels only.
unsigned buildMasterFrame(uint8_t* out, unsigned outSize, const uint8_t* channels, unsigned channelBytes,
                          const uint8_t* request, unsigned requestLength)
{
    if (request == nullptr || requestLength < 2)
        requestLength = 0;
    if (requestLength > kMaxPacketLength || channelBytes > kChannelBytesJoystick)
        return 0;
    const bool separate = requestLength >= 2 && (request[1] == kCmdScan || request[1] == kCmdTelemetry);
    const bool piggyBack = requestLength >= 2 && !separate;
    // A request riding along counts one byte less, as its first byte goes into the header. 16
    // channel bytes with a 6-byte request make 6 + 16 + 5 + 2 = 29; sent separately, 24 + 11 = 35.
    const unsigned channelFrame = 6 + channelBytes + (piggyBack ? requestLength - 1 : 0) + 2;
    const unsigned total = channelFrame + (separate ? requestLength + 5 : 0);
    // The frame's length field is a single byte.
    if (total > outSize || channelFrame > 255)
        return 0;

    unsigned p = 0;
    out[p++] = kStartMaster;
    out[p++] = separate ? kTypeChannelsThenRequest : kTypeChannels;
    out[p++] = uint8_t(channelFrame);
    out[p++] = piggyBack ? request[0] : 0x00;
    out[p++] = kChannelData;
    out[p++] = uint8_t(channelBytes);
    memcpy(out + p, channels, channelBytes);
    p += channelBytes;
    if (piggyBack) {
        memcpy(out + p, request + 1, requestLength - 1);
        p += requestLength - 1;
    }
    zbAppendCrc(out, p);
    p += 2;
    if (separate) {
        uint8_t* frame = out + p;
        frame[0] = kStartRequest;
        frame[1] = kTypeChannels;
        frame[2] = uint8_t(requestLength + 5);
        memcpy(frame + 3, request, requestLength);
        zbAppendCrc(frame, requestLength + 3);
        p += requestLength + 5;
    }
    return p;
}

void joystickChannels(uint8_t out[16], const short axes[8], const bool present[8])
{
    for (unsigned i = 0; i < 8; i++) {
        // An absent axis stays at the centre; 32767 gives the centre plus the full span.
        int value = kChannelCentre;
        if (present[i])
            value = int(axes[i]) * kChannelSpan / 32767 + kChannelCentre;
        out[2 * i] = uint8_t(value & 0xFF);
        out[2 * i + 1] = uint8_t((value >> 8) & 0xFF);
    }
}

void Receiver::feed(const uint8_t* data, size_t n, const Sink& sink)
{
    using Result = korvan::busframe::BasicFrameReader<65535>::Result;
    for (size_t i = 0; i < n; i++) {
        const Result r = reader.feed(data[i]);
        if (r == Result::None)
            continue;
        // Frames with a bad CRC reach the sink too, with the last argument false.
        const bool ok = r != Result::CrcError;
        sink(reader.frame(), unsigned(reader.frameSize()), !reader.masterFrame(), ok);
    }
}

}  // namespace zetabus
