/*
 * Draws time-ordered samples. DrawVisibleSamples picks the samples in view through
 * ColumnReduction. It then either draws their reduced columns as lines or hands each pixel of each
 * dot run to the DotPainter.
 */
#include "plot/SeriesDrawing.h"

namespace SeriesDrawing {

void DrawColumnLines(wxDC& dc, const std::vector<ColumnReduction::Column>& columns) {
    if (columns.empty()) {
        return;
    }
    // The first column starts with a zero-length line at its first pixel, as DrawEverySample does
    // for the first sample.
    const ColumnReduction::Column* previous = &columns.front();
    dc.DrawLine(previous->x, previous->first, previous->x, previous->first);
    for (std::size_t i = 1; i < columns.size(); ++i) {
        const ColumnReduction::Column& column = columns[i];
        // Each column draws its vertical span, if it has one, before the line that leaves it for
        // the next column's first pixel.
        if (previous->top != previous->bottom) {
            dc.DrawLine(previous->x, previous->top, previous->x, previous->bottom);
        }
        dc.DrawLine(previous->x, previous->last, column.x, column.first);
        previous = &column;
    }
    if (previous->top != previous->bottom) {
        dc.DrawLine(previous->x, previous->top, previous->x, previous->bottom);
    }
}

void DrawVisibleSamples(wxDC& dc, PlotSampleData& data, bool continuous, const PlotWindow& window,
                        bool secondary, DotPainter& dots) {
    const std::size_t count = static_cast<std::size_t>(data.Count());
    // An empty series has nothing to reduce or draw.
    if (count == 0) {
        return;
    }
    // A dot or line end centred this far outside the data area can still reach into it.
    const int reach = std::max(dc.GetPen().GetWidth(), 1) / 2 + 2;
    // With a pen 5 wide the reach is 5 / 2 + 2 = 4 device units; a zero-width pen counts as 1 and
    // gives 2.
    const wxRect area = window.DataArea();
    const DeviceScale x = window.HorizontalScale();
    const DeviceScale y = secondary ? window.SecondaryScale() : window.PrimaryScale();
    // Samples are chosen by x against the data area widened by the reach on both sides.
    const ColumnReduction::SampleRange range = ColumnReduction::VisibleSamples(
        data.Xs(), count, x, area.GetLeft() - reach, area.GetRight() + reach);
    const SampleExtremes& extremes = data.Extremes();
    if (continuous) {
        // Kept per thread between calls, so its storage is reused from one draw to the next.
        static thread_local std::vector<ColumnReduction::Column> columns;
        ColumnReduction::ReduceToColumns(data.Xs(), data.Ys(), extremes, range, x, y, columns);
        DrawColumnLines(dc, columns);
        return;
    }
    dots.Begin(dc);
    // Each run gives one pixel column and a range of rows; every row in it becomes one dot.
    ColumnReduction::ForEachDotRun(data.Xs(), data.Ys(), extremes, range, x, y,
                                   [&](int px, int top, int bottom) {
                                       // Rows beyond the reach of the area show nothing.
                                       top = std::max(top, area.GetTop() - reach);
                                       // After clamping, top may exceed bottom, and then the run
                                       // adds no dot.
                                       bottom = std::min(bottom, area.GetBottom() + reach);
                                       for (int py = top; py <= bottom; ++py) {
                                           dots.Add(dc, px, py);
                                       }
                                   });
    dots.Finish(dc);
}

} // namespace SeriesDrawing
