/*
 * Shared helpers for the logger tool's commands. Error and usage messages go to standard error,
 * prefixed with the program name, and each helper returns the exit status the command should pass
 * back. A single table of value-taking options drives both option recognition and the
 * missing-value message. Commands call FindLogger before talking to the logger and FailOnLogger
 * after an operation fails. The remaining helpers load the user's settings, parse flow units and
 * second counts, and name pressure codes.
 */
#include "ToolSupport.h"

#include "app/AppSettings.h"
#include "app/ConfigFile.h"
#include "device/link/LoggerProtocol.h"
#include "device/link/LoggerUsb.h"

#include <cstdlib>
#include <cstring>

namespace ToolSupport {

const char* const Program = "dextrel-logger";

int Fail(const std::string& what) {
    std::fprintf(stderr, "%s: %s\n", Program, what.c_str());
    return ExitFailed;
}

// A NoAccess fault is checked first and returns ExitNoAccess without asking the logger for an
// error code. Otherwise an error code of 0 means the logger gave none, so the message is left
// plain.
int FailOnLogger(LoggerUsb& usb, const std::string& what) {
    if (usb.LastFault() == UsbFault::NoAccess) {
        std::fprintf(stderr,
                     "%s: %s: the logger is attached at %s, but you have no write access to it; "
                     "install the udev rule 70-dextrel-vendrix.rules (see README) and plug the "
                     "logger in again\n",
                     Program, what.c_str(), usb.NodePath().c_str());
        return ExitNoAccess;
    }
    const unsigned char code = usb.GetErrorCode();
    if (code == 0) {
        return Fail(what);
    }
    return Fail(what + " (logger error code " + std::to_string(code) + ")");
}

// The space before the synopsis is added only when the synopsis is not empty, giving "usage:
// dextrel-logger status [--json]" rather than a trailing space. The details and ExitStatusHelp
// follow with no separator.
void PrintCommandHelp(const LoggerCommand& command, std::FILE* out) {
    std::fprintf(out, "usage: %s %s%s%s\n%s%s", Program, command.name,
                 command.synopsis[0] != '\0' ? " " : "", command.synopsis, command.details,
                 ExitStatusHelp);
}

int UsageError(const LoggerCommand& command, const std::string& problem) {
    std::fprintf(stderr, "%s: %s\nTry \"%s %s --help\".\n", Program, problem.c_str(), Program,
                 command.name);
    return ExitUsage;
}

namespace {

struct ValueOption {
    const char* name;
    const char* value; // what the option needs
};

// TakesValue and MissingValue both read this table, so an option added here is recognised by both
// and gets its own description.
const ValueOption ValueOptions[] = {
    {"-o", "a file name"},
    {"--flow-unit", "a flow unit (l/min, l/s, m3/h or gpm)"},
    {"--seconds", "a number of seconds"},
    {"--period", "a sample period in seconds"},
    {"--pressure-unit", "a pressure unit (psi or bar)"},
    {"--clock", "a date and time or \"now\""},
    {"--auto", "on or off"},
    {"--start-above", "a flow"},
    {"--start-after", "a number of seconds"},
    {"--stop-below", "a flow"},
    {"--stop-after", "a number of seconds"},
};

} // namespace

bool TakesValue(const std::string& option) {
    for (const ValueOption& known : ValueOptions) {
        if (option == known.name) {
            return true;
        }
    }
    return false;
}

// An option not in the table still gets a message, the generic "needs a value".
std::string MissingValue(const std::string& option) {
    for (const ValueOption& known : ValueOptions) {
        if (option == known.name) {
            return "option " + option + " needs " + known.value;
        }
    }
    return "option " + option + " needs a value";
}

// A help flag anywhere in the arguments counts, not only the first one.
bool WantsHelp(const Arguments& arguments) {
    for (const std::string& argument : arguments) {
        if (argument == "--help" || argument == "-h") {
            return true;
        }
    }
    return false;
}

// FindDevice returning false covers both an absent logger and one that cannot be opened. The
// vendor and product IDs are printed as four-digit hex.
int FindLogger(LoggerUsb& usb) {
    if (usb.FindDevice()) {
        return ExitOk;
    }
    std::fprintf(stderr, "%s: no Vendrix logger (%04x:%04x) found, or it cannot be opened\n",
                 Program, LoggerProtocol::VendorId, LoggerProtocol::ProductId);
    return ExitNoLogger;
}

// A negative flowUnit keeps the configured unit. A non-negative one is cast to std::uint8_t, so it
// must fit in that range.
AppSettingsBlock UserSettings(int flowUnit) {
    AppSettingsBlock settings = ConfigFile::Load(ConfigFile::UserPath());
    if (flowUnit >= 0) {
        settings.flowUnit = static_cast<std::uint8_t>(flowUnit);
    }
    return settings;
}

// The returned index is the position in names, and matching is case-sensitive, so "L/min" gives
// -1.
int FlowUnitIndex(const std::string& name) {
    const char* const names[] = {"l/min", "l/s", "m3/h", "gpm"};
    for (int i = 0; i < 4; ++i) {
        if (name == names[i]) {
            return i;
        }
    }
    return -1;
}

// strtol skips leading whitespace, so " 5" gives 5. "12x" fails the *end check, "0" and "1000001"
// fail the range check, and empty text is rejected explicitly. Every accepted value fits in an
// int.
int PositiveSeconds(const std::string& text) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < 1 || value > 1000000) {
        return -1;
    }
    return static_cast<int>(value);
}

// Only the four LoggerProtocol pressure codes have names.
const char* PressureUnitName(std::uint8_t code) {
    switch (code) {
    case LoggerProtocol::PressurePsi:
        return "psi";
    case LoggerProtocol::PressureBar:
        return "bar";
    case LoggerProtocol::PressureMetresOfWater:
        return "metres of water";
    case LoggerProtocol::PressureKPa:
        return "kPa";
    default:
        return "unknown";
    }
}

} // namespace ToolSupport
