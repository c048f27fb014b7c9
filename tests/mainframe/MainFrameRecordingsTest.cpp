/*
 * Tests for the main frame's list of recordings and the editing commands on the selected row.
 * RecordingsListTest fills the frame with recordings, selects rows with SelectOnly and sends
 * commands. TextEntryAnswer answers the title, information, text box and flow target dialogs, and
 * keeps in static fields the caption and starting text the dialog showed. The tests cover how list
 * cells are formatted and how selection enables commands and switches the filter off. They also
 * cover deletion, and that the graph reads the shown recording's own sample vectors.
 */
#include "mainframe/CommandIds.h"
#include "mainframe/MainFrameFixture.h"
#include "plot/PlotTextBox.h"
#include "plot/PlotValueAxis.h"
#include "plot/PlotVectorSeries.h"
#include "support/GuiTestSupport.h"
#include "widgets/CaptionButton.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/menu.h>
#include <wx/testing.h>
#include <wx/textdlg.h>

namespace {

// Answers a text-entry dialog with a text and OK, or cancels it.
class TextEntryAnswer : public wxExpectModalBase<wxTextEntryDialog, TextEntryAnswer> {
public:
    TextEntryAnswer(const wxString& text, int id = wxID_OK) : m_text(text), m_id(id) {}

protected:
    // OnInvoked is const, so what the dialog showed is saved in static fields, which the test
    // reads after wxTEST_DIALOG returns. The fields are never reset, so each test reads the value
    // left by its own most recent dialog.
    int OnInvoked(wxTextEntryDialog* dialog) const override {
        seenCaption = dialog->GetTitle();
        seenValue = dialog->GetValue();
        // The dialog's starting text is read before SetValue overwrites it; returning wxID_CANCEL
        // leaves the frame to ignore the new text.
        dialog->SetValue(m_text);
        return m_id;
    }

public:
    static wxString seenCaption;
    static wxString seenValue;

private:
    wxString m_text;
    int m_id;
};
wxString TextEntryAnswer::seenCaption;
wxString TextEntryAnswer::seenValue;

class RecordingsListTest : public MainFrameFixture {
protected:
    wxString Cell(int row, int column) {
        return In(m_frame).m_recordList->GetItemText(row, column);
    }
};

TEST_F(RecordingsListTest, RowsShowTitleDateTimeDurationAndVolume) {
    struct Case {
        const char* date;
        int intervalMs;
        int samples;
        const char* dateCell;
        const char* timeCell;
        const char* duration;
    };
    // Duration is samples times interval: 3600 × 1 s = 01:00:00, and 59 × 1 s is under an hour,
    // shown as "00:59". 100 × 900 s = 90000 s, shown as "25:00:00" because hours go past 24. 10000
    // × 15.9 s = 159000 s, shown as "44:10:00". A date with no time leaves the time cell empty.
    const Case cases[] = {
        {"12/03/2010 14:05:09", 1000, 3600, "12/03/2010", "14:05:09", "01:00:00"},
        {"12/03/2010", 1000, 59, "12/03/2010", "", "00:59"},
        {"01/01/2011 00:00:00", 90000 * 10, 100, "01/01/2011", "00:00:00", "25:00:00"},
        // As many samples as the logger holds at its slowest period: 44 hours 10 minutes.
        {"02/01/2011 08:00:00", 15900, 10000, "02/01/2011", "08:00:00", "44:10:00"},
    };
    Start();
    for (const Case& c : cases) {
        // Each record is made with 1 as its last constructor argument and no title, and column 0
        // is expected to read "1". The last volume of 1.5 appears with two decimals.
        Storage record(c.date, c.intervalMs, 1, false, 0, 1);
        for (int i = 0; i < c.samples; ++i) {
            record.AddSample(static_cast<float>(i), 1.0f, 1.0f, 1.5f);
        }
        In(m_frame).m_recordings.push_back(record);
    }
    // The records are pushed directly into the vector, so RefreshList is needed before the rows
    // exist.
    m_frame->RefreshList();
    ASSERT_EQ(In(m_frame).m_recordList->GetItemCount(), 4);
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(cases[row].date);
        EXPECT_EQ(Cell(row, 0), "1");
        EXPECT_EQ(Cell(row, 1), cases[row].dateCell);
        EXPECT_EQ(Cell(row, 2), cases[row].timeCell);
        EXPECT_EQ(Cell(row, 3), cases[row].duration);
        EXPECT_EQ(Cell(row, 4), "1.50");
    }
    wxListItem header;
    header.SetMask(wxLIST_MASK_TEXT);
    In(m_frame).m_recordList->GetColumn(4, header);
    EXPECT_EQ(header.GetText(), "Volum (L)");
}

