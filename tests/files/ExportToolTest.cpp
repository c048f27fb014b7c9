/*
 * Runs the dextrel-export program through the shell against workspaces written by WorkspaceFile,
 * and checks its exit status, standard output and standard error byte for byte. RunTool is the
 * single path to the program: it redirects both streams into files in the fixture's TempFolder,
 * reads them back and deletes them. ExportTool writes two recordings with the same start, saved
 * with flow index 2. ExportStatistics writes one recording whose figures are checked by hand and
 * one empty recording, saved with flow index 0. In each fixture the folder must exist before the
 * workspace path is taken from it, and the order in which the members are declared ensures this.
 */
#include "files/CsvExport.h"
#include "files/TempFolder.h"
#include "files/WorkspaceFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace {

// Result of one run. exitCode stays -1 unless the program exited normally; out and err hold
// everything it wrote to each stream.
struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs dextrel-export with the given arguments (already quoted for the shell).
ToolRun RunTool(const TempFolder& folder, const std::string& arguments) {
    const std::string outPath = folder.File("stdout.txt");
    const std::string errPath = folder.File("stderr.txt");
    // The tool path comes from the build as DEXTREL_EXPORT_TOOL. It is single-quoted like the
    // redirect targets, while arguments go in as given, so each caller does its own quoting.
    const std::string command = std::string("'") + DEXTREL_EXPORT_TOOL + "' " + arguments + " >'" +
                                outPath + "' 2>'" + errPath + "'";
    const int status = std::system(command.c_str());
    ToolRun run;
    // A run ended by a signal has no exit status, so it is reported as -1. No expectation here
    // accepts that value.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = TempFolder::ReadAll(outPath);
    run.err = TempFolder::ReadAll(errPath);
    // The capture files are deleted once read, so the folder holds only what the tool itself
    // wrote.
    std::filesystem::remove(outPath);
    std::filesystem::remove(errPath);
    return run;
}

// Single quotes keep a path containing spaces as one shell word.
std::string Quoted(const std::string& path) {
    return "'" + path + "'";
}

// Two recordings of the same start, so that their CSV names collide.
std::vector<Storage> TwoRecordings() {
    // Both recordings carry the same date text, so their CSV names collide and the exporter must
    // give the second one the _2 suffix checked below.
    Storage live("05/03/2012 14:30:05", 1000, 1, false, 0, 1);
    live.SetTitle("Live 1");
    live.SetInformation("test");
    live.SetPressureUnit(98);
    live.AddSample(1.0f, 12.0f, 0.5f, 0.2f);
    live.AddSample(2.0f, 12.0f, 0.5f, 0.4f);
    Storage memory("05/03/2012 14:30:05", 1000, 1, false, 0, 2);
    memory.SetTitle(wxString::FromUTF8("Memorie 1"));
    memory.SetPressureUnit(112);
    // Samples with time i and volume 0.25 * i end at 3700 s with volume 925. The listing shows
    // these as 01:01:40 and 925.00.
    for (int i = 1; i <= 3700; ++i) {
        memory.AddSample(static_cast<float>(i), 0.0f, 1.0f, 0.25f * i);
    }
    return {live, memory};
}

class ExportTool : public ::testing::Test {
protected:
    // A fatal failure in SetUp skips the test body and reports WorkspaceFile's error text.
    void SetUp() override {
        wxString error;
        ASSERT_TRUE(
            WorkspaceFile::Write(wxString::FromUTF8(m_workspace), TwoRecordings(), 2, error))
            << error;
    }

    // Declared before m_workspace because members initialise in declaration order, so the folder
    // exists when its File path is built.
    TempFolder m_folder;
    const std::string m_workspace = m_folder.File("run.vrx");
};

} // namespace

TEST_F(ExportTool, ListsEachRecordingAsTheRecordingsListShowsIt) {
    const ToolRun run = RunTool(m_folder, Quoted(m_workspace) + " --list");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The volume unit in the header follows the flow index 2 the workspace was saved with. Each
    // row gives the title, the date text split at its space, the duration, the last volume to two
    // decimals and the sample count. For example, Live 1's two samples end at time 2 with volume
    // 0.4, which gives 00:02 and 0.40.
    EXPECT_EQ(run.out, "Titlu\tData\tOra\tDurata\tVolum (M\xC2\xB3)\tEsantioane\n"
                       "Live 1\t05/03/2012\t14:30:05\t00:02\t0.40\t2\n"
                       "Memorie 1\t05/03/2012\t14:30:05\t01:01:40\t925.00\t3700\n");
}

