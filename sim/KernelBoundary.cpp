// The C library calls libusb 0.1 makes on /dev/bus/usb, answered from the simulated logger's
// model. Every other path and file descriptor goes on to the C library unchanged.

// Both open and open64 are defined below, so neither may stand for the other here.
#undef _FILE_OFFSET_BITS
#include "KernelLogger.h"
#include "SimulatedBus.h"
#include "UsbfsDescriptors.h"
#include "UsbfsTree.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <linux/usbdevice_fs.h>
#include <map>
#include <mutex>
#include <sys/ioctl.h>
#include <thread>
#include <unistd.h>

namespace {

using OpenFunction = int (*)(const char*, int, ...);
using CloseFunction = int (*)(int);
using IoctlFunction = int (*)(int, unsigned long, ...);
using OpendirFunction = DIR* (*)(const char*);

// Finds the next definition of the name after this library's own. This file defines open, close,
// ioctl and opendir itself, so calling them by name would come back here.
template <typename Function> Function Next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

// Each lookup runs once, on first use, through the function-local static.
OpenFunction RealOpen() {
    static const OpenFunction function = Next<OpenFunction>("open");
    return function;
}
CloseFunction RealClose() {
    static const CloseFunction function = Next<CloseFunction>("close");
    return function;
}
IoctlFunction RealIoctl() {
    static const IoctlFunction function = Next<IoctlFunction>("ioctl");
    return function;
}
OpendirFunction RealOpendir() {
    static const OpendirFunction function = Next<OpendirFunction>("opendir");
    return function;
}

int Fail(int error) {
    errno = error;
    return -1;
}

// Maps the fault setting's errno name to a number; any name other than EPIPE or EPROTO gives
// ETIMEDOUT.
int ErrnoNamed(const std::string& name) {
    return name == "EPIPE" ? EPIPE : name == "EPROTO" ? EPROTO : ETIMEDOUT;
}

// One open node: the logger behind it, the device number it was opened at, and the simulated
// bus's handle that carries its transfers.
struct OpenNode {
    int logger;
    // Alive compares this with the tree's current number, so a node opened before an unplug stays
    // dead after the logger comes back under a new number.
    int deviceNumber;
    // Write access is only recorded here, because the real file is always opened read-only.
    bool writable;
    usb_dev_handle* handle;
};

// False before the boundary is made and after it is gone (closes during the process's exit).
bool g_boundaryAlive = false;

// Holds the tree, the fault settings and the table of open nodes. One recursive mutex guards all
// of them, and every public method takes it.
class KernelBoundary {
public:
    // Made on the first intercepted call that needs it. At process exit its destructor clears
    // g_boundaryAlive, so later close and ioctl calls go straight to the C library.
    static KernelBoundary& Instance() {
        static KernelBoundary boundary;
        return boundary;
    }

    // Restarting the transfer count makes unplugAtTransfer count from this call, and the one-time
    // short reply can fire again.
    void SetFaults(const KernelLogger::Faults& faults) {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        m_faults = faults;
        m_transfers = 0;
        m_shortSpent = false;
    }
    int Transfers() {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        return m_transfers;
    }
    // Sync comes first, so the answer follows the bus's current plugged state.
    std::string NodePath(int logger) {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        Sync();
        return m_tree.NodePath(logger);
    }
    int DeviceNumber(int logger) {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        Sync();
        return m_tree.DeviceNumber(logger);
    }

    DIR* OpenDirectory(const char* path) {
        std::string real;
        {
            std::lock_guard<std::recursive_mutex> lock(m_mutex);
            Sync();
            real = m_tree.RealPath(path);
        }
        // An empty path means the tree has no folder for this path.
        if (real.empty()) {
            errno = ENOENT;
            return nullptr;
        }
        // The real opendir runs after the lock is released.
        return RealOpendir()(real.c_str());
    }

