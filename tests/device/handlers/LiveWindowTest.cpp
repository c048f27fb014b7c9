/*
 * Drives live recording in a device window against the simulated logger, whose clock moves only
 * when AdvanceTime is called, so each LiveTick pulls a known amount of data. Start and Stop go in
 * as button commands, and ExpectRecording checks four pieces of state that must agree: both
 * buttons, the timer and the recording flag. Later tests check that anything removing the live
 * record from the collection ends logging on the logger: a delete, opening a workspace, a
 * download, closing the window or the end signal. The helpers turn the graph into texts and a
 * rendered image, and read the newest event straight from the simulated memory to build the
 * expected record.
 */
#include "app/AppSettings.h"
#include "device/DeviceWindowFixture.h"
#include "device/journal/JournalFolder.h"
#include "device/link/LoggerConversions.h"
#include "device/link/RawSample.h"
#include "device/link/TocEntry.h"
#include "device/operations/DeviceTexts.h"
#include "device/operations/LiveRecording.h"
#include "files/WorkspaceFile.h"
#include "mainframe/CommandIds.h"
#include "plot/PlotSecondaryVectorSeries.h"
#include "plot/PlotVectorSeries.h"
#include "plot/PlotWindow.h"
#include "support/CapturedLog.h"
#include "widgets/LcdDisplay.h"

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

