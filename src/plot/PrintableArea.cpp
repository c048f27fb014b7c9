#include "plot/PrintableArea.h"

#include <wx/dc.h>
#include <wx/gtk/print.h>

#include <gtk/gtk.h>

namespace {

// The printer context keeps its print data to itself; a derived class may name the member, and
// a pointer to it applies to any printer context.
struct PrintDataOfPrinterContext : wxGtkPrinterDCImpl {
    using wxGtkPrinterDCImpl::GetPrintData;
};

// GTK's print context of a printer context; null for every other context.
GtkPrintContext* PrintContextOf(wxDC& dc) {
    auto* printer = dynamic_cast<wxGtkPrinterDCImpl*>(dc.GetImpl());
    if (printer == nullptr) {
        return nullptr;
    }
    wxPrintData& (wxGtkPrinterDCImpl::*printData)() = &PrintDataOfPrinterContext::GetPrintData;
    auto* native = dynamic_cast<wxGtkPrintNativeData*>((printer->*printData)().GetNativeData());
    return native != nullptr ? native->GetPrintContext() : nullptr;
}

int Round(double value) {
    return static_cast<int>(value + 0.5);
}

} // namespace

// GTK draws from the top-left corner of the page setup's margins and is as large as the area
// within them, while the toolkit gives the context the size of the whole paper: what lies
// beyond GTK's own width and height is cut off, and so is what lies in the printer's hard
// margins.
wxRect PrintableArea::Of(wxDC& dc) {
    const wxRect whole(dc.GetSize());
    GtkPrintContext* context = PrintContextOf(dc);
    GtkPageSetup* setup = context != nullptr ? gtk_print_context_get_page_setup(context) : nullptr;
    if (setup == nullptr) {
        return whole;
    }
    const double paperWidth = gtk_page_setup_get_paper_width(setup, GTK_UNIT_POINTS);
    if (paperWidth <= 0) {
        return whole;
    }
    const double perPoint = whole.width / paperWidth;
    // The toolkit runs GTK's print operation in points.
    wxRect printable(0, 0, Round(gtk_print_context_get_width(context) * perPoint),
                     Round(gtk_print_context_get_height(context) * perPoint));
    double top = 0, bottom = 0, left = 0, right = 0;
    if (gtk_print_context_get_hard_margins(context, &top, &bottom, &left, &right)) {
        const double leftMargin = gtk_page_setup_get_left_margin(setup, GTK_UNIT_POINTS);
        const double topMargin = gtk_page_setup_get_top_margin(setup, GTK_UNIT_POINTS);
        const double paperHeight = gtk_page_setup_get_paper_height(setup, GTK_UNIT_POINTS);
        const wxRect hard(Round((left - leftMargin) * perPoint),
                          Round((top - topMargin) * perPoint),
                          Round((paperWidth - left - right) * perPoint),
                          Round((paperHeight - top - bottom) * perPoint));
        printable.Intersect(hard);
    }
    return printable.IsEmpty() ? whole : printable;
}
