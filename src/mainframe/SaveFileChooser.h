#pragma once
#include <wx/string.h>

class wxFileDialog;
class wxWindow;

// The file a save dialog chooses. GTK's own overwrite question checks the name as typed, before
// the file type's extension is added, so it would let "run" replace an existing "run.vrx"
// unasked; the dialog is shown without it, and the question is asked here on the name really
// written.
class SaveFileChooser {
public:
    // Shows the dialog until the user confirms a name whose file may be written: the name
    // typed with extension added, and replacing an existing file only after Yes ("Înlocuire").
    // No goes back to the dialog. Empty when the dialog is cancelled.
    static wxString Choose(wxFileDialog& dialog, const wxString& extension);

    // The question before an existing file is replaced: true only for its Yes.
    static bool MayReplace(wxWindow* parent, const wxString& path);
    static wxString ReplaceQuestion(const wxString& path);
    static wxString ReplaceCaption();
};
