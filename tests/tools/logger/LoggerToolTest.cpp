/*
 * Runs the logger tool as its own process through RunTool and checks its printed header, written
 * dump file, error messages and exit statuses. Some tests also drive the in-process
 * SimulatedLogger to build expected data: a state file whose calibration bytes are patched, or the
 * memory image a dump must equal. The test then points the tool at that state file.
 */
#include "device/DeviceTestSupport.h"
#include "tools/logger/LoggerToolRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// dextrel-logger run as its own process on the preloaded simulated logger.
namespace {

TEST(LoggerToolTest, InfoPrintsTheLongHeaderWithSerialNumberAndManufactureDate) {
    const ToolRun run = RunTool("DEXTREL_SIM_SERIAL=4711", "info");
    ASSERT_EQ(run.status, 0) << run.output;
    // The clock line leaves off its last digit, so any second from 09:05:00 to 09:05:09 matches.
    // The memory pointer likewise leaves off its last hex digit.
    for (const char* line : {"Firmware word: 0x0403\n", "Settings header (41 bytes):\n",
                             "  Sample period: 1000 ms (reload 0xF000)\n", "  Recorded events: 2\n",
                             "  State: 0x01 (flows in litres, automatic logging off)\n",
                             "  Automatic start: above 5 l/min for 10 samples (10 s)\n",
                             "  Automatic stop: below 2 l/min for 30 samples (30 s)\n",
                             "  Pressure calibration: zero 40 counts, 4.50 counts per psi\n",
                             "  Pressure unit: bar (98)\n", "  Serial number: 4711\n",
                             "  Manufacture date: 15/03/2021\n", "Clock: 25/12/2011 09:05:0",
                             "  Battery: 117 (gauge 351)\n", "  Memory pointer: 0x000281"}) {
        EXPECT_NE(run.output.find(line), std::string::npos) << line << "\nin:\n" << run.output;
    }
}

TEST(LoggerToolTest, InfoOnTheShortHeaderLeavesOutTheLongFields) {
    // Firmware word 0x0400 gives the 21-byte header in place of the 41-byte one, so fields such as
    // the serial number must be absent.
    const ToolRun run = RunTool("DEXTREL_SIM_FIRMWARE=0x0400", "info");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Firmware word: 0x0400\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Settings header (21 bytes):\n"), std::string::npos);
    EXPECT_EQ(run.output.find("Serial number"), std::string::npos);
    EXPECT_NE(run.output.find("  Memory pointer: 0x00026D"), std::string::npos) << run.output;
}

// A state file of the simulated logger whose header carries the given pressure calibration.
std::string StateFileWithCalibration(unsigned char scale, unsigned char fine) {
    const std::string path = HomePath("calibration.state");
    std::remove(path.c_str());
    SimulatedLogger::Options options = TestLoggerOptions();
    options.stateFile = path;
    // The second Configure puts the in-process logger back on the plain test options once the file
    // exists.
    SimulatedLogger::Configure(options); // writes the state file
    SimulatedLogger::Configure(TestLoggerOptions());

    std::ifstream in(path, std::ios::binary);
    std::string state((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const std::string marker = "memory 131072\n";
    const std::size_t memory = state.find(marker);
    EXPECT_NE(memory, std::string::npos);
    // The scale byte goes 13 bytes past the end of the marker line and the fine byte 15 bytes past
    // it.
    state[memory + marker.size() + 13] = static_cast<char>(scale);
    state[memory + marker.size() + 15] = static_cast<char>(fine);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << state;
    return path;
}

// The tool shows scale plus fine hundredths. For example, {4, 150} gives 4 + 1.50 = 5.50 and {0,
// 255} gives 0 + 2.55 = 2.55, so fine may exceed 99.
TEST(LoggerToolTest, InfoPrintsThePressureDivisorAsScalePlusHundredths) {
    struct {
        unsigned char scale;
        unsigned char fine;
        const char* shown;
    } cases[] = {
        {4, 50, "4.50 counts per psi"},
        {4, 5, "4.05 counts per psi"},
        {4, 150, "5.50 counts per psi"},
        {0, 255, "2.55 counts per psi"},
    };
    for (const auto& c : cases) {
        const std::string state = StateFileWithCalibration(c.scale, c.fine);
        // The path is single-quoted so a home folder with blanks survives the shell.
        const ToolRun run = RunTool("DEXTREL_SIM_STATE='" + state + "'", "info");
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find(c.shown), std::string::npos) << c.shown << "\nin:\n"
                                                               << run.output;
        std::remove(state.c_str());
    }
}

TEST(LoggerToolTest, DumpWritesTheWholeMemoryImage) {
    // The dump must be the whole image for both the long-header and the short-header firmware
    // word.
    for (const char* firmware : {"0x0403", "0x0400"}) {
        const std::string path = HomePath("dump.bin");
        std::remove(path.c_str());
        const ToolRun run =
            RunTool(std::string("DEXTREL_SIM_FIRMWARE=") + firmware, "dump -o '" + path + "'");
        ASSERT_EQ(run.status, 0) << run.output;

        SimulatedLogger::Options options = TestLoggerOptions();
        // Base 0 lets strtol read the 0x prefix, so the in-process logger gets the same firmware
        // word as the tool. Its Memory() then serves as the expected image.
        options.firmwareWord = static_cast<std::uint16_t>(std::strtol(firmware, nullptr, 0));
        SimulatedLogger::Configure(options);
        std::ifstream in(path, std::ios::binary);
        const std::vector<unsigned char> image((std::istreambuf_iterator<char>(in)),
                                               std::istreambuf_iterator<char>());
        EXPECT_EQ(image.size(), 0x20000u);
        // The image is compared byte for byte, not only by size.
        EXPECT_TRUE(image == SimulatedLogger::Memory()) << firmware;
        std::remove(path.c_str());
    }
}

// Each exit status comes from the situation it names: 1 a failure of the work (a transfer, a
// file), 2 a wrong command line, 3 no logger found. The message goes to standard error.
TEST(LoggerToolTest, FailuresGoToStandardErrorWithTheStatusThatNamesThem) {
    // This folder does not exist, so opening the output file fails and the tool must exit with
    // status 1 and name the path.
    const std::string unwritable = "/proc/dextrel-no-such-folder/out";
    struct {
        const char* environment;
        std::string arguments;
        int status;
        const char* message;
    } cases[] = {
        {"DEXTREL_SIM_ABSENT=1", "info", 3, "no Vendrix logger (04d8:fffd) found"},
        {"DEXTREL_SIM_ABSENT=1", "info --json", 3, "no Vendrix logger (04d8:fffd) found"},
        {"DEXTREL_SIM_ABSENT=1", "status", 3, "no Vendrix logger (04d8:fffd) found"},
        {"DEXTREL_SIM_ABSENT=1", "dump -o /dev/null", 3, "no Vendrix logger (04d8:fffd) found"},
        {"DEXTREL_SIM_ABSENT=1", "download -o /dev/null", 3, "no Vendrix logger"},
        {"DEXTREL_SIM_ABSENT=1", "live --seconds 1", 3, "no Vendrix logger"},
        {"DEXTREL_SIM_ABSENT=1", "set --period 2", 3, "no Vendrix logger"},
        {"DEXTREL_SIM_ABSENT=1", "clear --yes", 3, "no Vendrix logger"},
        {"DEXTREL_SIM_FAIL_REQUEST=26:always", "info", 1, "reading the clock failed"},
        {"DEXTREL_SIM_FAIL_REQUEST=26:always", "info --json", 1, "reading the clock failed"},
        {"DEXTREL_SIM_FAIL_REQUEST=34:always", "status --json", 1, "reading the status failed"},
        {"DEXTREL_SIM_FAIL_TRANSFER=500", "dump -o /dev/null", 1, "reading the memory failed"},
        {"", "dump -o " + unwritable, 1, unwritable.c_str()},
        {"", "download -o " + unwritable + ".vrx", 1, unwritable.c_str()},
        {"DEXTREL_SIM_ABSENT=1", "dump", 2, "Try \"dextrel-logger dump --help\"."},
    };
    for (const auto& c : cases) {
        // Only standard error is captured, so each message must reach standard error and not
        // standard output.
        const ToolRun run = RunTool(c.environment, c.arguments, ToolOutput::StandardError);
        EXPECT_EQ(run.status, c.status) << c.arguments;
        EXPECT_NE(run.output.find(c.message), std::string::npos)
            << c.arguments << ": " << run.output;
        // The tool's own message alone: no time-stamped line of the toolkit beside it.
        EXPECT_EQ(run.output.find("Error:"), std::string::npos) << run.output;
    }
}

} // namespace
