#include "records/MovingAverage.h"

#include <cstddef>

namespace {

const std::size_t kFreshSumEvery = 256;

// The direct sum for index i: averaged values left of it, plain ones from it on.
double DirectSum(const std::vector<float>& averaged, const std::vector<float>& values,
                 std::size_t i, std::size_t k) {
    double sum = 0.0;
    for (std::size_t j = i - k; j < i; ++j) {
        sum += averaged[j];
    }
    for (std::size_t j = i; j <= i + k; ++j) {
        sum += values[j];
    }
    return sum;
}

} // namespace

std::vector<float> MovingAverage(const std::vector<float>& values, int halfWidth) {
    std::vector<float> averaged(values);
    const std::size_t n = values.size();
    const std::size_t k = halfWidth > 0 ? static_cast<std::size_t>(halfWidth) : 0;
    if (k == 0 || n <= 2 * k) {
        return averaged;
    }
    const double width = 2.0 * static_cast<double>(k) + 1.0;
    double sum = 0.0;
    for (std::size_t i = k; i < n - k; ++i) {
        if ((i - k) % kFreshSumEvery == 0) {
            sum = DirectSum(averaged, values, i, k);
        } else {
            // The window moved by one: the averaged value at i - 1 - k leaves, the plain
            // value at i - 1 becomes its averaged one, and the plain value at i + k enters.
            sum += static_cast<double>(averaged[i - 1]) - values[i - 1] - averaged[i - 1 - k] +
                   values[i + k];
        }
        averaged[i] = static_cast<float>(sum / width);
    }
    return averaged;
}