TEST_F(RecordingsListTest, SelectingARowShowsItWithTheFilterOffAndEnablesTheCommands) {
    Start();
    AddRecording("A");
    Storage& second = AddRecording("B");
    // The filter is turned on before selection so the test can check that selecting the row turns
    // it off again.
    second.ApplyFilter(true, 2);
    SelectOnly(1);
    EXPECT_EQ(In(m_frame).m_shownIndex, 1);
    EXPECT_FALSE(In(m_frame).m_recordings[1].IsFiltered());
    EXPECT_FALSE(In(m_frame).m_filterOn);
    EXPECT_TRUE(In(m_frame).m_titleButton->IsEnabled());
    EXPECT_TRUE(m_frame->GetMenuBar()->IsEnabled(ID_EXPORT_CSV));
    EXPECT_EQ(In(m_frame).m_flowSeries->GetName(), "B 05/03/2012 14:30:05");

    // Deselecting the only selected row disables the title button and the CSV export menu item.
    In(m_frame).m_recordList->Select(1, false);
    EXPECT_FALSE(In(m_frame).m_titleButton->IsEnabled());
    EXPECT_FALSE(m_frame->GetMenuBar()->IsEnabled(ID_EXPORT_CSV));
}

TEST_F(RecordingsListTest, FilterButtonSwitchesTheShownRecordingsFilter) {
    Start();
    AddRecording("A");
    SelectOnly(0);
    // A copy of the raw pressures, so the test can check that turning the filter off restores them
    // exactly.
    const std::vector<float> raw = In(m_frame).m_recordings[0].GetPressures();
    Command(ID_FILTER, wxEVT_BUTTON);
    EXPECT_TRUE(In(m_frame).m_filterOn);
    EXPECT_TRUE(In(m_frame).m_recordings[0].IsFiltered());
    EXPECT_TRUE(In(m_frame).m_filterButton->GetBitmapLabel().IsSameAs(
        In(m_frame).m_filterButton->GetBitmapPressed()));
    Command(ID_FILTER, wxEVT_BUTTON);
    EXPECT_FALSE(In(m_frame).m_filterOn);
    EXPECT_EQ(In(m_frame).m_recordings[0].GetPressures(), raw);
    EXPECT_FALSE(In(m_frame).m_filterButton->GetBitmapLabel().IsSameAs(
        In(m_frame).m_filterButton->GetBitmapPressed()));
}

TEST_F(RecordingsListTest, TitleDialogStoresTheTextOrADashForAnEmptyOne) {
    Start();
    AddRecording("Old");
    SelectOnly(0);
    wxTEST_DIALOG(Command(ID_TITLE, wxEVT_BUTTON), TextEntryAnswer("New"));
    EXPECT_EQ(TextEntryAnswer::seenCaption, "Schimbare nume Titlu");
    EXPECT_EQ(TextEntryAnswer::seenValue, "Old");
    EXPECT_EQ(In(m_frame).m_recordings[0].GetTitle(), "New");
    EXPECT_EQ(In(m_frame).m_recordList->GetItemText(0, 0), "New");
    EXPECT_FALSE(In(m_frame).m_saved);

    // An empty title is stored as "-".
    wxTEST_DIALOG(Command(ID_TITLE, wxEVT_BUTTON), TextEntryAnswer(""));
    EXPECT_EQ(In(m_frame).m_recordings[0].GetTitle(), "-");
}

TEST_F(RecordingsListTest, DoubleClickOpensTheTitleDialog) {
    Start();
    AddRecording("Old");
    SelectOnly(0);
    // Double-click is sent as an activation event on the list's id; m_itemIndex names the
    // activated row.
    wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, ID_RECORD_LIST);
    activated.m_itemIndex = 0;
    wxTEST_DIALOG(m_frame->GetEventHandler()->ProcessEvent(activated), TextEntryAnswer("Dbl"));
    EXPECT_EQ(In(m_frame).m_recordings[0].GetTitle(), "Dbl");
}

TEST_F(RecordingsListTest, CancellingStillReselectsTheRowAndSwitchesItsFilterOff) {
    Start();
    AddRecording("A");
    SelectOnly(0);
    Command(ID_FILTER, wxEVT_BUTTON);
    ASSERT_TRUE(In(m_frame).m_recordings[0].IsFiltered());
    In(m_frame).m_saved = true;
    // Cancel keeps the old title and leaves m_saved true, as the recording did not change.
    wxTEST_DIALOG(Command(ID_TITLE, wxEVT_BUTTON), TextEntryAnswer("ignored", wxID_CANCEL));
    EXPECT_EQ(In(m_frame).m_recordings[0].GetTitle(), "A");
    EXPECT_TRUE(In(m_frame).m_saved);
    // Reselecting the row raises the selection event, which switches the filter off.
    EXPECT_TRUE(WaitFor([&] { return !In(m_frame).m_recordings[0].IsFiltered(); }));
}

