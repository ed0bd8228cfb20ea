/*
 * Splits a path by cutting off drive, directory and extension in turn, leaving the name.
 */
#include "CFilePath.h"

namespace lumivo {

CFilePath::CFilePath(const std::string& fullPath) { SetPath(fullPath); }

void CFilePath::SetPath(const std::string& fullPath) {
    path = fullPath;
    drive.clear();
    dir.clear();
    fname.clear();
    ext.clear();

    std::string rest = fullPath;
    if (rest.size() >= 2 && rest[1] == ':') {
        drive = rest.substr(0, 2);
        rest.erase(0, 2);
    }
    const size_t lastSeparator = rest.find_last_of("/\\");
    if (lastSeparator != std::string::npos) {
        dir = rest.substr(0, lastSeparator + 1);
        rest.erase(0, lastSeparator + 1);
    }
    // Searched after the directory is removed, so "C:\a.b\run" has no extension. A name such as
    // ".profile" becomes all extension with an empty fname.
    const size_t lastDot = rest.rfind('.');
    if (lastDot != std::string::npos) {
        ext = rest.substr(lastDot);
        rest.erase(lastDot);
    }
    fname = rest;
}

std::string CFilePath::GetFileName(bool withExtension) const { return withExtension ? fname + ext : fname; }

}  // namespace lumivo
