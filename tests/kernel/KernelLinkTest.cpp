// The device link on the real libusb 0.1, with the logger emulated at the kernel boundary.
#include "KernelLogger.h"
#include "SimulatedLogger.h"
#include "app/AppSettings.h"
#include "device/DeviceTestSupport.h"
#include "device/link/LoggerProtocol.h"
#include "device/link/LoggerUsb.h"
#include "device/operations/HeaderReader.h"
#include "device/operations/MemoryDownload.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>

namespace {

namespace Sim = SimulatedLogger;
using namespace LoggerProtocol;

// Each test starts from the default simulated logger with no kernel faults, and must end with
// every device node it opened closed again.
class KernelLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        Sim::Configure(TestLoggerOptions());
        KernelLogger::SetFaults(KernelLogger::Faults());
    }
    void TearDown() override {
        KernelLogger::SetFaults(KernelLogger::Faults());
        EXPECT_EQ(Sim::GetCounters().openHandles, 0) << "a node was left open";
    }
    // Starts from default Faults, so a test sets only the fault it needs, and the result replaces
    // any earlier faults.
    static void SetFaults(const std::function<void(KernelLogger::Faults&)>& shape) {
        KernelLogger::Faults faults;
        shape(faults);
        KernelLogger::SetFaults(faults);
    }
    // Runs with default settings and a callback that does nothing. usb is not used here because
    // the download already holds its link.
    static MemoryDownload::Outcome Download(LoggerUsb& usb, MemoryDownload& download) {
        AppSettingsBlock settings;
        return download.Run(settings, [] {});
    }
};

TEST_F(KernelLinkTest, FindsTheLoggerOnABusNoKernelGivesAndReadsItsStatus) {
    LoggerUsb usb;
    // No FindDevice comes first, so GetStatus must find and open the logger by itself.
    ASSERT_NE(usb.GetStatus(), nullptr);
    EXPECT_EQ(usb.LastFault(), UsbFault::None);
    EXPECT_EQ(usb.NodePath(), KernelLogger::NodePath());
    EXPECT_EQ(usb.NodePath().rfind("/dev/bus/usb/065/", 0), 0u) << usb.NodePath();
}

TEST_F(KernelLinkTest, WithoutALoggerNothingIsFound) {
    KernelLogger::Unplug();
    LoggerUsb usb;
    EXPECT_FALSE(usb.FindDevice());
    EXPECT_EQ(usb.LastFault(), UsbFault::NotFound);
    // After a failed search, GetStatus also fails, keeps the fault NotFound and leaves no node
    // path.
    EXPECT_EQ(usb.GetStatus(), nullptr);
    EXPECT_EQ(usb.LastFault(), UsbFault::NotFound);
    EXPECT_EQ(usb.NodePath(), "");
}

// The search of a second link frees libusb's entry of the logger that left; the first link
// must not use it, and must reach the logger again at its new device number at its next poll.
TEST_F(KernelLinkTest, AnotherLinksSearchAcrossAReplugLeavesTheFirstLinkWorking) {
    LoggerUsb first;
    ASSERT_NE(first.GetStatus(), nullptr);
    const std::string before = first.NodePath();
    const int number = KernelLogger::DeviceNumber();
    KernelLogger::Unplug();
    LoggerUsb second;
    EXPECT_FALSE(second.FindDevice());
    KernelLogger::PlugIn();
    ASSERT_TRUE(second.FindDevice());
    EXPECT_NE(second.NodePath(), before);
    // Each plug-in gives the logger the next device number, so its node path changes.
    EXPECT_EQ(KernelLogger::DeviceNumber(), number + 1);
    EXPECT_NE(first.GetStatus(), nullptr);
    EXPECT_EQ(first.NodePath(), second.NodePath());
}

TEST_F(KernelLinkTest, AReplugBetweenTwoPollsIsFoundByTheNextPoll) {
    LoggerUsb usb;
    ASSERT_NE(usb.GetStatus(), nullptr);
    // Two rounds, so a second rediscovery by the same link is checked as well as the first.
    for (int replug = 1; replug <= 2; ++replug) {
        KernelLogger::Unplug();
        KernelLogger::PlugIn();
        EXPECT_NE(usb.GetStatus(), nullptr) << replug;
        EXPECT_EQ(usb.NodePath(), KernelLogger::NodePath()) << replug;
    }
}

TEST_F(KernelLinkTest, AnUnplugDuringAPollFailsItAndTheNextPollAfterTheReplugSucceeds) {
    LoggerUsb usb;
    ASSERT_NE(usb.GetStatus(), nullptr);
    // The GetStatus below makes the transfer during which the logger is unplugged.
    SetFaults([](KernelLogger::Faults& f) { f.unplugAtTransfer = 1; });
    EXPECT_EQ(usb.GetStatus(), nullptr);
    EXPECT_EQ(usb.LastFault(), UsbFault::Transfer);
    EXPECT_FALSE(usb.HasDevice()); // the dead handle made it forget the logger
    // Only PlugIn is needed, because the link no longer has a device and so searches again on its
    // next poll.
    KernelLogger::PlugIn();
    EXPECT_NE(usb.GetStatus(), nullptr);
}

TEST_F(KernelLinkTest, ANodeWithoutWritePermissionSaysSoAndNamesTheNode) {
    // Set before the link is made, so the search itself meets the read-only node.
    SetFaults([](KernelLogger::Faults& f) { f.readOnly = true; });
    LoggerUsb usb;
    EXPECT_EQ(usb.GetStatus(), nullptr);
    EXPECT_EQ(usb.LastFault(), UsbFault::NoAccess);
    EXPECT_EQ(usb.NodePath(), KernelLogger::NodePath());
    EXPECT_NE(usb.NodePath(), "");
    // Later calls keep failing with NoAccess rather than some other fault.
    EXPECT_EQ(usb.ReadLive(), nullptr);
    EXPECT_EQ(usb.LastFault(), UsbFault::NoAccess);
    EXPECT_FALSE(usb.SetLogging(1));
    EXPECT_EQ(usb.LastFault(), UsbFault::NoAccess);
}

