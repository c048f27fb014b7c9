/*
 * Maps a flow unit index (0 to kFlowUnitCount - 1) and a pressure unit code to conversion factors
 * and display texts. Flow texts sit in one row per index and are picked by a pointer to member
 * through FlowText, while pressure entries are found by code in a short list. Unknown indices or
 * codes give a zero factor, an empty text or a fixed fallback, depending on the function. A metric
 * setting other than 1 switches column and CSV labels to the gallon ones whatever the flow index.
 */
#include "records/Units.h"

namespace {

// Texts indexed by flow unit index.
struct FlowUnitTexts {
    const wchar_t* menuItem;
    const wchar_t* lcdLabel;
    const wchar_t* flowAxis;
    const wchar_t* volumeAxis;
    const wchar_t* volumeUnitLabel;
    const wchar_t* volumeSeriesExtra;
    const wchar_t* flowSeriesValue;
    const wchar_t* flowSeriesExtra;
    const wchar_t* volumeColumn;
    const wchar_t* csvFlow;
    const wchar_t* csvVolume;
};

// Rows must stay in flow index order and kFlowUnitCount long, since the lookups index them
// directly.
const FlowUnitTexts kFlowUnits[Units::kFlowUnitCount] = {
    {L"Unitati de flux L/M", L"l/min ", L"Flux (Litru/min)", L"Litri", L"Litri", L"l/min", L"l/min",
     L"Litri", L"Volum (L)", L"L/min", L"L"},
    {L"Unitati de flux L/S", L"l/s ", L"Flux (Litre/sec)", L"Litri", L"Litri", L"l/min", L"l/s ",
     L"Litri", L"Volum (L)", L"L/s", L"L"},
    {L"Unitati de flux M\u00B3/h", L"M\u00B3/h ", L"Flux (M\u00B3/h)", L"Meters\u00B3",
     L"Meters\u00B3", L"M\u00B3/h ", L"M\u00B3/h ", L"Meters\u00B3", L"Volum (M\u00B3)",
     L"M\u00B3/h", L"M\u00B3"},
    {L"Unitati de flux GPM", L"GPM ", L"Flux (Galon/min)", L"Galoane", L"Galoane", L"GPM ", L"GPM ",
     L"Galoane", L"Volum (G)", L"G/min", L"G"},
};

struct PressureUnitTexts {
    int code;
    double divisor;
    const wchar_t* label;
    const wchar_t* axisTitle;
};

// Each divisor turns psi into that unit: 29.008 psi over 14.504 gives 2 bar. The psi entry is
// never divided by.
const PressureUnitTexts kPressureUnits[] = {
    {Units::kPressurePsi, 1.0, L"PSI", L"Presiune (psi)"},
    {Units::kPressureBar, 14.504, L"Bar", L"Presiune (bar)"},
    {Units::kPressureMetresOfWater, 1.42197, L"MtrH", L"Presiune (MtrH)"},
    {Units::kPressureKpa, 0.145038, L"KPa", L"Presiune (KPa)"},
};

// Indexed like kFlowUnits; index 3 uses the same factor as kGallonsPerLitre.
const double kFlowFactors[Units::kFlowUnitCount] = {1.0, 1.0 / 60.0, 0.06, 0.264172};
const double kGallonsPerLitre = 0.264172;

const FlowUnitTexts* FlowTexts(int flowIndex) {
    return Units::IsKnownFlowIndex(flowIndex) ? &kFlowUnits[flowIndex] : nullptr;
}

// A linear search in which the first entry with the code wins. An unknown code gives nullptr,
// which callers turn into defaults.
const PressureUnitTexts* PressureTexts(int code) {
    for (const PressureUnitTexts& unit : kPressureUnits) {
        if (unit.code == code) {
            return &unit;
        }
    }
    return nullptr;
}

// field picks the column, so one helper serves every flow text; an unknown index gives an empty
// text.
wxString FlowText(int flowIndex, const wchar_t* FlowUnitTexts::*field) {
    const FlowUnitTexts* texts = FlowTexts(flowIndex);
    return texts != nullptr ? wxString(texts->*field) : wxString();
}

bool IsMetric(int metric) {
    return metric == 1;
}

} // namespace

