/*
 * Builds and drives the plot for the shown recording. BuildGraphLayers creates every axis and
 * series once; RebuildGraph then picks which of them the plot holds, from the flow, volume and
 * pressure graph flags and the grid flag. ShowRecording points the series at a recording's samples
 * and sets everything else about it (names, target line, texts, units, start time), then refits
 * the plot. The graph buttons, style commands and view commands only change these flags, pens and
 * settings, and then rebuild or redraw.
 */
#include "mainframe/MainFrame.h"

#include "app/AppSettings.h"
#include "mainframe/CommandIds.h"
#include "plot/PenDialog.h"
#include "plot/PlotReadoutBox.h"
#include "plot/PlotSecondaryAxis.h"
#include "plot/PlotSecondaryVectorSeries.h"
#include "plot/PlotTextBox.h"
#include "plot/PlotTimeAxis.h"
#include "plot/PlotValueAxis.h"
#include "plot/PlotVectorSeries.h"
#include "plot/PlotWindow.h"
#include "widgets/CaptionButton.h"
#include "widgets/ResourceBitmap.h"

#include <wx/colordlg.h>
#include <wx/menu.h>

// Layers

void MainFrame::BuildGraphLayers() {
    // One bold 9-point font is shared by every axis, every series and the target line.
    const wxFont axisFont(9, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD);
    m_timeAxis = std::make_unique<PlotTimeAxis>("Timp (h:m:s)", 2, true, false);
    m_flowAxis = std::make_unique<PlotValueAxis>("Flux", 2, true, false);
    m_volumeAxis = std::make_unique<PlotValueAxis>("Volum", 2, true, false);
    m_pressureOverlayAxis = std::make_unique<PlotSecondaryAxis>("Presiune", 5, true);
    m_pressureAxis = std::make_unique<PlotValueAxis>("Presiune", 2, true, false);
    for (PlotLayer* axis :
         {static_cast<PlotLayer*>(m_timeAxis.get()), static_cast<PlotLayer*>(m_flowAxis.get()),
          static_cast<PlotLayer*>(m_volumeAxis.get()),
          static_cast<PlotLayer*>(m_pressureOverlayAxis.get()),
          static_cast<PlotLayer*>(m_pressureAxis.get())}) {
        axis->SetFont(axisFont);
    }

    // Absolute time with a 45-pixel bottom margin is the starting state; ShowRecordingAround and
    // ToggleAbsoluteTime reset both from AppSettings.absoluteTime later.
    m_plot->absoluteTime = true;
    m_plot->bottomMargin = 45;
    m_plot->AppendLayer(m_timeAxis.get());

    m_flowSeries = std::make_unique<PlotVectorSeries>("", 0);
    m_volumeSeries = std::make_unique<PlotVectorSeries>("", 0);
    m_pressureSeries = std::make_unique<PlotVectorSeries>("", 0);
    m_pressureOverlaySeries = std::make_unique<PlotSecondaryVectorSeries>("", 0);
    // Flow and volume are drawn in blue and both pressure series in red, all 2 pixels wide;
    // ChooseSeriesColour and ChooseSeriesWidth replace these pens.
    const wxPen bluePen(*wxBLUE, 2, wxPENSTYLE_SOLID);
    const wxPen redPen(*wxRED, 2, wxPENSTYLE_SOLID);
    for (PlotLayer* series : SeriesLayers()) {
        series->SetFont(axisFont);
        series->SetContinuous(true);
        series->SetVisible(true);
    }
    m_flowSeries->SetPen(bluePen);
    m_volumeSeries->SetPen(bluePen);
    m_pressureSeries->SetPen(redPen);
    m_pressureOverlaySeries->SetPen(redPen);

    // The widths ToggleSamples gives all series: 6 while single samples are shown, 2 for lines,
    // matching the 2-pixel pens above.
    m_pointWidth = 6;
    m_lineWidth = 2;

    const wxFont boxFont(12, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD);
    m_readoutBox = std::make_unique<PlotReadoutBox>(200, 20, 40, 40, *wxTRANSPARENT_BRUSH);
    m_readoutBox->SetFont(boxFont);
    m_textBoxLayer = std::make_unique<PlotTextBox>(200, 20, 40, 40, *wxTRANSPARENT_BRUSH);
    m_textBoxLayer->SetFont(boxFont);

    // The target line is a separate green dashed series that is not among SeriesLayers, so name,
    // mark, width and sample changes applied to those never reach it.
    m_targetSeries = std::make_unique<PlotVectorSeries>("", 0);
    m_targetSeries->SetFont(axisFont);
    m_targetSeries->SetPen(wxPen(*wxGREEN, 3, wxPENSTYLE_LONG_DASH));
    m_flowAxis->SetTopKeyLabel("");
    // The target starts hidden from the key; ShowRecordingAround shows its key stroke only for a
    // recording that has a flow target.
    m_targetSeries->auxiliary = true;
    m_targetSeries->hideKeyStroke = true;
}

