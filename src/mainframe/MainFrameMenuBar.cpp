// The menu bar and the keyboard shortcuts of its commands.
#include "mainframe/MainFrame.h"

#include "app/AppSettings.h"
#include "mainframe/CommandIds.h"
#include "records/Units.h"
#include "widgets/ResourceBitmap.h"

#include <wx/accel.h>
#include <wx/menu.h>

#include <iterator>

namespace {
// Builds the item, gives it the named resource bitmap when one is passed, then appends it. The
// returned pointer is the item now held by the menu.
wxMenuItem* AppendItem(wxMenu* menu, int id, const wxString& text, const wxString& help,
                       const char* image = nullptr) {
    wxMenuItem* item = new wxMenuItem(menu, id, text, help);
    if (image != nullptr) {
        item->SetBitmap(ResourceBitmap(image));
    }
    return menu->Append(item);
}
} // namespace

void MainFrame::BuildMenuBar() {
    // U+00A0, the no-break space, in UTF-8. It keeps "de" and "lucru" together wherever the help
    // text wraps.
    const wxString nbsp = wxString::FromUTF8("\xC2\xA0");

    wxMenu* file = new wxMenu;
    AppendItem(file, ID_OPEN_WORKSPACE, "Deschidere spatiu de lucru",
               "Deschiderea unui spatiu de lucru salvat", "menu_open");
    AppendItem(file, ID_SAVE_WORKSPACE, "Salvare spatiu de lucru",
               "Salvarea unui spatiu de" + nbsp + "lucru", "menu_save");
    AppendItem(file, ID_SAVE_WORKSPACE_AS, "Salvare spatiu de lucru ca",
               "Salvarea spatiului de" + nbsp + "lucru curent", "menu_save");
    file->AppendSeparator();
    AppendItem(file, ID_PRINT, "Tipareste grafic", "Tipareste subiectul curent", "menu_print");
    AppendItem(file, ID_PRINT_PREVIEW, "Tipareste cu previzualizare",
               "Previzualizarea si tiparirea subiectului curent", "menu_print");
    // Exit has no bitmap. FromUTF8 is needed because the help text contains a non-ASCII letter.
    AppendItem(file, ID_EXIT, "Iesire", wxString::FromUTF8("Închiderea aplicatiei"));

    wxMenu* graph = new wxMenu;
    wxMenu* colour = new wxMenu;
    AppendItem(colour, ID_COLOUR_FLOW, "Flux", "Schimbare culoare flux");
    AppendItem(colour, ID_COLOUR_VOLUME, "Volum", "Schimbare culoare volum");
    AppendItem(colour, ID_COLOUR_PRESSURE, "Presiune", "Schimbare culoare presiune");
    graph->AppendSubMenu(colour, "Culoare subiect", "Modificarea culorii subiect");
    wxMenu* width = new wxMenu;
    AppendItem(width, ID_WIDTH_FLOW, "Flux", "Schimbare grosimea subiectului de flux");
    AppendItem(width, ID_WIDTH_VOLUME, "Volum", "Schimbare grosimea  subiectului volum");
    AppendItem(width, ID_WIDTH_PRESSURE, "Presiune", "Schimbare grosimea subiectului presiune");
    graph->AppendSubMenu(width, "Stil linie", "Schimba stilul  liniei subiectului");

    // The Date menu and its check items are kept in members so their check states can be changed
    // after the bar is built.
    m_dateMenu = new wxMenu;
    // Four flow unit entries, indices 0 to 3, so m_unitItems needs room for at least four. Each
    // label comes from Units and is also used as the help text, and MenuIdOfFlowIndex maps the
    // index to the item's command id.
    for (int index = 0; index < 4; ++index) {
        const wxString text = Units::FlowMenuItemText(index);
        m_unitItems[index] = m_dateMenu->AppendCheckItem(MenuIdOfFlowIndex(index), text, text);
    }
    m_absoluteTimeItem =
        m_dateMenu->AppendCheckItem(ID_ABSOLUTE_TIME, "Absolut Ora", "Absolut Ora");
    AppendItem(m_dateMenu, ID_EXPORT_CSV, wxString::FromUTF8("Exportare în Excel"),
               wxString::FromUTF8("Exporteaza datele selectate în Microsoft Excel"));
    AppendItem(m_dateMenu, ID_FILTER_SETTINGS, "Setari filtre",
               "Modifica setarile filtrelor de date");
    // The checks are set only after every item exists. UpdateFlowUnitChecks therefore runs once
    // m_unitItems is filled, and the absolute-time check follows AppSettings.
    m_absoluteTimeItem->Check(AppSettings.absoluteTime);
    UpdateFlowUnitChecks();
    // Export starts disabled. SetRecordButtonsEnabled turns it on when a list row is selected and
    // off again when the row is deselected.
    m_dateMenu->Enable(ID_EXPORT_CSV, false);

    wxMenu* help = new wxMenu;
    AppendItem(help, ID_SHOW_TIPS, "Afisare Sfaturi la Startup", "Afisare sfaturi la pornire");

    // The order of the Append calls is the left-to-right order of the menus. SetMenuBar hands the
    // bar and its menus to the frame.
    wxMenuBar* bar = new wxMenuBar;
    bar->Append(file, "Fisier");
    bar->Append(graph, "Grafic");
    bar->Append(m_dateMenu, "Date");
    bar->Append(help, "Ajutor");
    SetMenuBar(bar);
}

// The usual desktop keys for the file commands. They are bound by an accelerator table rather
// than in the menu labels, which stay as they are.
void MainFrame::BindShortcutKeys() {
    // Ctrl+P opens the preview, not direct printing. Shift+Ctrl+S is the "save as" command.
    wxAcceleratorEntry keys[] = {
        wxAcceleratorEntry(wxACCEL_CTRL, 'O', ID_OPEN_WORKSPACE),
        wxAcceleratorEntry(wxACCEL_CTRL, 'S', ID_SAVE_WORKSPACE),
        wxAcceleratorEntry(wxACCEL_CTRL | wxACCEL_SHIFT, 'S', ID_SAVE_WORKSPACE_AS),
        wxAcceleratorEntry(wxACCEL_CTRL, 'P', ID_PRINT_PREVIEW),
        wxAcceleratorEntry(wxACCEL_CTRL, 'Q', ID_EXIT),
    };
    // std::size counts the entries, here 5. Setting the table replaces any table the frame had
    // before.
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(std::size(keys)), keys));
}
