#include "records/SharedSeries.h"

#include <utility>

SharedSeries::SharedSeries(std::vector<float> values)
    : m_values(std::make_shared<std::vector<float>>(std::move(values))) {}

const std::vector<float>& SharedSeries::Values() const {
    static const std::vector<float> none;
    return m_values ? *m_values : none;
}

std::vector<float>& SharedSeries::Writable() {
    if (!m_values) {
        m_values = std::make_shared<std::vector<float>>();
    } else if (m_values.use_count() > 1) {
        // Room as in the shared series, so that a copy that keeps growing moves as seldom.
        auto copy = std::make_shared<std::vector<float>>();
        copy->reserve(m_values->capacity());
        copy->assign(m_values->begin(), m_values->end());
        m_values = std::move(copy);
    }
    return *m_values;
}
