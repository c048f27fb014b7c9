/*
 * Builds a RecordingStatistics from a Storage in one pass. The start time comes from the record's
 * date text, and the end and the longest flow's start are offsets from it. The flow and pressure
 * ranges and the longest positive-flow run are gathered together in a single loop over the
 * samples.
 */
#include "records/RecordingStatistics.h"

#include "records/Storage.h"

#include <cstdio>

namespace {

// Adds the seconds rounded to the nearest millisecond, so 1.2345 s becomes 1235 ms. An invalid
// time is passed through unchanged, which keeps end and LongestFlowStart invalid when the date
// text did not parse.
wxDateTime Plus(const wxDateTime& time, double seconds) {
    if (!time.IsValid()) {
        return time;
    }
    return time + wxTimeSpan::Milliseconds(static_cast<wxLongLong_t>(seconds * 1000.0 + 0.5));
}

} // namespace

wxDateTime RecordingStatistics::ParseDateText(const wxString& dateText) {
    int day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
    const std::string text = dateText.ToStdString();
    if (std::sscanf(text.c_str(), "%2d/%2d/%4d %2d:%2d:%2d", &day, &month, &year, &hour, &minute,
                    &second) != 6) {
        return wxDateTime();
    }
    // wxDateTime months count from zero, hence month - 1. The day is checked against that month in
    // that year, so 29/02 passes only in leap years.
    if (month < 1 || month > 12 || year < 1 || hour > 23 || minute > 59 || second > 59 || day < 1 ||
        day > wxDateTime::GetNumberOfDays(wxDateTime::Month(month - 1), year)) {
        return wxDateTime();
    }
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), wxDateTime::Month(month - 1),
                      year, static_cast<wxDateTime::wxDateTime_t>(hour),
                      static_cast<wxDateTime::wxDateTime_t>(minute),
                      static_cast<wxDateTime::wxDateTime_t>(second));
}

wxDateTime RecordingStatistics::LongestFlowStart() const {
    if (longestFlowFirst < 0) {
        return wxDateTime();
    }
    // durationSeconds / samples is the sample interval, so the offset is longestFlowFirst
    // intervals: with first 10 and a 500 ms interval the flow began 5 s after start.
    return Plus(start, durationSeconds * longestFlowFirst / samples);
}

RecordingStatistics RecordingStatistics::Of(const Storage& record) {
    RecordingStatistics s;
    s.samples = record.GetSampleCount();
    s.durationSeconds = record.GetDurationMs() / 1000.0;
    s.start = ParseDateText(record.GetDateText());
    s.end = Plus(s.start, s.durationSeconds);
    s.volume = record.GetLastVolume();
    // The early return keeps flows[0] from being read on an empty record.
    if (s.samples == 0) {
        return s;
    }

    const float* flows = record.GetFlows().data();
    const float* pressures = record.GetPressures().data();
    double flowSum = 0.0, pressureSum = 0.0;
    float flowMin = flows[0], flowMax = flows[0];
    float pressureMin = pressures[0], pressureMax = pressures[0];
    int runFirst = -1;
    for (int i = 0; i < s.samples; ++i) {
        const float flow = flows[i];
        const float pressure = pressures[i];
        flowSum += flow;
        pressureSum += pressure;
        flowMin = flow < flowMin ? flow : flowMin;
        flowMax = flow > flowMax ? flow : flowMax;
        pressureMin = pressure < pressureMin ? pressure : pressureMin;
        pressureMax = pressure > pressureMax ? pressure : pressureMax;
        // A best run is replaced only by a strictly longer one: for flows 0, 1, 2, 0, 3 the run
        // starting at index 1 with length 2 is kept.
        if (flow > 0.0f) {
            if (runFirst < 0) {
                runFirst = i;
            }
            if (i - runFirst + 1 > s.longestFlowSamples) {
                s.longestFlowSamples = i - runFirst + 1;
                s.longestFlowFirst = runFirst;
            }
        } else {
            runFirst = -1;
        }
    }
    s.flow = {flowMin, flowSum / s.samples, flowMax};
    s.pressure = {pressureMin, pressureSum / s.samples, pressureMax};
    s.longestFlowSeconds = s.longestFlowSamples * (record.GetIntervalMs() / 1000.0);
    return s;
}
