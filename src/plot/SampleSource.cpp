/*
 * Keeps one of two sources at a time, an owned copy or a view with a cached pointer to its series,
 * and Values picks between them.
 */
#include "plot/SampleSource.h"

namespace {

// Handed out for an expired view, so callers read an empty series instead of the cached pointer to
// a series that is gone.
const std::vector<float>& NoValues() {
    static const std::vector<float> none;
    return none;
}

} // namespace

void SampleSource::Own(const std::vector<float>& values) {
    m_view.reset();
    m_viewed = nullptr;
    m_owned.clear();
    // Reserving the source's capacity rather than its size lets the copy grow as far as the source
    // could before it reallocates.
    m_owned.reserve(values.capacity());
    m_owned.assign(values.begin(), values.end());
}

void SampleSource::OwnGrown(const std::vector<float>& values) {
    // A view, or values shorter than the copy, cannot be a growth of it, so the whole series is
    // copied again.
    if (m_viewed != nullptr || values.size() < m_owned.size()) {
        Own(values);
        return;
    }
    m_owned.insert(m_owned.end(), values.begin() + m_owned.size(), values.end());
}

void SampleSource::View(const SharedSeries::View& view) {
    // Assigning a fresh vector, unlike clear, also releases the copy's storage.
    m_owned = std::vector<float>();
    m_view = view;
    m_viewed = view.lock().get();
    // A view of nothing is dropped, so Values reads the empty owned copy.
    if (m_viewed == nullptr) {
        m_view.reset();
    }
}

void SampleSource::Clear() {
    m_owned.clear();
    m_view.reset();
    m_viewed = nullptr;
}

const std::vector<float>& SampleSource::Values() const {
    if (m_viewed == nullptr) {
        return m_owned;
    }
    return m_view.expired() ? NoValues() : *m_viewed;
}

bool SampleSource::IsViewOf(const SharedSeries::View& view) const {
    return m_viewed != nullptr && !m_view.expired() && view.lock().get() == m_viewed;
}
