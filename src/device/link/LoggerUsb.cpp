/*
 * Talks to the logger over libusb control transfers. The logger's bus address is remembered
 * between calls, but a handle is opened for each operation and closed after it. The shared reply
 * buffer receives every IN reply, so a returned pointer stays valid only until the next request.
 * Failures set m_fault, and a dead handle clears the remembered address so the logger is searched
 * for again. Commands go through TransferWithRecovery, which searches again or reselects the
 * configuration and retries once. Live, memory and clock-setting transfers make a single attempt.
 */
#include "device/link/LoggerUsb.h"

#include "device/link/LoggerProtocol.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <usb.h>

using namespace LoggerProtocol;

namespace {

constexpr int ConfigurationTimeoutMs = 100;
constexpr int CommandTimeoutMs = 500;
constexpr int LiveTimeoutMs = 100;
constexpr int MemoryTimeoutMs = 1000;
// Memory addresses travel as 16 bits in value plus 8 bits in index, so 24 bits in all.
constexpr std::uint32_t AddressSpace = 0x1000000; // 24-bit addresses

std::uint16_t LowByte(int value) {
    return static_cast<std::uint16_t>(value & 0xFF);
}
std::uint16_t Word(int value) {
    return static_cast<std::uint16_t>(value & 0xFFFF);
}

} // namespace

// The reply buffer starts zeroed, so reading it before any reply yields zeros.
LoggerUsb::LoggerUsb() : m_handle(nullptr) {
    std::memset(m_reply, 0, sizeof m_reply);
}

LoggerUsb::~LoggerUsb() = default;

// The device is opened only to select its configuration, then closed again; a failed configuration
// still counts as found.
bool LoggerUsb::FindDevice() {
    m_fault = UsbFault::None;
    m_address = UsbBusList::FindLogger();
    if (m_address.Empty()) {
        m_fault = UsbFault::NotFound;
        return false;
    }
    // A logger that is listed but cannot be opened counts as not found.
    if (!OpenDevice()) {
        m_fault = UsbFault::NotFound;
        return false;
    }
    SelectConfiguration();
    CloseDevice();
    return true;
}

bool LoggerUsb::EnsureDevice() {
    m_fault = UsbFault::None;
    // A remembered address is reused without checking it; the bus is searched only when none is
    // remembered.
    return !m_address.Empty() || FindDevice();
}

bool LoggerUsb::OpenDevice() {
    m_handle = UsbBusList::Open(m_address);
    if (m_handle == nullptr) {
        // Unplugged since the last search: search again next time.
        ForgetDevice();
        m_fault = UsbFault::Transfer;
        return false;
    }
    return true;
}

// A logger that is no longer where it was found is searched for once more at once: a logger
// plugged in again is there under a new address.
bool LoggerUsb::OpenFound() {
    if (OpenDevice()) {
        return true;
    }
    return FindDevice() && OpenDevice();
}

void LoggerUsb::ForgetDevice() {
    m_address = UsbAddress();
}

// A dead handle (the node gone, or never opened: libusb gives a handle even then) means the
// logger left or came back under a new address; a refused one means no write permission.
void LoggerUsb::NoteFailure(int result) {
    // EPERM and EACCES mean no permission. Later failures do not overwrite that fault until a
    // search or a success resets m_fault.
    if (result == -EPERM || result == -EACCES) {
        m_fault = UsbFault::NoAccess;
        return;
    }
    if (m_fault != UsbFault::NoAccess) {
        m_fault = UsbFault::Transfer;
    }
    // These codes mean the handle is dead, so the address is forgotten; TransferWithRecovery
    // detects this through the empty address.
    if (result == -EBADF || result == -ENODEV || result == -ENOENT) {
        ForgetDevice();
    }
}

void LoggerUsb::CloseDevice() {
    if (m_handle != nullptr) {
        usb_close(m_handle);
        m_handle = nullptr;
    }
}

bool LoggerUsb::SelectConfiguration() {
    const int result = usb_control_msg(m_handle, RequestTypeStandardOut, StandardSetConfiguration,
                                       Configuration, 0, nullptr, 0, ConfigurationTimeoutMs);
    if (result < 0) {
        NoteFailure(result);
    }
    return result >= 0;
}

