/*
 * Mirrors the simulated loggers as real files under a private temporary directory, with one bus
 * directory per logger numbered from KernelLogger::FirstBus. Sync compares the wanted plug states
 * with the last ones seen. On plug-in it writes a node file of descriptor bytes, on unplug it
 * deletes the file, and each re-plug raises the device number. RealPath and LoggerOfNode translate
 * the /dev/bus/usb names that callers use. Only the process that made the directory removes it on
 * destruction.
 */
#include "UsbfsTree.h"

#include "KernelLogger.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* UsbRoot = "/dev/bus/usb";
constexpr int FirstDeviceNumber = 2; // 1 is the root hub's

// Pads to three digits, so 65 becomes "065".
std::string Numbered(int number) {
    char text[16];
    std::snprintf(text, sizeof text, "%03d", number);
    return text;
}

} // namespace

UsbfsTree::UsbfsTree() : m_owner(static_cast<int>(getpid())) {}

// Made at the first look at the bus, so that the processes a preloaded program starts (a shell,
// head) leave nothing behind.
void UsbfsTree::EnsureRoot() {
    if (!m_root.empty()) {
        return;
    }
    // The owner is taken when the directory is made, so another process holding a copy of this
    // object leaves the directory alone.
    m_owner = static_cast<int>(getpid());
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/dextrel-usbfs-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // If mkdtemp fails, m_root stays empty, Sync does nothing, and the next Sync tries again.
    if (mkdtemp(name.data()) != nullptr) {
        m_root = name.data();
    }
}

UsbfsTree::~UsbfsTree() {
    if (m_root.empty() || getpid() != m_owner) {
        return;
    }
    // Covers every logger ever synced, plugged or not.
    for (std::size_t logger = 0; logger < m_plugged.size(); ++logger) {
        RemoveNode(static_cast<int>(logger));
        rmdir((m_root + "/" + BusName(static_cast<int>(logger))).c_str());
    }
    rmdir(m_root.c_str());
}

bool UsbfsTree::IsUsbPath(const char* path) {
    const std::size_t length = std::strlen(UsbRoot);
    // The prefix must end at a path boundary, so "/dev/bus/usbx" does not match.
    return path != nullptr && std::strncmp(path, UsbRoot, length) == 0 &&
           (path[length] == '\0' || path[length] == '/');
}

std::string UsbfsTree::BusName(int logger) {
    return Numbered(KernelLogger::FirstBus + logger);
}

std::string UsbfsTree::RealNode(int logger) const {
    return m_root + "/" + BusName(logger) + "/" + Numbered(m_deviceNumbers[logger]);
}

// devices must have an entry for each index of plugged.
void UsbfsTree::Sync(const std::vector<bool>& plugged,
                     const std::vector<std::vector<unsigned char>>& devices,
                     OpenFunction realOpen) {
    EnsureRoot();
    if (m_root.empty()) {
        return;
    }
    for (std::size_t i = 0; i < plugged.size(); ++i) {
        const int logger = static_cast<int>(i);
        // A logger seen for the first time starts at device number 2 without a bump.
        if (i >= m_plugged.size()) {
            mkdir((m_root + "/" + BusName(logger)).c_str(), 0755);
            m_deviceNumbers.push_back(FirstDeviceNumber);
            m_plugged.push_back(false);
            if (plugged[i]) {
                WriteNode(logger, devices[i], realOpen);
            }
            m_plugged[i] = plugged[i];
            continue;
        }
        if (plugged[i] == m_plugged[i]) {
            continue;
        }
        if (plugged[i]) {
            ++m_deviceNumbers[i]; // a device that comes back is a new device to the kernel
            WriteNode(logger, devices[i], realOpen);
        } else {
            RemoveNode(logger);
        }
        m_plugged[i] = plugged[i];
    }
}

void UsbfsTree::WriteNode(int logger, const std::vector<unsigned char>& device,
                          OpenFunction realOpen) {
    const int fd =
        realOpen(RealNode(logger).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0664);
    // The node is created through the caller's realOpen. If that open fails, nothing is written
    // and the tree keeps its plug state.
    if (fd < 0) {
        return;
    }
    const bool written =
        write(fd, device.data(), device.size()) == static_cast<ssize_t>(device.size());
    close(fd);
    // A short write removes the partial node so that no truncated descriptor can be read.
    if (!written) {
        unlink(RealNode(logger).c_str());
    }
}

void UsbfsTree::RemoveNode(int logger) {
    unlink(RealNode(logger).c_str());
}

std::string UsbfsTree::RealPath(const std::string& usbPath) const {
    // usbPath must start with UsbRoot. For example, "/dev/bus/usb/065/002" maps to m_root +
    // "/065/002", while "/dev/bus/usb/001" gives an empty path. Whether the node exists is not
    // checked.
    const std::string rest = usbPath.substr(std::strlen(UsbRoot));
    if (rest.empty() || rest == "/") {
        return m_root;
    }
    // "/BBB" or "/BBB/DDD": only the buses of this tree exist.
    const std::string bus = rest.substr(
        1, rest.find('/', 1) == std::string::npos ? std::string::npos : rest.find('/', 1) - 1);
    for (std::size_t logger = 0; logger < m_plugged.size(); ++logger) {
        if (bus == BusName(static_cast<int>(logger))) {
            return m_root + rest;
        }
    }
    return {};
}

int UsbfsTree::LoggerOfNode(const std::string& usbPath) const {
    for (std::size_t logger = 0; logger < m_plugged.size(); ++logger) {
        // Only the current path of a plugged logger matches; a device number from before a re-plug
        // does not.
        if (m_plugged[logger] && usbPath == NodePath(static_cast<int>(logger))) {
            return static_cast<int>(logger);
        }
    }
    return -1;
}

int UsbfsTree::DeviceNumber(int logger) const {
    // An unknown logger gives 0.
    return logger >= 0 && logger < static_cast<int>(m_deviceNumbers.size())
               ? m_deviceNumbers[logger]
               : 0;
}

std::string UsbfsTree::NodePath(int logger) const {
    if (logger < 0 || logger >= static_cast<int>(m_plugged.size()) || !m_plugged[logger]) {
        return {};
    }
    return std::string(UsbRoot) + "/" + BusName(logger) + "/" + Numbered(m_deviceNumbers[logger]);
}
