/*
 * Handles the workspace as a file: reading a workspace into the recordings collection, writing it
 * back, choosing paths through file dialogs, and exporting one recording as CSV. ReadWorkspace and
 * WriteWorkspace are the only places that set m_workspacePath and m_saved from a file operation.
 * The dialog helpers share m_lastDialogFolder, so each dialog opens where the previous chosen file
 * lay unless a workspace path exists. Opening asks KeepUnsavedBefore first, and Save falls back to
 * Save As whenever no workspace path is set.
 */
#include "mainframe/MainFrame.h"

#include "app/AppSettings.h"
#include "files/CsvExport.h"
#include "files/WorkspaceFile.h"
#include "mainframe/SaveFileChooser.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

// Returns one of three outcomes: unreadable (nothing changes), damaged (the records that were read
// replace the collection, with no path) or read (the records replace the collection and the path
// is kept as saved).
MainFrame::WorkspaceReadOutcome MainFrame::ReadWorkspace(const wxString& path) {
    WorkspaceReadResult result = WorkspaceFile::Read(path);
    if (!result.ok && result.records.empty()) {
        // Not one complete record (a file that cannot be opened, an empty file, a file of
        // another kind): the current workspace stays as it is.
        wxLogError("%s", result.error);
        return WorkspaceUnreadable;
    }
    // Unit settings are taken only from a file that carries them; otherwise the current settings
    // stay, and the flow unit checks are refreshed either way.
    if (result.hasUnitSettings) {
        AppSettings.metric = static_cast<std::uint8_t>(result.metric);
        AppSettings.pressureUnit = static_cast<std::uint8_t>(result.pressureUnit);
        AppSettings.flowUnit = static_cast<std::uint8_t>(result.flowUnit);
    }
    UpdateFlowUnitChecks();
    // This must run before m_saved is set below: ReplaceCollection decides whether to drop crash
    // journals from the m_saved value of the collection that is leaving.
    ReplaceCollection(std::move(result.records));
    if (!result.ok) {
        // A damaged file: keep what was read, but never let Save overwrite the file.
        m_workspacePath = "";
        m_saved = false;
        wxLogError("%s", result.error);
        return WorkspaceDamaged;
    }
    m_workspacePath = path;
    m_saved = true;
    return WorkspaceRead;
}

// Writes to m_workspacePath, which the callers set first. Any failure leaves the workspace marked
// unsaved, and journals are removed only after a successful write.
bool MainFrame::WriteWorkspace() {
    wxString error;
    if (!WorkspaceFile::Write(m_workspacePath, m_recordings, AppSettings.flowUnit, error)) {
        m_saved = false;
        wxLogError("%s", error);
        return false;
    }
    m_saved = true;
    RemoveJournalsOfSavedRecords();
    return true;
}

// Commands

void MainFrame::OpenWorkspaceFile(const wxString& path) {
    // A damaged file still gets its name in the title, even though its path is cleared and Save
    // will ask for a new one.
    if (ReadWorkspace(path) != WorkspaceUnreadable) {
        SetTitle(wxFileName(path).GetFullName());
    }
}

// The open workspace's folder is preferred; m_lastDialogFolder is used only while the workspace
// has no path.
wxString MainFrame::DialogFolder() const {
    if (!m_workspacePath.empty()) {
        return wxFileName(m_workspacePath).GetPath();
    }
    return m_lastDialogFolder;
}

// The remembered folder changes only when the user confirms the dialog.
bool MainFrame::RunFileDialog(wxFileDialog& dialog) {
    if (dialog.ShowModal() != wxID_OK) {
        return false;
    }
    m_lastDialogFolder = wxFileName(dialog.GetPath()).GetPath();
    return true;
}

// An empty result means no path was chosen, and the remembered folder stays as it was.
wxString MainFrame::ChooseSavePath(wxFileDialog& dialog, const wxString& extension) {
    const wxString path = SaveFileChooser::Choose(dialog, extension);
    if (!path.empty()) {
        m_lastDialogFolder = wxFileName(path).GetPath();
    }
    return path;
}

void MainFrame::ChooseAndOpenWorkspace() {
    // Yes (or no answer) keeps the recordings so that the user can save them first.
    if (KeepUnsavedBefore(wxString::FromUTF8("Doriti sa salvati datele înainte de deschidere?"),
                          wxString::FromUTF8("Înainte de deschidere"))) {
        return;
    }
    wxFileDialog dialog(this, "Deschidere spatiu de lucru VRX Dextrel", DialogFolder(), "",
                        "fisiere VRX (*.vrx)|*.vrx", wxFD_OPEN, wxDefaultPosition, wxDefaultSize,
                        "filedlg");
    if (!RunFileDialog(dialog)) {
        return;
    }
    OpenWorkspaceFile(dialog.GetPath());
}

void MainFrame::OnOpen(wxCommandEvent&) {
    ChooseAndOpenWorkspace();
}

// With no path (a new or damaged workspace), saving goes through the Save As dialog.
void MainFrame::SaveWorkspace() {
    if (m_workspacePath.empty()) {
        SaveWorkspaceAs();
        return;
    }
    WriteWorkspace();
}

void MainFrame::OnSave(wxCommandEvent&) {
    SaveWorkspace();
}

void MainFrame::SaveWorkspaceAs() {
    wxFileDialog dialog(this, "Salvare Spatiu de lucru", DialogFolder(), "",
                        "fisiere Dextrel (*.vrx)|*.vrx", wxFD_SAVE, wxDefaultPosition,
                        wxDefaultSize, "filedlg");
    const wxString path = ChooseSavePath(dialog, ".vrx");
    if (path.empty()) {
        return;
    }
    // The workspace names the new file only once it was written.
    const wxString previousPath = m_workspacePath;
    m_workspacePath = path;
    if (WriteWorkspace()) {
        SetTitle(wxFileName(path).GetFullName());
    } else {
        m_workspacePath = previousPath;
    }
}

void MainFrame::OnSaveAs(wxCommandEvent&) {
    SaveWorkspaceAs();
}

// Exports the focused row; a negative row means no focus, and nothing happens.
void MainFrame::ExportSelectedCsv() {
    const int row = FocusedRow();
    if (row < 0) {
        return;
    }
    const Storage& record = m_recordings[row];
    wxFileDialog dialog(
        this, "Export Excel", DialogFolder(), CsvExport::DefaultFileName(record.GetDateText()),
        "Fisiere Excel (*.csv)|*.csv", wxFD_SAVE, wxDefaultPosition, wxDefaultSize, "filedlg");
    const wxString path = ChooseSavePath(dialog, ".csv");
    if (path.empty()) {
        return;
    }
    wxString error;
    // A failed write is reported in a message box rather than the log, and nothing else changes.
    if (!CsvExport::Write(path, record, AppSettings.flowUnit, error)) {
        wxMessageBox("Fisierul Excel nu poate fi deschis: Este posibil ca fisierul "
                     "sa fie utilizat "
                     "de o alta aplicatie",
                     "Message", wxOK | wxCENTRE);
    }
}

void MainFrame::OnExportCsv(wxCommandEvent&) {
    ExportSelectedCsv();
}
