/*
 * Keeps names and pin flags in two parallel vectors, changing both at the same position.
 */
#include "CFileListStore.h"

#include <algorithm>

#include "CXmlArchive.h"

namespace lumivo {

void CFileListStore::AddFile(const std::string& path) {
    if (path.empty()) return;
    Repair();
    // A path already listed keeps its place and pin.
    if (std::find(files.begin(), files.end(), path) != files.end()) return;
    files.insert(files.begin(), path);
    pin_status.insert(pin_status.begin(), false);
}

void CFileListStore::RemoveAt(int position) {
    // The second size test covers flags shorter than names: with three names and one flag,
    // position 2 is left alone.
    if (position < 0 || position >= GetCount() || position >= static_cast<int>(pin_status.size())) return;
    files.erase(files.begin() + position);
    pin_status.erase(pin_status.begin() + position);
}

void CFileListStore::RegisterXml(CXmlArchive& archive) {
    const CXmlRecordKey key("recent_file_list");
    archive.RegisterStringList(&files, key, "files");
    archive.RegisterBoolList(&pin_status, key, "pin_status");
}

void CFileListStore::Repair() { pin_status.resize(files.size(), false); }

}  // namespace lumivo
