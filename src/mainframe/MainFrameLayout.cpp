/*
 * Creates the main window's controls and arranges them in sizers: a file and graph button bar, the
 * tool column beside the plot, the device bar, and on the right the live displays, record buttons,
 * record list and resource gauges. The helpers build image buttons from a resource name plus the
 * suffixes _normal, _hover and _pressed, and make sure each control is at least as large as its
 * text needs. BuildControls must run before any other code here or in the graph files uses the
 * controls or m_plot, and FitToContents only after it, since it reads the panel's sizer.
 */
#include "mainframe/MainFrame.h"

#include "app/AppSettings.h"
#include "device/operations/StatusReadout.h"
#include "mainframe/CommandIds.h"
#include "mainframe/ExtraShareSizer.h"
#include "plot/PlotWindow.h"
#include "records/Units.h"
#include "widgets/CaptionButton.h"
#include "widgets/LcdClock.h"
#include "widgets/LcdDisplay.h"
#include "widgets/LevelGauge.h"
#include "widgets/ResourceBitmap.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cstdint>

namespace {
// The background colour of the whole panel.
const wxColour kPanelColour(236, 233, 216);
// Shown on the version button with one decimal.
const double kVersion = 4.8;

// The small system font keeps the image buttons close to the sizes they were drawn for.
void UseCaptionFont(CaptionButton* button) {
    button->SetFont(*wxSMALL_FONT);
}

// Takes the larger width and the larger height separately, for example (55, 60) and (70, 40) give
// (70, 60).
wxSize Larger(const wxSize& a, const wxSize& b) {
    return wxSize(std::max(a.x, b.x), std::max(a.y, b.y));
}

// The sizes the controls are given are their smallest: a control whose text (in the font it
// uses) needs more room gets it.
void GrowToContent(wxWindow* control, const wxSize& smallest) {
    control->SetInitialSize(Larger(smallest, control->GetBestSize()));
}

// The widest text the recording time under the gauges can show: the whole memory at every
// sample period.
wxString WidestRecordingTimeText(const wxWindow& window) {
    wxString widest;
    // Steps 0, 0x100, and so on up to 0xFF00: 256 values. The comparison is in pixels of the
    // window's font, not in characters, and the first non-empty text beats the empty start.
    for (int reload = 0; reload <= 0xFFFF; reload += 0x100) {
        const wxString text = StatusReadout::RecordingTimeText(StatusReadout::kMemoryTop,
                                                               static_cast<std::uint16_t>(reload));
        if (window.GetTextExtent(text).x > window.GetTextExtent(widest).x) {
            widest = text;
        }
    }
    return widest;
}
} // namespace

// Controls

CaptionButton* MainFrame::MakeCaptionButton(int id, const char* image, const wxString& caption,
                                            const wxString& tooltip, const wxSize& size) {
    // The three bitmaps are found by the image name plus the suffixes _normal, _hover and
    // _pressed, so the resources must provide all three.
    const wxString name(image);
    CaptionButton* button =
        new CaptionButton(m_panel, id, ResourceBitmap((name + "_normal").c_str()), caption,
                          wxPoint(0, 0), size, wxNO_BORDER, wxDefaultValidator, "button");
    button->SetBitmapHover(ResourceBitmap((name + "_hover").c_str()));
    button->SetBitmapPressed(ResourceBitmap((name + "_pressed").c_str()));
    UseCaptionFont(button);
    GrowToContent(button, size);
    // An empty tooltip is skipped rather than set.
    if (!tooltip.empty()) {
        button->SetToolTip(tooltip);
    }
    return button;
}

wxBitmapButton* MainFrame::MakeDeviceButton(int id, const char* image, const wxString& tooltip,
                                            const wxSize& size) {
    const wxString name(image);
    wxBitmapButton* button =
        new wxBitmapButton(m_panel, id, ResourceBitmap((name + "_normal").c_str()),
                           wxDefaultPosition, size, wxBORDER_NONE, wxDefaultValidator, "button");
    // The pressed image doubles as the disabled look, so a disabled device button appears held
    // down.
    const wxBitmap pressed = ResourceBitmap((name + "_pressed").c_str());
    button->SetBitmapPressed(pressed);
    button->SetBitmapDisabled(pressed);
    button->SetBitmapCurrent(ResourceBitmap((name + "_hover").c_str()));
    // Unlike the other two helpers, the tooltip is set even when empty.
    button->SetToolTip(tooltip);
    return button;
}

