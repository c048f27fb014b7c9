/*
 * Keeps a primary-scale series' samples in a PlotSampleData that the base class reads through the
 * point and bound overrides. Each setter forwards its arrays or views to that store and then calls
 * Changed(), so the store is up to date before the change is reported.
 */
#include "plot/PlotVectorSeries.h"

wxIMPLEMENT_DYNAMIC_CLASS(PlotVectorSeries, PlotSeries);

PlotVectorSeries::PlotVectorSeries(const wxString& name, int flags) : PlotSeries(name, flags) {}

void PlotVectorSeries::SetData(const std::vector<float>& xs, const std::vector<float>& ys,
                               double minTop) {
    m_data.SetData(xs, ys, minTop);
    Changed();
}

void PlotVectorSeries::SetData3(const std::vector<float>& xs, const std::vector<float>& ys,
                                const std::vector<float>& zs, double minTop) {
    m_data.SetData3(xs, ys, zs, minTop);
    Changed();
}

void PlotVectorSeries::SetData2(const std::vector<float>& xs, const std::vector<float>& ys) {
    m_data.SetData2(xs, ys);
    Changed();
}

void PlotVectorSeries::Append(const std::vector<float>& xs, const std::vector<float>& ys,
                              const std::vector<float>& zs, double minTop) {
    m_data.Append(xs, ys, zs, minTop);
    Changed();
}

void PlotVectorSeries::View(const SharedSeries::View& xs, const SharedSeries::View& ys,
                            const SharedSeries::View& zs, double minTop) {
    m_data.View(xs, ys, zs, minTop);
    Changed();
}
