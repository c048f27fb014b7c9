// dextrel-export: lists the recordings of a workspace file and converts them to CSV files
// exactly as the program's export writes them right after opening that workspace, and prints
// each recording's statistics.

#include "WorkspaceReports.h"
#include "logger/LoggerCommand.h"

#include "app/ProgramVersion.h"
#include "files/CsvExport.h"
#include "files/TextEncoding.h"
#include "files/WorkspaceFile.h"
#include "records/Units.h"

#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/string.h>

#include <cstdio>
#include <set>
#include <string>

namespace {

// main prints this unchanged for --help.
const char* const kUsage =
    "Usage: dextrel-export WORKSPACE.vrx --list [--json]\n"
    "       dextrel-export WORKSPACE.vrx --stats [--json]\n"
    "       dextrel-export WORKSPACE.vrx -o DIR\n"
    "       dextrel-export --help | --version\n"
    "  --list     print one line per recording: title, date, time, duration, volume and\n"
    "             number of samples, tab-separated, after a header line\n"
    "  --stats    print each recording's start, end, duration, samples, volume, least, mean\n"
    "             and greatest flow and pressure, and its longest flow without a stop\n"
    "  --json     with --list or --stats: print one JSON object instead\n"
    "  -o DIR     write one CSV file per recording into DIR, named after its date and time\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n"
    "Exit status: 0 done, 1 the workspace could not be read or a file not written,\n"
    "2 a wrong command line.\n";

// None means no action option has been seen yet; ParseArguments refuses a command line that ends
// at None unless it asked for help or the version.
enum class Action { None, List, Stats, Export };

// Filled by ParseArguments, then read by main and Run; outputFolder is set only with Export, and
// json is refused with Export.
struct Options {
    bool help = false;
    bool version = false;
    wxString workspace;
    Action action = Action::None;
    bool json = false;
    wxString outputFolder;
};

void PrintError(const wxString& message) {
    std::fprintf(stderr, "dextrel-export: %s\n", TextEncoding::ToUtf8(message).c_str());
}

void PrintLine(const wxString& line) {
    std::fputs(TextEncoding::ToUtf8(line).c_str(), stdout);
    std::fputc('\n', stdout);
}

// Sets the action once; a second one is a wrong command line.
std::string ChooseAction(Options& options, Action action) {
    // Repeating one option, as in "--list --list", passes because the action equals the one
    // already set; only two different actions fail.
    if (options.action != Action::None && options.action != action) {
        return "--list, --stats and -o DIR exclude each other";
    }
    options.action = action;
    return "";
}

// An empty text, or what is wrong with the command line.
std::string ParseArguments(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        std::string problem;
        // These must stand alone: argc of 2 is the program name plus this argument, so "--help
        // WORK.vrx" has argc 3 and is refused.
        if (argument == "--help" || argument == "-h" || argument == "--version") {
            if (argc != 2) {
                return argument + " takes no other arguments";
            }
            (argument == "--version" ? options.version : options.help) = true;
        } else if (argument == "--list") {
            problem = ChooseAction(options, Action::List);
        } else if (argument == "--stats") {
            problem = ChooseAction(options, Action::Stats);
        } else if (argument == "--json") {
            options.json = true;
        } else if (argument == "-o") {
            // An empty next argument counts as a missing folder name.
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                return "option -o needs a folder name";
            }
            problem = ChooseAction(options, Action::Export);
            // The pre-increment consumes the folder name, so the loop does not also take it as the
            // workspace.
            options.outputFolder = wxString(argv[++i], *wxConvFileName);
        } else if (!argument.empty() && argument[0] == '-') {
            return "unknown option " + argument;
        } else if (options.workspace.empty() && !argument.empty()) {
            options.workspace = wxString(argv[i], *wxConvFileName);
        } else {
            return "one workspace file only; surplus argument '" + argument + "'";
        }
        // ChooseAction's problem is checked after the branch, so a conflict is reported at the
        // second action option.
        if (!problem.empty()) {
            return problem;
        }
    }
    // Help and version were already checked to be the only argument, so the remaining checks do
    // not apply.
    if (options.help || options.version) {
        return "";
    }
    if (options.workspace.empty()) {
        return "no workspace file given";
    }
    if (options.action == Action::None) {
        return "say what to do: --list, --stats or -o DIR";
    }
    // Checked after the loop so that order does not matter: "--json -o DIR" and "-o DIR --json"
    // are both refused.
    if (options.json && options.action == Action::Export) {
        return "--json goes with --list or --stats";
    }
    return "";
}

