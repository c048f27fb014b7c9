// dextrel-logger on the real libusb 0.1 in an umockdev testbed: the logger's node is an
// umockdev device whose read() and usbfs ioctls are answered from the simulated logger's model
// in this process, while the tool runs as a child with umockdev's preload library.
#include "SimulatedLogger.h"
#include "kernel/UsbTestbed.h"
#include "kernel/UsbfsHandler.h"
#include "tools/logger/LoggerToolRun.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <regex>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using Variables = std::vector<std::pair<std::string, std::string>>;

// The logger every tool run starts with (LoggerToolRun gives the simulator runs the same).
const Variables LoggerShape = {{"DEXTREL_SIM_CLOCK", "2011-12-25 09:05:07"},
                               {"DEXTREL_SIM_EVENTS", "2"},
                               {"DEXTREL_SIM_EVENT_SAMPLES", "100"}};

std::string Assignments(const Variables& variables) {
    std::string text;
    for (const auto& variable : variables) {
        text += variable.first + "='" + variable.second + "' ";
    }
    return text;
}

std::string Workspace(const char* name) {
    return HomePath(name);
}

// Only the workspace's name and the live journal's (named by the time and the process) may
// differ between two runs of the same command.
std::string Comparable(std::string output, const std::string& workspaceName) {
    for (std::size_t at; (at = output.find(workspaceName)) != std::string::npos;) {
        output.replace(at, workspaceName.size(), "WORKSPACE");
    }
    return std::regex_replace(output, std::regex("live-[0-9-]+\\.journal"), "live-N.journal");
}

class UmockdevToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetLogger();
        m_testbed = std::make_unique<UsbTestbed>();
    }
    void TearDown() override { m_testbed.reset(); }

    // The model made anew from the same variables a simulator run of the tool reads.
    void ResetLogger(const Variables& extra = {}) {
        if (m_testbed) {
            m_testbed->Handler().Forget();
        }
        Variables variables = LoggerShape;
        variables.insert(variables.end(), extra.begin(), extra.end());
        for (const auto& variable : variables) {
            setenv(variable.first.c_str(), variable.second.c_str(), 1);
        }
        SimulatedLogger::Configure(SimulatedLogger::OptionsFromEnvironment());
        for (const auto& variable : variables) {
            unsetenv(variable.first.c_str());
        }
        if (m_testbed) {
            m_testbed->PlugIn();
            m_testbed->Handler().SetFaults(KernelLogger::Faults());
        }
    }

    // A run that hangs is ended after a minute (exit status 124).
    ToolRun RunInTestbed(const std::string& arguments, ToolOutput output = ToolOutput::Both) {
        return RunTool(m_testbed->Environment() + "timeout 60 ", arguments, output);
    }

    std::unique_ptr<UsbTestbed> m_testbed;
};

struct CommandCase {
    const char* command;    // %s: the workspace
    Variables shape;        // beyond LoggerShape
    bool hostDated = false; // the workspace's recording is dated by the computer's clock
};

// A recording dated by the computer's clock bears the time of its run.
std::string WithoutHostDate(const std::string& workspace, bool hostDated) {
    return hostDated ? std::regex_replace(
                           workspace, std::regex("[0-9]{2}/[0-9]{2}/[0-9]{4} [0-9:]{8}"), "DATE")
                     : workspace;
}

