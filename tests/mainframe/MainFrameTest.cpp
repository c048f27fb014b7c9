/*
 * Tests the main frame built by the fixture's Start, which takes an optional seven-value
 * configuration, and read back through In(frame), which exposes its members. Command sends menu
 * commands, and wxTEST_DIALOG answers the message boxes they raise. Closing or destroying the
 * frame writes the configuration file, which ReadConfig returns as seven newline-terminated
 * values, while AppSettings holds the same values during the run. The tests show that position 3
 * is the tips flag, position 4 the flow-unit index and position 6 the absolute-time flag. Several
 * tests end with WaitForDestroyed so the next Start begins without a frame.
 */
#include "app/AppSettings.h"
#include "mainframe/CommandIds.h"
#include "mainframe/MainFrameFixture.h"
#include "plot/PlotWindow.h"
#include "support/GuiTestSupport.h"
#include "widgets/CaptionButton.h"
#include "widgets/TipsDialog.h"

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/weakref.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

class MainFrameTest : public MainFrameFixture {
protected:
    // An unsaved recording without samples.
    void AddRecording() {
        // Pushing straight into m_recordings leaves m_saved as it is, false after start-up, so
        // closing treats the recording as unsaved and asks before exit.
        In(m_frame).m_recordings.push_back(Storage("05/03/2012 14:30:05", 1000, 1, false, 0, 1));
    }
};

TEST_F(MainFrameTest, StartsWithTheSpecifiedEnabledStatesAndRunningStatusTimer) {
    MainFrame* frame = Start();
    EXPECT_TRUE(In(frame).m_liveButton->IsEnabled());
    EXPECT_FALSE(In(frame).m_stopButton->IsEnabled());
    // The label streamed on failure names which of these buttons was wrongly enabled.
    for (wxButton* button :
         {In(frame).m_deleteButton, In(frame).m_titleButton, In(frame).m_informationButton,
          In(frame).m_textBoxButton, In(frame).m_flowTargetButton}) {
        EXPECT_FALSE(button->IsEnabled()) << button->GetLabel();
    }
    EXPECT_FALSE(frame->GetMenuBar()->IsEnabled(ID_EXPORT_CSV));
    EXPECT_TRUE(In(frame).m_statusTimer.IsRunning());
    // The status timer ticks every 5000 ms from start-up, while the live timer waits for the live
    // button.
    EXPECT_EQ(In(frame).m_statusTimer.GetInterval(), 5000);
    EXPECT_FALSE(In(frame).m_liveTimer.IsRunning());
    EXPECT_TRUE(In(frame).m_flowGraphShown);
    EXPECT_FALSE(In(frame).m_volumeGraphShown);
    EXPECT_FALSE(In(frame).m_pressureGraphShown);
    // With no recordings loaded, nothing is shown, marked by index -1.
    EXPECT_EQ(In(frame).m_shownIndex, -1);
    EXPECT_FALSE(In(frame).m_saved);
    EXPECT_NE(In(frame).m_usb, nullptr);
    EXPECT_EQ(frame->GetStatusBar()->GetFieldsCount(), 2);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0),
              "Bun venit la software-ul Dextrel-4.8 Flow Monitoring");
    EXPECT_EQ(In(frame).m_versionButton->GetCaption(), "Versiune Dextrel 4.8");
}

TEST_F(MainFrameTest, OpensAtTheSizeItsSizersNeed) {
    MainFrame* frame = Start();
    const wxSize size = frame->GetSize();
    // 440 is a lower bound on the width the sizers give; the frame must also respect its own
    // minimum size.
    EXPECT_GT(size.x, 440);
    EXPECT_GE(size.x, frame->GetMinSize().x);
    EXPECT_GE(size.y, frame->GetMinSize().y);
    EXPECT_GT(In(frame).m_plot->GetSize().x, 64);
    EXPECT_GT(In(frame).m_plot->GetSize().y, 64);
}

