/*
 * Prints the plot, previews it and saves it as a BMP image. Printing and preview both start from
 * A4 print data and MyPrintout objects drawn from m_plot. The preview needs two printouts, one to
 * show and one to print from the preview window. Once the preview frame is shown, ShowWholePage
 * enlarges it to fit the page. The On… handlers only forward the menu commands to these methods.
 */
#include "mainframe/MainFrame.h"

#include "plot/MyPrintout.h"
#include "plot/PlotWindow.h"

#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/print.h>

#include <algorithm>

namespace {
// One message is shared by failed previews and failed printing. It is UTF-8 and converted with
// FromUTF8 where it is used.
const char* const kPrintFailure = "Examinare înaintea imprimarii nereusita.\nVa rugam "
                                  "verificati setarile imprimantei.";
}

void MainFrame::ShowPrintPreview() {
    wxPrintData printData;
    printData.SetPaperId(wxPAPER_A4);
    wxPrintDialogData dialogData(printData);
    // wxPrintPreview takes ownership of both printouts.
    wxPrintPreview* preview = new wxPrintPreview(new MyPrintout("Primul", m_plot),
                                                 new MyPrintout("Al doilea", m_plot), &dialogData);
    if (!preview->IsOk()) {
        // Deleting the preview also deletes both printouts.
        delete preview;
        wxMessageBox(wxString::FromUTF8(kPrintFailure), "Previzualizare", wxOK);
        return;
    }
    wxPreviewFrame* frame = new wxPreviewFrame(
        preview, this, "Tiparire previzualizare", wxPoint(100, 100), wxSize(600, 650),
        wxDEFAULT_FRAME_STYLE | wxFRAME_FLOAT_ON_PARENT, "frame");
    // Initialize lays out the frame and its canvas, so it must run before Show and before the
    // canvas is measured.
    frame->Initialize();
    frame->Show(true);
    ShowWholePage(frame, preview);
}

// The preview opens at its given size or, when the page at the preview's zoom needs more, as
// large as the page and the screen allow, so that the whole page shows without scrolling.
void MainFrame::ShowWholePage(wxPreviewFrame* frame, wxPrintPreview* preview) {
    wxPreviewCanvas* canvas = preview->GetCanvas();
    if (canvas == nullptr) {
        return;
    }
    // Shows how far the page overflows the canvas, with negatives clamped so the frame never
    // shrinks. Example: virtual size 800×1100 and client size 560×580 give missing 240×520, and a
    // 600×650 frame would grow to 840×1170. The screen's right and bottom edges then cap that
    // size.
    const wxSize missing = canvas->GetVirtualSize() - canvas->GetClientSize();
    const wxSize wanted = frame->GetSize() + wxSize(std::max(0, missing.x), std::max(0, missing.y));
    const wxRect screen = wxDisplay(frame).GetClientArea();
    const wxPoint at = frame->GetPosition();
    frame->SetSize(std::min(wanted.x, screen.GetRight() - at.x),
                   std::min(wanted.y, screen.GetBottom() - at.y));
}

void MainFrame::OnPrintPreview(wxCommandEvent&) {
    ShowPrintPreview();
}

void MainFrame::PrintGraph() {
    wxPrintData printData;
    printData.SetPaperId(wxPAPER_A4);
    wxPrintDialogData dialogData(printData);
    wxPrinter printer(&dialogData);
    MyPrintout printout("Tiparire ", m_plot);
    // Print also returns false when the user cancels. Only wxPRINTER_ERROR shows the message.
    if (!printer.Print(this, &printout, true) && wxPrinter::GetLastError() == wxPRINTER_ERROR) {
        wxMessageBox(wxString::FromUTF8(kPrintFailure), "Tiparire", wxOK);
    }
}

void MainFrame::OnPrint(wxCommandEvent&) {
    PrintGraph();
}

void MainFrame::SaveGraphImage() {
    // The plot is redrawn first so the snapshot holds its current state.
    m_plot->Redraw();
    const wxBitmap snapshot = m_plot->Snapshot();
    wxFileDialog dialog(this, "Salvare imagine ca...", DialogFolder(), "",
                        "Fisiere imagine (*.bmp)|*.bmp", wxFD_SAVE, wxDefaultPosition,
                        wxDefaultSize, "filedlg");
    const wxString path = ChooseSavePath(dialog, ".bmp");
    // An empty path means the dialog was cancelled.
    if (path.empty()) {
        return;
    }
    if (!snapshot.SaveFile(path, wxBITMAP_TYPE_BMP)) {
        wxLogError("Imaginea nu a putut fi salvata in %s", path);
    }
}

void MainFrame::OnCapture(wxCommandEvent&) {
    SaveGraphImage();
}
