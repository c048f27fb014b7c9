/*
 * Checks the static texts, conversions and formats of Units. Flow texts are chosen by a flow index
 * of 0 to 3, pressure texts by the codes 112, 98, 8 and 16, and CSV and column labels by a metric
 * flag together with a flow index, where any metric other than 1 gives gallons. Unknown indexes
 * and codes fall back differently per function: most texts become empty and flow conversions zero,
 * while a few labels fall back to litres or psi.
 */
#include "records/Units.h"

#include <gtest/gtest.h>

namespace {

// UTF-8 text of a wxString, so that failures print readably and "³" is compared exactly.
std::string Utf8(const wxString& text) {
    // utf8_str gives the UTF-8 bytes, so expected literals written with escapes are compared byte
    // for byte.
    return std::string(text.utf8_str());
}

} // namespace

TEST(UnitsFlow, TextsByFlowIndex) {
    struct Case {
        int index;
        const char* lcd;
        const char* flowAxis;
        const char* volumeAxis;
        const char* menuItem;
    };
    const Case cases[] = {
        {0, "l/min ", "Flux (Litru/min)", "Litri", "Unitati de flux L/M"},
        {1, "l/s ", "Flux (Litre/sec)", "Litri", "Unitati de flux L/S"},
        {2, "M\xC2\xB3/h ", "Flux (M\xC2\xB3/h)", "Meters\xC2\xB3", "Unitati de flux M\xC2\xB3/h"},
        {3, "GPM ", "Flux (Galon/min)", "Galoane", "Unitati de flux GPM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(Utf8(Units::FlowLcdLabel(c.index)), c.lcd);
        EXPECT_EQ(Utf8(Units::FlowAxisTitle(c.index)), c.flowAxis);
        EXPECT_EQ(Utf8(Units::VolumeAxisTitle(c.index)), c.volumeAxis);
        EXPECT_EQ(Utf8(Units::FlowMenuItemText(c.index)), c.menuItem);
    }
    // length counts characters, not UTF-8 bytes, of which there would be six here.
    EXPECT_EQ(Units::FlowLcdLabel(2).length(), 5u); // "M³/h " is five characters
}

TEST(UnitsFlow, UnknownIndexGivesEmptyTextsAndNoConversion) {
    for (int index : {-1, 4, 200}) {
        EXPECT_TRUE(Units::FlowLcdLabel(index).empty());
        EXPECT_TRUE(Units::FlowAxisTitle(index).empty());
        EXPECT_TRUE(Units::VolumeAxisTitle(index).empty());
        EXPECT_TRUE(Units::FlowSeriesValueSuffix(index).empty());
        // An unknown index gives zero, not the unconverted input.
        EXPECT_EQ(Units::ConvertFlow(index, 10.0), 0.0);
        EXPECT_EQ(Units::VolumePerSample(index, 10.0, 1000), 0.0);
    }
}

TEST(UnitsFlow, SeriesSuffixesByFlowIndex) {
    EXPECT_EQ(Utf8(Units::FlowSeriesValueSuffix(0)), "l/min");
    // Unlike index 0, the index 1 suffix keeps a trailing space.
    EXPECT_EQ(Utf8(Units::FlowSeriesValueSuffix(1)), "l/s ");
    EXPECT_EQ(Utf8(Units::FlowSeriesExtraSuffix(1)), "Litri");
    EXPECT_EQ(Utf8(Units::FlowSeriesExtraSuffix(2)), "Meters\xC2\xB3");
    EXPECT_EQ(Utf8(Units::VolumeUnitLabel(3)), "Galoane");
    // Index 7 is outside 0 to 3, yet this label falls back to litres instead of empty text.
    EXPECT_EQ(Utf8(Units::VolumeUnitLabel(7)), "Litri");
    // The volume series extras carry flow unit texts: index 2 gives the cubic-metre rate with its
    // space, index 1 gives l/min rather than l/s.
    EXPECT_EQ(Utf8(Units::VolumeSeriesExtraSuffix(2)), "M\xC2\xB3/h ");
    EXPECT_EQ(Utf8(Units::VolumeSeriesExtraSuffix(1)), "l/min");
    EXPECT_EQ(Utf8(Units::UsFlowAxisTitle()), "Flux (Galon/min)");
    EXPECT_EQ(Utf8(Units::UsFlowUnitLabel()), "GPM");
    EXPECT_EQ(Utf8(Units::UsVolumeUnitLabel()), "Galoane");
}

TEST(UnitsPressure, TextsAndDivisorsByCode) {
    struct Case {
        int code;
        const char* label;
        const char* axis;
        double divisor;
    };
    const Case cases[] = {{112, "PSI", "Presiune (psi)", 1.0},
                          {98, "Bar", "Presiune (bar)", 14.504},
                          {8, "MtrH", "Presiune (MtrH)", 1.42197},
                          {16, "KPa", "Presiune (KPa)", 0.145038}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_TRUE(Units::IsKnownPressureCode(c.code));
        EXPECT_EQ(Utf8(Units::PressureLabel(c.code)), c.label);
        EXPECT_EQ(Utf8(Units::PressureAxisTitle(c.code)), c.axis);
        EXPECT_EQ(Utf8(Units::CsvPressureLabel(c.code)), c.label);
        EXPECT_DOUBLE_EQ(Units::PressureDivisor(c.code), c.divisor);
        // ConvertPsi divides by the divisor: 14.5 psi over 14.504 is just under one bar, and over
        // 1.0 stays 14.5.
        EXPECT_DOUBLE_EQ(Units::ConvertPsi(c.code, 14.5), 14.5 / c.divisor);
    }
    EXPECT_FALSE(Units::IsKnownPressureCode(7));
    EXPECT_TRUE(Units::PressureLabel(7).empty());
    EXPECT_TRUE(Units::PressureAxisTitle(7).empty());
    // For an unknown code the CSV label falls back to PSI where PressureLabel gives nothing, and
    // ConvertPsi leaves the value as psi.
    EXPECT_EQ(Utf8(Units::CsvPressureLabel(7)), "PSI");
    EXPECT_DOUBLE_EQ(Units::ConvertPsi(7, 14.5), 14.5);
}

TEST(UnitsLabels, VolumeColumnHeaderByMetricAndFlowIndex) {
    struct Case {
        int metric;
        int flowIndex;
        const char* header;
    };
    // Metric 1 selects by flow index, with the unknown index 9 falling back to litres; metric 0 or
    // 5 gives gallons whatever the index.
    const Case cases[] = {{1, 0, "Volum (L)"}, {1, 1, "Volum (L)"}, {1, 2, "Volum (M\xC2\xB3)"},
                          {1, 3, "Volum (G)"}, {0, 0, "Volum (G)"}, {0, 2, "Volum (G)"},
                          {5, 2, "Volum (G)"}, {1, 9, "Volum (L)"}};
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8(Units::VolumeColumnHeader(c.metric, c.flowIndex)), c.header)
            << "metric " << c.metric << ", flow index " << c.flowIndex;
    }
}

