// Frames of the device bus on the master's side: building the channel frame with an optional
// request, and the byte-wise receive parser. Plain C++ so it can be fuzzed and benchmarked.
#pragma once

#include <stddef.h>
#include <stdint.h>

#include <functional>

#include "korvan/busframes.h"

namespace zetabus {

// Largest frame the master writes: a channel frame with joystick values and a 30-byte
// request, or a channel frame followed by a request frame.
constexpr unsigned kMaxMasterWrite = 64;

// Writes the channel frame (values: `channelBytes` bytes of 16-bit little-endian channel
// values) and, when `request` holds at least 2 bytes, the request: piggy-backed for most
// letters, as a following request frame for scans and telemetry requests. Returns the
// number of bytes written, 0 when `out` is too small.
unsigned buildMasterFrame(uint8_t* out, unsigned outSize, const uint8_t* channels, unsigned channelBytes,
                          const uint8_t* request, unsigned requestLength);

// Channel values from joystick axes: up to eight axis values (-32768..32767, missing axes
// given as `present` false) scaled around the centre. Writes 16 bytes.
void joystickChannels(uint8_t out[16], const short axes[8], const bool present[8]);

// Receive parser. Bytes arrive in any pieces; each complete frame is handed to the sink
// with whether it came from a device (start 0x3B/0x3C) or is the echo of a master frame
// (0x3D/0x3E) and whether its CRC holds. Type 2 frames carry a 16-bit length, low byte first,
// so a frame may be up to 65535 bytes long. The bus's own frame reader does the work.
class Receiver
{
public:
    using Sink = std::function<void(const uint8_t* frame, unsigned length, bool fromDevice, bool crcOk)>;

    void feed(const uint8_t* data, size_t n, const Sink& sink);
    void reset() { reader.reset(); }

private:
    korvan::busframe::BasicFrameReader<65535> reader;
};

}  // namespace zetabus
