/*
 * Each test gives SweepFaults a prepare step, which resets the window or dialog and the simulated
 * logger, and a run step, which issues one command. From the predicted Fault, the run step checks
 * the logged errors, the recordings, the saved mark, the settings and the live buttons.
 * DeviceFaultTest drives the main window of DeviceWindowFixture through Command and the tick
 * helpers, while SettingsDialogFaultTest builds a SettingsDialog alone and sends events to its
 * controls. DialogAnswers stands in for the user at every modal dialog. m_clean, or a local copy,
 * keeps the outcome of the clean run, which the sweep always runs first, for the fault runs to
 * compare with.
 */
#include "app/AppSettings.h"
#include "device/DeviceWindowFixture.h"
#include "device/FaultSweep.h"
#include "device/operations/DeviceTexts.h"
#include "device/settings/SettingsDialog.h"
#include "device/settings/SettingsTexts.h"
#include "mainframe/CommandIds.h"
#include "mainframe/SaveFileChooser.h"
#include "support/CapturedLog.h"
#include "support/GuiTestSupport.h"
#include "widgets/LevelGauge.h"

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

// Every device operation of the window with a fault at each of its transfers and opens: it
// ends with no handle open, says what failed, and leaves the recordings, the saved mark, the
// settings and the live state as they were, or as far as they got before the failure.
namespace {

namespace Sim = SimulatedLogger;

// Answers every modal dialog without showing it, agreeing (Yes, OK) or not (No, Cancel), and
// keeps the messages of the message boxes; a file dialog is given path.
class DialogAnswers : public wxModalDialogHook {
public:
    // The hook is active from construction to destruction, so each run's answers end with the
    // run's scope.
    explicit DialogAnswers(bool agree, const wxString& path = "") : m_agree(agree), m_path(path) {
        Register();
    }
    ~DialogAnswers() override { Unregister(); }
    // One entry per dialog, in order of appearance: a message box's text, "file dialog" for a file
    // chooser, or another dialog's title.
    std::vector<wxString> messages;

protected:
    // Returning a value other than wxID_NONE makes wx skip showing the dialog and return that
    // value from ShowModal.
    int Enter(wxDialog* dialog) override {
        if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
            messages.push_back("file dialog");
            files->SetPath(m_path);
            // GTK's chooser takes the path over only while events run.
            EXPECT_TRUE(WaitFor([&] { return files->GetPath() == m_path; }));
            return wxID_OK;
        }
        auto* box = dynamic_cast<wxMessageDialogBase*>(dialog);
        messages.push_back(box != nullptr ? box->GetMessage() : dialog->GetTitle());
        // Yes/No boxes get Yes or No, and every other dialog gets OK or Cancel, following m_agree.
        const bool yesNo = box != nullptr && (box->GetMessageDialogStyle() & wxYES_NO) != 0;
        return yesNo ? (m_agree ? wxID_YES : wxID_NO) : (m_agree ? wxID_OK : wxID_CANCEL);
    }
    void Exit(wxDialog*) override {}

private:
    bool m_agree;
    wxString m_path;
};

// Title and sample count are enough to tell these tests' recordings apart, and operator== lets
// EXPECT_EQ compare whole lists.
struct RecordSummary {
    wxString title;
    int samples;
    bool operator==(const RecordSummary& o) const {
        return title == o.title && samples == o.samples;
    }
};

// Only these six fields are compared; the other fields of the block may differ.
void ExpectSameSettings(const AppSettingsBlock& actual, const AppSettingsBlock& expected) {
    EXPECT_EQ(actual.metric, expected.metric);
    EXPECT_EQ(actual.pressureUnit, expected.pressureUnit);
    EXPECT_EQ(actual.firmwareVersion, expected.firmwareVersion);
    EXPECT_EQ(actual.serialNumber, expected.serialNumber);
    EXPECT_EQ(actual.flowUnit, expected.flowUnit);
    EXPECT_EQ(actual.settingsLocked, expected.settingsLocked);
}

// Joins the texts whose flag is set, each ending in a newline as the captured errors do. Example:
// {true, A}, {false, B}, {true, C} gives A and C, each followed by a newline; all flags false give
// an empty text.
wxString Lines(std::initializer_list<std::pair<bool, wxString>> messages) {
    wxString text;
    for (const auto& m : messages) {
        if (m.first) {
            text += m.second + "\n";
        }
    }
    return text;
}

