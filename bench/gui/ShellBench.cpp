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

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

#include "CLumivoApp.h"
#include "CMainFrame.h"

using namespace lumivo;

namespace {

void Pump() {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
    wxTheApp->ProcessIdle();
}

// Listens on the loopback and never answers. Failure() says why it could not listen ("" when it does).
class SilentServer {
public:
    SilentServer() {
        m_socket = socket(AF_INET, SOCK_STREAM, 0);
        if (m_socket < 0) {
            m_failure = std::string("no socket: ") + std::strerror(errno);
            return;
        }
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(m_socket, 16) != 0 ||
            getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            m_failure = std::string("cannot listen on the loopback: ") + std::strerror(errno);
            return;
        }
        m_port = ntohs(address.sin_port);
    }
    ~SilentServer() {
        if (m_socket >= 0) close(m_socket);
    }
    int Port() const { return m_port; }
    const std::string& Failure() const { return m_failure; }

private:
    int m_socket = -1;
    int m_port = 0;
    std::string m_failure;
};

// Seconds from the application's start to the first paint of the main window's client area. When the
// program does not start, or its window is not painted within a minute, `failure` says so (and the
// answer is 0), so that the benchmark ends instead of waiting for ever.
double StartToFirstPaint(const std::string& updateAddress, std::string& failure) {
    const wxString path = wxFileName::CreateTempFileName("lumivo-bench");
    auto* config = new wxFileConfig("lumivo", wxEmptyString, path, wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
    config->Write("Settings/UpdateAddress", wxString::FromUTF8(updateAddress));
    wxConfigBase* previousConfig = wxConfigBase::Set(config);
    wxAppConsole* previousApp = wxApp::GetInstance();
    auto* app = new CLumivoApp();
    wxApp::SetInstance(previousApp);
    // wxEntry gives an application object its command line; one made by hand has none, and
    // InitInstance opens argv[1] when argc says there is one. A start without a project: the name alone.
    static char programName[] = "lumivo";
    static char* arguments[] = {programName, nullptr};
    app->argc = 1;
    app->argv.Init(1, arguments);

    const auto start = std::chrono::steady_clock::now();
    double seconds = 0;
    if (!app->InitInstance() || app->GetMainFrame() == nullptr) {
        failure = "the program did not start";
    } else {
        bool painted = false;
        app->GetMainFrame()->GetClientArea()->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
            painted = true;
            event.Skip();
        });
        const auto deadline = start + std::chrono::minutes(1);
        while (!painted && std::chrono::steady_clock::now() < deadline) Pump();
        if (painted)
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        else
            failure = "the program window was not painted within a minute";
    }

    if (app->GetMainFrame() != nullptr) app->GetMainFrame()->Close(true);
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
    if (!server.Failure().empty()) {
        state.SkipWithError(server.Failure().c_str());
        return;
    }
    const std::string silent = "https://127.0.0.1:" + std::to_string(server.Port()) + "/latestversion.txt";
    double empty = 0, waiting = 0;
    std::string failure;
    for (auto _ : state) {
        empty += StartToFirstPaint("", failure);
        if (failure.empty()) waiting += StartToFirstPaint(silent, failure);
        if (!failure.empty()) {
            state.SkipWithError(failure.c_str());
            break;
        }
    }
    if (!failure.empty()) return;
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
