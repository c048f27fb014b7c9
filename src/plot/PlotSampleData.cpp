/*
 * Holds one series' samples, copied or viewed from a recording, and works out their bounds, time
 * order and value summary only when first asked. Replacing the data just records the new count and
 * marks bounds and summary stale. Growing the same data goes through GrowBy, which widens bounds
 * that are already current by the new samples only. Available caps every read by the shortest of
 * count, xs and ys, so a viewed series that shrank or vanished reads as empty.
 */
#include "plot/PlotSampleData.h"

#include "plot/ValueRange.h"

#include <algorithm>

void PlotSampleData::SetData(const std::vector<float>& xs, const std::vector<float>& ys,
                             double minTop) {
    m_xs.Own(xs);
    m_ys.Own(ys);
    ComputeBounds(minTop);
}

void PlotSampleData::SetData3(const std::vector<float>& xs, const std::vector<float>& ys,
                              const std::vector<float>& zs, double minTop) {
    m_xs.Own(xs);
    m_ys.Own(ys);
    m_zs.Own(zs);
    ComputeBounds(minTop);
}

void PlotSampleData::SetData2(const std::vector<float>& xs, const std::vector<float>& ys) {
    m_xs.Own(xs);
    m_ys.Own(ys);
    m_zs.Clear();
    ComputeBounds(kNoMinimumTop);
}

void PlotSampleData::Append(const std::vector<float>& xs, const std::vector<float>& ys,
                            const std::vector<float>& zs, double minTop) {
    // Taken before the sources change: it is the index where the new samples start.
    const std::size_t held = Available();
    m_xs.OwnGrown(xs);
    m_ys.OwnGrown(ys);
    m_zs.OwnGrown(zs);
    GrowBy(held, minTop);
}

void PlotSampleData::View(const SharedSeries::View& xs, const SharedSeries::View& ys,
                          const SharedSeries::View& zs, double minTop) {
    // The view counts as the same when each source already views the given series; a series
    // without extra values stays the same while zs is still absent.
    const bool same = m_xs.IsViewOf(xs) && m_ys.IsViewOf(ys) &&
                      (m_zs.IsViewOf(zs) || (m_zs.Values().empty() && zs.expired()));
    const std::size_t held = Available();
    m_xs.View(xs);
    m_ys.View(ys);
    m_zs.View(zs);
    if (!same) {
        ComputeBounds(minTop);
        return;
    }
    GrowBy(held, minTop);
}

// The held samples are the start of the new ones: only what follows them is looked at.
void PlotSampleData::GrowBy(std::size_t held, double minTop) {
    const std::size_t count = std::min(m_xs.Values().size(), m_ys.Values().size());
    // Nothing held, or fewer samples than before, means the data did not just grow, so everything
    // is worked out afresh.
    if (held == 0 || count < held) {
        ComputeBounds(minTop);
        return;
    }
    m_count = count;
    m_position = 0;
    m_minTop = minTop;
    // Stale bounds stay stale for a full scan later; current ones widen only by the new samples,
    // e.g. 100 held and 150 now scans indices 100 to 149.
    if (m_boundsCurrent) {
        ExtendRawBounds(held);
        ApplyRawBounds();
    }
}

std::size_t PlotSampleData::Available() const {
    return std::min({m_count, m_xs.Values().size(), m_ys.Values().size()});
}

const SampleExtremes& PlotSampleData::Extremes() {
    if (!m_extremesCurrent) {
        m_extremes.Rebuild(Ys(), Available());
        m_extremesCurrent = true;
    } else if (m_extremes.Count() != Available()) {
        m_extremes.Extend(Ys(), Available());
    }
    return m_extremes;
}

void PlotSampleData::ComputeBounds(double minTop) {
    m_count = std::min(m_xs.Values().size(), m_ys.Values().size());
    m_position = 0;
    m_extremesCurrent = false;
    m_minTop = minTop;
    m_boundsCurrent = false;
}

void PlotSampleData::EnsureBounds() const {
    if (m_boundsCurrent) {
        return;
    }
    m_boundsCurrent = true;
    m_ascending = true;
    // Samples that are gone (a viewed series deleted since) have the bounds of no samples.
    if (Available() < m_count || m_count == 0) {
        m_minX = -1.0, m_maxX = 1.0, m_minY = -1.0, m_maxY = 1.0;
        return;
    }
    const float* xs = Xs();
    const float* ys = Ys();
    m_lowX = m_highX = xs[0];
    m_lowY = m_highY = ys[0];
    // RisesFrom starts comparing at index 1, so a NaN first time must make the series not
    // ascending here.
    m_ascending = xs[0] == xs[0];
    ExtendRawBounds(1);
    ApplyRawBounds();
}

// Widens the extremes by the samples from index from on: only what grew is looked at.
void PlotSampleData::ExtendRawBounds(std::size_t from) const {
    // The time order is checked from the sample before from (from is at least 1): a NaN time
    // fails the comparison.
    ValueRange::Widen(Xs(), from, m_count, m_lowX, m_highX);
    ValueRange::Widen(Ys(), from, m_count, m_lowY, m_highY);
    m_ascending = m_ascending && ValueRange::RisesFrom(Xs(), from, m_count);
}

void PlotSampleData::ApplyRawBounds() const {
    m_minX = m_lowX - 0.5;
    m_maxX = m_highX + 0.5;
    m_minY = m_lowY - 0.5;
    m_maxY = m_highY + 0.5;
    // With highY 10 and minTop 20, maxY becomes 20.5; kNoMinimumTop is never above it.
    if (m_minTop > m_maxY) {
        m_maxY = m_minTop + 0.5;
    }
}

bool PlotSampleData::At(double& x, double& y, double& z, int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= Available()) {
        return false;
    }
    const std::vector<float>& zs = m_zs.Values();
    x = m_xs.Values()[index];
    y = m_ys.Values()[index];
    // Samples past the end of zs, or a series with no zs, report -1 as their extra value.
    z = static_cast<std::size_t>(index) < zs.size() ? zs[index] : -1.0;
    return true;
}
