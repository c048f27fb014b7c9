/*
 * Runs HeaderReader on the simulated logger found through LoggerUsb. Read first asks for the
 * firmware word, then reads a header whose size that word selects. Apply copies firmware, lock,
 * flow unit, metric, pressure unit and, from a long header only, the serial number into the
 * settings block. The fault cases show what Apply still writes when either request fails.
 */
#include "device/operations/HeaderReader.h"
#include "app/AppSettings.h"
#include "device/DeviceTestSupport.h"
#include "device/link/LoggerUsb.h"

#include <gtest/gtest.h>

// The settings header read as every device operation starts, on the linked simulated logger,
// and what it changes in the settings block.
namespace {

namespace Sim = SimulatedLogger;

struct HeaderCase {
    const char* name;
    std::uint16_t firmware;
    std::uint8_t modelCode;
    std::uint8_t flowUnitCode;
    bool metric;
    std::uint8_t pressureUnit;
    // expected
    int headerSize;
    bool locked;
    int flowUnit;     // the settings start with 1
    int serialNumber; // the settings start with 99
};

class HeaderReaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderReaderTest, ReadsTheHeaderOfTheFirmwareSizeAndAppliesIt) {
    const HeaderCase& c = GetParam();
    Sim::Options options = TestLoggerOptions();
    options.firmwareWord = c.firmware;
    options.modelCode = c.modelCode;
    options.flowUnitCode = c.flowUnitCode;
    options.metric = c.metric;
    options.pressureUnit = c.pressureUnit;
    options.serialNumber = 4711;
    // The simulator is configured before FindDevice, and its log is cleared afterwards so WireLog
    // holds only the read's two transfers.
    Sim::Configure(options);
    LoggerUsb usb;
    ASSERT_TRUE(usb.FindDevice());
    Sim::ClearLog();

    const HeaderRead read = HeaderReader::Read(usb);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.firmwareWord, c.firmware);
    EXPECT_EQ(read.headerSize, c.headerSize);
    ASSERT_EQ(read.bytes.size(), static_cast<std::size_t>(c.headerSize));
    const std::vector<unsigned char> memory = Sim::Memory();
    // The header is the first headerSize bytes of logger memory.
    EXPECT_TRUE(std::equal(read.bytes.begin(), read.bytes.end(), memory.begin()));
    EXPECT_EQ(read.header.fileCount, 2);
    const std::vector<WireTransfer> expected = {
        {0xC0, 41, 0, 0, 2, 500}, {0xC0, 23, 0, c.headerSize << 8, c.headerSize, 1000}};
    EXPECT_EQ(WireLog(), expected);

    AppSettingsBlock settings;
    settings.flowUnit = 1;
    settings.serialNumber = 99;
    // Lock and metric start opposite to the expected result, so the checks pass only if Apply
    // writes them.
    settings.settingsLocked = !c.locked;
    settings.metric = c.metric ? 0 : 1;
    HeaderReader::Apply(read, settings);
    EXPECT_EQ(settings.firmwareVersion, c.firmware);
    EXPECT_EQ(settings.settingsLocked, c.locked);
    EXPECT_EQ(settings.flowUnit, c.flowUnit);
    EXPECT_EQ(settings.metric, c.metric ? 1 : 0);
    EXPECT_EQ(settings.pressureUnit, c.pressureUnit);
    EXPECT_EQ(settings.serialNumber, c.serialNumber);
    // SerialNumber gives 4711 only from a 41-byte header and 0 from a 21-byte one.
    EXPECT_EQ(HeaderReader::SerialNumber(read), c.headerSize == 41 ? 4711 : 0);
}

