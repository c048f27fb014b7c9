#pragma once
#include <wx/persist.h>

#include <memory>

class wxFileConfig;
class wxTopLevelWindow;

// Keeps the size, position and maximised state of the program's windows from one run to the
// next, through the toolkit's persistence support, in a file of its own in the user's
// configuration folder (not the seven-line configuration file).
class WindowPlaces : public wxPersistenceManager {
public:
    // The file in the user's configuration folder: dextrel/windows.ini.
    static wxString UserPath();

    // Installs itself as the toolkit's persistence manager, writing to path.
    explicit WindowPlaces(const wxString& path);
    ~WindowPlaces() override;

    // Brings the window back to where it was at the end of the last run, if it was there, and
    // stores its place again when it is destroyed. Call before showing it.
    void RestoreAndKeep(wxTopLevelWindow* window);

    // Writes what was stored so far to the file.
    void Flush();

protected:
    wxConfigBase* GetConfig() const override;

private:
    std::unique_ptr<wxFileConfig> m_config;
};
