/*
 * Writes live journals through LiveJournal and reads them back as a restarting program would,
 * through JournalFolder::TakeEarlier. The resulting Storage is compared with the record the live
 * recording built from the same blocks. Each test gets its own temporary state folder. TakeEarlier
 * skips journals another holder has locked, and a returned EarlierJournal holds its lock until it
 * is closed, removed, set aside or destroyed. Damaged bytes are written over a good journal in
 * place, and the last test forks a child that records live and is killed with SIGKILL.
 */
#include "device/journal/LiveJournal.h"
#include "app/AppSettings.h"
#include "device/DeviceTestSupport.h"
#include "device/journal/JournalFolder.h"
#include "device/link/LoggerUsb.h"
#include "device/operations/HeaderReader.h"
#include "device/operations/LiveRecording.h"
#include "files/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

// The live journal: what it writes, how a torn or damaged one reads back, its lock, and a
// recording killed mid-run coming back with exactly the samples it had.
namespace {

namespace Sim = SimulatedLogger;

// The title carries a non-ASCII dash and letter, so the UTF-8 round trip of the header is checked
// as well as the numbers.
Storage NewLiveRecord() {
    Storage record("11/12/2026 15:45:00", 300, 1, false, 1, 0);
    record.SetTitle(wxString::FromUTF8("Live 2 – încercare"));
    record.SetPressureCalibration(40, 10, 5, 0x70);
    record.SetSerialNumber(4711);
    return record;
}

// One 223-byte live block. Byte 0 is the data byte count, three per sample; bytes past the samples
// stay zero. For example, Block(3, 1) has a first byte of 9 and fills bytes 1 to 9.
std::vector<unsigned char> Block(int sampleCount, int seed) {
    std::vector<unsigned char> block(223);
    block[0] = static_cast<unsigned char>(sampleCount * 3);
    for (int i = 1; i <= sampleCount * 3; ++i) {
        block[i] = static_cast<unsigned char>(seed * 37 + i * 11);
    }
    return block;
}

// Mixes an empty tick, a full 74-sample block and small ones, so the empty and the full case are
// both journaled.
std::vector<std::vector<unsigned char>> Ticks() {
    return {Block(3, 1), Block(0, 2), Block(74, 3), Block(1, 4), Block(5, 5)};
}

// Compares every field the journal header and its ticks must carry, down to all four sample
// series.
void ExpectSameRecord(const Storage& got, const Storage& expected) {
    EXPECT_EQ(got.GetDateText(), expected.GetDateText());
    EXPECT_EQ(got.GetTitle(), expected.GetTitle());
    EXPECT_EQ(got.GetIntervalMs(), expected.GetIntervalMs());
    EXPECT_EQ(got.GetMetric(), expected.GetMetric());
    EXPECT_EQ(got.GetFlowUnit(), expected.GetFlowUnit());
    EXPECT_EQ(got.GetSerialNumber(), expected.GetSerialNumber());
    EXPECT_EQ(got.GetPressureOffset(), expected.GetPressureOffset());
    EXPECT_EQ(got.GetPressureGain(), expected.GetPressureGain());
    EXPECT_EQ(got.GetPressureGainHundredths(), expected.GetPressureGainHundredths());
    EXPECT_EQ(got.GetPressureUnit(), expected.GetPressureUnit());
    EXPECT_EQ(got.GetTimes(), expected.GetTimes());
    EXPECT_EQ(got.GetFlows(), expected.GetFlows());
    EXPECT_EQ(got.GetPressures(), expected.GetPressures());
    EXPECT_EQ(got.GetVolumes(), expected.GetVolumes());
}

class LiveJournalTest : public ::testing::Test {
protected:
    // A subfolder of the temporary folder, so the journal folder starts out missing and Create has
    // to make it.
    wxString Folder() const { return wxString::FromUTF8(m_folder.Path() + "/state"); }
    // A journal of the given ticks, closed; the record as the live recording had it after them.
    std::string WriteJournal(const std::vector<std::vector<unsigned char>>& ticks, Storage& live) {
        // Replaced with a fresh record, so whatever the caller passed in does not matter.
        live = NewLiveRecord();
        LiveJournal journal;
        wxString error;
        EXPECT_TRUE(journal.Create(Folder(), live, error)) << error;
        for (const auto& block : ticks) {
            // The same block goes to the in-memory record and to the journal, so the two must
            // agree after reading back.
            LiveRecording::AppendBlock(live, block.data());
            EXPECT_TRUE(journal.AppendTick(block.data()));
        }
        return std::string(journal.GetPath().utf8_str());
    }
    // Takes every journal in the folder that nobody holds. The returned objects keep their locks
    // while the vector lives.
    std::vector<EarlierJournal> Earlier() const { return JournalFolder::TakeEarlier(Folder()); }

