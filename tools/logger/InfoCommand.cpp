// dextrel-logger info: the firmware word, the settings header, the clock and the status.
#include "LoggerCommand.h"
#include "ToolSupport.h"

#include "device/link/ClockRegisters.h"
#include "device/link/LoggerConversions.h"
#include "device/link/LoggerHeader.h"
#include "device/link/LoggerProtocol.h"
#include "device/link/LoggerUsb.h"
#include "device/link/StatusBlock.h"
#include "device/operations/HeaderReader.h"

#include "files/JsonWriter.h"

#include <cstdio>

using namespace ToolSupport;

namespace {

// Maps the long header's flow unit code to a name; any code other than 1, 2, 4 and 8 reads "not
// dictated".
const char* FlowUnitName(std::uint8_t code) {
    switch (code) {
    case 1:
        return "l/min";
    case 2:
        return "l/s";
    case 4:
        return "m3/h";
    case 8:
        return "US gal/min";
    default:
        return "not dictated";
    }
}

void PrintHeader(const LoggerHeader& h) {
    // The sample period in tenths converts the start and stop delays from samples to seconds.
    const int tenths = LoggerConversions::SamplePeriodTenths(h.sampleReload);
    // Thresholds are labelled by the metric flag: l/min for litres, G/min otherwise.
    const char* flowUnit = h.IsMetric() ? "l/min" : "G/min";
    std::printf("Settings header (%d bytes):\n",
                h.longForm ? LoggerProtocol::LongHeaderSize : LoggerProtocol::ShortHeaderSize);
    std::printf("  Sample period: %d ms (reload 0x%04X)\n", h.SamplePeriodMs(), h.sampleReload);
    std::printf("  Recorded events: %u\n", h.fileCount);
    std::printf("  State: 0x%02X (flows in %s, automatic logging %s)\n", h.state,
                h.IsMetric() ? "litres" : "US gallons", h.AutoLogEnabled() ? "on" : "off");
    std::printf("  Automatic start: above %u %s for %u samples (%d s)\n", h.flowOnThreshold,
                flowUnit, h.flowOnDelay,
                LoggerConversions::DelaySamplesToSeconds(h.flowOnDelay, tenths));
    std::printf("  Automatic stop: below %u %s for %u samples (%d s)\n", h.flowOffThreshold,
                flowUnit, h.flowOffDelay,
                LoggerConversions::DelaySamplesToSeconds(h.flowOffDelay, tenths));
    // The fine byte counts hundredths and may exceed 99, so the divisor is summed, not spliced.
    const double countsPerPsi = h.pressureScale + h.pressureScaleFine / 100.0;
    // With a scale of 12 and a fine byte of 150, this prints 12 + 1.50 = 13.50 counts per psi.
    std::printf("  Pressure calibration: zero %u counts, %.2f counts per psi\n", h.pressureZero,
                countsPerPsi);
    std::printf("  Pressure unit: %s (%u)\n", PressureUnitName(h.pressureUnit), h.pressureUnit);
    std::printf("  Median filter %u, flow clamp %u, display alternation %u, volume range %u\n",
                h.filterMedian, h.flowClamp, h.displayAlternation, h.volumeRange);
    // Serial number, manufacture date and model exist only in the long form; a short header prints
    // none of them.
    if (h.longForm) {
        std::printf("  Serial number: %u\n", h.serialNumber);
        // The date bytes are printed in hexadecimal so that each BCD byte shows its two decimal
        // digits; the year gets "20" in front.
        std::printf("  Manufacture date: %02x/%02x/20%02x\n", h.manufactureDate[0],
                    h.manufactureDate[1], h.manufactureDate[2]);
        std::printf("  Model code: %u, flow unit code %u (%s)\n", h.modelCode, h.flowUnitCode,
                    h.DictatesFlowUnit() ? FlowUnitName(h.flowUnitCode) : "not dictated");
    }
}

void PrintClock(const ClockRegisters& c) {
    // The year byte is BCD like the others: printed in hexadecimal after the century.
    std::printf("Clock: %02x/%02x/20%02x %02x:%02x:%02x (weekday %x)\n", c.Day(), c.Month(),
                c.Year(), c.Hours(), c.Minutes(), c.Seconds(), c.Weekday());
}

void PrintStatus(const StatusBlock& s) {
    // The pointer is shown as a share of TocTop: a pointer at half of TocTop prints 50.0%.
    const double usedPercent = 100.0 * s.memoryPointer / LoggerProtocol::TocTop;
    std::printf("Status:\n");
    // The gauge is three times the raw battery value; both are printed.
    std::printf("  Battery: %u (gauge %u)\n", s.battery, 3u * s.battery);
    std::printf("  Memory pointer: 0x%06X (%.1f%% of the memory)\n", s.memoryPointer, usedPercent);
    std::printf("  Sample reload: 0x%04X (%d ms)\n", s.sampleReload,
                LoggerConversions::SamplePeriodMs(s.sampleReload));
}

// A BCD byte as its number; -1 when a digit is not decimal.
int FromBcd(unsigned value) {
    // 0x47 gives 4 * 10 + 7 = 47; 0x4A gives -1 because its low digit is not decimal.
    const unsigned high = value >> 4, low = value & 0x0F;
    return high > 9 || low > 9 ? -1 : static_cast<int>(high * 10 + low);
}

// A byte that is not valid BCD becomes null instead of a wrong number; the offset is added only to
// a valid number, which is how the year gets its 2000.
void BcdMember(JsonWriter& json, const char* key, unsigned value, int offset = 0) {
    const int number = FromBcd(value);
    if (number < 0) {
        json.Null(key);
    } else {
        json.Integer(key, number + offset);
    }
}

// Shared by the automatic start and stop, with the same delay conversion the text output uses.
void AutomaticJson(JsonWriter& json, const char* key, unsigned threshold, const char* flowUnit,
                   unsigned samples, int tenths) {
    json.BeginObject(key);
    json.Integer("flow", threshold);
    json.String("flow_unit", flowUnit);
    json.Integer("samples", samples);
    json.Integer("seconds", LoggerConversions::DelaySamplesToSeconds(samples, tenths));
    json.EndObject();
}

void HeaderJson(JsonWriter& json, const LoggerHeader& h) {
    const int tenths = LoggerConversions::SamplePeriodTenths(h.sampleReload);
    const char* flowUnit = h.IsMetric() ? "l/min" : "G/min";
    json.BeginObject("header");
    // The JSON carries the same figures as PrintHeader, with the raw reload and state as numbers.
    json.Integer("size_bytes",
                 h.longForm ? LoggerProtocol::LongHeaderSize : LoggerProtocol::ShortHeaderSize);
    json.Integer("sample_period_ms", h.SamplePeriodMs());
    json.Integer("sample_reload", h.sampleReload);
    json.Integer("recorded_events", h.fileCount);
    json.Integer("state", h.state);
    json.String("volume_unit", h.IsMetric() ? "litres" : "US gallons");
    json.Bool("automatic_logging", h.AutoLogEnabled());
    AutomaticJson(json, "automatic_start", h.flowOnThreshold, flowUnit, h.flowOnDelay, tenths);
    AutomaticJson(json, "automatic_stop", h.flowOffThreshold, flowUnit, h.flowOffDelay, tenths);
    json.BeginObject("pressure_calibration");
    json.Integer("zero_counts", h.pressureZero);
    // The same summed calibration as the text, with two decimals.
    json.Number("counts_per_psi", h.pressureScale + h.pressureScaleFine / 100.0, 2);
    json.EndObject();
    json.String("pressure_unit", PressureUnitName(h.pressureUnit));
    json.Integer("pressure_unit_code", h.pressureUnit);
    json.Integer("median_filter", h.filterMedian);
    json.Integer("flow_clamp", h.flowClamp);
    json.Integer("display_alternation", h.displayAlternation);
    json.Integer("volume_range", h.volumeRange);
    // For a short header the long-form keys are left out entirely, not written as null.
    if (h.longForm) {
        json.Integer("serial_number", h.serialNumber);
        json.BeginObject("manufacture_date");
        BcdMember(json, "day", h.manufactureDate[0]);
        BcdMember(json, "month", h.manufactureDate[1]);
        BcdMember(json, "year", h.manufactureDate[2], 2000);
        json.EndObject();
        json.Integer("model_code", h.modelCode);
        json.Integer("flow_unit_code", h.flowUnitCode);
        // dictated_flow_unit is null when nothing is dictated, while flow_unit_code is still
        // given.
        if (h.DictatesFlowUnit()) {
            json.String("dictated_flow_unit", FlowUnitName(h.flowUnitCode));
        } else {
            json.Null("dictated_flow_unit");
        }
    }
    json.EndObject();
}

void ClockJson(JsonWriter& json, const ClockRegisters& c) {
    json.BeginObject("clock");
    // Each clock field is decoded on its own, so one bad BCD byte nulls only that field.
    BcdMember(json, "day", c.Day());
    BcdMember(json, "month", c.Month());
    BcdMember(json, "year", c.Year(), 2000);
    BcdMember(json, "hour", c.Hours());
    BcdMember(json, "minute", c.Minutes());
    BcdMember(json, "second", c.Seconds());
    BcdMember(json, "weekday", c.Weekday());
    json.EndObject();
}

void StatusJson(JsonWriter& json, const StatusBlock& s) {
    json.BeginObject("status");
    json.Integer("battery", s.battery);
    json.Integer("battery_gauge", 3 * s.battery);
    json.Integer("memory_pointer", s.memoryPointer);
    // The same share of TocTop as the text, with one decimal.
    json.Number("memory_used_percent", 100.0 * s.memoryPointer / LoggerProtocol::TocTop, 1);
    json.Integer("sample_reload", s.sampleReload);
    json.Integer("sample_period_ms", LoggerConversions::SamplePeriodMs(s.sampleReload));
    json.EndObject();
}

void PrintJson(const HeaderRead& read, const ClockRegisters& clock, const StatusBlock& status) {
    char id[16];
    // The USB ids as two four-digit lowercase hexadecimal numbers joined by a colon.
    std::snprintf(id, sizeof id, "%04x:%04x", LoggerProtocol::VendorId, LoggerProtocol::ProductId);
    JsonWriter json;
    json.BeginObject();
    json.String("usb_id", id);
    json.Integer("firmware_word", read.firmwareWord);
    HeaderJson(json, read.header);
    ClockJson(json, clock);
    StatusJson(json, status);
    json.EndObject();
    // The JSON text is followed by a newline.
    std::printf("%s\n", json.Text().c_str());
}

int RunInfo(const Arguments& arguments) {
    // --json is accepted only as the single argument; anything else is named in the error.
    const bool asJson = arguments.size() == 1 && arguments[0] == "--json";
    if (!arguments.empty() && !asJson) {
        return UsageError(InfoCommand, "info takes only --json, not " + arguments.back());
    }
    LoggerUsb usb;
    if (const int found = FindLogger(usb); found != ExitOk) {
        return found;
    }
    // Header, clock and status are read in this order, and each failure returns before anything is
    // printed, so no partial report appears.
    const HeaderRead read = HeaderReader::Read(usb);
    if (!read.ok) {
        return FailOnLogger(usb, "reading the settings header failed");
    }
    const unsigned char* clockReply = usb.ReadClock();
    if (clockReply == nullptr) {
        return FailOnLogger(usb, "reading the clock failed");
    }
    const ClockRegisters clock = ClockRegisters::Decode(clockReply);
    const unsigned char* statusReply = usb.GetStatus();
    if (statusReply == nullptr) {
        return FailOnLogger(usb, "reading the status failed");
    }
    const StatusBlock status = StatusBlock::Decode(statusReply);
    // Text and JSON use the same three reads and differ only in how they are printed.
    if (asJson) {
        PrintJson(read, clock, status);
        return ExitOk;
    }

    std::printf("Vendrix logger %04x:%04x\n", LoggerProtocol::VendorId, LoggerProtocol::ProductId);
    std::printf("Firmware word: 0x%04X\n", read.firmwareWord);
    PrintHeader(read.header);
    PrintClock(clock);
    PrintStatus(status);
    return ExitOk;
}

} // namespace

const LoggerCommand InfoCommand = {
    "info", "[--json]", "prints the firmware word, the settings header, the clock and the status",
    "Prints what the logger reports about itself: its firmware word, its settings header\n"
    "(sample period, automatic logging, pressure calibration and unit, serial number),\n"
    "its clock and its status.\n"
    "  --json  the same figures as one JSON object (BCD dates and times as numbers)\n",
    RunInfo};