// The byte count moved, or a negative number. An IN reply with fewer bytes than asked is a
// failure: the kernel copies back only what arrived, and the rest of the buffer is stale. Live
// blocks say themselves how much of them is filled.
int LoggerUsb::Transfer(std::uint8_t requestType, std::uint8_t request, std::uint16_t value,
                        std::uint16_t index, int length, int timeoutMs) {
    int result = usb_control_msg(m_handle, requestType, request, value, index,
                                 reinterpret_cast<char*>(m_reply), length, timeoutMs);
    const bool in = (requestType & 0x80) != 0;
    if (result >= 0 && in && result < length && request != LoggerProtocol::ReadLive) {
        result = -EPROTO;
    }
    if (result < 0) {
        NoteFailure(result);
    }
    return result;
}

int LoggerUsb::TransferWithRecovery(std::uint8_t requestType, std::uint8_t request,
                                    std::uint16_t value, std::uint16_t index, int length,
                                    int timeoutMs) {
    // The reply goes into m_reply, so lengths beyond its size are refused before any USB traffic.
    if (length < 0 || length > ReplyBufferSize) {
        return UsbBadRequest;
    }
    if (!EnsureDevice()) {
        m_fault = UsbFault::NotFound;
        return UsbNotFound;
    }
    if (!OpenFound()) {
        return UsbOpenFailed;
    }
    int code = UsbOk;
    if (Transfer(requestType, request, value, index, length, timeoutMs) < 0) {
        // An empty address here means NoteFailure found the handle dead, so the logger is searched
        // for again before the single retry.
        if (m_address.Empty()) {
            // The handle was dead: the logger left, or is back under a new address.
            CloseDevice();
            if (!FindDevice() || !OpenDevice()) {
                m_fault = UsbFault::Transfer;
                return UsbOpenFailed;
            }
            if (Transfer(requestType, request, value, index, length, timeoutMs) < 0) {
                code = UsbRetryFailed;
            }
        } else if (!SelectConfiguration()) {
            code = UsbConfigFailed;
        } else if (Transfer(requestType, request, value, index, length, timeoutMs) < 0) {
            code = UsbRetryFailed;
        }
    }
    // The handle is closed after every attempt, so each request opens the device anew.
    CloseDevice();
    if (code == UsbOk) {
        m_fault = UsbFault::None;
    }
    return code;
}

int LoggerUsb::ReadRequest(std::uint8_t request, std::uint16_t value, std::uint16_t index,
                           int length, int timeoutMs) {
    return TransferWithRecovery(RequestTypeIn, request, value, index, length, timeoutMs);
}

int LoggerUsb::WriteRequest(std::uint8_t request, std::uint16_t value, std::uint16_t index,
                            int length, int timeoutMs) {
    return TransferWithRecovery(RequestTypeOut, request, value, index, length, timeoutMs);
}

// No retry: a live read is short-timed and repeated every tick anyway. A short reply is accepted
// because the block's count byte tells how much of it is filled.
const unsigned char* LoggerUsb::ReadLive() {
    if (!EnsureDevice() || !OpenDevice()) {
        return nullptr;
    }
    const bool ok =
        Transfer(RequestTypeIn, LoggerProtocol::ReadLive, 0, 0, LiveBlockSize, LiveTimeoutMs) >= 0;
    CloseDevice();
    if (ok) {
        m_fault = UsbFault::None;
    }
    return ok ? m_reply : nullptr;
}

bool LoggerUsb::ReadMemory(std::uint32_t address, std::uint32_t length,
                           unsigned char* destination) {
    // The length is checked by subtraction so that address + length cannot overflow.
    if (address >= AddressSpace || length > AddressSpace - address) {
        return false;
    }
    if (!EnsureDevice() || !OpenDevice()) {
        return false;
    }
    while (length > 0) {
        const std::uint32_t chunk = std::min<std::uint32_t>(length, MemoryChunk);
        const std::uint16_t value = Word(address);
        // The high byte of index carries the chunk length and the low byte carries address bits 16
        // to 23. For example, address 0x1FF80 with a 128-byte chunk gives value 0xFF80 and index
        // 0x8001.
        const std::uint16_t index = Word(chunk * 256 + ((address >> 16) & 0xFF));
        if (Transfer(RequestTypeIn, LoggerProtocol::ReadMemory, value, index,
                     static_cast<int>(chunk), MemoryTimeoutMs) < 0) {
            CloseDevice();
            // A failed chunk aborts the whole read, so the destination may be partly filled.
            return false;
        }
        // Only full chunks arrive here, because Transfer turns short IN replies into failures.
        std::memcpy(destination, m_reply, chunk);
        destination += chunk;
        address += chunk;
        length -= chunk;
    }
    CloseDevice();
    m_fault = UsbFault::None;
    return true;
}