// Live recording in the window on the simulated logger with frozen time: start, ticks, stop,
// a lost logger, and the live record leaving the collection while it records.
namespace {

namespace Sim = SimulatedLogger;

class LiveWindowTest : public DeviceWindowFixture {
protected:
    void StartLive() { Command(ID_LIVE_START, wxEVT_BUTTON); }
    void StopLive() { Command(ID_LIVE_STOP, wxEVT_BUTTON); }
    // The live button is enabled exactly when the stop button is not; the timer and the recording
    // flag follow the stop button.
    void ExpectRecording(bool recording) {
        EXPECT_EQ(Frame().m_liveButton->IsEnabled(), !recording);
        EXPECT_EQ(Frame().m_stopButton->IsEnabled(), recording);
        EXPECT_EQ(Frame().m_liveTimer.IsRunning(), recording);
        EXPECT_EQ(Frame().m_liveRecording, recording);
    }
    // The samples and bounds the four series of the graph hold, one text a series.
    std::vector<std::string> SeriesState() {
        return {SeriesText(*Frame().m_flowSeries), SeriesText(*Frame().m_volumeSeries),
                SeriesText(*Frame().m_pressureSeries),
                SeriesText(*Frame().m_pressureOverlaySeries)};
    }
    // Writes the four bounds, a colon, then every point as x,y,z until PointAt finds no point at
    // index i; two points give text like "0 1 0 5: 0,2,0 1,5,0". It is a template so the primary
    // and secondary series types both fit.
    template <class Series> static std::string SeriesText(Series& series) {
        std::ostringstream text;
        text << series.BoundMinX() << ' ' << series.BoundMaxX() << ' ' << series.BoundMinY() << ' '
             << series.BoundMaxY() << ':';
        double x = 0, y = 0, z = 0;
        for (int i = 0; series.PointAt(x, y, z, i); ++i) {
            text << ' ' << x << ',' << y << ',' << z;
        }
        return text.str();
    }
    // Renders the plot into a 600 by 300 bitmap; the memory DC lives in its own block so the
    // bitmap is released from it before ConvertToImage.
    wxImage GraphImage() {
        wxBitmap bitmap(600, 300);
        {
            wxMemoryDC dc(bitmap);
            Frame().m_plot->Render(dc, bitmap.GetSize());
        }
        return bitmap.ConvertToImage();
    }
    // Sizes are compared first, so memcmp only runs on buffers of equal length; wxImage data holds
    // three bytes a pixel, hence width times height times 3.
    static bool SameImage(const wxImage& a, const wxImage& b) {
        return a.GetSize() == b.GetSize() &&
               std::memcmp(a.GetData(), b.GetData(), a.GetWidth() * a.GetHeight() * 3) == 0;
    }
    // The newest event in the logger's memory, which a stop makes of the live samples.
    static std::vector<RawSample> NewestEventSamples() {
        const std::vector<unsigned char> memory = Sim::Memory();
        // The word at offset 2 is read as the event count, and the table of contents for that
        // count sits at TableAddress(count).
        const int count = LoggerConversions::ReadWord(&memory[2]);
        const std::vector<TocEntry> table =
            TocEntry::DecodeTable(&memory[TocEntry::TableAddress(count)], count);
        // Entry 0 is taken as the newest event; it starts where entry 1 ends, or at 41 when it is
        // the only event.
        const std::uint32_t start = count > 1 ? table[1].endAddress : 41;
        std::vector<RawSample> samples;
        // Samples are three bytes each and a partial one at the end is skipped: a start of 41 and
        // an end of 56 decode five samples at 41, 44, 47, 50 and 53.
        for (std::uint32_t a = start; a + 3 <= table[0].endAddress; a += 3) {
            samples.push_back(RawSample::Decode(&memory[a]));
        }
        return samples;
    }
};

TEST_F(LiveWindowTest, StartMakesLiveRecordInFrontAndTheTimerRunsAtLeastEverySecond) {
    struct {
        std::uint16_t reload;
        int periodMs;
    } cases[] = {{0xFB34, 1000}, {0xE000, 2000}};
    for (const auto& c : cases) {
        Sim::Options options = TestLoggerOptions();
        options.sampleReload = c.reload;
        Sim::Configure(options);
        if (!m_frame) {
            StartOnLogger({1, 98, 0, 0, 1, 0, 0});
            AddSavedRecording("Memorie 1");
        }
        // The date is read before and after the start, so the check holds whichever side of a
        // second boundary the record was stamped on.
        const wxString before = LiveRecording::DateText(wxDateTime::Now());
        StartLive();
        const wxString after = LiveRecording::DateText(wxDateTime::Now());
        ExpectRecording(true);
        EXPECT_EQ(Frame().m_liveTimer.GetInterval(), c.periodMs);
        EXPECT_TRUE(Sim::Logging());
        const Storage& live = Frame().m_recordings.at(0);
        // The number in the title is the record count after the start: one saved record gives Live
        // 2, and the next start gives Live 3.
        EXPECT_EQ(live.GetTitle(),
                  wxString::Format("Live %d", static_cast<int>(Frame().m_recordings.size())));
        EXPECT_TRUE(live.GetDateText() == before || live.GetDateText() == after);
        EXPECT_EQ(live.GetSerialNumber(), 4711);
        EXPECT_EQ(live.GetFlowUnit(), 1);
        // 0x62 is the 98 passed in the start options.
        EXPECT_EQ(live.GetPressureUnit(), 0x62);
        EXPECT_EQ(Frame().m_recordList->GetItemText(0), live.GetTitle());
        StopLive();
        ExpectRecording(false);
        EXPECT_FALSE(Sim::Logging());
    }
    // Two starts: the second record stands in front of the first.
    EXPECT_EQ(Frame().m_recordings[0].GetTitle(), "Live 3");
    EXPECT_EQ(Frame().m_recordings[1].GetTitle(), "Live 2");
    EXPECT_EQ(Frame().m_recordings[2].GetTitle(), "Memorie 1");
}

TEST_F(LiveWindowTest, TicksAppendTheLoggersSamplesAndShowTheNewest) {
    StartOnLogger();
    StartLive();
    LiveTick(); // no time has passed: nothing to append, but the list and graph follow
    EXPECT_EQ(Frame().m_recordings[0].GetSampleCount(), 0);
    EXPECT_EQ(Frame().m_shownIndex, 0);
    EXPECT_FALSE(Frame().m_saved);
    EXPECT_EQ(Frame().m_flowLcd->GetValue(), "0.0");

    // Five seconds over two ticks give five samples; the second tick must add only what arrived
    // after the first.
    Sim::AdvanceTime(3000);
    LiveTick();
    Sim::AdvanceTime(2000);
    LiveTick();
    StopLive();

    const Storage& live = Frame().m_recordings[0];
    ASSERT_EQ(live.GetSampleCount(), 5);
    // The expected record is rebuilt from the logger's own newest event with the same interval and
    // pressure calibration, so times, flows, pressures and the derived volumes must match sample
    // for sample.
    Storage expected("", live.GetIntervalMs(), 1, false, 0, 0);
    expected.SetPressureCalibration(live.GetPressureOffset(), live.GetPressureGain(),
                                    live.GetPressureGainHundredths(), live.GetPressureUnit());
    for (const RawSample& sample : NewestEventSamples()) {
        expected.AddRawSample(sample.flow, sample.pressure);
    }
    EXPECT_EQ(live.GetTimes(), expected.GetTimes());
    EXPECT_EQ(live.GetFlows(), expected.GetFlows());
    EXPECT_EQ(live.GetPressures(), expected.GetPressures());
    EXPECT_EQ(live.GetVolumes(), expected.GetVolumes());
    // The last sample is stamped at 5 seconds, and the list's fourth column shows it as 00:05.
    EXPECT_FLOAT_EQ(Frame().m_lastSampleTime, 5.0f);
    // Flow shows with no decimals and pressure with one.
    EXPECT_EQ(Frame().m_flowLcd->GetValue(), wxString::Format("%.0f", live.GetFlows().back()));
    EXPECT_EQ(Frame().m_pressureLcd->GetValue(),
              wxString::Format("%.1f", live.GetPressures().back()));
    EXPECT_EQ(Frame().m_recordList->GetItemText(0, 3), "00:05");
}

// A tick takes only the new samples into the graph; whatever happened between ticks, the
// graph must then look exactly as if the live recording had been shown afresh.
TEST_F(LiveWindowTest, TicksShowTheSameGraphAsTheLiveRecordShownAfresh) {
    StartOnLogger();
    AddSavedRecording("Memorie 1");
    StartLive();
    // Each step acts, advances the clock and ticks; the series texts and the image after the tick
    // are then compared with those after ShowRecording(0) redraws the live record from scratch.
    const struct {
        const char* between;
        int advanceMs;
        std::function<void()> act;
    } steps[] = {
        {"the first samples", 3000, [] {}},
        {"more samples", 5000, [] {}},
        {"no time passed", 0, [] {}},
        {"the filter switched on", 4000, [this] { Command(ID_FILTER, wxEVT_BUTTON); }},
        {"more filtered samples", 2000, [] {}},
        {"the filter switched off", 3000, [this] { Command(ID_FILTER, wxEVT_BUTTON); }},
        {"the other record shown", 2000, [this] { SelectOnly(1); }},
        {"points instead of lines", 6000, [this] { Command(ID_SAMPLES, wxEVT_BUTTON); }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.between);
        step.act();
        Sim::AdvanceTime(step.advanceMs);
        LiveTick();
        // Even after the other record was selected, a tick brings the live record back into view.
        EXPECT_EQ(Frame().m_shownIndex, 0);
        const std::vector<std::string> ticked = SeriesState();
        const wxImage tickedImage = GraphImage();
        Frame().frame->ShowRecording(0);
        EXPECT_EQ(ticked, SeriesState());
        EXPECT_TRUE(SameImage(tickedImage, GraphImage()));
    }
    // 25 seconds pass across the steps, so the ticks together must have added more than twenty
    // samples.
    EXPECT_GT(Frame().m_recordings[0].GetSampleCount(), 20);
}

TEST_F(LiveWindowTest, GallonsPerMinuteLeaveTheFlowDisplayBlank) {
    // Only the fifth start option differs from the one used elsewhere, and with it the flow
    // display stays empty while pressure still shows.
    StartOnLogger({1, 98, 0, 0, 3, 0, 0});
    StartLive();
    Sim::AdvanceTime(2000);
    LiveTick();
    EXPECT_EQ(Frame().m_flowLcd->GetValue(), "");
    EXPECT_EQ(Frame().m_pressureLcd->GetValue(),
              wxString::Format("%.1f", Frame().m_recordings[0].GetPressures().back()));
}

TEST_F(LiveWindowTest, FailedStartsSayWhyAndMakeNoRecord) {
    StartOnLogger();
    CapturedLog log;
    // A failed request 23 stops the start before any record exists and logs the header failure.
    Sim::FailRequest(23);
    StartLive();
    EXPECT_EQ(log.errors, DeviceTexts::LiveHeaderFailed() + "\n");
    ExpectRecording(false);
    EXPECT_TRUE(Frame().m_recordings.empty());

    log.errors.clear();
    // Request 5 now fails, with the extra flag set: the buttons switch to recording, but the timer
    // never starts and no record is made.
    Sim::FailRequest(5, true);
    StartLive();
    EXPECT_EQ(log.errors, "Comunicare USB nereusita: 0 SetareJurnal Esuata: Restartare totala\n");
    EXPECT_FALSE(Frame().m_liveButton->IsEnabled());
    EXPECT_TRUE(Frame().m_stopButton->IsEnabled());
    EXPECT_FALSE(Frame().m_liveTimer.IsRunning());
    EXPECT_TRUE(Frame().m_recordings.empty());

    log.errors.clear();
    Sim::ClearFaults();
    // Stop returns this half-started state to idle without logging an error.
    StopLive(); // back to idle
    ExpectRecording(false);
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(LiveWindowTest, ALostLoggerIsReportedAndTheRecordingStops) {
    StartOnLogger();
    StartLive();
    Sim::AdvanceTime(2000);
    LiveTick();
    CapturedLog log;
    // After the unplug the next tick logs the lost connection and then the failed attempt to
    // switch logging off, in that order, and the recording ends.
    Sim::Unplug();
    LiveTick();
    EXPECT_EQ(log.errors, DeviceTexts::LiveConnectionLost() + "\n" +
                              DeviceTexts::LiveLoggingOffFailed() + "\n");
    ExpectRecording(false);
    // The two samples taken before the unplug stay in the record.
    EXPECT_EQ(Frame().m_recordings[0].GetSampleCount(), 2);
}

TEST_F(LiveWindowTest, TheLiveRecordLeavingTheCollectionStopsTheRecording) {
    StartOnLogger();
    AddSavedRecording("Memorie 1");
    StartLive();
    Sim::AdvanceTime(2000);
    LiveTick();
    SelectOnly(0);
    // Deleting the selected live record ends both the recording and the logger's logging.
    Command(ID_DELETE, wxEVT_BUTTON);
    ExpectRecording(false);
    EXPECT_FALSE(Sim::Logging());
    ASSERT_EQ(Frame().m_recordings.size(), 1u);
    Sim::AdvanceTime(2000);
    LiveTick(); // a late tick writes into no other recording
    // The remaining saved record keeps the sample count it had when it was added.
    EXPECT_EQ(Frame().m_recordings[0].GetSampleCount(), 10);

    // Deleting another record leaves the recording running.
    StartLive();
    // The new live record stands in front, so index 1 is the saved record.
    SelectOnly(1);
    Command(ID_DELETE, wxEVT_BUTTON);
    ExpectRecording(true);

    // Opening a workspace replaces the collection and so stops it too.
    const wxString path = wxString(std::getenv("HOME")) + "/live.vrx";
    wxString error;
    // A one-record workspace with no samples; after it is opened, a tick must not add to it.
    ASSERT_TRUE(WorkspaceFile::Write(path, {Storage("05/03/2012 14:30:05", 1000, 1, false, 0, 1)},
                                     0, error));
    m_frame->OpenWorkspaceFile(path);
    ExpectRecording(false);
    Sim::AdvanceTime(2000);
    LiveTick();
    EXPECT_EQ(Frame().m_recordings.at(0).GetSampleCount(), 0);
    std::filesystem::remove(path.ToStdString());
}

TEST_F(LiveWindowTest, ADownloadReplacingTheCollectionStopsTheRecording) {
    StartOnLogger();
    StartLive();
    // With the live record unsaved, Download asks the unsaved question first; No to both lets the
    // logger's two records replace the collection.
    wxTEST_DIALOG(Command(ID_DOWNLOAD, wxEVT_BUTTON),
                  wxExpectModal<wxMessageDialog>(wxID_NO).Describe("unsaved question"),
                  wxExpectModal<wxMessageDialog>(wxID_NO).Describe("save question"));
    ExpectRecording(false);
    EXPECT_EQ(Frame().m_recordings.size(), 2u); // the live recording went with the old ones
    Sim::AdvanceTime(2000);
    LiveTick();
    // A tick after the download adds to none of the downloaded records.
    EXPECT_EQ(Frame().m_recordings[0].GetTitle(), "Memorie 1");
    EXPECT_EQ(Frame().m_recordings[0].GetSampleCount(), 100);
}

// Closing the window must not leave the logger logging, whatever the exit question's answer:
// Yes keeps the window open with the recording ended, No closes it.
TEST_F(LiveWindowTest, ClosingTheWindowSwitchesLoggingOffWhateverTheAnswer) {
    for (int answer : {wxID_YES, wxID_NO}) {
        SCOPED_TRACE(answer == wxID_YES ? "yes" : "no");
        if (!m_frame) {
            StartOnLogger();
        }
        StartLive();
        ASSERT_TRUE(Sim::Logging());
        // Logging must be off after either answer; Yes keeps the window, so the second pass reuses
        // it, while No destroys it.
        wxTEST_DIALOG(m_frame->Close(),
                      wxExpectModal<wxMessageDialog>(answer).Describe("exit question"));
        EXPECT_FALSE(Sim::Logging());
        if (answer == wxID_YES) {
            ExpectRecording(false);
        } else {
            WaitForDestroyed();
            EXPECT_FALSE(m_frame);
        }
    }
}

// Counts files with the journal extension in the journal folder; the error_code overload ends the
// loop on a missing folder, giving zero instead of throwing.
int JournalsLeft() {
    int journals = 0;
    std::error_code error;
    for (const auto& entry :
         std::filesystem::directory_iterator(JournalFolder::Path().ToStdString(), error)) {
        journals += entry.path().extension() == JournalFolder::kExtension ? 1 : 0;
    }
    return journals;
}

TEST_F(LiveWindowTest, AnEndSignalSwitchesLoggingOffAndTheJournalStays) {
    StartOnLogger();
    const int journalsBefore = JournalsLeft();
    StartLive();
    Sim::AdvanceTime(2000);
    LiveTick();
    ASSERT_TRUE(Sim::Logging());
    // The end signal stops the recording and logging without any dialog.
    m_frame->StopLoggerForExit();
    ExpectRecording(false);
    EXPECT_FALSE(Sim::Logging());
    EXPECT_EQ(JournalsLeft(), journalsBefore + 1); // the unsaved recording can be restored
}

} // namespace
