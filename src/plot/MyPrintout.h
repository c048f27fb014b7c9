#pragma once
#include <wx/print.h>

class PlotWindow;

// Prints the plot window's graph on one page: the plot scaled to the printable width (or
// height, on a page too low for it) and centred in the printable area, under a fixed header
// line at the printable area's top-left corner.
class MyPrintout : public wxPrintout {
public:
    static const wxString HeaderText;

    // The plot window is not owned; it must outlive the printout.
    MyPrintout(const wxString& title, PlotWindow* plot);

    bool OnBeginDocument(int startPage, int endPage) override;
    bool HasPage(int page) override;
    bool OnPrintPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;

    // Draws the page into dc, whose printable part is the rectangle printable (device units);
    // nothing is drawn outside it. With the printout's own context the header is sized for
    // the printer; with any other context (a bitmap) one screen pixel is one page unit. False
    // when there is no plot to draw.
    bool DrawPage(wxDC& dc, const wxRect& printable);

private:
    bool DrawPlot(wxDC& dc, const wxRect& printable);
    void MapHeaderToPage(wxDC& dc, const wxRect& printable);
    bool HasPrinterMetrics() const;

    PlotWindow* m_plot;
};
