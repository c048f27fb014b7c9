/*
 * Splits byte 1 of a sample: its low six bits sit above byte 0 to form the flow, its top two bits
 * above byte 2 to form the pressure.
 */
#include "device/link/RawSample.h"

RawSample RawSample::Decode(const unsigned char* bytes) {
    RawSample sample;
    sample.flow = (bytes[1] & 0x3F) << 8 | bytes[0];
    sample.pressure = (bytes[1] >> 6) << 8 | bytes[2];
    return sample;
}