class DeviceFaultTest : public DeviceWindowFixture {
protected:
    void SetUp() override {
        DeviceWindowFixture::SetUp();
        // Settings unlike the logger's, so that what a failed operation changed shows.
        m_before.metric = 0;
        m_before.pressureUnit = 112;
        // The expectations show the test logger's firmware word storing 0x0403, so 0x0400 shows
        // whether it was read.
        m_before.firmwareVersion = 0x0400;
        m_before.serialNumber = 17;
        m_before.flowUnit = 0;
    }
    void TearDown() override {
        Sim::ClearFaults();
        DeviceWindowFixture::TearDown();
    }

    static Sim::Options LoggerWithErrorCode() {
        Sim::Options options = TestLoggerOptions();
        options.errorCode = 9; // a failure that the recovery absorbs leaves the code readable
        return options;
    }
    // The message after a failed memory access: with the logger still answering, its code.
    static wxString UsbErrorAfter(const Fault& fault) {
        // When later phases fail, the logger is gone and no code is read, so the message carries
        // 0; otherwise it carries the code 9 set above.
        return DeviceTexts::UsbError(fault.laterPhasesFail ? 0 : 9) + "\n";
    }
    // m_before with only the firmware changed: what a failure after the firmware word but before
    // the rest of the header leaves.
    AppSettingsBlock BeforeWithFirmware(int firmware) const {
        AppSettingsBlock settings = m_before;
        settings.firmwareVersion = firmware;
        return settings;
    }

    // The window idle on a fresh logger with one saved recording and the settings of m_before.
    void PrepareWindow() {
        // The logger is configured before the window first starts on it, and again before every
        // later run, so each run begins on the same logger.
        Sim::Configure(LoggerWithErrorCode());
        // The window is made once and reused, so later runs reset its state by hand instead of
        // starting again.
        if (!m_frame) {
            StartOnLogger();
        }
        // Stopping first ends any live recording left by the previous run before the list is
        // cleared.
        Command(ID_LIVE_STOP, wxEVT_BUTTON);
        Frame().m_recordings.clear();
        Frame().m_shownIndex = -1;
        // The expectations show this recording with 10 samples and the window marked saved.
        AddSavedRecording("Memorie 1");
        AppSettings = m_before;
        // The status tick is part of prepare, so its transfers never appear in the swept
        // operation's log.
        StatusTick();
    }
    std::vector<RecordSummary> Records() {
        std::vector<RecordSummary> records;
        for (const Storage& r : Frame().m_recordings) {
            records.push_back({r.GetTitle(), r.GetSampleCount()});
        }
        return records;
    }
    void ExpectLiveState(bool liveEnabled, bool stopEnabled, bool recording) {
        EXPECT_EQ(Frame().m_liveButton->IsEnabled(), liveEnabled);
        EXPECT_EQ(Frame().m_stopButton->IsEnabled(), stopEnabled);
        EXPECT_EQ(Frame().m_liveTimer.IsRunning(), recording);
        EXPECT_EQ(Frame().m_liveRecording, recording);
    }
    // Each tick follows 2 s of logger time, and 3 s more pass after the last one, so the operation
    // under test starts from the same logger time in every run.
    void PrepareRecording(int ticks) {
        PrepareWindow();
        Command(ID_LIVE_START, wxEVT_BUTTON);
        for (int i = 0; i < ticks; ++i) {
            Sim::AdvanceTime(2000);
            LiveTick();
        }
        Sim::AdvanceTime(3000);
    }

    AppSettingsBlock m_before;
    // Written only by the clean run (point 0), which SweepFaults always runs before any fault.
    AppSettingsBlock m_clean; // after the operation's clean run
};