// Firmware 0x0403 selects 41 bytes; 0x0400 and 0x0304 select 21. Model 5 locks and, with flow code
// 4, sets flow unit 2; with code 3 it only locks. Model 0 leaves the flow unit at 1.
INSTANTIATE_TEST_SUITE_P(
    Headers, HeaderReaderTest,
    ::testing::Values(
        HeaderCase{"LongHeaderTakesTheSerialNumber", 0x0403, 0, 1, true, 0x62, 41, false, 1, 4711},
        HeaderCase{"ModelFiveDictatesCubicMetres", 0x0403, 5, 4, true, 0x70, 41, true, 2, 4711},
        HeaderCase{"ModelFiveWithAnUnknownCodeLocksOnly", 0x0403, 5, 3, false, 16, 41, true, 1,
                   4711},
        HeaderCase{"ShortHeaderLeavesTheSerialNumber", 0x0400, 5, 4, false, 8, 21, false, 1, 99},
        HeaderCase{"OtherFirmwareIsShortToo", 0x0304, 0, 1, true, 0x62, 21, false, 1, 99}),
    [](const auto& info) { return std::string(info.param.name); });

class HeaderReaderFaultTest : public ::testing::Test {
protected:
    // Each field gets a value the simulated header does not give, so ExpectOnlyFirmware can tell
    // that only firmwareVersion moved.
    void SetUp() override {
        Sim::Configure(TestLoggerOptions());
        m_settings.pressureUnit = 16;
        m_settings.metric = 0;
        m_settings.serialNumber = 99;
        m_settings.settingsLocked = true;
        m_settings.flowUnit = 3;
    }
    void ExpectOnlyFirmware(int firmware) {
        EXPECT_EQ(m_settings.firmwareVersion, firmware);
        EXPECT_EQ(m_settings.pressureUnit, 16);
        EXPECT_EQ(m_settings.metric, 0);
        EXPECT_EQ(m_settings.serialNumber, 99);
        EXPECT_TRUE(m_settings.settingsLocked);
        EXPECT_EQ(m_settings.flowUnit, 3);
    }
    AppSettingsBlock m_settings;
};

TEST_F(HeaderReaderFaultTest, FailedFirmwareRequestReadsTheShortHeader) {
    // A failed firmware request reads as word 0, which selects the short header; the read still
    // succeeds, and Apply unlocks the settings and keeps serial 99.
    Sim::FailRequest(41, true);
    LoggerUsb usb;
    const HeaderRead read = HeaderReader::Read(usb);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.firmwareWord, 0);
    EXPECT_EQ(read.headerSize, 21);
    EXPECT_FALSE(read.header.longForm);
    HeaderReader::Apply(read, m_settings);
    EXPECT_EQ(m_settings.firmwareVersion, 0);
    EXPECT_EQ(m_settings.serialNumber, 99);
    EXPECT_FALSE(m_settings.settingsLocked);
}

TEST_F(HeaderReaderFaultTest, FailedHeaderReadStoresTheFirmwareWordOnly) {
    // A failed header read leaves read.ok false but keeps the firmware word already fetched, and
    // Apply writes that word alone.
    Sim::FailRequest(23);
    LoggerUsb usb;
    const HeaderRead read = HeaderReader::Read(usb);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.firmwareWord, 0x0403);
    HeaderReader::Apply(read, m_settings);
    ExpectOnlyFirmware(0x0403);
    EXPECT_EQ(HeaderReader::SerialNumber(read), 0);
}

TEST_F(HeaderReaderFaultTest, WithoutALoggerNothingButTheFirmwareWordZeroIsStored) {
    Sim::Unplug();
    LoggerUsb usb;
    const HeaderRead read = HeaderReader::Read(usb);
    EXPECT_FALSE(read.ok);
    // Preset so the test sees Apply overwrite it with the 0 from a read that found no logger.
    m_settings.firmwareVersion = 0x0403;
    HeaderReader::Apply(read, m_settings);
    ExpectOnlyFirmware(0);
}

TEST_F(HeaderReaderFaultTest, UnitsWithoutTheSerialNumberLeaveItForLater) {
    LoggerUsb usb;
    const HeaderRead read = HeaderReader::Read(usb);
    ASSERT_TRUE(read.ok);
    // ApplyUnits and ApplySerialNumber split Apply's work; the serial number stays 99 until the
    // second call.
    HeaderReader::ApplyUnits(read, m_settings);
    EXPECT_EQ(m_settings.serialNumber, 99);
    EXPECT_EQ(m_settings.pressureUnit, 0x62);
    HeaderReader::ApplySerialNumber(read, m_settings);
    EXPECT_EQ(m_settings.serialNumber, 4711);
}

} // namespace