TEST(UnitsLabels, CsvFlowAndVolumeLabelsByMetricAndFlowIndex) {
    struct Case {
        int metric;
        int flowIndex;
        const char* flow;
        const char* volume;
    };
    const Case cases[] = {
        {1, 0, "L/min", "L"}, {1, 1, "L/s", "L"},   {1, 2, "M\xC2\xB3/h", "M\xC2\xB3"},
        {1, 3, "G/min", "G"}, {0, 0, "G/min", "G"}, {0, 2, "G/min", "G"},
        {2, 1, "G/min", "G"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "metric " << c.metric << ", index " << c.flowIndex);
        EXPECT_EQ(Utf8(Units::CsvFlowLabel(c.metric, c.flowIndex)), c.flow);
        EXPECT_EQ(Utf8(Units::CsvVolumeLabel(c.metric, c.flowIndex)), c.volume);
    }
}

TEST(UnitsFormats, FlowDisplayTextByFlowIndex) {
    // Index 0 rounds to a whole number, 12.6 to 13; indexes 1 and 2 keep two decimals, 1.005
    // giving 1.00 because its stored binary value lies just below the half; index 3 and unknown
    // indexes give empty text.
    EXPECT_EQ(Units::FlowDisplayText(0, 12.6), "13");
    EXPECT_EQ(Units::FlowDisplayText(1, 0.2049), "0.20");
    EXPECT_EQ(Units::FlowDisplayText(2, 1.005), "1.00");
    EXPECT_EQ(Units::FlowDisplayText(3, 5.0), "");
    EXPECT_EQ(Units::FlowDisplayText(4, 5.0), "");
    // Live pressure keeps one decimal and measured pressure two; the exact half 1.25 gives 1.2,
    // not 1.3.
    EXPECT_EQ(Units::LivePressureText(1.25), "1.2");
    EXPECT_EQ(Units::MeasuredPressureText(1.256), "1.26");
    EXPECT_EQ(Units::ListVolumeText(0.4), "0.40");
}

TEST(UnitsFormats, DurationText) {
    struct Case {
        int intervalMs;
        int samples;
        const char* text;
    };
    // Under an hour the text is minutes and seconds, from an hour on hours too, with hours running
    // past 24: 90000 s is 25:00:00. Part seconds drop, 7 × 250 ms = 1.75 s giving 00:01; 3000 ms ×
    // 45000 is 135000 s, 37.5 hours; a negative interval gives 00:00.
    const Case cases[] = {{1000, 3600, "01:00:00"},
                          {1000, 59, "00:59"},
                          {1000, 90000, "25:00:00"},
                          {1000, 86400, "24:00:00"},
                          {1000, 86399, "23:59:59"},
                          {250, 7, "00:01"},
                          {1000, 0, "00:00"},
                          {1000, 3599, "59:59"},
                          {3000, 45000, "37:30:00"},
                          {-1000, 5, "00:00"},
                          // 10,000 samples at the slowest period, 15.9 s: 44 hours and 10 minutes.
                          {15900, 10000, "44:10:00"}};
    for (const Case& c : cases) {
        EXPECT_EQ(Units::DurationText(c.intervalMs, c.samples), c.text)
            << c.samples << " samples at " << c.intervalMs << " ms";
    }
}