TEST_F(DeviceFaultTest, Download) {
    const std::vector<RecordSummary> kept{{"Memorie 1", 10}};
    // Answering No to the save question leaves a clean download unsaved. A failure anywhere leaves
    // the list and the saved mark untouched and asks nothing.
    const SweepCount count = SweepFaults(
        [this] { PrepareWindow(); },
        [&](const Fault& fault) {
            CapturedLog log;
            DialogAnswers answers(false);
            Command(ID_DOWNLOAD, wxEVT_BUTTON);
            if (!fault.AnyFails()) {
                if (fault.point == 0) {
                    m_clean = AppSettings;
                }
                EXPECT_EQ(log.errors, "");
                EXPECT_EQ(Records(),
                          (std::vector<RecordSummary>{{"Memorie 1", 100}, {"Memorie 2", 100}}));
                EXPECT_FALSE(Frame().m_saved);
                EXPECT_EQ(answers.messages,
                          std::vector<wxString>{DeviceTexts::DownloadSaveQuestion()});
                ExpectSameSettings(AppSettings, m_clean);
                return;
            }
            EXPECT_EQ(log.errors, UsbErrorAfter(fault));
            EXPECT_EQ(Records(), kept);
            EXPECT_TRUE(Frame().m_saved);
            EXPECT_TRUE(answers.messages.empty());
            // Firmware word, header, table, data: the header is applied once it was read.
            ExpectSameSettings(AppSettings, fault.failedPhase == 0   ? BeforeWithFirmware(0)
                                            : fault.failedPhase == 1 ? BeforeWithFirmware(0x0403)
                                                                     : m_clean);
        });
    // Four phases, the last reading the data with request 23.
    ASSERT_EQ(count.phases.size(), 4u);
    EXPECT_EQ(count.phases[3].request, 23);
}

