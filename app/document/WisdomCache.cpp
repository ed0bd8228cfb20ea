#include "WisdomCache.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "CArchive.h"
#include "CReplacingFileStream.h"
#include "FftPlanning.h"

namespace lumivo {

WisdomIo FftwWisdomIo() {
    WisdomIo io;
    io.importText = [](const std::string& text) { return ImportFftWisdom(text); };
    io.exportText = [] { return ExportFftWisdom(); };
    return io;
}

std::string WisdomFilePath() {
    std::filesystem::path base;
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    // The XDG base-directory rules ignore a relative XDG_CACHE_HOME.
    if (xdg != nullptr && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (home == nullptr || home[0] == '\0') return {};
        base = std::filesystem::path(home) / ".cache";
    }
    return (base / "lumivo" / "fftw-wisdom").string();
}

bool LoadWisdom(const std::string& path, const WisdomIo& io) {
    if (path.empty()) return false;
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::ostringstream text;
    text << file.rdbuf();
    if (!file && !file.eof()) return false;
    return io.importText(text.str());
}

bool SaveWisdom(const std::string& path, const WisdomIo& io) {
    if (path.empty()) return false;
    const std::string text = io.exportText();
    if (text.empty()) return false;
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    CReplacingFileStream stream;
    if (!stream.Open(path)) return false;
    try {
        stream.Write(text.data(), text.size());
    } catch (const CArchiveException&) {
        return false;
    }
    return stream.Commit();
}

}  // namespace lumivo
