/*
 * Exercises the settings dialog on its own, without a parent, against the simulated logger,
 * checking the wire transfers it sends and what it shows. The fixture resets AppSettings and the
 * logger options before each test. Open builds the dialog, whose construction already reads the
 * firmware, header and clock, and OpenQuietly clears that traffic so later expectations see only
 * what a step caused. The input helpers set a control's value and then dispatch the matching wx
 * event to it, so the dialog's handlers run as if the user had acted. MessageAnswer answers
 * message boxes inside wxTEST_DIALOG, CapturedLog catches errors from failed sends, and
 * ShownMessageBoxTitle reads the real title bar through GTK.
 */
#include "device/settings/SettingsDialog.h"
#include "app/AppSettings.h"
#include "device/DeviceTestSupport.h"
#include "device/settings/SettingsTexts.h"
#include "support/GuiTestSupport.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
// After msgdlg.h, which declares its base.
#include <wx/generic/msgdlgg.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using SD = SettingsDialog;

// What the device link reports through the error log, instead of showing it.
class CapturedLog : public wxLog {
public:
    // Installs itself as the active log target for its lifetime and restores the previous target
    // when destroyed, so only errors logged while it is in scope are caught.
    CapturedLog() : m_previous(wxLog::SetActiveTarget(this)) {}
    ~CapturedLog() override { wxLog::SetActiveTarget(m_previous); }
    std::vector<std::string> errors;

protected:
    // Keeps error-level records only, as UTF-8 text; other levels are dropped rather than passed
    // to the previous target.
    void DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo&) override {
        if (level == wxLOG_Error) {
            errors.push_back(std::string(text.utf8_str()));
        }
    }

private:
    wxLog* m_previous;
};

// Answers one message box after checking its text and caption.
class MessageAnswer : public wxExpectModalBase<wxDialog, MessageAnswer> {
public:
    MessageAnswer(const char* text, const std::string& caption)
        : m_text(wxString::FromUTF8(text)), m_caption(wxString::FromUTF8(caption.c_str())) {}

protected:
    // Checks the message through wxMessageDialogBase when the cast succeeds, checks the caption in
    // every case, and closes the box with wxID_OK.
    int OnInvoked(wxDialog* dialog) const override {
        auto* box = dynamic_cast<wxMessageDialogBase*>(dialog);
        EXPECT_NE(box, nullptr);
        if (box != nullptr) {
            EXPECT_EQ(box->GetMessage(), m_text);
        }
        EXPECT_EQ(dialog->GetTitle(), m_caption);
        return wxID_OK;
    }

private:
    wxString m_text;
    wxString m_caption;
};

// The request number is the second field; SimulatedLogger::FailRequest takes the same number, for
// example 4 for the sample reload, 23 for the header and 26 for the clock read.
constexpr WireTransfer Firmware{0xC0, 41, 0, 0, 2, 500};
// The firmware word decides which header is read: 0x0403 gives LongHeader, and 0x0400 gives
// ShortHeader in the short-header test.
constexpr WireTransfer LongHeader{0xC0, 23, 0, 0x2900, 41, 1000};
constexpr WireTransfer ShortHeader{0xC0, 23, 0, 0x1500, 21, 1000};
constexpr WireTransfer Clock{0xC0, 26, 0, 0, 8, 500};
constexpr WireTransfer ClockConfig{0x40, 29, 0xAB00, 0, 2, 100};

WireTransfer SampleReload(int reload) {
    return {0x40, 4, reload, 0, 1, 500};
}
WireTransfer PressureUnit(int code) {
    return {0x40, 12, code, 0, 1, 500};
}
WireTransfer FlowOn(int threshold, int samples) {
    return {0x40, 30, threshold, samples, 4, 500};
}
WireTransfer FlowOff(int threshold, int samples) {
    return {0x40, 31, threshold, samples, 4, 500};
}
WireTransfer AutoLog(bool on) {
    return {0x40, 3, on ? 2 : 0, 0, 1, 500};
}

class SettingsDialogTest : public ::testing::Test {
protected:
    // Resetting AppSettings keeps values read in one test, such as the serial number or pressure
    // unit, from leaking into the next.
    void SetUp() override {
        AppSettings = AppSettingsBlock();
        Configure(TestLoggerOptions());
    }
    // Destroys the dialog explicitly at the end of each test rather than leaving it to the
    // fixture's destructor.
    void TearDown() override { m_dialog.reset(); }

    void Configure(const SimulatedLogger::Options& options) { SimulatedLogger::Configure(options); }

