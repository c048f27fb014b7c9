/*
 * Answers the testbed node's read() and usbfs ioctls from the SimulatedBus model. umockdev's ioctl
 * base raises signals, and the static callbacks pass each one to the instance. Every open of a
 * node becomes a Client entry that holds the model handle and the read offset. Control transfers
 * go to the model and can be cut short, failed or turned into an unplug, depending on the Faults
 * given by SetFaults. m_mutex guards the clients, the faults and the counters. It is released
 * before the handler calls into the testbed or completes a request.
 */
#include "kernel/UsbfsHandler.h"

#include "SimulatedBus.h"
#include "UsbfsDescriptors.h"
#include "kernel/UsbTestbed.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <linux/usbdevice_fs.h>
#include <memory>
#include <sys/ioctl.h>
#include <thread>
#include <umockdev.h>

namespace {

int ErrnoNamed(const std::string& name) {
    // Any name other than EPIPE or EPROTO maps to ETIMEDOUT.
    return name == "EPIPE" ? EPIPE : name == "EPROTO" ? EPROTO : ETIMEDOUT;
}

struct Unref {
    // Lets a Resolved pointer drop its reference to the resolved data when it goes out of scope.
    void operator()(UMockdevIoctlData* data) const { g_object_unref(data); }
};
using Resolved = std::unique_ptr<UMockdevIoctlData, Unref>;

// The client's memory behind the pointer at offset in data (null when len is 0). Changes made
// to it go back to the client when the request completes.
Resolved Resolve(UMockdevIoctlData* data, std::size_t offset, std::size_t len) {
    // Callers treat a null result as EFAULT, unless they asked for zero bytes.
    if (data == nullptr || len == 0) {
        return nullptr;
    }
    return Resolved(umockdev_ioctl_data_resolve(data, offset, len, nullptr));
}

} // namespace

UsbfsHandler::UsbfsHandler(UsbTestbed& testbed)
    : m_testbed(testbed), m_base(umockdev_ioctl_base_new()) {
    // Each callback receives this handler as user data, so the handler must outlive m_base; the
    // destructor releases the base only after Forget.
    g_signal_connect(m_base, "handle-ioctl", G_CALLBACK(OnIoctl), this);
    g_signal_connect(m_base, "handle-read", G_CALLBACK(OnRead), this);
    g_signal_connect(m_base, "client-connected", G_CALLBACK(OnConnected), this);
    g_signal_connect(m_base, "client-vanished", G_CALLBACK(OnVanished), this);
}

UsbfsHandler::~UsbfsHandler() {
    Forget();
    g_object_unref(m_base);
}

void UsbfsHandler::SetFaults(const KernelLogger::Faults& faults) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Resetting the counters makes unplugAtTransfer count from the first transfer after this call,
    // and lets a one-time short reply happen again.
    m_faults = faults;
    m_transfers = 0;
    m_shortSpent = false;
}

int UsbfsHandler::Transfers() {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Counts the control transfers seen since the last SetFaults.
    return m_transfers;
}

void UsbfsHandler::Forget() {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Each model handle still open is closed before the map is emptied, so a new model starts with
    // no handles left from earlier runs.
    for (auto& client : m_clients) {
        if (client.second.handle != nullptr) {
            SimulatedBus::Instance().Close(client.second.handle);
        }
    }
    m_clients.clear();
}

int UsbfsHandler::OnIoctl(UMockdevIoctlBase*, UMockdevIoctlClient* client, void* self) {
    // Returning TRUE marks the request as taken; Ioctl and Read always complete it themselves.
    static_cast<UsbfsHandler*>(self)->Ioctl(client);
    return TRUE;
}

int UsbfsHandler::OnRead(UMockdevIoctlBase*, UMockdevIoctlClient* client, void* self) {
    static_cast<UsbfsHandler*>(self)->Read(client);
    return TRUE;
}

