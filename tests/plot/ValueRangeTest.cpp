/*
 * Checks ValueRange::Widen and ValueRange::RisesFrom against plain one-at-a-time loops over the
 * same floats. Each case fills a ramp 0, 0.5, 1, ... and puts one odd value (a low, a high, a fall
 * or a NaN) at a chosen index. Both scans start from the same seed, and both must give identical
 * bounds and the same rising verdict.
 */
#include "plot/ValueRange.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

namespace {

// A quiet NaN compares false with everything, so std::min and std::max below keep the running
// bound, and PlainRises reports a fall there; the scans under test must do the same.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// The one-at-a-time scans the lanes must agree with.
void PlainWiden(const std::vector<float>& v, std::size_t from, float& low, float& high) {
    for (std::size_t i = from; i < v.size(); ++i) {
        low = std::min(low, v[i]);
        high = std::max(high, v[i]);
    }
}

// Compares each value from from onward with the one before it, so from must be at least 1.
bool PlainRises(const std::vector<float>& v, std::size_t from) {
    for (std::size_t i = from; i < v.size(); ++i) {
        if (!(v[i] >= v[i - 1])) {
            return false;
        }
    }
    return true;
}

struct RangeCase {
    const char* name;
    std::size_t count;
    std::size_t from;
    std::size_t oddIndex; // where the odd value goes
    float odd;
};

class ValueRangeScan : public ::testing::TestWithParam<RangeCase> {};

TEST_P(ValueRangeScan, AgreesWithTheOneAtATimeScan) {
    const RangeCase& c = GetParam();
    std::vector<float> values(c.count);
    for (std::size_t i = 0; i < c.count; ++i) {
        values[i] = 0.5f * static_cast<float>(i);
    }
    if (c.oddIndex < c.count) {
        values[c.oddIndex] = c.odd;
    }
    // Both scans are seeded with the value just before from. In FallBeforeFromIsNotLookedAt, the
    // -50 at index 20 never reaches the bounds, because the seed with from 40 is 19.5.
    float low = values[c.from - 1], high = values[c.from - 1];
    float plainLow = low, plainHigh = high;
    ValueRange::Widen(values.data(), c.from, c.count, low, high);
    PlainWiden(values, c.from, plainLow, plainHigh);
    EXPECT_EQ(low, plainLow);
    EXPECT_EQ(high, plainHigh);
    EXPECT_EQ(ValueRange::RisesFrom(values.data(), c.from, c.count), PlainRises(values, c.from));
}

INSTANTIATE_TEST_SUITE_P(
    Plot, ValueRangeScan,
    ::testing::Values(RangeCase{"OneValue", 2, 1, 99, 0}, RangeCase{"FewerThanALane", 10, 1, 99, 0},
                      RangeCase{"LowInTheLanes", 100, 1, 37, -4.0f},
                      RangeCase{"HighInTheTail", 100, 1, 98, 1000.0f},
                      RangeCase{"FallAcrossTwoLaneBlocks", 100, 1, 33, 1.0f},
                      RangeCase{"FallAtTheLastValue", 100, 1, 99, 2.0f},
                      RangeCase{"FallAtFrom", 100, 40, 40, 0.0f},
                      RangeCase{"FallBeforeFromIsNotLookedAt", 100, 40, 20, -50.0f},
                      RangeCase{"NaNInTheLanes", 100, 1, 17, kNaN},
                      RangeCase{"NaNInTheTail", 100, 1, 99, kNaN}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

// When from equals count there are no values to scan, so the bounds keep their seeds and the empty
// run counts as rising.
TEST(ValueRange, NothingToScanChangesNothing) {
    const std::vector<float> values{3, 1, 2};
    float low = 5, high = 6;
    ValueRange::Widen(values.data(), 3, 3, low, high);
    EXPECT_EQ(low, 5);
    EXPECT_EQ(high, 6);
    EXPECT_TRUE(ValueRange::RisesFrom(values.data(), 3, 3));
}

} // namespace
