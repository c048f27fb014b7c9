// The main window as a desktop user first meets it: its first size, its keys, the folders its
// file dialogs open in and the tips in front of it.
#include "device/operations/StatusReadout.h"
#include "mainframe/CommandIds.h"
#include "mainframe/MainFrameFixture.h"
#include "support/GuiTestSupport.h"
#include "widgets/CaptionButton.h"
#include "widgets/TipsDialog.h"

#include <gdk/gdkx.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/accel.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/print.h>
#include <wx/stattext.h>
#include <wx/testing.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Adds one helper to the shared main-window fixture, so that each test measures the window only
// after it is on screen and has settled.
class MainFrameDesktopTest : public MainFrameFixture {
protected:
    // Starts the window and lets it reach its first size.
    MainFrame* StartAndShow(const std::vector<int>& config = {1, 98, 0, 0, 0, 0, 0}) {
        // Every test starts with this list unless it passes its own. The tips test passes the same
        // list with its fourth entry set to 1, and then expects a tips dialog.
        MainFrame* frame = Start(config);
        EXPECT_TRUE(WaitFor([&] { return frame->IsShownOnScreen(); }));
        // Being shown on screen does not mean the first size has been applied. Pumping for a while
        // lets queued size and layout events run, so the measurements below see the settled
        // layout.
        PumpEvents(100);
        return frame;
    }
};

// The rectangle of a control in its top-level window's client area.
wxRect InFrame(wxWindow* control) {
    wxWindow* top = wxGetTopLevelParent(control);
    // Converting the control's screen position into the top-level window's client coordinates lets
    // the result be compared with wxRect(client), which starts at 0,0.
    return wxRect(top->ScreenToClient(control->GetScreenPosition()), control->GetSize());
}

TEST_F(MainFrameDesktopTest, EveryTextIsWholeAtTheFirstSize) {
    MainFrame* frame = StartAndShow();
    MainFrameInternals in = In(frame);
    const wxSize client = frame->GetClientSize();

    // Image buttons: the caption on one line within the button, below the centred image.
    for (CaptionButton* button :
         {in.m_openButton, in.m_saveButton, in.m_printButton, in.m_captureButton,
          in.m_versionButton, in.m_flowGraphButton, in.m_volumeGraphButton,
          in.m_pressureGraphButton, in.m_zoomInButton, in.m_zoomOutButton, in.m_measureFlowButton,
          in.m_measurePressureButton, in.m_gridButton, in.m_samplesButton, in.m_filterButton}) {
        SCOPED_TRACE(button->GetCaption().utf8_str().data());
        const wxSize size = button->GetClientSize();
        const wxSize text = button->GetTextExtent(button->GetCaption());
        const wxSize image = button->GetBitmapLabel().GetSize();
        EXPECT_LE(text.x, size.x);
        // The image is centred vertically, so its bottom edge is (size.y - image.y) / 2 + image.y.
        // The caption needs text.y at the bottom. For example, a 60-high button with a 32-high
        // image and a 14-high caption gives 14 + 32 = 46, which is at most 60 - 14 = 46, so it
        // passes.
        EXPECT_LE((size.y - image.y) / 2 + image.y, size.y - text.y) << "caption over the image";
        EXPECT_TRUE(wxRect(client).Contains(InFrame(button)));
    }
    // Plain buttons: as wide and high as their label needs.
    for (wxButton* button : {in.m_deleteButton, in.m_titleButton, in.m_informationButton,
                             in.m_textBoxButton, in.m_flowTargetButton}) {
        SCOPED_TRACE(button->GetLabel().utf8_str().data());
        EXPECT_GE(button->GetSize().x, button->GetBestSize().x);
        EXPECT_GE(button->GetSize().y, button->GetBestSize().y);
        // The button must be strictly wider than its bare text, so the label has room around it.
        EXPECT_GT(button->GetSize().x, button->GetTextExtent(button->GetLabel()).x);
        EXPECT_TRUE(wxRect(client).Contains(InFrame(button)));
    }
    // The list's columns: each as wide as its header, all of them within the list.
    wxListView* list = in.m_recordList;
    int right = 0;
    for (int column = 0; column < list->GetColumnCount(); ++column) {
        wxListItem header;
        header.SetMask(wxLIST_MASK_TEXT);
        list->GetColumn(column, header);
        SCOPED_TRACE(header.GetText().utf8_str().data());
        // Strictly wider than the header text, so the header is not clipped.
        EXPECT_GT(list->GetColumnWidth(column), list->GetTextExtent(header.GetText()).x);
        right += list->GetColumnWidth(column);
    }
    // The column widths together must fit the list's client width, so no column is pushed past the
    // visible edge.
    EXPECT_LE(right, list->GetClientSize().x);
    EXPECT_TRUE(wxRect(client).Contains(InFrame(list)));
    // The recording time under the gauges, at its longest.
    wxStaticText* time = in.m_resourceText;
    // The readout text for kMemoryTop serves as the widest the label will show. Setting it and
    // pumping events lets the layout react before the label is measured.
    const wxString longest = StatusReadout::RecordingTimeText(StatusReadout::kMemoryTop, 0);
    time->SetLabel(longest);
    PumpEvents(50);
    const wxRect timeArea = InFrame(time);
    // The label's own rectangle need not match its text, so a rectangle is built at the label's
    // position with the text's width. The whole text must then lie inside the client area.
    EXPECT_TRUE(wxRect(client).Contains(
        wxRect(timeArea.GetPosition(), wxSize(time->GetTextExtent(longest).x, timeArea.height))));
    // Within the screen.
    const wxRect screen = wxDisplay(frame).GetClientArea();
    EXPECT_LE(frame->GetSize().x, screen.width);
    EXPECT_LE(frame->GetSize().y, screen.height);
}

