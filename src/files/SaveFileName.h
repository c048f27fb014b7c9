#pragma once
#include <wx/string.h>

// The name a file is saved under: the name typed in a save dialog with its file type's
// extension added, as the dialog's file type promises.
class SaveFileName {
public:
    // path with extension (".vrx", ".csv", ".bmp") appended unless it contains it already.
    static wxString WithExtension(const wxString& path, const wxString& extension);
};
