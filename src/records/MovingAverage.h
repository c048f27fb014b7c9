#pragma once
#include <vector>

// The recording filter's moving average of half width k, in ascending order: the sum for
// index i takes the already averaged values left of i and the plain values from i on. The
// first k and the last k values are kept. One pass with a sliding sum, made afresh from the
// values every few hundred samples so that rounding never builds up over a long recording.
std::vector<float> MovingAverage(const std::vector<float>& values, int k);
