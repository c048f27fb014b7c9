#pragma once
#include <cstddef>
#include <vector>

// The lowest and highest value and the largest step between neighbours of every block of
// 64 samples and of every block of 4096, so that the extremes of any stretch of samples are
// found in a few hundred steps instead of one per sample.
class SampleExtremes {
public:
    struct Block {
        float low;  // NaN samples do not count; +inf when there is no other sample
        float high; // -inf when there is no sample but NaN
        float step; // largest |v[i + 1] - v[i]| inside the block; +inf once a NaN is in it
        bool hasNaN;
    };

    static constexpr std::size_t kSmall = 64;
    static constexpr std::size_t kLarge = 64 * kSmall;

    // Summarises values[0 .. count).
    void Rebuild(const float* values, std::size_t count);
    // The values grew at their end (the first summarised ones are unchanged): summarises the
    // new ones, redoing only the last unfinished blocks.
    void Extend(const float* values, std::size_t count);
    std::size_t Count() const { return m_count; }

    // Calls piece(block) for whole blocks and sample(index) for single samples, together
    // covering [first, last) in order. When split(block) says yes, a large block is handed
    // on as its small blocks and a small block as its samples.
    template <class Piece, class Sample, class Split>
    void Walk(std::size_t first, std::size_t last, Piece piece, Sample sample, Split split) const {
        std::size_t i = first;
        while (i < last) {
            if (i % kLarge == 0 && i + kLarge <= last && !split(m_large[i / kLarge])) {
                piece(m_large[i / kLarge]);
                i += kLarge;
            } else if (i % kSmall == 0 && i + kSmall <= last && !split(m_small[i / kSmall])) {
                piece(m_small[i / kSmall]);
                i += kSmall;
            } else {
                sample(i);
                ++i;
            }
        }
    }

    // The extremes of [first, last) as one block (its step is not computed).
    Block Span(const float* values, std::size_t first, std::size_t last) const;

private:
    void Summarise(const float* values, std::size_t from);

    std::vector<Block> m_small;
    std::vector<Block> m_large;
    std::size_t m_count = 0;
};
