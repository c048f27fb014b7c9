#pragma once
#include "KernelLogger.h"

#include <memory>
#include <mutex>
#include <string>

typedef struct _UMockdevTestbed UMockdevTestbed;
class UsbfsHandler;

// The simulated logger as a USB device of an umockdev testbed: its sysfs device (busnum, devnum,
// descriptors) and its node /dev/bus/usb/065/DDD, on a bus number the kernel never gives. The
// node's requests are answered by a UsbfsHandler from the model (sim/SimulatedLogger.h); the
// program under test runs as a child process with Environment() in front of its command.
class UsbTestbed {
public:
    UsbTestbed();
    ~UsbTestbed();
    UsbTestbed(const UsbTestbed&) = delete;
    UsbTestbed& operator=(const UsbTestbed&) = delete;

    // "LD_PRELOAD=... UMOCKDEV_DIR=..." for the child's environment.
    std::string Environment() const;
    // The node of the logger now, e.g. "/dev/bus/usb/065/002"; empty while unplugged.
    std::string NodePath();
    int DeviceNumber();
    // Whether the node grants write access; a node without it is opened read-only by libusb and
    // usbfs refuses every request on it.
    bool Writable();
    void SetWritable(bool writable);

    // The device leaves the testbed (its sysfs folder and node go), and the model's logger with
    // it; PlugIn brings both back under the next device number, as the kernel does.
    void Unplug();
    void PlugIn();

    UsbfsHandler& Handler() { return *m_handler; }

private:
    void AddDevice();
    void KeepBusFolder();
    std::string RealNode() const;

    UMockdevTestbed* m_testbed;
    std::unique_ptr<UsbfsHandler> m_handler;
    std::recursive_mutex m_mutex;
    std::string m_root;
    std::string m_sysPath; // empty while unplugged
    int m_deviceNumber = 2;
    bool m_writable = true;
};