bool Units::IsKnownFlowIndex(int flowIndex) {
    return flowIndex >= 0 && flowIndex < kFlowUnitCount;
}

bool Units::IsKnownPressureCode(int code) {
    return PressureTexts(code) != nullptr;
}

double Units::FlowFactor(int flowIndex) {
    return IsKnownFlowIndex(flowIndex) ? kFlowFactors[flowIndex] : 0.0;
}

// Index 1 is the only special case: raw 120 gives 2.0 here, 7.2 at index 2, and 0.0 at an unknown
// index, whose factor is zero.
double Units::ConvertFlow(int flowIndex, double rawFlow) {
    // Litres per second divide by 60 rather than multiply by its rounded inverse.
    if (flowIndex == 1) {
        return rawFlow / 60.0;
    }
    return rawFlow * FlowFactor(flowIndex);
}

// The volume added by one sample of rawFlow over intervalMs. With raw 60 and 1000 ms, indices 0
// and 1 give 1.0, index 2 gives 0.001 and index 3 gives 0.264172.
double Units::VolumePerSample(int flowIndex, double rawFlow, int intervalMs) {
    switch (flowIndex) {
    case 0:
    case 1:
        return rawFlow * intervalMs / 60000.0;
    case 2:
        return rawFlow * intervalMs / 60000000.0;
    case 3:
        return rawFlow * kGallonsPerLitre * intervalMs / 60000.0;
    default:
        return 0.0;
    }
}

// Only index 2 is rescaled, 2500 becoming 2.5; other known indices keep the volume and unknown
// ones give 0.
double Units::ConvertStoredVolume(int flowIndex, double volume) {
    if (flowIndex == 2) {
        return volume / 1000.0;
    }
    return IsKnownFlowIndex(flowIndex) ? volume : 0.0;
}

double Units::PressureDivisor(int code) {
    const PressureUnitTexts* unit = PressureTexts(code);
    // Returns 1.0 for an unknown code, so dividing by it leaves a value unchanged.
    return unit != nullptr ? unit->divisor : 1.0;
}

double Units::ConvertPsi(int code, double psi) {
    const PressureUnitTexts* unit = PressureTexts(code);
    // An unknown code, like psi, returns the value unchanged.
    return unit != nullptr && unit->code != kPressurePsi ? psi / unit->divisor : psi;
}

wxString Units::FlowMenuItemText(int flowIndex) {
    return FlowText(flowIndex, &FlowUnitTexts::menuItem);
}

wxString Units::FlowLcdLabel(int flowIndex) {
    return FlowText(flowIndex, &FlowUnitTexts::lcdLabel);
}

wxString Units::FlowAxisTitle(int flowIndex) {
    return FlowText(flowIndex, &FlowUnitTexts::flowAxis);
}

wxString Units::VolumeAxisTitle(int flowIndex) {
    return FlowText(flowIndex, &FlowUnitTexts::volumeAxis);
}

wxString Units::VolumeUnitLabel(int flowIndex) {
    // FlowText alone would give an empty text for an unknown index; here such an index gets the
    // same text as row 0.
    return IsKnownFlowIndex(flowIndex) ? FlowText(flowIndex, &FlowUnitTexts::volumeUnitLabel)
                                       : wxString(L"Litri");
}

wxString Units::VolumeSeriesExtraSuffix(int flowIndex) {
    return IsKnownFlowIndex(flowIndex) ? FlowText(flowIndex, &FlowUnitTexts::volumeSeriesExtra)
                                       : wxString(L"l/min");
}

wxString Units::FlowSeriesValueSuffix(int flowIndex) {
    return FlowText(flowIndex, &FlowUnitTexts::flowSeriesValue);
}

wxString Units::FlowSeriesExtraSuffix(int flowIndex) {
    return FlowText(flowIndex, &FlowUnitTexts::flowSeriesExtra);
}