// The four series that follow a recording's samples, in a fixed order; the target line and the
// text layers are left out.
std::vector<PlotLayer*> MainFrame::SeriesLayers() const {
    return {m_flowSeries.get(), m_volumeSeries.get(), m_pressureSeries.get(),
            m_pressureOverlaySeries.get()};
}

void MainFrame::RebuildGraph() {
    // RemoveLayer is called for every key from 0 through 8 so that the appends below start from an
    // empty plot each time.
    for (int key = 0; key <= 8; ++key) {
        m_plot->RemoveLayer(key);
    }
    // The axes get ticks only while the grid is hidden.
    const bool ticks = !m_gridShown;
    m_timeAxis->SetTicks(ticks);
    m_flowAxis->SetTicks(ticks);
    m_volumeAxis->SetTicks(ticks);
    m_pressureAxis->SetTicks(ticks);

    // Flow and volume share the tail after the if chain, so the chosen branch leaves the left
    // axis, the series and both prefixes to it.
    PlotValueAxis* leftAxis = nullptr;
    PlotVectorSeries* series = nullptr;
    wxString valuePrefix, extraPrefix;
    if (m_flowGraphShown) {
        m_plot->AppendLayer(m_timeAxis.get());
        m_plot->AppendLayer(m_flowAxis.get());
        m_plot->AppendLayer(m_flowSeries.get());
        m_plot->AppendLayer(m_targetSeries.get());
        m_targetSeries->SetValuePrefix("");
        m_targetSeries->SetContinuous(true);
        leftAxis = m_flowAxis.get();
        series = m_flowSeries.get();
        valuePrefix = "Flux";
        extraPrefix = "Volum";
    } else if (m_volumeGraphShown) {
        m_plot->AppendLayer(m_timeAxis.get());
        m_plot->AppendLayer(m_volumeAxis.get());
        m_plot->AppendLayer(m_volumeSeries.get());
        leftAxis = m_volumeAxis.get();
        series = m_volumeSeries.get();
        valuePrefix = "Volum";
        extraPrefix = "Flux";
    } else if (m_pressureGraphShown) {
        // Pressure alone is drawn on its own left axis, with no overlay axis and no right-hand
        // space reserved.
        m_plot->AppendLayer(m_timeAxis.get());
        m_timeAxis->SetReserveRight(false);
        m_flowAxis->SetReserveRight(false);
        m_plot->AppendLayer(m_pressureAxis.get());
        m_plot->AppendLayer(m_pressureSeries.get());
        m_pressureAxis->SetKeyLabel("Presiune");
        m_plot->AppendLayer(m_readoutBox.get());
        m_pressureSeries->SetValuePrefix("Presiune");
        m_plot->AppendLayer(m_textBoxLayer.get());
        // This branch returns before the common tail, so the overlay pressure series is never
        // added here.
        return;
    } else {
        // With no graph selected the plot is left empty after the removals above.
        return;
    }

    // The common tail of the flow and volume graphs.
    m_timeAxis->SetReserveRight(false);
    leftAxis->SetReserveRight(false);
    series->SetValuePrefix(valuePrefix);
    series->SetExtraPrefix(extraPrefix);
    // Pressure together with flow or volume is drawn as the overlay on the secondary axis, which
    // needs the time and left axes to leave room on the right.
    if (m_pressureGraphShown) {
        m_timeAxis->SetReserveRight(true);
        leftAxis->SetReserveRight(true);
        m_plot->AppendLayer(m_pressureOverlayAxis.get());
        m_plot->AppendLayer(m_pressureOverlaySeries.get());
        m_pressureOverlaySeries->SetValuePrefix("Presiune");
    }
    m_plot->AppendLayer(m_readoutBox.get());
    m_plot->AppendLayer(m_textBoxLayer.get());
}