TEST_F(ExportTool, ARecordingOfMoreThanADayListsItsWholeHours) {
    // 10,000 samples at 15.9 s, as many as the logger holds at its slowest period.
    Storage days("07/03/2012 08:00:00", 15900, 1, false, 0, 1);
    days.SetTitle("Memorie 1");
    for (int i = 1; i <= 10000; ++i) {
        days.AddSample(15.9f * i, 0.0f, 1.0f, 0.0f);
    }
    const std::string path = m_folder.File("days.vrx");
    wxString error;
    // Saved with flow index 0, so this listing's volume column is in litres rather than the unit
    // of index 2.
    ASSERT_TRUE(WorkspaceFile::Write(wxString::FromUTF8(path), {days}, 0, error)) << error;
    const ToolRun run = RunTool(m_folder, Quoted(path) + " --list");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The duration is 10,000 × 15.9 s = 159,000 s = 44 h 10 min. Hours are not wrapped at 24, so
    // it shows as 44:10:00, while durations under an hour, like 00:02 above, have no hour field.
    EXPECT_EQ(run.out, "Titlu\tData\tOra\tDurata\tVolum (L)\tEsantioane\n"
                       "Memorie 1\t07/03/2012\t08:00:00\t44:10:00\t0.00\t10000\n");
}

TEST_F(ExportTool, WritesOneCsvPerRecordingAsTheProgramWouldAfterOpening) {
    const std::string output = m_folder.File("csv");
    const ToolRun run = RunTool(m_folder, Quoted(m_workspace) + " -o " + Quoted(output));
    ASSERT_EQ(run.exitCode, 0) << run.err;

    // The expected CSV text is built by the program's own formatter from the workspace as read
    // back, so the tool must match what the program writes after opening the file.
    const WorkspaceReadResult opened = WorkspaceFile::Read(wxString::FromUTF8(m_workspace));
    ASSERT_TRUE(opened.ok);
    // The slashes and colons of the date text become underscores, and the second recording with
    // the same name gets _2.
    const std::string names[] = {"05_03_2012 14_30_05.csv", "05_03_2012 14_30_05_2.csv"};
    for (size_t i = 0; i < 2; ++i) {
        const std::string path = output + "/" + names[i];
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        // Opening the workspace set flow index 2, so the labels are those of m³/h.
        EXPECT_EQ(TempFolder::ReadAll(path),
                  CsvExport::Format(opened.records[i], 2, wxString::FromUTF8(path)));
    }
    // Checked once directly as well, so a wrong flow index on both sides of the comparison above
    // cannot pass unnoticed.
    EXPECT_NE(TempFolder::ReadAll(output + "/" + names[0]).find("Flux (M\xC2\xB3/h)"),
              std::string::npos);
    // Standard output lists each written path on its own line, in recording order.
    EXPECT_EQ(run.out, output + "/" + names[0] + "\n" + output + "/" + names[1] + "\n");
}

TEST_F(ExportTool, DamagedWorkspaceFailsClearlyAndWritesNothing) {
    std::string content = TempFolder::ReadAll(m_workspace);
    // Dropping the last 100 bytes leaves a workspace that cannot be read to its end.
    content.resize(content.size() - 100);
    const std::string damaged = m_folder.File("damaged.vrx");
    TempFolder::WriteAll(damaged, content);
    const std::string output = m_folder.File("csv");

    const ToolRun run = RunTool(m_folder, Quoted(damaged) + " -o " + Quoted(output));
    EXPECT_EQ(run.exitCode, 1);
    // The error names the damaged file and the line where reading stopped, and no output folder is
    // created when the read fails.
    EXPECT_NE(run.err.find(damaged + ", line "), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(output));

    // --list fails the same way and prints no partial listing.
    const ToolRun list = RunTool(m_folder, Quoted(damaged) + " --list");
    EXPECT_EQ(list.exitCode, 1);
    EXPECT_TRUE(list.out.empty());
}

