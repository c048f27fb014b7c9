/*
 * Emulates a libusb 0.1 host in-process: a singleton holds two buses, each with a root hub and a
 * logger slot, and one or two LoggerModel instances behind those slots. Public methods take the
 * recursive mutex, and most of them first configure from the environment if Configure was never
 * called. ControlMessage checks the handle, the plug state and the injected failures before
 * Dispatch hands the request to a model, and every transfer ends up in Record. Unplugging is
 * driven by a manual flag, an open-call count or a time window on a clock that can be frozen and
 * advanced. FindDevices relinks the device lists so that callers see the current plug state.
 */
#include "SimulatedBus.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace {

constexpr std::uint16_t LoggerVendor = 0x04D8;
constexpr std::uint16_t LoggerProduct = 0xFFFD;
constexpr std::uint16_t HubVendor = 0x1D6B;
constexpr std::uint16_t HubProduct = 0x0002;

// Reads "Y-M-D h:m:s" text as UTC. Empty text, or text that yields fewer than six fields, falls
// back to the current wall time.
std::time_t ParseClock(const std::string& text) {
    std::tm fields{};
    if (text.empty() ||
        std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &fields.tm_year, &fields.tm_mon,
                    &fields.tm_mday, &fields.tm_hour, &fields.tm_min, &fields.tm_sec) != 6) {
        return std::time(nullptr);
    }
    // struct tm counts years from 1900 and months from 0, so the parsed calendar values are
    // shifted before timegm.
    fields.tm_year -= 1900;
    fields.tm_mon -= 1;
    return timegm(&fields);
}

// Copies the shared shape into the LoggerShape base by slicing. Each logger index then adds 1000
// to the seed and the index to the serial number, which wraps at 16 bits. For example, logger 1
// with seed 7 and serial 100 gets seed 1007 and serial 101.
LoggerSetup SetupFor(const SimulatedLogger::Options& options, int logger) {
    LoggerSetup setup;
    static_cast<LoggerShape&>(setup) = options;
    // A second logger differs in its events and its serial number.
    setup.seed += static_cast<std::uint32_t>(logger) * 1000u;
    setup.serialNumber = static_cast<std::uint16_t>(setup.serialNumber + logger);
    setup.clock = ParseClock(options.clock);
    return setup;
}

} // namespace

// The bus is built on the first call, which C++ guarantees to be thread-safe, and lives until
// program exit.
SimulatedBus& SimulatedBus::Instance() {
    static SimulatedBus bus;
    return bus;
}

// Zeroes the C structs so that every link pointer and name starts null or empty before
// BuildDevices fills them.
SimulatedBus::SimulatedBus() {
    std::memset(m_busses, 0, sizeof m_busses);
    std::memset(m_devices, 0, sizeof m_devices);
}

// Steady clock: this is monotonic host time, not wall time.
std::int64_t SimulatedBus::HostMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t SimulatedBus::NowMs() const {
    // With frozenTime the clock stays at the moment of the last configuration and moves only
    // through AdvanceTime. The offset is kept across reconfiguration in both modes.
    return (m_options.frozenTime ? m_frozenAtMs : HostMs()) + m_timeOffsetMs;
}

int SimulatedBus::LoggerOf(int device) {
    // Logger1 maps to 0 and Logger2 to 1; hubs and any other slot give -1.
    return device == Logger1 ? 0 : device == Logger2 ? 1 : -1;
}

// The caller must hold m_mutex.
void SimulatedBus::EnsureConfigured() {
    if (!m_configured) {
        ConfigureLocked(SimulatedLogger::OptionsFromEnvironment());
    }
}

void SimulatedBus::Configure(const SimulatedLogger::Options& options) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    ConfigureLocked(options);
}

// The reference points at the member itself, so a later Configure changes what the caller sees.
const SimulatedLogger::Options& SimulatedBus::Options() {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    EnsureConfigured();
    return m_options;
}