// An index outside the collection leaves the plot and m_shownIndex as they are.
void MainFrame::ShowRecording(int index) {
    if (index < 0 || index >= static_cast<int>(m_recordings.size())) {
        return;
    }
    m_shownIndex = index;
    ViewRecordingSeries(m_recordings[index]);
    ShowRecordingAround(index);
}

// heldBefore is the sample count before the recording grew; if the flow series does not hold
// exactly that many, or another recording is shown, ShowRecording redoes everything and validates
// the index.
void MainFrame::ShowGrowthOfShownRecording(int index, std::size_t heldBefore) {
    // The series read the recording's own samples: a recording that is shown and grew at
    // its end is looked at only where it grew; anything else is shown afresh.
    if (index != m_shownIndex || index < 0 || index >= static_cast<int>(m_recordings.size()) ||
        static_cast<std::size_t>(m_flowSeries->PointCount()) != heldBefore) {
        ShowRecording(index);
        return;
    }
    ViewRecordingSeries(m_recordings[index]);
    ShowRecordingAround(index);
}

// The series view the record's own samples; given the ones they view already, they take
// only what grew.
void MainFrame::ViewRecordingSeries(const Storage& record) {
    m_flowSeries->View(record.ViewTimes(), record.ViewFlows(), record.ViewVolumes(),
                       record.GetFlowTarget());
    m_volumeSeries->View(record.ViewTimes(), record.ViewVolumes(), record.ViewFlows(), 0);
    m_pressureSeries->View(record.ViewTimes(), record.ViewPressures(), {}, 0);
    m_pressureOverlaySeries->View(record.ViewTimes(), record.ViewPressures(), {},
                                  PlotSampleData::kNoMinimumTop);
}

// Everything about the shown recording but its samples: names, target, texts, fit.
void MainFrame::ShowRecordingAround(int index) {
    const Storage& record = m_recordings[index];
    const wxString name = record.GetTitle() + " " + record.GetDateText();
    for (PlotLayer* series : SeriesLayers()) {
        series->SetName(name);
        series->SetSubtitle(record.GetInformation());
    }

    m_targetSeries->SetData(record.GetTargetLineX(), record.GetTargetLineY(), 0);
    m_targetSeries->SetName("");
    const bool hasTarget = record.HasFlowTarget();
    m_targetSeries->SetVisible(hasTarget);
    m_targetSeries->hideKeyStroke = !hasTarget;
    m_flowAxis->SetTopKeyLabel(hasTarget ? wxString::FromUTF8("Ţintă de flux") : wxString());

    // The measuring mark is cleared only when a different recording comes into view, so a
    // recording that grows while shown keeps its mark.
    if (index != m_markedIndex) {
        for (PlotLayer* series : SeriesLayers()) {
            series->SetMarkShown(false);
        }
        m_markedIndex = index;
    }

    // A serial number of 0 gives an empty footer.
    const wxString footer =
        record.GetSerialNumber() != 0
            ? wxString::Format("Vendrix Serial No. %d", record.GetSerialNumber())
            : wxString();
    for (PlotLayer* series : SeriesLayers()) {
        series->SetFooter(footer);
    }

    ApplyUnitTexts(index);

    m_textBoxLayer->SetText(record.GetTextBox());
    m_textBoxLayer->SetTextBoxPosition(*m_plot, record.GetTextBoxX(), record.GetTextBoxY());

    m_plot->startTime = record.GetStartTime();
    m_plot->absoluteTime = AppSettings.absoluteTime;
    // The bottom margin follows the time format: 45 pixels for absolute time, 35 for relative, as
    // in ToggleAbsoluteTime.
    m_plot->bottomMargin = AppSettings.absoluteTime ? 45 : 35;
    m_plot->Redraw();
    // Fit runs after every change above, so each shown recording is fitted to the plot again.
    m_plot->Fit();
}

