#pragma once
#include <string>
#include <vector>

// The usbfs tree the kernel boundary shows under /dev/bus/usb, kept as real folders and files in
// a private temporary folder: one bus folder per logger (065, 066, ...) and, while the logger is
// plugged in, its node named by its device number and holding its descriptors as usbfs gives them
// to read(). Only the process that made the tree removes it.
class UsbfsTree {
public:
    using OpenFunction = int (*)(const char*, int, ...);

    UsbfsTree();
    ~UsbfsTree();
    UsbfsTree(const UsbfsTree&) = delete;
    UsbfsTree& operator=(const UsbfsTree&) = delete;

    // Brings the nodes in line with which loggers are plugged in; a logger that comes back gets
    // the next device number. devices: what a read() of each logger's node gives.
    void Sync(const std::vector<bool>& plugged,
              const std::vector<std::vector<unsigned char>>& devices, OpenFunction realOpen);

    // The real path behind a path under /dev/bus/usb; empty for a bus or node that is not there.
    std::string RealPath(const std::string& usbPath) const;
    // Which logger a node path names (-1: none), given its current device number.
    int LoggerOfNode(const std::string& usbPath) const;
    int DeviceNumber(int logger) const;
    std::string NodePath(int logger) const;

    static bool IsUsbPath(const char* path);
    static std::string BusName(int logger);

private:
    void EnsureRoot();
    void WriteNode(int logger, const std::vector<unsigned char>& device, OpenFunction realOpen);
    void RemoveNode(int logger);
    std::string RealNode(int logger) const;

    std::string m_root;
    int m_owner;
    std::vector<int> m_deviceNumbers;
    std::vector<bool> m_plugged;
};
