/*
 * Gives benchmark files a folder that lasts as long as its owning object. Construction claims a
 * new folder, File builds paths in it and destruction deletes it. Callers check IsUsable before
 * writing, since construction can end without a folder.
 */
#pragma once
// A folder of the benchmarks' own under the system's temporary folder, removed with its files at exit.

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace lumivo::bench {

class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix = "lumivo-bench-") {
        std::random_device seed;
        const auto base = std::filesystem::temp_directory_path();
        for (int attempt = 0; attempt < 100 && m_path.empty(); ++attempt) {
            const auto candidate = base / (prefix + std::to_string(seed()));
            std::error_code error;
            // False for a folder that already exists, so another process's folder is not taken
            // over and the next number is tried.
            if (std::filesystem::create_directory(candidate, error)) m_path = candidate;
        }
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
    }
    // A copy would delete the same folder twice.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    bool IsUsable() const { return !m_path.empty(); }
    std::string File(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

inline ScratchFolder& Folder() {
    static ScratchFolder folder;
    return folder;
}

}  // namespace lumivo::bench
