#include "device/link/LiveBlock.h"

#include "device/link/LoggerProtocol.h"

#include <algorithm>

// The first byte counts bytes, not samples. For example, 15 gives 5 samples, while 255 would give
// 85 and is capped at 74.
int LiveBlock::SampleCount(const unsigned char* block) {
    return std::min(block[0] / LoggerProtocol::SampleSize, LoggerProtocol::LiveBlockMaxSamples);
}

// Sample i starts at offset 1 + 3 * i, just after the count byte.
LiveBlock LiveBlock::Decode(const unsigned char* block) {
    LiveBlock live;
    const int count = SampleCount(block);
    live.samples.reserve(count);
    for (int i = 0; i < count; ++i) {
        live.samples.push_back(RawSample::Decode(block + 1 + i * LoggerProtocol::SampleSize));
    }
    return live;
}
