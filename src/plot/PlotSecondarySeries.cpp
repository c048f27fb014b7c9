/*
 * Draws a series against the secondary vertical scale in two passes. The picture pass plots the
 * subclass's points clipped to the data area and adds a key stroke. The overlay pass measures with
 * scaleY2 and centerY2, so a click resolves to a secondary-scale value. That value goes to the
 * parent as an EVT_PLOT_MEASURE event tagged 2.
 */
#include "plot/PlotSecondarySeries.h"

#include "plot/PlotEvents.h"
#include "plot/PlotWindow.h"
#include "plot/SeriesDrawing.h"

#include <wx/dc.h>

wxIMPLEMENT_ABSTRACT_CLASS(PlotSecondarySeries, PlotLayer);

PlotSecondarySeries::PlotSecondarySeries(const wxString& name, int flags)
    : PlotLayer(name, KindSecondarySeries), m_flags(flags) {}

void PlotSecondarySeries::Draw(wxDC& dc, PlotWindow& window) {
    DrawPicture(dc, window);
    DrawOverlay(dc, window);
}

void PlotSecondarySeries::DrawPicture(wxDC& dc, PlotWindow& window) {
    dc.SetPen(m_pen);
    // Rewound first so plotting starts again from the first point.
    RestartPoints();
    {
        wxDCClipper clip(dc, window.DataArea());
        SeriesDrawing::DrawPoints(dc, *this, window, true, m_dots);
    }
    if (m_continuous) {
        SeriesDrawing::DrawKeyStroke(dc, window, 35);
    }
}

void PlotSecondarySeries::DrawOverlay(wxDC& dc, PlotWindow& window) {
    dc.SetPen(m_pen);
    wxDCClipper clip(dc, window.DataArea());
    if (window.measureSecondary) {
        Measure(dc, window);
    }
    if (m_markShown) {
        SeriesDrawing::DrawMark(dc, m_markPosition);
    }
}

void PlotSecondarySeries::Measure(wxDC& dc, PlotWindow& window) {
    double x = 0.0, y = 0.0, z = 0.0;
    if (!SeriesDrawing::MeasureAtClick(dc, *this, window, window.scaleY2, window.centerY2, x, y, z,
                                       m_markPosition)) {
        return;
    }
    // Only a successful measurement replaces the stored value, extra value and mark position; a
    // missed click keeps the previous mark.
    m_markValue = y;
    m_markExtra = z;
    m_markShown = true;
    wxCommandEvent event(EVT_PLOT_MEASURE, wxID_ANY);
    event.SetEventObject(this);
    event.SetInt(2);
    event.SetString(wxString::Format("%f ", y));
    SeriesDrawing::SendToParent(window, event);
}