// GTK's small font is wider than the one the button sizes were made for: every caption of the
// button bar is drawn whole, in a font no larger than the button's own and not below the
// smallest readable size.
TEST_F(MainFrameTest, EveryButtonCaptionFitsItsButton) {
    MainFrame* frame = Start();
    int buttons = 0;
    for (wxWindow* child : In(frame).m_panel->GetChildren()) {
        CaptionButton* button = dynamic_cast<CaptionButton*>(child);
        if (button == nullptr) {
            continue;
        }
        ++buttons;
        SCOPED_TRACE(button->GetCaption().utf8_str().data());
        const wxSize size = button->GetClientSize();
        wxBitmap bitmap(size.x, size.y);
        wxMemoryDC dc(bitmap);
        // LayOutCaption returns the font and wrapped lines for the client width; measuring every
        // line with that font checks that nothing overflows.
        const CaptionButton::CaptionLayout layout = button->LayOutCaption(dc, size.x);
        EXPECT_LE(layout.font.GetPointSize(), button->GetFont().GetPointSize());
        EXPECT_GE(layout.font.GetPointSize(), CaptionButton::kSmallestCaptionPoints);
        dc.SetFont(layout.font);
        for (const wxString& line : layout.lines) {
            EXPECT_LE(dc.GetTextExtent(line).x, size.x) << line.utf8_str().data();
        }
    }
    // The count covers only CaptionButton children of m_panel, so adding or removing one in the
    // button bar means changing 15.
    EXPECT_EQ(buttons, 15);
}

TEST_F(MainFrameTest, MenuTextsHelpStringsAndChecks) {
    MainFrame* frame = Start({1, 98, 0, 0, 2, 0, 1});
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_EQ(bar->GetMenuCount(), 4u);
    EXPECT_EQ(bar->GetMenuLabelText(0), "Fisier");
    EXPECT_EQ(bar->GetMenuLabelText(3), "Ajutor");
    // The bytes C2 A0 are UTF-8 for a non-breaking space, which the help string must keep exactly.
    EXPECT_EQ(bar->FindItem(ID_SAVE_WORKSPACE)->GetHelp(),
              wxString::FromUTF8("Salvarea unui spatiu de\xC2\xA0lucru"));
    // The doubled space is part of the expected help text.
    EXPECT_EQ(bar->FindItem(ID_WIDTH_VOLUME)->GetHelp(), "Schimbare grosimea  subiectului volum");
    EXPECT_EQ(bar->FindItem(ID_FLOW_UNIT_M3H)->GetItemLabelText(),
              wxString::FromUTF8("Unitati de flux M³/h"));
    // Flow-unit index 2 in the configuration is the M³/h item, and the last value 1 checks
    // absolute time.
    EXPECT_TRUE(bar->IsChecked(ID_FLOW_UNIT_M3H));
    EXPECT_FALSE(bar->IsChecked(ID_FLOW_UNIT_LPM));
    EXPECT_TRUE(bar->IsChecked(ID_ABSOLUTE_TIME));
    EXPECT_TRUE(bar->FindItem(ID_OPEN_WORKSPACE)->GetBitmap().IsOk());
}

