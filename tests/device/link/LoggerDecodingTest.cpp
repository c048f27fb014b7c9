/*
 * Checks the logger's byte decoders and unit conversions without a device. It covers live blocks
 * and their three-byte samples, the firmware word that picks the header size, and the reload value
 * behind the sample period. It also covers delays, BCD digits, the table of contents and its
 * soundness check, the settings header and its flow-unit rule, the status block and the clock
 * registers. The parameterised suites name each case through CaseName, so a failing case shows its
 * name in the test id. Each expected value is traced by hand from the bytes given.
 */
#include "app/AppSettings.h"
#include "device/link/ClockRegisters.h"
#include "device/link/LiveBlock.h"
#include "device/link/LoggerConversions.h"
#include "device/link/LoggerHeader.h"
#include "device/link/RawSample.h"
#include "device/link/StatusBlock.h"
#include "device/link/TocEntry.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace LoggerConversions;

// Uses the case's name field as the parameter suffix of the test name.
template <typename Case> std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// --- Live blocks ----------------------------------------------------------------------------

struct LiveCase {
    // Must be a valid test-name part: letters, digits and underscores only.
    const char* name;
    // The block's first byte, read as a count of data bytes.
    unsigned char firstByte;
    std::size_t samples;
};

class LiveBlockTest : public ::testing::TestWithParam<LiveCase> {};

// The block is 223 bytes: one count byte, then at most 74 samples of 3 bytes. Bytes 1 to 222 get
// distinct values, so the last decoded sample can be checked against the bytes it should come
// from.
TEST_P(LiveBlockTest, SampleCountIsTheByteCountDividedByThree) {
    std::vector<unsigned char> block(223);
    for (std::size_t i = 1; i < block.size(); ++i) {
        block[i] = static_cast<unsigned char>(i);
    }
    block[0] = GetParam().firstByte;
    const LiveBlock live = LiveBlock::Decode(block.data());
    ASSERT_EQ(live.samples.size(), GetParam().samples);
    if (!live.samples.empty()) {
        // Sample n starts at byte 1 + 3n, so for 2 samples the last one is read from byte 4.
        const RawSample last = RawSample::Decode(&block[1 + 3 * (live.samples.size() - 1)]);
        EXPECT_EQ(live.samples.back().flow, last.flow);
        EXPECT_EQ(live.samples.back().pressure, last.pressure);
    }
}

// Counts 0 to 2 give no sample. 7 gives 2 and drops the spare byte. 255 is capped at 74 samples,
// so decoding never reads past the block.
INSTANTIATE_TEST_SUITE_P(FirstByte, LiveBlockTest,
                         ::testing::Values(LiveCase{"Zero", 0, 0}, LiveCase{"One", 1, 0},
                                           LiveCase{"Two", 2, 0},
                                           LiveCase{"SevenGivesTwoAndIgnoresTheRest", 7, 2},
                                           LiveCase{"FullBlock", 222, 74},
                                           LiveCase{"GarbledCountStaysInsideTheBlock", 255, 74}),
                         CaseName<LiveCase>);

// --- Samples --------------------------------------------------------------------------------

TEST(RawSampleTest, SplitsFourteenBitsOfFlowAndTenBitsOfPressure) {
    // The cases fit a layout where flow is byte 0 plus the low six bits of byte 1 shifted up by 8,
    // and pressure is the top two bits of byte 1 shifted up by 8 plus byte 2. For example, 0x34
    // 0xC2 0x7F gives 0x234 = 564 and 0x37F = 895.
    struct {
        unsigned char bytes[3];
        int flow;
        int pressure;
    } cases[] = {
        {{0x34, 0xC2, 0x7F}, 564, 895},
        {{0xFF, 0xFF, 0xFF}, 16383, 1023},
        {{0x00, 0x40, 0x00}, 0, 256},
        {{0x00, 0x3F, 0x00}, 0x3F00, 0},
    };
    for (const auto& c : cases) {
        const RawSample sample = RawSample::Decode(c.bytes);
        EXPECT_EQ(sample.flow, c.flow);
        EXPECT_EQ(sample.pressure, c.pressure);
    }
}

