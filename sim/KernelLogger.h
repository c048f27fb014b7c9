#pragma once
// In-process control of the logger emulated at the kernel boundary (libdextrel_kernel). The
// library answers the C library calls that libusb 0.1 makes on /dev/bus/usb (opendir, open,
// ioctl, close; read() works on a real file holding the node's descriptors) from the simulated
// logger's model, so that the real libusb runs unchanged above it. The model, its clock and its
// transfer-level faults are shaped as for the simulated logger (SimulatedLogger.h); the faults
// below are those only a kernel shows.
#include <string>

namespace KernelLogger {

// The kernel's bus numbers stop at 64; these can never name a real device.
constexpr int FirstBus = 65;

struct Faults {
    // The errno of a transfer the simulated logger fails: "EPIPE" (a stall), "ETIMEDOUT" (given
    // after really waiting the transfer's timeout) or "EPROTO".
    std::string failErrno = "EPIPE";
    int shortRequest = -1;    // IN replies to this vendor request come back short ...
    int shortBytes = 0;       // ... with this many bytes (at most the length asked less one)
    bool shortAlways = false; // every such reply, not only the next one
    int unplugAtTransfer = 0; // the logger leaves at the n-th control transfer from now
    int replugAfterMs = 0;    // ... and comes back this long after (0: when PlugIn is called)
    bool readOnly = false;    // the node lacks write permission for this user
};

// The faults read from the DEXTREL_KERNEL_* environment variables.
Faults FaultsFromEnvironment();
void SetFaults(const Faults& faults);

// The logger leaves or comes back, and the kernel takes note at once (removes its node, or makes
// one under the next device number), whether or not anything touches the bus meanwhile.
void Unplug();
void PlugIn();

// The node path of the logger now, e.g. "/dev/bus/usb/065/002"; empty while unplugged.
std::string NodePath(int logger = 0);
// The device number the logger has now; it grows by one at every re-plug, as the kernel's does.
int DeviceNumber(int logger = 0);
// Control transfers the boundary has answered since the faults were last set.
int Transfers();

} // namespace KernelLogger
