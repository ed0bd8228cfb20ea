/*
 * Holds the one pointer through which all callers reach the user interface, and the console
 * fallback it starts with.
 */
#include "UiServices.h"

#include <atomic>
#include <cstdio>

namespace lumivo {

namespace {
CConsoleUiServices g_consoleServices;
std::atomic<IUiServices*> g_services{&g_consoleServices};
}  // namespace

void CConsoleUiServices::AppendOutputText(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
}

void CConsoleUiServices::SetStatusBarText(const std::string& text) {
    std::fprintf(stderr, "[status] %s\n", text.c_str());
}

bool CConsoleUiServices::CopyTextToClipboard(const std::string&) { return false; }

int CConsoleUiServices::MessageBox(const std::string& text, const std::string& caption, unsigned style) {
    std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
    // The low four bits hold the buttons, the icon lies above them: kMbYesNo with kMbIconQuestion
    // is 0x24, masked to 4, and answers kIdYes.
    return (style & 0xF) == kMbYesNo || (style & 0xF) == kMbYesNoCancel ? kIdYes : kIdOk;
}

bool CConsoleUiServices::FileDialog(bool, const std::string&, const std::string&, const std::string&,
                                    std::string&) {
    return false;
}

IUiServices& Ui() { return *g_services.load(std::memory_order_acquire); }

IUiServices* InstallUiServices(IUiServices* services) {
    // Ownership does not move: installed services must outlive their use through Ui(), and nothing
    // here deletes the previous ones.
    return g_services.exchange(services ? services : &g_consoleServices, std::memory_order_acq_rel);
}

}  // namespace lumivo
