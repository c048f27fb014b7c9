#pragma once
#include <string>
#include <vector>

class LoggerUsb;
struct AppSettingsBlock;

using Arguments = std::vector<std::string>;

// One command of dextrel-logger. Each lives in its own source file and is listed once in the
// dispatch table of DextrelLogger.cpp.
struct LoggerCommand {
    const char* name;
    const char* synopsis; // the options after the command's name
    const char* summary;  // one line for the tool's usage
    const char* details;  // what --help adds under the synopsis
    int (*run)(const Arguments& arguments);
};

extern const LoggerCommand InfoCommand;
extern const LoggerCommand DumpCommand;
extern const LoggerCommand StatusCommand;
extern const LoggerCommand DownloadCommand;
extern const LoggerCommand ClearCommand;
extern const LoggerCommand LiveCommand;
extern const LoggerCommand SetCommand;

// The exit statuses of both tools, for scripts.
enum ToolExit {
    ExitOk = 0,       // done
    ExitFailed = 1,   // a failure of the work: a transfer, a file
    ExitUsage = 2,    // a wrong command line
    ExitNoLogger = 3, // no logger found
    ExitNoAccess = 4, // a logger found but not accessible (no permission)
};

// The statuses as --help lists them.
inline constexpr const char* ExitStatusHelp =
    "Exit status: 0 done, 1 a failure of the work (a transfer, a file), 2 a wrong command\n"
    "line, 3 no logger found, 4 a logger found but not accessible (no permission).\n";