// --- Firmware word and header size ----------------------------------------------------------

struct FirmwareCase {
    const char* name;
    unsigned char reply[2];
    bool failed;
    std::uint16_t word;
    int headerSize;
};

class FirmwareTest : public ::testing::TestWithParam<FirmwareCase> {};

TEST_P(FirmwareTest, OnlyFirmware43HasTheLongHeader) {
    const FirmwareCase& c = GetParam();
    // A null reply stands for a failed request, which must decode to word 0.
    const std::uint16_t word = FirmwareWord(c.failed ? nullptr : c.reply);
    EXPECT_EQ(word, c.word);
    EXPECT_EQ(HeaderSize(word), c.headerSize);
}

// The word is little-endian: reply 0x03 0x04 gives 0x0403. Only that word gets the 41-byte header;
// swapped bytes, zero and a failed request all get 21.
INSTANTIATE_TEST_SUITE_P(
    Words, FirmwareTest,
    ::testing::Values(FirmwareCase{"Firmware43", {0x03, 0x04}, false, 0x0403, 41},
                      FirmwareCase{"Firmware40", {0x00, 0x04}, false, 0x0400, 21},
                      FirmwareCase{"SwappedBytes", {0x04, 0x03}, false, 0x0304, 21},
                      FirmwareCase{"Zero", {0, 0}, false, 0, 21},
                      FirmwareCase{"FailedRequest", {0x03, 0x04}, true, 0, 21}),
    CaseName<FirmwareCase>);

// --- Sample period conversions --------------------------------------------------------------

TEST(SamplePeriodTest, ReloadValuesGiveTheirPeriods) {
    // The cases fit a line from 1 ms at 0xFFFF, adding 0.244140625 ms for each step down. For
    // example, 0xF000 is 4095 steps down: 1 + 4095 × 0.244140625 = 1000.755859375. The 0xFFFF case
    // expects 1 tenth, not 0.
    struct {
        std::uint16_t reload;
        int ms;
        int tenths;
        double unrounded;
    } cases[] = {
        {0xFFFF, 1, 1, 1.0},
        {0x0000, 16000, 160, 16000.755859375},
        {0xF000, 1000, 10, 1000.755859375},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reload);
        EXPECT_EQ(SamplePeriodMs(c.reload), c.ms);
        EXPECT_EQ(SamplePeriodTenths(c.reload), c.tenths);
        EXPECT_DOUBLE_EQ(UnroundedSamplePeriodMs(c.reload), c.unrounded);
    }
}

// The cases fit 65536 minus the whole part of tenths × 409.6. For example, 3 tenths gives 1228.8,
// which truncates to 1228, and 65536 − 1228 = 0xFB34.
TEST(SamplePeriodTest, ReloadFromTenthsTruncatesTowardZero) {
    EXPECT_EQ(ReloadFromTenths(10), 0xF000);
    EXPECT_EQ(ReloadFromTenths(3), 0xFB34);
    EXPECT_EQ(ReloadFromTenths(159), static_cast<std::uint16_t>(65536 - 65126));
}

// Truncating in ReloadFromTenths must not move any value from 1 to 159 onto a neighbouring period
// when it is converted back.
TEST(SamplePeriodTest, EveryDialogPeriodSurvivesTheRoundTripThroughTheReload) {
    for (int tenths = 1; tenths <= 159; ++tenths) {
        EXPECT_EQ(SamplePeriodTenths(ReloadFromTenths(tenths)), tenths) << tenths;
    }
}

// With the second argument read as tenths of a second, 1 s at 3 tenths is 3.3 samples, which
// truncates to 3. 3 samples at 0.3 s is 0.9 s, which truncates to 0. A zero period gives 0
// samples.
TEST(DelayTest, SecondsAndSamplesTruncate) {
    EXPECT_EQ(DelaySecondsToSamples(5, 10), 5);
    EXPECT_EQ(DelaySecondsToSamples(1, 3), 3);
    EXPECT_EQ(DelaySamplesToSeconds(3, 3), 0);
    EXPECT_EQ(DelaySamplesToSeconds(5, 10), 5);
    EXPECT_EQ(DelaySecondsToSamples(5, 0), 0);
}