// A reply shorter than asked fails the read, whatever read it is; once only, the recovery step
// of the recovered requests gets the whole reply.
TEST_F(KernelLinkTest, AShortReplyFailsEachKindOfRead) {
    struct Case {
        const char* what;
        int request;
        std::function<bool(LoggerUsb&)> read;
        bool recoveredWhenOnce;
    };
    // The target of the memory case: 300 bytes are asked for and the reply is 1 byte.
    unsigned char memory[300];
    const Case cases[] = {
        {"status", GetStatus, [](LoggerUsb& u) { return u.GetStatus() != nullptr; }, true},
        {"clock", ReadClock, [](LoggerUsb& u) { return u.ReadClock() != nullptr; }, true},
        {"firmware", GetFirmwareVersion,
         [](LoggerUsb& u) { return u.GetFirmwareVersion() != nullptr; }, true},
        {"header", ReadMemory, [](LoggerUsb& u) { return HeaderReader::Read(u).ok; }, false},
        {"memory", ReadMemory,
         [&memory](LoggerUsb& u) { return u.ReadMemory(0, sizeof memory, memory); }, false},
    };
    for (const Case& c : cases) {
        // always makes every try of the request short, once only the first try. So the control
        // reads succeed on their retry while the header and memory reads still fail.
        for (bool always : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (always ? " always" : " once"));
            SetFaults([&](KernelLogger::Faults& f) {
                f.shortRequest = c.request;
                f.shortBytes = 1;
                f.shortAlways = always;
            });
            LoggerUsb usb;
            const bool ok = c.read(usb);
            EXPECT_EQ(ok, !always && c.recoveredWhenOnce);
            if (!ok) {
                EXPECT_EQ(usb.LastFault(), UsbFault::Transfer);
            }
        }
    }
}

TEST_F(KernelLinkTest, AFailingRequestFailsWithEachErrnoAndATimeoutTakesItsTime) {
    for (const char* error : {"EPIPE", "EPROTO", "ETIMEDOUT"}) {
        SCOPED_TRACE(error);
        // Reconfigured each round so the failing request from the previous errno does not linger.
        Sim::Configure(TestLoggerOptions());
        SetFaults([error](KernelLogger::Faults& f) { f.failErrno = error; });
        Sim::FailRequest(GetStatus, true);
        LoggerUsb usb;
        ASSERT_TRUE(usb.FindDevice());
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(usb.GetStatus(), nullptr);
        const auto waited = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(usb.LastFault(), UsbFault::Transfer);
        EXPECT_TRUE(usb.HasDevice()); // the logger answered: it is still there
        if (std::string(error) == "ETIMEDOUT") {
            // Two tries of 500 ms each: the request and its retry after the recovery step.
            EXPECT_GE(waited, std::chrono::milliseconds(1000));
        }
        // With the failure cleared, the same link answers again without a new search.
        Sim::ClearFaults();
        EXPECT_NE(usb.GetStatus(), nullptr);
    }
}

// A download with the logger unplugged at each of its transfers fails, keeps nothing, leaves no
// node open, and the next download after the re-plug reads everything.
TEST_F(KernelLinkTest, AnUnplugAtEveryTransferOfADownloadFailsItCleanly) {
    int transfers = 0;
    {
        LoggerUsb usb;
        ASSERT_TRUE(usb.FindDevice());
        KernelLogger::SetFaults(KernelLogger::Faults());
        MemoryDownload download(usb);
        ASSERT_EQ(Download(usb, download), MemoryDownload::Outcome::Done);
        ASSERT_EQ(download.Records().size(), 2u);
        // The number of kernel transfers in one whole download. Each transfer in turn becomes the
        // unplug point below.
        transfers = KernelLogger::Transfers();
    }
    ASSERT_GT(transfers, 3);
    for (int n = 1; n <= transfers; ++n) {
        SCOPED_TRACE("unplugged at transfer " + std::to_string(n));
        // A fresh simulated logger each round, so every round downloads the same two records.
        Sim::Configure(TestLoggerOptions());
        LoggerUsb usb;
        ASSERT_TRUE(usb.FindDevice());
        SetFaults([n](KernelLogger::Faults& f) { f.unplugAtTransfer = n; });
        MemoryDownload download(usb);
        EXPECT_NE(Download(usb, download), MemoryDownload::Outcome::Done);
        EXPECT_TRUE(download.Records().empty());
        EXPECT_EQ(Sim::GetCounters().openHandles, 0);
        KernelLogger::PlugIn();
        // A new MemoryDownload on the same link after the re-plug must read both records.
        MemoryDownload again(usb);
        EXPECT_EQ(Download(usb, again), MemoryDownload::Outcome::Done);
        EXPECT_EQ(again.Records().size(), 2u);
    }
}

TEST_F(KernelLinkTest, ErasedAndScrambledTablesAreDamage) {
    // Both corruptToc values must be reported as TableDamaged, with no records kept.
    for (int corrupt : {1, 2}) {
        Sim::Options options = TestLoggerOptions();
        options.corruptToc = corrupt;
        Sim::Configure(options);
        LoggerUsb usb;
        MemoryDownload download(usb);
        EXPECT_EQ(Download(usb, download), MemoryDownload::Outcome::TableDamaged) << corrupt;
        EXPECT_TRUE(download.Records().empty());
    }
}

} // namespace