// Resets the whole bus. Open handles are deleted, so handles held by callers become invalid and
// Close rejects them.
void SimulatedBus::ConfigureLocked(const SimulatedLogger::Options& options) {
    for (usb_dev_handle* handle : m_handles) {
        delete handle;
    }
    m_handles.clear();
    // The frozen clock restarts here, before the models take their start time from NowMs.
    m_frozenAtMs = HostMs();
    m_options = options;
    m_configured = true;
    m_log.clear();
    m_counters = {};
    m_openCalls = 0;
    m_failures.clear();
    m_manualUnplug = false;
    m_unplugAtOpen = 0;
    m_unplugAtMs = -1;
    m_unplugForMs = 0;

    m_loggers.clear();
    const int count = options.secondLogger ? 2 : 1;
    for (int logger = 0; logger < count; ++logger) {
        m_loggers.push_back(std::make_unique<LoggerModel>(SetupFor(options, logger), NowMs()));
    }
    // Only logger 0 is loaded from the state file. If loading fails, the fresh model is saved
    // there instead.
    if (!options.stateFile.empty() && !m_loggers[0]->Load(options.stateFile, NowMs())) {
        SaveState(0);
    }
    // An open-count unplug takes precedence over a timed one. Both go through the locked public
    // setters, which is why the mutex is recursive.
    if (options.unplugAtOpen > 0) {
        UnplugAtOpen(options.unplugAtOpen, options.unplugForMs);
    } else if (options.unplugAfterMs > 0) {
        UnplugAfter(options.unplugAfterMs, options.unplugForMs);
    }
    // Must follow the counter reset, because AddFailure turns relative transfer numbers into
    // absolute ones from m_counters.transfers.
    ParseFailures(options.failRequests, options.failTransfer);
    // Both logger slots are built even with one model; LinkDevices leaves out those that are
    // absent.
    BuildDevices();
    LinkDevices();
}

// Bus directories are named "001" and "002". Hubs get device number 1 and loggers number 2, and
// each device's filename repeats its number.
void SimulatedBus::BuildDevices() {
    std::memset(m_busses, 0, sizeof m_busses);
    std::memset(m_devices, 0, sizeof m_devices);
    for (int bus = 0; bus < 2; ++bus) {
        std::snprintf(m_busses[bus].dirname, sizeof m_busses[bus].dirname, "%03d", bus + 1);
        m_busses[bus].location = static_cast<std::uint32_t>(bus + 1);
    }
    m_busses[0].next = &m_busses[1];
    m_busses[1].prev = &m_busses[0];
    for (int device = 0; device < DeviceCount; ++device) {
        struct usb_device& d = m_devices[device];
        // Slots before RootHub2 in the enum (RootHub1, Logger1) sit on bus 0.
        const int bus = device < RootHub2 ? 0 : 1;
        const bool logger = LoggerOf(device) >= 0;
        d.bus = &m_busses[bus];
        d.devnum = static_cast<std::uint8_t>(logger ? 2 : 1);
        std::snprintf(d.filename, sizeof d.filename, "%03d", d.devnum);
        d.descriptor.bLength = USB_DT_DEVICE_SIZE;
        d.descriptor.bDescriptorType = USB_DT_DEVICE;
        d.descriptor.bcdUSB = 0x0200;
        d.descriptor.bDeviceClass = logger ? 0 : USB_CLASS_HUB;
        d.descriptor.bMaxPacketSize0 = 64;
        d.descriptor.idVendor = logger ? LoggerVendor : HubVendor;
        d.descriptor.idProduct = logger ? LoggerProduct : HubProduct;
        d.descriptor.bNumConfigurations = 1;
    }
}

// A manual unplug wins. Otherwise the window runs from m_unplugAtMs for m_unplugForMs, with no end
// when that length is 0. For example, at 1000 for 500 ms the logger is gone from 1000 through 1499
// and back at 1500.
bool SimulatedBus::Unplugged() {
    if (m_manualUnplug) {
        return true;
    }
    if (m_unplugAtMs < 0) {
        return false;
    }
    const std::int64_t now = NowMs();
    return now >= m_unplugAtMs && (m_unplugForMs == 0 || now < m_unplugAtMs + m_unplugForMs);
}

// The unplug state covers the whole bus, so one unplug hides both loggers. An index without a
// model is never present.
bool SimulatedBus::LoggerPresent(int logger) {
    return m_options.present && logger >= 0 && logger < static_cast<int>(m_loggers.size()) &&
           !Unplugged();
}

