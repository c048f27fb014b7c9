/*
 * Decodes the table of contents the logger keeps below TocTop and judges whether a table read from
 * memory can be believed. DecodeTable cuts the raw table into entries of TocEntrySize bytes, and
 * TableAddress gives where a table of a given count starts. TableIsSound then checks the decoded
 * dates and end addresses against the data area.
 */
#include "device/link/TocEntry.h"

#include "device/link/LoggerConversions.h"
#include "device/link/LoggerProtocol.h"

TocEntry TocEntry::Decode(const unsigned char* bytes) {
    TocEntry entry;
    entry.seconds = bytes[0];
    entry.minutes = bytes[1];
    entry.hours = bytes[2];
    entry.day = bytes[3];
    entry.month = bytes[4];
    entry.year = bytes[5];
    entry.endAddress = LoggerConversions::ReadAddress(bytes + 6);
    return entry;
}

std::vector<TocEntry> TocEntry::DecodeTable(const unsigned char* table, int count) {
    std::vector<TocEntry> entries;
    // A negative count reserves nothing and the loop below never runs, so the result is empty.
    entries.reserve(count > 0 ? count : 0);
    for (int i = 0; i < count; ++i) {
        entries.push_back(Decode(table + i * LoggerProtocol::TocEntrySize));
    }
    return entries;
}

std::uint32_t TocEntry::TableAddress(int count) {
    // The table grows down from TocTop: three entries start 3 * TocEntrySize bytes below it.
    return LoggerProtocol::TocTop -
           LoggerProtocol::TocEntrySize * static_cast<std::uint32_t>(count);
}

namespace {

bool IsBcdIn(std::uint8_t value, int low, int high) {
    // A nibble above 9, as in 0x5A, is not BCD at all.
    if ((value & 0x0F) > 9 || (value >> 4) > 9) {
        return false;
    }
    // 0x59 reads as 5 * 10 + 9 = 59.
    const int number = (value >> 4) * 10 + (value & 0x0F);
    return number >= low && number <= high;
}

bool DateIsSound(const TocEntry& entry) {
    return IsBcdIn(entry.seconds, 0, 59) && IsBcdIn(entry.minutes, 0, 59) &&
           IsBcdIn(entry.hours, 0, 23) && IsBcdIn(entry.day, 1, 31) &&
           IsBcdIn(entry.month, 1, 12) && IsBcdIn(entry.year, 0, 99);
}

} // namespace

bool TocEntry::TableIsSound(const std::vector<TocEntry>& entries, std::uint32_t dataStart,
                            std::uint32_t tableAddress) {
    // An empty table passes.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const TocEntry& entry = entries[i];
        if (!DateIsSound(entry) || entry.endAddress < dataStart ||
            entry.endAddress > tableAddress) {
            return false;
        }
        // Entries run newest first, so each end address must be no higher than the one before it.
        if (i > 0 && entry.endAddress > entries[i - 1].endAddress) {
            return false; // an older event cannot end after a newer one
        }
    }
    return true;
}