// Graph buttons

void MainFrame::SetButtonLatched(CaptionButton* button, const char* image, bool latched) {
    // image is the resource prefix given to MakeCaptionButton; the normal and hover bitmaps are
    // reloaded from it by suffix.
    const wxString name(image);
    if (latched) {
        // A latched button shows its pressed bitmap both at rest and under the mouse, so hovering
        // does not make it look released.
        const wxBitmap pressed = button->GetBitmapPressed();
        button->SetBitmapLabel(pressed);
        button->SetBitmapHover(pressed);
    } else {
        button->SetBitmapLabel(ResourceBitmap((name + "_normal").c_str()));
        button->SetBitmapHover(ResourceBitmap((name + "_hover").c_str()));
    }
    button->Refresh();
}

// Brings the three graph buttons in line with the flags, then rebuilds and refits the plot.
void MainFrame::ShowSelectedGraph() {
    SetButtonLatched(m_flowGraphButton, "flowgraph", m_flowGraphShown);
    SetButtonLatched(m_volumeGraphButton, "volumegraph", m_volumeGraphShown);
    SetButtonLatched(m_pressureGraphButton, "pressuregraph", m_pressureGraphShown);
    // A shown recording keeps its own units; the logger's apply only with none shown.
    ApplyUnitTexts(m_shownIndex);
    RebuildGraph();
    m_plot->Fit();
}

void MainFrame::ShowFlowGraph() {
    m_flowGraphShown = true;
    m_volumeGraphShown = false;
    m_measureFlowButton->SetCaption("Masurare F");
    ShowSelectedGraph();
}

// Pressing flow while it is shown turns both flow and volume off; pressure is left as it was.
void MainFrame::ToggleFlowGraph() {
    if (!m_flowGraphShown) {
        ShowFlowGraph();
        return;
    }
    m_flowGraphShown = false;
    m_volumeGraphShown = false;
    ShowSelectedGraph();
}

void MainFrame::OnFlowGraph(wxCommandEvent&) {
    ToggleFlowGraph();
}

// Not a toggle: volume is shown whatever its state, and flow is turned off with it.
void MainFrame::ShowVolumeGraph() {
    if (!m_volumeGraphShown) {
        m_volumeGraphShown = true;
        m_flowGraphShown = false;
        m_measureFlowButton->SetCaption("Masurare Volum");
    }
    ShowSelectedGraph();
}

void MainFrame::OnVolumeGraph(wxCommandEvent&) {
    ShowVolumeGraph();
}

// Pressure is independent of flow and volume; RebuildGraph decides whether it is drawn alone or as
// an overlay.
void MainFrame::TogglePressureGraph() {
    m_pressureGraphShown = !m_pressureGraphShown;
    ShowSelectedGraph();
}

void MainFrame::OnPressureGraph(wxCommandEvent&) {
    TogglePressureGraph();
}

// Only the plot is rebuilt: the grid changes ticks, not the fit.
void MainFrame::ToggleGrid() {
    m_gridShown = !m_gridShown;
    SetButtonLatched(m_gridButton, "grid", m_gridShown);
    RebuildGraph();
}

void MainFrame::OnGrid(wxCommandEvent&) {
    ToggleGrid();
}

// Styles

void MainFrame::SetSeriesWidths(int width, bool continuous) {
    // Sets one width on all four series, which replaces any width chosen earlier for a single
    // series.
    for (PlotLayer* series : SeriesLayers()) {
        wxPen pen = series->GetPen();
        pen.SetWidth(width);
        series->SetPen(pen);
        series->SetContinuous(continuous);
    }
}