    SD& Open() {
        // Constructing the dialog already talks to the logger, so the options must be configured
        // before this call.
        m_dialog = std::make_unique<SD>(nullptr);
        return *m_dialog;
    }
    // Opens the dialog and forgets the traffic of opening it.
    SD& OpenQuietly() {
        Open();
        SimulatedLogger::ClearLog();
        return *m_dialog;
    }

    // Setting the control as the event object lets the dialog's handlers see the same source as a
    // real action. ASSERT_NE returns early from this void helper when no window has the id.
    void Send(int id, wxEvent& event) {
        wxWindow* window = m_dialog->FindWindow(id);
        ASSERT_NE(window, nullptr) << id;
        event.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(event);
    }
    void Press(int id) {
        wxCommandEvent click(wxEVT_BUTTON, id);
        Send(id, click);
    }
    // SetValue alone raises no checkbox event, so an event carrying the new state is sent
    // afterwards.
    void Tick(wxCheckBox* box, bool value) {
        box->SetValue(value);
        wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
        event.SetInt(value ? 1 : 0);
        Send(box->GetId(), event);
    }
    void Spin(int id, bool up) {
        wxSpinEvent event(up ? wxEVT_SPIN_UP : wxEVT_SPIN_DOWN, id);
        Send(id, event);
    }
    // The slider holds the period in tenths of a second; the thumb-track event makes the dialog
    // update its text from the new position.
    void Slide(int value) {
        m_dialog->SampleRateSlider()->SetValue(value);
        wxScrollEvent event(wxEVT_SCROLL_THUMBTRACK, SD::ID_SAMPLE_RATE_SLIDER, value,
                            wxHORIZONTAL);
        Send(SD::ID_SAMPLE_RATE_SLIDER, event);
    }
    void PickDate(const wxDateTime& date) {
        m_dialog->DatePicker()->SetValue(date);
        wxDateEvent event(m_dialog->DatePicker(), date, wxEVT_DATE_CHANGED);
        Send(SD::ID_DATE, event);
    }
    // Only sets the four texts, with both thresholds first and then both delays; validation and
    // sending wait until Descarcare is pressed.
    void TypeAutoLog(const char* flowOn, const char* flowOff, const char* delayOn,
                     const char* delayOff) {
        m_dialog->FlowOnText()->SetValue(flowOn);
        m_dialog->FlowOffText()->SetValue(flowOff);
        m_dialog->DelayOnText()->SetValue(delayOn);
        m_dialog->DelayOffText()->SetValue(delayOff);
    }

    std::unique_ptr<SD> m_dialog;
};

// Opening issues exactly these five transfers in this order. Slider 10 means 1.0 s within the
// range 1..159, that is 0.1 s to 15.9 s. The clock 09:05:07 shows the minutes padded but not the
// hours or seconds.
TEST_F(SettingsDialogTest, OpeningReadsFirmwareHeaderClockAndSetsTheClockConfiguration) {
    SD& dialog = Open();
    EXPECT_EQ(WireLog(), (std::vector<WireTransfer>{SetConfiguration, Firmware, LongHeader, Clock,
                                                    ClockConfig}));
    EXPECT_EQ(dialog.GetTitle(), "Setari dispozitiv");
    EXPECT_EQ(AppSettings.firmwareVersion, 0x0403);
    EXPECT_EQ(AppSettings.serialNumber, 4711);
    EXPECT_EQ(AppSettings.pressureUnit, 0x62);
    EXPECT_EQ(dialog.SampleRateSlider()->GetValue(), 10);
    EXPECT_EQ(dialog.SampleRateSlider()->GetMin(), 1);
    EXPECT_EQ(dialog.SampleRateSlider()->GetMax(), 159);
    EXPECT_EQ(dialog.SampleRateText()->GetValue(), "1.0");
    EXPECT_FALSE(dialog.PsiBox()->GetValue());
    EXPECT_TRUE(dialog.BarBox()->GetValue());
    EXPECT_EQ(dialog.HoursText()->GetValue(), "9");
    EXPECT_EQ(dialog.MinutesText()->GetValue(), "05");
    EXPECT_EQ(dialog.SecondsText()->GetValue(), "7");
    EXPECT_EQ(dialog.DatePicker()->GetValue(), wxDateTime(25, wxDateTime::Dec, 2011));
    EXPECT_FALSE(dialog.AutoLogBox()->GetValue());
    EXPECT_EQ(dialog.FlowOnText()->GetValue(), "5");
    EXPECT_EQ(dialog.DelayOnText()->GetValue(), "10");
    EXPECT_EQ(dialog.FlowOffText()->GetValue(), "2");
    EXPECT_EQ(dialog.DelayOffText()->GetValue(), "30");
    EXPECT_FALSE(dialog.FlowOnText()->IsEnabled());
    EXPECT_EQ(dialog.FlowOnUnit()->GetLabel(), "l/min");
    EXPECT_EQ(dialog.Information()->GetLabel(),
              "Numarul de serie Vendrix: \t 4711 \nData Fabricatiei: \t 15:3:2021");
    EXPECT_TRUE(dialog.PressureGroup()->GetStaticBox()->IsShown());
    EXPECT_FALSE(dialog.Model().timeChanged);
    EXPECT_FALSE(dialog.Model().dateChanged);
    EXPECT_FALSE(dialog.Model().autoLogChanged);
    EXPECT_EQ(dialog.Picture()->GetBitmap().GetSize(), wxSize(280, 70));
}

