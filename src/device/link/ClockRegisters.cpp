/*
 * Copies the eight clock register bytes from the reply unchanged; masking happens in the getters.
 */
#include "device/link/ClockRegisters.h"

#include <cstring>

ClockRegisters ClockRegisters::Decode(const unsigned char* reply) {
    ClockRegisters clock;
    std::memcpy(clock.bytes, reply, sizeof clock.bytes);
    return clock;
}
