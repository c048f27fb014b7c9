#pragma once
#include "plot/SampleExtremes.h"
#include "plot/SampleSource.h"
#include "records/SharedSeries.h"

#include <cstddef>
#include <vector>

// The samples of one series (time, value and an optional extra value per sample) with their
// bounds and a read position, shared by the primary and secondary vector series.
class PlotSampleData {
public:
    static constexpr double kNoMinimumTop = -1.0e300;

    // Copies xs and ys and keeps zs; a minTop above the data raises the top bound to it.
    void SetData(const std::vector<float>& xs, const std::vector<float>& ys, double minTop);
    void SetData3(const std::vector<float>& xs, const std::vector<float>& ys,
                  const std::vector<float>& zs, double minTop);
    // Copies xs and ys without extra values and without a minimum top.
    void SetData2(const std::vector<float>& xs, const std::vector<float>& ys);

    // Takes the samples of xs, ys and zs past the ones held, for data that only grew: the held
    // samples must be the start of the given ones. The result equals the matching SetData
    // call's, in time proportional to the new samples. zs may be empty (no extra values).
    void Append(const std::vector<float>& xs, const std::vector<float>& ys,
                const std::vector<float>& zs, double minTop);
    // Reads a recording's series instead of copies (zs may be an empty view). Given the
    // series it already views, it takes only what they grew by since, in time proportional
    // to the new samples.
    void View(const SharedSeries::View& xs, const SharedSeries::View& ys,
              const SharedSeries::View& zs, double minTop);

    void Restart() { m_position = 0; }
    bool Next(double& x, double& y) {
        if (m_position >= Available()) {
            return false;
        }
        x = m_xs.Values()[m_position];
        y = m_ys.Values()[m_position];
        ++m_position;
        return true;
    }
    bool At(double& x, double& y, double& z, int index) const;
    int Count() const { return static_cast<int>(Available()); }

    const float* Xs() const { return m_xs.Values().data(); }
    const float* Ys() const { return m_ys.Values().data(); }
    // True when the times never fall, so that the samples of a pixel column are neighbours.
    bool IsAscending() const {
        EnsureBounds();
        return m_ascending;
    }
    // The summary of the values for finding the extremes of a stretch; made when first asked
    // for after the samples changed, and only for what grew after an Append.
    const SampleExtremes& Extremes();

    // The bounds and the time order are worked out when first asked for: a series that is
    // not in the graph shown never scans its samples.
    double MinX() const {
        EnsureBounds();
        return m_minX;
    }
    double MaxX() const {
        EnsureBounds();
        return m_maxX;
    }
    double MinY() const {
        EnsureBounds();
        return m_minY;
    }
    double MaxY() const {
        EnsureBounds();
        return m_maxY;
    }

private:
    // The samples that can be read: a viewed series that is gone has none.
    std::size_t Available() const;
    // Takes new samples: the bounds are worked out again when next asked for.
    void ComputeBounds(double minTop);
    void EnsureBounds() const;
    void GrowBy(std::size_t held, double minTop);
    void ExtendRawBounds(std::size_t from) const;
    void ApplyRawBounds() const;

    SampleSource m_xs;
    SampleSource m_ys;
    SampleSource m_zs;
    // Samples that have both an x and a y; a shorter ys never lets a read run past its end.
    std::size_t m_count = 0;
    unsigned m_position = 0;
    double m_minTop = kNoMinimumTop;
    // The bounds below are those of the samples held; else they are worked out when asked.
    mutable bool m_boundsCurrent = true;
    mutable bool m_ascending = true;
    // False after new samples replaced the held ones: the summary is made afresh.
    bool m_extremesCurrent = false;
    SampleExtremes m_extremes;
    mutable double m_minX = -1.0, m_maxX = 1.0, m_minY = -1.0, m_maxY = 1.0;
    // The extremes of the held samples, before the margins and the minimum top.
    mutable float m_lowX = 0.0f, m_highX = 0.0f, m_lowY = 0.0f, m_highY = 0.0f;
};
