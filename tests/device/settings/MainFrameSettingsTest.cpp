/*
 * Drives the settings dialog through the main frame's device-settings command and checks how it is
 * shown and cleaned up. Each test configures the simulated logger, starts the main frame from the
 * fixture, then fires the command inside wxTEST_DIALOG. An expectation class answers the modal
 * dialog from within its modal run, checking the title, parent, size and position, then closes it
 * with wxID_CANCEL. The first test also checks the traffic and settings read while the dialog
 * opened, and that no dialog outlives idle processing. The second repeats the layout check with a
 * logger present and absent.
 */
#include "app/AppSettings.h"
#include "device/DeviceTestSupport.h"
#include "device/settings/SettingsDialog.h"
#include "mainframe/CommandIds.h"
#include "mainframe/MainFrameFixture.h"
#include "support/GuiTestSupport.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/sizer.h>
#include <wx/testing.h>

#include <algorithm>

namespace {

class MainFrameSettingsTest : public MainFrameFixture {};

// Closes the settings dialog with "&Iesire" once it runs modally over the main window.
class CloseSettings : public wxExpectModalBase<SettingsDialog, CloseSettings> {
protected:
    int OnInvoked(SettingsDialog* dialog) const override {
        EXPECT_EQ(dialog->GetTitle(), "Setari dispozitiv");
        EXPECT_NE(dialog->GetParent(), nullptr);
        return wxID_CANCEL;
    }
};

// Scans every top-level window for a settings dialog that is not already queued for deletion, so a
// dialog still awaiting destruction does not count as left.
bool AnySettingsDialogLeft() {
    for (wxWindow* window : wxTopLevelWindows) {
        if (dynamic_cast<SettingsDialog*>(window) != nullptr && !window->IsBeingDeleted()) {
            return true;
        }
    }
    return false;
}

TEST_F(MainFrameSettingsTest, TheSettingsButtonOpensTheDialogModallyAndDestroysIt) {
    SimulatedLogger::Configure(TestLoggerOptions());
    Start();
    // Clearing after Start leaves only the traffic caused by opening the dialog in the wire log.
    SimulatedLogger::ClearLog();
    // wxTEST_DIALOG returns only after CloseSettings has ended the modal run, and fails the test
    // if no settings dialog was shown.
    wxTEST_DIALOG(Command(ID_DEVICE_SETTINGS, wxEVT_BUTTON), CloseSettings());
    const std::vector<WireTransfer> wire = WireLog();
    // Opening the dialog sends the clock configuration transfer, the same one SettingsDialogTest
    // lists as ClockConfig.
    EXPECT_NE(std::find(wire.begin(), wire.end(), WireTransfer{0x40, 29, 0xAB00, 0, 2, 100}),
              wire.end());
    EXPECT_EQ(AppSettings.serialNumber, 4711);
    wxTheApp->ProcessIdle(); // destroyed windows go at idle time
    EXPECT_FALSE(AnySettingsDialogLeft());
}

// Notes where and how large the dialog is when it runs, and closes it.
class SettingsPlace : public wxExpectModalBase<SettingsDialog, SettingsPlace> {
public:
    explicit SettingsPlace(wxWindow* over) : m_over(over) {}

protected:
    int OnInvoked(SettingsDialog* dialog) const override {
        // Sized to its contents, which are all within it.
        EXPECT_GE(dialog->GetClientSize().x, dialog->GetSizer()->GetMinSize().x);
        EXPECT_GE(dialog->GetClientSize().y, dialog->GetSizer()->GetMinSize().y);
        EXPECT_LE(dialog->GetClientSize().x, dialog->GetSizer()->GetMinSize().x + 1);
        // Both buttons must be at least their best size, so neither label is clipped.
        for (int id : {int(SettingsDialog::ID_SEND), int(wxID_CANCEL)}) {
            wxWindow* button = dialog->FindWindow(id);
            EXPECT_GE(button->GetSize().x, button->GetBestSize().x) << id;
            EXPECT_GE(button->GetSize().y, button->GetBestSize().y) << id;
        }
        // Centred on the main window.
        const wxPoint centre = dialog->GetRect().GetPosition() + dialog->GetSize() / 2;
        const wxPoint overCentre = m_over->GetRect().GetPosition() + m_over->GetSize() / 2;
        EXPECT_NEAR(centre.x, overCentre.x, 2);
        EXPECT_NEAR(centre.y, overCentre.y, 2);
        return wxID_CANCEL;
    }

private:
    wxWindow* m_over;
};

TEST_F(MainFrameSettingsTest, TheDialogFitsItsContentsAndOpensOverTheMainWindow) {
    // The dialog's contents are read from the logger when it opens, so placement is checked for
    // both cases.
    for (bool present : {true, false}) {
        SCOPED_TRACE(present ? "logger attached" : "no logger");
        SimulatedLogger::Options options = TestLoggerOptions();
        options.present = present;
        SimulatedLogger::Configure(options);
        MainFrame* frame = Start();
        frame->SetSize(150, 120, 1250, 800);
        // The test does not assume the new geometry applies at once; it waits until the frame
        // reports the requested rectangle before opening the dialog over it.
        ASSERT_TRUE(WaitFor([&] { return frame->GetRect() == wxRect(150, 120, 1250, 800); }));
        wxTEST_DIALOG(Command(ID_DEVICE_SETTINGS, wxEVT_BUTTON), SettingsPlace(frame));
        // Destroying the frame and waiting before the next pass lets Start build a new one under
        // the other logger options.
        m_frame->Destroy();
        WaitForDestroyed();
    }
}

} // namespace
