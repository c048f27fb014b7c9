/*
 * Drives the Download command of a device window against the simulated logger, then checks what it
 * leaves behind: the collection of records, the list, the saved flag, the written workspace file
 * and how often the logger was asked to clear. Each test starts the window through the fixture and
 * wraps Download in wxTEST_DIALOG with the expected dialogs in the order the command shows them.
 * That order is the unsaved question when unsaved work exists, the save question, the file
 * chooser, a replace question for an existing file, then the clear question. The helpers build
 * those expected dialogs and the checks on a finished or refused download.
 */
#include "app/AppSettings.h"
#include "device/DeviceWindowFixture.h"
#include "device/operations/DeviceTexts.h"
#include "files/WorkspaceFile.h"
#include "mainframe/CommandIds.h"
#include "mainframe/SaveFileChooser.h"
#include "support/CapturedLog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

// The Download button on the simulated logger: the records it builds, the save question, the
// memory clear after a real save, failures, and the question before unsaved work is dropped.
namespace {

namespace Sim = SimulatedLogger;
namespace fs = std::filesystem;

class DownloadWindowTest : public DeviceWindowFixture {
protected:
    // Runs after the fixture's own teardown and deletes the workspace file a test may have
    // written, so the next test's save starts from no file.
    void TearDown() override {
        DeviceWindowFixture::TearDown();
        fs::remove(m_path.ToStdString());
    }
    void Download() { Command(ID_DOWNLOAD, wxEVT_BUTTON); }
    // Each helper pairs the answer with the text, caption and style flags the dialog is expected
    // to carry; the clear question is an OK/Cancel box with Cancel as default, unlike the two
    // Yes/No questions.
    static MessageAnswer SaveQuestion(int answer) {
        return MessageAnswer(answer, DeviceTexts::DownloadSaveQuestion(),
                             DeviceTexts::DownloadSaveCaption(), wxYES_NO | wxICON_INFORMATION);
    }
    static MessageAnswer UnsavedQuestion(int answer) {
        return MessageAnswer(answer, DeviceTexts::DownloadUnsavedQuestion(),
                             DeviceTexts::DownloadUnsavedCaption(), wxYES_NO | wxICON_INFORMATION);
    }
    static MessageAnswer ClearQuestion(int answer) {
        return MessageAnswer(answer, DeviceTexts::ClearQuestion(), DeviceTexts::ClearCaption(),
                             wxOK | wxCANCEL | wxCANCEL_DEFAULT);
    }
    // A full download from the default simulated logger yields two records in this order, the
    // first with 100 samples and the second with serial 4711, and one list row for each.
    void ExpectDownloaded() {
        std::vector<Storage>& records = Frame().m_recordings;
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[0].GetTitle(), "Memorie 1");
        EXPECT_EQ(records[1].GetTitle(), "Memorie 2");
        EXPECT_EQ(records[0].GetSampleCount(), 100);
        EXPECT_EQ(records[1].GetSerialNumber(), 4711);
        EXPECT_EQ(Frame().m_recordList->GetItemCount(), 2);
    }
    // After a refused or failed download the collection still holds only the single record added
    // before it.
    void ExpectKept(const wxString& title) {
        ASSERT_EQ(Frame().m_recordings.size(), 1u);
        EXPECT_EQ(Frame().m_recordings[0].GetTitle(), title);
    }

    wxString m_path = wxString(std::getenv("HOME")) + "/download.vrx";
};

TEST_F(DownloadWindowTest, AnsweredNoKeepsTheRecordsUnsavedAndNeverClears) {
    StartOnLogger();
    wxTEST_DIALOG(Download(), SaveQuestion(wxID_NO));
    ExpectDownloaded();
    EXPECT_FALSE(Frame().m_saved);
    // Nothing was saved, so request 13 is never sent; the Yes test shows it going out once after
    // the clear is confirmed.
    EXPECT_EQ(Requests(13), 0);
    // The download stores the logger's firmware word in the global settings even when the records
    // stay unsaved.
    EXPECT_EQ(AppSettings.firmwareVersion, 0x0403);
}

TEST_F(DownloadWindowTest, AnsweredYesSavesAndClearsOnlyWhenConfirmed) {
    StartOnLogger();
    // Yes, a chosen file and then OK: the file is written and the single clear request follows it.
    wxTEST_DIALOG(Download(), SaveQuestion(wxID_YES), FileDialogAnswer(m_path),
                  ClearQuestion(wxID_OK));
    ExpectDownloaded();
    EXPECT_TRUE(Frame().m_saved);
    EXPECT_EQ(Requests(13), 1);
    const WorkspaceReadResult saved = WorkspaceFile::Read(m_path);
    ASSERT_TRUE(saved.ok);
    EXPECT_EQ(saved.records.size(), 2u);

    // The file is there now: replacing it is asked first.
    Sim::Configure(TestLoggerOptions());
    wxTEST_DIALOG(Download(), SaveQuestion(wxID_YES), FileDialogAnswer(m_path),
                  MessageAnswer(wxID_YES, SaveFileChooser::ReplaceQuestion(m_path),
                                SaveFileChooser::ReplaceCaption(), wxYES_NO | wxNO_DEFAULT),
                  ClearQuestion(wxID_CANCEL));
    // Request counts restart with Configure, so zero here means that Cancel at the clear question
    // sent nothing even though the file was replaced.
    EXPECT_EQ(Requests(13), 0);
}

