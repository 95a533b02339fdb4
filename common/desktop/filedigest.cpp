/*
 * Hashes bytes incrementally or from a whole device, with the SHA-1 path fixed when a Digest is
 * constructed. A process-wide flag, first set from what the processor reports, sends SHA-1 either
 * to sha1Blocks or to QCryptographicHash. On the instruction path input gathers in a 64-byte
 * buffer, whole blocks are folded into five state words, and finish pads the rest and writes the
 * words out. All addData calls must come before the one result call, because finishing feeds the
 * padding into the same state.
 */
#include "desktop/filedigest.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <immintrin.h>
#define DESKTOP_SHA1_INSTRUCTIONS 1
#endif

namespace desktop {

namespace {

#ifdef DESKTOP_SHA1_INSTRUCTIONS
bool cpuHasSha1()
{
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d))
        return false;
    // sha1Blocks also needs a byte shuffle from SSSE3 and a lane extract from SSE4.1, so SHA
    // support alone is not enough.
    const bool ssse3 = c & (1u << 9), sse41 = c & (1u << 19);
    if (!__get_cpuid_count(7, 0, &a, &b, &c, &d))
        return false;
    return ssse3 && sse41 && (b & (1u << 29));
}

// Four rounds of group g (0-19): w holds the schedule's last four vectors, W[g] at g % 4.
#define SHA1_GROUP(g)                                                                                              \
    do {                                                                                                           \
        if ((g) >= 4)                                                                                              \
            w[(g) % 4] = _mm_sha1msg2_epu32(                                                                       \
                _mm_xor_si128(_mm_sha1msg1_epu32(w[(g) % 4], w[((g) + 1) % 4]), w[((g) + 2) % 4]), w[((g) + 3) % 4]); \
        const __m128i e = (g) == 0 ? _mm_add_epi32(e0, w[0]) : _mm_sha1nexte_epu32(before, w[(g) % 4]);            \
        before = abcd;                                                                                             \
        abcd = _mm_sha1rnds4_epu32(abcd, e, (g) / 5);                                                              \
    } while (false)

// The target attribute enables these instructions for this function alone, so it may only run
// after cpuHasSha1 has returned true.
__attribute__((target("sha,sse4.1,ssse3"))) void sha1Blocks(uint32_t state[5], const unsigned char* data,
                                                             size_t blocks)
{
    // This mask reverses all 16 bytes: big-endian message words become native integers, and the
    // earliest word lands in the top lane, where the SHA instructions expect it.
    const __m128i order = _mm_set_epi64x(0x0001020304050607LL, 0x08090a0b0c0d0e0fLL);
    // 0x1B reverses the four lanes, which puts state[0] on top; the fifth word sits in the top
    // lane of e0 for the same reason.
    __m128i abcd = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state)), 0x1B);
    __m128i e0 = _mm_set_epi32(int(state[4]), 0, 0, 0);
    for (; blocks > 0; --blocks, data += 64) {
        // SHA-1 adds the state from before the block to the result of its rounds, so both parts
        // are kept until then.
        const __m128i abcdBefore = abcd;
        const __m128i eBefore = e0;
        __m128i w[4];
        for (int i = 0; i < 4; ++i)
            w[i] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * i)), order);
        // Holds abcd as it was ahead of the latest group; sha1nexte takes the next e from its top
        // lane.
        __m128i before = abcd;
        // Twenty groups of four rounds make the 80 of SHA-1. The calls are written out because the
        // round function, g / 5, must be a compile-time constant: groups 0-4 use 0, groups 15-19
        // use 3. From group 4 on, each group overwrites the oldest schedule vector, so W[16] to
        // W[19] replace w[0].
        SHA1_GROUP(0);
        SHA1_GROUP(1);
        SHA1_GROUP(2);
        SHA1_GROUP(3);
        SHA1_GROUP(4);
        SHA1_GROUP(5);
        SHA1_GROUP(6);
        SHA1_GROUP(7);
        SHA1_GROUP(8);
        SHA1_GROUP(9);
        SHA1_GROUP(10);
        SHA1_GROUP(11);
        SHA1_GROUP(12);
        SHA1_GROUP(13);
        SHA1_GROUP(14);
        SHA1_GROUP(15);
        SHA1_GROUP(16);
        SHA1_GROUP(17);
        SHA1_GROUP(18);
        SHA1_GROUP(19);
        // Rotates the top word from ahead of the last group into the final e and adds the saved e
        // in one step.
        e0 = _mm_sha1nexte_epu32(before, eBefore);
        abcd = _mm_add_epi32(abcd, abcdBefore);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state), _mm_shuffle_epi32(abcd, 0x1B));
    state[4] = uint32_t(_mm_extract_epi32(e0, 3));
}
#undef SHA1_GROUP
#endif

