/*
 * Builds the program's main window and routes every menu, button, list, timer and plot event to
 * its handler through the event table. The constructor has to keep its order: settings are loaded
 * before anything reads AppSettings, controls are built before InitialiseState sets them up, and
 * the splash and tips come last. Settings are read from and written to a per-user file; the
 * destructor saves them, stops both timers, drops the logger link and destroys the child windows
 * before the layers they point to. Closing stops a live recording, asks about unsaved work and may
 * keep the window open.
 */
#include "mainframe/MainFrame.h"

#include "app/AppSettings.h"
#include "app/ConfigFile.h"
#include "device/link/LoggerUsb.h"
#include "mainframe/CommandIds.h"
#include "plot/PlotEvents.h"
#include "plot/PlotReadoutBox.h"
#include "plot/PlotSecondaryAxis.h"
#include "plot/PlotSecondaryVectorSeries.h"
#include "plot/PlotTextBox.h"
#include "plot/PlotTimeAxis.h"
#include "plot/PlotValueAxis.h"
#include "plot/PlotVectorSeries.h"
#include "plot/PlotWindow.h"
#include "records/Units.h"
#include "widgets/LevelGauge.h"
#include "widgets/ResourceBitmap.h"
#include "widgets/TipsDialog.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/splash.h>
#include <wx/stdpaths.h>

#include <algorithm>

// The open and save commands are reached from both a menu item and a button, and one ID serves
// both for saving; each range entry handles every id from its first through its last.
wxBEGIN_EVENT_TABLE(MainFrame, wxFrame)
    EVT_MENU(ID_EXIT, MainFrame::OnExit)
    EVT_MENU(ID_OPEN_WORKSPACE, MainFrame::OnOpen)
    EVT_BUTTON(ID_OPEN_BUTTON, MainFrame::OnOpen)
    EVT_MENU(ID_SAVE_WORKSPACE, MainFrame::OnSave)
    EVT_BUTTON(ID_SAVE_WORKSPACE, MainFrame::OnSave)
    EVT_MENU(ID_SAVE_WORKSPACE_AS, MainFrame::OnSaveAs)
    EVT_MENU(ID_PRINT, MainFrame::OnPrint)
    EVT_MENU(ID_PRINT_PREVIEW, MainFrame::OnPrintPreview)
    EVT_BUTTON(ID_PRINT_BUTTON, MainFrame::OnPrintPreview)
    EVT_BUTTON(ID_CAPTURE, MainFrame::OnCapture)
    EVT_MENU_RANGE(ID_COLOUR_FLOW, ID_COLOUR_PRESSURE, MainFrame::OnSeriesColour)
    EVT_MENU_RANGE(ID_WIDTH_FLOW, ID_WIDTH_PRESSURE, MainFrame::OnSeriesWidth)
    EVT_MENU_RANGE(ID_FLOW_UNIT_LPM, ID_FLOW_UNIT_GPM, MainFrame::OnFlowUnit)
    EVT_MENU(ID_ABSOLUTE_TIME, MainFrame::OnAbsoluteTime)
    EVT_MENU(ID_EXPORT_CSV, MainFrame::OnExportCsv)
    EVT_MENU(ID_FILTER_SETTINGS, MainFrame::OnFilterSettings)
    EVT_MENU(ID_SHOW_TIPS, MainFrame::OnShowTips)
    EVT_BUTTON(ID_FLOW_GRAPH, MainFrame::OnFlowGraph)
    EVT_BUTTON(ID_VOLUME_GRAPH, MainFrame::OnVolumeGraph)
    EVT_BUTTON(ID_PRESSURE_GRAPH, MainFrame::OnPressureGraph)
    EVT_BUTTON(ID_ZOOM_IN, MainFrame::OnZoomIn)
    EVT_BUTTON(ID_ZOOM_OUT, MainFrame::OnZoomOut)
    EVT_BUTTON(ID_MEASURE_FLOW, MainFrame::OnMeasureFlow)
    EVT_BUTTON(ID_MEASURE_PRESSURE, MainFrame::OnMeasurePressure)
    EVT_BUTTON(ID_GRID, MainFrame::OnGrid)
    EVT_BUTTON(ID_SAMPLES, MainFrame::OnSamples)
    EVT_BUTTON(ID_FILTER, MainFrame::OnFilter)
    EVT_BUTTON(ID_LIVE_START, MainFrame::OnLiveStart)
    EVT_BUTTON(ID_LIVE_STOP, MainFrame::OnLiveStop)
    EVT_BUTTON(ID_DEVICE_SETTINGS, MainFrame::OnDeviceSettings)
    EVT_BUTTON(ID_CLEAR_MEMORY, MainFrame::OnClearMemory)
    EVT_BUTTON(ID_DOWNLOAD, MainFrame::OnDownload)
    EVT_BUTTON(ID_DELETE, MainFrame::OnDelete)
    EVT_BUTTON(ID_TITLE, MainFrame::OnTitle)
    EVT_BUTTON(ID_INFORMATION, MainFrame::OnInformation)
    EVT_BUTTON(ID_TEXT_BOX, MainFrame::OnTextBox)
    EVT_BUTTON(ID_FLOW_TARGET, MainFrame::OnFlowTarget)
    EVT_LIST_ITEM_SELECTED(ID_RECORD_LIST, MainFrame::OnListSelected)
    EVT_LIST_ITEM_DESELECTED(ID_RECORD_LIST, MainFrame::OnListDeselected)
    EVT_LIST_ITEM_ACTIVATED(ID_RECORD_LIST, MainFrame::OnListActivated)
    EVT_TIMER(ID_STATUS_TIMER, MainFrame::OnStatusTimer)
    EVT_TIMER(ID_LIVE_TIMER, MainFrame::OnLiveTimer)
    EVT_COMMAND(wxID_ANY, EVT_PLOT_TEXTBOX, MainFrame::OnPlotTextBox)
    EVT_COMMAND(wxID_ANY, EVT_PLOT_MEASURE, MainFrame::OnPlotMeasure)
    EVT_COMMAND(wxID_ANY, EVT_TIPS_AT_STARTUP, MainFrame::OnTipsAtStartup)
