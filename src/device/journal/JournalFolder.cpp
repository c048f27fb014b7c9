/*
 * Collects the live journals that earlier runs left in the journal folder, together with what each
 * one holds. TakeEarlier lists the folder's names that end in the journal extension and sorts
 * them. It takes each file only when it can get an exclusive lock at once and the locked file is
 * still the one at that path, so a journal held by a running program is skipped. JournalReader
 * reads each file that passes, and a LiveJournal adopts the descriptor, which keeps the lock open
 * for the caller. SetAside renames a journal the caller could not use and then closes it, which
 * gives up the lock.
 */
#include "device/journal/JournalFolder.h"

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool EndsWith(const std::string& text, const std::string& end) {
    // The name must be longer than the ending, so a file named only ".journal" is not taken;
    // "a.journal" (9 characters against 8) is.
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::vector<std::string> JournalNames(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) {
        return names;
    }
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (EndsWith(name, JournalFolder::kExtension)) {
            names.push_back(name);
        }
    }
    closedir(dir);
    // The names are sorted bytewise, and TakeEarlier returns the journals in this order.
    std::sort(names.begin(), names.end());
    return names;
}

// True when descriptor is still the file at path: a journal removed (and maybe made anew)
// between the open and the lock is not ours to take.
bool StillAtPath(int descriptor, const std::string& path) {
    struct stat open;
    struct stat named;
    return fstat(descriptor, &open) == 0 && stat(path.c_str(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// Opens and locks the journal at path; -1 when it is in use or gone.
int LockJournal(const std::string& path) {
    // O_NOFOLLOW makes opening fail on a symbolic link that carries a journal name, and O_CLOEXEC
    // keeps the descriptor out of any program this process starts.
    const int descriptor = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0) {
        return -1;
    }
    // LOCK_NB makes flock fail at once instead of waiting, so a journal that another process has
    // locked is passed over.
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0 || !StillAtPath(descriptor, path)) {
        close(descriptor);
        return -1;
    }
    return descriptor;
}

} // namespace

wxString JournalFolder::Path() {
    const char* state = std::getenv("XDG_STATE_HOME");
    std::string base;
    // Only an absolute XDG_STATE_HOME is used; a relative value falls back to the home folder.
    if (state != nullptr && state[0] == '/') {
        base = state;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home != nullptr ? home : "") + "/.local/state";
    }
    return wxString::FromUTF8(base + "/dextrel");
}

std::vector<EarlierJournal> JournalFolder::TakeEarlier(const wxString& folder) {
    const std::string folderPath(folder.utf8_str());
    std::vector<EarlierJournal> found;
    for (const std::string& name : JournalNames(folderPath)) {
        const std::string path = folderPath + "/" + name;
        const int descriptor = LockJournal(path);
        if (descriptor < 0) {
            continue;
        }
        EarlierJournal earlier;
        // The contents are read through the locked descriptor before LiveJournal takes it over, so
        // the file cannot change hands in between.
        earlier.contents = JournalReader::ReadFrom(descriptor);
        earlier.journal = LiveJournal::Adopt(descriptor, wxString::FromUTF8(path));
        found.push_back(std::move(earlier));
    }
    return found;
}

wxString JournalFolder::SetAside(LiveJournal& journal) {
    const wxString aside = journal.GetPath() + kSetAsideExtension;
    // The journal is renamed within its own folder, and it is closed whether or not the rename
    // worked, which gives up its lock.
    const bool moved = rename(journal.GetPath().utf8_str(), aside.utf8_str()) == 0;
    journal.Close();
    return moved ? aside : wxString();
}