TEST_F(ExportTool, MissingWorkspaceAndBadArgumentsFail) {
    // A missing file exits with 1, as a damaged one does, and the message names the path.
    const ToolRun missing = RunTool(m_folder, Quoted(m_folder.File("none.vrx")) + " --list");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("Cannot open File for Reading: " + m_folder.File("none.vrx")),
              std::string::npos)
        << missing.err;
    // A wrong command line is told in one line that points at --help, never the whole usage.
    struct {
        const char* arguments;
        const char* problem;
    } cases[] = {
        {"", "no workspace file given"},
        {"--list", "no workspace file given"},
        {"x.vrx", "say what to do: --list, --stats or -o DIR"},
        {"x.vrx --list -o dir", "--list, --stats and -o DIR exclude each other"},
        {"x.vrx --stats --list", "--list, --stats and -o DIR exclude each other"},
        {"x.vrx -o", "option -o needs a folder name"},
        {"x.vrx -o dir --json", "--json goes with --list or --stats"},
        {"x.vrx y.vrx --list", "one workspace file only; surplus argument 'y.vrx'"},
        {"x.vrx --lst", "unknown option --lst"},
        {"--version extra", "--version takes no other arguments"},
        {"--help x.vrx", "--help takes no other arguments"},
    };
    for (const auto& c : cases) {
        const ToolRun run = RunTool(m_folder, c.arguments);
        // Each bad command line exits with 2, unlike the 1 of a failed read or write. It writes
        // nothing to standard output and prints exactly the program name, the problem and the
        // --help pointer.
        EXPECT_EQ(run.exitCode, 2) << c.arguments;
        EXPECT_EQ(run.err, std::string("dextrel-export: ") + c.problem +
                               "\nTry \"dextrel-export --help\".\n")
            << c.arguments;
        EXPECT_TRUE(run.out.empty()) << c.arguments;
    }
}

TEST_F(ExportTool, AListingThatCannotBeWrittenFails) {
    const std::string errPath = m_folder.File("stderr.txt");
    // Writes to /dev/full always fail, so both the listing and the JSON statistics must notice the
    // failed output and exit with 1.
    for (const char* action : {" --list", " --stats --json"}) {
        const std::string command = std::string("'") + DEXTREL_EXPORT_TOOL + "' " +
                                    Quoted(m_workspace) + action + " >/dev/full 2>" +
                                    Quoted(errPath);
        const int status = std::system(command.c_str());
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1) << action;
        EXPECT_EQ(TempFolder::ReadAll(errPath), "dextrel-export: cannot write to standard output\n")
            << action;
    }
}

TEST_F(ExportTool, AFolderThatCannotBeMadeIsOneMessageAndStatusOne) {
    // New folders cannot be made under /proc, so creating the output folder fails, giving one
    // message naming it and status 1.
    const ToolRun run = RunTool(m_folder, Quoted(m_workspace) + " -o /proc/dextrel-no-such/csv");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "dextrel-export: cannot create the folder /proc/dextrel-no-such/csv\n");
}

// The workspace of the statistics: the recording of RecordingStatisticsTest, whose figures
// are computed by hand there, saved in litres per minute with the pressure in bar.
class ExportStatistics : public ::testing::Test {
protected:
    void SetUp() override {
        Storage record("05/03/2012 23:59:58", 1000, 1, false, 0, 1);
        record.SetTitle("Noapte");
        record.SetPressureUnit(98);
        // Times 1 to 8, one second apart from 23:59:58, end at 00:00:06 on the next day. The flows
        // sum to 8.5, a mean of 1.0625, printed as 1.062. The pressures sum to 24, a mean of
        // 3.000. The last volume, 0.125 * 7 = 0.875, prints as 0.88 L.
        const float flows[] = {0.0f, 2.0f, 4.0f, 0.0f, 1.0f, 1.0f, 1.0f, -0.5f};
        const float pressures[] = {3.0f, 1.0f, 2.0f, 5.0f, 4.0f, 4.0f, 4.0f, 1.0f};
        for (int i = 0; i < 8; ++i) {
            record.AddSample(static_cast<float>(i + 1), flows[i], pressures[i], 0.125f * i);
        }
        // A recording with an unreadable date and no samples, whose end, times and figures must
        // come out as -, none or null instead of failing.
        Storage empty("bad date", 1000, 1, false, 0, 2);
        empty.SetTitle("Gol");
        empty.SetPressureUnit(98);
        wxString error;
        ASSERT_TRUE(
            WorkspaceFile::Write(wxString::FromUTF8(m_workspace), {record, empty}, 0, error))
            << error;
    }

