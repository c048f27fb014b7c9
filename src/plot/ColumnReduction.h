#pragma once
#include "plot/DeviceScale.h"
#include "plot/SampleExtremes.h"

#include <cstddef>
#include <cstdlib>
#include <vector>

// What a pixel column of a series needs drawn, found without visiting every sample. The
// samples must be in ascending time order; then the device x of each sample never falls
// and every pixel column holds one stretch of consecutive samples.
namespace ColumnReduction {

struct SampleRange {
    std::size_t first = 0;
    std::size_t last = 0; // one past
};

// The samples whose device x lies in [left, right], with the neighbour on each side, whose
// lines reach into that range; a range between two samples gives just those two.
SampleRange VisibleSamples(const float* xs, std::size_t count, const DeviceScale& x, int left,
                           int right);

// One pixel column: the device y of its first and last sample and the span of them all.
struct Column {
    int x;
    int first;
    int last;
    int top;
    int bottom;
};

// The columns of the samples in range, left to right.
void ReduceToColumns(const float* xs, const float* ys, const SampleExtremes& extremes,
                     SampleRange range, const DeviceScale& x, const DeviceScale& y,
                     std::vector<Column>& columns);

// One past the last sample of the column that the sample at index first starts.
std::size_t ColumnEnd(const float* xs, std::size_t first, std::size_t last, const DeviceScale& x);

// Calls dots(x, top, bottom) with vertical runs of pixels that together are exactly the
// pixels of the samples in range: a stretch whose neighbouring samples lie less than half a
// pixel apart passes through every pixel between its extremes, anything else is taken
// sample by sample. Runs may overlap.
template <class Dots>
void ForEachDotRun(const float* xs, const float* ys, const SampleExtremes& extremes,
                   SampleRange range, const DeviceScale& x, const DeviceScale& y, Dots dots) {
    const double pixelsPerUnit = std::abs(y.scale);
    for (std::size_t first = range.first; first < range.last;) {
        const std::size_t end = ColumnEnd(xs, first, range.last, x);
        const int px = x.Map(xs[first]);
        extremes.Walk(
            first, end,
            [&](const SampleExtremes::Block& block) {
                const int a = y.Map(block.low), b = y.Map(block.high);
                dots(px, a < b ? a : b, a < b ? b : a);
            },
            [&](std::size_t i) {
                const int py = y.Map(ys[i]);
                dots(px, py, py);
            },
            [&](const SampleExtremes::Block& block) {
                return block.hasNaN || !(block.step * pixelsPerUnit < 0.5);
            });
        first = end;
    }
}

// The index of the sample nearest to target in time (the first one on ties) among count > 0
// ascending samples, as a scan of them all would find it.
std::size_t NearestSample(const float* xs, std::size_t count, double target);

// True when xs never falls (a NaN anywhere makes it false).
bool IsAscending(const float* xs, std::size_t count);

} // namespace ColumnReduction
