/*
 * Decodes the status reply: the memory pointer from its first bytes, then the battery and sample
 * reload words at offsets 3 and 5.
 */
#include "device/link/StatusBlock.h"

#include "device/link/LoggerConversions.h"

using namespace LoggerConversions;

StatusBlock StatusBlock::Decode(const unsigned char* bytes) {
    StatusBlock status;
    status.memoryPointer = ReadAddress(bytes);
    status.battery = ReadWord(bytes + 3);
    status.sampleReload = ReadWord(bytes + 5);
    return status;
}