    int OpenNode(const char* path, int flags) {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        Sync();
        const int logger = m_tree.LoggerOfNode(path);
        if (logger < 0) {
            // A path the tree knows but that is no logger's node is a folder, hence EISDIR rather
            // than ENOENT.
            return Fail(m_tree.RealPath(path).empty() ? ENOENT : EISDIR);
        }
        const bool writable = (flags & O_ACCMODE) != O_RDONLY;
        if (writable && m_faults.readOnly) {
            return Fail(EACCES);
        }
        SimulatedBus& bus = SimulatedBus::Instance();
        // The bus handle is taken before the real file is opened, so a logger that has just left
        // is reported as ENOENT.
        usb_dev_handle* handle = bus.Open(bus.LoggerDevice(logger));
        if (handle == nullptr) {
            Sync();
            return Fail(ENOENT); // it left as the node was opened
        }
        // The real file is opened read-only, keeping only O_CLOEXEC from the caller's flags.
        const int fd = RealOpen()(m_tree.RealPath(path).c_str(), O_RDONLY | (flags & O_CLOEXEC));
        if (fd < 0) {
            // The bus handle is released so a failed open does not hold it; errno stays as the
            // real open set it.
            bus.Close(handle);
            return -1;
        }
        // The device number is taken now so that Alive can later tell a replug from the same
        // connection.
        m_nodes[fd] = {logger, m_tree.DeviceNumber(logger), writable, handle};
        return fd;
    }

    bool IsNode(int fd) {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        return m_nodes.count(fd) != 0;
    }

    // Every descriptor passes through here. Only those in the table release their bus handle, and
    // close does this before the real close frees the number, so a new open that reuses the number
    // cannot lose its entry.
    void CloseNode(int fd) {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        const auto node = m_nodes.find(fd);
        if (node != m_nodes.end()) {
            SimulatedBus::Instance().Close(node->second.handle);
            m_nodes.erase(node);
        }
    }

    // A unique_lock, so that Control can release it while it waits out a timeout.
    int Ioctl(int fd, unsigned long request, void* argument) {
        std::unique_lock<std::recursive_mutex> lock(m_mutex);
        Sync();
        const auto found = m_nodes.find(fd);
        if (found == m_nodes.end()) {
            return Fail(EBADF);
        }
        // Copied because the table may change once Control drops the lock.
        const ::OpenNode node = found->second;
        if (!Alive(node)) {
            return Fail(ENODEV);
        }
        if (!node.writable) {
            return Fail(EPERM); // usbfs takes no request on a node opened read-only
        }
        switch (request) {
        // Reports the device number recorded at open, not the current one.
        case USBDEVFS_CONNECTINFO: {
            auto* info = static_cast<usbdevfs_connectinfo*>(argument);
            info->devnum = static_cast<unsigned>(node.deviceNumber);
            info->slow = 0;
            return 0;
        }
        // Accepted and ignored.
        case USBDEVFS_SETCONFIGURATION:
        case USBDEVFS_CLAIMINTERFACE:
        case USBDEVFS_RELEASEINTERFACE:
        case USBDEVFS_RESET:
        case USBDEVFS_CLEAR_HALT:
            return 0;
        case USBDEVFS_CONTROL:
            return Control(node, *static_cast<usbdevfs_ctrltransfer*>(argument), lock);
        default:
            // ENOTTY is the usual answer to an unknown ioctl request.
            return Fail(ENOTTY);
        }
    }

private:
    // Faults are read from the environment here, once, so those variables must be set before the
    // first intercepted call; SetFaults replaces them later.
    KernelBoundary() : m_faults(KernelLogger::FaultsFromEnvironment()) { g_boundaryAlive = true; }
    ~KernelBoundary() { g_boundaryAlive = false; }

