/*
 * Stands in for libusb 0.1 in the download fuzzer. usb_init builds one bus holding one device with
 * the logger's vendor and product ids. usb_open and usb_close count uses of one shared handle.
 * usb_control_msg answers set-configuration, the firmware-word request and memory reads from the
 * image and word that Load stored. OpenHandles lets the fuzzer check that every open was closed.
 */
#include "MemoryImageUsb.h"

#include "device/link/LoggerProtocol.h"

#include <cerrno>
#include <cstring>
#include <usb.h>

// usb.h names this type without a body, so it is defined here.
struct usb_dev_handle {
    int open;
};

namespace {

constexpr std::size_t MemorySize = LoggerProtocol::MemorySize;

std::vector<unsigned char> Memory(MemorySize, 0);
int FirmwareWord = 0;
int Handles = 0;
usb_dev_handle Handle{0};
struct usb_device Device;
struct usb_bus Bus;

int ReadMemory(int value, int index, char* bytes, int size) {
    // wValue gives the low 16 bits of the address, and the low byte of wIndex gives bits 16 to 23;
    // the high byte of wIndex is the length. For example, value 0x1234 with index 0x0902 reads 9
    // bytes at 0x021234.
    const std::size_t address = static_cast<std::size_t>(value) | (index & 0xFF) << 16;
    const int length = (index >> 8) & 0xFF;
    if (length != size || size <= 0 || address + size > MemorySize) {
        return -EPIPE; // the logger stalls a read it cannot serve
    }
    std::memcpy(bytes, Memory.data() + address, size);
    return size;
}

} // namespace

namespace MemoryImageUsb {

void Load(const std::vector<unsigned char>& memory, int firmwareWord) {
    // Zeroing first keeps bytes of an earlier, longer input from lingering past the end of this
    // one.
    Memory.assign(MemorySize, 0);
    // An input of the firmware byte alone leaves an empty memory, whose data may be null.
    if (!memory.empty()) {
        std::memcpy(Memory.data(), memory.data(),
                    memory.size() < MemorySize ? memory.size() : MemorySize);
    }
    FirmwareWord = firmwareWord;
}

int OpenHandles() {
    return Handles;
}

} // namespace MemoryImageUsb

extern "C" {

void usb_init(void) {
    Device = {};
    Device.descriptor.idVendor = LoggerProtocol::VendorId;
    Device.descriptor.idProduct = LoggerProtocol::ProductId;
    Device.bus = &Bus;
    // Named as libusb names them, by the folders of /dev/bus/usb: the link remembers the
    // logger by these names.
    std::strcpy(Device.filename, "002");
    Bus = {};
    std::strcpy(Bus.dirname, "065");
    Bus.devices = &Device;
}

int usb_find_busses(void) {
    return 0;
}

int usb_find_devices(void) {
    return 0;
}

struct usb_bus* usb_get_busses(void) {
    return &Bus;
}

usb_dev_handle* usb_open(struct usb_device* dev) {
    if (dev != &Device) {
        return nullptr;
    }
    // Every open returns the same handle, so only this count tracks how many are outstanding.
    ++Handles;
    return &Handle;
}

int usb_close(usb_dev_handle* dev) {
    if (dev != &Handle || Handles == 0) {
        return -EINVAL;
    }
    --Handles;
    return 0;
}

int usb_control_msg(usb_dev_handle* dev, int requesttype, int request, int value, int index,
                    char* bytes, int size, int) {
    if (dev != &Handle || Handles == 0) {
        return -EINVAL;
    }
    if (requesttype == 0x00 && request == USB_REQ_SET_CONFIGURATION) {
        return 0;
    }
    // The firmware word goes out low byte first.
    if (requesttype == 0xC0 && request == LoggerProtocol::GetFirmwareVersion && size >= 2) {
        bytes[0] = static_cast<char>(FirmwareWord & 0xFF);
        bytes[1] = static_cast<char>(FirmwareWord >> 8);
        return 2;
    }
    if (requesttype == 0xC0 && request == LoggerProtocol::ReadMemory) {
        return ReadMemory(value, index, bytes, size);
    }
    // Any other request is stalled.
    return -EPIPE;
}
}