    TempFolder m_folder;
};

TEST_F(LiveJournalTest, ReadsBackTheRecordTheLiveTicksMade) {
    Storage live = NewLiveRecord();
    const std::string path = WriteJournal(Ticks(), live);
    // The empty tick wrote nothing; each other tick is its samples plus 7 bytes.
    const std::size_t header = LiveJournal::EncodeHeader(NewLiveRecord()).size();
    // With Ticks() that is header + 28 + 249 bytes: four non-empty ticks of 7 bytes each, plus 3
    // bytes for each of 83 samples.
    EXPECT_EQ(std::filesystem::file_size(path), header + 4 * 7 + 3 * (3 + 74 + 1 + 5));

    std::vector<EarlierJournal> earlier = Earlier();
    ASSERT_EQ(earlier.size(), 1u);
    const JournalContents& contents = earlier[0].contents;
    ASSERT_TRUE(contents.readable) << contents.problem;
    // Four, not five: the empty Block(0, 2) left no tick in the file.
    EXPECT_EQ(contents.ticks, 4);
    EXPECT_EQ(contents.droppedBytes, 0u);
    ExpectSameRecord(contents.record, live);
}

TEST_F(LiveJournalTest, ATornOrGarbledTailIsDroppedAndTheWholeTicksKept) {
    const std::vector<std::vector<unsigned char>> ticks = {Block(3, 1), Block(4, 2)};
    Storage live = NewLiveRecord();
    const std::string path = WriteJournal(ticks, live);
    const std::string whole = TempFolder::ReadAll(path);
    Storage firstTick = NewLiveRecord();
    LiveRecording::AppendBlock(firstTick, ticks[0].data());
    // The file size of the second tick: 7 bytes plus 4 samples of 3 bytes, 19 in all.
    const std::size_t lastBlock = 2 + 13 + 4;
    struct {
        std::string bytes;
        const Storage& expected;
    } cases[] = {
        {whole.substr(0, whole.size() - 1), firstTick},
        {whole.substr(0, whole.size() - lastBlock + 1), firstTick},
        {whole.substr(0, whole.size() - 3) + "xyz", firstTick},
        {whole + "T", live},
        {whole + std::string(30, '\0'), live},
    };
    // Cut by one byte, cut to one byte of the last tick, or garbled: the result is the first tick
    // only. Trailing junk after a whole last tick keeps both ticks. Every case must report dropped
    // bytes.
    for (const auto& c : cases) {
        TempFolder::WriteAll(path, c.bytes);
        std::vector<EarlierJournal> earlier = Earlier();
        ASSERT_EQ(earlier.size(), 1u);
        ASSERT_TRUE(earlier[0].contents.readable);
        EXPECT_GT(earlier[0].contents.droppedBytes, 0u);
        ExpectSameRecord(earlier[0].contents.record, c.expected);
    }
}

TEST_F(LiveJournalTest, AJournalInUseIsLeftAloneUntilItsHolderLetsGo) {
    Storage live = NewLiveRecord();
    LiveJournal journal;
    wxString error;
    ASSERT_TRUE(journal.Create(Folder(), live, error));
    // The creating journal still holds its lock, so nothing is offered.
    EXPECT_TRUE(Earlier().empty());
    {
        // One taker at a time, also between two finders.
        journal.Close();
        std::vector<EarlierJournal> first = Earlier();
        EXPECT_EQ(first.size(), 1u);
        EXPECT_TRUE(Earlier().empty());
    }
    // The vector from the block is destroyed, and its lock with it, so the journal is offered
    // again.
    EXPECT_EQ(Earlier().size(), 1u);
}

TEST_F(LiveJournalTest, RemoveDeletesTheFileAndCloseKeepsIt) {
    Storage live = NewLiveRecord();
    const std::string path = WriteJournal({Block(2, 1)}, live);
    EXPECT_TRUE(std::filesystem::exists(path));
    std::vector<EarlierJournal> earlier = Earlier();
    ASSERT_EQ(earlier.size(), 1u);
    // Close gives the lock back but leaves the file, so the next take finds it once more.
    earlier[0].journal.Close();
    EXPECT_TRUE(std::filesystem::exists(path));
    earlier = Earlier();
    ASSERT_EQ(earlier.size(), 1u);
    earlier[0].journal.Remove();
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(Earlier().empty());
}

TEST_F(LiveJournalTest, AnUnreadableJournalIsSetAsideNeverDeleted) {
    Storage live = NewLiveRecord();
    const std::string path = WriteJournal({Block(2, 1)}, live);
    const std::string whole = TempFolder::ReadAll(path);
    std::string otherFormat = whole;
    // The cases are: empty, too short, plain text, a changed byte 4, a flipped bit in byte 12, and
    // a cut to 20 bytes.
    otherFormat[4] = 9;
    std::string damagedHeader = whole;
    damagedHeader[12] ^= 0x40;
    for (const std::string& bytes :
         {std::string(), std::string("DXL"), std::string("not a journal at all"), otherFormat,
          damagedHeader, whole.substr(0, 20)}) {
        TempFolder::WriteAll(path, bytes);
        std::vector<EarlierJournal> earlier = Earlier();
        ASSERT_EQ(earlier.size(), 1u);
        EXPECT_FALSE(earlier[0].contents.readable);
        EXPECT_FALSE(earlier[0].contents.problem.empty());
        // SetAside renames the file to the same path plus ".unreadable" and leaves its bytes
        // untouched. The renamed file is then no longer offered.
        const wxString aside = JournalFolder::SetAside(earlier[0].journal);
        EXPECT_EQ(aside, wxString::FromUTF8(path) + ".unreadable");
        EXPECT_EQ(TempFolder::ReadAll(std::string(aside.utf8_str())), bytes);
        EXPECT_TRUE(Earlier().empty());
        std::filesystem::remove(std::string(aside.utf8_str()));
    }
}

TEST_F(LiveJournalTest, AFileFarTooLargeForAJournalIsNotRead) {
    Storage live = NewLiveRecord();
    const std::string path = WriteJournal({Block(2, 1)}, live);
    // A 300 MiB size is refused as not readable without its bytes being parsed.
    std::filesystem::resize_file(path, std::uintmax_t(300) << 20); // sparse: no disk used
    std::vector<EarlierJournal> earlier = Earlier();
    ASSERT_EQ(earlier.size(), 1u);
    EXPECT_FALSE(earlier[0].contents.readable);
}

TEST_F(LiveJournalTest, TheFolderIsTheUsersStateFolder) {
    const char* savedState = std::getenv("XDG_STATE_HOME");
    // Saved so the variable can be put back after the test changes it.
    const std::string restore = savedState != nullptr ? savedState : "";
    setenv("XDG_STATE_HOME", "/somewhere/state", 1);
    EXPECT_EQ(JournalFolder::Path(), "/somewhere/state/dextrel");
    // A relative or empty value is ignored, as the base directory rules say.
    for (const char* ignored : {"", "relative/state"}) {
        setenv("XDG_STATE_HOME", ignored, 1);
        // Both ignored values fall back to HOME plus "/.local/state/dextrel".
        EXPECT_EQ(JournalFolder::Path(),
                  wxString::FromUTF8(std::string(std::getenv("HOME")) + "/.local/state/dextrel"));
    }
    // If the variable was unset before, it ends up empty, which Path treats the same as unset.
    setenv("XDG_STATE_HOME", restore.c_str(), 1);
}

// The child runs a live recording on the simulated logger with frozen time, journaling every
// tick, reports the record it holds after ticks ticks through the pipe and waits to be killed.
[[noreturn]] void RunLiveChild(const wxString& folder, int ticks, int pipeOut) {
    Sim::Configure(TestLoggerOptions());
    LoggerUsb usb;
    const HeaderRead header = HeaderReader::Read(usb);
    AppSettingsBlock settings;
    HeaderReader::ApplyUnits(header, settings);
    // Each failure exits with its own code through _exit, which skips the parent's exit handlers.
    // The parent then sees a normal exit instead of SIGKILL, and its assertion fails.
    if (!header.ok || !usb.SetLogging(1)) {
        _exit(3);
    }
    HeaderReader::ApplySerialNumber(header, settings);
    Storage record = LiveRecording::NewRecord(header, settings, wxDateTime::Now(), 1);
    LiveJournal journal;
    wxString error;
    if (!journal.Create(folder, record, error)) {
        _exit(4);
    }
    for (int tick = 1; tick <= ticks; ++tick) {
        // Steps of 1700, 2400, 3100 and 1000 ms in turn, so the ticks differ in length.
        Sim::AdvanceTime(1000 + 700 * (tick % 4));
        const unsigned char* block = usb.ReadLive();
        if (block == nullptr) {
            _exit(5);
        }
        LiveRecording::AppendBlock(record, block);
        journal.AppendTick(block);
    }
    // Each series goes down the pipe as an int count followed by that many floats, in the order
    // the parent reads them.
    for (const std::vector<float>* series :
         {&record.GetTimes(), &record.GetFlows(), &record.GetPressures(), &record.GetVolumes()}) {
        const int count = static_cast<int>(series->size());
        if (write(pipeOut, &count, sizeof count) != sizeof count ||
            write(pipeOut, series->data(), count * sizeof(float)) !=
                static_cast<ssize_t>(count * sizeof(float))) {
            _exit(6);
        }
    }
    // Closing the write end lets a parent read hit end of file instead of blocking if fewer bytes
    // were sent.
    close(pipeOut);
    // Waits with the journal still open and locked, so SIGKILL ends the run as a crash would.
    for (;;) {
        pause();
    }
}

// Loops because a pipe read may return fewer bytes than asked. End of file or an error before the
// full size gives false.
bool ReadExactly(int descriptor, void* data, std::size_t size) {
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t got = read(descriptor, bytes, size);
        if (got <= 0) {
            return false;
        }
        bytes += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

// A missing or negative count gives an empty series, which the test's empty-times check then
// catches.
std::vector<float> ReadSeries(int descriptor) {
    int count = 0;
    if (!ReadExactly(descriptor, &count, sizeof count) || count < 0) {
        return {};
    }
    std::vector<float> series(static_cast<std::size_t>(count));
    ReadExactly(descriptor, series.data(), series.size() * sizeof(float));
    return series;
}

// Each round forks a child that records the given number of ticks. The parent reads the child's
// series, kills it and restores from the journal it left.
TEST_F(LiveJournalTest, ARecordingKilledAfterTicksComesBackWithExactlyItsSamples) {
    for (int ticks : {1, 6, 40}) {
        int channel[2];
        ASSERT_EQ(pipe(channel), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(channel[0]);
            RunLiveChild(Folder(), ticks, channel[1]);
        }
        close(channel[1]);
        // Blocks until the child has written, so the kill below comes only after all ticks were
        // journaled.
        const std::vector<float> times = ReadSeries(channel[0]);
        const std::vector<float> flows = ReadSeries(channel[0]);
        const std::vector<float> pressures = ReadSeries(channel[0]);
        const std::vector<float> volumes = ReadSeries(channel[0]);
        close(channel[0]);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        // The child must have died by the signal, not through one of its own _exit codes.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "ticks " << ticks;
        ASSERT_FALSE(times.empty());

        std::vector<EarlierJournal> earlier = Earlier();
        ASSERT_EQ(earlier.size(), 1u);
        const Storage& restored = earlier[0].contents.record;
        EXPECT_EQ(restored.GetTitle(), "Live 1");
        EXPECT_EQ(restored.GetTimes(), times);
        EXPECT_EQ(restored.GetFlows(), flows);
        EXPECT_EQ(restored.GetPressures(), pressures);
        EXPECT_EQ(restored.GetVolumes(), volumes);
        // Removed so the next round finds exactly one journal again.
        earlier[0].journal.Remove();
    }
}

} // namespace
