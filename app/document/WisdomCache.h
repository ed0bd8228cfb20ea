#pragma once
// FFTW's wisdom kept across starts: the plans measured in one run are read back at the next start,
// so a size's first transform does not measure again. The file lives in "lumivo" under the XDG
// cache folder; it is written through a temporary and a rename, and a file FFTW refuses is ignored.

#include <cstdint>
#include <functional>
#include <string>

namespace lumivo {

// How wisdom goes in and out of the FFT library (under its planner lock).
struct WisdomIo {
    std::function<bool(const std::string& text)> importText;  // false when the library refuses it
    std::function<std::string()> exportText;
};
// The FFT library's own import and export.
WisdomIo FftwWisdomIo();

// "<XDG_CACHE_HOME or ~/.cache>/lumivo/fftw-wisdom"; "" when neither folder is known.
std::string WisdomFilePath();

// Wisdom takes about 0.5 KiB per plan: a few hundred sizes fill well under a MiB.
inline constexpr uint64_t kMaxWisdomBytes = uint64_t{4} << 20;

// Reads the file into the library; false (and nothing changed) when it is missing, unreadable or
// refused. A file larger than kMaxWisdomBytes is not read, and a line in the message pane says so.
bool LoadWisdom(const std::string& path, const WisdomIo& io);
// Writes the library's wisdom to the file (its folder is created); the old file stays unless the
// new one was written completely.
bool SaveWisdom(const std::string& path, const WisdomIo& io);

}  // namespace lumivo
