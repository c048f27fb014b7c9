/*
 * Checks that reading a workspace from a source that arrives in chunks yields exactly what parsing
 * the whole text yields. This holds for saved texts, old fixture files and damaged texts alike.
 * InPieces turns a string into a LineScanner::Source that hands out at most a given number of
 * bytes per call. ExpectSame compares two WorkspaceReadResults field by field, errors and error
 * lines included. A named pipe covers a file of unknown length, and a title of several megabytes
 * covers a line longer than any piece.
 */
#include "files/WorkspaceFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string FixtureText(const char* name) {
    std::ifstream file(std::string(DEXTREL_FILES_FIXTURES) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The first recording has a two-line text box and 300 samples whose flows repeat every 17 samples.
// The second recording has no samples at all.
std::string Written() {
    std::vector<Storage> records;
    records.emplace_back("05/03/2012 14:30:05", 1000, 1, true, 0, 1);
    records.back().SetTitle("Live 1");
    records.back().SetInformation("Robinet 2");
    records.back().SetTextBox("un text\nde doua linii");
    for (int i = 0; i < 300; ++i) {
        records.back().AddSample(i * 1.0f, i % 17 * 0.5f, 2.25f, i * 0.125f);
    }
    records.emplace_back("06/03/2012 08:00:00", 100, 1, true, 0, 2);
    return WorkspaceFile::Format(records, 0);
}

// Gives the text in pieces of at most piece bytes.
LineScanner::Source InPieces(const std::string& text, std::size_t piece) {
    // The position lives in a shared_ptr so every copy of the returned function advances the same
    // offset. The text is held by reference and must outlive the source.
    auto position = std::make_shared<std::size_t>(0);
    return [&text, piece, position](char* buffer, std::size_t capacity) {
        // Once the text is used up the count is 0.
        const std::size_t count = std::min({piece, capacity, text.size() - *position});
        std::copy_n(text.data() + *position, count, buffer);
        *position += count;
        return count;
    };
}

void ExpectSame(const WorkspaceReadResult& a, const WorkspaceReadResult& b) {
    EXPECT_EQ(a.ok, b.ok);
    EXPECT_EQ(a.error, b.error);
    EXPECT_EQ(a.errorLine, b.errorLine);
    EXPECT_EQ(a.version, b.version);
    EXPECT_EQ(a.flowUnit, b.flowUnit);
    ASSERT_EQ(a.records.size(), b.records.size());
    for (std::size_t r = 0; r < a.records.size(); ++r) {
        const Storage& x = a.records[r];
        const Storage& y = b.records[r];
        EXPECT_EQ(x.GetTitle(), y.GetTitle());
        EXPECT_EQ(x.GetInformation(), y.GetInformation());
        EXPECT_EQ(x.GetTextBox(), y.GetTextBox());
        EXPECT_EQ(x.GetTimes(), y.GetTimes());
        EXPECT_EQ(x.GetFlows(), y.GetFlows());
        EXPECT_EQ(x.GetPressures(), y.GetPressures());
        EXPECT_EQ(x.GetVolumes(), y.GetVolumes());
    }
}

// Texts as saved, as found in old files, and damaged in the ways files get damaged.
std::vector<std::pair<std::string, std::string>> Texts() {
    // Each damaged text must fail at the same line with the same error whichever way it is read.
    const std::string written = Written();
    std::vector<std::pair<std::string, std::string>> texts = {
        {"written", written},
        {"byte order mark", "\xEF\xBB\xBF" + written},
        {"cut in a sample", written.substr(0, written.size() - 900)},
        {"cut in the header", written.substr(0, 60)},
        {"not a number",
         written.substr(0, written.size() / 2) + " x1.5 " + written.substr(written.size() / 2)},
        {"empty", ""},
        {"blanks", "   \n\t \n"},
    };
    std::string crlf;
    for (char c : written) {
        // With one-byte pieces, each CR and its LF arrive in separate calls.
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    texts.push_back({"CR LF", crlf});
    for (const char* name :
         {"version0.vrx", "version1.vrx", "version2.vrx", "version3.vrx", "windows1250.vrx"}) {
        texts.push_back({name, FixtureText(name)});
    }
    return texts;
}

TEST(WorkspaceStream, ReadingPieceByPieceGivesWhatTheWholeTextGives) {
    for (const auto& [name, text] : Texts()) {
        const WorkspaceReadResult whole = WorkspaceFile::Parse(text, "run.vrx");
        // Piece sizes from one byte to 4096 put piece borders inside lines, numbers and line ends.
        for (std::size_t piece : {1u, 2u, 7u, 64u, 4096u}) {
            SCOPED_TRACE(::testing::Message() << name << ", pieces of " << piece);
            ExpectSame(WorkspaceFile::ParseFrom(InPieces(text, piece), text.size(), "run.vrx"),
                       whole);
        }
    }
}

// A pipe has no length to bound the counts by: it is read whole, as before.
TEST(WorkspaceStream, AFileWithoutALengthIsReadToo) {
    // A FIFO has no size. Opening it for writing blocks until a reader opens it, so the writer
    // runs on its own thread while Read opens the other end.
    char folder[] = "/tmp/dextrel-stream-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string pipe = std::string(folder) + "/run.vrx";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::string text = Written();
    std::thread writer([&] { std::ofstream(pipe, std::ios::binary) << text; });
    const WorkspaceReadResult read = WorkspaceFile::Read(wxString::FromUTF8(pipe));
    // Joined only after Read has drained the pipe.
    writer.join();
    std::remove(pipe.c_str());
    rmdir(folder);
    EXPECT_TRUE(read.ok) << read.error << read.reason;
    ExpectSame(read, WorkspaceFile::Parse(text, wxString::FromUTF8(pipe)));
}

TEST(WorkspaceStream, ALineLongerThanAPieceIsReadWhole) {
    // 3 << 20 is 3,145,728 bytes. Served 65,536 bytes at a time, the title line arrives over 48
    // calls and must come back as one line.
    const std::string longTitle(3 << 20, 'a'); // three of the scanner's pieces
    std::vector<Storage> records;
    records.emplace_back("05/03/2012 14:30:05", 1000, 1, true, 0, 1);
    records.back().SetTitle(longTitle);
    records.back().AddSample(1, 2, 3, 4);
    const std::string text = WorkspaceFile::Format(records, 0);
    const WorkspaceReadResult read =
        WorkspaceFile::ParseFrom(InPieces(text, 1 << 16), text.size(), "run.vrx");
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.records.at(0).GetTitle().size(), longTitle.size());
}

} // namespace