TEST_F(DownloadWindowTest, ACancelledOrFailedSaveNeverClearsTheLogger) {
    StartOnLogger();
    // An empty path with Cancel stands for closing the file chooser; the records still arrive but
    // nothing is saved.
    wxTEST_DIALOG(Download(), SaveQuestion(wxID_YES), FileDialogAnswer("", wxID_CANCEL));
    ExpectDownloaded();
    EXPECT_FALSE(Frame().m_saved);
    EXPECT_EQ(Requests(13), 0);

    // Set first so the check below shows that the failed write itself turned the flag off.
    Frame().m_saved = true;
    CapturedLog log;
    const wxString unwritable = "/proc/run.vrx"; // a folder where no file can be made
    wxTEST_DIALOG(Download(), SaveQuestion(wxID_YES), FileDialogAnswer(unwritable));
    EXPECT_FALSE(Frame().m_saved);
    EXPECT_FALSE(log.errors.empty());
    EXPECT_EQ(Requests(13), 0);
}

TEST_F(DownloadWindowTest, AFailedReadKeepsTheCollectionAndReportsIt) {
    struct {
        int transfer; // 1 firmware word, 2 header, 3 table, 4 and on data
        std::uint8_t errorCode;
        const char* message;
    } cases[] = {
        {2, 0, "Conexiune USB esuata\n"}, {3, 0, "Conexiune USB esuata\n"},
        {4, 0, "Conexiune USB esuata\n"}, {5, 0, "Conexiune USB esuata\n"},
        {4, 9, "Accesare Cod Eroare\n"},
    };
    // The window is started only on the first pass and reused after that, so the kept record and
    // the saved flag must survive every earlier failed case too.
    for (const auto& c : cases) {
        Sim::Options options = TestLoggerOptions();
        // The last case sets error code 9 on a data transfer and expects a different message from
        // the four cases with code 0.
        options.errorCode = c.errorCode;
        Sim::Configure(options);
        if (!m_frame) {
            StartOnLogger();
            AddSavedRecording("Live 1");
        }
        // The tick and the cleared simulator log come before the failure is armed, so it falls on
        // the chosen transfer of this download.
        StatusTick();
        Sim::ClearLog();
        Sim::FailTransfer(c.transfer);
        CapturedLog log;
        Download(); // no question is asked
        // The transfer number is printed with a mismatch to tell the cases apart.
        EXPECT_EQ(log.errors, c.message) << c.transfer;
        ExpectKept("Live 1");
        EXPECT_TRUE(Frame().m_saved);
    }
}

TEST_F(DownloadWindowTest, ATableThatCannotFitIsReportedAsDamagedMemory) {
    Sim::Options options = TestLoggerOptions();
    // The memory bytes at offsets 2 and 3 are set to 0xFF, the word the live test reads as the
    // event count, giving a table that cannot fit.
    options.stateFile = StateFileWithMemory(TestLoggerOptions(),
                                            std::string(std::getenv("HOME")) + "/damaged.state",
                                            {{2, 0xFF}, {3, 0xFF}});
    Sim::Configure(options);
    StartOnLogger();
    AddSavedRecording("Live 1");
    CapturedLog log;
    Download();
    EXPECT_EQ(log.errors, DeviceTexts::DownloadDamagedMemory() + "\n");
    ExpectKept("Live 1");
    EXPECT_EQ(Requests(23), 1); // the header only
    fs::remove(options.stateFile);
}

TEST_F(DownloadWindowTest, UnsavedRecordingsAreOfferedForSavingFirst) {
    StartOnLogger();
    AddRecording("Live 1"); // not saved
    // Yes, Escape and the close box (Cancel) keep the recordings; only No lets them go.
    for (int keeping : {wxID_YES, wxID_CANCEL}) {
        wxTEST_DIALOG(Download(), UnsavedQuestion(keeping));
        ExpectKept("Live 1");
        // Keeping the recordings means the logger is not read at all.
        EXPECT_EQ(Requests(23), 0);
    }

    // No drops the unsaved record, and the download then goes on to its own save question.
    wxTEST_DIALOG(Download(), UnsavedQuestion(wxID_NO), SaveQuestion(wxID_NO));
    ExpectDownloaded();
}

TEST_F(DownloadWindowTest, AnEmptyLoggerEmptiesTheCollectionAndStillAsks) {
    Sim::Options options = TestLoggerOptions();
    options.events = 0;
    Sim::Configure(options);
    StartOnLogger();
    AddSavedRecording("Live 1");
    wxTEST_DIALOG(Download(), SaveQuestion(wxID_NO));
    // With no events the collection and list are emptied, yet the save question is still shown and
    // only request 23 goes out.
    EXPECT_TRUE(Frame().m_recordings.empty());
    EXPECT_EQ(Frame().m_recordList->GetItemCount(), 0);
    EXPECT_EQ(Requests(23), 1);
}

} // namespace