TEST_F(RecordingsListTest, InformationAndTextBoxKeepEmptyTexts) {
    Start();
    Storage& record = AddRecording("A");
    record.SetInformation("info");
    SelectOnly(0);
    // Unlike the title, an empty information text is stored as given.
    wxTEST_DIALOG(Command(ID_INFORMATION, wxEVT_BUTTON), TextEntryAnswer(""));
    EXPECT_EQ(TextEntryAnswer::seenCaption, "Informatii suplimentare..");
    EXPECT_EQ(In(m_frame).m_recordings[0].GetInformation(), "");
    wxTEST_DIALOG(Command(ID_TEXT_BOX, wxEVT_BUTTON), TextEntryAnswer("AB\nC"));
    EXPECT_EQ(In(m_frame).m_recordings[0].GetTextBox(), "AB\nC");
    EXPECT_EQ(In(m_frame).m_textBoxLayer->GetText(), "AB\nC");
}

TEST_F(RecordingsListTest, FlowTargetTakesNumbersAndIgnoresLetters) {
    Start();
    AddRecording("A");
    SelectOnly(0);
    wxTEST_DIALOG(Command(ID_FLOW_TARGET, wxEVT_BUTTON), TextEntryAnswer("abc"));
    // The dialog starts with the current target formatted to six decimals, "0.000000" when none is
    // set. Text that is not a number sets no target and keeps the target line hidden.
    EXPECT_EQ(TextEntryAnswer::seenValue, "0.000000");
    EXPECT_EQ(TextEntryAnswer::seenCaption, wxString::FromUTF8("Ţintă de flux"));
    EXPECT_FALSE(In(m_frame).m_recordings[0].HasFlowTarget());
    EXPECT_FALSE(In(m_frame).m_targetSeries->IsVisible());

    wxTEST_DIALOG(Command(ID_FLOW_TARGET, wxEVT_BUTTON), TextEntryAnswer("12.5"));
    EXPECT_FLOAT_EQ(In(m_frame).m_recordings[0].GetFlowTarget(), 12.5f);
    EXPECT_TRUE(In(m_frame).m_targetSeries->IsVisible());
    EXPECT_EQ(In(m_frame).m_flowAxis->topKeyLabel, wxString::FromUTF8("Ţintă de flux"));
    double x = 0, y = 0, z = 0;
    // PointAt fills x, y and z for point 0; the target line's height is the target value.
    ASSERT_TRUE(In(m_frame).m_targetSeries->PointAt(x, y, z, 0));
    EXPECT_DOUBLE_EQ(y, 12.5);
}

TEST_F(RecordingsListTest, TwoSelectedRowsMakeTheTextCommandsAndDeleteDoNothing) {
    Start();
    AddRecording("A");
    AddRecording("B");
    SelectOnly(0);
    In(m_frame).m_recordList->Select(1, true);
    ASSERT_EQ(In(m_frame).m_recordList->GetSelectedItemCount(), 2);
    // Optional lets the test pass whether or not the frame opens the dialog with two rows
    // selected.
    wxTEST_DIALOG(Command(ID_TITLE, wxEVT_BUTTON), TextEntryAnswer("X").Optional());
    Command(ID_DELETE, wxEVT_BUTTON);
    EXPECT_EQ(In(m_frame).m_recordings.size(), 2u);
    EXPECT_EQ(In(m_frame).m_recordings[0].GetTitle(), "A");
    EXPECT_EQ(In(m_frame).m_recordings[1].GetTitle(), "B");
}

TEST_F(RecordingsListTest, DeletingRowZeroOfThreeSelectsTheNewRowZero) {
    Start();
    AddRecording("A");
    AddRecording("B");
    AddRecording("C");
    SelectOnly(0);
    // Marking the frame saved first shows that the deletion itself clears m_saved.
    In(m_frame).m_saved = true;
    Command(ID_DELETE, wxEVT_BUTTON);
    ASSERT_EQ(In(m_frame).m_recordings.size(), 2u);
    EXPECT_EQ(In(m_frame).m_recordings[0].GetTitle(), "B");
    EXPECT_EQ(In(m_frame).m_recordList->GetItemCount(), 2);
    EXPECT_TRUE(In(m_frame).m_recordList->IsSelected(0));
    EXPECT_EQ(In(m_frame).m_shownIndex, 0);
    EXPECT_EQ(In(m_frame).m_flowSeries->GetName(), "B 05/03/2012 14:30:05");
    EXPECT_FALSE(In(m_frame).m_saved);
}

