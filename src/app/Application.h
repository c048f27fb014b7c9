#pragma once
#include <wx/app.h>

#include <memory>

class WindowPlaces;

class Application : public wxApp {
public:
    bool OnInit() override;
    int OnRun() override;
    int OnExit() override;
    ~Application() override;

private:
    // SIGTERM, SIGINT and SIGHUP end the program as before, once the logger is told to stop
    // logging (from the main loop, not inside the signal handler).
    void CatchEndSignals();
    static void OnEndSignal(int signal);

    // Set when the command line ends the program before the window is built.
    int m_earlyExitCode = -1;
    std::unique_ptr<WindowPlaces> m_windowPlaces;
};
