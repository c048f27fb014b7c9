// The main window on the real libusb 0.1, with the logger emulated at the kernel boundary.
#include "KernelLogger.h"
#include "device/DeviceWindowFixture.h"
#include "device/settings/SettingsDialog.h"
#include "mainframe/CommandIds.h"
#include "support/CapturedLog.h"
#include "widgets/LevelGauge.h"

#include <functional>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/stattext.h>
#include <wx/testing.h>

namespace {

namespace Sim = SimulatedLogger;

// Runs something while the settings dialog is open over the main window, then closes it.
class WhileSettingsOpen : public wxExpectModalBase<SettingsDialog, WhileSettingsOpen> {
public:
    explicit WhileSettingsOpen(std::function<void()> action) : m_action(std::move(action)) {}

protected:
    int OnInvoked(SettingsDialog*) const override {
        m_action();
        return wxID_CANCEL;
    }

private:
    std::function<void()> m_action;
};

class KernelWindowTest : public DeviceWindowFixture {
protected:
    void SetUp() override {
        DeviceWindowFixture::SetUp();
        KernelLogger::SetFaults(KernelLogger::Faults());
    }
    void ExpectGaugesEmpty() {
        EXPECT_EQ(Frame().m_batteryGauge->GetValue(), 0);
        EXPECT_EQ(Frame().m_memoryGauge->GetValue(), 0);
        EXPECT_EQ(Frame().m_resourceText->GetLabel(), " ");
    }
};

// The settings dialog's own link searches the buses while the logger is away, which frees
// libusb's entry of it; the main window's next poll must neither use that entry nor fail to
// find the logger once it is back under its new device number.
TEST_F(KernelWindowTest, UnpluggedWithSettingsOpenThePollFindsNothingAndTheReplugIsFoundByOnePoll) {
    StartOnLogger();
    EXPECT_EQ(Frame().m_batteryGauge->GetValue(), 351);
    const int number = KernelLogger::DeviceNumber();
    CapturedLog log;
    KernelLogger::Unplug();
    wxTEST_DIALOG(Command(ID_DEVICE_SETTINGS, wxEVT_BUTTON), WhileSettingsOpen([this] {
                      StatusTick();
                      ExpectGaugesEmpty();
                  }));
    wxTheApp->ProcessIdle();
    StatusTick();
    ExpectGaugesEmpty();
    KernelLogger::PlugIn();
    wxTEST_DIALOG(Command(ID_DEVICE_SETTINGS, wxEVT_BUTTON), WhileSettingsOpen([] {}));
    StatusTick();
    EXPECT_EQ(Frame().m_batteryGauge->GetValue(), 351);
    EXPECT_EQ(KernelLogger::DeviceNumber(), number + 1);
}

TEST_F(KernelWindowTest, AReplugBetweenPollsIsFoundByTheNextPoll) {
    StartOnLogger();
    for (int replug = 1; replug <= 2; ++replug) {
        KernelLogger::Unplug();
        KernelLogger::PlugIn();
        StatusTick();
        EXPECT_EQ(Frame().m_batteryGauge->GetValue(), 351) << replug;
    }
}

TEST_F(KernelWindowTest, AClearRefusedForPermissionSaysTheLoggerIsAttachedWithoutAccess) {
    StartOnLogger();
    KernelLogger::Faults faults;
    faults.readOnly = true;
    KernelLogger::SetFaults(faults);
    CapturedLog log;
    StatusTick();
    ExpectGaugesEmpty();
    wxTEST_DIALOG(Command(ID_CLEAR_MEMORY, wxEVT_BUTTON), wxExpectModal<wxMessageDialog>(wxID_OK));
    EXPECT_NE(log.errors.find("Conexiune USB esuata\n"), wxString::npos) << log.errors;
    EXPECT_NE(log.errors.find("nu aveti drept de acces"), wxString::npos) << log.errors;
}

} // namespace