// Each open of the node is a new client: the model gets a handle for it while the logger is
// there, as the kernel boundary does at open().
void UsbfsHandler::OnConnected(UMockdevIoctlBase*, UMockdevIoctlClient* client, void* self) {
    auto* handler = static_cast<UsbfsHandler*>(self);
    Client state;
    state.node = umockdev_ioctl_client_get_devnode(client);
    // A client that opens a node the device no longer has gets no handle, so its later ioctls fail
    // with ENODEV.
    if (state.node == handler->m_testbed.NodePath()) {
        SimulatedBus& bus = SimulatedBus::Instance();
        // The model handle is opened outside m_mutex, and the lock is taken only to store the
        // entry.
        state.handle = bus.Open(bus.LoggerDevice(0));
    }
    std::lock_guard<std::mutex> lock(handler->m_mutex);
    handler->m_clients[client] = state;
}

// umockdev 0.17 does not report a close of the node here (nor the child's exit); Forget()
// closes the handles left when the model is made anew.
void UsbfsHandler::OnVanished(UMockdevIoctlBase*, UMockdevIoctlClient* client, void* self) {
    auto* handler = static_cast<UsbfsHandler*>(self);
    std::lock_guard<std::mutex> lock(handler->m_mutex);
    const auto found = handler->m_clients.find(client);
    if (found != handler->m_clients.end()) {
        if (found->second.handle != nullptr) {
            SimulatedBus::Instance().Close(found->second.handle);
        }
        handler->m_clients.erase(found);
    }
}

UsbfsHandler::Client* UsbfsHandler::Find(UMockdevIoctlClient* client) {
    // The caller must hold m_mutex, and the returned pointer is valid only while it is held.
    const auto found = m_clients.find(client);
    return found == m_clients.end() ? nullptr : &found->second;
}

// usbfs gives the descriptors from the file position on, and ENODEV once the device is gone.
void UsbfsHandler::Read(UMockdevIoctlClient* client) {
    // The node path is read before m_mutex is taken, so the testbed's lock and this one are never
    // held together.
    const std::string present = m_testbed.NodePath();
    std::unique_lock<std::mutex> lock(m_mutex);
    Client* state = Find(client);
    if (state == nullptr || state->node != present) {
        lock.unlock();
        // An unknown client gets EBADF; a client whose node is not the present one gets ENODEV,
        // including while unplugged, when the present path is empty.
        umockdev_ioctl_client_complete(client, -1, state == nullptr ? EBADF : ENODEV);
        return;
    }
    const std::vector<unsigned char> bytes =
        UsbfsDescriptors::Of(SimulatedBus::Instance().LoggerDevice(0)->descriptor);
    UMockdevIoctlData* buffer = umockdev_ioctl_client_get_arg(client);
    // The offset is clamped and the count is capped by both the bytes left and the buffer, with a
    // negative buffer length counted as zero. For example, 50 bytes with an offset of 40 and a
    // 64-byte buffer give 10 bytes, and the offset becomes 50. The next read then returns 0.
    const std::size_t offset = std::min(state->readOffset, bytes.size());
    const std::size_t count =
        std::min(bytes.size() - offset, static_cast<std::size_t>(std::max(0, buffer->data_len)));
    std::memcpy(buffer->data, bytes.data() + offset, count);
    state->readOffset = offset + count;
    lock.unlock();
    umockdev_ioctl_client_complete(client, static_cast<long>(count), 0);
}

void UsbfsHandler::Ioctl(UMockdevIoctlClient* client) {
    const std::string present = m_testbed.NodePath();
    std::unique_lock<std::mutex> lock(m_mutex);
    const Client* state = Find(client);
    // The state is copied so the lock can be dropped before the request runs; after that, state is
    // only tested for null.
    const Client node = state != nullptr ? *state : Client();
    lock.unlock();
    int error = 0;
    long result = -1;
    if (state == nullptr) {
        error = EBADF;
    } else if (node.node != present || node.handle == nullptr) {
        error = ENODEV;
    } else if (!m_testbed.Writable()) {
        error = EPERM; // usbfs takes no request on a node opened read-only
    } else {
        result = Request(client, node, umockdev_ioctl_client_get_request(client), error);
    }
    umockdev_ioctl_client_complete(client, error != 0 ? -1 : result, error);
}