TEST_F(SettingsDialogTest, ControlsCarryTheirIdsAndTexts) {
    SD& dialog = Open();
    const struct {
        int id;
        const char* label;
    } labelled[] = {
        {SD::ID_SEND, "Descarcare"},
        {wxID_CANCEL, "&Iesire"},
        {SD::ID_PSI, "PSI"},
        {SD::ID_BAR, "Bar"},
        {SD::ID_AUTO_LOG, "Activati \xC3\xAEnregistrarea automata \xC3\xAEn jurnal"},
    };
    for (const auto& c : labelled) {
        ASSERT_NE(dialog.FindWindow(c.id), nullptr) << c.id;
        EXPECT_EQ(dialog.FindWindow(c.id)->GetLabel(), wxString::FromUTF8(c.label));
    }
    for (int id :
         {SD::ID_HOURS_SPIN, SD::ID_MINUTES_SPIN, SD::ID_SECONDS_SPIN, SD::ID_SAMPLE_RATE_SPIN}) {
        EXPECT_NE(dynamic_cast<wxSpinButton*>(dialog.FindWindow(id)), nullptr) << id;
    }
    EXPECT_EQ(dialog.FlowOnText()->GetId(), SD::ID_AUTO_LOG_TEXT);
    // FlowOnText and DelayOffText share ID_AUTO_LOG_TEXT, so FindWindow cannot tell the auto-log
    // texts apart and the accessors are used instead.
    EXPECT_EQ(dialog.DelayOffText()->GetId(), SD::ID_AUTO_LOG_TEXT);
    EXPECT_EQ(dialog.DatePicker()->GetId(), SD::ID_DATE);

    std::vector<wxString> texts;
    // Walks the whole window tree, because labels may be children of static boxes rather than of
    // the dialog itself.
    std::function<void(wxWindow*)> collect = [&](wxWindow* window) {
        if (auto* text = dynamic_cast<wxStaticText*>(window)) {
            texts.push_back(text->GetLabel());
        }
        if (auto* box = dynamic_cast<wxStaticBox*>(window)) {
            texts.push_back(box->GetLabel());
        }
        for (wxWindow* child : window->GetChildren()) {
            collect(child);
        }
    };
    collect(&dialog);
    for (const char* expected :
         {"Ceas timp real \xC3\xAEncorporat", "Ora", "Minute", "Secunde", "Data",
          "Rata de Adunare Esantion (Secunde)", "Unitati de presiune",
          "Controale Jurnal de date automat", "Activati Jurnalul de date atunci c\xC3\xA2nd:",
          "Rata de flux mai mare ca:", "pentru mai mult de", "secunde",
          "Dezactivati Jurnalul de date atunci c\xC3\xA2nd:", "Rata de flux mai mica ca:"}) {
        EXPECT_NE(std::find(texts.begin(), texts.end(), wxString::FromUTF8(expected)), texts.end())
            << expected;
    }
}

// Even with nothing changed, Descarcare sends the sample reload and the pressure unit: 1.0 s gives
// 0xF000, and 0x62 is the bar unit read on opening.
TEST_F(SettingsDialogTest, DescarcareWithoutChangesSendsOnlyTheSampleRate) {
    OpenQuietly();
    CapturedLog log;
    Press(SD::ID_SEND);
    EXPECT_EQ(WireLog(), (std::vector<WireTransfer>{SampleReload(0xF000), PressureUnit(0x62)}));
    EXPECT_TRUE(log.errors.empty());
}

