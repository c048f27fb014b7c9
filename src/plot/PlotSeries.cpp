/*
 * Draws a series on the primary vertical scale in two passes. The picture pass plots the
 * subclass's points clipped to the data area, then draws the key stroke and title texts outside
 * the clip. The overlay pass measures at the click and draws the mark; auxiliary series skip
 * measuring. A hidden series still rewinds its points but draws nothing. Coordinates are relative
 * to the window centre, so texts are placed from half the screen size.
 */
#include "plot/PlotSeries.h"

#include "plot/PlotEvents.h"
#include "plot/PlotWindow.h"
#include "plot/SeriesDrawing.h"

#include <wx/dc.h>

wxIMPLEMENT_ABSTRACT_CLASS(PlotSeries, PlotLayer);

PlotSeries::PlotSeries(const wxString& name, int flags)
    : PlotLayer(name, KindPrimarySeries), titleAlign(flags) {}

void PlotSeries::Draw(wxDC& dc, PlotWindow& window) {
    DrawPicture(dc, window);
    DrawOverlay(dc, window);
}

void PlotSeries::DrawPicture(wxDC& dc, PlotWindow& window) {
    dc.SetPen(m_pen);
    RestartPoints();
    if (!m_visible) {
        return;
    }
    {
        wxDCClipper clip(dc, window.DataArea());
        SeriesDrawing::DrawPoints(dc, *this, window, false, m_dots);
    }
    // The clipper's scope has ended here, so the key and the texts may draw outside the data area.
    if (m_continuous) {
        DrawKey(dc, window);
    }
    DrawTexts(dc, window);
}

void PlotSeries::DrawOverlay(wxDC& dc, PlotWindow& window) {
    if (!m_visible) {
        return;
    }
    dc.SetPen(m_pen);
    wxDCClipper clip(dc, window.DataArea());
    if (!auxiliary && window.measurePrimary) {
        Measure(dc, window);
    }
    if (m_markShown) {
        SeriesDrawing::DrawMark(dc, m_markPosition);
    }
}

void PlotSeries::DrawKey(wxDC& dc, const PlotWindow& window) {
    // Primary series pass 22; auxiliary series pass 10, and only when hideKeyStroke is cleared,
    // which it is not by default.
    if (!auxiliary) {
        SeriesDrawing::DrawKeyStroke(dc, window, 22);
    } else if (!hideKeyStroke) {
        SeriesDrawing::DrawKeyStroke(dc, window, 10);
    }
}

void PlotSeries::DrawTexts(wxDC& dc, const PlotWindow& window) {
    if (m_name.empty()) {
        return;
    }
    int hw = window.scrX >> 1;
    int hh = window.scrY >> 1;
    wxCoord tw = 0, th = 0;
    m_font.SetPointSize(11);
    dc.SetFont(m_font);
    dc.GetTextExtent(m_name, &tw, &th);
    // Only the low two bits choose the place; with scrX 600 and scrY 400, case 1 draws at (-292,
    // -194), 8 and 6 pixels in from the top-left corner.
    switch (titleAlign & 3) {
    case 0:
        dc.DrawText(m_name, 10 - tw / 2, 6 - hh);
        break;
    case 1:
        dc.DrawText(m_name, 8 - hw, 6 - hh);
        break;
    case 2:
        dc.DrawText(m_name, 8 - hw, hh - th - 6);
        break;
    default:
        dc.DrawText(m_name, hw - tw - 8, hh - th - 6);
        break;
    }
    // Subtitle and footer are measured with the font left by the text before them.
    if (!m_subtitle.empty()) {
        dc.GetTextExtent(m_subtitle, &tw, &th);
        m_font.SetPointSize(10);
        dc.SetFont(m_font);
        dc.DrawText(m_subtitle, 10 - tw / 2, 20 - hh);
    }
    if (!m_footer.empty()) {
        dc.GetTextExtent(m_footer, &tw, &th);
        m_font.SetPointSize(8);
        dc.SetFont(m_font);
        dc.DrawText(m_footer, 60 - window.scrX / 2, window.scrY / 2 - th);
    }
}

void PlotSeries::Measure(wxDC& dc, PlotWindow& window) {
    double x = 0.0, y = 0.0, z = 0.0;
    if (!SeriesDrawing::MeasureAtClick(dc, *this, window, window.scaleY, window.centerY, x, y, z,
                                       m_markPosition)) {
        return;
    }
    // A missed click leaves the old mark; a hit sends tag 1 with both coordinates, unlike the
    // secondary series, which sends y alone.
    m_markValue = y;
    m_markExtra = z;
    m_markShown = true;
    wxCommandEvent event(EVT_PLOT_MEASURE, wxID_ANY);
    event.SetEventObject(this);
    event.SetInt(1);
    event.SetString(wxString::Format("%f %f", x, y));
    SeriesDrawing::SendToParent(window, event);
}
