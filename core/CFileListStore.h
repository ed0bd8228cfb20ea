#pragma once
// One list of recently used definition files, newest first, each with a pin flag. The document holds
// four (element parameter files, view, plot and parameter-variation definitions); the file-list
// pop-ups show and edit them, and the settings bundle keeps them between sessions.

#include <string>
#include <vector>

namespace lumivo {

class CXmlArchive;

class CFileListStore {
public:
    // Puts path at the front, unpinned, unless the list holds it already (compared exactly: on this
    // system case matters in paths); an empty path is not listed.
    void AddFile(const std::string& path);
    // Removes the name and pin flag at position; a position outside the list does nothing.
    void RemoveAt(int position);
    // Binds both lists to the record "recent_file_list" ("files", "pin_status"); serves reading and
    // writing. After a read, call Repair.
    void RegisterXml(CXmlArchive& archive);
    // Gives the pin flags the length of the names after a read of a file whose two lists differ:
    // missing pins are false, surplus ones dropped.
    void Repair();

    int GetCount() const { return static_cast<int>(files.size()); }

    std::vector<std::string> files;
    // Parallel to files; true is pinned. The pop-ups toggle the flags directly.
    std::vector<bool> pin_status;
};

}  // namespace lumivo