// Download, saved as a workspace, and the logger's memory cleared after the save.
TEST_F(DeviceFaultTest, DownloadSavedAndCleared) {
    // The workspace lies in HOME and is rewritten before every run with a known text, so an
    // untouched file compares equal to before.
    const std::string path = std::string(std::getenv("HOME")) + "/fault-download.vrx";
    const std::string before = "an older workspace\n";
    const SweepCount count = SweepFaults(
        [&] {
            PrepareWindow();
            // An empty workspace path makes the save go through the file dialog.
            Frame().m_workspacePath = "";
            std::ofstream(path, std::ios::trunc) << before;
        },
        [&](const Fault& fault) {
            CapturedLog log;
            // Agreeing means Yes to saving, path for the file dialog, replacing the older file and
            // clearing the memory.
            DialogAnswers answers(true, wxString::FromUTF8(path));
            Command(ID_DOWNLOAD, wxEVT_BUTTON);
            std::ifstream in(path);
            const std::string saved((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
            const std::vector<unsigned char> memory = Sim::Memory();
            // Bytes 2 and 3 of the logger memory, low byte first, hold the events left: 2 while
            // the memory is kept, 0 after the clear.
            const int eventsLeft = memory[2] | memory[3] << 8;
            // Firmware word, header, table and data, then the clear after the save.
            const bool downloaded =
                !fault.Fails(0) && !fault.Fails(1) && !fault.Fails(2) && !fault.Fails(3);
            // A failure in any of the four download phases stops before any question, save or
            // clear.
            if (!downloaded) {
                EXPECT_EQ(log.errors, UsbErrorAfter(fault));
                EXPECT_EQ(saved, before);
                EXPECT_EQ(Frame().m_workspacePath, "");
                EXPECT_EQ(Records(), (std::vector<RecordSummary>{{"Memorie 1", 10}}));
                EXPECT_EQ(eventsLeft, 2);
                return;
            }
            // The older workspace is replaced only after its own question.
            EXPECT_EQ(
                answers.messages,
                (std::vector<wxString>{DeviceTexts::DownloadSaveQuestion(), "file dialog",
                                       SaveFileChooser::ReplaceQuestion(wxString::FromUTF8(path)),
                                       DeviceTexts::ClearQuestion()}));
            EXPECT_NE(saved, before);
            EXPECT_TRUE(Frame().m_saved);
            EXPECT_EQ(Records().size(), 2u);
            // Only the clear, phase 4, can still fail after a successful save; the saved workspace
            // and the list stay as saved.
            EXPECT_EQ(log.errors, fault.Fails(4) ? UsbErrorAfter(fault) : wxString());
            EXPECT_EQ(eventsLeft, fault.Fails(4) ? 2 : 0);
        });
    ASSERT_EQ(count.phases.size(), 5u);
    EXPECT_EQ(count.phases[4].request, 13);
    // The workspace written in HOME is removed after the sweep.
    std::filesystem::remove(path);
}

TEST_F(DeviceFaultTest, LiveStart) {
    // A clean start inserts an empty Live 2 recording at the front; any failure leaves the list as
    // it was and logging off.
    const SweepCount count = SweepFaults(
        [this] { PrepareWindow(); },
        [&](const Fault& fault) {
            CapturedLog log;
            Command(ID_LIVE_START, wxEVT_BUTTON);
            if (!fault.AnyFails()) {
                if (fault.point == 0) {
                    m_clean = AppSettings;
                }
                EXPECT_EQ(log.errors, "");
                ExpectLiveState(false, true, true);
                EXPECT_EQ(Records(),
                          (std::vector<RecordSummary>{{"Live 2", 0}, {"Memorie 1", 10}}));
                ExpectSameSettings(AppSettings, m_clean);
                EXPECT_TRUE(Sim::Logging());
                return;
            }
            EXPECT_EQ(Records(), (std::vector<RecordSummary>{{"Memorie 1", 10}}));
            EXPECT_TRUE(Frame().m_saved);
            EXPECT_FALSE(Sim::Logging());
            // After a failed firmware word or header, the start button stays available and the
            // stop button disabled.
            if (fault.failedPhase <= 1) { // firmware word or header
                EXPECT_EQ(log.errors, DeviceTexts::LiveHeaderFailed() + "\n");
                ExpectLiveState(true, false, false);
                ExpectSameSettings(AppSettings,
                                   BeforeWithFirmware(fault.failedPhase == 0 ? 0 : 0x0403));
                return;
            }
            // Logging could not be switched on: the buttons stay switched, nothing else runs.
            EXPECT_EQ(log.errors, DeviceTexts::LiveLoggingOnFailed() + "\n");
            ExpectLiveState(false, true, false);
            // When logging-on, the third phase, fails, the settings from the header already match
            // the clean run's, but the serial number still has m_before's value.
            AppSettingsBlock expected = m_clean;
            expected.serialNumber = m_before.serialNumber;
            ExpectSameSettings(AppSettings, expected);
        });
    // Three phases, the last switching logging on with request 5.
    ASSERT_EQ(count.phases.size(), 3u);
    EXPECT_EQ(count.phases[2].request, 5);
}

TEST_F(DeviceFaultTest, LiveTick) {
    const SweepCount count = SweepFaults(
        [this] { PrepareRecording(1); },
        [&](const Fault& fault) {
            CapturedLog log;
            LiveTick();
            if (!fault.AnyFails()) {
                EXPECT_EQ(log.errors, "");
                ExpectLiveState(false, true, true);
                // From the 2 samples that PrepareRecording(1) leaves, as the failure case shows, a
                // clean tick brings the recording to 5.
                EXPECT_EQ(Frame().m_recordings[0].GetSampleCount(), 5);
                return;
            }
            // The recording stops; switching logging off fails too while the logger is gone.
            EXPECT_EQ(log.errors,
                      Lines({{true, DeviceTexts::LiveConnectionLost()},
                             {fault.laterPhasesFail, DeviceTexts::LiveLoggingOffFailed()}}));
            ExpectLiveState(true, false, false);
            // The recording keeps the samples taken before the failure and stays in the list
            // beside Memorie 1.
            EXPECT_EQ(Frame().m_recordings[0].GetSampleCount(), 2);
            EXPECT_EQ(Frame().m_recordings.size(), 2u);
        });
    EXPECT_EQ(count.phases.size(), 1u);
}

TEST_F(DeviceFaultTest, LiveStop) {
    const SweepCount count = SweepFaults(
        [this] { PrepareRecording(2); },
        [&](const Fault& fault) {
            CapturedLog log;
            Command(ID_LIVE_STOP, wxEVT_BUTTON);
            // Logging off, then the samples taken meanwhile are read and dropped.
            EXPECT_EQ(log.errors, Lines({{fault.Fails(0), DeviceTexts::LiveLoggingOffFailed()}}));
            ExpectLiveState(true, false, false);
            // Logging is left on in the logger only when switching it off failed.
            EXPECT_EQ(Sim::Logging(), fault.Fails(0));
            // Live 2 keeps its 4 samples whatever fails, since the samples read after logging off
            // are dropped anyway.
            EXPECT_EQ(Records(), (std::vector<RecordSummary>{{"Live 2", 4}, {"Memorie 1", 10}}));
        });
    EXPECT_EQ(count.phases.size(), 2u);
}

TEST_F(DeviceFaultTest, StatusTick) {
    wxString cleanText;
    const SweepCount count = SweepFaults(
        [this] {
            PrepareWindow();
            // A placeholder unlike both the clean text and the blank that a failure leaves.
            Frame().m_resourceText->SetLabel("-");
        },
        [&](const Fault& fault) {
            CapturedLog log;
            StatusTick();
            EXPECT_EQ(log.errors, "");
            if (fault.point == 0) {
                cleanText = Frame().m_resourceText->GetLabel();
                EXPECT_NE(cleanText, " ");
            }
            // A failed status read blanks the resource text and empties both gauges without
            // logging an error.
            EXPECT_EQ(Frame().m_resourceText->GetLabel(),
                      fault.AnyFails() ? wxString(" ") : cleanText);
            if (fault.AnyFails()) {
                EXPECT_EQ(Frame().m_batteryGauge->GetValue(), 0);
                EXPECT_EQ(Frame().m_memoryGauge->GetValue(), 0);
            }
        });
    EXPECT_EQ(count.phases.size(), 1u);
}

TEST_F(DeviceFaultTest, MemoryClear) {
    const SweepCount count = SweepFaults(
        [this] { PrepareWindow(); },
        [&](const Fault& fault) {
            CapturedLog log;
            DialogAnswers answers(true);
            Command(ID_CLEAR_MEMORY, wxEVT_BUTTON);
            EXPECT_EQ(answers.messages, std::vector<wxString>{DeviceTexts::ClearQuestion()});
            EXPECT_EQ(log.errors, fault.AnyFails() ? UsbErrorAfter(fault) : wxString());
            const std::vector<unsigned char> memory = Sim::Memory();
            // 2 events left when the clear failed, 0 when it went through.
            EXPECT_EQ(memory[2] | memory[3] << 8, fault.AnyFails() ? 2 : 0); // events left
            // Clearing changes only the logger memory; the window's recordings and its saved mark
            // stay.
            EXPECT_EQ(Records(), (std::vector<RecordSummary>{{"Memorie 1", 10}}));
            EXPECT_TRUE(Frame().m_saved);
        });
    EXPECT_EQ(count.phases.size(), 1u);
}

// The settings dialog on its own device link.
class SettingsDialogFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Only firmware and pressure unit are set; the other fields keep their defaults.
        m_before.firmwareVersion = 0x0400;
        m_before.pressureUnit = 112;
    }
    void TearDown() override {
        Sim::ClearFaults();
        m_dialog.reset();
    }
    void Prepare() {
        // The previous dialog is destroyed before the logger is configured again, so no dialog of
        // an earlier run exists when the sweep takes its handle count.
        m_dialog.reset();
        Sim::Configure(TestLoggerOptions());
        AppSettings = m_before;
    }
    // Reading sweeps this call, so the dialog's transfers on opening are those it makes while
    // being constructed.
    void Open() { m_dialog = std::make_unique<SettingsDialog>(nullptr); }
    // Delivers the event to the control's handler as if the control had sent it. An unknown id
    // fails the test and returns without sending.
    void Send(int id, wxEvent& event) {
        wxWindow* window = m_dialog->FindWindow(id);
        ASSERT_NE(window, nullptr) << id;
        event.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(event);
    }
    // A change of every kind: time, date and the automatic logging.
    void EditEverything() {
        wxSpinEvent spin(wxEVT_SPIN_UP, SettingsDialog::ID_HOURS_SPIN);
        Send(SettingsDialog::ID_HOURS_SPIN, spin);
        const wxDateTime date(1, wxDateTime::Jan, 2020);
        // SetValue changes the picker without an event, so the date event is built and sent as the
        // picker would send it.
        m_dialog->DatePicker()->SetValue(date);
        wxDateEvent picked(m_dialog->DatePicker(), date, wxEVT_DATE_CHANGED);
        Send(SettingsDialog::ID_DATE, picked);
        // Likewise, the box is ticked silently and its event is sent by hand with the checked
        // state in SetInt.
        m_dialog->AutoLogBox()->SetValue(true);
        wxCommandEvent tick(wxEVT_CHECKBOX, SettingsDialog::ID_AUTO_LOG);
        tick.SetInt(1);
        Send(SettingsDialog::ID_AUTO_LOG, tick);
    }

    AppSettingsBlock m_before;
    std::unique_ptr<SettingsDialog> m_dialog;
};

