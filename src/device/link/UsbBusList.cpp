/*
 * Serializes every use of libusb 0.1's process-wide bus list behind one lock. FindLogger rebuilds
 * the list and hands back only the bus and device names of the first matching logger. Open later
 * walks the list as it stands, without searching, and opens the device at those names.
 */
#include "device/link/UsbBusList.h"

#include "device/link/LoggerProtocol.h"

#include <mutex>
#include <usb.h>

namespace {

// A function-local static, made on first use and shared by both functions below.
std::mutex& ListLock() {
    static std::mutex lock;
    return lock;
}

bool IsLogger(const struct usb_device& device) {
    return device.descriptor.idVendor == LoggerProtocol::VendorId &&
           device.descriptor.idProduct == LoggerProtocol::ProductId;
}

} // namespace

std::string UsbAddress::NodePath() const {
    return Empty() ? std::string() : "/dev/bus/usb/" + bus + "/" + device;
}

UsbAddress UsbBusList::FindLogger() {
    std::lock_guard<std::mutex> lock(ListLock());
    // These calls rebuild the process-wide list and may free device entries that Open walks, hence
    // the lock.
    usb_init();
    usb_find_busses();
    usb_find_devices();
    for (struct usb_bus* bus = usb_get_busses(); bus != nullptr; bus = bus->next) {
        for (struct usb_device* device = bus->devices; device != nullptr; device = device->next) {
            if (IsLogger(*device)) {
                // The names are copied into strings, so no pointer into the list outlives the
                // lock.
                return {bus->dirname, device->filename};
            }
        }
    }
    return {};
}

usb_dev_handle* UsbBusList::Open(const UsbAddress& address) {
    std::lock_guard<std::mutex> lock(ListLock());
    // No search here: a logger replugged since FindLogger is not found until FindLogger runs
    // again.
    for (struct usb_bus* bus = usb_get_busses(); bus != nullptr; bus = bus->next) {
        if (address.bus != bus->dirname) {
            continue;
        }
        for (struct usb_device* device = bus->devices; device != nullptr; device = device->next) {
            if (address.device == device->filename && IsLogger(*device)) {
                // Opened while still holding the lock, so the entry cannot be freed between lookup
                // and open.
                return usb_open(device);
            }
        }
    }
    return nullptr;
}
