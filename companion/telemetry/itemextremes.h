// The extremes of a variable's samples by aligned blocks of 32, 1,024 and 32,768 samples, with
// the longest time step inside each block: a curve thinned over a long window takes a block's
// extremes instead of reading its samples. Kept only for a variable whose samples are all of
// one kind that orders by its raw integers.
#pragma once

#include <QtCore/QtGlobal>

#include <cstdint>
#include <vector>

class TelemetryItem;

namespace itemextremes {

constexpr int kLevelShift = 5;  // 32 blocks of a level make one of the next
constexpr int kLevels = 3;

struct Block
{
    int32_t maxRaw;
    int32_t minRaw;
    int32_t maxIndex;  // the first sample at the maximum
    int32_t minIndex;  // the first sample at the minimum
    qint64 longestStep;  // between two neighbouring samples of the block
};

struct Summary
{
    qsizetype count = 0;    // samples looked at
    bool ordered = false;  // all of them of the first one's kind, which orders by raw integers
    std::vector<Block> levels[kLevels];

    static constexpr qsizetype blockSize(int level) { return qsizetype(1) << (kLevelShift * (level + 1)); }
};

// The summary of the samples, continuing `before` (a summary of their first samples, or null).
Summary summarize(const TelemetryItem* items, qsizetype count, const Summary* before);

}  // namespace itemextremes
