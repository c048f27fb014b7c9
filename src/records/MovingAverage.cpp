#include "records/MovingAverage.h"

#include <cstddef>
#include <utility>

namespace {

const std::size_t kFreshSumEvery = 256;

// The direct sum for index i: averaged values left of it, plain ones from it on.
double DirectSum(const float* averaged, const float* values, std::size_t i, std::size_t k) {
    double sum = 0.0;
    for (std::size_t j = i - k; j < i; ++j) {
        sum += averaged[j];
    }
    for (std::size_t j = i; j <= i + k; ++j) {
        sum += values[j];
    }
    return sum;
}

// Averages N series of n values side by side. The running sums and the last averages stay in
// local variables: each average waits only for the arithmetic of the one before it.
template <std::size_t N>
void AverageSideBySide(const float* const* values, float* const* averaged, std::size_t n,
                       std::size_t k) {
    // A multiplication is a shorter wait than a division; the two differ at most in the last
    // place of a double.
    const double perWidth = 1.0 / (2.0 * static_cast<double>(k) + 1.0);
    double sums[N] = {};
    float last[N] = {};
    for (std::size_t i = k; i < n - k; ++i) {
        const bool fresh = (i - k) % kFreshSumEvery == 0;
        for (std::size_t s = 0; s < N; ++s) {
            if (fresh) {
                sums[s] = DirectSum(averaged[s], values[s], i, k);
            } else {
                // The window moved by one: the averaged value at i - 1 - k leaves, the plain
                // value at i - 1 becomes its averaged one, and the plain value at i + k enters.
                sums[s] += static_cast<double>(values[s][i + k]) - values[s][i - 1] -
                           averaged[s][i - 1 - k] + last[s];
            }
            last[s] = static_cast<float>(sums[s] * perWidth);
            averaged[s][i] = last[s];
        }
    }
}

// Averages series of n values, up to three side by side.
void AverageSeries(std::vector<const float*>& values, std::vector<float*>& averaged, std::size_t n,
                   std::size_t k) {
    for (std::size_t first = 0; first < values.size(); first += 3) {
        const std::size_t count = values.size() - first < 3 ? values.size() - first : 3;
        if (count == 3) {
            AverageSideBySide<3>(&values[first], &averaged[first], n, k);
        } else if (count == 2) {
            AverageSideBySide<2>(&values[first], &averaged[first], n, k);
        } else {
            AverageSideBySide<1>(&values[first], &averaged[first], n, k);
        }
    }
}

} // namespace

std::vector<std::vector<float>> MovingAverages(const std::vector<const std::vector<float>*>& series,
                                               int halfWidth) {
    std::vector<std::vector<float>> averages;
    averages.reserve(series.size());
    for (const std::vector<float>* values : series) {
        averages.push_back(*values);
    }
    const std::size_t k = halfWidth > 0 ? static_cast<std::size_t>(halfWidth) : 0;
    // Series of the first one's length go side by side, any other alone.
    std::vector<const float*> values, aloneValues;
    std::vector<float*> targets, aloneTargets;
    for (std::size_t s = 0; s < series.size(); ++s) {
        const std::size_t n = series[s]->size();
        if (k == 0 || n <= 2 * k) {
            continue;
        }
        if (n == series[0]->size()) {
            values.push_back(series[s]->data());
            targets.push_back(averages[s].data());
        } else {
            aloneValues = {series[s]->data()};
            aloneTargets = {averages[s].data()};
            AverageSeries(aloneValues, aloneTargets, n, k);
        }
    }
    if (!values.empty()) {
        AverageSeries(values, targets, series[0]->size(), k);
    }
    return averages;
}

std::vector<float> MovingAverage(const std::vector<float>& values, int k) {
    return std::move(MovingAverages({&values}, k).front());
}