TEST_F(MainFrameDesktopTest, TheUsualKeysRunTheFileCommands) {
    MainFrame* frame = StartAndShow();
    const wxAcceleratorTable* keys = frame->GetAcceleratorTable();
    ASSERT_TRUE(keys->IsOk());
    struct Case {
        int modifiers;
        int key;
        int command;
    };
    // The last two cases must match nothing: O without Control, and Control+X. GetCommand returns
    // -1 for them.
    const Case cases[] = {{wxMOD_CONTROL, 'O', ID_OPEN_WORKSPACE},
                          {wxMOD_CONTROL, 'S', ID_SAVE_WORKSPACE},
                          {wxMOD_CONTROL | wxMOD_SHIFT, 'S', ID_SAVE_WORKSPACE_AS},
                          {wxMOD_CONTROL, 'P', ID_PRINT_PREVIEW},
                          {wxMOD_CONTROL, 'Q', ID_EXIT},
                          {wxMOD_NONE, 'O', -1},
                          {wxMOD_CONTROL, 'X', -1}};
    for (const Case& c : cases) {
        // The synthetic event carries only the key code and the Control and Shift flags, which is
        // all the table lookup compares.
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = c.key;
        key.m_controlDown = (c.modifiers & wxMOD_CONTROL) != 0;
        key.m_shiftDown = (c.modifiers & wxMOD_SHIFT) != 0;
        EXPECT_EQ(keys->GetCommand(key), c.command) << char(c.key) << " " << c.modifiers;
    }
    // The menu keeps its labels without the keys.
    EXPECT_EQ(frame->GetMenuBar()->GetLabel(ID_OPEN_WORKSPACE), "Deschidere spatiu de lucru");
    EXPECT_EQ(frame->GetMenuBar()->GetLabel(ID_EXIT), "Iesire");
}

TEST_F(MainFrameDesktopTest, ThePreviewShowsTheWholePageWithoutScrolling) {
    StartAndShow();
    Command(ID_PRINT_PREVIEW);
    wxPreviewFrame* preview = nullptr;
    // An earlier preview frame may still be waiting for deferred destruction. Skipping frames that
    // are being deleted finds the live one.
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* frame = dynamic_cast<wxPreviewFrame*>(window);
            frame && !frame->IsBeingDeleted()) {
            preview = frame;
        }
    }
    ASSERT_NE(preview, nullptr);
    wxPreviewCanvas* canvas = nullptr;
    // The preview canvas is searched for among the preview frame's direct children only.
    for (wxWindow* child : preview->GetChildren()) {
        if (auto* found = dynamic_cast<wxPreviewCanvas*>(child)) {
            canvas = found;
        }
    }
    ASSERT_NE(canvas, nullptr);
    // Give the preview time to lay out and zoom before its sizes are read.
    PumpEvents(200);
    // The client area must be at least as large as the virtual size in both directions, so no
    // scrolling is needed to see the whole page.
    EXPECT_GE(canvas->GetClientSize().x, canvas->GetVirtualSize().x);
    EXPECT_GE(canvas->GetClientSize().y, canvas->GetVirtualSize().y);
    EXPECT_GE(preview->GetSize().x, 600);
    EXPECT_GE(preview->GetSize().y, 650);
    EXPECT_TRUE(wxDisplay(preview).GetClientArea().Contains(preview->GetRect()));
    preview->Close(true);
    // Close(true) only schedules a top-level window's destruction. The weak reference becomes null
    // once the frame is really gone, and the test waits for that.
    wxWeakRef<wxPreviewFrame> closing(preview);
    EXPECT_TRUE(WaitFor([&] { return !closing; }));
}

// Notes the folder a file dialog opens in and answers it.
class FolderSeen : public wxExpectModalBase<wxFileDialog, FolderSeen> {
public:
    // An empty answer makes the dialog be cancelled. Otherwise the answer is set as the chosen
    // path and the dialog is accepted.
    FolderSeen(wxString* folder, const wxString& answer = "")
        : m_folder(folder), m_answer(answer) {}

protected:
    int OnInvoked(wxFileDialog* dialog) const override {
        *m_folder = dialog->GetDirectory();
        if (m_answer.empty()) {
            return wxID_CANCEL;
        }
        dialog->SetPath(m_answer);
        // The command reads the path after wxID_OK. Waiting until GetPath reports the answer makes
        // sure the command sees it.
        EXPECT_TRUE(WaitFor([&] { return dialog->GetPath() == m_answer; }));
        return wxID_OK;
    }

private:
    wxString* m_folder;
    wxString m_answer;
};