TEST_F(MainFrameTest, UnitLabelsFollowTheConfigurationAndAreBold) {
    MainFrame* frame = Start({1, 8, 0, 0, 2, 0, 0});
    EXPECT_EQ(In(frame).m_flowUnitLabel->GetLabel(), wxString::FromUTF8("M³/h "));
    EXPECT_EQ(In(frame).m_pressureUnitLabel->GetLabel(), "MtrH");
    EXPECT_EQ(In(frame).m_flowUnitLabel->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(In(frame).m_pressureUnitLabel->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(In(frame).m_flowUnitLabel->GetFont().GetPointSize(), 11);
}

TEST_F(MainFrameTest, UnknownUnitsFallBackToLitresPerMinuteAndPsi) {
    MainFrame* frame = Start({1, 7, 0, 0, -3, 0, 0});
    // -3 is stored as 253, so the flow unit is kept as an unsigned byte: -3 wraps to 256 - 3 =
    // 253.
    EXPECT_EQ(AppSettings.flowUnit, 253);
    EXPECT_EQ(In(frame).m_flowUnitLabel->GetLabel(), "l/min ");
    EXPECT_EQ(In(frame).m_pressureUnitLabel->GetLabel(), "PSI");
    // No flow-unit item is checked for an index no table knows.
    for (wxMenuItem* item : In(frame).m_unitItems) {
        EXPECT_FALSE(item->IsChecked());
    }
}

// Yes keeps the window so that the recordings can be saved; Escape and the close box of the
// question (Cancel) keep it too: only No throws the recordings away.
TEST_F(MainFrameTest, ClosingWithUnsavedRecordingsAnsweredYesOrDismissedKeepsTheWindow) {
    MainFrame* frame = Start();
    AddRecording();
    // With the file removed, an empty ReadConfig proves the kept window wrote nothing.
    std::remove(ConfigPath().c_str());
    // Yes and Cancel both run against the same frame, so the second pass also shows that the first
    // answer left the recording in place.
    for (int keeping : {wxID_YES, wxID_CANCEL}) {
        wxTEST_DIALOG(
            frame->Close(true),
            MessageAnswer(keeping,
                          wxString::FromUTF8("Doriti sa salvati datele înainte de iesire?"),
                          wxString::FromUTF8("Înainte de iesire"), wxYES_NO));
        // Pumping events gives any deferred close or deletion the chance to run before the frame
        // is checked.
        PumpEvents(50);
        // m_frame is checked as a truth value to show that the frame still exists after the
        // answer.
        ASSERT_TRUE(m_frame) << keeping;
        EXPECT_FALSE(frame->IsBeingDeleted());
        EXPECT_EQ(In(frame).m_recordings.size(), 1u);
        EXPECT_TRUE(ReadConfig().empty());
    }
}

TEST_F(MainFrameTest, ClosingWithUnsavedRecordingsAnsweredNoClosesAndWritesTheConfiguration) {
    MainFrame* frame = Start({0, 112, 1027, 0, 3, 1, 0});
    AddRecording();
    std::remove(ConfigPath().c_str());
    wxTEST_DIALOG(frame->Close(true), wxExpectModal<wxMessageDialog>(wxID_NO));
    WaitForDestroyed();
    // All seven start-up values come back in order, so answering No keeps the configuration and
    // also writes it.
    EXPECT_EQ(ReadConfig(), "0\n112\n1027\n0\n3\n1\n0\n");
}

TEST_F(MainFrameTest, ClosingWithoutRecordingsOrAfterSavingAsksNothing) {
    MainFrame* frame = Start();
    frame->Close(true); // an unexpected dialog would fail the test
    WaitForDestroyed();
    // These are the values Start() begins with when it is given no configuration of its own.
    EXPECT_EQ(ReadConfig(), "1\n98\n0\n0\n0\n0\n0\n");

    frame = Start();
    AddRecording();
    // Marking the recordings as saved lets the exit command close without asking.
    In(frame).m_saved = true;
    Command(ID_EXIT);
    WaitForDestroyed();
}

TEST_F(MainFrameTest, AMissingConfigurationFolderIsCreatedAtExit) {
    const std::string previous = getenv("XDG_CONFIG_HOME");
    const std::string fresh = std::string(getenv("HOME")) + "/fresh-account";
    // The configuration folder now points below a folder that does not exist, so writing at exit
    // must create it.
    setenv("XDG_CONFIG_HOME", (fresh + "/config").c_str(), 1);
    Start(); // finds no configuration, so it starts on the defaults
    m_frame->Destroy();
    WaitForDestroyed();
    // Unlike Start()'s usual values, the defaults used when no file is found have the tips flag,
    // the fourth value, set to 1.
    EXPECT_EQ(ReadConfig(), "1\n98\n0\n1\n0\n0\n0\n");
    // Restoring the variable and removing the folder keeps later tests on the fixture's own
    // configuration place.
    setenv("XDG_CONFIG_HOME", previous.c_str(), 1);
    std::filesystem::remove_all(fresh);
}

TEST_F(MainFrameTest, AbsoluteTimeTwiceRestoresElapsedTimeAndWritesZero) {
    MainFrame* frame = Start();
    Command(ID_ABSOLUTE_TIME);
    EXPECT_TRUE(AppSettings.absoluteTime);
    EXPECT_TRUE(In(frame).m_absoluteTimeItem->IsChecked());
    EXPECT_TRUE(In(frame).m_plot->absoluteTime);
    // Absolute time needs 45 pixels below the plot for the date line; elapsed time uses 35.
    EXPECT_EQ(In(frame).m_plot->bottomMargin, 45);
    Command(ID_ABSOLUTE_TIME);
    EXPECT_FALSE(AppSettings.absoluteTime);
    EXPECT_FALSE(In(frame).m_absoluteTimeItem->IsChecked());
    EXPECT_EQ(In(frame).m_plot->bottomMargin, 35);
    frame->Destroy();
    WaitForDestroyed();
    // Two toggles leave the last value, absolute time, back at 0.
    EXPECT_EQ(ReadConfig(), "1\n98\n0\n0\n0\n0\n0\n");
}

TEST_F(MainFrameTest, FlowUnitCommandStoresTheIndexChecksOnlyItsItemAndAsksForARestart) {
    MainFrame* frame = Start();
    // Changing the unit shows a restart message, answered here with OK.
    wxTEST_DIALOG(Command(ID_FLOW_UNIT_LPS),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("restart message"));
    EXPECT_EQ(AppSettings.flowUnit, 1);
    EXPECT_TRUE(In(frame).m_unitItems[1]->IsChecked());
    EXPECT_FALSE(In(frame).m_unitItems[0]->IsChecked());
    EXPECT_FALSE(In(frame).m_unitItems[2]->IsChecked());
    EXPECT_FALSE(In(frame).m_unitItems[3]->IsChecked());
    // The label keeps the unit of start-up until the unit texts are applied again.
    EXPECT_EQ(In(frame).m_flowUnitLabel->GetLabel(), "l/min ");
    frame->Destroy();
    WaitForDestroyed();
    // The new index 1 is written at the fifth position.
    EXPECT_EQ(ReadConfig(), "1\n98\n0\n0\n1\n0\n0\n");
}

TEST_F(MainFrameTest, TipsEventStoresTheFlag) {
    MainFrame* frame = Start({1, 98, 0, 1, 0, 0, 0});
    EXPECT_TRUE(AppSettings.showTips);
    // The second argument is the event id, which carries the 0 or 1 that the handler stores as the
    // tips flag.
    wxCommandEvent cleared(EVT_TIPS_AT_STARTUP, 0);
    frame->GetEventHandler()->ProcessEvent(cleared);
    EXPECT_FALSE(AppSettings.showTips);
    wxCommandEvent ticked(EVT_TIPS_AT_STARTUP, 1);
    frame->GetEventHandler()->ProcessEvent(ticked);
    EXPECT_TRUE(AppSettings.showTips);
}

TEST_F(MainFrameTest, TipsDialogOpensAtStartupOnlyWhenEnabled) {
    // Destroyed dialogs stay in wxTopLevelWindows until idle time, so those being deleted are not
    // counted.
    auto tipsDialogs = [] {
        int count = 0;
        for (wxWindow* window : wxTopLevelWindows) {
            if (dynamic_cast<TipsDialog*>(window) != nullptr && !window->IsBeingDeleted()) {
                ++count;
            }
        }
        return count;
    };
    // Earlier tests may leave tips dialogs open, so counts are taken relative to this baseline.
    const int before = tipsDialogs();
    Start({1, 98, 0, 0, 0, 0, 0});
    EXPECT_EQ(tipsDialogs(), before);
    m_frame->Destroy();
    WaitForDestroyed();
    Start({1, 98, 0, 1, 0, 0, 0});
    EXPECT_EQ(tipsDialogs(), before + 1);
}

} // namespace
