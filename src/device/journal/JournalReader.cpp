/*
 * Rebuilds a live recording from a journal file. The file starts with a 10-byte prefix: a
 * four-byte magic, a 16-bit format and a 32-bit header length. The header fields follow, then a
 * CRC-32 that covers everything after the magic up to the end of the header. After that come tick
 * blocks, each made of a tag byte, a length byte, up to one live block of data and a CRC-32. Parse
 * builds the record from the header and then feeds each sound block through
 * LiveRecording::AppendBlock. It stops at the first bad block and counts the bytes left over as
 * dropped. ReadFrom reads the whole file into memory first and refuses anything over 256 MiB.
 */
#include "device/journal/JournalReader.h"

#include "device/journal/LiveJournal.h"
#include "device/link/LoggerProtocol.h"
#include "device/operations/LiveRecording.h"
#include "files/Crc32.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Reads little-endian fields; past the end it only marks itself failed.
class FieldReader {
public:
    // Reads only within [from, to). Once a read runs past the end, Ok stays false and every later
    // read gives 0.
    FieldReader(const std::string& bytes, std::size_t from, std::size_t to)
        : m_bytes(bytes), m_at(from), m_end(to) {}
    bool Ok() const { return m_ok; }
    unsigned U8() {
        if (m_at >= m_end) {
            m_ok = false;
            return 0;
        }
        return static_cast<unsigned char>(m_bytes[m_at++]);
    }
    unsigned U16() {
        const unsigned low = U8();
        // The low byte is read into its own variable because the order in which the two operands
        // of "|" are evaluated is unspecified. The bytes 0x34 then 0x12 give 0x1234.
        return low | U8() << 8;
    }
    std::uint32_t U32() {
        const std::uint32_t low = U16();
        // The low half is read first for the same reason as in U16.
        return low | static_cast<std::uint32_t>(U16()) << 16;
    }
    int I32() { return static_cast<int>(U32()); }
    wxString Text() {
        const unsigned size = U16();
        // The length is compared with m_end - m_at rather than m_at + size, which cannot wrap;
        // m_at never passes m_end because U8 advances only below it.
        if (!m_ok || m_end - m_at < size) {
            m_ok = false;
            return "";
        }
        const wxString text = wxString::FromUTF8(m_bytes.data() + m_at, size);
        m_at += size;
        return text;
    }

private:
    const std::string& m_bytes;
    std::size_t m_at;
    std::size_t m_end;
    bool m_ok = true;
};

constexpr std::size_t kMagicSize = 4;
constexpr std::size_t kPrefixSize = kMagicSize + 2 + 4; // magic, format, header length
constexpr std::size_t kChecksumSize = 4;

std::uint32_t StoredChecksum(const std::string& bytes, std::size_t at) {
    FieldReader reader(bytes, at, at + kChecksumSize);
    return reader.U32();
}

// The four checksum bytes lie right after to. The caller must make sure they are inside bytes,
// because the reader checks only its own bound, not the string's size.
bool ChecksumMatches(const std::string& bytes, std::size_t from, std::size_t to) {
    return Crc32::Of(bytes.data() + from, to - from) == StoredChecksum(bytes, to);
}

JournalContents Unreadable(const wxString& problem) {
    JournalContents contents;
    contents.problem = problem;
    return contents;
}

// The record as NewRecord made it, from the header fields.
Storage RecordFromHeader(FieldReader& fields) {
    const int interval = fields.I32();
    const int metric = fields.I32();
    const int flowUnit = fields.I32();
    const std::uint8_t offset = fields.U8();
    const std::uint8_t gain = fields.U8();
    const std::uint8_t hundredths = fields.U8();
    const std::uint8_t unit = fields.U8();
    const int serial = fields.I32();
    const wxString dateText = fields.Text();
    const wxString title = fields.Text();
    Storage record(dateText, interval, metric, false, flowUnit, 0);
    record.SetTitle(title);
    record.SetPressureCalibration(offset, gain, hundredths, unit);
    record.SetSerialNumber(serial);
    return record;
}

