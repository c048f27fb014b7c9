/*
 * Builds and queries the block summaries of SampleExtremes. Rebuild or Extend walks the samples
 * once in Summarise: each sample updates its small block, and each finished small block is merged
 * into its large one. Span then joins whole blocks and loose samples through Walk.
 */
#include "plot/SampleExtremes.h"

#include <cmath>
#include <limits>

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Extremes start at +inf and -inf so that the first real sample replaces both; the step stays 0
// until a neighbour pair is seen.
SampleExtremes::Block EmptyBlock() {
    return {kInfinity, -kInfinity, 0.0f, false};
}

void Take(SampleExtremes::Block& block, float value) {
    // value != value holds only for NaN. The NaN is kept out of low and high, and the block's step
    // becomes +inf.
    if (value != value) {
        block.hasNaN = true;
        block.step = kInfinity;
        return;
    }
    block.low = value < block.low ? value : block.low;
    block.high = value > block.high ? value : block.high;
}

void TakeStep(SampleExtremes::Block& block, float before, float value) {
    const float step = std::fabs(value - before);
    // A NaN step (a NaN sample or inf - inf) can bound nothing.
    block.step = step == step ? (step > block.step ? step : block.step) : kInfinity;
}

// Steps are not merged: a large block gets its step from TakeStep over every neighbour pair inside
// it, including pairs across its small blocks' borders.
void Merge(SampleExtremes::Block& into, const SampleExtremes::Block& part) {
    into.low = part.low < into.low ? part.low : into.low;
    into.high = part.high > into.high ? part.high : into.high;
    into.hasNaN = into.hasNaN || part.hasNaN;
}

} // namespace

void SampleExtremes::Rebuild(const float* values, std::size_t count) {
    m_small.clear();
    m_large.clear();
    m_count = count;
    Summarise(values, 0);
}

void SampleExtremes::Extend(const float* values, std::size_t count) {
    // Fewer values than were summarised cannot be an extension, so everything is summarised again.
    if (count < m_count) {
        Rebuild(values, count);
        return;
    }
    // The last large block may be unfinished; it and its small blocks are summarised again.
    const std::size_t from = (m_count / kLarge) * kLarge;
    // Example: with 5000 summarised samples, from is 4096, so 64 small blocks and 1 large block
    // are kept and summarising restarts at sample 4096.
    m_small.resize(from / kSmall);
    m_large.resize(from / kLarge);
    m_count = count;
    Summarise(values, from);
}

void SampleExtremes::Summarise(const float* values, std::size_t from) {
    for (std::size_t i = from; i < m_count; ++i) {
        // kLarge is a multiple of kSmall, so every large block starts together with a small one.
        if (i % kSmall == 0) {
            m_small.push_back(EmptyBlock());
        }
        if (i % kLarge == 0) {
            m_large.push_back(EmptyBlock());
        }
        Block& small = m_small.back();
        Block& large = m_large.back();
        Take(small, values[i]);
        // A block's first sample has no neighbour inside it, so a step across a small block's
        // border counts only for the large block.
        if (i % kSmall != 0) {
            TakeStep(small, values[i - 1], values[i]);
        }
        if (i % kLarge != 0) {
            TakeStep(large, values[i - 1], values[i]);
        }
        // Merging also when the samples end lets a last, partial small block still reach its large
        // block.
        if (i % kSmall == kSmall - 1 || i + 1 == m_count) {
            Merge(large, small);
        }
    }
}

SampleExtremes::Block SampleExtremes::Span(const float* values, std::size_t first,
                                           std::size_t last) const {
    Block span = EmptyBlock();
    // split always says no, so every whole block in range is merged as it is and the loose samples
    // at either end are taken one by one; the step stays 0.
    Walk(
        first, last, [&](const Block& block) { Merge(span, block); },
        [&](std::size_t i) { Take(span, values[i]); }, [](const Block&) { return false; });
    return span;
}