wxString Units::UsFlowAxisTitle() {
    return L"Flux (Galon/min)";
}

wxString Units::UsVolumeAxisTitle() {
    return L"Galoane";
}

wxString Units::UsFlowUnitLabel() {
    return L"GPM";
}

wxString Units::UsVolumeUnitLabel() {
    return L"Galoane";
}

wxString Units::PressureLabel(int code) {
    const PressureUnitTexts* unit = PressureTexts(code);
    return unit != nullptr ? wxString(unit->label) : wxString();
}

wxString Units::PressureAxisTitle(int code) {
    const PressureUnitTexts* unit = PressureTexts(code);
    return unit != nullptr ? wxString(unit->axisTitle) : wxString();
}

wxString Units::VolumeColumnHeader(int metric, int flowIndex) {
    // Any metric other than 1 gives the gallon header whatever the flow index. For metric 1, an
    // unknown index falls back to the row 0 text.
    if (!IsMetric(metric)) {
        return L"Volum (G)";
    }
    return IsKnownFlowIndex(flowIndex) ? FlowText(flowIndex, &FlowUnitTexts::volumeColumn)
                                       : wxString(L"Volum (L)");
}

wxString Units::CsvFlowLabel(int metric, int flowIndex) {
    if (!IsMetric(metric)) {
        return L"G/min";
    }
    return IsKnownFlowIndex(flowIndex) ? FlowText(flowIndex, &FlowUnitTexts::csvFlow)
                                       : wxString(L"L/min");
}

wxString Units::CsvVolumeLabel(int metric, int flowIndex) {
    if (!IsMetric(metric)) {
        return L"G";
    }
    return IsKnownFlowIndex(flowIndex) ? FlowText(flowIndex, &FlowUnitTexts::csvVolume)
                                       : wxString(L"L");
}

wxString Units::CsvPressureLabel(int code) {
    // An unknown code is labelled as psi, matching ConvertPsi, which leaves such values
    // unconverted.
    return IsKnownPressureCode(code) ? PressureLabel(code) : PressureLabel(kPressurePsi);
}

wxString Units::FlowDisplayText(int flowIndex, double flow) {
    // Index 0 shows whole numbers, 2.345 as "2", and indices 1 and 2 show two decimals; any other
    // index gives an empty text.
    switch (flowIndex) {
    case 0:
        return wxString::Format("%.0f", flow);
    case 1:
    case 2:
        return wxString::Format("%.2f", flow);
    default:
        return wxString();
    }
}

wxString Units::LivePressureText(double pressure) {
    return wxString::Format("%.1f", pressure);
}

wxString Units::MeasuredPressureText(double pressure) {
    return wxString::Format("%.2f", pressure);
}

wxString Units::ListVolumeText(double volume) {
    return wxString::Format("%.2f", volume);
}

long Units::DurationSeconds(int intervalMs, int sampleCount) {
    const double seconds = static_cast<double>(intervalMs) * sampleCount / 1000.0;
    // Truncates toward zero and turns a non-positive result into 0: 1500 ms times 3 samples is 4.5
    // s, giving 4.
    return seconds > 0.0 ? static_cast<long>(seconds) : 0L;
}

wxString Units::DurationText(long seconds) {
    // A day and more shows its whole hours: the logger holds recordings of several days.
    const long whole = seconds > 0 ? seconds : 0;
    // 3725 s splits into 1 h, 2 min and 5 s and shows as 01:02:05. 125 s, under an hour, shows as
    // 02:05, and a negative count shows as 00:00.
    const long hours = whole / 3600;
    const long minutes = whole / 60 % 60;
    const long rest = whole % 60;
    if (hours >= 1) {
        return wxString::Format("%02ld:%02ld:%02ld", hours, minutes, rest);
    }
    return wxString::Format("%02ld:%02ld", minutes, rest);
}

wxString Units::DurationText(int intervalMs, int sampleCount) {
    return DurationText(DurationSeconds(intervalMs, sampleCount));
}
