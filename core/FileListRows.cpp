/*
 * Turns the store's parallel lists of paths and pin flags into caption and file rows with two
 * sweeps over the same lists, first for the pinned files and then for the rest, asking timeText
 * once per file row.
 */
#include "FileListRows.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>

#include "CFileListStore.h"

namespace lumivo {

std::string FileTimeText(const std::string& path) {
    try {
        const auto written = std::filesystem::last_write_time(std::filesystem::path(path));
        const auto system = std::chrono::file_clock::to_sys(written);
        // to_time_t takes only the system clock's own duration, which may differ from that of the
        // converted file time.
        const std::time_t seconds = std::chrono::system_clock::to_time_t(
            std::chrono::time_point_cast<std::chrono::system_clock::duration>(system));
        char buffer[64] = {};
        std::tm local{};
        localtime_r(&seconds, &local);
        // ctime's layout: "Www Mmm dd hh:mm:ss yyyy".
        std::strftime(buffer, sizeof buffer, "%a %b %e %H:%M:%S %Y", &local);
        return buffer;
    } catch (const std::exception& error) {
        return error.what();
    }
}

std::vector<FileListRow> BuildFileListRows(const CFileListStore& store,
                                           const std::function<std::string(const std::string&)>& timeText) {
    std::vector<FileListRow> rows;
    // Uses the shorter length, so a path without a flag or a flag without a path gets no row.
    const int count = static_cast<int>(std::min(store.files.size(), store.pin_status.size()));
    auto addFiles = [&](bool pinned) {
        for (int position = 0; position < count; ++position) {
            if (store.pin_status[position] != pinned) continue;
            const std::string& path = store.files[position];
            const std::string name = std::filesystem::path(path).stem().string();
            rows.push_back({position, name + "\t| " + timeText(path), path, pinned});
        }
    };
    // The search ends at count too; a flag beyond it must not bring up an empty caption.
    if (std::find(store.pin_status.begin(), store.pin_status.begin() + count, true) !=
        store.pin_status.begin() + count) {
        rows.push_back({-1, "Pinned Files:", {}, false});
        addFiles(true);
    }
    rows.push_back({-1, "Recent Files:", {}, false});
    addFiles(false);
    return rows;
}

}  // namespace lumivo