    // Called with the mutex held: the tree follows the simulated bus's plugged state.
    void Sync() {
        SimulatedBus& bus = SimulatedBus::Instance();
        std::vector<bool> plugged;
        std::vector<std::vector<unsigned char>> devices;
        for (int logger = 0; logger < bus.LoggerCount(); ++logger) {
            plugged.push_back(bus.LoggerPlugged(logger));
            devices.push_back(UsbfsDescriptors::Of(bus.LoggerDevice(logger)->descriptor));
        }
        // The tree gets the C library's open, so the files it opens do not pass back through
        // OpenPath.
        m_tree.Sync(plugged, devices, RealOpen());
    }

    bool Alive(const ::OpenNode& node) const {
        return !m_tree.NodePath(node.logger).empty() &&
               m_tree.DeviceNumber(node.logger) == node.deviceNumber;
    }

    // Every control transfer is counted. When the count reaches unplugAtTransfer, that transfer
    // fails with ENODEV. For example, with unplugAtTransfer = 5, the fifth transfer after
    // SetFaults fails. Logger 0 is then either unplugged for good or replugged after
    // replugAfterMs.
    int Control(const ::OpenNode& node, usbdevfs_ctrltransfer& transfer,
                std::unique_lock<std::recursive_mutex>& lock) {
        SimulatedBus& bus = SimulatedBus::Instance();
        ++m_transfers;
        if (m_faults.unplugAtTransfer > 0 && m_transfers == m_faults.unplugAtTransfer) {
            if (m_faults.replugAfterMs > 0) {
                bus.UnplugAfter(0, m_faults.replugAfterMs);
            } else {
                bus.SetUnplugged(true);
            }
            Sync();
            return Fail(ENODEV);
        }
        const int result =
            bus.ControlMessage(node.handle, transfer.bRequestType, transfer.bRequest,
                               transfer.wValue, transfer.wIndex, static_cast<char*>(transfer.data),
                               transfer.wLength, static_cast<int>(transfer.timeout));
        if (result == -ETIMEDOUT) {
            // A request the simulated logger was told to fail: with the errno asked for, and a
            // timeout only once the timeout has passed.
            const int error = ErrnoNamed(m_faults.failErrno);
            if (error == ETIMEDOUT) {
                // The lock is released before sleeping so other threads can close or transfer
                // during the wait; the unique_lock does not take it back.
                lock.unlock();
                std::this_thread::sleep_for(std::chrono::milliseconds(transfer.timeout));
            }
            return Fail(error);
        }
        if (result < 0) {
            // The tree is synced first, so an unplug the bus has just seen shows up before the
            // error is returned.
            Sync();
            return Fail(-result);
        }
        return ShortenedReply(transfer, result);
    }

    // Only a vendor IN reply to shortRequest is shortened. It is cut to shortBytes, but always at
    // least one byte short of the full reply and never below zero. For example, with a reply of 64
    // bytes, shortBytes 100 gives 63, 10 gives 10, and -5 gives 0.
    int ShortenedReply(const usbdevfs_ctrltransfer& transfer, int result) {
        const bool in = (transfer.bRequestType & USB_ENDPOINT_IN) != 0;
        const bool vendor = (transfer.bRequestType & USB_TYPE_VENDOR) != 0;
        if (!in || !vendor || transfer.bRequest != m_faults.shortRequest || m_shortSpent) {
            return result;
        }
        // Without the always flag, only the first matching reply is shortened.
        m_shortSpent = !m_faults.shortAlways;
        const int shortened = std::max(0, std::min(m_faults.shortBytes, result - 1));
        return std::min(result, shortened);
    }

    std::recursive_mutex m_mutex;
    UsbfsTree m_tree;
    KernelLogger::Faults m_faults;
    int m_transfers = 0;
    bool m_shortSpent = false;
    std::map<int, ::OpenNode> m_nodes;
};

// Paths outside the USB tree go to the C library with the mode unchanged.
int OpenPath(const char* path, int flags, mode_t mode) {
    if (UsbfsTree::IsUsbPath(path)) {
        return KernelBoundary::Instance().OpenNode(path, flags);
    }
    return RealOpen()(path, flags, mode);
}

// The mode is read only when open takes a third argument. O_TMPFILE includes the O_DIRECTORY bit,
// so all its bits must be set, not just any of them.
mode_t ModeArgument(int flags, va_list arguments) {
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE
               ? static_cast<mode_t>(va_arg(arguments, int))
               : 0;
}

} // namespace

