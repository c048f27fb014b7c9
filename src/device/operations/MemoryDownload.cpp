/*
 * Carries a download through its steps in a fixed order, keeping state in the object between them.
 * ReadHeader must run first, because EventCount and the ranges depend on m_header. ReadEvents
 * sizes the table from the event count, reads and checks it, clamps the data range with entry 0's
 * end, reads the data and has DownloadRecords build the records. DownloadRanges holds the
 * addresses used by the reads so callers can inspect them.
 */
#include "device/operations/MemoryDownload.h"

#include "device/link/LoggerProtocol.h"
#include "device/link/LoggerUsb.h"
#include "device/operations/DownloadRecords.h"

DownloadRanges DownloadRanges::ForTable(int headerSize, int fileCount) {
    DownloadRanges ranges;
    const std::uint32_t header = static_cast<std::uint32_t>(headerSize);
    const std::uint32_t tableSize =
        LoggerProtocol::TocEntrySize * static_cast<std::uint32_t>(fileCount);
    // Compared against TocTop - header rather than adding, so no sum can wrap; a negative count is
    // rejected before its size is used.
    ranges.tableFits = fileCount >= 0 && tableSize <= LoggerProtocol::TocTop - header;
    if (!ranges.tableFits) {
        return ranges;
    }
    ranges.tableSize = tableSize;
    ranges.tableAddress = TocEntry::TableAddress(fileCount);
    ranges.dataAddress = header;
    return ranges;
}

void DownloadRanges::SetDataEnd(std::uint32_t newestEventEnd) {
    // The data stops at the table even if entry 0 claims an end above it.
    const std::uint32_t end = newestEventEnd < tableAddress ? newestEventEnd : tableAddress;
    // An end at or below the header's end gives no data instead of a wrapped size.
    dataSize = end > dataAddress ? end - dataAddress : 0;
}

bool MemoryDownload::ReadHeader(AppSettingsBlock& settings) {
    m_header = HeaderReader::Read(m_usb);
    HeaderReader::Apply(m_header, settings);
    return m_header.ok;
}

MemoryDownload::Outcome MemoryDownload::ReadEvents(const AppSettingsBlock& settings,
                                                   const Step& step) {
    // Cleared first, so a failed download leaves no records from an earlier one.
    m_records.clear();
    const int count = EventCount();
    m_ranges = DownloadRanges::ForTable(m_header.headerSize, count);
    if (!m_ranges.tableFits) {
        return Outcome::TableDamaged;
    }
    // No event: neither the table nor the data is read.
    if (count == 0) {
        return Outcome::Done;
    }
    std::vector<unsigned char> tableBytes(m_ranges.tableSize);
    if (!m_usb.ReadMemory(m_ranges.tableAddress, m_ranges.tableSize, tableBytes.data())) {
        return Outcome::TableFailed;
    }
    step();
    const std::vector<TocEntry> table = TocEntry::DecodeTable(tableBytes.data(), count);
    if (!TocEntry::TableIsSound(table, m_ranges.dataAddress, m_ranges.tableAddress)) {
        return Outcome::TableDamaged;
    }

    // Entry 0 is the newest event, and TableIsSound made its end the highest, so this range covers
    // every event.
    m_ranges.SetDataEnd(table[0].endAddress);
    std::vector<unsigned char> data(m_ranges.dataSize);
    // An empty range skips the read and still goes on to build the records, whose events then get
    // no samples.
    if (m_ranges.dataSize > 0 &&
        !m_usb.ReadMemory(m_ranges.dataAddress, m_ranges.dataSize, data.data())) {
        return Outcome::DataFailed;
    }
    step();
    m_records = DownloadRecords::Build(m_header, table, data, settings, step);
    return Outcome::Done;
}

MemoryDownload::Outcome MemoryDownload::Run(AppSettingsBlock& settings, const Step& step) {
    // ReadEvents relies on the header read here.
    if (!ReadHeader(settings)) {
        return Outcome::HeaderFailed;
    }
    return ReadEvents(settings, step);
}
