/*
 * Builds the blocks from the bottom up and only where they are missing: samples are read for new
 * first-level blocks, and each higher level is merged from the one below. Samples that do not fill
 * a block yet are counted but belong to none. Continuing a summary requires that the samples it
 * covers have not changed.
 */
#include "telemetry/itemextremes.h"

#include "telemetry/telemetrymodel.h"

#include <algorithm>

namespace itemextremes {

Summary summarize(const TelemetryItem* items, qsizetype count, const Summary* before)
{
    Summary s;
    // An empty summary, or one of more samples than there are now, is ignored and everything is
    // built anew.
    const bool continues = before != nullptr && before->count <= count && before->count > 0;
    if (continues && !before->ordered) {
        s.count = count;  // more samples do not make them one kind again
        return s;
    }
    if (continues)
        s = *before;
    else if (count > 0)
        s.ordered = items[0].ordersByRaw();
    // Starts after the samples already checked and stops at the first of another kind.
    for (qsizetype i = s.count; i < count && s.ordered; ++i)
        s.ordered = items[i].sameKind(items[0]);
    s.count = count;
    if (!s.ordered) {
        for (std::vector<Block>& level : s.levels)
            level = {};
        return s;
    }
    constexpr qsizetype kSize = qsizetype(1) << kLevelShift;
    std::vector<Block>& first = s.levels[0];
    // Whole blocks only: 70 samples give blocks at 0 and 32. With 100 samples later, the two
    // blocks kept make this start at 64 and add one more.
    for (qsizetype from = qsizetype(first.size()) * kSize; from + kSize <= count; from += kSize) {
        Block b{items[from].getRawInt(), items[from].getRawInt(), int32_t(from), int32_t(from), 0};
        for (qsizetype i = from + 1; i < from + kSize; ++i) {
            const int32_t v = items[i].getRawInt();
            if (v > b.maxRaw) {
                b.maxRaw = v;
                b.maxIndex = int32_t(i);
            }
            if (v < b.minRaw) {
                b.minRaw = v;
                b.minIndex = int32_t(i);
            }
            // The step into the block's first sample is not counted here; the next level adds it.
            b.longestStep = std::max(b.longestStep, items[i].getTimestamp() - items[i - 1].getTimestamp());
        }
        first.push_back(b);
    }
    for (int level = 1; level < kLevels; ++level) {
        const std::vector<Block>& below = s.levels[level - 1];
        std::vector<Block>& blocks = s.levels[level];
        const qsizetype span = Summary::blockSize(level - 1);
        for (qsizetype k = qsizetype(blocks.size()) * kSize; k + kSize <= qsizetype(below.size()); k += kSize) {
            Block b = below[size_t(k)];
            for (qsizetype m = k + 1; m < k + kSize; ++m) {
                const Block& part = below[size_t(m)];
                if (part.maxRaw > b.maxRaw) {
                    b.maxRaw = part.maxRaw;
                    b.maxIndex = part.maxIndex;
                }
                if (part.minRaw < b.minRaw) {
                    b.minRaw = part.minRaw;
                    b.minIndex = part.minIndex;
                }
                const qsizetype start = m * span;
                // The step between two parts lies in neither of them. With a span of 32 and m = 1
                // it is the time from sample 31 to sample 32.
                b.longestStep = std::max({b.longestStep, part.longestStep,
                                          items[start].getTimestamp() - items[start - 1].getTimestamp()});
            }
            blocks.push_back(b);
        }
    }
    return s;
}

}  // namespace itemextremes
