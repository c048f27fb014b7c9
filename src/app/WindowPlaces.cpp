#include "app/WindowPlaces.h"

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/persist/toplevel.h>
#include <wx/stdpaths.h>

wxString WindowPlaces::UserPath() {
    wxStandardPaths& paths = wxStandardPaths::Get();
    paths.SetFileLayout(wxStandardPaths::FileLayout_XDG);
    return paths.GetUserConfigDir() + wxFILE_SEP_PATH + "dextrel" + wxFILE_SEP_PATH + "windows.ini";
}

WindowPlaces::WindowPlaces(const wxString& path) {
    // A fresh account may not have the folder yet; the file itself is written on Flush.
    const wxFileName name(path);
    if (!name.DirExists()) {
        name.Mkdir(wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    }
    m_config = std::make_unique<wxFileConfig>("dextrel", wxEmptyString, path, wxEmptyString,
                                              wxCONFIG_USE_LOCAL_FILE);
    wxPersistenceManager::Set(*this);
}

namespace {
// The toolkit keeps a pointer to the manager it was given; once this one is gone it gets a
// manager that stores nothing.
class NoPlaces : public wxPersistenceManager {};
} // namespace

WindowPlaces::~WindowPlaces() {
    Flush();
    static NoPlaces none;
    wxPersistenceManager::Set(none);
}

void WindowPlaces::RestoreAndKeep(wxTopLevelWindow* window) {
    wxPersistentRegisterAndRestore(window);
}

void WindowPlaces::Flush() {
    m_config->Flush();
}

wxConfigBase* WindowPlaces::GetConfig() const {
    return m_config.get();
}
