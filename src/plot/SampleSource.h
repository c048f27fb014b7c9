#pragma once
#include "records/SharedSeries.h"

#include <memory>
#include <vector>

// Where a plotted series reads its values: its own copy, or a view of a recording's series,
// which costs no copy and follows the recording's appends. A view whose series is gone (the
// recording deleted, its filter switched) reads as empty until the graph is given new data.
class SampleSource {
public:
    // Copies the values with room for as many as the source has room for: data that grows
    // (a live recording) then moves the copy only when it moves its own values.
    void Own(const std::vector<float>& values);
    // Own for values that only grew since they were owned: copies only what follows.
    void OwnGrown(const std::vector<float>& values);
    void View(const SharedSeries::View& view);
    void Clear();

    const std::vector<float>& Values() const;
    // True when this views that very series and it is still there.
    bool IsViewOf(const SharedSeries::View& view) const;

private:
    std::vector<float> m_owned;
    SharedSeries::View m_view;
    // The viewed series, read while m_view is not expired; null when the values are owned.
    const std::vector<float>* m_viewed = nullptr;
};
