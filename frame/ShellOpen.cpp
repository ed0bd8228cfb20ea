#include <wx/utils.h>

#include "CUpdateCheck.h"

namespace lumivo {

bool ShellOpen(const std::string& address) {
    // Only web addresses: a setting must never make this start a program or open a local file.
    const bool web = address.rfind("https://", 0) == 0 || address.rfind("http://", 0) == 0;
    if (!web || address.find_first_of(" \t\r\n") != std::string::npos) return false;
    return wxLaunchDefaultBrowser(wxString::FromUTF8(address));
}

}  // namespace lumivo
