/*
 * Sets up a windowed benchmark: makes a fresh temporary folder, points HOME and the XDG
 * configuration and state variables at it, then starts wxWidgets with a plain application object.
 */
#include "WindowBenchToolkit.h"

#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>

const char* StartWindowBenchToolkit(int argc, char** argv) {
    // Static because mkdtemp rewrites the Xs in place, and the caller keeps the returned pointer
    // after this function ends.
    static char home[] = "/tmp/dextrel-bench-XXXXXX";
    if (mkdtemp(home) == nullptr) {
        std::perror("mkdtemp");
        return nullptr;
    }
    setenv("HOME", home, 1);
    setenv("XDG_CONFIG_HOME", home, 1);
    setenv("XDG_STATE_HOME", home, 1);
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "cannot start the toolkit: is there a display?\n");
        return nullptr;
    }
    return home;
}
