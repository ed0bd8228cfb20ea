#pragma once
// The rows of a recent-file pop-up, apart from the list that shows them: the pinned files under
// "Pinned Files:" (only when there are any), then the others under "Recent Files:", each in store
// order, with its name, last-write time and full path.

#include <functional>
#include <string>
#include <vector>

namespace lumivo {

class CFileListStore;

struct FileListRow {
    // The file's place in the store; -1 for a caption row.
    int position = -1;
    // The caption, or the file's name without folder and extension, a tab, "| " and its time text.
    std::string text;
    // The stored path of a file row.
    std::string description;
    bool pinned = false;
};

// The local last-write time of the file as ctime writes it (without its line feed), or the message
// of the file system's error when the time cannot be read (a missing file, for instance).
std::string FileTimeText(const std::string& path);

// The rows of the store; timeText gives each file's time text.
std::vector<FileListRow> BuildFileListRows(
    const CFileListStore& store,
    const std::function<std::string(const std::string&)>& timeText = FileTimeText);

}  // namespace lumivo
