/*
 * Presents the simulated logger as one USB device of an umockdev testbed and keeps that device in
 * step with the model. AddDevice registers the sysfs device with its descriptors, creates the
 * empty file behind the node and attaches the UsbfsHandler to that node. Unplug and PlugIn remove
 * and re-add the device while setting the model's unplugged flag. The device number, sysfs path
 * and write flag are also read from the handler's thread, so every public getter takes m_mutex.
 */
#include "kernel/UsbTestbed.h"

#include "SimulatedBus.h"
#include "UsbfsDescriptors.h"
#include "kernel/UsbfsHandler.h"

#include <cstdio>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <umockdev.h>
#include <unistd.h>

namespace {

// Pads to three digits, the way usbfs names buses and devices: 2 becomes "002" and 12 becomes
// "012".
std::string Numbered(int number) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", number);
    return text;
}

const std::string Bus = Numbered(KernelLogger::FirstBus);

// usbfs nodes are character devices of major 189, numbered from 128 per bus.
std::string DeviceNumbers(int deviceNumber) {
    // For bus B and device D the minor is (B - 1) * 128 + D - 1, so device 2 gets the second minor
    // of its bus's block.
    return "189:" + std::to_string((KernelLogger::FirstBus - 1) * 128 + deviceNumber - 1);
}

} // namespace

// The handler is built in the initializer list, before the body's AddDevice call, because
// AddDevice attaches the handler's base to the node.
UsbTestbed::UsbTestbed()
    : m_testbed(umockdev_testbed_new()), m_handler(std::make_unique<UsbfsHandler>(*this)) {
    // umockdev hands back an owned string, so it is copied into m_root and then freed.
    gchar* root = umockdev_testbed_get_root_dir(m_testbed);
    m_root = root;
    g_free(root);
    AddDevice();
}

// The testbed goes first: it stops the thread that calls the handler.
UsbTestbed::~UsbTestbed() {
    g_object_unref(m_testbed);
    m_handler.reset();
}

std::string UsbTestbed::Environment() const {
    // The trailing space lets this text go straight in front of a command, as RunInTestbed uses
    // it.
    return "LD_PRELOAD=libumockdev-preload.so.0 UMOCKDEV_DIR='" + m_root + "' ";
}

std::string UsbTestbed::NodePath() {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // This is empty while unplugged, so the handler's comparison with a client's node fails and
    // the handler answers ENODEV.
    return m_sysPath.empty() ? std::string()
                             : "/dev/bus/usb/" + Bus + "/" + Numbered(m_deviceNumber);
}

int UsbTestbed::DeviceNumber() {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_deviceNumber;
}

bool UsbTestbed::Writable() {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_writable;
}

void UsbTestbed::SetWritable(bool writable) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_writable = writable;
    // Only the file behind the current node changes mode here; m_writable also sets the mode of
    // the file a later AddDevice creates and decides whether the handler answers EPERM.
    chmod(RealNode().c_str(), writable ? 0664 : 0444);
}

std::string UsbTestbed::RealNode() const {
    return m_root + "/dev/bus/usb/" + Bus + "/" + Numbered(m_deviceNumber);
}

// umockdev removes the folders a removed node leaves empty; the bus stays listed without its
// device, as the root hub keeps it on a real machine.
void UsbTestbed::KeepBusFolder() {
    g_mkdir_with_parents((m_root + "/dev/bus/usb/" + Bus).c_str(), 0755);
}

void UsbTestbed::AddDevice() {
    const std::string node = "/dev/bus/usb/" + Bus + "/" + Numbered(m_deviceNumber);
    const std::string number = std::to_string(m_deviceNumber);
    const std::string busNumber = std::to_string(KernelLogger::FirstBus);
    // After the subsystem and the name come two lists, each ended by nullptr: the first holds
    // sysfs attributes and the second udev properties. busnum, devnum and the node name all follow
    // m_deviceNumber, so every plug-in shows up as a new device.
    gchar* sysPath = umockdev_testbed_add_device(
        m_testbed, "usb", (busNumber + "-1").c_str(), nullptr, "busnum", busNumber.c_str(),
        "devnum", number.c_str(), "idVendor", "04d8", "idProduct", "fffd", "dev",
        DeviceNumbers(m_deviceNumber).c_str(), nullptr, "DEVNAME", node.c_str(), "DEVTYPE",
        "usb_device", "BUSNUM", Bus.c_str(), "DEVNUM", Numbered(m_deviceNumber).c_str(), nullptr);
    if (sysPath == nullptr) {
        throw std::runtime_error("umockdev could not add the logger");
    }
    m_sysPath = sysPath;
    g_free(sysPath);
    std::vector<unsigned char> descriptors =
        UsbfsDescriptors::Of(SimulatedBus::Instance().LoggerDevice(0)->descriptor);
    // The sysfs copy of the descriptors comes from the same model descriptor that the handler's
    // Read serves, so both give the same bytes.
    umockdev_testbed_set_attribute_binary(m_testbed, m_sysPath.c_str(), "descriptors",
                                          descriptors.data(), static_cast<int>(descriptors.size()));
    // umockdev marks the node a character device; the file behind it is this test's to make.
    KeepBusFolder();
    // An empty file is enough, because its mode carries the write permission; a failed open is not
    // reported.
    const int fd = open(RealNode().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC,
                        m_writable ? 0664 : 0444);
    if (fd >= 0) {
        close(fd);
    }
    GError* error = nullptr;
    // From here on, the node's ioctls and reads in the child are answered by the handler's signal
    // callbacks.
    if (!umockdev_testbed_attach_ioctl(m_testbed, node.c_str(), m_handler->Base(), &error)) {
        const std::string message = error != nullptr ? error->message : "";
        g_clear_error(&error);
        throw std::runtime_error("umockdev could not attach to " + node + ": " + message);
    }
}

void UsbTestbed::Unplug() {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // Returns at once when already unplugged, so calling Unplug twice does nothing more.
    if (m_sysPath.empty()) {
        return;
    }
    // The model loses its logger first, then the sysfs device, the node file and the path go.
    SimulatedBus::Instance().SetUnplugged(true);
    umockdev_testbed_remove_device(m_testbed, m_sysPath.c_str());
    unlink(RealNode().c_str());
    m_sysPath.clear();
    KeepBusFolder();
}

void UsbTestbed::PlugIn() {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // Returns at once when the device is already present, so the device number only advances on a
    // real replug.
    if (!m_sysPath.empty()) {
        return;
    }
    ++m_deviceNumber; // a device that comes back is a new device to the kernel
    SimulatedBus::Instance().SetUnplugged(false);
    // Clients that opened the old node keep its path, so the handler answers them with ENODEV
    // instead of serving the new device.
    AddDevice();
}