bool LoggerUsb::SingleOutTransfer(std::uint8_t request, std::uint16_t value, std::uint16_t index,
                                  int length, int timeoutMs) {
    if (!EnsureDevice() || !OpenDevice()) {
        return false;
    }
    const bool ok = Transfer(RequestTypeOut, request, value, index, length, timeoutMs) >= 0;
    CloseDevice();
    if (ok) {
        m_fault = UsbFault::None;
    }
    return ok;
}

bool LoggerUsb::SetClockTime(const unsigned char* bytes) {
    // The four time bytes are packed little-endian into value (bytes 0 and 1) and index (bytes 2
    // and 3).
    const std::uint16_t value = Word(bytes[0] | bytes[1] << 8);
    const std::uint16_t index = Word(bytes[2] | bytes[3] << 8);
    return SingleOutTransfer(LoggerProtocol::SetClockTime, value, index, 4, CommandTimeoutMs);
}

bool LoggerUsb::SetClockDate(const unsigned char* bytes) {
    const std::uint16_t value = Word(bytes[0] | bytes[1] << 8);
    // Only three date bytes are sent as parameters: two in value and the third in index.
    return SingleOutTransfer(LoggerProtocol::SetClockDate, value, bytes[2], 4, CommandTimeoutMs);
}

unsigned char LoggerUsb::GetErrorCode() {
    return ReadRequest(LoggerProtocol::GetErrorCode, 0, 0, 1, CommandTimeoutMs) == UsbOk
               ? m_reply[0]
               : 0;
}

bool LoggerUsb::SetAutoLog(bool enable) {
    // Enabling sends 2 and disabling sends 0.
    return WriteRequest(LoggerProtocol::SetAutoLog, enable ? 2 : 0, 0, 1, CommandTimeoutMs) ==
           UsbOk;
}

bool LoggerUsb::SetSampleRate(int reload, int pressureUnitCode) {
    // The reload is written first and the pressure unit only after it succeeds; if the second
    // request fails, the new reload stays set.
    if (WriteRequest(SetSampleReload, Word(reload), 0, 1, CommandTimeoutMs) != UsbOk) {
        return false;
    }
    return WriteRequest(SetPressureUnit, LowByte(pressureUnitCode), 0, 1, CommandTimeoutMs) ==
           UsbOk;
}

bool LoggerUsb::SetLogging(int on) {
    return WriteRequest(LoggerProtocol::SetLogging, on > 0 ? 1 : 0, 0, 1, CommandTimeoutMs) ==
           UsbOk;
}

bool LoggerUsb::ClearMemory() {
    return WriteRequest(LoggerProtocol::ClearMemory, 0, 0, 1, CommandTimeoutMs) == UsbOk;
}

const unsigned char* LoggerUsb::ReadClock() {
    return ReplyIfOk(
        ReadRequest(LoggerProtocol::ReadClock, 0, 0, ClockRegistersSize, CommandTimeoutMs));
}

bool LoggerUsb::SetClockConfig(int a, int b) {
    // a goes in the low byte and b in the high byte of value.
    const std::uint16_t value = Word(LowByte(a) | LowByte(b) << 8);
    return WriteRequest(LoggerProtocol::SetClockConfig, value, 0, 2, ConfigurationTimeoutMs) ==
           UsbOk;
}

bool LoggerUsb::SetFlowOn(int threshold, int delaySamples) {
    return WriteRequest(LoggerProtocol::SetFlowOn, Word(threshold), Word(delaySamples), 4,
                        CommandTimeoutMs) == UsbOk;
}

bool LoggerUsb::SetFlowOff(int threshold, int delaySamples) {
    return WriteRequest(LoggerProtocol::SetFlowOff, Word(threshold), Word(delaySamples), 4,
                        CommandTimeoutMs) == UsbOk;
}

const unsigned char* LoggerUsb::GetStatus() {
    return ReplyIfOk(
        ReadRequest(LoggerProtocol::GetStatus, 0, 0, StatusBlockSize, CommandTimeoutMs));
}

const unsigned char* LoggerUsb::GetFirmwareVersion() {
    // A failed request must read as firmware 0, whatever the last reply left here.
    m_reply[0] = 0;
    m_reply[1] = 0;
    return ReplyIfOk(ReadRequest(LoggerProtocol::GetFirmwareVersion, 0, 0, 2, CommandTimeoutMs));
}
