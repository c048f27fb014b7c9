/*
 * Drives the main window's file commands through their dialogs, and checks what lands on disk and
 * in the window's state. It covers saving and reopening workspaces, replacing existing files,
 * unreadable, damaged or unwritable files, CSV export, bitmap capture and the print preview. Each
 * test works in a folder under HOME named after the test; SetUp makes it, and TearDown removes it
 * after the fixture's own teardown. The wxTEST_DIALOG expectations answer the dialogs in the order
 * they appear. They use FileDialogAnswer and MessageAnswer from the support code, and
 * FileTypesSeen defined here.
 */
#include "app/AppSettings.h"
#include "files/WorkspaceFile.h"
#include "mainframe/CommandIds.h"
#include "mainframe/MainFrameFixture.h"
#include "plot/PlotEvents.h"
#include "plot/PlotWindow.h"
#include "support/CapturedLog.h"
#include "support/GuiTestSupport.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/print.h>
#include <wx/testing.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Returns the file's bytes unchanged. A file that cannot be opened yields an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class WorkspaceCommandsTest : public MainFrameFixture {
protected:
    void SetUp() override {
        // A folder per test keeps one test's files from being seen by another.
        m_dir = fs::path(getenv("HOME")) /
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        MainFrameFixture::TearDown();
        fs::remove_all(m_dir);
    }
    wxString PathOf(const char* name) const { return wxString((m_dir / name).string()); }
    fs::path m_dir;
};

TEST_F(WorkspaceCommandsTest, SaveAsAppendsTheExtensionAndOpenReadsItBack) {
    Start({1, 98, 0, 0, 1, 0, 0});
    AddRecording("Run 1");
    AddRecording("Run 2").SetTextBox("AB\nC");
    // The name is typed without an extension. The checks below show .vrx appended both to the file
    // and to the stored path.
    wxTEST_DIALOG(Command(ID_SAVE_WORKSPACE_AS), FileDialogAnswer(PathOf("run")));
    EXPECT_TRUE(fs::exists(m_dir / "run.vrx"));
    EXPECT_EQ(In(m_frame).m_workspacePath, PathOf("run.vrx"));
    EXPECT_EQ(m_frame->GetTitle(), "run.vrx"); // the file really written
    EXPECT_TRUE(In(m_frame).m_saved);
    EXPECT_EQ(ReadFile(m_dir / "run.vrx").substr(0, 9), "480000\n2\n");

    // Save writes to the same path without asking.
    In(m_frame).m_recordings[0].SetTitle("Changed");
    // Clearing the flag gives Save something to do. It is set again below, and no dialog
    // expectation is given for this Save.
    In(m_frame).m_saved = false;
    Command(ID_SAVE_WORKSPACE, wxEVT_BUTTON);
    EXPECT_TRUE(In(m_frame).m_saved);

    // Emptying the list first means every recording seen afterwards comes from the file.
    In(m_frame).m_recordings.clear();
    m_frame->RefreshList();
    // The flow unit at save time travels with the workspace. After the unit is reset to 0, opening
    // the file brings back 1 and checks the matching unit menu item.
    AppSettings.flowUnit = 0;
    wxTEST_DIALOG(Command(ID_OPEN_BUTTON, wxEVT_BUTTON), FileDialogAnswer(PathOf("run.vrx")));
    ASSERT_EQ(In(m_frame).m_recordings.size(), 2u);
    EXPECT_EQ(In(m_frame).m_recordings[0].GetTitle(), "Changed");
    EXPECT_EQ(In(m_frame).m_recordings[1].GetTextBox(), "AB\nC");
    EXPECT_EQ(In(m_frame).m_recordList->GetItemCount(), 2);
    EXPECT_EQ(AppSettings.flowUnit, 1);
    EXPECT_TRUE(In(m_frame).m_unitItems[1]->IsChecked());
    EXPECT_TRUE(In(m_frame).m_saved);
    EXPECT_EQ(m_frame->GetTitle(), "run.vrx");
}