TEST(BcdTest, EncodesAndDecodesEveryTwoDigitValue) {
    EXPECT_EQ(ToBcd(25), 0x25);
    EXPECT_EQ(ToBcd(9), 0x09);
    EXPECT_EQ(FromBcd(0x59), 59);
    for (int v = 0; v <= 99; ++v) {
        ASSERT_TRUE(IsValidBcd(ToBcd(v)));
        ASSERT_EQ(FromBcd(ToBcd(v)), v);
    }
    // A nibble above 9 in either half makes the byte invalid.
    EXPECT_FALSE(IsValidBcd(0x3A));
    EXPECT_FALSE(IsValidBcd(0xA1));
}

// --- Table of contents ----------------------------------------------------------------------

TEST(TocEntryTest, DecodesTheDateDigitsAndTheEndAddress) {
    // Six date bytes, then a three-byte little-endian end address: 0x34 0x12 0x01 gives 0x011234.
    // The date bytes stay as raw BCD.
    const unsigned char bytes[9] = {0x07, 0x05, 0x09, 0x25, 0x12, 0x11, 0x34, 0x12, 0x01};
    const TocEntry entry = TocEntry::Decode(bytes);
    EXPECT_EQ(entry.seconds, 0x07);
    EXPECT_EQ(entry.minutes, 0x05);
    EXPECT_EQ(entry.hours, 0x09);
    EXPECT_EQ(entry.day, 0x25);
    EXPECT_EQ(entry.month, 0x12);
    EXPECT_EQ(entry.year, 0x11);
    EXPECT_EQ(entry.endAddress, 0x011234u);
}

TEST(TocEntryTest, TableSitsJustBelowTheTopNewestEntryFirst) {
    // Each entry is 9 bytes, and the table grows downward from 0x1FFFF: three entries start 27
    // bytes lower.
    EXPECT_EQ(TocEntry::TableAddress(0), 0x1FFFFu);
    EXPECT_EQ(TocEntry::TableAddress(3), 0x1FFFFu - 27);
    const unsigned char table[18] = {0, 0, 0, 1, 1, 0x12, 0x30, 0x00, 0x00,
                                     0, 0, 0, 1, 1, 0x11, 0x10, 0x00, 0x00};
    // Entries decode in table order, so entry 0 is the first 9 bytes, with year 0x12, and entry 1
    // ends at 0x10.
    const std::vector<TocEntry> entries = TocEntry::DecodeTable(table, 2);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].year, 0x12);
    EXPECT_EQ(entries[1].endAddress, 0x10u);
}

// An entry with the highest valid BCD values for each date field, so any damage in the cases
// pushes a field out of range.
TocEntry SoundEntry(std::uint32_t end) {
    TocEntry entry;
    entry.seconds = 0x59;
    entry.minutes = 0x05;
    entry.hours = 0x23;
    entry.day = 0x31;
    entry.month = 0x12;
    entry.year = 0x11;
    entry.endAddress = end;
    return entry;
}

