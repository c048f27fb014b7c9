// Live recording: the logger's samples as they are measured, collected into a new recording.
#include "mainframe/MainFrame.h"

#include "app/AppSettings.h"
#include "device/link/LoggerUsb.h"
#include "device/operations/DeviceTexts.h"
#include "device/operations/HeaderReader.h"
#include "device/operations/LiveRecording.h"
#include "widgets/LcdClock.h"
#include "widgets/LcdDisplay.h"

#include <wx/bmpbuttn.h>
#include <wx/log.h>

void MainFrame::OnLiveStart(wxCommandEvent&) {
    StartLiveRecording();
}

void MainFrame::OnLiveTimer(wxTimerEvent&) {
    TakeLiveSamples();
}

void MainFrame::OnLiveStop(wxCommandEvent&) {
    StopLiveRecording();
}

void MainFrame::SetLiveButtons(bool recording) {
    m_liveButton->Enable(!recording);
    m_stopButton->Enable(recording);
}

// The header is read before logging is switched on, because the flow units, the serial number and
// the timer period all come from it. The new record goes in front of the list, where
// TakeLiveSamples and AppendToLiveJournal expect the live recording to be.
void MainFrame::StartLiveRecording() {
    m_lastSampleTime = 0.0f;
    const HeaderRead header = HeaderReader::Read(*m_usb);
    // The firmware word is stored before header.ok is checked, so it is set from whatever the read
    // returned, even when the read failed.
    AppSettings.firmwareVersion = header.firmwareWord;
    if (!header.ok) {
        wxLogError("%s", DeviceTexts::WithAccessHint(DeviceTexts::LiveHeaderFailed(),
                                                     m_usb->LastFault() == UsbFault::NoAccess));
        return;
    }
    HeaderReader::ApplyUnits(header, AppSettings);
    UpdateFlowUnitChecks();
    SetLiveButtons(true);
    if (!m_usb->SetLogging(1)) {
        wxLogError("%s", DeviceTexts::LiveLoggingOnFailed());
        return;
    }
    HeaderReader::ApplySerialNumber(header, AppSettings);
    // The new record's number counts itself: with three recordings already held, count is 4.
    const int count = static_cast<int>(m_recordings.size()) + 1;
    m_recordings.insert(m_recordings.begin(),
                        LiveRecording::NewRecord(header, AppSettings, wxDateTime::Now(), count));
    // The journal is started only once the record is in the list, so that it is bound to the
    // record there through the record's journal path.
    StartLiveJournal(m_recordings.front());
    // The records behind the new one moved one row down; what was shown or marked follows.
    if (m_shownIndex >= 0) {
        ++m_shownIndex;
    }
    if (m_markedIndex >= 0) {
        ++m_markedIndex;
    }
    m_liveRecording = true;
    ApplyUnitTexts(0);
    // The timer period comes from the logger's own sample period through TimerPeriodMs.
    m_livePeriodMs = LiveRecording::TimerPeriodMs(header.header.SamplePeriodMs());
    m_liveTimer.Start(m_livePeriodMs, wxTIMER_CONTINUOUS);
    RefreshList();
}

// Each tick extends record 0, the live recording. The raw block goes to the journal even when
// AppendBlock added nothing, so JournalReader can replay the same blocks through AppendBlock and
// rebuild the same record.
void MainFrame::TakeLiveSamples() {
    // Samples belong to the live recording only; without it a late tick has nowhere to go.
    if (!m_liveRecording || m_recordings.empty()) {
        return;
    }
    const unsigned char* block = m_usb->ReadLive();
    // A null block means the read failed, so recording stops rather than waiting for the next
    // tick.
    if (block == nullptr) {
        wxLogError("%s", DeviceTexts::LiveConnectionLost());
        StopLiveRecording();
        return;
    }
    Storage& record = m_recordings.front();
    // The number of samples held before the append tells ShowGrowthOfShownRecording where the new
    // samples begin in record 0.
    const std::size_t heldBefore = record.GetTimes().size();
    if (LiveRecording::AppendBlock(record, block) > 0) {
        ShowNewestLiveSample(record);
    }
    AppendToLiveJournal(block);
    RefreshList();
    ShowGrowthOfShownRecording(0, heldBefore);
    m_saved = false;
}

void MainFrame::ShowNewestLiveSample(const Storage& record) {
    const LiveDisplayTexts texts = LiveRecording::DisplayTexts(record, AppSettings.flowUnit);
    m_lastSampleTime = texts.seconds;
    m_clock->SetSeconds(m_lastSampleTime);
    m_flowLcd->SetValue(texts.flow);
    m_pressureLcd->SetValue(texts.pressure);
}

// The timer and the flag are cleared before logging is switched off, so no further tick is taken
// even when switching off fails.
void MainFrame::StopLiveRecording() {
    SetLiveButtons(false);
    m_liveTimer.Stop();
    m_liveRecording = false;
    if (!m_usb->SetLogging(0)) {
        wxLogError("%s", DeviceTexts::LiveLoggingOffFailed());
        return;
    }
    m_usb->ReadLive(); // samples taken meanwhile belong to no tick
    RefreshList();
}

void MainFrame::StopLiveRecordingIfRunning() {
    if (m_liveRecording) {
        StopLiveRecording();
    }
}
