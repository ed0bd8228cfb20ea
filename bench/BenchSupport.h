#pragma once
// Small helpers of the benchmarks: a scratch folder for the files they write and a user interface
// that keeps status texts off the terminal.

#include <string>

#include "ScratchFolder.h"

#include "UiServices.h"

namespace lumivo::bench {

// Drops status-bar texts while it exists; everything else goes where it went before.
class QuietUi : public CConsoleUiServices {
public:
    QuietUi() : m_previous(InstallUiServices(this)) {}
    ~QuietUi() override { InstallUiServices(m_previous); }
    QuietUi(const QuietUi&) = delete;
    QuietUi& operator=(const QuietUi&) = delete;
    void SetStatusBarText(const std::string&) override {}

private:
    IUiServices* m_previous;
};

}  // namespace lumivo::bench