// The newest entry comes first and the oldest last. An end equal to the data start or to the table
// address is accepted, and equal ends are accepted too. An end below the data start, above the
// table, or an older end above a newer one makes the table unsound.
TEST(TocEntryTest, ATableIsBelievedOnlyWithCalendarDatesAndOrderedEndsInTheDataArea) {
    const std::uint32_t data = 41;
    const std::uint32_t table = 0x1FFFF - 27;
    struct Case {
        const char* what;
        std::uint8_t TocEntry::*field;
        std::uint8_t value;
        std::uint32_t newestEnd;
        std::uint32_t oldestEnd;
        bool sound;
    };
    const Case cases[] = {
        {"sound", nullptr, 0, 0x300, 0x100, true},
        {"events without samples", nullptr, 0, data, data, true},
        {"newest up to the table", nullptr, 0, table, 0x100, true},
        {"erased date", &TocEntry::day, 0xFF, 0x300, 0x100, false},
        {"seconds not BCD", &TocEntry::seconds, 0x5A, 0x300, 0x100, false},
        {"minute 60", &TocEntry::minutes, 0x60, 0x300, 0x100, false},
        {"hour 24", &TocEntry::hours, 0x24, 0x300, 0x100, false},
        {"day 0", &TocEntry::day, 0x00, 0x300, 0x100, false},
        {"month 13", &TocEntry::month, 0x13, 0x300, 0x100, false},
        {"month 0", &TocEntry::month, 0x00, 0x300, 0x100, false},
        {"year not BCD", &TocEntry::year, 0xAA, 0x300, 0x100, false},
        {"end inside the header", nullptr, 0, 0x300, data - 1, false},
        {"end inside the table", nullptr, 0, table + 1, 0x100, false},
        {"end beyond the memory", nullptr, 0, 0xFFFFFF, 0x100, false},
        {"older ends after newer", nullptr, 0, 0x100, 0x300, false},
    };
    for (const Case& c : cases) {
        std::vector<TocEntry> entries = {SoundEntry(c.newestEnd), SoundEntry(0x80),
                                         SoundEntry(c.oldestEnd)};
        // Keeps the middle end between the other two, so only the case's chosen fault is out of
        // order. For "end inside the header" the middle end is 41 and only the oldest is at 40.
        entries[1].endAddress = std::min(c.newestEnd, std::max(c.oldestEnd, data));
        if (c.field != nullptr) {
            // Date faults are put into the middle entry through the member pointer, so the first
            // and last entries are not the only ones checked.
            entries[1].*c.field = c.value;
        }
        EXPECT_EQ(TocEntry::TableIsSound(entries, data, table), c.sound) << c.what;
    }
    // An empty table counts as sound.
    EXPECT_TRUE(TocEntry::TableIsSound({}, data, table));
}

// --- Settings header ------------------------------------------------------------------------

std::vector<unsigned char> SampleHeader(int size) {
    // Zero-filled, with the first 21 bytes set so each decoded field has its own value. The long
    // form adds a serial number at bytes 21 and 22 and three date bytes after them.
    std::vector<unsigned char> h(size, 0);
    const unsigned char start[21] = {0x00, 0xF0, 3, 0,  0x03, 5, 0,   10, 0,    2, 0,
                                     30,   0,    4, 40, 50,   5, 200, 0,  0x62, 7};
    std::copy(start, start + 21, h.begin());
    if (size >= 41) {
        h[21] = 0x67;
        h[22] = 0x12;
        h[23] = 0x15;
        h[24] = 0x03;
        h[25] = 0x21;
    }
    return h;
}

TEST(LoggerHeaderTest, DecodesTheShortHeader) {
    const std::vector<unsigned char> bytes = SampleHeader(21);
    const LoggerHeader h = LoggerHeader::Decode(bytes.data(), 21);
    EXPECT_FALSE(h.longForm);
    // Bytes 0 and 1 read little-endian give 0xF000, the 1000 ms reload.
    EXPECT_EQ(h.sampleReload, 0xF000);
    EXPECT_EQ(h.SamplePeriodMs(), 1000);
    EXPECT_EQ(h.fileCount, 3);
    EXPECT_TRUE(h.IsMetric());
    EXPECT_TRUE(h.AutoLogEnabled());
    EXPECT_EQ(h.flowOnThreshold, 5);
    EXPECT_EQ(h.flowOnDelay, 10);
    EXPECT_EQ(h.flowOffThreshold, 2);
    EXPECT_EQ(h.flowOffDelay, 30);
    EXPECT_EQ(h.pressureScale, 4);
    EXPECT_EQ(h.pressureZero, 40);
    EXPECT_EQ(h.pressureScaleFine, 50);
    EXPECT_EQ(h.pressureUnit, 0x62);
    EXPECT_EQ(h.volumeRange, 7);
    EXPECT_EQ(h.serialNumber, 0);
}

TEST(LoggerHeaderTest, DecodesTheLongHeaderExtras) {
    const std::vector<unsigned char> bytes = SampleHeader(41);
    const LoggerHeader h = LoggerHeader::Decode(bytes.data(), 41);
    EXPECT_TRUE(h.longForm);
    // Bytes 21 and 22 read little-endian: 0x67 0x12 gives 0x1267.
    EXPECT_EQ(h.serialNumber, 0x1267);
    EXPECT_EQ(h.manufactureDate[0], 0x15);
    EXPECT_EQ(h.manufactureDate[1], 0x03);
    EXPECT_EQ(h.manufactureDate[2], 0x21);
}