// The name typed without its extension names the file with it: replacing an existing file of
// that name is asked first, for the workspace, the CSV export and the image alike.
TEST_F(WorkspaceCommandsTest, SavingOverAnExistingFileTypedWithoutExtensionAsksFirst) {
    struct Case {
        int command;
        wxEventType type;
        const char* file;
    };
    const Case cases[] = {{ID_SAVE_WORKSPACE_AS, wxEVT_MENU, "run.vrx"},
                          {ID_EXPORT_CSV, wxEVT_MENU, "run.csv"},
                          {ID_CAPTURE, wxEVT_BUTTON, "run.bmp"}};
    Start();
    AddRecording("A");
    SelectOnly(0);
    // Builds the expected replace question. It names the file with its added extension and the
    // test's folder.
    auto replaceQuestion = [this](int answer, const char* file) {
        return MessageAnswer(
            answer,
            wxString::FromUTF8("Fisierul „") + file + wxString::FromUTF8("” exista deja în ") +
                wxString(m_dir.string()) + wxString::FromUTF8(". Doriti sa îl înlocuiti?"),
            "Confirmare", wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Each file starts out holding "keep", so any overwrite shows up in its content.
        std::ofstream(m_dir / c.file) << "keep";
        // "Renuntare", Escape or the close box go back to the dialog; cancelled there, the
        // file stays as it was.
        for (int refusing : {wxID_NO, wxID_CANCEL}) {
            // Three dialogs in order: the file dialog answered with "run", the replace question
            // refused, then the file dialog again, now cancelled.
            wxTEST_DIALOG(Command(c.command, c.type), FileDialogAnswer(PathOf("run")),
                          replaceQuestion(refusing, c.file), FileDialogAnswer("", wxID_CANCEL));
            EXPECT_EQ(ReadFile(m_dir / c.file), "keep");
        }
        // Another name chosen after "Renuntare" is written without replacing anything.
        wxTEST_DIALOG(Command(c.command, c.type), FileDialogAnswer(PathOf("run")),
                      replaceQuestion(wxID_NO, c.file), FileDialogAnswer(PathOf("other")));
        EXPECT_EQ(ReadFile(m_dir / c.file), "keep");
        // The other name gets the same extension added, for example "other.csv" for the CSV case.
        const std::string other = std::string("other") + fs::path(c.file).extension().string();
        EXPECT_TRUE(fs::exists(m_dir / other)) << other;
        // "Înlocuire" replaces it.
        wxTEST_DIALOG(Command(c.command, c.type), FileDialogAnswer(PathOf("run")),
                      replaceQuestion(wxID_YES, c.file));
        // After Yes, the content is no longer "keep".
        EXPECT_NE(ReadFile(m_dir / c.file), "keep");
    }
    // The workspace and the window's title name the file really written.
    EXPECT_EQ(In(m_frame).m_workspacePath, PathOf("run.vrx"));
    EXPECT_EQ(m_frame->GetTitle(), "run.vrx");
    wxImage image;
    // The replaced image must be a readable BMP.
    EXPECT_TRUE(image.LoadFile(PathOf("run.bmp"), wxBITMAP_TYPE_BMP));
}

TEST_F(WorkspaceCommandsTest, SaveWithoutAPathAsksForOneAndCancellingWritesNothing) {
    Start();
    AddRecording("A");
    wxTEST_DIALOG(Command(ID_SAVE_WORKSPACE, wxEVT_BUTTON), FileDialogAnswer("", wxID_CANCEL));
    EXPECT_FALSE(In(m_frame).m_saved);
    EXPECT_TRUE(In(m_frame).m_workspacePath.empty());
    // Cancelling leaves the test folder without a single file.
    EXPECT_TRUE(fs::is_empty(m_dir));
}

TEST_F(WorkspaceCommandsTest, AFailingSaveIsReportedAndLeavesTheWorkspaceUnsaved) {
    Start();
    AddRecording("A");
    // The missing subfolder makes the write fail. The check below shows that saving does not
    // create it.
    In(m_frame).m_workspacePath = PathOf("missing/run.vrx");
    CapturedLog log;
    Command(ID_SAVE_WORKSPACE, wxEVT_BUTTON);
    EXPECT_FALSE(In(m_frame).m_saved);
    EXPECT_FALSE(log.errors.empty());
    EXPECT_FALSE(fs::exists(m_dir / "missing"));
}

TEST_F(WorkspaceCommandsTest, AnUnreadableFileKeepsTheCurrentWorkspace) {
    Start();
    AddRecording("Keep");
    In(m_frame).m_workspacePath = "/somewhere/else.vrx";
    In(m_frame).m_saved = true;
    CapturedLog log;
    // Reading directly reports WorkspaceUnreadable for a file that does not exist and logs the
    // open error.
    EXPECT_EQ(m_frame->ReadWorkspace(PathOf("none.vrx")), MainFrame::WorkspaceUnreadable);
    EXPECT_TRUE(log.errors.Contains("Cannot open File for Reading"));
    ASSERT_EQ(In(m_frame).m_recordings.size(), 1u);
    EXPECT_EQ(In(m_frame).m_recordings[0].GetTitle(), "Keep");
    EXPECT_EQ(In(m_frame).m_workspacePath, "/somewhere/else.vrx");
    EXPECT_TRUE(In(m_frame).m_saved);
    // The title is still what Start gave it. The path was set directly, and the failed read
    // changes neither the path nor the title.
    EXPECT_EQ(m_frame->GetTitle(), "Fara titlu");
}

// Cancels a file dialog after noting the file types it offers and the one it has chosen.
class FileTypesSeen : public wxExpectModalBase<wxFileDialog, FileTypesSeen> {
public:
    FileTypesSeen(wxString* wildcard, int* index) : m_wildcard(wildcard), m_index(index) {}

protected:
    int OnInvoked(wxFileDialog* dialog) const override {
        *m_wildcard = dialog->GetWildcard();
        *m_index = dialog->GetFilterIndex();
        // Cancelling keeps anything from being written while the filter settings are inspected.
        return wxID_CANCEL;
    }

private:
    wxString* m_wildcard;
    int* m_index;
};

// GTK shows every filter of the wildcard: the save dialogs offer their one named file type and
// have it chosen.
TEST_F(WorkspaceCommandsTest, SaveDialogsOpenOnTheirNamedFileType) {
    Start();
    AddRecording("A");
    SelectOnly(0);
    struct Case {
        int command;
        const char* wildcard;
    };
    // Each save dialog must offer exactly one filter, with that filter at index 0 chosen.
    const Case cases[] = {{ID_SAVE_WORKSPACE_AS, "fisiere Dextrel (*.vrx)|*.vrx"},
                          {ID_EXPORT_CSV, "Fisiere Excel (*.csv)|*.csv"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wildcard);
        wxString wildcard;
        int index = -1;
        wxTEST_DIALOG(Command(c.command), FileTypesSeen(&wildcard, &index));
        EXPECT_EQ(wildcard, c.wildcard);
        EXPECT_EQ(index, 0);
    }
}

TEST_F(WorkspaceCommandsTest, AFailedSaveAsKeepsThePathAndTitleItHad) {
    Start();
    AddRecording("A");
    In(m_frame).m_workspacePath = PathOf("old.vrx");
    m_frame->SetTitle("old.vrx");
    // A folder stands where the file would go, so the write fails.
    fs::create_directories(m_dir / "run.vrx");
    CapturedLog log;
    wxTEST_DIALOG(Command(ID_SAVE_WORKSPACE_AS), FileDialogAnswer(PathOf("run")));
    EXPECT_FALSE(log.errors.empty());
    EXPECT_EQ(In(m_frame).m_workspacePath, PathOf("old.vrx"));
    EXPECT_EQ(m_frame->GetTitle(), "old.vrx");
    EXPECT_TRUE(fs::is_directory(m_dir / "run.vrx"));
}

// A file from which not one complete record can be read is no workspace: it changes nothing,
// whatever it is.
TEST_F(WorkspaceCommandsTest, AFileWithoutACompleteRecordKeepsTheCurrentWorkspace) {
    struct Case {
        const char* name;
        const char* content;
    };
    // An empty file, the text of a CSV export, a file whose first record breaks off, and plain
    // text.
    const Case cases[] = {
        {"empty", ""},
        {"csv", "Data,05/03/2012\nTimp,Flux\n1.00,10.00\n"},
        {"first record cut short", "480000\n2\n480000\n05/03/2012 14:30:05\n"},
        {"text", "hello\n"},
    };
    Start();
    AddRecording("Download");
    In(m_frame).m_workspacePath = PathOf("kept.vrx");
    m_frame->SetTitle("kept.vrx");
    // Left unsaved so the check below can show that a failed open does not mark the workspace as
    // saved.
    In(m_frame).m_saved = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = std::string(c.name) + ".vrx";
        std::ofstream(m_dir / name) << c.content;
        CapturedLog log;
        // Opening by path directly skips the file dialog. Each case must log an error and keep the
        // recording, list, path, title and flag.
        m_frame->OpenWorkspaceFile(PathOf(name.c_str()));
        EXPECT_FALSE(log.errors.empty());
        ASSERT_EQ(In(m_frame).m_recordings.size(), 1u);
        EXPECT_EQ(In(m_frame).m_recordings[0].GetTitle(), "Download");
        EXPECT_EQ(In(m_frame).m_recordList->GetItemCount(), 1);
        EXPECT_EQ(In(m_frame).m_workspacePath, PathOf("kept.vrx"));
        EXPECT_EQ(m_frame->GetTitle(), "kept.vrx");
        EXPECT_FALSE(In(m_frame).m_saved);
    }
}

