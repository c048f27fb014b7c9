/*
 * Tests the reduction of time-ordered samples to device columns against plain passes over every
 * sample. VisibleSamples gives the half-open index range of samples in a pixel span plus one
 * neighbour on each side. ReduceToColumns and ForEachDotRun take a SampleExtremes built from the
 * values with Rebuild or Extend, an index range and two DeviceScales, and must match per-pixel
 * references at many scales. NearestSample and IsAscending are checked on small hand-made time
 * arrays.
 */
#include "plot/ColumnReduction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// One pixel per time unit and per value unit, value 0 at device y 0.
const DeviceScale kUnitX{0.0, 1.0, false};
const DeviceScale kUnitY{0.0, 1.0, true};

// left and right are device pixels of the view; first and last give the expected range, last being
// one past its final index.
struct RangeCase {
    const char* name;
    std::vector<float> xs;
    int left, right;
    std::size_t first, last;
};

class VisibleRange : public ::testing::TestWithParam<RangeCase> {};

// Example: times {0, 10, 20, 30} with view 12..18 hold no sample, so only the neighbours 10 and 20
// remain, giving [1, 3); an empty array gives [0, 0).
TEST_P(VisibleRange, HoldsTheSamplesInViewAndOneNeighbourEachSide) {
    const RangeCase& c = GetParam();
    const ColumnReduction::SampleRange range =
        ColumnReduction::VisibleSamples(c.xs.data(), c.xs.size(), kUnitX, c.left, c.right);
    EXPECT_EQ(range.first, c.first);
    EXPECT_EQ(range.last, c.last);
}