// The same command against the same model: once on the simulated logger in place of libusb,
// once through the real libusb, umockdev's preload library and the testbed.
TEST_F(UmockdevToolTest, EveryCommandGivesTheSameOutputAndWorkspaceAsOnTheSimulator) {
    const CommandCase cases[] = {
        {"info", {}},
        {"status", {}},
        {"download -o '%s'", {}},
        {"dump -o '%s'", {}},
        // Samples at 1.5 s and 3 s: two seconds hold one, whatever the child's start costs.
        {"live --seconds 2 -o '%s'", {{"DEXTREL_SIM_RELOAD", "0xE800"}}, true},
        {"clear --yes", {}},
        {"set --period 2", {}},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.command);
        char simulated[512];
        char umockdev[512];
        std::snprintf(simulated, sizeof simulated, c.command, Workspace("sim.out").c_str());
        std::snprintf(umockdev, sizeof umockdev, c.command, Workspace("umockdev.out").c_str());
        std::remove(Workspace("sim.out").c_str());
        std::remove(Workspace("umockdev.out").c_str());
        const ToolRun onSimulator = RunTool(Assignments(c.shape), simulated);
        ResetLogger(c.shape);
        const ToolRun inTestbed = RunInTestbed(umockdev);
        EXPECT_EQ(inTestbed.status, onSimulator.status);
        EXPECT_EQ(Comparable(inTestbed.output, Workspace("umockdev.out")),
                  Comparable(onSimulator.output, Workspace("sim.out")));
        EXPECT_EQ(WithoutHostDate(ReadFile(Workspace("umockdev.out")), c.hostDated),
                  WithoutHostDate(ReadFile(Workspace("sim.out")), c.hostDated));
    }
}

TEST_F(UmockdevToolTest, ClearErasesTheRecordingsOfTheModel) {
    ASSERT_EQ(RunInTestbed("clear --yes").status, 0);
    const ToolRun info = RunInTestbed("info");
    EXPECT_NE(info.output.find("Recorded events: 0"), std::string::npos) << info.output;
}

// The node lacks write permission: libusb opens it read-only without a word and usbfs refuses
// every request (EPERM). Root may open any file, so as root the tool runs without the
// capability that lets it.
TEST_F(UmockdevToolTest, ANodeWithoutWritePermissionExitsFourNamingTheNodeAndTheRule) {
    m_testbed->SetWritable(false);
    const std::string withoutOverride = geteuid() == 0
                                            ? "setpriv --inh-caps=-dac_override,-dac_read_search "
                                              "--bounding-set=-dac_override,-dac_read_search "
                                            : "";
    for (const char* command : {"status", "info", "download -o x.vrx", "live --seconds 1",
                                "set --period 2", "clear --yes"}) {
        SCOPED_TRACE(command);
        const ToolRun run = RunToolScript(m_testbed->Environment(),
                                          withoutOverride + "\"$TOOL\" " + command + " 2>&1");
        EXPECT_EQ(run.status, 4) << run.output;
        EXPECT_NE(run.output.find(m_testbed->NodePath()), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("70-dextrel-vendrix.rules"), std::string::npos);
    }
}

// The device removed from the testbed: nothing is found, as on the simulator without a logger;
// put back, it is found under its next device number.
TEST_F(UmockdevToolTest, ALoggerRemovedFromTheTestbedIsNotFoundAndFoundAgainWhenBack) {
    const std::string before = m_testbed->NodePath();
    m_testbed->Unplug();
    for (const char* command : {"status", "info", "download -o x.vrx", "clear --yes"}) {
        SCOPED_TRACE(command);
        const ToolRun onSimulator = RunTool("DEXTREL_SIM_ABSENT=1 ", command);
        const ToolRun inTestbed = RunInTestbed(command);
        EXPECT_EQ(inTestbed.status, onSimulator.status);
        EXPECT_NE(inTestbed.status, 0);
        EXPECT_EQ(inTestbed.output, onSimulator.output);
    }
    m_testbed->PlugIn();
    EXPECT_NE(m_testbed->NodePath(), before);
    const ToolRun status = RunInTestbed("status");
    EXPECT_EQ(status.status, 0) << status.output;
}

struct FaultCase {
    const char* name;
    Variables model;           // the model's own faults (DEXTREL_SIM_*)
    const char* kernel;        // the same at the interposer (DEXTREL_KERNEL_*)
    KernelLogger::Faults wire; // and in the testbed's handler
    int status;                // without the fault the download succeeds
    int waitsMs = 0;           // a timeout comes only once the transfer's timeout has passed
};

KernelLogger::Faults ShortReplies(int request, int bytes) {
    KernelLogger::Faults faults;
    faults.shortRequest = request;
    faults.shortBytes = bytes;
    faults.shortAlways = true;
    return faults;
}

KernelLogger::Faults FailedWith(const char* error) {
    KernelLogger::Faults faults;
    faults.failErrno = error;
    return faults;
}

