#pragma once
#include <usb.h>
#include <vector>

// The bytes a read() of a usbfs node gives: the device descriptor, then the descriptors of its
// one configuration (one vendor-specific interface, no endpoints besides endpoint 0). Every
// emulation of the logger's node answers with these, so libusb parses the same device whatever
// stands below it.
class UsbfsDescriptors {
public:
    static std::vector<unsigned char> Of(const usb_device_descriptor& device);
};
