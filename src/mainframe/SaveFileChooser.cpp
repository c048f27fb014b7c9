/*
 * Asks for a file name to save under, adds the extension and confirms before replacing an existing
 * file. Choose repeats the dialog until it gets a usable name or a cancel. MayReplace builds its
 * question from ReplaceQuestion and ReplaceCaption.
 */
#include "mainframe/SaveFileChooser.h"

#include "files/SaveFileName.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

wxString SaveFileChooser::Choose(wxFileDialog& dialog, const wxString& extension) {
    while (dialog.ShowModal() == wxID_OK) {
        const wxString path = SaveFileName::WithExtension(dialog.GetPath(), extension);
        // The existence check uses the path with the extension added, not the typed name.
        if (!wxFileName::FileExists(path) || MayReplace(dialog.GetParent(), path)) {
            return path;
        }
    }
    return wxString();
}

bool SaveFileChooser::MayReplace(wxWindow* parent, const wxString& path) {
    wxMessageDialog ask(parent, ReplaceQuestion(path), ReplaceCaption(),
                        wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    // Escape and the close box answer Cancel: the file stays, as with "Renuntare".
    ask.SetYesNoLabels(wxString::FromUTF8("Înlocuire"), wxString::FromUTF8("Renuntare"));
    // Only Yes returns true. The question defaults to No.
    return ask.ShowModal() == wxID_YES;
}

wxString SaveFileChooser::ReplaceQuestion(const wxString& path) {
    const wxFileName name(path);
    return wxString::Format(
        wxString::FromUTF8("Fisierul „%s” exista deja în %s. Doriti sa îl înlocuiti?"),
        name.GetFullName(), name.GetPath());
}

wxString SaveFileChooser::ReplaceCaption() {
    return "Confirmare";
}
