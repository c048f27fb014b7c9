/*
 * Checks the four automatic-logging fields the user typed and converts them to what the logger is
 * sent. Check parses each text with ParseCount against its own limit and stops at the first
 * rejection. Warnings are collected without blocking the send. On acceptance, the delays are
 * turned from seconds into sample counts, and then back into the seconds the logger will really
 * use.
 */
#include "device/settings/AutoLogValidation.h"

#include "device/link/LoggerConversions.h"
#include "device/settings/SettingsTexts.h"

#include <cctype>
#include <cstdio>

using namespace LoggerConversions;

namespace {

constexpr long MaxWord = 0xFFFF;

std::string Decimal(long value) {
    char text[24];
    std::snprintf(text, sizeof text, "%ld", value);
    return text;
}

// Marks the check as refused and appends the message. Callers return its result at once, so the
// rejection is always the last message.
AutoLogCheck& Reject(AutoLogCheck& check, const std::string& text, const std::string& caption) {
    check.accepted = false;
    check.messages.push_back({text, caption});
    return check;
}

// Appends a message without touching accepted, so warnings collect ahead of any later rejection.
void Warn(AutoLogCheck& check, const char* text) {
    check.messages.push_back({text, SettingsTexts::MessageCaption});
}

} // namespace

bool AutoLogValidation::ParseCount(const std::string& text, long limit, long& value) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) {
        ++begin;
    }
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) {
        --end;
    }
    if (begin == end) {
        return false;
    }
    long parsed = 0;
    for (std::size_t i = begin; i < end; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            return false;
        }
        parsed = parsed * 10 + (text[i] - '0');
        // Checked after each digit, so parsed never grows past limit × 10 + 9 and a long run of
        // digits cannot overflow. Signs, decimal points and inner blanks fail the digit test: " 42
        // " gives 42, while "" and "4 2" give false.
        if (parsed > limit) {
            return false;
        }
    }
    value = parsed;
    return true;
}

AutoLogCheck AutoLogValidation::Check(const AutoLogTexts& texts, int periodTenths) {
    AutoLogCheck check;
    check.enabled = texts.enabled;

    // Delays are limited so that their count of samples fits the logger's 16 bits.
    const long maxDelaySeconds = periodTenths > 0 ? ((MaxWord + 1) * periodTenths - 1) / 10 : 0;
    long flowOn = 0, flowOff = 0, delayOn = 0, delayOff = 0;
    // Parsed in this order. With periodTenths 100, the delay limit is (65536 × 100 − 1) / 10 =
    // 655359 s; a period of zero or less makes the limit 0.
    const struct {
        const std::string& text;
        long limit;
        long& value;
    } fields[] = {
        {texts.flowOn, MaxWord, flowOn},
        {texts.flowOff, MaxWord, flowOff},
        {texts.delayOn, maxDelaySeconds, delayOn},
        {texts.delayOff, maxDelaySeconds, delayOff},
    };
    for (const auto& field : fields) {
        if (!ParseCount(field.text, field.limit, field.value)) {
            // A field that does not parse is reported with its own typed text as the message
            // caption.
            return Reject(check, SettingsTexts::ReenterValue, field.text);
        }
    }

    if (flowOn > HighThreshold) {
        Warn(check, SettingsTexts::VeryHighThresholds);
    }
    if (flowOff > HighThreshold) {
        Warn(check, SettingsTexts::VeryHighThresholds);
    }
    // Equal thresholds pass; only an off threshold above the on threshold is refused.
    if (flowOff > flowOn) {
        return Reject(check, SettingsTexts::OnBelowOff, SettingsTexts::MessageCaption);
    }

    // One sample period in whole seconds: 15 tenths gives 1 s. Both delays must be at least that
    // long.
    const long shortestDelay = periodTenths / 10;
    if (delayOff < shortestDelay || delayOn < shortestDelay) {
        return Reject(check, SettingsTexts::DelayBelowPeriod, SettingsTexts::MessageCaption);
    }

    const int onSamples = DelaySecondsToSamples(static_cast<int>(delayOn), periodTenths);
    const int offSamples = DelaySecondsToSamples(static_cast<int>(delayOff), periodTenths);
    if (onSamples > HighDelaySamples) {
        Warn(check, SettingsTexts::VeryLongDelays);
    }
    if (offSamples > HighDelaySamples) {
        Warn(check, SettingsTexts::VeryLongDelays);
    }

    check.accepted = true;
    check.flowOn = static_cast<std::uint16_t>(flowOn);
    check.flowOff = static_cast<std::uint16_t>(flowOff);
    check.delayOnSamples = static_cast<std::uint16_t>(onSamples);
    check.delayOffSamples = static_cast<std::uint16_t>(offSamples);
    // Converted back from samples so the dialog can show the delays as the logger will apply them,
    // after rounding to whole samples.
    check.delayOnText = Decimal(DelaySamplesToSeconds(onSamples, periodTenths));
    check.delayOffText = Decimal(DelaySamplesToSeconds(offSamples, periodTenths));
    return check;
}