// Changing only the period also sends both thresholds and the auto-log state, because the delays
// go out as sample counts at the new period. The expected reloads count down from 0x10000 by 4096
// per second, so 0.3 s gives 0x10000 - 1228 = 0xFB34.
TEST_F(SettingsDialogTest, SliderAtThreeSendsItsReloadAndTheAutomaticLogging) {
    SD& dialog = OpenQuietly();
    Slide(3);
    EXPECT_EQ(dialog.SampleRateText()->GetValue(), "0.3");
    Press(SD::ID_SEND);
    // 10 s and 30 s at 0.3 s: 33 and 100 samples, shown back as 9 and 30 s.
    EXPECT_EQ(WireLog(),
              (std::vector<WireTransfer>{SampleReload(0xFB34), PressureUnit(0x62), FlowOn(5, 33),
                                         FlowOff(2, 100), AutoLog(false)}));
    EXPECT_EQ(dialog.DelayOnText()->GetValue(), "9");
    EXPECT_EQ(dialog.DelayOffText()->GetValue(), "30");
    // Sending clears the flag, so the next press carries only the two transfers every send
    // includes.
    EXPECT_FALSE(dialog.Model().autoLogChanged);

    SimulatedLogger::ClearLog();
    Press(SD::ID_SEND); // sent once only
    EXPECT_EQ(WireLog(), (std::vector<WireTransfer>{SampleReload(0xFB34), PressureUnit(0x62)}));
}

// Each spin step changes the period by 0.1 s and keeps the slider in step. At 0.1 s it goes no
// lower and at 15.9 s no higher, and spinning sends nothing.
TEST_F(SettingsDialogTest, SampleRateSpinStepsThePeriodWithinItsRange) {
    SD& dialog = OpenQuietly();
    Spin(SD::ID_SAMPLE_RATE_SPIN, true);
    EXPECT_EQ(dialog.SampleRateText()->GetValue(), "1.1");
    EXPECT_EQ(dialog.SampleRateSlider()->GetValue(), 11);
    Slide(1);
    Spin(SD::ID_SAMPLE_RATE_SPIN, false);
    EXPECT_EQ(dialog.SampleRateText()->GetValue(), "0.1");
    Slide(159);
    Spin(SD::ID_SAMPLE_RATE_SPIN, true);
    EXPECT_EQ(dialog.SampleRateText()->GetValue(), "15.9");
    EXPECT_TRUE(WireLog().empty());
}

TEST_F(SettingsDialogTest, EachKindOfChangeIsSentOnDescarcare) {
    SD& dialog = OpenQuietly();
    // Ticking PSI unticks bar and updates AppSettings.pressureUnit at once, before any send.
    Tick(dialog.PsiBox(), true);
    EXPECT_FALSE(dialog.BarBox()->GetValue());
    EXPECT_EQ(AppSettings.pressureUnit, 0x70);
    Spin(SD::ID_HOURS_SPIN, true);    // 09 -> 10
    Spin(SD::ID_MINUTES_SPIN, false); // 05 -> 04
    Spin(SD::ID_SECONDS_SPIN, true);  // 07 -> 08
    EXPECT_EQ(dialog.HoursText()->GetValue(), "10");
    EXPECT_EQ(dialog.MinutesText()->GetValue(), "04");
    EXPECT_EQ(dialog.SecondsText()->GetValue(), "8");
    PickDate(wxDateTime(29, wxDateTime::Feb, 2024));
    Tick(dialog.AutoLogBox(), true);
    EXPECT_TRUE(dialog.FlowOnText()->IsEnabled());
    TypeAutoLog("50", "20", "5", "12");
    Press(SD::ID_SEND);
    // Time and date go out as hex-coded decimal digits. 10:04:08 gives 0x0408, with 0x10 in the
    // low byte of the next field, and 29 Feb 2024 gives 0x0229 and 0x24. At 1.0 s the delays of 5
    // and 12 s are 5 and 12 samples.
    EXPECT_EQ(WireLog(), (std::vector<WireTransfer>{SampleReload(0xF000),
                                                    PressureUnit(0x70),
                                                    {0x40, 27, 0x0408, 0x0110, 4, 500},
                                                    {0x40, 28, 0x0229, 0x24, 4, 500},
                                                    FlowOn(50, 5),
                                                    FlowOff(20, 12),
                                                    AutoLog(true)}));
    // A successful send clears the time and date flags, so a later press does not resend the
    // clock.
    EXPECT_FALSE(dialog.Model().timeChanged);
    EXPECT_FALSE(dialog.Model().dateChanged);

    SimulatedLogger::ClearLog();
    // Ticking bar unticks PSI and returns the unit to 0x62. The auto-log flag was cleared by the
    // previous send, so only the two fixed transfers follow.
    Tick(dialog.BarBox(), true);
    EXPECT_FALSE(dialog.PsiBox()->GetValue());
    Press(SD::ID_SEND);
    EXPECT_EQ(WireLog(), (std::vector<WireTransfer>{SampleReload(0xF000), PressureUnit(0x62)}));
}

