/*
 * Checks MovingAverage, a centred average of half width k over floats, and MovingAverages, which
 * averages several series in one call. The yardstick DirectAverage sums every window afresh, but
 * it writes each result back before the next window. Later windows therefore include values
 * already averaged on their left, and the sliding version must reproduce that. Edge tests cover
 * the ends, short or empty input and non-positive widths.
 */
#include "records/MovingAverage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

namespace {

// The filter as its definition reads: the sum of every window made afresh, in place and in
// ascending order.
std::vector<float> DirectAverage(std::vector<float> values, int k) {
    const int n = static_cast<int>(values.size());
    // Only indices with k neighbours on both sides change, so the first and last k values stay.
    // With 21 values and k = 10 only index 10 is averaged; with 4 values and k = 2 none is.
    for (int i = k; i < n - k; ++i) {
        double sum = 0.0;
        for (int j = i - k; j <= i + k; ++j) {
            sum += values[j];
        }
        values[i] = static_cast<float>(sum / (2.0 * k + 1.0));
    }
    return values;
}

struct AverageCase {
    const char* name;
    std::size_t count;
    int halfWidth;
    float offset; // a large offset, as of a cumulative volume, stresses the sliding sum
    float noise;
};

class SlidingAverage : public ::testing::TestWithParam<AverageCase> {};

TEST_P(SlidingAverage, MatchesTheSumOfEveryWindow) {
    const AverageCase& c = GetParam();
    // A fixed seed gives each case the same data on every run.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> noise(-c.noise, c.noise);
    std::vector<float> values(c.count);
    for (std::size_t i = 0; i < c.count; ++i) {
        values[i] = c.offset + 0.01f * static_cast<float>(i) + noise(random);
    }
    const std::vector<float> sliding = MovingAverage(values, c.halfWidth);
    const std::vector<float> direct = DirectAverage(values, c.halfWidth);
    ASSERT_EQ(sliding.size(), direct.size());
    // The tolerance is about four float epsilons relative to the direct value, plus 1e-30 so that
    // values at zero still compare.
    for (std::size_t i = 0; i < direct.size(); ++i) {
        // At most a few units in the last place of a float apart.
        ASSERT_NEAR(sliding[i], direct[i], 4.0 * std::abs(direct[i]) * 1.2e-7 + 1e-30)
            << "at index " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Records, SlidingAverage,
    ::testing::Values(AverageCase{"Short", 5, 1, 0.0f, 10.0f},
                      AverageCase{"ExactlyTwoHalfWidthsPlusOne", 21, 10, 0.0f, 10.0f},
                      AverageCase{"PastTheFreshSums", 5000, 2, 0.0f, 50.0f},
                      AverageCase{"WidestWindow", 3000, 10, 0.0f, 50.0f},
                      AverageCase{"LargeOffset", 200000, 2, 100000.0f, 3.0f},
                      AverageCase{"NearZero", 4000, 3, 0.0f, 1e-3f}),
    [](const ::testing::TestParamInfo<AverageCase>& info) { return std::string(info.param.name); });

TEST(MovingAverageEdges, KeepsTheEndsAndShortSeries) {
    EXPECT_EQ(MovingAverage({1, 7, 2, 9}, 2), (std::vector<float>{1, 7, 2, 9}));
    EXPECT_EQ(MovingAverage({1, 7, 2}, 0), (std::vector<float>{1, 7, 2}));
    EXPECT_EQ(MovingAverage({1, 7, 2}, -4), (std::vector<float>{1, 7, 2}));
    EXPECT_TRUE(MovingAverage({}, 1).empty());
    // Traced: index 1 becomes (0+6+0)/3 = 2, index 2 averages that 2 with two zeros to 2/3, and
    // index 3 gives 2/9, while both ends stay 0.
    const std::vector<float> averaged = MovingAverage({0, 6, 0, 0, 0}, 1);
    EXPECT_EQ(averaged.front(), 0.0f);
    EXPECT_EQ(averaged.back(), 0.0f);
    EXPECT_FLOAT_EQ(averaged[2], 2.0f / 3.0f);
}

// Series averaged side by side give what each gives alone, whatever their lengths.
TEST(MovingAveragesTogether, GiveWhatEachGivesAlone) {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> noise(-20.0f, 20.0f);
    std::vector<std::vector<float>> series;
    // Lengths 3 and 0 are shorter than the 7-value window of half width 3, so the combined call
    // must pass them through as MovingAverage alone does.
    for (std::size_t length : {1000u, 1000u, 999u, 3u, 1000u, 0u}) {
        series.emplace_back(length);
        for (float& value : series.back()) {
            value = noise(random);
        }
    }
    std::vector<const std::vector<float>*> all;
    for (const std::vector<float>& values : series) {
        all.push_back(&values);
    }
    const std::vector<std::vector<float>> together = MovingAverages(all, 3);
    ASSERT_EQ(together.size(), series.size());
    for (std::size_t s = 0; s < series.size(); ++s) {
        EXPECT_EQ(together[s], MovingAverage(series[s], 3)) << "series " << s;
        EXPECT_EQ(together[s].size(), series[s].size());
    }
}

} // namespace
