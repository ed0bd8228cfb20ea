#pragma once
// The user's own folders of the program (configuration, data, cache): made when needed, readable by
// the user alone, and every folder that could not be made remembered so that the program can say so
// once instead of failing quietly or at every write.

#include <string>
#include <vector>

namespace lumivo {

// Makes the folder at path and every missing folder above it, each with mode 0700. True when path is
// a folder afterwards; otherwise the failure is remembered (once per path) for TakeFolderFailures.
bool MakePrivateFolders(const std::string& path);

// One folder that could not be made and why.
struct CFolderFailure {
    std::string path;
    std::string reason;
};
// The failures remembered since the last call, oldest first; the list is empty afterwards.
std::vector<CFolderFailure> TakeFolderFailures();
// The message that names every failure in failures, or "" for none.
std::string FolderFailureMessage(const std::vector<CFolderFailure>& failures);

}  // namespace lumivo