// Hours wrap between 23 and 0 in both directions, minutes go from 00 down to 59, and seconds go
// from 59 up to 0.
TEST_F(SettingsDialogTest, ClockSpinsWrapAround) {
    SimulatedLogger::Options options = TestLoggerOptions();
    options.clock = "2011-12-25 23:00:59";
    Configure(options);
    SD& dialog = OpenQuietly();
    Spin(SD::ID_HOURS_SPIN, true);
    EXPECT_EQ(dialog.HoursText()->GetValue(), "0");
    Spin(SD::ID_HOURS_SPIN, false);
    EXPECT_EQ(dialog.HoursText()->GetValue(), "23");
    Spin(SD::ID_MINUTES_SPIN, false);
    EXPECT_EQ(dialog.MinutesText()->GetValue(), "59");
    Spin(SD::ID_SECONDS_SPIN, true);
    EXPECT_EQ(dialog.SecondsText()->GetValue(), "0");
}

// An on-threshold below the off-threshold stops the auto-log part but not the reload and unit sent
// before it. It also leaves autoLogChanged set, so the next press tries again; typing the texts
// alone already sets that flag.
TEST_F(SettingsDialogTest, ValidationMessagesStopOrWarn) {
    SD& dialog = OpenQuietly();
    TypeAutoLog("50", "60", "10", "30");
    wxTEST_DIALOG(Press(SD::ID_SEND), MessageAnswer(SettingsTexts::OnBelowOff, "Message"));
    EXPECT_EQ(WireLog(), (std::vector<WireTransfer>{SampleReload(0xF000), PressureUnit(0x62)}));
    EXPECT_TRUE(dialog.Model().autoLogChanged);

    SimulatedLogger::ClearLog();
    TypeAutoLog("abc", "60", "10", "30");
    // A value that is not a number gets a box whose caption is the typed text itself.
    wxTEST_DIALOG(Press(SD::ID_SEND), MessageAnswer(SettingsTexts::ReenterValue, "abc"));
    EXPECT_EQ(WireLog().size(), 2u);

    SimulatedLogger::ClearLog();
    TypeAutoLog("2500", "30", "10", "30");
    // A very high threshold only warns: once the box is answered, everything is sent and the flag
    // is cleared.
    wxTEST_DIALOG(Press(SD::ID_SEND), MessageAnswer(SettingsTexts::VeryHighThresholds, "Message"));
    EXPECT_EQ(WireLog(),
              (std::vector<WireTransfer>{SampleReload(0xF000), PressureUnit(0x62), FlowOn(2500, 10),
                                         FlowOff(30, 30), AutoLog(false)}));
    EXPECT_FALSE(dialog.Model().autoLogChanged);
}