// The length of the whole tick block at at, or 0 when it is not a sound block.
std::size_t TickBlockSize(const std::string& bytes, std::size_t at) {
    // Callers pass at < bytes.size(), so left is at least 1.
    const std::size_t left = bytes.size() - at;
    if (left < 2 || bytes[at] != LiveJournal::kTickTag) {
        return 0;
    }
    // The length is a single byte, so it can be 255 at most, and it must also lie between 1 and
    // one live block. For example, used = 10 gives a block of 2 + 10 + 4 = 16 bytes.
    const std::size_t used = static_cast<unsigned char>(bytes[at + 1]);
    const std::size_t size = 2 + used + kChecksumSize;
    if (used < 1 || used > static_cast<std::size_t>(LoggerProtocol::LiveBlockSize) || left < size ||
        !ChecksumMatches(bytes, at, at + 2 + used)) {
        return 0;
    }
    return size;
}

} // namespace

JournalContents JournalReader::Parse(const std::string& bytes) {
    if (bytes.size() < kPrefixSize || bytes.compare(0, kMagicSize, "DXLJ") != 0) {
        return Unreadable(wxString::FromUTF8("nu este un jurnal de înregistrare"));
    }
    FieldReader prefix(bytes, kMagicSize, kPrefixSize);
    const unsigned format = prefix.U16();
    const std::uint32_t headerSize = prefix.U32();
    if (format != LiveJournal::kFormat) {
        return Unreadable(wxString::Format("formatul %u nu este cunoscut", format));
    }
    const std::size_t headerEnd = kPrefixSize + headerSize;
    // headerSize is checked against the file size first so that headerEnd + kChecksumSize cannot
    // wrap where size_t is 32 bits. The header checksum also covers the format and length fields.
    if (headerSize > bytes.size() || bytes.size() < headerEnd + kChecksumSize ||
        !ChecksumMatches(bytes, kMagicSize, headerEnd)) {
        return Unreadable(wxString::FromUTF8("antetul este deteriorat"));
    }
    FieldReader fields(bytes, kPrefixSize, headerEnd);
    JournalContents contents;
    contents.record = RecordFromHeader(fields);
    // RecordFromHeader reads on past a short header and gets zeros and empty texts, so failure is
    // checked only after the whole record is built.
    if (!fields.Ok()) {
        return Unreadable(wxString::FromUTF8("antetul este deteriorat"));
    }
    // A sound header makes the journal readable even when no tick follows it.
    contents.readable = true;
    std::size_t at = headerEnd + kChecksumSize;
    unsigned char block[LoggerProtocol::LiveBlockSize];
    while (at < bytes.size()) {
        const std::size_t size = TickBlockSize(bytes, at);
        // A block that is torn or damaged ends the replay, and everything from there on is
        // dropped.
        if (size == 0) {
            break;
        }
        const std::size_t used = static_cast<unsigned char>(bytes[at + 1]);
        // The block is zeroed first, so that AppendBlock always gets a full live block with zeros
        // past the bytes that were journalled.
        std::memset(block, 0, sizeof block);
        std::memcpy(block, bytes.data() + at + 2, used);
        LiveRecording::AppendBlock(contents.record, block);
        ++contents.ticks;
        at += size;
    }
    // For example, a 100-byte file whose replay stopped at offset 90 drops 10 bytes.
    contents.droppedBytes = bytes.size() - at;
    return contents;
}

JournalContents JournalReader::ReadFrom(int descriptor) {
    // A day of the fastest live ticks is some 20 MB; anything far beyond is no journal.
    constexpr off_t kLargest = off_t(256) << 20;
    struct stat status;
    if (fstat(descriptor, &status) != 0 || status.st_size > kLargest) {
        return Unreadable(wxString::FromUTF8("este prea mare pentru un jurnal"));
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[65536];
    off_t offset = 0;
    for (;;) {
        // pread reads at an explicit offset and leaves the descriptor's file position alone; the
        // descriptor is handed on to LiveJournal afterwards. Reading goes on until pread returns
        // 0, not just up to st_size.
        const ssize_t got = pread(descriptor, buffer, sizeof buffer, offset);
        if (got < 0) {
            // A read that a signal interrupts is simply tried again.
            if (errno == EINTR) {
                continue;
            }
            return Unreadable(wxString::FromUTF8(std::strerror(errno)));
        }
        if (got == 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
        offset += got;
    }
    return Parse(bytes);
}