// Rebuilds both device lists from scratch. Libusb callers see plug changes only once FindDevices
// calls this.
void SimulatedBus::LinkDevices() {
    // Each bus lists its hub first, then its logger when that is plugged in.
    for (int bus = 0; bus < 2; ++bus) {
        const int hub = bus == 0 ? RootHub1 : RootHub2;
        const int logger = bus == 0 ? Logger1 : Logger2;
        m_busses[bus].devices = &m_devices[hub];
        m_busses[bus].root_dev = &m_devices[hub];
        m_devices[hub].prev = nullptr;
        m_devices[hub].next = nullptr;
        m_devices[logger].prev = nullptr;
        m_devices[logger].next = nullptr;
        // With one model, Logger2 is never present, so bus 2 lists only its hub.
        if (LoggerPresent(LoggerOf(logger))) {
            m_devices[hub].next = &m_devices[logger];
            m_devices[logger].prev = &m_devices[hub];
        }
    }
}

void SimulatedBus::Init() {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    EnsureConfigured();
}

int SimulatedBus::FindBusses() {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    EnsureConfigured();
    // Always reports zero changes, since the two buses never change.
    return 0;
}

int SimulatedBus::FindDevices() {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    EnsureConfigured();
    // Returns 0 even when a logger has appeared or left.
    LinkDevices();
    return 0;
}

struct usb_bus* SimulatedBus::Busses() {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    EnsureConfigured();
    return &m_busses[0];
}

usb_dev_handle* SimulatedBus::Open(struct usb_device* device) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    EnsureConfigured();
    // Every call counts, including those that fail.
    ++m_openCalls;
    // When the open count reaches the target, the pending unplug becomes a timed unplug starting
    // now and lasting m_unplugForMs. The open that triggers it is then refused if it targets a
    // logger.
    if (m_unplugAtOpen > 0 && m_openCalls >= m_unplugAtOpen) {
        m_unplugAtOpen = 0;
        m_unplugAtMs = NowMs();
    }
    const int index = static_cast<int>(device - m_devices);
    // Hubs can always be opened; a logger can be opened only while present.
    if (device == nullptr || index < 0 || index >= DeviceCount ||
        (LoggerOf(index) >= 0 && !LoggerPresent(LoggerOf(index)))) {
        ++m_counters.failedOpens;
        return nullptr;
    }
    // The bus owns the handle through m_handles until Close or the next configuration.
    usb_dev_handle* handle = new usb_dev_handle{index, m_openCalls};
    m_handles.insert(handle);
    ++m_counters.opens;
    return handle;
}

int SimulatedBus::Close(usb_dev_handle* handle) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // Only live handles issued by this bus are deleted; any other pointer gets -EINVAL and is left
    // alone.
    if (m_handles.erase(handle) == 0) {
        return -EINVAL;
    }
    delete handle;
    ++m_counters.closes;
    return 0;
}

int SimulatedBus::ControlMessage(usb_dev_handle* handle, int requestType, int request, int value,
                                 int index, char* bytes, int size, int timeoutMs) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    EnsureConfigured();
    // Counted before any check, so rejected transfers count too, and FailsNow compares against
    // this transfer's own number.
    ++m_counters.transfers;
    SimulatedLogger::Transfer transfer;
    // Masked to setup-packet widths so that the logged values match what the wire would carry.
    transfer.requestType = requestType & 0xFF;
    transfer.request = request & 0xFF;
    transfer.value = value & 0xFFFF;
    transfer.index = index & 0xFFFF;
    transfer.length = size;
    transfer.timeoutMs = timeoutMs;
    // Only OUT payloads are copied into the log record.
    if ((requestType & USB_ENDPOINT_IN) == 0 && bytes != nullptr && size > 0) {
        transfer.data.assign(bytes, bytes + size);
    }
    // The checks run in this order: bad handle, then absent logger (-ENODEV), then injected
    // failure, then Dispatch. A one-shot failure is therefore not spent while the logger is away.
    if (m_handles.count(handle) == 0) {
        transfer.logger = -1;
        transfer.result = -EINVAL;
    } else {
        transfer.logger = LoggerOf(handle->device);
        transfer.open = handle->open;
        if (transfer.logger >= 0 && !LoggerPresent(transfer.logger)) {
            transfer.result = -ENODEV;
        } else if (FailsNow(transfer.requestType, transfer.request)) {
            transfer.result = -ETIMEDOUT;
        } else {
            transfer.result =
                Dispatch(transfer.logger, transfer.requestType, transfer.request, transfer.value,
                         transfer.index, reinterpret_cast<unsigned char*>(bytes), size);
        }
    }
    Record(transfer);
    return transfer.result;
}