TEST_F(SettingsDialogFaultTest, Reading) {
    AppSettingsBlock clean;
    wxString cleanHours;
    const SweepCount count = SweepFaults(
        [this] { Prepare(); },
        [&](const Fault& fault) {
            CapturedLog log;
            Open();
            EXPECT_EQ(log.errors, ""); // the dialog's picture tells
            if (fault.point == 0) {
                clean = AppSettings;
                cleanHours = m_dialog->HoursText()->GetValue();
            }
            // The dialog's own link searches first: discovery, firmware word, header, clock and the
            // clock configuration (whose answer is not used).
            const bool headerRead = !fault.Fails(1) && !fault.Fails(2);
            // Send stays disabled unless both the firmware word (phase 1) and the header (phase 2)
            // were read; phase 0 is the search.
            EXPECT_EQ(m_dialog->FindWindow(SettingsDialog::ID_SEND)->IsEnabled(), headerRead);
            if (!headerRead) {
                AppSettingsBlock expected = m_before;
                expected.firmwareVersion = fault.Fails(1) ? 0 : 0x0403;
                ExpectSameSettings(AppSettings, expected);
                return;
            }
            ExpectSameSettings(AppSettings, clean);
            // A failed clock read (phase 3) shows NoClock in the hours field; a failure in phase 4
            // changes nothing visible.
            EXPECT_EQ(m_dialog->HoursText()->GetValue(),
                      fault.Fails(3) ? wxString(SettingsTexts::NoClock) : cleanHours);
        });
    ASSERT_EQ(count.phases.size(), 5u);
    // The search's first transfer has requestType 0, which PhasesOf records as request -1.
    EXPECT_EQ(count.phases[0].request, -1);
    EXPECT_EQ(count.phases[4].request, 29);
}