TEST_F(WorkspaceCommandsTest, OpenOverUnsavedRecordingsAsksFirst) {
    const wxString question = wxString::FromUTF8("Doriti sa salvati datele înainte de deschidere?");
    const wxString caption = wxString::FromUTF8("Înainte de deschidere");
    Start();
    AddRecording("Unsaved");
    In(m_frame).m_saved = false;
    // Yes keeps the recordings so that they can be saved, and so do Escape and the close box
    // (Cancel): no file dialog follows.
    for (int keeping : {wxID_YES, wxID_CANCEL}) {
        wxTEST_DIALOG(Command(ID_OPEN_WORKSPACE),
                      MessageAnswer(keeping, question, caption, wxICON_INFORMATION));
        ASSERT_EQ(In(m_frame).m_recordings.size(), 1u);
    }

    // No goes on to the file dialog and opens the chosen file.
    Storage other("06/03/2012 10:00:00", 1000, 1, false, 0, 1);
    other.SetTitle("Other");
    // Format gives the text of a workspace holding the record, so opening it yields a known title.
    std::ofstream(m_dir / "other.vrx") << WorkspaceFile::Format({other}, 0);
    wxTEST_DIALOG(Command(ID_OPEN_BUTTON, wxEVT_BUTTON),
                  MessageAnswer(wxID_NO, question, caption, wxICON_INFORMATION),
                  FileDialogAnswer(PathOf("other.vrx")));
    ASSERT_EQ(In(m_frame).m_recordings.size(), 1u);
    EXPECT_EQ(In(m_frame).m_recordings[0].GetTitle(), "Other");

    // Saved recordings are replaced without a question.
    ASSERT_TRUE(In(m_frame).m_saved);
    // Only a cancelled file dialog is expected here, so asking the question first would not match.
    wxTEST_DIALOG(Command(ID_OPEN_WORKSPACE), FileDialogAnswer("", wxID_CANCEL));
}