wxEND_EVENT_TABLE()

MainFrame::MainFrame(const wxString& title, const wxPoint& pos, const wxSize& size)
    : wxFrame(nullptr, wxID_ANY, title, pos, size, wxDEFAULT_FRAME_STYLE, "frame") {
    // OnClose decides whether the window really closes: it passes the event on with Skip only when
    // closing goes ahead.
    Bind(wxEVT_CLOSE_WINDOW, &MainFrame::OnClose, this);
    // Loaded before the controls are built, because InitialiseState and the tips check below read
    // AppSettings.
    LoadSettings();
    BuildMenuBar();
    BindShortcutKeys();
    BuildControls();
    InitialiseState();
    CreateStatusLine();
    // Runs after the status line exists, so the first size allows for it.
    FitToContents();
    ShowSplash();
    if (AppSettings.showTips) {
        ShowTipsOverWindow(new TipsDialog(this, true));
    }
}

// A dialog shown before its parent is mapped ends up behind it: the tips are shown once the
// event loop runs again, after the main window has been shown, and raised over it.
void MainFrame::ShowTipsOverWindow(TipsDialog* tips) {
    // The lambda runs on a later pass of the event loop; the dialog is parented to this window.
    CallAfter([tips] {
        tips->Show(true);
        tips->Raise();
    });
}

MainFrame::~MainFrame() {
    SaveSettings();
    // Stopped so that no timer event reaches a window that is being torn down.
    m_statusTimer.Stop();
    m_liveTimer.Stop();
    m_usb.reset();
    // The plot keeps pointers to the layers this window owns: it goes first.
    DestroyChildren();
}

// Configuration

wxString MainFrame::SettingsPath() {
    wxStandardPaths& paths = wxStandardPaths::Get();
    // With the XDG layout, GetUserConfigDir on Unix follows the XDG rules instead of giving the
    // home folder; the layout is set on the shared wxStandardPaths object on every call.
    paths.SetFileLayout(wxStandardPaths::FileLayout_XDG);
    return paths.GetUserConfigDir() + wxFILE_SEP_PATH + ConfigFile::kFileName;
}

void MainFrame::LoadSettings() {
    AppSettings = ConfigFile::Load(std::string(SettingsPath().fn_str()));
}

