// dextrel-logger on the real libusb 0.1, with the logger emulated at the kernel boundary.
#include "tools/logger/LoggerToolRun.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace {

// A prefix for RunTool that preloads the simulated library, so the tool talks to the simulated
// logger instead of the real libusb.
const std::string OnSimulator = "LD_PRELOAD='" DEXTREL_PLAIN_SIM_LIBRARY "' ";

std::string Workspace(const char* name) {
    return HomePath(name);
}

// The same command against the same logger model: once with libusb replaced by the simulated
// logger, once through the real libusb and the kernel boundary.
TEST(KernelToolTest, EveryCommandGivesTheSameOutputAsOnTheSimulator) {
    // Any %s in a command is filled with the output path. Commands without one write no file, so
    // both files stay absent and compare equal.
    const char* commands[] = {"info",         "status",      "download -o '%s'",
                              "dump -o '%s'", "clear --yes", "set --period 2"};
    for (const char* command : commands) {
        SCOPED_TRACE(command);
        char simulated[512];
        char kernel[512];
        std::snprintf(simulated, sizeof simulated, command, Workspace("sim.out").c_str());
        std::snprintf(kernel, sizeof kernel, command, Workspace("kernel.out").c_str());
        // Removed first so a file left by an earlier command cannot pass the comparison.
        std::remove(Workspace("sim.out").c_str());
        std::remove(Workspace("kernel.out").c_str());
        const ToolRun onSimulator = RunTool(OnSimulator, simulated);
        const ToolRun onKernel = RunTool("", kernel);
        EXPECT_EQ(onKernel.status, onSimulator.status);
        std::string expected = onSimulator.output;
        // The only expected difference is the output file's name, so each sim.out becomes
        // kernel.out (7 is the length of sim.out).
        for (std::size_t at; (at = expected.find("sim.out")) != std::string::npos;) {
            expected.replace(at, 7, "kernel.out");
        }
        EXPECT_EQ(onKernel.output, expected);
        EXPECT_EQ(ReadFile(Workspace("kernel.out")), ReadFile(Workspace("sim.out")));
    }
}

TEST(KernelToolTest, ANodeWithoutWritePermissionExitsFourNamingTheNodeAndTheRule) {
    for (const char* command : {"status", "info", "download -o x.vrx", "live --seconds 1",
                                "set --period 2", "clear --yes"}) {
        SCOPED_TRACE(command);
        const ToolRun run =
            RunTool("DEXTREL_KERNEL_READONLY=1", command, ToolOutput::StandardError);
        EXPECT_EQ(run.status, 4);
        EXPECT_NE(run.output.find("/dev/bus/usb/065/002"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("70-dextrel-vendrix.rules"), std::string::npos);
    }
}

TEST(KernelToolTest, AnUnplugAtEveryTransferOfADownloadFailsWithNoFileWritten) {
    const std::string path = Workspace("unplugged.vrx");
    // n grows until the unplug point lies past the download's last transfer and the run succeeds.
    // Every earlier n must exit with 1 and write no file.
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        std::remove(path.c_str());
        const ToolRun run = RunTool("DEXTREL_KERNEL_UNPLUG_AT_TRANSFER=" + std::to_string(n),
                                    "download -o '" + path + "'");
        if (run.status == 0) {
            EXPECT_GT(n, 5) << run.output; // past the download's last transfer
            break;
        }
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_EQ(ReadFile(path), "");
    }
}

TEST(KernelToolTest, AShortReplyOfAnyReadFailsTheDownload) {
    for (const char* request : {"23:1", "23:127", "1:0"}) {
        SCOPED_TRACE(request);
        // Each listed reply, made short on every try, fails the download with status 1. The
        // exception is 1:0, whose request a download does not make.
        const ToolRun run = RunTool(std::string("DEXTREL_KERNEL_SHORT=") + request + ":always",
                                    "download -o '" + Workspace("short.vrx") + "'");
        if (std::string(request) == "1:0") {
            EXPECT_EQ(run.status, 0); // the error code is not part of a download
            continue;
        }
        EXPECT_EQ(run.status, 1) << run.output;
    }
}

TEST(KernelToolTest, DamagedTablesOfContentsFailTheDownload) {
    for (const char* corrupt : {"1", "2"}) {
        SCOPED_TRACE(corrupt);
        const std::string path = Workspace("damaged.vrx");
        std::remove(path.c_str());
        // Either corruption must end the download with status 1 and a message that the memory is
        // damaged, leaving no workspace file.
        const ToolRun run = RunTool(std::string("DEXTREL_SIM_CORRUPT_TOC=") + corrupt,
                                    "download -o '" + path + "'");
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.output.find("memory is damaged"), std::string::npos) << run.output;
        EXPECT_EQ(ReadFile(path), "");
    }
}

// head leaves after three lines; the closed pipe ends the recording, which switches the
// logger's logging off (request 5 with 0) before the tool goes.
TEST(KernelToolTest, LiveIntoAPipeClosedByHeadSwitchesLoggingOff) {
    const std::string log = Workspace("live-wire.log");
    std::remove(log.c_str());
    // The wire log named by DEXTREL_SIM_LOG is searched below for the logging requests the tool
    // sent.
    const ToolRun run = RunToolScript("DEXTREL_SIM_LOG='" + log + "'", "\"$TOOL\" live | head -3");
    EXPECT_EQ(run.status, 0);
    const std::string wire = ReadFile(log);
    EXPECT_NE(wire.find("request 5 value 0x0001"), std::string::npos) << wire;
    // rfind takes the last switch-off, which must come after the switch-on so that logging ends
    // switched off.
    const std::size_t off = wire.rfind("request 5 value 0x0000");
    ASSERT_NE(off, std::string::npos) << wire;
    EXPECT_GT(off, wire.find("request 5 value 0x0001"));
}

TEST(KernelToolTest, SignalsEndALiveRecordingWithLoggingSwitchedOff) {
    for (const char* signal : {"TERM", "INT", "HUP"}) {
        SCOPED_TRACE(signal);
        const std::string log = Workspace("live-signal.log");
        std::remove(log.c_str());
        // The tool runs in the background, gets the signal after two seconds, and wait collects
        // it. Only the wire log is checked, and it must show logging switched off for each signal.
        const ToolRun run =
            RunToolScript("DEXTREL_SIM_LOG='" + log + "'",
                          std::string("\"$TOOL\" live >/dev/null & pid=$!; sleep 2; kill -") +
                              signal + " $pid; wait $pid");
        (void)run;
        const std::string wire = ReadFile(log);
        EXPECT_NE(wire.rfind("request 5 value 0x0000"), std::string::npos) << wire;
    }
}

} // namespace
