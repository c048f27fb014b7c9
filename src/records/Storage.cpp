/*
 * Keeps one recording's samples and settings. Raw logger counts become flow, pressure and running
 * volume through Units and the pressure calibration, while workspace samples are converted by flow
 * unit only; both paths append through AppendValues. ApplyFilter swaps flow, volume and pressure
 * for moving averages and back, holding the plain series in the saved ones meanwhile. Calibration
 * and flow unit are read at append time, so they must be set before the samples they apply to.
 */
#include "records/Storage.h"

#include "records/MovingAverage.h"
#include "records/Units.h"

#include <utility>

namespace {

// Raw pressures this close to the offset are sensor noise around zero.
const int kPressureDeadBand = 5;

// Returns an invalid time when the text cannot be parsed as a date and time.
wxDateTime ParseStartTime(const wxString& dateText) {
    wxDateTime startTime;
    wxString::const_iterator end;
    if (!startTime.ParseDateTime(dateText, &end)) {
        return wxDateTime();
    }
    return startTime;
}

} // namespace

Storage::Storage(const wxString& dateText, int intervalMs, int metric, bool storedFlag,
                 int flowUnit, int number)
    : m_startTime(ParseStartTime(dateText)), m_flowUnit(flowUnit),
      m_title(wxString::Format("%d", number)), m_storedFlag(storedFlag), m_metric(metric),
      m_intervalMs(intervalMs), m_dateText(dateText) {}

void Storage::AddRawSample(int rawFlow, int rawPressure) {
    ++m_rawSampleCount;
    // The count is raised first, so the first raw sample lies at one interval, not at zero: with
    // 500 ms the third sample is at 1.5 s.
    const float time =
        static_cast<float>(static_cast<double>(m_rawSampleCount) * m_intervalMs / 1000.0);
    const float flow = static_cast<float>(Units::ConvertFlow(m_flowUnit, rawFlow));
    const float pressure = static_cast<float>(PressureFromRaw(rawPressure));
    // Only raw samples add to this running total; AddSample appends its volume as given.
    m_volumeTotal = static_cast<float>(m_volumeTotal +
                                       Units::VolumePerSample(m_flowUnit, rawFlow, m_intervalMs));

    AppendValues(time, flow, pressure, m_volumeTotal);
}

void Storage::AppendValues(float time, float flow, float pressure, float volume) {
    m_time.Writable().push_back(time);
    m_flow.Writable().push_back(flow);
    m_pressure.Writable().push_back(pressure);
    m_volume.Writable().push_back(volume);
    // Keep the unfiltered copies complete, so that switching the filter off restores every
    // sample and the four series stay of equal length.
    if (m_filtered) {
        m_savedFlow.Writable().push_back(flow);
        m_savedPressure.Writable().push_back(pressure);
        m_savedVolume.Writable().push_back(volume);
    }
}

double Storage::PressureFromRaw(int rawPressure) const {
    double counts = static_cast<double>(rawPressure) - m_pressureOffset;
    // Readings under the offset plus the dead band, those below the offset included, read as zero:
    // with offset 20, raw 24 gives 0 and raw 25 gives 5 counts.
    if (counts < kPressureDeadBand) {
        counts = 0.0;
    }
    // Gain is the whole part plus hundredths, gain 2 and hundredths 50 making 2.5, so 25 counts
    // give 10 psi before conversion to the record's pressure unit.
    const float gain = static_cast<float>(m_pressureGain + m_pressureGainHundredths / 100.0);
    // An uncalibrated logger (gain 0) reads no pressure rather than dividing by zero.
    if (gain == 0.0f) {
        return 0.0;
    }
    return Units::ConvertPsi(m_pressureUnit, counts / gain);
}

void Storage::AddSample(float time, float flow, float pressure, float volume) {
    // Only flow and volume are converted; time and pressure are appended as stored.
    const float convertedFlow = static_cast<float>(Units::ConvertFlow(m_flowUnit, flow));
    const float convertedVolume =
        static_cast<float>(Units::ConvertStoredVolume(m_flowUnit, volume));
    AppendValues(time, convertedFlow, pressure, convertedVolume);
}

