/*
 * Sends the edited settings to the logger over LoggerUsb and turns each failed request into a
 * message text. Each function returns its failures instead of stopping, so the caller can report
 * them and carry on with the next request.
 */
#include "device/settings/DeviceSettingsSender.h"

#include "device/link/LoggerUsb.h"
#include "device/settings/AutoLogValidation.h"
#include "device/settings/DeviceSettingsModel.h"
#include "device/settings/SettingsTexts.h"

namespace {

// Gives one text when the step failed and an empty list otherwise.
std::vector<std::string> FailureIf(bool failed, const char* text) {
    if (failed) {
        return {text};
    }
    return {};
}

} // namespace

std::vector<std::string> DeviceSettingsSender::SendSampleRate(LoggerUsb& usb,
                                                              const DeviceSettingsModel& model) {
    // The reload value and the pressure unit go out in a single request, so they succeed or fail
    // together.
    return FailureIf(!usb.SetSampleRate(model.reload, model.pressureUnitCode),
                     SettingsTexts::SendFailed);
}

std::vector<std::string> DeviceSettingsSender::SendTime(LoggerUsb& usb,
                                                        const DeviceSettingsModel& model) {
    return FailureIf(!usb.SetClockTime(model.timeBytes), SettingsTexts::ClockFailed);
}

std::vector<std::string> DeviceSettingsSender::SendDate(LoggerUsb& usb,
                                                        const DeviceSettingsModel& model) {
    return FailureIf(!usb.SetClockDate(model.dateBytes), SettingsTexts::ClockFailed);
}

std::vector<std::string> DeviceSettingsSender::SendAutoLog(LoggerUsb& usb,
                                                           const AutoLogCheck& check) {
    // The stop condition is sent even when the start condition failed.
    const bool onSent = usb.SetFlowOn(check.flowOn, check.delayOnSamples);
    const bool offSent = usb.SetFlowOff(check.flowOff, check.delayOffSamples);
    std::vector<std::string> failures =
        FailureIf(!onSent || !offSent, SettingsTexts::ThresholdFailed);
    // Sent after the thresholds whatever they returned, and reported with its own message.
    if (!usb.SetAutoLog(check.enabled)) {
        failures.push_back(SettingsTexts::AutoLogFailed);
    }
    return failures;
}
