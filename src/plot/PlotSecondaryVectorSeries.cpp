/*
 * Feeds samples to a secondary-scale series: every setter hands its arrays or views to the held
 * PlotSampleData and then calls Changed(). The base class draws whatever the last call left in
 * that store. The five setters differ only in which PlotSampleData method they forward to.
 */
#include "plot/PlotSecondaryVectorSeries.h"

wxIMPLEMENT_DYNAMIC_CLASS(PlotSecondaryVectorSeries, PlotSecondarySeries);

PlotSecondaryVectorSeries::PlotSecondaryVectorSeries(const wxString& name, int flags)
    : PlotSecondarySeries(name, flags) {}

void PlotSecondaryVectorSeries::SetData(const std::vector<float>& xs, const std::vector<float>& ys,
                                        double minTop) {
    m_data.SetData(xs, ys, minTop);
    // Called after the store is updated, so anything reacting to the change sees the new samples.
    Changed();
}

void PlotSecondaryVectorSeries::SetData3(const std::vector<float>& xs, const std::vector<float>& ys,
                                         const std::vector<float>& zs, double minTop) {
    m_data.SetData3(xs, ys, zs, minTop);
    Changed();
}

void PlotSecondaryVectorSeries::SetData2(const std::vector<float>& xs,
                                         const std::vector<float>& ys) {
    m_data.SetData2(xs, ys);
    Changed();
}

void PlotSecondaryVectorSeries::Append(const std::vector<float>& xs, const std::vector<float>& ys,
                                       const std::vector<float>& zs, double minTop) {
    m_data.Append(xs, ys, zs, minTop);
    Changed();
}

void PlotSecondaryVectorSeries::View(const SharedSeries::View& xs, const SharedSeries::View& ys,
                                     const SharedSeries::View& zs, double minTop) {
    m_data.View(xs, ys, zs, minTop);
    Changed();
}