void Storage::ReserveSamples(int count) {
    if (count <= 0) {
        return;
    }
    // The room is measured from the time series and given to the four main series; the saved
    // copies of a filtered record get none.
    const std::size_t total = m_time.Values().size() + static_cast<std::size_t>(count);
    m_time.Writable().reserve(total);
    m_flow.Writable().reserve(total);
    m_pressure.Writable().reserve(total);
    m_volume.Writable().reserve(total);
}

void Storage::SetPressureCalibration(std::uint8_t offset, std::uint8_t gain,
                                     std::uint8_t gainHundredths, std::uint8_t pressureUnit) {
    m_pressureOffset = offset;
    m_pressureGain = gain;
    m_pressureGainHundredths = gainHundredths;
    m_pressureUnit = pressureUnit;
}

void Storage::GetSample(int index, float& time, float& flow, float& pressure, float& volume) const {
    // An index outside the series reads as an all-zero sample instead of reading past it.
    if (index < 0 || index >= GetSampleCount()) {
        time = flow = pressure = volume = 0.0f;
        return;
    }
    time = GetTimes()[index];
    flow = GetFlows()[index];
    pressure = GetPressures()[index];
    volume = GetVolumes()[index];
}

void Storage::GetLastSample(float& time, float& flow, float& pressure, float& volume) const {
    // With no samples the index is -1, so GetSample yields zeros.
    GetSample(GetSampleCount() - 1, time, flow, pressure, volume);
}

float Storage::GetLastVolume() const {
    return GetVolumes().empty() ? 0.0f : GetVolumes().back();
}

void Storage::ApplyFilter(bool on, int halfWidth) {
    if (on && !m_filtered) {
        SaveUnfilteredSeries();
        const int k = halfWidth > 0 ? halfWidth : 0;
        // The saved series are averaged, and the averages come back in the order given: flow,
        // volume, pressure.
        std::vector<std::vector<float>> averages = MovingAverages(
            {&m_savedFlow.Values(), &m_savedVolume.Values(), &m_savedPressure.Values()}, k);
        // The new series leave the saved ones as sole owners of the plain samples, so later
        // appends reach them without a copy, and views taken before go on showing the plain
        // samples.
        m_flow = SharedSeries(std::move(averages[0]));
        m_volume = SharedSeries(std::move(averages[1]));
        m_pressure = SharedSeries(std::move(averages[2]));
        m_filtered = true;
    } else if (!on && m_filtered) {
        RestoreUnfilteredSeries();
        m_filtered = false;
    }
}

// The unfiltered series are kept as they are, not copied: the averages go to new series.
void Storage::SaveUnfilteredSeries() {
    m_savedFlow = m_flow;
    m_savedVolume = m_volume;
    m_savedPressure = m_pressure;
}

// The averaged series are given up and nothing else keeps the saved ones' memory once the
// filter is off.
void Storage::RestoreUnfilteredSeries() {
    m_flow = std::move(m_savedFlow);
    m_volume = std::move(m_savedVolume);
    m_pressure = std::move(m_savedPressure);
    m_savedFlow.Release();
    m_savedVolume.Release();
    m_savedPressure.Release();
}

std::vector<float> Storage::GetTargetLineX() const {
    const std::vector<float>& times = GetTimes();
    if (times.empty()) {
        return {};
    }
    // Two time positions make three points, the last repeated; GetTargetLineY gives the target for
    // each, so both lists have equal length.
    return {times.front(), times.back(), times.back()};
}

std::vector<float> Storage::GetTargetLineY() const {
    if (GetTimes().empty()) {
        return {};
    }
    return {m_flowTarget, m_flowTarget, m_flowTarget};
}

double Storage::GetDurationMs() const {
    // 100 samples at 500 ms give 50000 ms.
    return static_cast<double>(GetSampleCount()) * m_intervalMs;
}

void Storage::SetTextBoxPosition(int x, int y) {
    m_textBoxX = x;
    m_textBoxY = y;
}