// The local static asks the processor once, on first use, and its initialisation is thread-safe.
std::atomic<bool>& useInstructions()
{
#ifdef DESKTOP_SHA1_INSTRUCTIONS
    static std::atomic<bool> use{cpuHasSha1()};
#else
    static std::atomic<bool> use{false};
#endif
    return use;
}

}  // namespace

bool sha1Instructions() { return useInstructions().load(std::memory_order_relaxed); }

void setSha1Instructions(bool use)
{
#ifdef DESKTOP_SHA1_INSTRUCTIONS
    // Asking for true on a processor without the instructions still stores false. Digests that
    // already exist keep the path they started with.
    useInstructions().store(use && cpuHasSha1(), std::memory_order_relaxed);
#else
    (void)use;
#endif
}

struct Digest::Sha1
{
    uint32_t state[5] = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u, 0xC3D2E1F0u};
    unsigned char pending[64];
    // Stays below 64 between calls, since a full buffer is hashed at once; finish relies on this
    // for the 0x80 byte.
    size_t pendingBytes = 0;
    uint64_t total = 0;

    // Without the instructions the flag stays false and no Sha1 is created, so the empty body is
    // not reached.
    void blocks(const unsigned char* data, size_t count)
    {
#ifdef DESKTOP_SHA1_INSTRUCTIONS
        sha1Blocks(state, data, count);
#else
        (void)data;
        (void)count;
#endif
    }

    void add(const unsigned char* data, size_t length)
    {
        total += length;
        if (pendingBytes > 0) {
            // With 36 bytes pending and 50 arriving, take is 28: that completes a block, and the
            // other 22 end up pending.
            const size_t take = std::min(length, sizeof pending - pendingBytes);
            std::memcpy(pending + pendingBytes, data, take);
            pendingBytes += take;
            data += take;
            length -= take;
            if (pendingBytes < sizeof pending)
                return;
            blocks(pending, 1);
            pendingBytes = 0;
        }
        // Whole blocks are hashed straight from the caller's memory; a count of zero does nothing.
        blocks(data, length / 64);
        data += length / 64 * 64;
        length %= 64;
        std::memcpy(pending, data, length);
        pendingBytes = length;
    }

    QByteArray finish()
    {
        const uint64_t bits = total * 8;
        unsigned char tail[128] = {};
        std::memcpy(tail, pending, pendingBytes);
        tail[pendingBytes] = 0x80;
        // The 0x80 byte and the 8-byte length must fit behind the data: 55 pending bytes still
        // fill one block exactly, 56 need a second.
        const size_t length = pendingBytes + 1 + 8 <= 64 ? 64 : 128;
        // The message length in bits goes last, most significant byte first.
        for (int i = 0; i < 8; ++i)
            tail[length - 1 - i] = static_cast<unsigned char>(bits >> (8 * i));
        blocks(tail, length / 64);
        QByteArray out(20, Qt::Uninitialized);
        for (int i = 0; i < 5; ++i)
            for (int b = 0; b < 4; ++b)
                out[4 * i + b] = char(state[i] >> (24 - 8 * b));
        return out;
    }
};

Digest::Digest(QCryptographicHash::Algorithm algorithm)
{
    // Exactly one of the two pointers is set here, and the other methods choose by testing sha1.
    if (algorithm == QCryptographicHash::Sha1 && sha1Instructions())
        sha1 = std::make_unique<Sha1>();
    else
        other = std::make_unique<QCryptographicHash>(algorithm);
}

// Defined here because unique_ptr needs the complete Sha1 to delete it, and the header only
// declares that type.
Digest::~Digest() = default;

void Digest::addData(const char* data, qint64 length)
{
    if (sha1)
        sha1->add(reinterpret_cast<const unsigned char*>(data), size_t(length));
    else
        other->addData(QByteArrayView(data, length));
}

QByteArray Digest::result() { return sha1 ? sha1->finish() : other->result(); }

QByteArray deviceDigestHex(QIODevice& device, QCryptographicHash::Algorithm algorithm, qint64* size)
{
    Digest digest(algorithm);
    // Large reads: a file's bytes cost one copy from the page cache, few calls.
    QByteArray buffer(256 * 1024, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        const qint64 n = device.read(buffer.data(), buffer.size());
        // On an error size is left untouched.
        if (n < 0)
            return QByteArray();
        if (n == 0)
            break;
        digest.addData(buffer.constData(), n);
        total += n;
    }
    if (size)
        *size = total;
    return digest.result().toHex();
}

}  // namespace desktop
