#pragma once
// Small helpers of the benchmarks: a scratch folder for the files they write and a user interface
// that keeps status texts off the terminal.

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "UiServices.h"

namespace lumivo::bench {

// A folder of its own under the system's temporary folder for the files a benchmark writes, removed
// with everything in it when the program ends.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix) {
        std::random_device seed;
        const auto base = std::filesystem::temp_directory_path();
        for (int attempt = 0; attempt < 100 && m_path.empty(); ++attempt) {
            const auto candidate = base / (prefix + std::to_string(seed()));
            std::error_code error;
            if (std::filesystem::create_directory(candidate, error)) m_path = candidate;
        }
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    bool IsUsable() const { return !m_path.empty(); }
    std::string File(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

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