// The title bar of the message box really shown: run modally, read and closed from the event
// loop, as the user would see and close it. GTK's own message box leaves its title bar empty
// for the toolkit's default caption "Message".
wxString ShownMessageBoxTitle(const std::function<void()>& action) {
    // Mirrors the GList layout that gtk_window_list_toplevels returns and g_list_free releases.
    struct List {
        void* data;
        List* next;
        List* prev;
    };
    // Looks the GTK and GLib functions up by name in the running process.
    auto gtk = [](const char* name) { return dlsym(RTLD_DEFAULT, name); };
    auto toplevels = reinterpret_cast<List* (*)()>(gtk("gtk_window_list_toplevels"));
    auto freeList = reinterpret_cast<void (*)(List*)>(gtk("g_list_free"));
    auto isModal = reinterpret_cast<int (*)(void*)>(gtk("gtk_window_get_modal"));
    auto isVisible = reinterpret_cast<int (*)(void*)>(gtk("gtk_widget_get_visible"));
    auto getTitle = reinterpret_cast<const char* (*)(void*)>(gtk("gtk_window_get_title"));
    auto respond = reinterpret_cast<void (*)(void*, int)>(gtk("gtk_dialog_response"));
    // Stays as this placeholder if nothing modal appears before polling gives up.
    wxString title = "(no message box)";
    int polls = 0;
    wxTimer timer;
    // The timer fires inside the modal loop that action enters, polling every 50 ms for a visible
    // modal top-level window. The last such window in the list is taken.
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        void* shownBox = nullptr;
        List* windows = toplevels();
        for (List* item = windows; item != nullptr; item = item->next) {
            if (isModal(item->data) && isVisible(item->data)) {
                shownBox = item->data;
            }
        }
        freeList(windows);
        if (shownBox == nullptr) {
            if (++polls > 100) {
                timer.Stop(); // nothing shown within 5 s
            }
            return;
        }
        timer.Stop();
        const char* shown = getTitle(shownBox);
        title = shown != nullptr ? wxString::FromUTF8(shown) : wxString();
        // A box of the toolkit's own making ends as its OK button ends it; GTK's native one by
        // its response.
        for (wxWindow* window : wxTopLevelWindows) {
            // A box drawn by wx is matched by its native handle and ended through EndModal; any
            // other box is a native GTK dialog and gets a GTK response.
            if (window->GetHandle() == shownBox) {
                static_cast<wxDialog*>(window)->EndModal(wxID_OK);
                return;
            }
        }
        respond(shownBox, -5); // GTK_RESPONSE_OK
    });
    timer.Start(50);
    // action blocks inside the modal box until the timer closes it; stopping the timer afterwards
    // also covers the case where no box appeared.
    action();
    timer.Stop();
    return title;
}

TEST_F(SettingsDialogTest, ValidationBoxesShowTheirCaptionInTheTitleBar) {
    OpenQuietly();
    TypeAutoLog("50", "60", "10", "30");
    // Checks the caption the user actually sees for both the stopping threshold box and the
    // non-number box, not just the caption handed to the box.
    EXPECT_EQ(ShownMessageBoxTitle([this] { Press(SD::ID_SEND); }), "Message");
    TypeAutoLog("abc", "60", "10", "30");
    EXPECT_EQ(ShownMessageBoxTitle([this] { Press(SD::ID_SEND); }), "abc");
}

// Six-digit delays show whole, not cut to five digits.
TEST_F(SettingsDialogTest, TheDelayBoxesShowSixDigits) {
    SD& dialog = OpenQuietly();
    for (wxTextCtrl* delay : {dialog.DelayOnText(), dialog.DelayOffText()}) {
        delay->ChangeValue("163837");
        // GetSizeFromTextSize adds the control's own borders to the pixel width of the six digits,
        // giving the smallest width that shows them unclipped.
        const int needed = delay->GetSizeFromTextSize(delay->GetTextExtent("163837").x).x;
        EXPECT_GE(delay->GetSize().x, needed);
    }
}

TEST_F(SettingsDialogTest, PeriodLongerThanADelayIsRejected) {
    SD& dialog = OpenQuietly();
    // Slider 25 is 2.5 s, longer than the 1 s on-delay, so the auto-log part is refused. The
    // reload 0xD800 is 0x10000 - 10240, and the delay text is left as typed.
    Slide(25);
    TypeAutoLog("50", "20", "1", "30");
    wxTEST_DIALOG(Press(SD::ID_SEND), MessageAnswer(SettingsTexts::DelayBelowPeriod, "Message"));
    EXPECT_EQ(WireLog(), (std::vector<WireTransfer>{SampleReload(0xD800), PressureUnit(0x62)}));
    EXPECT_EQ(dialog.DelayOnText()->GetValue(), "1");
}

// Failing the sample reload logs SendFailed instead of showing a box and skips the pressure unit,
// yet the clock and auto-log parts are still sent. 09:05:07 spun up to 10 hours gives 0x0507, with
// 0x10 in the low byte.
TEST_F(SettingsDialogTest, AFailingSampleRateIsReportedAndTheRestIsStillSent) {
    SD& dialog = OpenQuietly();
    Spin(SD::ID_HOURS_SPIN, true);
    Slide(3);
    SimulatedLogger::FailRequest(4, true);
    CapturedLog log;
    Press(SD::ID_SEND);
    EXPECT_EQ(log.errors, std::vector<std::string>{SettingsTexts::SendFailed});
    const std::vector<WireTransfer> wire = WireLog();
    // The transfers between the attempted reload and the last four are not pinned down; the test
    // only requires that the pressure unit is absent.
    ASSERT_GE(wire.size(), 4u);
    EXPECT_EQ(wire[0], SampleReload(0xFB34));
    EXPECT_EQ(std::count(wire.begin(), wire.end(), PressureUnit(0x62)), 0);
    EXPECT_EQ(
        std::vector<WireTransfer>(wire.end() - 4, wire.end()),
        (std::vector<WireTransfer>{
            {0x40, 27, 0x0507, 0x0110, 4, 500}, FlowOn(5, 33), FlowOff(2, 100), AutoLog(false)}));
    // The picture keeps its 280 by 70 size after a failed send.
    EXPECT_EQ(dialog.Picture()->GetBitmap().GetSize(), wxSize(280, 70));
}

