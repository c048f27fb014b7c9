/*
 * Drives the device window's status tick against the simulated logger and checks the battery
 * gauge, the memory gauge and the memory text with the logger present, absent and plugged back.
 * The fixture paints a gauge into an off-screen bitmap, so the battery test compares painted
 * pixels and not only the gauge's fields. The clear test answers the confirmation through
 * wxTEST_DIALOG, so each Clear() needs exactly one expected message box.
 */
#include "device/DeviceWindowFixture.h"
#include "device/operations/DeviceTexts.h"
#include "mainframe/CommandIds.h"
#include "support/CapturedLog.h"
#include "support/GuiTestSupport.h"
#include "widgets/LevelGauge.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/stattext.h>

// Status ticks on the gauges and the memory text, with and without a logger, and the memory
// clear with its confirmation.
namespace {

namespace Sim = SimulatedLogger;

// Background expected just right of the bar once a status reply has arrived.
const wxColour kLight(236, 233, 216);

class StatusWindowTest : public DeviceWindowFixture {
protected:
    // Renders the gauge through its own Paint into a 24-bit bitmap of its client size. The DC
    // gives the bitmap back before it is returned, so the pixels can be read.
    wxBitmap Painted(const LevelGauge& gauge) {
        const wxSize size = gauge.GetClientSize();
        wxBitmap bitmap(size.x, size.y, 24);
        wxMemoryDC dc(bitmap);
        gauge.Paint(dc, size);
        dc.SelectObject(wxNullBitmap);
        return bitmap;
    }
    void Clear() { Command(ID_CLEAR_MEMORY, wxEVT_BUTTON); }
    // The exact box Clear must raise: text, caption and buttons all have to match, with Cancel as
    // the default.
    static MessageAnswer ClearQuestion(int answer) {
        return MessageAnswer(answer, DeviceTexts::ClearQuestion(), DeviceTexts::ClearCaption(),
                             wxOK | wxCANCEL | wxCANCEL_DEFAULT);
    }
};

TEST_F(StatusWindowTest, BatteryBarShowsItsLevelColourOnTheLightBackground) {
    // Each expected value is three times the reading (117 gives 351, 58 gives 174); the colour
    // changes between 117 and 116 and again by 58.
    struct {
        std::uint16_t battery;
        int value;
        wxColour bar;
    } cases[] = {
        {117, 351, wxColour(0, 255, 0)},
        {116, 348, wxColour(240, 160, 0)},
        {58, 174, wxColour(255, 0, 0)},
        {0, 0, wxColour(255, 0, 0)},
    };
    // Before the first status reply the battery gauge is empty and dark.
    Start();
    // Stopped so that only the explicit StatusTick calls below update the gauges.
    Frame().m_statusTimer.Stop();
    LevelGauge* battery = Frame().m_batteryGauge;
    EXPECT_EQ(battery->GetBackgroundColour(), wxColour(50, 50, 50));
    EXPECT_EQ(battery->GetValue(), 0);
    for (const auto& c : cases) {
        Sim::Options options = TestLoggerOptions();
        options.battery = c.battery;
        Sim::Configure(options);
        StatusTick();
        EXPECT_EQ(battery->GetValue(), c.value);
        EXPECT_EQ(battery->GetBarColour(), c.bar);
        const wxBitmap bitmap = Painted(*battery);
        const int bar = battery->BarWidth(bitmap.GetWidth());
        const int middle = bitmap.GetHeight() / 2;
        // Battery 0 paints a zero-width bar, so only the background check one pixel further right
        // applies.
        if (bar > 0) {
            EXPECT_EQ(PixelAt(bitmap, bar, middle), c.bar) << c.battery;
        }
        EXPECT_EQ(PixelAt(bitmap, bar + 1, middle), kLight) << c.battery;
    }
    EXPECT_EQ(battery->GetSize().y, Frame().m_memoryGauge->GetSize().y);
}

TEST_F(StatusWindowTest, MemoryGaugeAndTextFollowTheLoggersMemory) {
    StartOnLogger();
    // Two events of 100 samples end at 641 (0x281), 200 samples at 1 s.
    EXPECT_EQ(Frame().m_memoryGauge->GetValue(), 696);
    EXPECT_EQ(Frame().m_resourceText->GetLabel(), "00:03Memorie jurnal disponibila (minute)");

    Sim::Options options = TestLoggerOptions();
    options.events = 10;
    options.eventSamples = 4360;
    Sim::Configure(options);
    StatusTick();
    EXPECT_EQ(Frame().m_memoryGauge->GetValue(), 1);
    EXPECT_EQ(Frame().m_resourceText->GetLabel(), "12:07Memorie jurnal disponibila (ore)");
}

TEST_F(StatusWindowTest, WithoutALoggerEveryTickBlanksTheTextAndZeroesTheGauges) {
    StartOnLogger();
    // Two rounds: every unplugged tick must blank the text and zero both gauges, and every plugged
    // tick must bring the battery back to 351.
    for (int tick = 0; tick < 2; ++tick) {
        Sim::Unplug();
        StatusTick();
        EXPECT_EQ(Frame().m_resourceText->GetLabel(), " ");
        EXPECT_EQ(Frame().m_batteryGauge->GetValue(), 0);
        EXPECT_EQ(Frame().m_memoryGauge->GetValue(), 0);
        Sim::PlugIn();
        StatusTick();
        EXPECT_EQ(Frame().m_batteryGauge->GetValue(), 351);
    }
}

TEST_F(StatusWindowTest, ClearErasesOnlyAfterOk) {
    StartOnLogger();
    AddSavedRecording("Memorie 1");
    wxTEST_DIALOG(Clear(), ClearQuestion(wxID_CANCEL));
    // Cancel sends no request 13. OK sends exactly one.
    EXPECT_EQ(Requests(13), 0);

    wxTEST_DIALOG(Clear(), ClearQuestion(wxID_OK));
    EXPECT_EQ(Requests(13), 1);
    StatusTick();
    EXPECT_EQ(Frame().m_memoryGauge->GetValue(), 699); // only the header is left
    EXPECT_EQ(Frame().m_recordings.size(), 1u);        // the program's records stay

    CapturedLog log;
    // With request 13 made to fail, OK logs the USB error instead of clearing.
    Sim::FailRequest(13, true);
    wxTEST_DIALOG(Clear(), ClearQuestion(wxID_OK));
    EXPECT_EQ(log.errors, "Conexiune USB esuata\n");
}

} // namespace
