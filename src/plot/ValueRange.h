#pragma once
#include <cstddef>

// Scans over long series for their bounds, written so that the compiler can take several
// values at a time: a recording of a week is scanned whenever it is shown afresh.
namespace ValueRange {

// Widens low and high by values[from] to values[to - 1]; a NaN among them changes nothing
// (a NaN already in low or high stays, as std::min and std::max keep it).
void Widen(const float* values, std::size_t from, std::size_t to, float& low, float& high);

// True when no value from values[from] to values[to - 1] is below (or unordered with) the one
// before it; from is at least 1.
bool RisesFrom(const float* values, std::size_t from, std::size_t to);

} // namespace ValueRange
