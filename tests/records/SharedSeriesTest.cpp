/*
 * Checks that SharedSeries copies share their values until one of them asks for Writable, that a
 * View observes a series without keeping it alive, and that Storage, built on such series, behaves
 * as a value. The filter tests show Storage keeping its unfiltered series aside while filtered and
 * handing that same series back when the filter is switched off.
 */
#include "records/SharedSeries.h"
#include "records/Storage.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

Storage RecordOf(int samples) {
    Storage record("05/03/2012 14:30:05", 1000, 1, false, 0, 1);
    for (int i = 0; i < samples; ++i) {
        record.AddSample(static_cast<float>(i), 10.0f + i, 2.0f, 100.0f + i);
    }
    return record;
}

TEST(SharedSeries, ACopyIsChangedWithoutChangingTheOther) {
    SharedSeries first(std::vector<float>{1, 2, 3});
    SharedSeries second = first;
    // Writable detaches only the copy being written, so the first still reads three values.
    second.Writable().push_back(4);
    EXPECT_EQ(first.Values(), (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(second.Values(), (std::vector<float>{1, 2, 3, 4}));
}

TEST(SharedSeries, AViewFollowsAppendsWithoutKeepingTheSeries) {
    SharedSeries series(std::vector<float>{1});
    const SharedSeries::View view = series.Viewed();
    // A view is no owner: the series changes in place, even when the vector moves.
    for (int i = 0; i < 1000; ++i) {
        series.Writable().push_back(static_cast<float>(i));
    }
    ASSERT_FALSE(view.expired());
    // The first value plus the thousand appended.
    EXPECT_EQ(view.lock()->size(), 1001u);
    // Release drops the only owner, which both expires the view and leaves the series reading
    // empty.
    series.Release();
    EXPECT_TRUE(view.expired());
    EXPECT_TRUE(series.IsEmpty());
}

TEST(SharedSeries, AMovedFromSeriesReadsEmpty) {
    SharedSeries series(std::vector<float>{1, 2});
    SharedSeries taken = std::move(series);
    EXPECT_TRUE(series.IsEmpty()); // NOLINT(bugprone-use-after-move): moved-from reads empty
    // A moved-from series stays usable: writing to it starts a fresh vector, apart from the one
    // taken.
    series.Writable().push_back(5);
    EXPECT_EQ(series.Values(), (std::vector<float>{5}));
    EXPECT_EQ(taken.Values().size(), 2u);
}

// Records are values: copies of a record never see each other's samples, whichever changes.
TEST(StorageCopies, ShareNothingVisible) {
    Storage original = RecordOf(3);
    Storage copy = original;
    copy.AddSample(3, 1, 1, 1);
    // Filtering the original after the copy must not reach the copy, which keeps its four
    // unfiltered flows.
    original.ApplyFilter(true, 1);
    EXPECT_EQ(original.GetSampleCount(), 3);
    EXPECT_EQ(copy.GetSampleCount(), 4);
    EXPECT_EQ(copy.GetFlows(), (std::vector<float>{10, 11, 12, 1}));
    EXPECT_FALSE(copy.IsFiltered());
}

TEST(StorageCopies, AnAppendToARecordThatIsNotSharedKeepsItsSeries) {
    Storage record = RecordOf(3);
    const SharedSeries::View flows = record.ViewFlows();
    record.AddRawSample(5, 0);
    ASSERT_FALSE(flows.expired());
    // With no other copy holding the series, the append writes in place, so the earlier view sees
    // the fourth value.
    EXPECT_EQ(flows.lock()->size(), 4u);
}

TEST(StorageFilter, OffGivesBackTheAveragedSeries) {
    Storage record = RecordOf(50);
    const SharedSeries::View plain = record.ViewFlows();
    record.ApplyFilter(true, 2);
    const SharedSeries::View averaged = record.ViewFlows();
    EXPECT_FALSE(plain.expired()); // kept as the saved copy, not copied
    record.ApplyFilter(false, 2);
    EXPECT_TRUE(averaged.expired());
    ASSERT_FALSE(plain.expired());
    // Pointer equality shows the restored series is the very one viewed before filtering.
    EXPECT_EQ(record.ViewFlows().lock(), plain.lock());
}

} // namespace
