#include "files/WorkspaceFile.h"

#include "files/AtomicFileWriter.h"
#include "files/WorkspaceParser.h"
#include "files/WorkspaceWriter.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

const std::string_view kByteOrderMark = "\xEF\xBB\xBF";

WorkspaceReadResult CannotOpen(const wxString& path, int errorNumber) {
    WorkspaceReadResult result;
    result.error = WorkspaceReadResult::kCannotOpenMessage;
    result.reason =
        wxString::Format("%s: %s", path, wxString::FromUTF8(std::strerror(errorNumber)));
    return result;
}

// Reads on from the descriptor; a failure ends the text and leaves its error number.
LineScanner::Source ReadingFrom(int descriptor, int& errorNumber) {
    return [descriptor, &errorNumber](char* buffer, std::size_t capacity) -> std::size_t {
        for (;;) {
            const ssize_t count = read(descriptor, buffer, capacity);
            if (count >= 0) {
                return static_cast<std::size_t>(count);
            }
            if (errno != EINTR) {
                errorNumber = errno;
                return 0;
            }
        }
    };
}

// A file without a length (a pipe, a device) is read whole first: the parser checks the
// counts it finds against the bytes that are left.
std::string ReadAll(const LineScanner::Source& source) {
    std::string text;
    std::size_t got = 0;
    do {
        text.resize(got + (1 << 20));
        const std::size_t count = source(&text[got], text.size() - got);
        got += count;
        text.resize(count > 0 ? text.size() : got);
    } while (text.size() != got);
    return text;
}

} // namespace

const wxString WorkspaceReadResult::kCannotOpenMessage = "Cannot open File for Reading";

std::string WorkspaceFile::Format(const std::vector<Storage>& records, int flowUnit) {
    std::string out;
    WorkspaceWriter writer([&out](std::string_view piece) {
        out += piece;
        return true;
    });
    writer.Write(records, flowUnit);
    return out;
}

bool WorkspaceFile::WriteTo(AtomicFileWriter& file, const std::vector<Storage>& records,
                            int flowUnit) {
    WorkspaceWriter writer([&file](std::string_view piece) { return file.Append(piece); });
    return writer.Write(records, flowUnit);
}

bool WorkspaceFile::Write(const wxString& path, const std::vector<Storage>& records, int flowUnit,
                          wxString& error) {
    AtomicFileWriter file(path);
    WriteTo(file, records, flowUnit);
    return file.Commit(error);
}

// A file is parsed as it is read, a piece at a time: opening a large workspace never holds
// its whole text.
WorkspaceReadResult WorkspaceFile::Read(const wxString& path) {
    const int descriptor = open(path.fn_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return CannotOpen(path, errno);
    }
    struct stat status;
    std::size_t length = 0;
    if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
        length = static_cast<std::size_t>(status.st_size);
    }
    int errorNumber = 0;
    const LineScanner::Source source = ReadingFrom(descriptor, errorNumber);
    WorkspaceReadResult result =
        length > 0 ? ParseFrom(source, length, path) : Parse(ReadAll(source), path);
    close(descriptor);
    return errorNumber != 0 ? CannotOpen(path, errorNumber) : result;
}

WorkspaceReadResult WorkspaceFile::ParseFrom(LineScanner::Source source, std::size_t length,
                                             const wxString& path) {
    LineScanner scanner(std::move(source), length);
    // Editors that save UTF-8 may put a byte order mark in front of the first number.
    scanner.SkipPrefix(kByteOrderMark);
    WorkspaceReadResult result;
    WorkspaceParser parser(std::move(scanner), path, result);
    result.ok = parser.Parse();
    return result;
}

WorkspaceReadResult WorkspaceFile::Parse(std::string_view content, const wxString& path) {
    if (content.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        content.remove_prefix(kByteOrderMark.size());
    }
    WorkspaceReadResult result;
    WorkspaceParser parser(LineScanner(content), path, result);
    result.ok = parser.Parse();
    return result;
}

wxString WorkspaceFile::WithExtension(const wxString& path) {
    return path.Contains(".vrx") ? path : path + ".vrx";
}
