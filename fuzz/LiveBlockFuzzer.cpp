// The live block decoder over a 223-byte block of arbitrary content.
#include "FuzzSupport.h"

#include "device/link/LiveBlock.h"
#include "device/link/LoggerProtocol.h"

#include <algorithm>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The block always has exactly LiveBlockSize bytes: short inputs are padded with zeros and
    // long ones are cut, so Decode never reads past the vector.
    std::vector<unsigned char> block(LoggerProtocol::LiveBlockSize, 0);
    std::copy(data, data + std::min(size, block.size()), block.begin());
    const LiveBlock live = LiveBlock::Decode(block.data());
    // The count is the first byte over three, capped; for example, block[0] = 10 gives 3 samples,
    // and the leftover byte is ignored.
    FUZZ_CHECK(static_cast<int>(live.samples.size()) ==
               std::min(block[0] / 3, LoggerProtocol::LiveBlockMaxSamples));
    FUZZ_CHECK(LiveBlock::SampleCount(block.data()) == static_cast<int>(live.samples.size()));
    for (const RawSample& sample : live.samples) {
        // Flow must fit in 14 bits and pressure in 10.
        FUZZ_CHECK(sample.flow >= 0 && sample.flow < (1 << 14));
        FUZZ_CHECK(sample.pressure >= 0 && sample.pressure < (1 << 10));
    }
    return 0;
}
