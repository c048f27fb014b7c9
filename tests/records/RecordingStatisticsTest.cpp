/*
 * Checks the figures RecordingStatistics::Of draws from a Storage record against values worked out
 * by hand, and the parsing of a record's date text into a start time. Durations and run lengths
 * come from the record's sample period, the second constructor argument, rather than from the time
 * stored with each sample. A flow run is a stretch of samples with flow above zero; the first of
 * equal runs wins, a run may reach the last sample, and a record without samples reports index -1.
 */
#include "records/RecordingStatistics.h"
#include "records/Storage.h"

#include <gtest/gtest.h>

namespace {

// Eight samples a second apart, computed by hand below:
//   flow      0  2  4  0  1  1  1  -0.5
//   pressure  3  1  2  5  4  4  4  1
// The flow sums to 8.5 (mean 1.0625); the runs above zero are samples 1-2 and 4-6; the
// negative flow at the end counts as no flow.
Storage HandRecording(const char* dateText = "05/03/2012 23:59:58") {
    Storage record(dateText, 1000, 1, false, 0, 1);
    const float flows[] = {0.0f, 2.0f, 4.0f, 0.0f, 1.0f, 1.0f, 1.0f, -0.5f};
    const float pressures[] = {3.0f, 1.0f, 2.0f, 5.0f, 4.0f, 4.0f, 4.0f, 1.0f};
    float volume = 0.0f;
    for (int i = 0; i < 8; ++i) {
        // Volume adds flow per minute over one-second samples, so it ends at 8.5 / 60, about
        // 0.142; the statistics must report the record's last volume as it stands.
        volume += flows[i] / 60.0f;
        record.AddSample(static_cast<float>(i + 1), flows[i], pressures[i], volume);
    }
    return record;
}

TEST(RecordingStatisticsTest, FiguresOfASmallRecordingAsComputedByHand) {
    const Storage record = HandRecording();
    const RecordingStatistics s = RecordingStatistics::Of(record);
    EXPECT_EQ(s.samples, 8);
    EXPECT_DOUBLE_EQ(s.durationSeconds, 8.0);
    EXPECT_FLOAT_EQ(static_cast<float>(s.volume), record.GetLastVolume());
    EXPECT_DOUBLE_EQ(s.flow.minimum, -0.5);
    // The -0.5 counts in the mean and the minimum even though the run search treats it as no flow.
    EXPECT_DOUBLE_EQ(s.flow.mean, 8.5 / 8);
    EXPECT_DOUBLE_EQ(s.flow.maximum, 4.0);
    EXPECT_DOUBLE_EQ(s.pressure.minimum, 1.0);
    EXPECT_DOUBLE_EQ(s.pressure.mean, 24.0 / 8);
    EXPECT_DOUBLE_EQ(s.pressure.maximum, 5.0);
    // Zero-based: the runs are samples 1-2, two long, and 4-6, three long, so the longer one
    // starts at 4.
    EXPECT_EQ(s.longestFlowFirst, 4);
    EXPECT_EQ(s.longestFlowSamples, 3);
    EXPECT_DOUBLE_EQ(s.longestFlowSeconds, 3.0);
}

TEST(RecordingStatisticsTest, StartEndAndTheLongestFlowCrossMidnight) {
    const RecordingStatistics s = RecordingStatistics::Of(HandRecording());
    ASSERT_TRUE(s.start.IsValid());
    EXPECT_EQ(s.start.Format("%Y-%m-%d %H:%M:%S"), "2012-03-05 23:59:58");
    // The end is the start plus eight one-second samples, not the time of the last sample, which
    // would be 00:00:05.
    EXPECT_EQ(s.end.Format("%Y-%m-%d %H:%M:%S"), "2012-03-06 00:00:06");
    // Sample 4 lies four seconds after 23:59:58, past midnight.
    EXPECT_EQ(s.LongestFlowStart().Format("%Y-%m-%d %H:%M:%S"), "2012-03-06 00:00:02");
}

TEST(RecordingStatisticsTest, TheFirstOfEqualFlowRunsIsTheLongest) {
    Storage record("01/01/2020 00:00:00", 500, 1, false, 0, 1);
    const float flows[] = {1.0f, 1.0f, 0.0f, 2.0f, 2.0f, 0.0f, 3.0f};
    for (float flow : flows) {
        // Every time argument is zero, yet the 500 ms period still gives the run its seconds.
        record.AddSample(0.0f, flow, 0.0f, 0.0f);
    }
    const RecordingStatistics s = RecordingStatistics::Of(record);
    // Runs are 0-1 and 3-4, both two samples, and 6 alone; the tie keeps the earlier one, 2 × 0.5
    // s = 1.0 s.
    EXPECT_EQ(s.longestFlowFirst, 0);
    EXPECT_EQ(s.longestFlowSamples, 2);
    EXPECT_DOUBLE_EQ(s.longestFlowSeconds, 1.0);
}

TEST(RecordingStatisticsTest, FlowThatNeverStopsRunsTheWholeRecording) {
    Storage record("01/01/2020 22:00:00", 2000, 1, false, 0, 1);
    // No zero sample ever closes the run, so only the end of the record does: 5400 samples of 2 s
    // are three hours, ending at 01:00 the next day.
    for (int i = 0; i < 5400; ++i) { // three hours of a dripping tap
        record.AddSample(0.0f, 0.1f, 2.0f, 0.0f);
    }
    const RecordingStatistics s = RecordingStatistics::Of(record);
    EXPECT_EQ(s.longestFlowFirst, 0);
    EXPECT_EQ(s.longestFlowSamples, 5400);
    EXPECT_DOUBLE_EQ(s.longestFlowSeconds, 10800.0);
    EXPECT_EQ(s.end.Format("%d/%m/%Y %H:%M:%S"), "02/01/2020 01:00:00");
}

TEST(RecordingStatisticsTest, ARecordingWithoutSamplesHasNoRangesAndNoFlow) {
    const Storage record("05/03/2012 14:30:05", 1000, 1, false, 0, 1);
    const RecordingStatistics s = RecordingStatistics::Of(record);
    EXPECT_FALSE(s.HasSamples());
    // -1 marks that no run was found, and LongestFlowStart then gives an invalid time.
    EXPECT_EQ(s.longestFlowFirst, -1);
    EXPECT_EQ(s.longestFlowSamples, 0);
    EXPECT_FALSE(s.LongestFlowStart().IsValid());
    EXPECT_EQ(s.start, s.end);
}

TEST(RecordingStatisticsTest, OnlyAWholeValidDateTextGivesAStart) {
    struct {
        const char* text;
        const char* start; // empty: invalid
    } cases[] = {
        {"05/03/2012 14:30:05", "2012-03-05 14:30:05"},
        {"29/02/2012 00:00:00", "2012-02-29 00:00:00"},
        {"29/02/2013 00:00:00", ""},
        {"05/13/2012 14:30:05", ""},
        {"05/03/2012 24:00:00", ""},
        {"05/03/2012", ""},
        {"", ""},
        {"Live", ""},
    };
    for (const auto& c : cases) {
        const wxDateTime start = RecordingStatistics::ParseDateText(c.text);
        // An invalid result is compared as empty text, so one check covers both validity and
        // value; the streamed date text names the failing case.
        EXPECT_EQ(start.IsValid() ? start.Format("%Y-%m-%d %H:%M:%S") : wxString(),
                  wxString(c.start))
            << c.text;
    }
}

} // namespace
