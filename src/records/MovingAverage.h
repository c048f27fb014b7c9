#pragma once
#include <vector>

// The recording filter's moving average of half width k, in ascending order: the sum for
// index i takes the already averaged values left of i and the plain values from i on. The
// first k and the last k values are kept. One pass with a sliding sum, made afresh from the
// values every few hundred samples so that rounding never builds up over a long recording.
std::vector<float> MovingAverage(const std::vector<float>& values, int k);

// The moving averages of several series at once. Each sum waits for the average before it;
// series of equal length are averaged side by side in one pass, so that their sums are
// worked out together instead of one long wait after the other.
std::vector<std::vector<float>> MovingAverages(const std::vector<const std::vector<float>*>& series,
                                               int k);