// Two recordings of the same date and time get "_2", "_3", ... before the extension.
wxString UniqueFileName(const Storage& record, int number, std::set<wxString>& used) {
    // The name comes from the date text; when that gives nothing, the 1-based position makes
    // "recording_3" for the third recording.
    wxString base = CsvExport::DefaultFileName(record.GetDateText());
    if (base.empty()) {
        base = wxString::Format("recording_%d", number);
    }
    wxString name = CsvExport::WithExtension(base);
    // With three recordings sharing one date text, the names are base, base_2 and base_3, each
    // with the extension WithExtension adds. The set spans only this run, so files already in the
    // folder are not looked at.
    for (int suffix = 2; used.count(name) != 0; ++suffix) {
        name = CsvExport::WithExtension(wxString::Format("%s_%d", base, suffix));
    }
    used.insert(name);
    return name;
}

bool PrepareFolder(const wxString& folder) {
    // An existing folder is used as it is; otherwise it is created together with any missing
    // parent folders.
    if (wxFileName::DirExists(folder) ||
        wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL)) {
        return true;
    }
    PrintError(wxString::Format("cannot create the folder %s", folder));
    return false;
}

bool ExportRecordings(const WorkspaceReadResult& workspace, const wxString& folder) {
    if (!PrepareFolder(folder)) {
        return false;
    }
    std::set<wxString> used;
    // The loop stops at the first failed write, and files written before it stay in the folder.
    for (size_t i = 0; i < workspace.records.size(); ++i) {
        const Storage& record = workspace.records[i];
        wxFileName path(folder, UniqueFileName(record, static_cast<int>(i) + 1, used));
        // Made absolute so that the printed path is complete even when DIR was given relative.
        path.MakeAbsolute();
        wxString error;
        if (!CsvExport::Write(path.GetFullPath(), record, workspace.flowUnit, error)) {
            PrintError(error);
            return false;
        }
        // Each path is printed only after its file was written.
        PrintLine(path.GetFullPath());
    }
    return true;
}

// A listing that did not reach its reader (a full disk, a closed pipe) is a failure.
int PrintText(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    // Flushing first makes buffered text reach the stream, so a write error shows in the error
    // indicator that ferror reads.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        PrintError("cannot write to standard output");
        return ExitFailed;
    }
    return ExitOk;
}

int Run(const Options& options) {
    // The workspace is read once, and every action works on this one result.
    const WorkspaceReadResult workspace = WorkspaceFile::Read(options.workspace);
    if (!workspace.ok) {
        // The reason follows after a colon only when the reader gave one.
        PrintError(workspace.reason.empty() ? workspace.error
                                            : workspace.error + ": " + workspace.reason);
        return ExitFailed;
    }
    switch (options.action) {
    case Action::List:
        return PrintText(options.json ? WorkspaceReports::ListJson(workspace)
                                      : WorkspaceReports::ListText(workspace));
    case Action::Stats:
        return PrintText(options.json ? WorkspaceReports::StatisticsJson(workspace)
                                      : WorkspaceReports::StatisticsText(workspace));
    // Only Export reaches here, since ParseArguments does not let the action stay None when Run is
    // called.
    default:
        return ExportRecordings(workspace, options.outputFolder) ? ExitOk : ExitFailed;
    }
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    const std::string problem = ParseArguments(argc, argv, options);
    if (!problem.empty()) {
        std::fprintf(stderr, "dextrel-export: %s\nTry \"dextrel-export --help\".\n",
                     problem.c_str());
        return ExitUsage;
    }
    if (options.help) {
        std::fputs(kUsage, stdout);
        return ExitOk;
    }
    if (options.version) {
        std::printf("dextrel-export %s\n", ProgramVersion());
        return ExitOk;
    }
    // The toolkit is initialised only after parsing, so usage errors, help and version are
    // answered without it.
    wxInitializer initializer;
    if (!initializer.IsOk()) {
        PrintError("cannot initialise wxWidgets");
        return ExitFailed;
    }
    // The tool says itself what went wrong; the toolkit's own log lines would only repeat it
    // with a time stamp.
    wxLog::EnableLogging(false);
    // Run's result is the exit status.
    return Run(options);
}
