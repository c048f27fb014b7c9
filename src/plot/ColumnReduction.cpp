/*
 * Reduces an ascending series of samples to one summary per device x column for drawing.
 * VisibleSamples narrows the series to the shown columns. ReduceToColumns then walks that range,
 * using ColumnEnd to find each column's last sample. For each column it records the first and last
 * y and the vertical span, widened by the extremes the span reports. NearestSample finds the
 * sample closest to a given x value. IsAscending checks the ordering, free of NaN, that the binary
 * searches here depend on.
 */
#include "plot/ColumnReduction.h"

#include <algorithm>
#include <cmath>

namespace ColumnReduction {

namespace {

// The first index in [first, last) whose device x is above limit (last when none is).
std::size_t FirstAbove(const float* xs, std::size_t first, std::size_t last, const DeviceScale& x,
                       int limit) {
    // partition_point needs the predicate to hold for a prefix and then fail, as it does for
    // ascending xs.
    return static_cast<std::size_t>(
        std::partition_point(xs + first, xs + last,
                             [&](float value) { return x.Map(value) <= limit; }) -
        xs);
}

} // namespace

SampleRange VisibleSamples(const float* xs, std::size_t count, const DeviceScale& x, int left,
                           int right) {
    // Using left − 1 as the limit gives the first index whose device x is at least left.
    const std::size_t inside = FirstAbove(xs, 0, count, x, left - 1);
    const std::size_t beyond = FirstAbove(xs, inside, count, x, right);
    SampleRange range;
    // One sample beyond each edge is kept, so lines into the view are drawn. Example: count 10,
    // inside 3 and beyond 7 give the range [2, 8).
    range.first = inside > 0 ? inside - 1 : 0;
    range.last = beyond < count ? beyond + 1 : count;
    return range;
}

std::size_t ColumnEnd(const float* xs, std::size_t first, std::size_t last, const DeviceScale& x) {
    const int column = x.Map(xs[first]);
    // Galloping: zoomed in, a column usually ends at the next sample.
    std::size_t step = 1;
    std::size_t low = first + 1;
    // The step doubles while samples stay in the column, so a short column costs one or two
    // probes. Example: first 0 checks index 1, then index 3; if 3 is past the column, the search
    // covers [2, 4).
    while (low < last && x.Map(xs[low]) <= column) {
        const std::size_t next = std::min(last, first + 2 * step);
        if (next >= last || x.Map(xs[next - 1]) > column) {
            return FirstAbove(xs, low, next, x, column);
        }
        low = next;
        step *= 2;
    }
    return low;
}

void ReduceToColumns(const float* xs, const float* ys, const SampleExtremes& extremes,
                     SampleRange range, const DeviceScale& x, const DeviceScale& y,
                     std::vector<Column>& columns) {
    columns.clear();
    for (std::size_t first = range.first; first < range.last;) {
        const std::size_t end = ColumnEnd(xs, first, range.last, x);
        Column column{x.Map(xs[first]), y.Map(ys[first]), y.Map(ys[end - 1]), 0, 0};
        const SampleExtremes::Block span = extremes.Span(ys, first, end);
        column.top = std::min(column.first, column.last);
        column.bottom = std::max(column.first, column.last);
        // When the span gives no range, top and bottom keep the values from the first and last
        // samples.
        if (span.low <= span.high) {
            const int a = y.Map(span.low), b = y.Map(span.high);
            column.top = std::min({column.top, a, b});
            column.bottom = std::max({column.bottom, a, b});
        }
        if (span.hasNaN) {
            // A NaN sample lands on device y 0.
            column.top = std::min(column.top, 0);
            column.bottom = std::max(column.bottom, 0);
        }
        columns.push_back(column);
        first = end;
    }
}

std::size_t NearestSample(const float* xs, std::size_t count, double target) {
    const auto distance = [&](std::size_t i) { return std::fabs(target - xs[i]); };
    const std::size_t after = static_cast<std::size_t>(
        std::partition_point(xs, xs + count, [&](float value) { return value < target; }) - xs);
    // Every sample is at or past the target, or count is 0.
    if (after == 0) {
        return 0;
    }
    // Left of the target the distance never grows toward it; samples equally far (equal
    // times, or times that round to the same distance) give the first of them.
    std::size_t before = after - 1;
    // Steps back over equal distances so ties give the earliest such sample.
    while (before > 0 && distance(before - 1) == distance(before)) {
        --before;
    }
    // Ties between the two sides go to the left one. Example: xs {1, 2, 4} and target 3 give
    // distances 1 and 1, so the result is index 1.
    if (after == count || distance(before) <= distance(after)) {
        return before;
    }
    return after;
}

bool IsAscending(const float* xs, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        // A value unequal to itself is NaN.
        if (xs[i] != xs[i]) {
            return false;
        }
        if (i > 0 && xs[i] < xs[i - 1]) {
            return false;
        }
    }
    return true;
}

} // namespace ColumnReduction
