#include "plot/ValueRange.h"

#include <algorithm>

namespace ValueRange {

namespace {

const std::size_t kLanes = 16;

} // namespace

void Widen(const float* values, std::size_t from, std::size_t to, float& low, float& high) {
    if (from >= to) {
        return;
    }
    // Each lane keeps its own extremes, all started from the present ones; the lanes are
    // joined at the end. A lane takes a value only when it compares beyond, so NaN is left.
    float lows[kLanes], highs[kLanes];
    std::fill(lows, lows + kLanes, low);
    std::fill(highs, highs + kLanes, high);
    std::size_t i = from;
    for (; i + kLanes <= to; i += kLanes) {
        for (std::size_t lane = 0; lane < kLanes; ++lane) {
            const float value = values[i + lane];
            lows[lane] = value < lows[lane] ? value : lows[lane];
            highs[lane] = highs[lane] < value ? value : highs[lane];
        }
    }
    for (; i < to; ++i) {
        low = std::min(low, values[i]);
        high = std::max(high, values[i]);
    }
    for (std::size_t lane = 0; lane < kLanes; ++lane) {
        low = std::min(low, lows[lane]);
        high = std::max(high, highs[lane]);
    }
}

bool RisesFrom(const float* values, std::size_t from, std::size_t to) {
    std::size_t i = from;
    for (; i + kLanes <= to; i += kLanes) {
        int falls = 0;
        for (std::size_t lane = 0; lane < kLanes; ++lane) {
            falls |= !(values[i + lane] >= values[i + lane - 1]);
        }
        if (falls != 0) {
            return false;
        }
    }
    for (; i < to; ++i) {
        if (!(values[i] >= values[i - 1])) {
            return false;
        }
    }
    return true;
}

} // namespace ValueRange
