/*
 * Turns a libusb device descriptor into the bytes a usbfs node reads as: the 18-byte device
 * descriptor with little-endian 16-bit fields, followed by a fixed configuration block.
 */
#include "UsbfsDescriptors.h"

namespace {

const unsigned char ConfigurationDescriptors[] = {
    9, 2, 18, 0, 1, 1,    0, 0x80, 50, // configuration 1, 18 bytes in all, one interface
    9, 4, 0,  0, 0, 0xFF, 0, 0,    0,  // interface 0, no endpoints, vendor class
};

// Splits a 16-bit field for little-endian output, so 0x0200 becomes 0x00 then 0x02.
unsigned char Low(unsigned word) {
    return static_cast<unsigned char>(word & 0xFF);
}
unsigned char High(unsigned word) {
    return static_cast<unsigned char>(word >> 8);
}

} // namespace

std::vector<unsigned char> UsbfsDescriptors::Of(const usb_device_descriptor& d) {
    // The length and type come from the constants, bcdDevice is fixed at 0x0100, and the string
    // indices are 0, whatever the input holds. The configuration count is 1 to match the single
    // block appended below.
    const unsigned char device[] = {USB_DT_DEVICE_SIZE,
                                    USB_DT_DEVICE,
                                    Low(d.bcdUSB),
                                    High(d.bcdUSB),
                                    d.bDeviceClass,
                                    d.bDeviceSubClass,
                                    d.bDeviceProtocol,
                                    d.bMaxPacketSize0,
                                    Low(d.idVendor),
                                    High(d.idVendor),
                                    Low(d.idProduct),
                                    High(d.idProduct),
                                    0x00,
                                    0x01,
                                    0,
                                    0,
                                    0,
                                    1};
    std::vector<unsigned char> bytes;
    bytes.reserve(sizeof device + sizeof ConfigurationDescriptors);
    bytes.insert(bytes.end(), std::begin(device), std::end(device));
    bytes.insert(bytes.end(), std::begin(ConfigurationDescriptors),
                 std::end(ConfigurationDescriptors));
    return bytes;
}