int SimulatedBus::Dispatch(int logger, int requestType, int request, int value, int index,
                           unsigned char* bytes, int size) {
    // A handle on a hub reaches here with logger -1.
    if (logger < 0) {
        return -EPIPE; // hubs take no vendor requests here
    }
    if (size < 0 || (size > 0 && bytes == nullptr)) {
        return -EINVAL;
    }
    LoggerModel& model = *m_loggers[logger];
    // Only configuration 1 is accepted, matching the single configuration in the node's
    // descriptors.
    if (requestType == USB_TYPE_STANDARD && request == USB_REQ_SET_CONFIGURATION) {
        return value == 1 ? 0 : -EPIPE;
    }
    if (requestType == (USB_TYPE_VENDOR | USB_ENDPOINT_IN)) {
        return model.In(static_cast<std::uint8_t>(request), static_cast<std::uint16_t>(value),
                        static_cast<std::uint16_t>(index), bytes, size, NowMs());
    }
    // Only the length of an OUT payload reaches the model, not its bytes.
    if (requestType == USB_TYPE_VENDOR) {
        const int result =
            model.Out(static_cast<std::uint8_t>(request), static_cast<std::uint16_t>(value),
                      static_cast<std::uint16_t>(index), size, NowMs());
        // The state is saved only when the model reports a change.
        if (model.TakeChanged()) {
            SaveState(logger);
        }
        return result;
    }
    return -EPIPE;
}

void SimulatedBus::SaveState(int logger) {
    // Only logger 0 is persisted.
    if (logger == 0 && !m_options.stateFile.empty()) {
        m_loggers[0]->Save(m_options.stateFile, NowMs());
    }
}

// The in-memory log always grows. The file, when set, gets one appended line per transfer, and is
// opened and closed each time so each line is flushed before the call returns. If the file cannot
// be opened, the line is dropped.
void SimulatedBus::Record(const SimulatedLogger::Transfer& transfer) {
    m_log.push_back(transfer);
    if (m_options.logFile.empty()) {
        return;
    }
    if (std::FILE* file = std::fopen(m_options.logFile.c_str(), "a")) {
        std::fprintf(file, "%s\n", SimulatedLogger::Describe(transfer).c_str());
        std::fclose(file);
    }
}

// Takes a comma list of items. "config" fails SET_CONFIGURATION; any other item is a request
// number that strtol reads with base 0 (for example "0x12" or "18"). A ":always" suffix keeps an
// item armed. The transfer text "n" or "n:always" fails the n-th transfer from now.
void SimulatedBus::ParseFailures(const std::string& requests, const std::string& transfer) {
    std::istringstream list(requests);
    std::string item;
    while (std::getline(list, item, ',')) {
        const bool always = item.find(":always") != std::string::npos;
        const std::string what = item.substr(0, item.find(':'));
        if (what == "config") {
            AddFailure(-1, true, 0, always);
        } else if (!what.empty()) {
            // Text that strtol cannot read gives request 0.
            AddFailure(static_cast<int>(std::strtol(what.c_str(), nullptr, 0)), false, 0, always);
        }
    }
    if (!transfer.empty()) {
        const int n = static_cast<int>(std::strtol(transfer.c_str(), nullptr, 0));
        if (n > 0) {
            AddFailure(-1, false, n, transfer.find(":always") != std::string::npos);
        }
    }
}

