#pragma once
// A path split into drive, directory, file name and extension. Both '/' and '\' separate
// directories, because project files written on Windows still carry backslash paths.

#include <string>

namespace lumivo {

class CFilePath {
public:
    explicit CFilePath(const std::string& fullPath = std::string());

    void SetPath(const std::string& fullPath);

    // The extension with its leading dot, or empty.
    std::string GetExtension() const { return ext; }
    std::string GetFileName(bool withExtension) const;
    std::string GetFullPath() const { return drive + dir + fname + ext; }
    std::string GetPathWithoutExtension() const { return drive + dir + fname; }

    std::string path;   // the whole path as passed in
    std::string drive;  // "C:" when the second character is a colon, else empty
    std::string dir;    // up to and including the last separator, or empty
    std::string fname;  // file name without extension
    std::string ext;    // from the last dot of the name on, or empty
};

}  // namespace lumivo