void MainFrame::ToggleSamples() {
    m_samplesShown = !m_samplesShown;
    SetButtonLatched(m_samplesButton, "samples", m_samplesShown);
    // Entering sample view uses m_pointWidth and leaving it uses m_lineWidth, so each mode brings
    // back the width last chosen in it.
    if (m_samplesShown) {
        SetSeriesWidths(m_pointWidth, false);
    } else {
        SetSeriesWidths(m_lineWidth, true);
    }
    RebuildGraph();
}

void MainFrame::OnSamples(wxCommandEvent&) {
    ToggleSamples();
}

void MainFrame::ChooseSeriesColour(int command) {
    wxColourData data;
    data.SetChooseFull(true);
    // The 16 custom colour slots are filled with greys from 0 up to 240 in steps of 16; slot 15,
    // for example, is (240, 240, 240).
    for (int i = 0; i < 16; ++i) {
        data.SetCustomColour(i, wxColour(16 * i, 16 * i, 16 * i));
    }
    wxColourDialog dialog(this, &data);
    if (dialog.ShowModal() != wxID_OK) {
        return;
    }
    // A colour change also sets the width to 5, whatever width the series had.
    const wxPen pen(dialog.GetColourData().GetColour(), 5, wxPENSTYLE_SOLID);
    switch (command) {
    case ID_COLOUR_FLOW:
        m_flowSeries->SetPen(pen);
        break;
    case ID_COLOUR_VOLUME:
        m_volumeSeries->SetPen(pen);
        break;
    // Both pressure series take the colour, so the overlay matches the separate pressure graph.
    case ID_COLOUR_PRESSURE:
        m_pressureSeries->SetPen(pen);
        m_pressureOverlaySeries->SetPen(pen);
        break;
    }
    m_plot->Redraw();
}

void MainFrame::OnSeriesColour(wxCommandEvent& event) {
    ChooseSeriesColour(event.GetId());
}

void MainFrame::ChooseSeriesWidth(int command) {
    // Any command that is neither the volume nor the pressure width changes the flow series.
    PlotLayer* series = m_flowSeries.get();
    if (command == ID_WIDTH_VOLUME) {
        series = m_volumeSeries.get();
    } else if (command == ID_WIDTH_PRESSURE) {
        series = m_pressureSeries.get();
    }
    PenDialog dialog(this, series->GetPen().GetWidth());
    if (dialog.ShowModal() != wxID_OK) {
        return;
    }
    const int width = dialog.GetWidth();
    wxPen pen = series->GetPen();
    pen.SetWidth(width);
    series->SetPen(pen);
    // The pressure width is copied to the overlay and is not stored; a flow or volume width is
    // stored for the current mode, so ToggleSamples applies it later to all series.
    if (command == ID_WIDTH_PRESSURE) {
        m_pressureOverlaySeries->SetPen(pen);
    } else if (m_samplesShown) {
        m_pointWidth = width;
    } else {
        m_lineWidth = width;
    }
    m_plot->Redraw();
}

void MainFrame::OnSeriesWidth(wxCommandEvent& event) {
    ChooseSeriesWidth(event.GetId());
}

// View

void MainFrame::OnZoomIn(wxCommandEvent&) {
    m_plot->ZoomIn();
}

void MainFrame::OnZoomOut(wxCommandEvent&) {
    m_plot->ZoomOut();
}

void MainFrame::ToggleAbsoluteTime() {
    AppSettings.absoluteTime = !AppSettings.absoluteTime;
    m_absoluteTimeItem->Check(AppSettings.absoluteTime);
    m_plot->absoluteTime = AppSettings.absoluteTime;
    // The same margins as ShowRecordingAround: 45 pixels with absolute time, 35 without.
    m_plot->bottomMargin = AppSettings.absoluteTime ? 45 : 35;
    m_plot->Redraw();
    m_plot->Fit();
}

void MainFrame::OnAbsoluteTime(wxCommandEvent&) {
    ToggleAbsoluteTime();
}