struct FlowUnitCase {
    const char* name;
    int size;
    unsigned char modelCode;
    unsigned char flowUnitCode;
    bool locked;
    int flowUnit; // starting from 1, unlocked... or locked for the short header
};

class HeaderFlowUnitTest : public ::testing::TestWithParam<FlowUnitCase> {};

// Byte 33 is the model and byte 34 the unit code. The settings start locked with flow unit 1, so
// an unlock and an unchanged unit are both visible.
TEST_P(HeaderFlowUnitTest, ModelFiveDictatesTheFlowUnitAndLocksTheSettings) {
    const FlowUnitCase& c = GetParam();
    std::vector<unsigned char> bytes = SampleHeader(41);
    bytes[33] = c.modelCode;
    bytes[34] = c.flowUnitCode;
    AppSettingsBlock settings;
    settings.flowUnit = 1;
    settings.settingsLocked = true;
    settings.pressureUnit = 16;
    LoggerHeader::Decode(bytes.data(), c.size).ApplyFlowUnit(settings);
    EXPECT_EQ(settings.settingsLocked, c.locked);
    EXPECT_EQ(settings.flowUnit, c.flowUnit);
    EXPECT_EQ(settings.pressureUnit, 16) << "other settings must stay";
}

// Model 5 on a long header locks the settings and maps codes 1, 2, 4 and 8 to units 0, 1, 2 and 3,
// while an unmapped code keeps unit 1. Another model, or a 21-byte header that never reads byte
// 33, unlocks the settings and keeps the unit.
INSTANTIATE_TEST_SUITE_P(
    Codes, HeaderFlowUnitTest,
    ::testing::Values(FlowUnitCase{"CubicMetresPerHour", 41, 5, 4, true, 2},
                      FlowUnitCase{"UnknownCodeKeepsTheUnit", 41, 5, 3, true, 1},
                      FlowUnitCase{"LitresPerMinute", 41, 5, 1, true, 0},
                      FlowUnitCase{"LitresPerSecond", 41, 5, 2, true, 1},
                      FlowUnitCase{"Gallons", 41, 5, 8, true, 3},
                      FlowUnitCase{"OtherModelUnlocks", 41, 4, 4, false, 1},
                      FlowUnitCase{"ShortHeaderUnlocksAndIgnoresByte33", 21, 5, 4, false, 1}),
    CaseName<FlowUnitCase>);

// --- Status block and clock -----------------------------------------------------------------

TEST(StatusBlockTest, DecodesPointerBatteryAndReload) {
    // A three-byte little-endian memory pointer, the battery byte, a zero byte, then the reload,
    // also little-endian.
    const unsigned char bytes[7] = {0x30, 0x2A, 0x01, 117, 0, 0x00, 0xF0};
    const StatusBlock status = StatusBlock::Decode(bytes);
    EXPECT_EQ(status.memoryPointer, 0x012A30u);
    EXPECT_EQ(status.battery, 117);
    EXPECT_EQ(status.sampleReload, 0xF000);
}

TEST(ClockRegistersTest, MasksTheControlBitsAndReadsTheYear) {
    // The expected values clear the top bit of the seconds and minutes (0xD9 gives 0x59) and the
    // top two bits of the hours (0xE3 gives 0x23). The year comes from byte 6, and byte 7 is not
    // used.
    const unsigned char bytes[8] = {0xD9, 0x85, 0xE3, 0x07, 0x31, 0x12, 0x05, 0xAB};
    const ClockRegisters clock = ClockRegisters::Decode(bytes);
    EXPECT_EQ(clock.Seconds(), 0x59);
    EXPECT_EQ(clock.Minutes(), 0x05);
    EXPECT_EQ(clock.Hours(), 0x23);
    EXPECT_EQ(clock.Weekday(), 0x07);
    EXPECT_EQ(clock.Day(), 0x31);
    EXPECT_EQ(clock.Month(), 0x12);
    EXPECT_EQ(clock.Year(), 0x05);
}

} // namespace
