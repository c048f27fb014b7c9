/*
 * Writes the crash journal of a live recording. Create makes a uniquely named file, locks it, and
 * writes and flushes a checksummed header built from the record. AppendTick then adds each tick's
 * sample-bearing bytes with their own checksum, flushing after every block. Remove deletes the
 * file once the record is safe. Close and the destructor only release the descriptor, and with it
 * the lock, so the file stays for the restore offer. The object owns its descriptor, so it can be
 * moved but not copied.
 */
#include "device/journal/LiveJournal.h"

#include "device/link/LiveBlock.h"
#include "device/link/LoggerProtocol.h"
#include "files/Crc32.h"
#include "files/DescriptorWrites.h"
#include "records/Storage.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

#include <wx/datetime.h>

namespace {

// Only the low byte is kept; wider values are split into bytes by PutU16 and PutU32, low byte
// first, which gives the little-endian layout.
void PutU8(std::string& out, unsigned value) {
    out.push_back(static_cast<char>(value & 0xFF));
}

void PutU16(std::string& out, unsigned value) {
    PutU8(out, value);
    PutU8(out, value >> 8);
}

void PutU32(std::string& out, std::uint32_t value) {
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

// The length prefix is a u16, so text longer than 65535 UTF-8 bytes is cut to that many bytes.
void PutText(std::string& out, const wxString& text) {
    const wxScopedCharBuffer utf8 = text.utf8_str();
    const std::size_t size = std::min<std::size_t>(utf8.length(), 0xFFFF);
    PutU16(out, static_cast<unsigned>(size));
    out.append(utf8.data(), size);
}

// The CRC covers the bytes from `from` to the current end and is appended right after them.
void PutChecksum(std::string& out, std::size_t from) {
    PutU32(out, Crc32::Of(out.data() + from, out.size() - from));
}

// The timestamp, process id and attempt number make the name; only the attempt changes between
// tries within the same second.
std::string NewJournalName(int attempt) {
    return std::string(wxDateTime::Now().Format("live-%Y%m%d-%H%M%S-").utf8_str()) +
           std::to_string(getpid()) + "-" + std::to_string(attempt) + ".journal";
}

} // namespace

// The source's descriptor is set to -1 so its destructor and Close leave the moved descriptor
// open.
LiveJournal::LiveJournal(LiveJournal&& other) noexcept
    : m_descriptor(other.m_descriptor), m_path(other.m_path) {
    other.m_descriptor = -1;
}

LiveJournal& LiveJournal::operator=(LiveJournal&& other) noexcept {
    if (this != &other) {
        // The journal already held here is released first, so its descriptor is not leaked.
        Close();
        m_descriptor = other.m_descriptor;
        m_path = other.m_path;
        other.m_descriptor = -1;
    }
    return *this;
}

LiveJournal::~LiveJournal() {
    Close();
}

bool LiveJournal::Create(const wxString& folder, const Storage& record, wxString& error) {
    Close();
    const std::string folderPath(folder.utf8_str());
    std::error_code made;
    // A failure to make the folder is not reported here; it shows up as a failed open below.
    std::filesystem::create_directories(folderPath, made);
    int descriptor = -1;
    std::string path;
    // O_EXCL makes an existing name fail with EEXIST, which moves on to the next attempt; any
    // other error stops at once. After 100 clashes the last path is reported.
    for (int attempt = 0; attempt < 100 && descriptor < 0; ++attempt) {
        path = folderPath + "/" + NewJournalName(attempt);
        descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (descriptor < 0 && errno != EEXIST) {
            break;
        }
    }
    if (descriptor < 0) {
        error = wxString::FromUTF8(path + ": " + std::strerror(errno));
        return false;
    }
    flock(descriptor, LOCK_EX | LOCK_NB); // a new name: nobody else can hold it
    // The header must reach the disk before the journal counts as created. On failure the file is
    // unlinked, so a journal without a whole header is never left behind.
    if (!DescriptorWrites::WriteAll(descriptor, EncodeHeader(record)) ||
        fdatasync(descriptor) != 0) {
        error = wxString::FromUTF8(path + ": " + std::strerror(errno));
        unlink(path.c_str());
        close(descriptor);
        return false;
    }
    // The folder is synced as well, so the new directory entry survives a crash.
    DescriptorWrites::SyncFolder(folderPath);
    m_descriptor = descriptor;
    m_path = wxString::FromUTF8(path);
    return true;
}

LiveJournal LiveJournal::Adopt(int descriptor, const wxString& path) {
    LiveJournal journal;
    journal.m_descriptor = descriptor;
    journal.m_path = path;
    return journal;
}

bool LiveJournal::AppendTick(const unsigned char* block) {
    if (!IsOpen()) {
        return false;
    }
    const std::string tick = EncodeTick(block);
    if (tick.empty()) {
        return true;
    }
    // O_APPEND is not used: after a failed partial write the next block would follow garbage.
    if (lseek(m_descriptor, 0, SEEK_END) < 0 || !DescriptorWrites::WriteAll(m_descriptor, tick) ||
        fdatasync(m_descriptor) != 0) {
        // A failed write closes the journal but keeps the file, so the blocks flushed earlier can
        // still be restored.
        Close();
        return false;
    }
    return true;
}

// The file is unlinked only while the descriptor is open; a journal already closed, for example
// after a failed append, keeps its file.
void LiveJournal::Remove() {
    if (IsOpen()) {
        unlink(m_path.utf8_str());
    }
    Close();
}

void LiveJournal::Close() {
    if (m_descriptor >= 0) {
        close(m_descriptor); // also releases the lock
        m_descriptor = -1;
    }
}

std::string LiveJournal::EncodeHeader(const Storage& record) {
    std::string out = "DXLJ";
    // The magic is outside the checksum: `checked` is 4, so the CRC covers the format, the length
    // and the header.
    const std::size_t checked = out.size();
    PutU16(out, kFormat);
    // The header is built separately because its length has to be written in front of it.
    std::string header;
    PutU32(header, static_cast<std::uint32_t>(record.GetIntervalMs()));
    PutU32(header, static_cast<std::uint32_t>(record.GetMetric()));
    PutU32(header, static_cast<std::uint32_t>(record.GetFlowUnit()));
    PutU8(header, record.GetPressureOffset());
    PutU8(header, record.GetPressureGain());
    PutU8(header, record.GetPressureGainHundredths());
    PutU8(header, record.GetPressureUnit());
    PutU32(header, static_cast<std::uint32_t>(record.GetSerialNumber()));
    PutText(header, record.GetDateText());
    PutText(header, record.GetTitle());
    PutU32(out, static_cast<std::uint32_t>(header.size()));
    out += header;
    PutChecksum(out, checked);
    return out;
}

int LiveJournal::UsedBytes(const unsigned char* block) {
    // For example, a count byte of 15 gives 5 samples and 1 + 5 * 3 = 16 bytes. Because the count
    // is capped at 74, the largest result is 1 + 222 = 223, which fits the u8 byte count.
    return 1 + LiveBlock::SampleCount(block) * LoggerProtocol::SampleSize;
}

std::string LiveJournal::EncodeTick(const unsigned char* block) {
    // Ticks without samples write nothing, so the journal holds only blocks that carry data.
    if (LiveBlock::SampleCount(block) == 0) {
        return "";
    }
    const int used = UsedBytes(block);
    std::string out;
    out.reserve(2 + used + 4);
    PutU8(out, static_cast<unsigned char>(kTickTag));
    PutU8(out, static_cast<unsigned>(used));
    out.append(reinterpret_cast<const char*>(block), used);
    // The checksum starts at offset 0, so it covers the tag, the byte count and the block bytes.
    PutChecksum(out, 0);
    return out;
}