INSTANTIATE_TEST_SUITE_P(
    Plot, VisibleRange,
    ::testing::Values(RangeCase{"ViewLeftOfAllData", {10, 11, 12}, -50, 5, 0, 1},
                      RangeCase{"ViewRightOfAllData", {10, 11, 12}, 20, 50, 2, 3},
                      RangeCase{"ViewBetweenTwoSamples", {0, 10, 20, 30}, 12, 18, 1, 3},
                      RangeCase{"ViewInside", {0, 10, 20, 30, 40}, 10, 20, 0, 4},
                      RangeCase{"ViewOverEverything", {0, 10, 20}, -100, 100, 0, 3},
                      RangeCase{"OneSampleInView", {5}, 0, 10, 0, 1},
                      RangeCase{"OneSampleLeftOfView", {5}, 10, 20, 0, 1},
                      RangeCase{"EdgesBelongToTheView", {0, 1, 2, 3, 4}, 1, 3, 0, 5},
                      RangeCase{"EqualTimes", {0, 5, 5, 5, 9}, 5, 5, 0, 5},
                      RangeCase{"NoSamples", {}, 0, 10, 0, 0}),
    [](const ::testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

// Columns computed the way a pass over every sample finds them.
std::vector<ColumnReduction::Column> ColumnsOfEverySample(const std::vector<float>& xs,
                                                          const std::vector<float>& ys,
                                                          const DeviceScale& x,
                                                          const DeviceScale& y) {
    // The reference opens a new column whenever the mapped x changes, which groups a pixel's
    // samples only because the times rise; later samples in the same column widen its top and
    // bottom.
    std::vector<ColumnReduction::Column> columns;
    for (std::size_t i = 0; i < xs.size(); ++i) {
        const int px = x.Map(xs[i]), py = y.Map(ys[i]);
        if (columns.empty() || columns.back().x != px) {
            columns.push_back({px, py, py, py, py});
        } else {
            ColumnReduction::Column& column = columns.back();
            column.last = py;
            column.top = std::min(column.top, py);
            column.bottom = std::max(column.bottom, py);
        }
    }
    return columns;
}

// The fields give the number of samples, their spacing in time, the jitter and how often a NaN
// appears.
struct Wave {
    const char* name;
    std::size_t count;
    double step;  // time between samples
    double noise; // amplitude of the jitter on the wave
    int nanEvery; // every n-th value NaN, 0 for none
};

std::vector<float> Times(const Wave& w) {
    std::vector<float> xs(w.count);
    for (std::size_t i = 0; i < w.count; ++i) {
        xs[i] = static_cast<float>(i * w.step);
    }
    return xs;
}

std::vector<float> Values(const Wave& w) {
    // The fixed seed makes every call with the same wave return the same values, so the reduced
    // and reference passes see identical data.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> jitter(-w.noise, w.noise);
    std::vector<float> ys(w.count);
    for (std::size_t i = 0; i < w.count; ++i) {
        ys[i] = static_cast<float>(40 * std::sin(i * 0.002) + jitter(random));
        // NaNs fall where i % nanEvery == 3; with 97 these are samples 3, 100, 197 and so on.
        if (w.nanEvery > 0 && i % static_cast<std::size_t>(w.nanEvery) == 3) {
            ys[i] = kNaN;
        }
    }
    return ys;
}

class Reduction : public ::testing::TestWithParam<Wave> {};

TEST_P(Reduction, ColumnsEqualThoseOfEverySampleAtEveryScale) {
    const Wave& w = GetParam();
    const std::vector<float> xs = Times(w), ys = Values(w);
    SampleExtremes extremes;
    extremes.Rebuild(ys.data(), ys.size());
    // The scales run from thousands of samples per pixel to hundreds of pixels per sample.
    for (double pixelsPerTime : {0.001, 0.05, 1.0, 7.3, 300.0}) {
        for (double pixelsPerValue : {0.01, 1.0, 25.0}) {
            const DeviceScale x{w.count * w.step / 3, pixelsPerTime, false};
            const DeviceScale y{3.0, pixelsPerValue, true};
            std::vector<ColumnReduction::Column> columns;
            ColumnReduction::ReduceToColumns(xs.data(), ys.data(), extremes, {0, xs.size()}, x, y,
                                             columns);
            const std::vector<ColumnReduction::Column> expected =
                ColumnsOfEverySample(xs, ys, x, y);
            // A size mismatch stops the test here, so the loop below never reads past either
            // vector.
            ASSERT_EQ(columns.size(), expected.size()) << pixelsPerTime << " " << pixelsPerValue;
            for (std::size_t i = 0; i < columns.size(); ++i) {
                SCOPED_TRACE(::testing::Message() << "column " << i << " scales " << pixelsPerTime
                                                  << ", " << pixelsPerValue);
                EXPECT_EQ(columns[i].x, expected[i].x);
                EXPECT_EQ(columns[i].first, expected[i].first);
                EXPECT_EQ(columns[i].last, expected[i].last);
                // Stopping at the first wrong extreme keeps a mismatch from flooding the output
                // for every later column.
                ASSERT_EQ(columns[i].top, expected[i].top);
                ASSERT_EQ(columns[i].bottom, expected[i].bottom);
            }
        }
    }
}

TEST_P(Reduction, DotRunsCoverExactlyThePixelsOfTheSamples) {
    const Wave& w = GetParam();
    const std::vector<float> xs = Times(w), ys = Values(w);
    SampleExtremes extremes;
    extremes.Rebuild(ys.data(), ys.size());
    for (double pixelsPerTime : {0.01, 1.0, 40.0}) {
        for (double pixelsPerValue : {0.05, 1.0, 10.0}) {
            const DeviceScale x{0.0, pixelsPerTime, false};
            const DeviceScale y{0.0, pixelsPerValue, true};
            std::set<std::pair<int, int>> expected, drawn;
            for (std::size_t i = 0; i < xs.size(); ++i) {
                expected.insert({x.Map(xs[i]), y.Map(ys[i])});
            }
            ColumnReduction::ForEachDotRun(xs.data(), ys.data(), extremes, {0, xs.size()}, x, y,
                                           [&](int px, int top, int bottom) {
                                               // Each run covers top to bottom inclusive in one
                                               // column.
                                               for (int py = top; py <= bottom; ++py) {
                                                   drawn.insert({px, py});
                                               }
                                           });
            // Set equality fails both when a sample's pixel is missing and when a drawn pixel
            // belongs to no sample.
            EXPECT_EQ(drawn, expected) << pixelsPerTime << " " << pixelsPerValue;
        }
    }
}

// Short checks tiny inputs; 4097 samples place one sample past 4096, a count the extremes test
// also crosses.
INSTANTIATE_TEST_SUITE_P(
    Plot, Reduction,
    ::testing::Values(Wave{"Smooth", 20000, 0.1, 0.0, 0}, Wave{"Noisy", 20000, 0.1, 8.0, 0},
                      Wave{"WithNaN", 9000, 0.1, 1.0, 97}, Wave{"Short", 5, 1.0, 0.5, 0},
                      Wave{"OneBlockAndABit", 4097, 0.5, 0.2, 0}),
    [](const ::testing::TestParamInfo<Wave>& info) { return std::string(info.param.name); });

TEST(SampleExtremesTest, GrowingByPiecesSummarisesAsAWhole) {
    const Wave w{"", 10000, 1.0, 3.0, 51};
    const std::vector<float> ys = Values(w);
    SampleExtremes grown, whole;
    grown.Rebuild(ys.data(), 1);
    // The sizes step just below, at and just above 64 and 4096, so growing must agree with a full
    // rebuild at each boundary.
    for (std::size_t n : {2u, 63u, 64u, 65u, 4095u, 4096u, 4100u, 9000u, 10000u}) {
        grown.Extend(ys.data(), n);
        whole.Rebuild(ys.data(), n);
        // Spans starting at 0, 1 and a third of the way in test the start of the data and the
        // middle.
        for (std::size_t first : {std::size_t{0}, std::size_t{1}, n / 3}) {
            const SampleExtremes::Block a = grown.Span(ys.data(), first, n);
            const SampleExtremes::Block b = whole.Span(ys.data(), first, n);
            EXPECT_EQ(a.low, b.low) << n << " " << first;
            EXPECT_EQ(a.high, b.high) << n << " " << first;
            EXPECT_EQ(a.hasNaN, b.hasNaN) << n << " " << first;
        }
    }
}

struct NearestCase {
    const char* name;
    std::vector<float> xs;
    double target;
    std::size_t expected;
};

class Nearest : public ::testing::TestWithParam<NearestCase> {};

TEST_P(Nearest, FindsWhatAScanOfEverySampleFinds) {
    const NearestCase& c = GetParam();
    // Ties go to the earlier index; for 1e20 every distance to 1, 2 or 3 rounds to the same
    // double, so the tie gives index 0.
    EXPECT_EQ(ColumnReduction::NearestSample(c.xs.data(), c.xs.size(), c.target), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Plot, Nearest,
    ::testing::Values(NearestCase{"LeftOfAll", {1, 2, 3}, -5, 0},
                      NearestCase{"RightOfAll", {1, 2, 3}, 50, 2},
                      NearestCase{"ExactlyBetweenTakesTheEarlier", {0, 1, 2}, 1.5, 1},
                      NearestCase{"NearerTheLater", {0, 1, 2}, 1.6, 2},
                      NearestCase{"OnASample", {0, 1, 2}, 1, 1},
                      NearestCase{"EqualTimesGiveTheFirst", {0, 4, 4, 4, 9}, 4.2, 1},
                      NearestCase{"EqualTimesOnTheRight", {0, 4, 4, 4, 9}, 3.9, 1},
                      NearestCase{"OneSample", {7}, 3, 0},
                      NearestCase{"FarAwayDistancesRoundAlike", {1, 2, 3}, 1e20, 0}),
    [](const ::testing::TestParamInfo<NearestCase>& info) { return std::string(info.param.name); });

TEST(ColumnReductionOrder, FallingOrNaNTimesAreNotAscending) {
    const std::vector<float> rising{0, 1, 1, 2}, falling{0, 2, 1}, withNaN{0, kNaN, 2};
    // Equal neighbouring times still count as ascending, as the repeated 1 shows.
    EXPECT_TRUE(ColumnReduction::IsAscending(rising.data(), rising.size()));
    EXPECT_FALSE(ColumnReduction::IsAscending(falling.data(), falling.size()));
    // A NaN time makes the order fail, since any comparison with NaN is false.
    EXPECT_FALSE(ColumnReduction::IsAscending(withNaN.data(), withNaN.size()));
    EXPECT_TRUE(ColumnReduction::IsAscending(nullptr, 0));
}

} // namespace
