#pragma once
#include <wx/gdicmn.h>

class wxDC;

// The part of the page a printer really prints on, in the device units of its context.
class PrintableArea {
public:
    // For GTK's printer context: the page without the margins of the paper and printer chosen
    // in the print dialog. For any other context (a preview, a bitmap) the whole context.
    static wxRect Of(wxDC& dc);
};
