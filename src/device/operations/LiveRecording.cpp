/*
 * Gives the window the pieces of a live recording that need no window. These are the timer period,
 * the record made from the header at start, appending the samples of each live block, and the
 * display texts of the newest sample. The calls run in that order: NewRecord once, then
 * AppendBlock per block, then DisplayTexts once a sample exists.
 */
#include "device/operations/LiveRecording.h"

#include "app/AppSettings.h"
#include "device/link/LiveBlock.h"
#include "device/operations/HeaderReader.h"
#include "records/Units.h"

int LiveRecording::TimerPeriodMs(int samplePeriodMs) {
    // A 250 ms sample period gives a 1000 ms tick; a 2000 ms period stays 2000.
    return samplePeriodMs < kShortestTimerPeriodMs ? kShortestTimerPeriodMs : samplePeriodMs;
}

wxString LiveRecording::DateText(const wxDateTime& now) {
    // GMT0 keeps the text independent of the machine's time zone.
    return now.Format("%d/%m/%Y %H:%M:%S", wxDateTime::GMT0);
}

wxString LiveRecording::Title(int recordCount) {
    return wxString::Format("Live %d", recordCount);
}

Storage LiveRecording::NewRecord(const HeaderRead& read, const AppSettingsBlock& settings,
                                 const wxDateTime& now, int recordCount) {
    const LoggerHeader& h = read.header;
    // The last argument is 0 here, where downloaded records get index + 1.
    Storage record(DateText(now), h.SamplePeriodMs(), settings.metric, false, settings.flowUnit, 0);
    record.SetTitle(Title(recordCount));
    record.SetPressureCalibration(h.pressureZero, h.pressureScale, h.pressureScaleFine,
                                  h.pressureUnit);
    // A failed or short header leaves the record without a serial number.
    if (read.ok && h.longForm) {
        record.SetSerialNumber(h.serialNumber);
    }
    return record;
}

int LiveRecording::AppendBlock(Storage& record, const unsigned char* block) {
    const LiveBlock live = LiveBlock::Decode(block);
    for (const RawSample& sample : live.samples) {
        record.AddRawSample(sample.flow, sample.pressure);
    }
    // The count is taken from the decoded block, so it matches the samples appended above.
    return static_cast<int>(live.samples.size());
}

LiveDisplayTexts LiveRecording::DisplayTexts(const Storage& record, int flowUnit) {
    LiveDisplayTexts texts;
    float flow = 0.0f;
    float pressure = 0.0f;
    float volume = 0.0f;
    // Fills seconds, flow, pressure and volume by reference; volume is not shown.
    record.GetLastSample(texts.seconds, flow, pressure, volume);
    texts.flow = Units::FlowDisplayText(flowUnit, flow);
    texts.pressure = Units::LivePressureText(pressure);
    return texts;
}