// After Open the plot shows nothing: the old graph would let measuring store its values as the
// measurements of whatever new record has the old index.
TEST_F(WorkspaceCommandsTest, OpeningLeavesNoGraphOfTheOldRecordings) {
    Start();
    AddRecording("Old 1");
    AddRecording("Old 2");
    SelectOnly(1);
    // The mark is turned on beforehand, so the loop below shows that opening turned it off.
    In(m_frame).m_flowSeries->SetMarkShown(true);
    In(m_frame).m_saved = true;
    {
        Storage first("06/03/2012 10:00:00", 1000, 1, false, 0, 1);
        first.SetTitle("New 1");
        first.AddSample(1, 2, 3, 4);
        // The second record copies the first, sample included, and differs only in its title.
        Storage second = first;
        second.SetTitle("New 2");
        std::ofstream(m_dir / "new.vrx") << WorkspaceFile::Format({first, second}, 0);
    }
    wxTEST_DIALOG(Command(ID_OPEN_WORKSPACE), FileDialogAnswer(PathOf("new.vrx")));
    ASSERT_EQ(In(m_frame).m_recordings.size(), 2u);
    EXPECT_EQ(In(m_frame).m_shownIndex, -1);
    for (PlotLayer* series : std::vector<PlotLayer*>{
             In(m_frame).m_flowSeries.get(), In(m_frame).m_volumeSeries.get(),
             In(m_frame).m_pressureSeries.get(), In(m_frame).m_pressureOverlaySeries.get()}) {
        EXPECT_EQ(series->GetName(), "");
        EXPECT_FALSE(series->IsMarkShown());
    }
    EXPECT_EQ(In(m_frame).m_flowSeries->PointCount(), 0);
    EXPECT_EQ(In(m_frame).m_volumeSeries->PointCount(), 0);
    EXPECT_EQ(In(m_frame).m_pressureSeries->PointCount(), 0);
    EXPECT_EQ(In(m_frame).m_pressureOverlaySeries->PointCount(), 0);
    // Delete, the flow target and CSV export all need a shown record, and each is disabled.
    EXPECT_FALSE(In(m_frame).m_deleteButton->IsEnabled());
    EXPECT_FALSE(In(m_frame).m_flowTargetButton->IsEnabled());
    EXPECT_FALSE(m_frame->GetMenuBar()->IsEnabled(ID_EXPORT_CSV));

    // A measurement still reaches the displays, but no record takes it.
    wxCommandEvent measure(EVT_PLOT_MEASURE);
    measure.SetInt(1);
    measure.SetString("3.000000 12.600000");
    m_frame->GetEventHandler()->ProcessEvent(measure);
    measure.SetInt(2);
    measure.SetString("1.234500 ");
    m_frame->GetEventHandler()->ProcessEvent(measure);
    // With m_shownIndex at -1, neither measurement is stored in any record.
    for (const Storage& record : In(m_frame).m_recordings) {
        EXPECT_EQ(record.GetFlowMeasurement(), "");
        EXPECT_EQ(record.GetPressureMeasurement(), "");
    }

    // Selecting a new row shows it and enables its commands again.
    SelectOnly(1);
    // The series is named by the title, a space, and the record's date.
    EXPECT_EQ(In(m_frame).m_flowSeries->GetName(), "New 2 06/03/2012 10:00:00");
    EXPECT_TRUE(In(m_frame).m_deleteButton->IsEnabled());
}

