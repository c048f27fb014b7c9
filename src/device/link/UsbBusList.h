#pragma once
#include <string>

struct usb_dev_handle;

// Where a device sits: libusb's bus folder and device file names, which usbfs gives every
// device anew each time it is plugged in.
struct UsbAddress {
    std::string bus;
    std::string device;

    bool Empty() const { return bus.empty() || device.empty(); }
    // The device node the kernel made for it.
    std::string NodePath() const;
};

// libusb 0.1 keeps one list of buses and devices for the whole process, and each search frees
// the entries of devices that left or came back under a new number. This is the one place that
// searches and the one place that turns an address into a device of that list, under one lock,
// so that no pointer into the list is kept across a search that another link may run.
class UsbBusList {
public:
    // Searches the buses; the address of the first logger, or an empty one.
    static UsbAddress FindLogger();
    // Opens the device at that address as the list stands; null when it is no longer listed.
    static usb_dev_handle* Open(const UsbAddress& address);
};