long UsbfsHandler::Request(UMockdevIoctlClient* client, const Client& node, unsigned long request,
                           int& error) {
    switch (request) {
    case USBDEVFS_CONNECTINFO: {
        const Resolved data =
            Resolve(umockdev_ioctl_client_get_arg(client), 0, sizeof(usbdevfs_connectinfo));
        if (data == nullptr) {
            error = EFAULT;
            return -1;
        }
        auto* info = reinterpret_cast<usbdevfs_connectinfo*>(data->data);
        // Reports the current device number, which grows with each PlugIn.
        info->devnum = static_cast<unsigned>(m_testbed.DeviceNumber());
        info->slow = 0;
        return 0;
    }
    // These requests change nothing in the model and succeed.
    case USBDEVFS_SETCONFIGURATION:
    case USBDEVFS_CLAIMINTERFACE:
    case USBDEVFS_RELEASEINTERFACE:
    case USBDEVFS_RESET:
    case USBDEVFS_CLEAR_HALT:
        return 0;
    case USBDEVFS_CONTROL:
        return Control(client, node, error);
    default:
        // Any other usbfs request is refused with ENOTTY.
        error = ENOTTY;
        return -1;
    }
}

long UsbfsHandler::Control(UMockdevIoctlClient* client, const Client& node, int& error) {
    const Resolved data =
        Resolve(umockdev_ioctl_client_get_arg(client), 0, sizeof(usbdevfs_ctrltransfer));
    if (data == nullptr) {
        error = EFAULT;
        return -1;
    }
    auto* transfer = reinterpret_cast<usbdevfs_ctrltransfer*>(data->data);
    // The data pointer inside the transfer is resolved separately, for wLength bytes; when wLength
    // is 0 this gives null, and the model gets a null buffer.
    const Resolved bytes =
        Resolve(data.get(), offsetof(usbdevfs_ctrltransfer, data), transfer->wLength);
    std::unique_lock<std::mutex> lock(m_mutex);
    // With unplugAtTransfer = 3, transfers 1 and 2 go through and the third unplugs the device and
    // fails with ENODEV. Without an unplug fault, the counter simply counts the transfers.
    const bool unplug = m_faults.unplugAtTransfer > 0 && ++m_transfers == m_faults.unplugAtTransfer;
    if (m_faults.unplugAtTransfer <= 0) {
        ++m_transfers;
    }
    // The faults are copied under the lock, so the rest of the transfer uses one consistent set
    // even if SetFaults runs meanwhile.
    const KernelLogger::Faults faults = m_faults;
    lock.unlock();
    if (unplug) {
        // Unplug is called with m_mutex released, because it takes the testbed's own lock.
        m_testbed.Unplug();
        error = ENODEV;
        return -1;
    }
    const int result = SimulatedBus::Instance().ControlMessage(
        node.handle, transfer->bRequestType, transfer->bRequest, transfer->wValue, transfer->wIndex,
        bytes != nullptr ? reinterpret_cast<char*>(bytes->data) : nullptr, transfer->wLength,
        static_cast<int>(transfer->timeout));
    // The model answers -ETIMEDOUT for a request it was told to fail, and the wire gives that
    // failure the errno named in the faults.
    if (result == -ETIMEDOUT) {
        // A request the model was told to fail: with the errno asked for, and a timeout only
        // once the timeout has passed.
        error = ErrnoNamed(faults.failErrno);
        if (error == ETIMEDOUT) {
            // Sleeping for the transfer's own timeout in milliseconds makes the caller wait as
            // long as a real timeout would.
            std::this_thread::sleep_for(std::chrono::milliseconds(transfer->timeout));
        }
        return -1;
    }
    if (result < 0) {
        // Other negative results from the model are passed on as their errno.
        error = -result;
        return -1;
    }
    return ShortenedReply(transfer->bRequestType, transfer->bRequest, result);
}

int UsbfsHandler::ShortenedReply(int requestType, int request, int result) {
    std::lock_guard<std::mutex> lock(m_mutex);
    const bool in = (requestType & USB_ENDPOINT_IN) != 0;
    const bool vendor = (requestType & USB_TYPE_VENDOR) != 0;
    // Only IN vendor requests with the chosen request number are shortened, and only until a
    // one-time short reply has been spent.
    if (!in || !vendor || request != m_faults.shortRequest || m_shortSpent) {
        return result;
    }
    m_shortSpent = !m_faults.shortAlways;
    // The reply is at most one byte short of the full result and never negative. With a full
    // result of 128, shortBytes 127 gives 127 and shortBytes 1 gives 1; a full result of 0 stays
    // 0.
    return std::max(0, std::min(m_faults.shortBytes, result - 1));
}