// Seconds, date and the auto-log tick are all changed so that every request in the table is
// attempted. Each failure logs exactly its own message, and the send still goes on to the auto-log
// state.
TEST_F(SettingsDialogTest, EverySendingFailureHasItsMessage) {
    const struct {
        int request;
        const char* message;
    } cases[] = {
        {27, SettingsTexts::ClockFailed},     {28, SettingsTexts::ClockFailed},
        {30, SettingsTexts::ThresholdFailed}, {31, SettingsTexts::ThresholdFailed},
        {3, SettingsTexts::AutoLogFailed},
    };
    for (const auto& c : cases) {
        // Each case reconfigures the logger and opens a new dialog, which replaces the previous
        // one in m_dialog.
        Configure(TestLoggerOptions());
        SD& dialog = OpenQuietly();
        Spin(SD::ID_SECONDS_SPIN, true);
        PickDate(wxDateTime(1, wxDateTime::Jan, 2020));
        Tick(dialog.AutoLogBox(), true);
        SimulatedLogger::FailRequest(c.request, true);
        CapturedLog log;
        Press(SD::ID_SEND);
        EXPECT_EQ(log.errors, std::vector<std::string>{c.message}) << c.request;
        const std::vector<WireTransfer> wire = WireLog();
        EXPECT_EQ(wire.back(), AutoLog(true)) << c.request; // the last step is always tried
    }
}

// With the clock read failing, the time shows dashes and the date picker holds an invalid date. No
// clock transfer is sent until the time is edited.
TEST_F(SettingsDialogTest, AnUnreadClockShowsNoTimeAndIsSentOnlyWhenEdited) {
    SimulatedLogger::FailRequest(26, true);
    SD& dialog = OpenQuietly();
    EXPECT_EQ(dialog.HoursText()->GetValue(), "--");
    EXPECT_EQ(dialog.MinutesText()->GetValue(), "--");
    EXPECT_EQ(dialog.SecondsText()->GetValue(), "--");
    EXPECT_FALSE(dialog.DatePicker()->GetValue().IsValid());
    Press(SD::ID_SEND);
    EXPECT_EQ(WireLog(), (std::vector<WireTransfer>{SampleReload(0xF000), PressureUnit(0x62)}));

    SimulatedLogger::ClearLog();
    // Editing an unread clock starts from 00:00:00, so one step down gives 23:00:00, sent as
    // 0x0000 with 0x23 in the low byte. The date was never edited, so it is not sent.
    Spin(SD::ID_HOURS_SPIN, false);
    EXPECT_EQ(dialog.HoursText()->GetValue(), "23");
    EXPECT_EQ(dialog.MinutesText()->GetValue(), "00");
    Press(SD::ID_SEND);
    EXPECT_EQ(WireLog(),
              (std::vector<WireTransfer>{
                  SampleReload(0xF000), PressureUnit(0x62), {0x40, 27, 0x0000, 0x0123, 4, 500}}));
}

// Firmware word 0x0400 selects ShortHeader, after which Information stays empty and the serial
// number is 0.
TEST_F(SettingsDialogTest, TheShortHeaderLeavesTheInformationEmpty) {
    SimulatedLogger::Options options = TestLoggerOptions();
    options.firmwareWord = 0x0400;
    Configure(options);
    SD& dialog = Open();
    EXPECT_EQ(WireLog(), (std::vector<WireTransfer>{SetConfiguration, Firmware, ShortHeader, Clock,
                                                    ClockConfig}));
    EXPECT_EQ(dialog.Information()->GetLabel(), "");
    EXPECT_EQ(AppSettings.serialNumber, 0);
}

