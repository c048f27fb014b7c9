#pragma once

// One axis of the view transform: a data value to device units relative to the plot centre,
// truncated toward zero. The vertical axes run upward, so their mapping is flipped.
struct DeviceScale {
    double centre = 0.0;
    double scale = 1.0;
    bool flipped = false;

    // Truncation toward zero that saturates instead of overflowing (NaN gives 0). Inline:
    // every sample of every series may go through it.
    static int Truncate(double value) {
        constexpr double limit = 1.0e9;
        if (!(value >= -limit)) {
            return value != value ? 0 : -static_cast<int>(limit);
        }
        return value > limit ? static_cast<int>(limit) : static_cast<int>(value);
    }

    int Map(double value) const {
        return Truncate(flipped ? (centre - value) * scale : (value - centre) * scale);
    }
};
