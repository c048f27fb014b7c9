// dextrel-logger status: battery and memory as the program's gauges show them.
#include "LoggerCommand.h"
#include "ToolSupport.h"

#include "device/link/LoggerUsb.h"
#include "device/link/StatusBlock.h"
#include "device/operations/StatusReadout.h"

#include "files/JsonWriter.h"

#include <cstdio>
#include <string>

using namespace ToolSupport;

namespace {

// Gives the share of memory in use as a percentage: the memory pointer over
// StatusReadout::kMemoryTop, times 100. Multiplying by 100.0 first makes the whole division
// floating point, so a pointer at half of kMemoryTop yields 50.0 rather than a truncated integer.
double MemoryPercent(const StatusBlock& status) {
    return 100.0 * status.memoryPointer / StatusReadout::kMemoryTop;
}

// Only Green and Orange get their own names. Red, and any value outside the enum, falls to "red".
const char* LevelName(StatusReadout::BatteryLevel level) {
    switch (level) {
    case StatusReadout::BatteryLevel::Green:
        return "green";
    case StatusReadout::BatteryLevel::Orange:
        return "orange";
    default:
        return "red";
    }
}

// Shows the raw battery reading next to its gauge value. The memory pointer is printed as at least
// six zero-padded hex digits.
void PrintText(const StatusBlock& status, const StatusReadout& readout) {
    const int range = StatusReadout::kGaugeRange;
    std::printf("Battery: %u (gauge %d of %d, %s)\n", status.battery, readout.batteryValue, range,
                LevelName(readout.batteryLevel));
    std::printf("Memory: pointer 0x%06X, %.1f%% in use (gauge %d of %d)\n", status.memoryPointer,
                MemoryPercent(status), readout.memoryGauge, range);
    // The recording time is converted to UTF-8 bytes, because printf needs a plain char pointer.
    std::printf("Recording time: %s\n", readout.recordingTime.utf8_str().data());
}

// Opens and closes every object in strict nesting order. Text is read only after the outer object
// is closed, so the output is one complete JSON object.
void PrintJson(const StatusBlock& status, const StatusReadout& readout) {
    JsonWriter json;
    json.BeginObject();
    json.BeginObject("battery");
    json.Integer("reading", status.battery);
    json.Integer("gauge", readout.batteryValue);
    json.Integer("gauge_range", StatusReadout::kGaugeRange);
    json.String("level", LevelName(readout.batteryLevel));
    json.EndObject();
    json.BeginObject("memory");
    json.Integer("pointer", status.memoryPointer);
    // One decimal place, matching the %.1f in the text output.
    json.Number("in_use_percent", MemoryPercent(status), 1);
    json.Integer("gauge", readout.memoryGauge);
    json.Integer("gauge_range", StatusReadout::kGaugeRange);
    json.EndObject();
    json.BeginObject("recording_time");
    json.String("text", std::string(readout.recordingTime.utf8_str().data()));
    // The seconds are computed again from the pointer and the sample reload, not parsed from the
    // recording-time text.
    json.Integer("seconds",
                 StatusReadout::RecordingSeconds(status.memoryPointer, status.sampleReload));
    json.EndObject();
    json.EndObject();
    std::printf("%s\n", json.Text().c_str());
}

// Accepts either no arguments or exactly "--json". "--json --json" has a size of 2, so asJson is
// false and the call is rejected, naming the last argument.
int RunStatus(const Arguments& arguments) {
    const bool asJson = arguments.size() == 1 && arguments[0] == "--json";
    if (!arguments.empty() && !asJson) {
        return UsageError(StatusCommand, "status takes only --json, not " + arguments.back());
    }
    LoggerUsb usb;
    if (const int found = FindLogger(usb); found != ExitOk) {
        return found;
    }
    // GetStatus is called only after FindLogger has succeeded on this same usb object.
    const unsigned char* reply = usb.GetStatus();
    if (reply == nullptr) {
        return FailOnLogger(usb, "reading the status failed");
    }
    // The block is decoded once and the readout is derived from it, so the text and JSON printers
    // report the same figures.
    const StatusBlock status = StatusBlock::Decode(reply);
    const StatusReadout readout = StatusReadout::FromBlock(status);
    if (asJson) {
        PrintJson(status, readout);
    } else {
        PrintText(status, readout);
    }
    return ExitOk;
}

} // namespace

// The synopsis and details are what PrintCommandHelp prints. The details end with a newline
// because ExitStatusHelp follows them directly.
const LoggerCommand StatusCommand = {
    "status", "[--json]", "prints the battery, the memory in use and the recording time",
    "Prints the battery reading with the battery gauge's value and colour, the memory in\n"
    "use with the memory gauge's value, and the recording-time text the program shows.\n"
    "  --json  the same figures as one JSON object (the recording time also in seconds)\n",
    RunStatus};
