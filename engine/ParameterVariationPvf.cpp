#include "ParameterVariationPvf.h"

#include <array>
#include <cstdint>
#include <string>

#include "CArchive.h"
#include "CParameterVariationSettings.h"
#include "SafeArchive.h"

namespace lumivo {

namespace {

// count flags, of which the first ten go into flags.
void ReadFlags(CArchive& ar, int32_t count, std::array<bool, kVariationElementCount>& flags, bool& failed) {
    if (failed) return;
    // A count the file cannot hold is a damaged file, not a reason to read byte by byte to its end.
    if (count < 0 || static_cast<uint64_t>(count) > ar.BytesRemaining()) {
        failed = true;
        return;
    }
    for (int32_t i = 0; i < count && !failed; ++i) {
        bool flag = false;
        SafeArchiveReadBool(flag, ar, failed);
        if (i < kVariationElementCount) flags[static_cast<size_t>(i)] = flag;
    }
}

// One axis: the varied parameter, its element flags, the range, the number of points and the log flag.
void ReadAxis(CArchive& ar, int& selection, std::array<bool, kVariationElementCount>& flags, double& start,
              double& end, int& points, int& logSteps, bool& failed) {
    int32_t count = 0;
    SafeArchiveReadInt(selection, ar, failed);
    SafeArchiveReadInt(count, ar, failed);
    ReadFlags(ar, count, flags, failed);
    SafeArchiveReadDouble(start, ar, failed);
    SafeArchiveReadDouble(end, ar, failed);
    SafeArchiveReadInt(points, ar, failed);
    SafeArchiveReadInt(logSteps, ar, failed);
    if (!failed && points < 0) failed = true;
}

}  // namespace

bool ReadParameterVariationPvf(CArchive& ar, CParameterVariationSettings& settings) {
    // The settings cannot be copied; the members the file carries are read into a copy of their own,
    // so that a damaged file leaves the definition as it was.
    struct Axis {
        int selection;
        std::array<bool, kVariationElementCount> flags;
        double start;
        double end;
        int points;
        int logSteps;
    };
    const CParameterVariationSettings& s = settings;
    int twoD = s.b2DVariation;
    int forceCreatePulse = s.bForceCreatePulse;
    Axis x{s.SelectionToVary1, s.bIsElementXChecked, s.start1, s.end1, s.datapoints1, s.bLogSteps1};
    Axis y{s.SelectionToVary2, s.bIsElementYChecked, s.start2, s.end2, s.datapoints2, s.bLogSteps2};

    bool failed = false;
    std::string tag;
    SafeArchiveReadString(tag, ar, failed);
    if (!failed && tag != kPvfVersionTag) failed = true;
    SafeArchiveReadInt(twoD, ar, failed);
    ReadAxis(ar, x.selection, x.flags, x.start, x.end, x.points, x.logSteps, failed);
    if (!failed && twoD != 0)
        ReadAxis(ar, y.selection, y.flags, y.start, y.end, y.points, y.logSteps, failed);
    SafeArchiveReadInt(forceCreatePulse, ar, failed);
    if (failed) return false;

    CParameterVariationSettings& t = settings;
    t.b2DVariation = twoD;
    t.bForceCreatePulse = forceCreatePulse;
    t.SelectionToVary1 = x.selection;
    t.bIsElementXChecked = x.flags;
    t.start1 = x.start;
    t.end1 = x.end;
    t.datapoints1 = x.points;
    t.bLogSteps1 = x.logSteps;
    t.SelectionToVary2 = y.selection;
    t.bIsElementYChecked = y.flags;
    t.start2 = y.start;
    t.end2 = y.end;
    t.datapoints2 = y.points;
    t.bLogSteps2 = y.logSteps;
    return true;
}

bool ReadParameterVariationPvfFile(const std::string& path, CParameterVariationSettings& settings) {
    CFileStream file;
    if (!file.Open(path, CFileStream::Mode::Read)) return false;
    CArchive archive(file, CArchive::load);
    return ReadParameterVariationPvf(archive, settings);
}

}  // namespace lumivo
