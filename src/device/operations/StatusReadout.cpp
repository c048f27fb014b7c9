/*
 * Turns one status block from the logger into what the main window displays: how long the stored
 * samples last, as caption text, how much memory is still free, and the battery reading as a gauge
 * value and a colour level. FromBlock combines the other helpers into one readout. Each helper
 * depends only on its arguments, so the window can also call them on their own.
 */
#include "device/operations/StatusReadout.h"

#include "device/link/LoggerConversions.h"
#include "device/link/LoggerProtocol.h"
#include "device/link/StatusBlock.h"

namespace {

const int kSecondsPerDay = 86400;
const int kOrangeFrom = 350; // at or below: orange
const int kRedFrom = 175;    // at or below: red

} // namespace

long StatusReadout::RecordingSeconds(std::uint32_t memoryPointer, std::uint16_t sampleReload) {
    // Bytes used divided by the size of one sample, kept in double so a part-filled sample still
    // adds to the time.
    const double samples = memoryPointer / static_cast<double>(LoggerProtocol::SampleSize);
    const double periodMs = LoggerConversions::UnroundedSamplePeriodMs(sampleReload);
    // Truncated toward zero, so the text never claims more time than the memory holds.
    return static_cast<long>(samples * periodMs / 1000.0);
}

wxString StatusReadout::RecordingTimeText(std::uint32_t memoryPointer, std::uint16_t sampleReload) {
    const long seconds = RecordingSeconds(memoryPointer, sampleReload);
    const long days = seconds / kSecondsPerDay;
    // Seconds are dropped from the text. For example, 90061 s gives 1 day, hour 1 and minute 1,
    // shown as "1 Days, 01:01" followed by the caption.
    const long hours = seconds % kSecondsPerDay / 3600;
    const long minutes = seconds % 3600 / 60;
    const wxString clock = wxString::Format("%02ld:%02ld", hours, minutes);
    if (days >= 1) {
        return wxString::Format("%ld Days, ", days) + clock + "Memorie jurnal disponibila (minute)";
    }
    if (hours >= 1) {
        return clock + "Memorie jurnal disponibila (ore)";
    }
    return clock + "Memorie jurnal disponibila (minute)";
}

int StatusReadout::MemoryGauge(std::uint32_t memoryPointer) {
    if (memoryPointer > kMemoryTop) {
        return 0;
    }
    // Free space scaled to 0..kGaugeRange: a pointer of 0 gives 700, and a pointer at kMemoryTop
    // gives 0.
    return static_cast<int>(static_cast<double>(kGaugeRange) * (kMemoryTop - memoryPointer) /
                            kMemoryTop);
}

StatusReadout::BatteryLevel StatusReadout::LevelOf(int batteryValue) {
    // The bands are 0..175 red, 176..350 orange and above 350 green; a battery reading of 100
    // gives 300, which is orange.
    if (batteryValue <= kRedFrom) {
        return BatteryLevel::Red;
    }
    if (batteryValue <= kOrangeFrom) {
        return BatteryLevel::Orange;
    }
    return BatteryLevel::Green;
}

StatusReadout StatusReadout::FromBlock(const StatusBlock& status) {
    StatusReadout readout;
    readout.present = true;
    readout.recordingTime = RecordingTimeText(status.memoryPointer, status.sampleReload);
    readout.memoryGauge = MemoryGauge(status.memoryPointer);
    readout.batteryValue = 3 * status.battery;
    readout.batteryGauge = readout.batteryValue < kGaugeRange ? readout.batteryValue : kGaugeRange;
    readout.batteryLevel = LevelOf(readout.batteryValue);
    return readout;
}
