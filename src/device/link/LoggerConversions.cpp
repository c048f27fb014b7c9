/*
 * Implements the logger's unit conversions. The period functions turn the 16-bit timer reload into
 * ms or tenths and back. The delay functions convert between seconds and sample counts, and the
 * BCD helpers convert clock bytes. The rest reads little-endian fields and picks the header size
 * from the firmware word.
 */
#include "device/link/LoggerConversions.h"

#include "device/link/LoggerProtocol.h"

namespace LoggerConversions {

int SamplePeriodMs(std::uint16_t reload) {
    // For example, a reload of 61439 leaves 4096 ticks: 4096 * 8000 / 32768 = 1000, and adding 1
    // gives 1001 ms.
    return 1 + (65535 - reload) * 8000 / 32768;
}

int SamplePeriodTenths(std::uint16_t reload) {
    // The same reload gives 4096 * 80 / 32768 = 10, and adding 1 gives 11 tenths.
    return 1 + (65535 - reload) * 80 / 32768;
}

std::uint16_t ReloadFromTenths(int tenths) {
    // Truncation toward zero, then the low 16 bits of the negative count.
    return static_cast<std::uint16_t>(-(4096 * tenths / 10));
}

double UnroundedSamplePeriodMs(std::uint16_t reload) {
    return (65535 - reload) * 8000.0 / 32768.0 + 1.0;
}

int DelaySecondsToSamples(int seconds, int periodTenths) {
    // A zero or negative period gives 0 samples instead of dividing by zero.
    return periodTenths > 0 ? seconds * 10 / periodTenths : 0;
}

int DelaySamplesToSeconds(int samples, int periodTenths) {
    return samples * periodTenths / 10;
}

std::uint8_t ToBcd(int value) {
    // Each ten adds 16 instead of 10, so adding 6 per ten forms the BCD byte: 42 + 24 = 66, which
    // is 0x42.
    return static_cast<std::uint8_t>(value + 6 * (value / 10));
}

int FromBcd(std::uint8_t bcd) {
    return (bcd >> 4) * 10 + (bcd & 0x0F);
}

bool IsValidBcd(std::uint8_t bcd) {
    return (bcd >> 4) <= 9 && (bcd & 0x0F) <= 9;
}

std::uint16_t FirmwareWord(const unsigned char* reply) {
    return reply != nullptr ? ReadWord(reply) : 0;
}

bool HasLongHeader(std::uint16_t firmwareWord) {
    // Only firmware 0x0403 counts as long-header firmware; any other word, including 0 from a
    // failed request, gives the short header.
    return firmwareWord == LoggerProtocol::LongHeaderFirmware;
}

int HeaderSize(std::uint16_t firmwareWord) {
    return HasLongHeader(firmwareWord) ? LoggerProtocol::LongHeaderSize
                                       : LoggerProtocol::ShortHeaderSize;
}

std::uint16_t ReadWord(const unsigned char* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

std::uint32_t ReadAddress(const unsigned char* bytes) {
    return static_cast<std::uint32_t>(bytes[0] | bytes[1] << 8 | bytes[2] << 16);
}

} // namespace LoggerConversions