TEST_F(WorkspaceCommandsTest, ADamagedFileKeepsTheCompleteRecordsButNotItsPath) {
    Start();
    {
        // Two records; the second one's samples break off with a line that is no number.
        Storage first("05/03/2012 14:30:05", 1000, 1, false, 0, 1);
        first.SetTitle("First");
        first.AddSample(1, 2, 3, 4);
        Storage second = first;
        second.SetTitle("Second");
        second.AddSample(2, 2, 3, 4);
        std::string content = WorkspaceFile::Format({first, second}, 0);
        // rfind finds the last "2.000000", which lies in the second record's samples. The first
        // record stays complete, and the second breaks off at a line that is no number.
        content = content.substr(0, content.rfind("2.000000")) + "not a number\n";
        std::ofstream(m_dir / "bad.vrx") << content;
    }
    CapturedLog log;
    wxTEST_DIALOG(Command(ID_OPEN_WORKSPACE), FileDialogAnswer(PathOf("bad.vrx")));
    ASSERT_EQ(In(m_frame).m_recordings.size(), 1u);
    EXPECT_EQ(In(m_frame).m_recordings[0].GetTitle(), "First");
    EXPECT_TRUE(log.errors.Contains("bad.vrx"));
    // With the path cleared, a later Save asks for a path, as in the test of Save without a path.
    EXPECT_TRUE(In(m_frame).m_workspacePath.empty());
    EXPECT_FALSE(In(m_frame).m_saved);
}