// The first unspent failure that matches wins, and a one-shot failure is then spent. Suppose a
// transfer failure is armed with n=3 after 10 transfers: it hits transfer 13, or with always every
// transfer from 13 on.
bool SimulatedBus::FailsNow(int requestType, int request) {
    const long number = m_counters.transfers;
    for (Failure& failure : m_failures) {
        if (failure.spent) {
            continue;
        }
        // Vendor is judged by the type bit alone. A configuration failure therefore matches any
        // non-vendor request carrying the SET_CONFIGURATION number.
        const bool vendor = (requestType & USB_TYPE_VENDOR) != 0;
        const bool matches =
            (failure.configuration && !vendor && request == USB_REQ_SET_CONFIGURATION) ||
            (failure.request >= 0 && vendor && request == failure.request) ||
            (failure.transfer > 0 &&
             (failure.always ? number >= failure.transfer : number == failure.transfer));
        if (matches) {
            failure.spent = !failure.always;
            return true;
        }
    }
    return false;
}

int SimulatedBus::LoggerCount() {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    EnsureConfigured();
    return static_cast<int>(m_loggers.size());
}

bool SimulatedBus::LoggerPlugged(int logger) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    EnsureConfigured();
    return LoggerPresent(logger);
}

struct usb_device* SimulatedBus::LoggerDevice(int logger) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    EnsureConfigured();
    // Any index other than 0 selects the Logger2 slot.
    return &m_devices[logger == 0 ? Logger1 : Logger2];
}

void SimulatedBus::AdvanceTime(int ms) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // Moves both the frozen and the live clock, and with them the unplug windows and the models'
    // time.
    m_timeOffsetMs += ms;
}

void SimulatedBus::SetUnplugged(bool unplugged) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    EnsureConfigured();
    m_manualUnplug = unplugged;
    // Plugging back in also cancels scheduled unplugs. Unplugging leaves the schedules as they
    // are.
    if (!unplugged) {
        m_unplugAtOpen = 0;
        m_unplugAtMs = -1;
    }
}

void SimulatedBus::UnplugAtOpen(int n, int forMs) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // n counts from the opens made so far: with 3 done, n=2 fires at the fifth. This replaces any
    // timed unplug.
    m_unplugAtOpen = m_openCalls + n;
    m_unplugAtMs = -1;
    m_unplugForMs = forMs;
}

void SimulatedBus::UnplugAfter(int ms, int forMs) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // This replaces any open-count unplug.
    m_unplugAtOpen = 0;
    m_unplugAtMs = NowMs() + ms;
    m_unplugForMs = forMs;
}

void SimulatedBus::AddFailure(int request, bool configuration, int transfer, bool always) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    Failure failure;
    failure.request = request;
    failure.configuration = configuration;
    // Converts a relative transfer count into an absolute transfer number.
    failure.transfer = transfer > 0 ? m_counters.transfers + transfer : 0;
    failure.always = always;
    m_failures.push_back(failure);
}

// Drops every failure and schedule and ends a manual unplug. Counters, the log and m_unplugForMs
// are kept.
void SimulatedBus::ClearFaults() {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_failures.clear();
    m_manualUnplug = false;
    m_unplugAtOpen = 0;
    m_unplugAtMs = -1;
}

void SimulatedBus::SetRaggedLive(bool ragged) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    EnsureConfigured();
    for (auto& logger : m_loggers) {
        logger->SetRaggedLive(ragged);
    }
}

std::vector<unsigned char> SimulatedBus::Memory(int logger) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    EnsureConfigured();
    // An out-of-range index gives an empty vector.
    if (logger < 0 || logger >= static_cast<int>(m_loggers.size())) {
        return {};
    }
    return m_loggers[logger]->Memory();
}

bool SimulatedBus::Logging(int logger) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    EnsureConfigured();
    return logger >= 0 && logger < static_cast<int>(m_loggers.size()) &&
           m_loggers[logger]->Logging();
}

std::vector<SimulatedLogger::Transfer> SimulatedBus::Log() {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // Returns a copy, so the caller's snapshot does not change under later transfers.
    return m_log;
}

void SimulatedBus::ClearLog() {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_log.clear();
}

SimulatedLogger::Counters SimulatedBus::Counters() {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    SimulatedLogger::Counters counters = m_counters;
    // The open-handle count is taken at the moment of the call rather than kept as a running
    // counter.
    counters.openHandles = static_cast<int>(m_handles.size());
    return counters;
}
