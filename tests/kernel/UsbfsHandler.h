#pragma once
#include "KernelLogger.h"

#include <map>
#include <mutex>

struct usb_dev_handle;
typedef struct _UMockdevIoctlBase UMockdevIoctlBase;
typedef struct _UMockdevIoctlClient UMockdevIoctlClient;
class UsbTestbed;

// Answers what a program does on the logger's node in an umockdev testbed, as usbfs would, from
// the simulated logger's model: read() gives the descriptors, and the usbfs ioctls libusb 0.1
// sends (USBDEVFS_CONNECTINFO, USBDEVFS_CONTROL, the configuration and interface requests) go
// to the model. umockdev calls it on a thread of its own in the test process, one request at a
// time, while the program runs as a child process with umockdev's preload library.
class UsbfsHandler {
public:
    explicit UsbfsHandler(UsbTestbed& testbed);
    ~UsbfsHandler();
    UsbfsHandler(const UsbfsHandler&) = delete;
    UsbfsHandler& operator=(const UsbfsHandler&) = delete;

    UMockdevIoctlBase* Base() const { return m_base; }

    void SetFaults(const KernelLogger::Faults& faults);
    // Control transfers answered since the faults were last set.
    int Transfers();
    // Closes the model's handles of every node still open: the model is about to be rebuilt.
    void Forget();

private:
    // One open node: where it was opened, how far read() has gone, and the model's handle.
    struct Client {
        std::string node;
        std::size_t readOffset = 0;
        usb_dev_handle* handle = nullptr;
    };

    static int OnIoctl(UMockdevIoctlBase*, UMockdevIoctlClient* client, void* self);
    static int OnRead(UMockdevIoctlBase*, UMockdevIoctlClient* client, void* self);
    static void OnConnected(UMockdevIoctlBase*, UMockdevIoctlClient* client, void* self);
    static void OnVanished(UMockdevIoctlBase*, UMockdevIoctlClient* client, void* self);

    void Read(UMockdevIoctlClient* client);
    void Ioctl(UMockdevIoctlClient* client);
    long Request(UMockdevIoctlClient* client, const Client& node, unsigned long request,
                 int& error);
    long Control(UMockdevIoctlClient* client, const Client& node, int& error);
    int ShortenedReply(int requestType, int request, int result);
    Client* Find(UMockdevIoctlClient* client);

    UsbTestbed& m_testbed;
    UMockdevIoctlBase* m_base;
    std::mutex m_mutex;
    std::map<UMockdevIoctlClient*, Client> m_clients;
    KernelLogger::Faults m_faults;
    int m_transfers = 0;
    bool m_shortSpent = false;
};
