/*
 * Holds the logger's recording settings between reading and sending. LoadHeader, LoadClock or
 * LoadNothing fill it. The editing calls change it and raise the timeChanged, dateChanged and
 * autoLogChanged flags, and the text getters format it for display. The sample period is kept both
 * in tenths of a second and as the logger's reload value, and SetSamplePeriod keeps the two in
 * step. The clock time and date are kept as raw BCD register bytes, so edits work on those bytes
 * and a read date is checked before it is shown.
 */
#include "device/settings/DeviceSettingsModel.h"

#include "device/link/LoggerConversions.h"
#include "device/link/LoggerHeader.h"
#include "device/link/LoggerProtocol.h"
#include "device/settings/SettingsTexts.h"

#include <cstdio>
#include <cstring>
#include <wx/datetime.h>

using namespace LoggerConversions;

namespace {

// The month here is 1..12, while wxDateTime counts months from 0.
int DaysInMonth(int year, int month) {
    return wxDateTime::GetNumberOfDays(static_cast<wxDateTime::Month>(month - 1), year);
}

// The fallback period of a logger that could not be read: 10 s.
constexpr int UnreadPeriod = 100;

struct FieldShape {
    int byteIndex;
    std::uint8_t valueMask; // the other bits of the register are control bits
    int top;
};

// Gives the register index, the mask of its value bits and the largest allowed value; any other
// field is treated as seconds.
FieldShape ShapeOf(ClockField field) {
    switch (field) {
    case ClockField::Hours:
        return {2, 0x3F, 23};
    case ClockField::Minutes:
        return {1, 0x7F, 59};
    case ClockField::Seconds:
    default:
        return {0, 0x7F, 59};
    }
}

std::string Decimal(long value) {
    char text[24];
    std::snprintf(text, sizeof text, "%ld", value);
    return text;
}

// Wraps at both ends: hour 23 stepped up gives 0, and 0 stepped down gives 23.
int SteppedWithin(int value, int direction, int top) {
    if (direction > 0) {
        return value + 1 > top ? 0 : value + 1;
    }
    return value - 1 < 0 ? top : value - 1;
}

} // namespace

void DeviceSettingsModel::LoadHeader(const LoggerHeader& header) {
    reload = header.sampleReload;
    period = SamplePeriodTenths(reload);
    // This also sets autoLogChanged, so a caller that only loads has to clear that flag itself.
    SetSamplePeriod(period); // the reload value is re-derived from the period
    pressureUnitCode = header.pressureUnit;
    metric = header.IsMetric();
    autoLog = header.AutoLogEnabled();
    locked = header.DictatesFlowUnit();
    flowOnThreshold = header.flowOnThreshold;
    flowOnDelay = header.flowOnDelay;
    flowOffThreshold = header.flowOffThreshold;
    flowOffDelay = header.flowOffDelay;
}

void DeviceSettingsModel::LoadClock(const unsigned char* clockReply) {
    // Both flags follow whether a reply came. On null, the register bytes keep what they held.
    hasTime = clockReply != nullptr;
    hasDate = clockReply != nullptr;
    if (clockReply == nullptr) {
        return;
    }
    // The first four reply bytes are the time registers, and the next four are the date registers.
    std::memcpy(timeBytes, clockReply, 4);
    std::memcpy(dateBytes, clockReply + 4, 4);
}

void DeviceSettingsModel::LoadNothing() {
    SetSamplePeriod(UnreadPeriod);
}

void DeviceSettingsModel::SetSamplePeriod(int tenths) {
    period = tenths;
    reload = ReloadFromTenths(tenths);
    autoLogChanged = true;
}

bool DeviceSettingsModel::StepPeriod(int direction) {
    // Stepping up adds a tenth only from 1 to MaxPeriod − 1, so the period stops at MaxPeriod; a
    // period of 0 is never stepped.
    if (direction > 0 && period > 0 && period < MaxPeriod) {
        SetSamplePeriod(period + 1);
        return true;
    }
    // Stepping down stops at MinPeriod, and a period above MaxPeriod is not stepped in either
    // direction.
    if (direction < 0 && period > MinPeriod && period < MaxPeriod + 1) {
        SetSamplePeriod(period - 1);
        return true;
    }
    return false;
}

void DeviceSettingsModel::ChoosePressureUnit(std::uint8_t code) {
    pressureUnitCode = code;
}

