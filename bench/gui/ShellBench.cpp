// The program window's speed: start-up to the first painted client area with the update address on
// a server that never answers against the start-up without an address (goal: ratio <= 1.05), and
// one idle pass over the states of all ribbon elements when nothing changed (goal: <= 1 ms, no
// element touched). Run it on a headless X server: scripts/run-headless.sh build/release/bench/lumivo_gui_bench

#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <chrono>

#include "CLumivoApp.h"
#include "CMainFrame.h"

using namespace lumivo;

namespace {

void Pump() {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
    wxTheApp->ProcessIdle();
}

// Listens on the loopback and never answers.
class SilentServer {
public:
    SilentServer() {
        m_socket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(m_socket, 16);
        socklen_t length = sizeof address;
        getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    ~SilentServer() { close(m_socket); }
    int Port() const { return m_port; }

private:
    int m_socket = -1;
    int m_port = 0;
};

// Seconds from the application's start to the first paint of the main window's client area.
double StartToFirstPaint(const std::string& updateAddress) {
    const wxString path = wxFileName::CreateTempFileName("lumivo-bench");
    auto* config = new wxFileConfig("lumivo", wxEmptyString, path, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
    config->Write("Settings/UpdateAddress", wxString::FromUTF8(updateAddress));
    wxConfigBase* previousConfig = wxConfigBase::Set(config);
    wxAppConsole* previousApp = wxApp::GetInstance();
    auto* app = new CLumivoApp();
    wxApp::SetInstance(previousApp);

    const auto start = std::chrono::steady_clock::now();
    app->InitInstance();
    bool painted = false;
    app->GetMainFrame()->GetClientArea()->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        painted = true;
        event.Skip();
    });
    while (!painted) Pump();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    app->GetMainFrame()->Close(true);
    Pump();
    app->ExitInstance();
    delete app;
    wxApp::SetInstance(previousApp);
    wxConfigBase::Set(previousConfig);
    delete config;
    wxRemoveFile(path);
    return seconds;
}

void BM_StartUpWithSilentUpdateServer(benchmark::State& state) {
    SilentServer server;
    const std::string silent = "https://127.0.0.1:" + std::to_string(server.Port()) + "/latestversion.txt";
    double empty = 0, waiting = 0;
    for (auto _ : state) {
        empty += StartToFirstPaint("");
        waiting += StartToFirstPaint(silent);
    }
    state.counters["empty_ms"] = 1e3 * empty / state.iterations();
    state.counters["silent_ms"] = 1e3 * waiting / state.iterations();
    state.counters["ratio"] = waiting / empty;
}
BENCHMARK(BM_StartUpWithSilentUpdateServer)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_IdleRibbonPass(benchmark::State& state) {
    auto* frame = new CMainFrame();
    frame->Show();
    Pump();
    frame->UpdateCommandStates();
    int changed = 0;
    for (auto _ : state) changed += frame->UpdateCommandStates();
    state.counters["changed"] = changed;
    frame->Destroy();
    Pump();
}
BENCHMARK(BM_IdleRibbonPass)->Unit(benchmark::kMicrosecond);

}  // namespace