TEST_F(WorkspaceCommandsTest, CsvExportWritesTheFocusedRecording) {
    Start();
    AddRecording("A", "05/03/2012 14:30:05", 3);
    SelectOnly(0);
    wxTEST_DIALOG(Command(ID_EXPORT_CSV),
                  FileDialogAnswer(PathOf("run")).Offering("Export Excel", "05_03_2012 14_30_05"));
    const std::string csv = ReadFile(m_dir / "run.csv");
    // One row of the export, in the form time, flow and two more values.
    EXPECT_NE(csv.find("1.00,10.00,0.17,2.00\n"), std::string::npos) << csv;
}

TEST_F(WorkspaceCommandsTest, CsvExportThatCannotWriteShowsItsMessage) {
    Start();
    AddRecording("A");
    SelectOnly(0);
    // A folder stands where the file would go, so the file cannot be written.
    fs::create_directories(m_dir / "run.csv" / "inner");
    // The failure is shown in a message dialog, which is answered with OK.
    wxTEST_DIALOG(Command(ID_EXPORT_CSV), FileDialogAnswer(PathOf("run.csv")),
                  wxExpectModal<wxMessageDialog>(wxID_OK));
}

TEST_F(WorkspaceCommandsTest, CaptureSavesABitmapOfThePlotWindowsSize) {
    Start();
    AddRecording("A");
    // The recording is shown before the capture, so the plot has something to draw.
    m_frame->ShowRecording(0);
    wxTEST_DIALOG(Command(ID_CAPTURE, wxEVT_BUTTON), FileDialogAnswer(PathOf("g.bmp")));
    wxImage image;
    ASSERT_TRUE(image.LoadFile(PathOf("g.bmp"), wxBITMAP_TYPE_BMP));
    // The bitmap has exactly the plot window's size.
    EXPECT_EQ(image.GetSize(), In(m_frame).m_plot->GetSize());
}

TEST_F(WorkspaceCommandsTest, AFailedImageSaveIsReported) {
    Start();
    CapturedLog log;
    fs::create_directories(m_dir / "g.bmp" / "inner");
    wxTEST_DIALOG(Command(ID_CAPTURE, wxEVT_BUTTON), FileDialogAnswer(PathOf("g.bmp")));
    EXPECT_FALSE(log.errors.empty());
}

TEST_F(WorkspaceCommandsTest, PrintButtonAndPreviewMenuOpenThePreviewFrame) {
    // Collects the preview frames that are not waiting to be destroyed.
    auto previewFrames = [] {
        std::vector<wxPreviewFrame*> frames;
        for (wxWindow* window : wxTopLevelWindows) {
            if (auto* frame = dynamic_cast<wxPreviewFrame*>(window);
                frame != nullptr && !frame->IsBeingDeleted()) {
                frames.push_back(frame);
            }
        }
        return frames;
    };
    Start();
    // The print button and the preview menu item must each open one preview.
    for (const auto& [id, type] :
         {std::pair{ID_PRINT_BUTTON, wxEVT_BUTTON}, std::pair{ID_PRINT_PREVIEW, wxEVT_MENU}}) {
        SCOPED_TRACE(id);
        Command(id, type);
        const std::vector<wxPreviewFrame*> frames = previewFrames();
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0]->GetTitle(), "Tiparire previzualizare");
        EXPECT_TRUE(frames[0]->IsShown());
        EXPECT_EQ(frames[0]->GetParent(), m_frame.get());
        EXPECT_FALSE(m_frame->IsEnabled()); // the preview is application-modal
        // Closed as its close box closes it, which also gives the other windows back.
        frames[0]->Close(true);
        // Destruction is deferred, so the test waits until no live preview is left before checking
        // the main window again.
        EXPECT_TRUE(WaitFor([&] { return previewFrames().empty(); }));
        EXPECT_TRUE(m_frame->IsEnabled());
    }
}

} // namespace