// The graph of a deleted recording goes with it: measuring it would write into another record.
TEST_F(RecordingsListTest, DeletingTheOnlyRowLeavesTheListAndThePlotEmpty) {
    // The mark is set before deletion, so the test can check that deleting clears it along with
    // the series points.
    Start();
    AddRecording("A");
    SelectOnly(0);
    In(m_frame).m_flowSeries->SetMarkShown(true);
    ASSERT_GT(In(m_frame).m_flowSeries->PointCount(), 0);
    Command(ID_DELETE, wxEVT_BUTTON);
    EXPECT_TRUE(In(m_frame).m_recordings.empty());
    EXPECT_EQ(In(m_frame).m_recordList->GetItemCount(), 0);
    EXPECT_EQ(In(m_frame).m_shownIndex, -1);
    EXPECT_EQ(In(m_frame).m_flowSeries->PointCount(), 0);
    EXPECT_EQ(In(m_frame).m_pressureOverlaySeries->PointCount(), 0);
    EXPECT_FALSE(In(m_frame).m_flowSeries->IsMarkShown());
    EXPECT_EQ(In(m_frame).m_flowSeries->GetName(), "");
    EXPECT_FALSE(In(m_frame).m_deleteButton->IsEnabled());
    EXPECT_FALSE(In(m_frame).m_titleButton->IsEnabled());
    EXPECT_FALSE(m_frame->GetMenuBar()->IsEnabled(ID_EXPORT_CSV));
}

TEST_F(RecordingsListTest, ConfirmingAnEditReselectsTheRowAndSwitchesItsFilterOff) {
    struct Case {
        int command;
        const char* answer;
    };
    const Case cases[] = {
        {ID_TITLE, "New"}, {ID_INFORMATION, "info"}, {ID_TEXT_BOX, "box"}, {ID_FLOW_TARGET, "3"}};
    Start();
    AddRecording("A");
    AddRecording("B");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // The row is selected and filtered again for every case, since the previous edit switched
        // its filter off.
        SelectOnly(1);
        Command(ID_FILTER, wxEVT_BUTTON);
        ASSERT_TRUE(In(m_frame).m_recordings[1].IsFiltered());
        wxTEST_DIALOG(Command(c.command, wxEVT_BUTTON), TextEntryAnswer(c.answer));
        EXPECT_FALSE(In(m_frame).m_recordings[1].IsFiltered());
        EXPECT_FALSE(In(m_frame).m_filterOn);
        EXPECT_EQ(In(m_frame).m_recordList->GetFocusedItem(), 1);
        EXPECT_TRUE(In(m_frame).m_recordList->IsSelected(1));
        EXPECT_EQ(In(m_frame).m_shownIndex, 1);
        EXPECT_TRUE(In(m_frame).m_titleButton->IsEnabled());
    }
}

} // namespace

// The graph reads the shown recording's own series, never a copy, whatever happened to them:
// the filter switched on and off, other records added in front of it.
TEST_F(RecordingsListTest, TheGraphReadsTheShownRecordsOwnSeries) {
    // 200 samples, so the point count check tells this record's series apart from the empty
    // records added later.
    Start();
    AddRecording("A", "05/03/2012 14:30:05", 200);
    SelectOnly(0);
    // Comparing data pointers, not values, shows the series read the recording's vectors in place;
    // a copy would have a different address.
    auto expectOwnSeries = [&](const char* after, int index) {
        SCOPED_TRACE(after);
        const Storage& shown = In(m_frame).m_recordings[index];
        ASSERT_EQ(In(m_frame).m_flowSeries->PointCount(), 200);
        EXPECT_EQ(In(m_frame).m_flowSeries->Samples()->Ys(), shown.GetFlows().data());
        EXPECT_EQ(In(m_frame).m_volumeSeries->Samples()->Ys(), shown.GetVolumes().data());
        EXPECT_EQ(In(m_frame).m_pressureSeries->Samples()->Ys(), shown.GetPressures().data());
        EXPECT_EQ(In(m_frame).m_pressureOverlaySeries->Samples()->Xs(), shown.GetTimes().data());
    };
    expectOwnSeries("selected", 0);
    Command(ID_FILTER, wxEVT_BUTTON);
    expectOwnSeries("filter on", 0);
    Command(ID_FILTER, wxEVT_BUTTON);
    expectOwnSeries("filter off", 0);
    // Five records inserted in front move the shown record to index 5. ShowRecording(5) must then
    // point the series at the record's vectors where they now are.
    for (int i = 0; i < 5; ++i) {
        In(m_frame).m_recordings.insert(In(m_frame).m_recordings.begin(),
                                        Storage("05/03/2012 15:00:00", 1000, 1, false, 0, 9));
    }
    m_frame->ShowRecording(5);
    expectOwnSeries("records inserted in front", 5);
}
