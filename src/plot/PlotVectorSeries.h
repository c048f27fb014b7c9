#pragma once
#include "plot/PlotSampleData.h"
#include "plot/PlotSeries.h"

#include <vector>

// A series on the primary (left-hand) scale that draws a copy of the samples or a
// view of a recording's own series.
class PlotVectorSeries : public PlotSeries {
public:
    PlotVectorSeries(const wxString& name = wxEmptyString, int flags = 0);

    void SetData(const std::vector<float>& xs, const std::vector<float>& ys, double minTop);
    void SetData3(const std::vector<float>& xs, const std::vector<float>& ys,
                  const std::vector<float>& zs, double minTop);
    // Reads a recording's own series without copying them (zs may be an empty view); given
    // the series it already reads, takes only what they grew by.
    void View(const SharedSeries::View& xs, const SharedSeries::View& ys,
              const SharedSeries::View& zs, double minTop);
    void SetData2(const std::vector<float>& xs, const std::vector<float>& ys);
    // Takes only the samples past the ones held, for data that grew at its end.
    void Append(const std::vector<float>& xs, const std::vector<float>& ys,
                const std::vector<float>& zs, double minTop);

    void RestartPoints() override { m_data.Restart(); }
    bool NextPoint(double& x, double& y) override { return m_data.Next(x, y); }
    bool PointAt(double& x, double& y, double& z, int index) override {
        return m_data.At(x, y, z, index);
    }
    int PointCount() override { return m_data.Count(); }
    PlotSampleData* Samples() override { return &m_data; }

    double BoundMinX() override { return m_data.MinX(); }
    double BoundMaxX() override { return m_data.MaxX(); }
    double BoundMinY() override { return m_data.MinY(); }
    double BoundMaxY() override { return m_data.MaxY(); }

private:
    PlotSampleData m_data;

    wxDECLARE_DYNAMIC_CLASS(PlotVectorSeries);
};
