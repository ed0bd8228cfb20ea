/*
 * Moves the FFT library's wisdom text between the library and one cache file. Both directions
 * reach the library through WisdomIo and report failure as false, so a caller can carry on without
 * a cache. Loading gathers the whole bounded text before importing it; saving exports first, so an
 * empty export touches neither folder nor file.
 */
#include "WisdomCache.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "CArchive.h"
#include "CReplacingFileStream.h"
#include "FftPlanning.h"
#include "RegularFile.h"
#include "UiServices.h"
#include "UserFolders.h"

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
        // An empty HOME counts as unset; otherwise the path would become relative to the working
        // folder.
        if (home == nullptr || home[0] == '\0') return {};
        base = std::filesystem::path(home) / ".cache";
    }
    return (base / "lumivo" / "fftw-wisdom").string();
}

bool LoadWisdom(const std::string& path, const WisdomIo& io) {
    if (path.empty()) return false;
    std::FILE* file = OpenRegularFile(path, false, kMaxWisdomBytes);
    if (!file) {
        // errno is tested at once, before another call can change it. Other open failures, such as
        // a missing file, stay silent.
        if (errno == EFBIG)
            Ui().AppendOutputText("The FFT wisdom cache '" + path + "' is larger than " +
                                  std::to_string(kMaxWisdomBytes >> 20) + " MiB and was ignored.");
        return false;
    }
    std::string text;
    char buffer[4096];
    // A file that grows after the open is read up to the bound only.
    for (size_t got = std::fread(buffer, 1, sizeof buffer, file); got > 0 && text.size() <= kMaxWisdomBytes;
         got = std::fread(buffer, 1, sizeof buffer, file))
        text.append(buffer, got);
    // The loop may overshoot the bound by up to one buffer, which is how an oversized text is
    // noticed; it is then dropped whole.
    const bool failed = std::ferror(file) != 0 || text.size() > kMaxWisdomBytes;
    std::fclose(file);
    return !failed && io.importText(text);
}

bool SaveWisdom(const std::string& path, const WisdomIo& io) {
    if (path.empty()) return false;
    const std::string text = io.exportText();
    if (text.empty()) return false;
    if (!MakePrivateFolders(std::filesystem::path(path).parent_path().string())) return false;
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