wxButton* MainFrame::MakeTextButton(int id, const wxString& text, const wxString& tooltip) {
    // 10 by 30 is only the smallest size; GrowToContent widens the button to fit its text.
    wxButton* button = new wxButton(m_panel, id, text, wxDefaultPosition, wxSize(10, 30), 0);
    GrowToContent(button, wxSize(10, 30));
    if (!tooltip.empty()) {
        button->SetToolTip(tooltip);
    }
    return button;
}

void MainFrame::BuildControls() {
    // Every control below is a child of this panel, and the panel's sizer is the one FitToContents
    // reads.
    m_panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                          wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    m_panel->SetBackgroundColour(kPanelColour);

    // fileSize serves the file and graph buttons, toolSize the tools column beside the plot.
    const wxSize fileSize(55, 60);
    const wxSize toolSize(70, 50);
    m_openButton = MakeCaptionButton(ID_OPEN_BUTTON, "open", "Deschidere",
                                     "Deschidere fisier existent", fileSize);
    m_saveButton =
        MakeCaptionButton(ID_SAVE_WORKSPACE, "save", "Salvare", "Salvare date curente", fileSize);
    m_printButton = MakeCaptionButton(ID_PRINT_BUTTON, "print", "Tiparire subiect",
                                      "Tiparire subiect  curent", fileSize);
    m_captureButton = MakeCaptionButton(ID_CAPTURE, "capture", "Captura",
                                        "Salvare subiect curent ca imagine", fileSize);
    // Built directly rather than through MakeCaptionButton: it has a single bitmap, with no hover
    // or pressed image and no tooltip.
    m_versionButton =
        new CaptionButton(m_panel, ID_VERSION, ResourceBitmap("version"),
                          wxString::Format("Versiune Dextrel %.1f", kVersion), wxPoint(0, 0),
                          wxSize(100, 70), wxNO_BORDER, wxDefaultValidator, "button");
    UseCaptionFont(m_versionButton);
    GrowToContent(m_versionButton, wxSize(100, 70));

    m_zoomInButton = MakeCaptionButton(ID_ZOOM_IN, "zoomin", "Marire",
                                       wxString::FromUTF8("Marire în subiectul curent"), toolSize);
    m_zoomOutButton = MakeCaptionButton(ID_ZOOM_OUT, "zoomout", "Micsorare",
                                        "Micsorare din subiectul curent", toolSize);
    m_measureFlowButton =
        MakeCaptionButton(ID_MEASURE_FLOW, "measure", "Masurare F",
                          "Selectati pentru a masura punctul de flux pe diagrama", toolSize);
    m_measurePressureButton =
        MakeCaptionButton(ID_MEASURE_PRESSURE, "measure", "Masurare P",
                          "Selectati pentru a masura punctul de presiune pe diagrama", toolSize);
    m_gridButton = MakeCaptionButton(ID_GRID, "grid", "Grila", "Afisare grila pe grafic", toolSize);
    m_samplesButton = MakeCaptionButton(ID_SAMPLES, "samples", "Esantioane",
                                        "Arata sau ascunde punctele de date", toolSize);
    m_filterButton =
        MakeCaptionButton(ID_FILTER, "filter", "Filtru",
                          "Aplicarea filtrului de medie pentru graficul de date", toolSize);

    m_flowGraphButton = MakeCaptionButton(ID_FLOW_GRAPH, "flowgraph", "Grafic de Flux",
                                          "Arata sau ascunde datele de flux", fileSize);
    m_volumeGraphButton = MakeCaptionButton(ID_VOLUME_GRAPH, "volumegraph", "Grafic de Volum",
                                            "Arata sau ascunde datele de volum", fileSize);
    m_pressureGraphButton =
        MakeCaptionButton(ID_PRESSURE_GRAPH, "pressuregraph", "Grafic de Presiune",
                          "Arata sau ascunde datele de presiune", fileSize);

    // The disabled look of the graph and tool buttons is their pressed image; the
    // pressure measuring button keeps its normal image when disabled.
    for (CaptionButton* button :
         {m_flowGraphButton, m_volumeGraphButton, m_pressureGraphButton, m_zoomInButton,
          m_zoomOutButton, m_measureFlowButton, m_gridButton, m_samplesButton, m_filterButton}) {
        button->SetBitmapDisabled(button->GetBitmapPressed());
    }
    m_measurePressureButton->SetBitmapDisabled(m_measurePressureButton->GetBitmapLabel());

    // The plot's 600 by 300 is only its initial size; its sizer proportion lets it grow with the
    // window.
    m_plot =
        new PlotWindow(m_panel, wxID_ANY, wxDefaultPosition, wxSize(600, 300), wxSUNKEN_BORDER);

    m_liveButton =
        MakeDeviceButton(ID_LIVE_START, "live",
                         wxString::FromUTF8("Înregistrati date în timp real"), wxSize(50, 50));
    m_stopButton = MakeDeviceButton(ID_LIVE_STOP, "stop",
                                    wxString::FromUTF8("Opriti înregistrarea"), wxSize(50, 50));
    m_settingsButton = MakeDeviceButton(ID_DEVICE_SETTINGS, "settings",
                                        "Modificarea setarilor dispozitivului", wxSize(70, 50));
    m_clearButton =
        MakeDeviceButton(ID_CLEAR_MEMORY, "clear", "Golire memorie dispozitiv", wxSize(50, 50));
    m_downloadButton =
        MakeDeviceButton(ID_DOWNLOAD, "download",
                         wxString::FromUTF8("Încarcarea datelor de pe dispozitiv"), wxSize(50, 50));

    // The LCD widgets start at zero; the live readings replace these values later.
    m_clock = new LcdClock(m_panel, wxDefaultPosition, wxSize(150, 40));
    m_clock->SetDigitCount(7);
    m_clock->SetSeconds(0);
    m_flowLcd = new LcdDisplay(m_panel, wxDefaultPosition, wxSize(100, 40));
    m_flowLcd->SetDigitCount(6);
    m_flowLcd->SetValue("0.0");
    m_pressureLcd = new LcdDisplay(m_panel, wxDefaultPosition, wxSize(60, 35));
    m_pressureLcd->SetDigitCount(6);
    m_pressureLcd->SetValue("0.0");

    // An empty label from Units falls back to litres per minute.
    wxString flowLabel = Units::FlowLcdLabel(AppSettings.flowUnit);
    if (flowLabel.empty()) {
        flowLabel = "l/min ";
    }
    m_flowUnitLabel = new wxStaticText(m_panel, wxID_ANY, flowLabel);
    m_pressureUnitLabel = new wxStaticText(m_panel, wxID_ANY, "PSI");
    // An unknown pressure code keeps the PSI label.
    if (Units::IsKnownPressureCode(AppSettings.pressureUnit)) {
        m_pressureUnitLabel->SetLabel(Units::PressureLabel(AppSettings.pressureUnit));
    }
    const wxFont unitFont(11, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD);
    m_flowUnitLabel->SetFont(unitFont);
    m_pressureUnitLabel->SetFont(unitFont);

    m_recordList =
        new wxListView(m_panel, ID_RECORD_LIST, wxDefaultPosition, wxSize(50, 100), wxLC_REPORT);

    m_deleteButton = MakeTextButton(
        ID_DELETE, "stergere",
        wxString::FromUTF8("Înlaturarea datelor înregistrate din fisierul de lucru"));
    m_titleButton =
        MakeTextButton(ID_TITLE, "Titlu",
                       wxString::FromUTF8("Adaugati sau modificati titlul datelor înregistrate"));
    m_informationButton =
        MakeTextButton(ID_INFORMATION, "informatii", "Adaugati grafic informatii suplimentare");
    m_textBoxButton = MakeTextButton(ID_TEXT_BOX, wxString::FromUTF8("Casetă de text"), "");
    m_flowTargetButton = MakeTextButton(ID_FLOW_TARGET, wxString::FromUTF8("Ţintă de flux"), "");

    // Drawn by the program: the toolkit's gauge takes no bar colour on GTK.
    m_memoryGauge = new LevelGauge(m_panel, ID_GAUGE, 700, wxDefaultPosition, wxSize(20, 20));
    // Only the memory gauge gets an explicit bar colour; both gauges share the ID_GAUGE id.
    m_memoryGauge->SetBarColour(wxColour(60, 80, 200));
    m_batteryGauge = new LevelGauge(m_panel, ID_GAUGE, 700, wxDefaultPosition, wxSize(20, 20));
    wxStaticText* batteryLabel = new wxStaticText(m_panel, wxID_ANY, "Baterie");
    wxStaticText* memoryLabel = new wxStaticText(m_panel, wxID_ANY, "Memorie");
    // Starts as a single space and is widened below, so that later texts do not make the layout
    // shift.
    m_resourceText = new wxStaticText(m_panel, wxID_ANY, " ");
    // The text changes with the logger's memory; the window keeps room for the longest.
    m_resourceText->SetMinSize(
        wxSize(m_resourceText->GetTextExtent(WidestRecordingTimeText(*m_resourceText)).x, -1));

    // Sizers
    wxBoxSizer* root = new ExtraShareSizer(wxHORIZONTAL);

    wxBoxSizer* left = new wxBoxSizer(wxVERTICAL);
    // The button bar proportions are 0 for open and capture, 1 for save, print and the three graph
    // buttons, and 2 for the version button, so the version button gets the largest share of extra
    // width.
    wxBoxSizer* buttonBar = new ExtraShareSizer(wxHORIZONTAL);
    buttonBar->Add(m_openButton, 0, 0, 0);
    buttonBar->Add(m_saveButton, 1, 0, 0);
    buttonBar->Add(m_printButton, 1, 0, 0);
    buttonBar->Add(m_captureButton, 0, 0, 0);
    buttonBar->Add(m_versionButton, 2, wxLEFT, 20);
    buttonBar->Add(m_flowGraphButton, 1, wxLEFT, 0);
    buttonBar->Add(m_volumeGraphButton, 1, wxRIGHT, 10);
    buttonBar->Add(m_pressureGraphButton, 1, wxRIGHT, 10);
    left->Add(buttonBar, 0, wxEXPAND | wxBOTTOM, 5);

    wxBoxSizer* plotRow = new wxBoxSizer(wxHORIZONTAL);
    wxBoxSizer* tools = new wxBoxSizer(wxVERTICAL);
    tools->Add(m_zoomInButton, 0, wxTOP, 10);
    tools->Add(m_zoomOutButton, 0, 0, 0);
    tools->Add(m_measureFlowButton, 0, wxTOP, 10);
    tools->Add(m_measurePressureButton, 0, 0, 0);
    tools->Add(m_gridButton, 0, 0, 0);
    tools->Add(m_samplesButton, 0, 0, 0);
    tools->Add(m_filterButton, 0, 0, 0);
    plotRow->Add(tools, 0, 0, 0);
    // The plot takes the spare width of its row and keeps 20 pixels free on its right.
    plotRow->Add(m_plot, 3, wxEXPAND | wxRIGHT, 20);
    left->Add(plotRow, 1, wxEXPAND, 0);

    wxBoxSizer* deviceBar = new wxBoxSizer(wxHORIZONTAL);
    deviceBar->Add(m_clock, 0, wxEXPAND | wxALL, 5);
    // The live start and stop buttons are grouped in one labelled box, separate from settings and
    // memory.
    wxStaticBoxSizer* usbBox = new wxStaticBoxSizer(
        wxHORIZONTAL, m_panel, wxString::FromUTF8("Înregistrare în jurnal USB"));
    usbBox->Add(m_liveButton, 0, wxALL, 5);
    usbBox->Add(m_stopButton, 0, wxEXPAND | wxTOP | wxBOTTOM | wxRIGHT, 5);
    deviceBar->Add(usbBox, 0, wxALL, 5);
    wxStaticBoxSizer* settingsBox =
        new wxStaticBoxSizer(wxHORIZONTAL, m_panel, "Setari dispozitiv");
    settingsBox->Add(m_settingsButton, 1, wxEXPAND | wxALL, 5);
    deviceBar->Add(settingsBox, 0, wxALL, 5);
    wxStaticBoxSizer* memoryBox = new wxStaticBoxSizer(wxHORIZONTAL, m_panel, "Memorie dispozitiv");
    memoryBox->Add(m_clearButton, 1, wxEXPAND | wxALL, 5);
    memoryBox->Add(m_downloadButton, 1, wxEXPAND | wxTOP | wxBOTTOM | wxRIGHT, 5);
    deviceBar->Add(memoryBox, 0, wxALL, 5);
    left->Add(deviceBar, 0, 0, 0);
    // The left column gets proportion 2 and the right column 1 of the window's extra width.
    root->Add(left, 2, wxEXPAND, 0);

    wxBoxSizer* right = new wxBoxSizer(wxVERTICAL);
    wxBoxSizer* displays = new wxBoxSizer(wxVERTICAL);
    wxBoxSizer* flowRow = new wxBoxSizer(wxHORIZONTAL);
    flowRow->Add(m_flowLcd, 4, wxEXPAND | wxLEFT | wxRIGHT, 2);
    flowRow->Add(m_flowUnitLabel, 1, wxALIGN_CENTER | wxRIGHT, 5);
    displays->Add(flowRow, 1, wxEXPAND, 0);
    wxBoxSizer* pressureRow = new wxBoxSizer(wxHORIZONTAL);
    pressureRow->Add(m_pressureLcd, 4, wxEXPAND | wxLEFT | wxRIGHT, 2);
    pressureRow->Add(m_pressureUnitLabel, 1, wxALIGN_CENTER | wxRIGHT, 5);
    displays->Add(pressureRow, 1, wxEXPAND, 0);
    right->Add(displays, 1, wxEXPAND, 0);

    wxStaticBoxSizer* recordBox =
        new wxStaticBoxSizer(wxHORIZONTAL, m_panel, "Functii referitoare la fluxul de evenimente");
    // Two rows of three cells with 5-pixel gaps; five buttons fill it, so the last cell stays
    // empty.
    wxGridSizer* recordGrid = new wxGridSizer(2, 3, 5, 5);
    recordGrid->Add(m_deleteButton, 1, wxEXPAND, 0);
    recordGrid->Add(m_titleButton, 1, wxEXPAND, 0);
    recordGrid->Add(m_informationButton, 1, wxEXPAND, 0);
    recordGrid->Add(m_textBoxButton, 0, wxEXPAND, 5);
    recordGrid->Add(m_flowTargetButton, 0, wxEXPAND, 5);
    recordBox->Add(recordGrid, 1, wxEXPAND, 0);
    right->Add(recordBox, 0, wxEXPAND | wxALL, 10);

    // The record list takes most of the right column's spare height (proportion 4 against 1 for
    // the displays).
    right->Add(m_recordList, 4, wxEXPAND | wxLEFT | wxRIGHT, 10);

    wxStaticBoxSizer* resourceBox = new wxStaticBoxSizer(wxVERTICAL, m_panel, "Nivel de resurse");
    wxBoxSizer* batteryRow = new wxBoxSizer(wxHORIZONTAL);
    batteryRow->Add(m_batteryGauge, 5, 0, 0);
    batteryRow->Add(batteryLabel, 0, wxLEFT, 5);
    resourceBox->Add(batteryRow, 1, wxEXPAND | wxALL, 2);
    wxBoxSizer* memoryRow = new wxBoxSizer(wxHORIZONTAL);
    memoryRow->Add(m_memoryGauge, 5, 0, 0);
    memoryRow->Add(memoryLabel, 0, wxLEFT, 5);
    resourceBox->Add(memoryRow, 1, wxEXPAND | wxALL, 2);
    resourceBox->Add(m_resourceText, 1, wxALL, 2);
    right->Add(resourceBox, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    root->Add(right, 1, wxEXPAND, 0);

    // Passing true makes the panel delete any sizer it held before.
    m_panel->SetSizer(root, true);
}

void MainFrame::FitToContents() {
    // The panel's minimum size becomes the frame's size hints and the frame takes that size,
    // as long as the screen holds it.
    m_panel->GetSizer()->SetSizeHints(this);
    // The client area of the display holding the frame, which excludes parts such as task bars.
    const wxRect screen = wxDisplay(this).GetClientArea();
    const wxSize size = GetSize();
    // Only a frame larger than the screen is changed; each side is clamped on its own, for example
    // 1400 by 900 on a 1280 by 1024 area becomes 1280 by 900.
    if (size.x > screen.width || size.y > screen.height) {
        const wxSize fitting(std::min(size.x, screen.width), std::min(size.y, screen.height));
        // The minimum is lowered first, since the size hints set above would otherwise keep the
        // frame at its larger size.
        SetMinSize(fitting);
        SetSize(fitting);
    }
}
