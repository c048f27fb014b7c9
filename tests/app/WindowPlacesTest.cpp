/*
 * Checks that WindowPlaces saves a frame's position and size to its file when the store is
 * destroyed. A new frame handed to a later store on the same file must get them back. The store's
 * own path must lie in the user's configuration folder.
 */
#include "app/WindowPlaces.h"
#include "files/TempFolder.h"
#include "support/GuiTestSupport.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/weakref.h>

#include <memory>

namespace {

wxFrame* NewFrame() {
    return new wxFrame(nullptr, wxID_ANY, "Fara titlu", wxDefaultPosition, wxSize(440, 440),
                       wxDEFAULT_FRAME_STYLE, "frame");
}

void Close(wxFrame* frame) {
    // Destroy only schedules the deletion; the weak reference becomes null once the frame is
    // really deleted, so the caller never goes on while the frame still exists.
    wxWeakRef<wxFrame> alive(frame);
    frame->Destroy();
    EXPECT_TRUE(WaitFor([&] { return !alive; }));
}

// Two runs of the program, each with its own store on the same file.
TEST(WindowPlaces, AMovedAndResizedWindowComesBackThereInTheNextRun) {
    TempFolder config;
    const wxString path = config.WxFile("dextrel/windows.ini");
    const wxRect moved(123, 77, 520, 410);
    {
        WindowPlaces places(path);
        wxFrame* frame = NewFrame();
        places.RestoreAndKeep(frame); // nothing stored yet: the window keeps its own size
        EXPECT_EQ(frame->GetSize(), wxSize(440, 440));
        frame->Show();
        frame->SetSize(moved);
        // The window manager applies the geometry asynchronously and may refuse it, so the test
        // stops here if the requested rectangle never appears.
        ASSERT_TRUE(WaitFor([&] { return frame->GetRect() == moved; })) << "window manager";
        Close(frame);
    } // the program ends: the store writes its file
    // Ending the first store's scope must have written the file before the second run reads it.
    ASSERT_TRUE(wxFileExists(path));

    WindowPlaces places(path);
    wxFrame* frame = NewFrame();
    places.RestoreAndKeep(frame);
    frame->Show();
    EXPECT_TRUE(WaitFor([&] { return frame->GetRect() == moved; }))
        << frame->GetRect().x << "," << frame->GetRect().y << " " << frame->GetSize().x << "x"
        << frame->GetSize().y;
    Close(frame);
}

TEST(WindowPlaces, TheFileIsTheUsersOwnAndNotTheSevenLineConfiguration) {
    const wxString path = WindowPlaces::UserPath();
    EXPECT_TRUE(path.EndsWith("/dextrel/windows.ini")) << path;
    EXPECT_TRUE(path.StartsWith(wxString(getenv("XDG_CONFIG_HOME")))) << path;
}

} // namespace