void MainFrame::SaveSettings() {
    // A fresh account may not have its configuration folder yet.
    const wxFileName path(SettingsPath());
    if (!path.DirExists()) {
        // wxPATH_MKDIR_FULL also creates any missing parent folders of the configuration folder.
        path.Mkdir(wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    }
    ConfigFile::Save(std::string(path.GetFullPath().fn_str()), AppSettings);
}

// Start-up

void MainFrame::InitialiseState() {
    m_workspacePath = "";
    BuildGraphLayers();

    m_recordList->SetFont(wxFont(9, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
    m_recordList->AppendColumn("Titlu", wxLIST_FORMAT_LEFT, 80);
    m_recordList->AppendColumn("Data", wxLIST_FORMAT_LEFT, 80);
    m_recordList->AppendColumn("Ora", wxLIST_FORMAT_LEFT, 80);
    m_recordList->AppendColumn("Durata", wxLIST_FORMAT_LEFT, 80);
    // The volume column's header depends on the unit system and flow unit in the settings.
    m_recordList->AppendColumn(Units::VolumeColumnHeader(AppSettings.metric, AppSettings.flowUnit),
                               wxLIST_FORMAT_LEFT, 150);
    // Called after every column exists, since it sums all of them.
    FitListColumns();

    m_batteryGauge->SetValue(0);
    m_batteryGauge->SetBarColour(wxColour(255, 0, 0));
    m_batteryGauge->SetBackgroundColour(wxColour(50, 50, 50));

    m_flowGraphShown = false;
    m_measureFlow = false;
    m_measurePressure = false;
    m_gridShown = false;
    m_samplesShown = false;
    ShowFlowGraph();
    // Cleared after ShowFlowGraph, so both flags end up false whatever that call set.
    m_volumeGraphShown = false;
    m_pressureGraphShown = false;
    RebuildGraph();

    m_liveButton->Enable(true);
    m_stopButton->Enable(false);
    // The record commands stay disabled until a row is selected; Stop stays disabled until a live
    // recording starts.
    m_deleteButton->Enable(false);
    m_titleButton->Enable(false);
    m_informationButton->Enable(false);
    m_textBoxButton->Enable(false);
    m_flowTargetButton->Enable(false);

    m_filterOn = false;
    m_filterHalfWidth = 2;

    m_statusTimer.SetOwner(this, ID_STATUS_TIMER);
    // Every 5000 ms the status timer fires OnStatusTimer through its ID; the live timer gets its
    // owner here but is started only elsewhere.
    m_statusTimer.Start(5000, wxTIMER_CONTINUOUS);
    m_liveTimer.SetOwner(this, ID_LIVE_TIMER);

    m_usb = std::make_unique<LoggerUsb>();
}

void MainFrame::FitListColumns() {
    // Room for the header's text, the gap before it and a sort mark.
    const int headerMargin = 24;
    int total = 0;
    for (int column = 0; column < m_recordList->GetColumnCount(); ++column) {
        wxListItem header;
        header.SetMask(wxLIST_MASK_TEXT);
        m_recordList->GetColumn(column, header);
        // A header whose text is 40 pixels wide needs 64, so a column 80 wide keeps its width;
        // columns are only ever widened here.
        const int needed = m_recordList->GetTextExtent(header.GetText()).x + headerMargin;
        if (m_recordList->GetColumnWidth(column) < needed) {
            m_recordList->SetColumnWidth(column, needed);
        }
        total += m_recordList->GetColumnWidth(column);
    }
    // The list's border and a vertical scroll bar once it fills.
    const int frame = m_recordList->GetSize().x - m_recordList->GetClientSize().x;
    const int scrollBar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_recordList);
    // For columns of 80, 80, 80, 80 and 150 pixels, a 4 pixel border and a 17 pixel scroll bar,
    // the least width is 491; it is never below 50.
    m_recordList->SetMinSize(
        wxSize(std::max(50, total + frame + scrollBar), m_recordList->GetMinSize().y));
}

void MainFrame::CreateStatusLine() {
    // Two fields; the welcome text goes in the first.
    CreateStatusBar(2, wxSTB_SIZEGRIP | wxFULL_REPAINT_ON_RESIZE, 0, "status_line");
    SetStatusText("Bun venit la software-ul Dextrel-4.8 Flow Monitoring", 0);
}

void MainFrame::ShowSplash() {
    EnsureImageHandlers();
    // The splash closes itself after its 2000 ms timeout; it has no parent window.
    new wxSplashScreen(ResourceBitmap("splash"), wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_TIMEOUT, 2000,
                       nullptr, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxSIMPLE_BORDER | wxSTAY_ON_TOP);
    // Lets pending events run so that the splash is painted before the constructor goes on.
    wxYield();
}

// Application commands

void MainFrame::OnClose(wxCloseEvent& event) {
    // Whatever the answer below, the logger must not go on logging for a window that may be
    // gone: the recording ends here as by its Stop button.
    StopLiveRecordingIfRunning();
    if (KeepUnsavedBefore(wxString::FromUTF8("Doriti sa salvati datele înainte de iesire?"),
                          wxString::FromUTF8("Înainte de iesire"))) {
        // Returning without Skip keeps the window from being destroyed.
        return; // stay open so that the user can save
    }
    // Runs only when closing goes ahead, after the answer has set m_unsavedDiscarded.
    ForgetJournalsOfLeavingRecords();
    // Passing the event on lets the default close handling destroy the window.
    event.Skip();
}

void MainFrame::StopLoggerForExit() {
    // Unlike OnClose this asks nothing; the journal keeps the unsaved samples.
    StopLiveRecordingIfRunning();
}

void MainFrame::OnExit(wxCommandEvent&) {
    Close(true);
}

void MainFrame::OnShowTips(wxCommandEvent&) {
    (new TipsDialog(this, AppSettings.showTips))->Show(true);
}

void MainFrame::OnTipsAtStartup(wxCommandEvent& event) {
    // The event's ID carries the user's choice: 1 turns the tips at start-up on, any other ID
    // turns them off.
    AppSettings.showTips = event.GetId() == 1;
}