    TempFolder m_folder;
    const std::string m_workspace = m_folder.File("night.vrx");
};

TEST_F(ExportStatistics, PrintsTheHandComputedFiguresOfEachRecording) {
    const ToolRun run = RunTool(m_folder, Quoted(m_workspace) + " --stats");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The longest run of flow is the three samples of flow 1 at indices 4 to 6, lasting 3 s and
    // starting four seconds after the start, at 00:00:02. The flows 2 and 4 form a shorter run,
    // and the final -0.5 does not extend the run before it.
    EXPECT_EQ(run.out, "Noapte\n"
                       "  Start: 05/03/2012 23:59:58\n"
                       "  End: 06/03/2012 00:00:06\n"
                       "  Duration: 00:00:08 (8.0 s)\n"
                       "  Samples: 8\n"
                       "  Volume: 0.88 L\n"
                       "  Flow (L/min): minimum -0.500, mean 1.062, maximum 4.000\n"
                       "  Pressure (Bar): minimum 1.000, mean 3.000, maximum 5.000\n"
                       "  Longest flow without a stop: 00:00:03 (3.0 s, 3 samples) from "
                       "06/03/2012 00:00:02\n"
                       "\n"
                       "Gol\n"
                       "  Start: bad date\n"
                       "  End: -\n"
                       "  Duration: 00:00:00 (0.0 s)\n"
                       "  Samples: 0\n"
                       "  Volume: 0.00 L\n"
                       "  Flow: no samples\n"
                       "  Pressure: no samples\n"
                       "  Longest flow without a stop: none\n");
}

TEST_F(ExportStatistics, JsonCarriesTheSameFiguresAsNumbersWithTheirUnits) {
    const ToolRun run = RunTool(m_folder, Quoted(m_workspace) + " --stats --json");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The JSON keeps the unrounded volume, 0.875 against the 0.88 of the text, and gives times in
    // ISO form. It writes null for every figure the empty recording lacks. first_sample 4 is the
    // index, counted from 0, of the run's first sample.
    EXPECT_EQ(run.out,
              R"({"recordings":[{"title":"Noapte","date_text":"05/03/2012 23:59:58",)"
              R"("start":"2012-03-05T23:59:58","end":"2012-03-06T00:00:06","duration_s":8.000,)"
              R"("samples":8,"sample_interval_ms":1000,"volume":{"total":0.875,"unit":"L"},)"
              R"("flow":{"unit":"L/min","minimum":-0.500,"mean":1.062,"maximum":4.000},)"
              R"("pressure":{"unit":"Bar","minimum":1.000,"mean":3.000,"maximum":5.000},)"
              R"("longest_flow":{"samples":3,"duration_s":3.000,"first_sample":4,)"
              R"("start":"2012-03-06T00:00:02"}},)"
              R"({"title":"Gol","date_text":"bad date","start":null,"end":null,)"
              R"("duration_s":0.000,"samples":0,"sample_interval_ms":1000,)"
              R"("volume":{"total":0.000,"unit":"L"},)"
              R"("flow":{"unit":"L/min","minimum":null,"mean":null,"maximum":null},)"
              R"("pressure":{"unit":"Bar","minimum":null,"mean":null,"maximum":null},)"
              R"("longest_flow":{"samples":0,"duration_s":0.000,"first_sample":null,)"
              R"("start":null}}]})"
              "\n");
}

TEST_F(ExportStatistics, ListJsonCarriesTheListingsFigures) {
    const ToolRun run = RunTool(m_folder, Quoted(m_workspace) + " --list --json");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The date text is split at its space as in the listing, which is why bad date becomes date
    // bad and time date. duration_s is a whole number here.
    EXPECT_EQ(run.out,
              R"({"recordings":[{"title":"Noapte","date":"05/03/2012","time":"23:59:58",)"
              R"("duration":"00:08","duration_s":8,"volume":0.88,"volume_unit":"L","samples":8},)"
              R"({"title":"Gol","date":"bad","time":"date","duration":"00:00","duration_s":0,)"
              R"("volume":0.00,"volume_unit":"L","samples":0}]})"
              "\n");
}
