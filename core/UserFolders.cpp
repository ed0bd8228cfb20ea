/*
 * Creates folder chains and collects the failures for one later message. MakePrivateFolders notes
 * a failure through Remember, TakeFolderFailures hands the list over and empties it, and
 * FolderFailureMessage turns it into text. The list is shared by all threads under g_mutex.
 */
#include "UserFolders.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>

namespace lumivo {

namespace {

std::mutex g_mutex;
std::vector<CFolderFailure> g_failures;

void Remember(const std::string& path, const std::string& reason) {
    const std::lock_guard<std::mutex> lock(g_mutex);
    // The first reason for a path stays until the list is taken.
    for (const CFolderFailure& failure : g_failures)
        if (failure.path == path) return;
    g_failures.push_back({path, reason});
}

bool IsFolder(const std::filesystem::path& path) {
    // With the error_code overload an unreadable or missing path counts as no folder instead of
    // throwing.
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

}  // namespace

bool MakePrivateFolders(const std::string& path) {
    if (path.empty()) return false;
    const std::filesystem::path target(path);
    if (IsFolder(target)) return true;
    std::filesystem::path partial;
    for (const std::filesystem::path& part : target) {
        partial /= part;
        // A trailing slash yields an empty last part, which needs no folder. Existing folders are
        // skipped and keep their mode.
        if (part.empty() || IsFolder(partial)) continue;
        // EEXIST is tolerated because another process may have made the folder since the check; if
        // a plain file has the name instead, a later mkdir or the final check reports it.
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
            Remember(path, std::strerror(errno));
            return false;
        }
    }
    if (IsFolder(target)) return true;
    Remember(path, "a file of that name is in the way");
    return false;
}

std::vector<CFolderFailure> TakeFolderFailures() {
    const std::lock_guard<std::mutex> lock(g_mutex);
    std::vector<CFolderFailure> failures;
    failures.swap(g_failures);
    return failures;
}

std::string FolderFailureMessage(const std::vector<CFolderFailure>& failures) {
    if (failures.empty()) return {};
    std::string text = failures.size() == 1 ? "This folder could not be created:\n"
                                            : "These folders could not be created:\n";
    for (const CFolderFailure& failure : failures) text += "'" + failure.path + "': " + failure.reason + "\n";
    text += "The settings of this session that belong there were not saved.";
    return text;
}

}  // namespace lumivo
