#include "plot/PlotSecondaryVectorSeries.h"
#include "plot/PlotVectorSeries.h"
#include "records/Storage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

Storage RecordOf(int samples, float flowBase = 10.0f) {
    Storage record("05/03/2012 14:30:05", 1000, 1, false, 0, 1);
    for (int i = 0; i < samples; ++i) {
        record.AddSample(static_cast<float>(i), flowBase + (i * 7) % 13, 2.0f + i % 3, 100.0f + i);
    }
    return record;
}

void ViewFlow(PlotVectorSeries& series, const Storage& record) {
    series.View(record.ViewTimes(), record.ViewFlows(), record.ViewVolumes(),
                record.GetFlowTarget());
}

// The view must read exactly what a copy of the record's series reads: samples, extra values,
// bounds, and a read from the start.
void ExpectReadsLikeACopy(PlotVectorSeries& viewed, const Storage& record) {
    PlotVectorSeries copied;
    copied.SetData3(record.GetTimes(), record.GetFlows(), record.GetVolumes(),
                    record.GetFlowTarget());
    ASSERT_EQ(viewed.PointCount(), copied.PointCount());
    EXPECT_DOUBLE_EQ(viewed.BoundMinX(), copied.BoundMinX());
    EXPECT_DOUBLE_EQ(viewed.BoundMaxX(), copied.BoundMaxX());
    EXPECT_DOUBLE_EQ(viewed.BoundMinY(), copied.BoundMinY());
    EXPECT_DOUBLE_EQ(viewed.BoundMaxY(), copied.BoundMaxY());
    for (int i = 0; i < copied.PointCount(); ++i) {
        double vx = 0, vy = 0, vz = 0, cx = 0, cy = 0, cz = 0;
        ASSERT_TRUE(viewed.PointAt(vx, vy, vz, i));
        ASSERT_TRUE(copied.PointAt(cx, cy, cz, i));
        ASSERT_EQ(vx, cx) << i;
        ASSERT_EQ(vy, cy) << i;
        ASSERT_EQ(vz, cz) << i;
    }
    viewed.RestartPoints();
    int read = 0;
    double x = 0, y = 0;
    while (viewed.NextPoint(x, y)) {
        ++read;
    }
    EXPECT_EQ(read, copied.PointCount());
}

void ExpectReadsNothing(PlotVectorSeries& series) {
    EXPECT_EQ(series.PointCount(), 0);
    double x = 0, y = 0, z = 0;
    EXPECT_FALSE(series.PointAt(x, y, z, 0));
    series.RestartPoints();
    EXPECT_FALSE(series.NextPoint(x, y));
}

TEST(SeriesView, ReadsTheRecordsOwnSeries) {
    const Storage record = RecordOf(300);
    PlotVectorSeries series;
    ViewFlow(series, record);
    ExpectReadsLikeACopy(series, record);
    EXPECT_EQ(series.Samples()->Ys(), record.GetFlows().data());
}

// A live recording grows at its end and its series move in memory: the view follows, and
// viewing again takes the new samples with their new extremes.
TEST(SeriesView, FollowsARecordingThatGrows) {
    Storage record = RecordOf(2);
    PlotVectorSeries series;
    ViewFlow(series, record);
    for (int step : {1, 5, 64, 200, 5000}) {
        for (int i = 0; i < step; ++i) {
            record.AddRawSample(i % 90, 50);
        }
        ViewFlow(series, record);
        SCOPED_TRACE(::testing::Message() << "after " << step << " more");
        ExpectReadsLikeACopy(series, record);
    }
}

// Bounds are worked out when asked for: asked only after several rounds of growth, they are
// those of all the samples.
TEST(SeriesView, BoundsAskedOnlyAfterGrowingAreThoseOfAllSamples) {
    Storage record = RecordOf(10);
    PlotVectorSeries series;
    ViewFlow(series, record);
    for (int round = 0; round < 3; ++round) {
        record.AddRawSample(200 + round, 0);
        ViewFlow(series, record);
    }
    ExpectReadsLikeACopy(series, record);
    EXPECT_DOUBLE_EQ(series.BoundMaxY(), 202.5);
}

// Bounds first asked after the viewed series is gone are those of no samples.
TEST(SeriesView, BoundsOfASeriesGoneBeforeAskedAreThoseOfNoSamples) {
    std::vector<Storage> records{RecordOf(10)};
    PlotVectorSeries series;
    ViewFlow(series, records[0]);
    records.clear();
    EXPECT_DOUBLE_EQ(series.BoundMinX(), -1.0);
    EXPECT_DOUBLE_EQ(series.BoundMaxY(), 1.0);
    EXPECT_EQ(series.PointCount(), 0);
}

TEST(SeriesView, AFlowTargetChangedSinceIsTakenWithoutNewSamples) {
    Storage record = RecordOf(20);
    PlotVectorSeries series;
    ViewFlow(series, record);
    record.SetFlowTarget(500.0f);
    ViewFlow(series, record);
    EXPECT_DOUBLE_EQ(series.BoundMaxY(), 500.5);
}

// Records move when the collection inserts in front of them or grows: the series they own
// stay where they are, so the view reads the same record.
TEST(SeriesView, SurvivesTheRecordMovingInTheCollection) {
    std::vector<Storage> records;
    records.push_back(RecordOf(100));
    PlotVectorSeries series;
    ViewFlow(series, records[0]);
    for (int i = 0; i < 20; ++i) {
        records.insert(records.begin(), RecordOf(3, 1000.0f));
    }
    ExpectReadsLikeACopy(series, records.back());
}

struct GoneCase {
    const char* name;
    void (*remove)(std::vector<Storage>& records);
};

class SeriesViewGone : public ::testing::TestWithParam<GoneCase> {};

// The series a view read is gone: the view reads nothing rather than freed memory, until the
// graph is given the record's series again.
TEST_P(SeriesViewGone, ReadsNothingUntilViewedAgain) {
    std::vector<Storage> records;
    records.push_back(RecordOf(100));
    records[0].ApplyFilter(true, 2);
    PlotVectorSeries series;
    ViewFlow(series, records[0]);
    PlotSecondaryVectorSeries overlay;
    overlay.View(records[0].ViewTimes(), records[0].ViewPressures(), {}, 0);
    GetParam().remove(records);
    ExpectReadsNothing(series);
    EXPECT_EQ(overlay.PointCount(), 0);
    if (!records.empty()) {
        ViewFlow(series, records[0]);
        ExpectReadsLikeACopy(series, records[0]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Plot, SeriesViewGone,
    ::testing::Values(
        GoneCase{"RecordDeleted", [](std::vector<Storage>& r) { r.clear(); }},
        GoneCase{"FilterSwitchedOff", [](std::vector<Storage>& r) { r[0].ApplyFilter(false, 2); }},
        GoneCase{"WorkspaceReplaced", [](std::vector<Storage>& r) { r = {RecordOf(7)}; }}),
    [](const ::testing::TestParamInfo<GoneCase>& info) { return std::string(info.param.name); });

// A record that shares its series with a copy copies them when it changes; the view keeps
// reading the series it was given, which the copy still holds, until it is given new ones.
TEST(SeriesView, ARecordCopiedBeforeItGrowsIsViewedAgainAsWhole) {
    Storage record = RecordOf(50);
    PlotVectorSeries series;
    ViewFlow(series, record);
    const Storage copy = record;
    record.AddRawSample(40, 0);
    EXPECT_EQ(series.PointCount(), 50);
    ViewFlow(series, record);
    ExpectReadsLikeACopy(series, record);
    EXPECT_EQ(copy.GetSampleCount(), 50);
}

} // namespace