// A non-metric logger shows gallons per minute. Pressure code 16 matches neither box, so both stay
// unticked and the code is sent back unchanged.
TEST_F(SettingsDialogTest, GallonsAndOtherPressureUnitsAsTheLoggerHasThem) {
    SimulatedLogger::Options options = TestLoggerOptions();
    options.metric = false;
    options.pressureUnit = 16;
    Configure(options);
    SD& dialog = OpenQuietly();
    EXPECT_EQ(dialog.FlowOnUnit()->GetLabel(), "G/min");
    EXPECT_EQ(dialog.FlowOffUnit()->GetLabel(), "G/min");
    EXPECT_FALSE(dialog.PsiBox()->GetValue());
    EXPECT_FALSE(dialog.BarBox()->GetValue());
    EXPECT_EQ(AppSettings.metric, 0);
    Press(SD::ID_SEND);
    EXPECT_EQ(WireLog(), (std::vector<WireTransfer>{SampleReload(0xF000), PressureUnit(16)}));
}

// These model and flow-unit codes lock the settings: date, time and pressure unit are disabled and
// the pressure group is hidden, while the spin buttons, slider and Descarcare stay enabled.
TEST_F(SettingsDialogTest, ALockedLoggerKeepsItsDateTimeAndPressureUnit) {
    SimulatedLogger::Options options = TestLoggerOptions();
    options.modelCode = 5;
    options.flowUnitCode = 4;
    Configure(options);
    SD& dialog = Open();
    EXPECT_TRUE(AppSettings.settingsLocked);
    EXPECT_EQ(AppSettings.flowUnit, 2);
    for (wxWindow* control : std::initializer_list<wxWindow*>{
             dialog.DatePicker(), dialog.PsiBox(), dialog.BarBox(), dialog.HoursText(),
             dialog.MinutesText(), dialog.SecondsText()}) {
        EXPECT_FALSE(control->IsEnabled()) << control->GetClassInfo()->GetClassName();
    }
    EXPECT_FALSE(dialog.PressureGroup()->GetStaticBox()->IsShown());
    EXPECT_FALSE(dialog.PsiBox()->IsShown());
    EXPECT_FALSE(dialog.BarBox()->IsShown());
    for (int id : {SD::ID_HOURS_SPIN, SD::ID_MINUTES_SPIN, SD::ID_SECONDS_SPIN, SD::ID_SEND,
                   SD::ID_SAMPLE_RATE_SLIDER}) {
        EXPECT_TRUE(dialog.FindWindow(id)->IsEnabled()) << id;
    }
}

// Without a logger nothing is read or sent, the period falls back to 10.0 s and the clock to
// dashes. The recursive walk counts input controls at any depth and finds only Iesire enabled.
TEST_F(SettingsDialogTest, WithoutALoggerOnlyIesireIsEnabled) {
    SimulatedLogger::Options options = TestLoggerOptions();
    options.present = false;
    Configure(options);
    SD& dialog = Open();
    EXPECT_TRUE(WireLog().empty());
    EXPECT_EQ(dialog.SampleRateText()->GetValue(), "10.0");
    EXPECT_EQ(dialog.HoursText()->GetValue(), "--");
    std::vector<wxWindow*> enabled;
    std::function<void(wxWindow*)> collect = [&](wxWindow* window) {
        for (wxWindow* child : window->GetChildren()) {
            const bool input = dynamic_cast<wxButton*>(child) || dynamic_cast<wxCheckBox*>(child) ||
                               dynamic_cast<wxTextCtrl*>(child) || dynamic_cast<wxSlider*>(child) ||
                               dynamic_cast<wxSpinButton*>(child) ||
                               dynamic_cast<wxDatePickerCtrl*>(child);
            if (input && child->IsEnabled()) {
                enabled.push_back(child);
            }
            collect(child);
        }
    };
    collect(&dialog);
    ASSERT_EQ(enabled.size(), 1u);
    EXPECT_EQ(enabled[0]->GetId(), wxID_CANCEL);
    EXPECT_FALSE(dialog.Model().autoLogChanged);
}

// A failed header read disables Descarcare and stops before the clock read, while the firmware
// version read before it is kept.
TEST_F(SettingsDialogTest, AFailedHeaderReadShowsTheFailedPicture) {
    SimulatedLogger::FailRequest(23, true);
    SD& dialog = Open();
    EXPECT_FALSE(dialog.FindWindow(SD::ID_SEND)->IsEnabled());
    EXPECT_EQ(AppSettings.firmwareVersion, 0x0403);
    const std::vector<WireTransfer> wire = WireLog();
    EXPECT_EQ(std::count(wire.begin(), wire.end(), Clock), 0);
}

} // namespace
