#pragma once
#include <memory>
#include <vector>

// One series of samples that copies of a recording share until one of them changes it, so
// that copying a record copies no samples and a change never shows in another copy. Readers
// that must not keep the samples alive (the graph) hold a View: it follows appends in place
// and reads as empty once the series it viewed is gone.
class SharedSeries {
public:
    using View = std::weak_ptr<const std::vector<float>>;

    SharedSeries() = default;
    explicit SharedSeries(std::vector<float> values);

    const std::vector<float>& Values() const;
    // The samples to change; a series shared with another copy is copied first.
    std::vector<float>& Writable();
    View Viewed() const { return m_values; }
    // Gives the memory of the samples back.
    void Release() { m_values.reset(); }
    bool IsEmpty() const { return Values().empty(); }

private:
    std::shared_ptr<std::vector<float>> m_values;
};
