// The recordings collection as a whole: the question before unsaved recordings would be lost,
// replacing the collection, and the plot with no recording shown.
#include "mainframe/MainFrame.h"

#include "plot/PlotSecondaryVectorSeries.h"
#include "plot/PlotTextBox.h"
#include "plot/PlotValueAxis.h"
#include "plot/PlotVectorSeries.h"
#include "plot/PlotWindow.h"

#include <wx/msgdlg.h>

bool MainFrame::KeepUnsavedBefore(const wxString& question, const wxString& caption) {
    m_unsavedDiscarded = false;
    if (m_saved || m_recordings.empty()) {
        return false;
    }
    wxMessageDialog ask(nullptr, question, caption, wxYES_NO | wxICON_INFORMATION);
    // Only an explicit No lets the recordings go: Escape and the close box answer Cancel,
    // which keeps them as Yes does.
    m_unsavedDiscarded = ask.ShowModal() == wxID_NO;
    return !m_unsavedDiscarded;
}

void MainFrame::ForgetJournalsOfLeavingRecords() {
    // Saved recordings, or ones the user chose to discard, need no crash journal any more; a
    // recording that became unsaved without the question (a live tick since) keeps its own.
    if (m_saved || m_unsavedDiscarded) {
        RemoveAllJournals();
    }
    m_unsavedDiscarded = false;
}

void MainFrame::ReplaceCollection(std::vector<Storage> records) {
    // The live recording's record leaves with the old collection.
    StopLiveRecordingIfRunning();
    ForgetJournalsOfLeavingRecords();
    m_recordings = std::move(records);
    RefreshList();
    // The new records share no index with the old ones.
    ShowNoRecording();
}

void MainFrame::ShowNoRecording() {
    m_shownIndex = -1;
    m_markedIndex = -1;
    const std::vector<float> none;
    m_flowSeries->SetData3(none, none, none, 0);
    m_volumeSeries->SetData3(none, none, none, 0);
    m_pressureSeries->SetData(none, none, 0);
    m_pressureOverlaySeries->SetData2(none, none);
    for (PlotLayer* series : SeriesLayers()) {
        series->SetMarkShown(false);
        series->SetName("");
        series->SetSubtitle("");
        series->SetFooter("");
    }
    m_targetSeries->SetData(none, none, 0);
    m_targetSeries->SetVisible(false);
    m_targetSeries->hideKeyStroke = true;
    m_flowAxis->SetTopKeyLabel("");
    m_textBoxLayer->SetText("");
    ApplyUnitTexts(-1);
    m_plot->startTime = wxDateTime();
    m_plot->Redraw();
    // The recording commands act on a selected row only.
    SetRecordButtonsEnabled(m_recordList->GetSelectedItemCount() > 0);
}
