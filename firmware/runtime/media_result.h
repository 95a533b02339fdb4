// The result codes of the picture code (see runtime/media.h), shared by the files that
// implement it.
#pragma once

namespace media_result {
constexpr int kOk = 0;
constexpr int kNoMemory = 1;
constexpr int kIndex = 4;
constexpr int kOpenError = 5;
constexpr int kCorrupted = 6;
constexpr int kUnsupported = 7;
}  // namespace media_result