void DeviceSettingsModel::StepClock(ClockField field, int direction) {
    timeChanged = true;
    if (!hasTime) {
        hasTime = true; // an edit of an unread clock starts from midnight
    }
    const FieldShape shape = ShapeOf(field);
    std::uint8_t& byte = timeBytes[shape.byteIndex];
    const std::uint8_t value = byte & shape.valueMask;
    // An unreadable byte is left unchanged, although timeChanged has already been set.
    if (!IsValidBcd(value) || FromBcd(value) > shape.top) {
        return;
    }
    const int stepped = SteppedWithin(FromBcd(value), direction, shape.top);
    // Only the value bits change. An hours byte 0x52 holds 12; stepping up gives 13, and the byte
    // becomes 0x53, keeping its 0x40 control bit.
    byte = static_cast<std::uint8_t>((byte & ~shape.valueMask) | ToBcd(stepped));
}

void DeviceSettingsModel::SetTime(int hours, int minutes, int seconds) {
    // Whole bytes are written, so any control bits in these three registers are cleared; the
    // weekday byte is left untouched.
    timeBytes[0] = ToBcd(seconds);
    timeBytes[1] = ToBcd(minutes);
    timeBytes[2] = ToBcd(hours);
    hasTime = true;
    timeChanged = true;
}

bool DeviceSettingsModel::SetDate(const ClockDate& date) {
    if (date.year < MinClockYear || date.year > MaxClockYear || date.month < 1 || date.month > 12 ||
        date.day < 1 || date.day > DaysInMonth(date.year, date.month)) {
        return false;
    }
    dateBytes[0] = ToBcd(date.day);
    dateBytes[1] = ToBcd(date.month);
    // The year register holds only the offset from MinClockYear, so 2024 is stored as BCD 24.
    dateBytes[2] = ToBcd(date.year - MinClockYear);
    hasDate = true;
    dateChanged = true;
    return true;
}

bool DeviceSettingsModel::ClockDateShown(ClockDate& date) const {
    if (!hasDate) {
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        if (!IsValidBcd(dateBytes[i])) {
            return false; // 0x0A is "200a", no year at all
        }
    }
    const ClockDate read{MinClockYear + FromBcd(dateBytes[2]), FromBcd(dateBytes[1]),
                         FromBcd(dateBytes[0])};
    // The register bytes can hold dates that do not exist, such as month 0 or 31 February; these
    // are refused rather than shown.
    if (read.month < 1 || read.month > 12 || read.day < 1 ||
        read.day > DaysInMonth(read.year, read.month)) {
        return false;
    }
    date = read;
    return true;
}

std::string DeviceSettingsModel::PeriodText() const {
    // P / 10 with one decimal, whatever the locale's decimal sign.
    char text[24];
    // Built from integers, so a period of 25 always reads "2.5".
    std::snprintf(text, sizeof text, "%d.%d", period / 10, period % 10);
    return text;
}

std::string DeviceSettingsModel::ClockFieldText(ClockField field) const {
    if (!hasTime) {
        return SettingsTexts::NoClock;
    }
    const FieldShape shape = ShapeOf(field);
    const unsigned value = timeBytes[shape.byteIndex] & shape.valueMask;
    char text[8];
    // The register bytes are BCD, so printing them in hex shows their decimal digits. Minutes get
    // two digits, so 0x07 minutes show "07", while 0x07 hours show "7".
    std::snprintf(text, sizeof text, field == ClockField::Minutes ? "%02x" : "%x", value);
    return text;
}

std::string DeviceSettingsModel::FlowOnText() const {
    return Decimal(flowOnThreshold);
}

std::string DeviceSettingsModel::FlowOffText() const {
    return Decimal(flowOffThreshold);
}

std::string DeviceSettingsModel::DelayOnText() const {
    // The logger stores delays as sample counts; they are shown here as seconds at the current
    // period.
    return Decimal(DelaySamplesToSeconds(flowOnDelay, period));
}

std::string DeviceSettingsModel::DelayOffText() const {
    return Decimal(DelaySamplesToSeconds(flowOffDelay, period));
}

std::string DeviceSettingsModel::FlowUnitLabel() const {
    return metric ? "l/min" : "G/min";
}

std::string DeviceSettingsModel::InformationText(const LoggerHeader& header) {
    if (!header.longForm) {
        return {};
    }
    char text[128];
    // The manufacture date bytes are printed in hex, so BCD bytes read as day, month and a
    // two-digit year after "20".
    std::snprintf(text, sizeof text,
                  "Numarul de serie Vendrix: \t %d \nData Fabricatiei: \t %x:%x:20%x",
                  header.serialNumber, header.manufactureDate[0], header.manufactureDate[1],
                  header.manufactureDate[2]);
    return text;
}