TEST_F(MainFrameDesktopTest, FileDialogsOpenInTheWorkspacesFolderElseInTheLastOneUsed) {
    // Both folders are made beforehand under HOME, so saving into them can succeed and the dialogs
    // can open in them.
    const fs::path home(getenv("HOME"));
    const fs::path images = home / "images";
    const fs::path workspaces = home / "workspaces";
    fs::create_directories(images);
    fs::create_directories(workspaces);
    MainFrame* frame = StartAndShow();
    AddRecording("Run 1");
    SelectOnly(0);
    In(frame).m_saved = true; // opening asks nothing first
    // A value no dialog would report, so a dialog that never appears cannot pass for one that
    // opened in a folder.
    wxString folder = "(not asked)";
    // Nothing chosen yet: the dialog's own default.
    wxTEST_DIALOG(Command(ID_CAPTURE, wxEVT_BUTTON), FolderSeen(&folder));
    // Before any file has been chosen, the dialog is given no folder and reports an empty
    // directory.
    EXPECT_EQ(folder, "");
    // An image saved in a folder: the next dialog opens there.
    wxTEST_DIALOG(Command(ID_CAPTURE, wxEVT_BUTTON),
                  FolderSeen(&folder, wxString((images / "graph.bmp").string())));
    for (int command : {ID_OPEN_WORKSPACE, ID_SAVE_WORKSPACE_AS, ID_EXPORT_CSV}) {
        wxTEST_DIALOG(Command(command), FolderSeen(&folder));
        EXPECT_EQ(folder, wxString(images.string())) << command;
    }
    // With a workspace, its folder wins.
    In(frame).m_workspacePath = wxString((workspaces / "day.vrx").string());
    for (int command : {ID_OPEN_WORKSPACE, ID_SAVE_WORKSPACE_AS, ID_EXPORT_CSV}) {
        wxTEST_DIALOG(Command(command), FolderSeen(&folder));
        EXPECT_EQ(folder, wxString(workspaces.string())) << command;
    }
    // The image capture also follows the workspace's folder.
    wxTEST_DIALOG(Command(ID_CAPTURE, wxEVT_BUTTON), FolderSeen(&folder));
    EXPECT_EQ(folder, wxString(workspaces.string()));
    fs::remove_all(images);
    fs::remove_all(workspaces);
}

// The X window of a top-level window.
Window XWindowOf(wxWindow* window) {
    // GetHandle gives the GTK widget. Its GDK window is null until the widget is realized, and 0
    // is returned then.
    GdkWindow* gdk = gtk_widget_get_window(window->GetHandle());
    return gdk != nullptr ? gdk_x11_window_get_xid(gdk) : 0;
}

// The position of a window in the screen's stacking order, bottom first; -1 when not there.
int StackingPlace(Window window) {
    Display* display = gdk_x11_get_default_xdisplay();
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    int place = -1;
    // XQueryTree lists the root's children in stacking order, bottom first, so an index into that
    // list is a stacking place.
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count; ++i) {
            // A window manager puts each window into a frame of its own.
            Window frame = window;
            // Climb from the window to the ancestor whose parent is the root. That ancestor is the
            // one that appears among the root's children.
            for (;;) {
                Window frameRoot = 0, frameParent = 0;
                Window* frameChildren = nullptr;
                unsigned frameCount = 0;
                if (!XQueryTree(display, frame, &frameRoot, &frameParent, &frameChildren,
                                &frameCount)) {
                    break;
                }
                // XQueryTree allocates the child list on every call, even when only the parent is
                // wanted, so each list is freed.
                if (frameChildren != nullptr) {
                    XFree(frameChildren);
                }
                if (frameParent == frameRoot) {
                    break;
                }
                frame = frameParent;
            }
            // The last match wins. At most one child can equal a given frame anyway.
            if (children[i] == frame) {
                place = static_cast<int>(i);
            }
        }
        XFree(children);
    }
    return place;
}

TEST_F(MainFrameDesktopTest, TheTipsAtStartUpAreInFrontOfTheWindow) {
    MainFrame* frame = StartAndShow({1, 98, 0, 1, 0, 0, 0});
    TipsDialog* tips = nullptr;
    // The tips dialog is a child of the frame. The wait holds until one is both shown and mapped
    // on screen.
    ASSERT_TRUE(WaitFor([&] {
        for (wxWindow* child : frame->GetChildren()) {
            if (auto* dialog = dynamic_cast<TipsDialog*>(child); dialog && dialog->IsShown()) {
                tips = dialog;
            }
        }
        return tips != nullptr && tips->IsShownOnScreen();
    }));
    // Give the window manager time to finish restacking before the order is read.
    PumpEvents(200);
    const int framePlace = StackingPlace(XWindowOf(frame));
    const int tipsPlace = StackingPlace(XWindowOf(tips));
    ASSERT_GE(framePlace, 0);
    ASSERT_GE(tipsPlace, 0);
    // A higher place is nearer the top, so the tips must lie above the main window.
    EXPECT_GT(tipsPlace, framePlace);
}

} // namespace