// A transfer that fails or comes back short: the same download in the testbed and on the C
// library interposer (libdextrel_kernel) ends the same way, with the same workspace or none.
TEST_F(UmockdevToolTest, TransferFaultsEndADownloadAsOnTheInterposer) {
    const FaultCase cases[] = {
        {"short memory reads", {}, "DEXTREL_KERNEL_SHORT=23:1:always", ShortReplies(23, 1), 1},
        {"memory reads one byte short",
         {},
         "DEXTREL_KERNEL_SHORT=23:127:always",
         ShortReplies(23, 127),
         1},
        {"a stalled header read (the first read of memory)",
         {{"DEXTREL_SIM_FAIL_REQUEST", "23"}},
         "DEXTREL_KERNEL_ERRNO=EPIPE",
         FailedWith("EPIPE"),
         1},
        {"memory reads failing with EPROTO",
         {{"DEXTREL_SIM_FAIL_REQUEST", "23:always"}},
         "DEXTREL_KERNEL_ERRNO=EPROTO",
         FailedWith("EPROTO"),
         1},
        {"a header read timing out",
         {{"DEXTREL_SIM_FAIL_REQUEST", "23"}},
         "DEXTREL_KERNEL_ERRNO=ETIMEDOUT",
         FailedWith("ETIMEDOUT"),
         1,
         1000},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::remove(Workspace("interposer.vrx").c_str());
        std::remove(Workspace("testbed.vrx").c_str());
        const ToolRun onInterposer = RunTool("LD_PRELOAD='" DEXTREL_KERNEL_LIBRARY "' " +
                                                 Assignments(c.model) + c.kernel + " ",
                                             "download -o '" + Workspace("interposer.vrx") + "'");
        ResetLogger(c.model);
        m_testbed->Handler().SetFaults(c.wire);
        const auto start = std::chrono::steady_clock::now();
        const ToolRun inTestbed = RunInTestbed("download -o '" + Workspace("testbed.vrx") + "'");
        EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now() - start)
                      .count(),
                  c.waitsMs);
        EXPECT_EQ(inTestbed.status, c.status) << inTestbed.output;
        EXPECT_EQ(onInterposer.status, c.status) << onInterposer.output;
        EXPECT_EQ(Comparable(inTestbed.output, Workspace("testbed.vrx")),
                  Comparable(onInterposer.output, Workspace("interposer.vrx")));
        EXPECT_EQ(ReadFile(Workspace("testbed.vrx")), ReadFile(Workspace("interposer.vrx")));
    }
}

struct UnplugCase {
    const char* command;    // %s: the workspace
    int transfersAtLeast;   // the command's transfers, when nothing goes wrong
    bool writesNothingHalf; // a failed run leaves no workspace
};

// The device leaves the testbed at the n-th control transfer, for every n until the command
// gets through: each run fails with exit status 1 and within the time limit.
TEST_F(UmockdevToolTest, AnUnplugAtEveryTransferFailsTheCommand) {
    const UnplugCase cases[] = {
        {"download -o '%s'", 6, true},
        {"set --period 2", 2, false},
        {"live --seconds 1 -o '%s'", 3, false},
    };
    const std::string path = Workspace("unplugged.vrx");
    for (const UnplugCase& c : cases) {
        char command[512];
        std::snprintf(command, sizeof command, c.command, path.c_str());
        int n = 1;
        for (; n < 200; ++n) {
            SCOPED_TRACE(std::string(c.command) + ", unplugged at transfer " + std::to_string(n));
            std::remove(path.c_str());
            ResetLogger();
            KernelLogger::Faults faults;
            faults.unplugAtTransfer = n;
            m_testbed->Handler().SetFaults(faults);
            const ToolRun run = RunInTestbed(command);
            if (run.status == 0) {
                break;
            }
            ASSERT_EQ(run.status, 1) << run.output;
            if (c.writesNothingHalf) {
                EXPECT_EQ(ReadFile(path), "");
            }
        }
        EXPECT_GE(n, c.transfersAtLeast + 1) << c.command;
        EXPECT_LT(n, 200) << c.command << " never got through";
    }
}

} // namespace