namespace KernelLogger {

// An unset variable reads as empty, so atoi gives 0, which turns off the unplug and the replug.
Faults FaultsFromEnvironment() {
    Faults faults;
    auto text = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value != nullptr ? value : "");
    };
    if (!text("DEXTREL_KERNEL_ERRNO").empty()) {
        faults.failErrno = text("DEXTREL_KERNEL_ERRNO");
    }
    // "request:bytes" or "request:bytes:always"
    const std::string shortReply = text("DEXTREL_KERNEL_SHORT");
    if (!shortReply.empty()) {
        // Base 0 reads decimal, octal or hex, and parsing stops at the colon; for example,
        // "0x05:8" gives request 5 and 8 bytes.
        faults.shortRequest = static_cast<int>(std::strtol(shortReply.c_str(), nullptr, 0));
        const std::size_t colon = shortReply.find(':');
        faults.shortBytes =
            colon == std::string::npos
                ? 0
                : static_cast<int>(std::strtol(shortReply.c_str() + colon + 1, nullptr, 0));
        faults.shortAlways = shortReply.find(":always") != std::string::npos;
    }
    faults.unplugAtTransfer = std::atoi(text("DEXTREL_KERNEL_UNPLUG_AT_TRANSFER").c_str());
    faults.replugAfterMs = std::atoi(text("DEXTREL_KERNEL_REPLUG_AFTER_MS").c_str());
    faults.readOnly = text("DEXTREL_KERNEL_READONLY") == "1";
    return faults;
}

void SetFaults(const Faults& faults) {
    KernelBoundary::Instance().SetFaults(faults);
}

void Unplug() {
    SimulatedBus::Instance().SetUnplugged(true);
    // The lookup's only purpose is its Sync, which makes the node vanish now instead of at the
    // next call.
    KernelBoundary::Instance().NodePath(0);
}

void PlugIn() {
    SimulatedBus::Instance().SetUnplugged(false);
    // Syncs so the node reappears at once.
    KernelBoundary::Instance().NodePath(0);
}

std::string NodePath(int logger) {
    return KernelBoundary::Instance().NodePath(logger);
}

int DeviceNumber(int logger) {
    return KernelBoundary::Instance().DeviceNumber(logger);
}

int Transfers() {
    return KernelBoundary::Instance().Transfers();
}

} // namespace KernelLogger

extern "C" {

int open(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeArgument(flags, arguments);
    va_end(arguments);
    return OpenPath(path, flags, mode);
}

// _FILE_OFFSET_BITS is undefined above, so open64 is a separate name, and both must be caught.
int open64(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeArgument(flags, arguments);
    va_end(arguments);
    return OpenPath(path, flags, mode);
}

DIR* opendir(const char* path) {
    if (UsbfsTree::IsUsbPath(path)) {
        return KernelBoundary::Instance().OpenDirectory(path);
    }
    return RealOpendir()(path);
}

int close(int fd) {
    // After the boundary is destroyed at exit, close skips it and goes straight to the C library.
    if (g_boundaryAlive) {
        KernelBoundary::Instance().CloseNode(fd);
    }
    return RealClose()(fd);
}

int ioctl(int fd, unsigned long request, ...) {
    va_list arguments;
    va_start(arguments, request);
    // Every request handled here takes a pointer, so one pointer is read and handed on unchanged
    // to the real ioctl for other descriptors.
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    if (g_boundaryAlive && KernelBoundary::Instance().IsNode(fd)) {
        return KernelBoundary::Instance().Ioctl(fd, request, argument);
    }
    return RealIoctl()(fd, request, argument);
}
}
