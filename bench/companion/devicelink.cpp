// The device link's parsers against the line rates they must keep up with: the bus
// receiver with its CRC at 125000 baud, the terminal device's receiver with 10,260-byte
// frames at 250000 baud. The counter "x_line_rate" is how many times faster than the line.
#include "fwdata/fwmath.h"
#include "devices/rvmmsg.h"
#include "devices/zetabusframe.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr double kBusBytesPerSecond = 125000.0 / 10.0;
constexpr double kTerminalBytesPerSecond = 250000.0 / 10.0;

std::vector<uint8_t> busStream()
{
    // Device answers of 30 bytes of packet each, as the bus carries them back to back.
    std::vector<uint8_t> out;
    for (int f = 0; f < 1000; f++) {
        uint8_t frame[35] = {0x3B, 0x01, 35};
        for (int i = 3; i < 33; i++)
            frame[i] = uint8_t(i * 13 + f);
        const uint16_t crc = getCrc16(frame, 33);
        frame[33] = uint8_t(crc);
        frame[34] = uint8_t(crc >> 8);
        out.insert(out.end(), frame, frame + 35);
    }
    return out;
}

void BM_BusReceiver(benchmark::State& state)
{
    const std::vector<uint8_t> stream = busStream();
    zetabus::Receiver rx;
    size_t frames = 0;
    const zetabus::Receiver::Sink sink = [&](const uint8_t*, unsigned, bool, bool ok) { frames += ok; };
    for (auto _ : state) {
        rx.feed(stream.data(), stream.size(), sink);
        benchmark::DoNotOptimize(frames);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stream.size()));
    state.counters["x_line_rate"] = benchmark::Counter(double(stream.size()) / kBusBytesPerSecond,
                                                       benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_BusReceiver);

void BM_TerminalReceiver(benchmark::State& state)
{
    // One 10,260-byte reply of form 1 (no sequence check), parsed byte by byte.
    std::vector<uint8_t> frame(10260);
    frame[0] = 0x3C;
    frame[1] = 0x02;
    frame[2] = uint8_t(10260 & 0xFF);
    frame[3] = uint8_t(10260 >> 8);
    for (size_t i = 5; i < frame.size() - 2; i++)
        frame[i] = uint8_t(i);
    auto msg = std::make_unique<CRvmMsg>(nullptr);
    size_t good = 0;
    for (auto _ : state) {
        frame[4] = uint8_t(CRvmMsg::s_FSN);
        const uint16_t crc = getCrc16(frame.data(), unsigned(frame.size() - 2));
        frame[frame.size() - 2] = uint8_t(crc);
        frame[frame.size() - 1] = uint8_t(crc >> 8);
        for (uint8_t b : frame)
            good += msg->procByte(b) == CRvmMsg::RxOk;
        benchmark::DoNotOptimize(good);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(frame.size()));
    state.counters["x_line_rate"] = benchmark::Counter(double(frame.size()) / kTerminalBytesPerSecond,
                                                       benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_TerminalReceiver);

}  // namespace

BENCHMARK_MAIN();