TEST_F(SettingsDialogFaultTest, Sending) {
    AppSettingsBlock opened;
    const SweepCount count = SweepFaults(
        [&] {
            // Opening and editing belong to prepare, so the sweep counts only the send's
            // transfers, and opened keeps the settings as they stand after editing.
            Prepare();
            Open();
            EditEverything();
            opened = AppSettings;
        },
        [&](const Fault& fault) {
            CapturedLog log;
            wxCommandEvent click(wxEVT_BUTTON, SettingsDialog::ID_SEND);
            Send(SettingsDialog::ID_SEND, click);
            // Sample rate and pressure unit, time, date, flow on, flow off, automatic logging:
            // each failure has its message and never stops the steps after it.
            EXPECT_EQ(log.errors,
                      Lines({{fault.Fails(0) || fault.Fails(1), SettingsTexts::SendFailed},
                             {fault.Fails(2), SettingsTexts::ClockFailed},
                             {fault.Fails(3), SettingsTexts::ClockFailed},
                             {fault.Fails(4) || fault.Fails(5), SettingsTexts::ThresholdFailed},
                             {fault.Fails(6), SettingsTexts::AutoLogFailed}}));
            // The change flags are reset after a send even when some steps failed.
            EXPECT_FALSE(m_dialog->Model().timeChanged);
            EXPECT_FALSE(m_dialog->Model().dateChanged);
            EXPECT_FALSE(m_dialog->Model().autoLogChanged);
            // Sending never alters the application's settings block, whichever step fails.
            ExpectSameSettings(AppSettings, opened);
        });
    // Seven phases, one per step named above, the last (automatic logging) with request 3.
    ASSERT_EQ(count.phases.size(), 7u);
    EXPECT_EQ(count.phases[6].request, 3);
}

} // namespace
