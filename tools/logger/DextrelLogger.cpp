// dextrel-logger: works a Vendrix logger from a terminal on the same device link and device
// operations as the program: its settings, status and memory, downloads, clearing and live
// recording.
#include "LoggerCommand.h"
#include "ToolSupport.h"

#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The commands, in the order the usage lists them.
const LoggerCommand* const Commands[] = {
    &InfoCommand, &StatusCommand, &DownloadCommand, &LiveCommand,
    &SetCommand,  &ClearCommand,  &DumpCommand,
};

void PrintUsage(std::FILE* out) {
    const char* program = ToolSupport::Program;
    std::fprintf(out, "usage: %s COMMAND [OPTIONS]\n       %s --help | --version\n\ncommands:\n",
                 program, program);
    for (const LoggerCommand* command : Commands) {
        std::fprintf(out, "  %-9s %s\n", command->name, command->summary);
    }
    std::fprintf(out, "\n\"%s COMMAND --help\" describes a command and its options.\n%s", program,
                 ExitStatusHelp);
}

const LoggerCommand* FindCommand(const char* name) {
    for (const LoggerCommand* command : Commands) {
        if (std::strcmp(command->name, name) == 0) {
            return command;
        }
    }
    return nullptr;
}

} // namespace

int WrongCommandLine(const std::string& problem) {
    std::fprintf(stderr, "%s: %s\nTry \"%s --help\".\n", ToolSupport::Program, problem.c_str(),
                 ToolSupport::Program);
    return ExitUsage;
}

int main(int argc, char** argv) {
    if (argc < 2) {
        return WrongCommandLine("no command given");
    }
    const std::string first = argv[1];
    const bool help = first == "--help" || first == "-h";
    if ((help || first == "--version") && argc > 2) {
        return WrongCommandLine(first + " takes no other arguments");
    }
    if (help) {
        PrintUsage(stdout);
        return ExitOk;
    }
    if (first == "--version") {
        std::printf("%s %s\n", ToolSupport::Program, DEXTREL_VERSION);
        return ExitOk;
    }
    const LoggerCommand* command = FindCommand(argv[1]);
    if (command == nullptr) {
        return WrongCommandLine((first[0] == '-' ? "unknown option " : "unknown command ") + first);
    }
    const Arguments arguments(argv + 2, argv + argc);
    if (ToolSupport::WantsHelp(arguments)) {
        ToolSupport::PrintCommandHelp(*command, stdout);
        return ExitOk;
    }
    wxInitializer initializer;
    if (!initializer.IsOk()) {
        return ToolSupport::Fail("cannot initialise the toolkit's base library");
    }
    // Each command says itself what went wrong; the toolkit's own log lines would only repeat
    // it with a time stamp.
    wxLog::EnableLogging(false);
    return command->run(arguments);
}
