#pragma once
// The rules of the multi-element loop and of its two dialogs, apart from the loop itself.

#include <array>
#include <optional>
#include <string>

#include "DocumentRecords.h"
#include "ValueRange.h"

namespace lumivo {

class CLumivoDoc;

// The slice interval N: loops / slices with ME_consider set (0 for a slice count of 0 or less, so
// that every round trip writes), 0 without it.
int LoopSliceInterval(bool consider, int loops, int slices);
// Whether the round trip with slice counter `counter` writes slices; advances the counter.
bool TakeSliceTurn(int& counter, bool consider, int loops, int slices);
// 10^min(2 log10(change) / log10(level), 2), a quotient that is not a number counting as 2.
double ConvergencePercent(double change, double level);
// "converged: %.1f %%, No.stable = %d".
std::string ConvergenceText(double change, double level, int stable);
// Whether a round trip's change counts as stable: below the level, and a number.
bool IsStableChange(double change, double level);

// What the "Loop propagation" dialog accepts. The round-trip count and, while they are in use, the
// slices to write (they divide the count) and the round trips of the convergence test (they size its
// ring) are at least 1; a change level is not negative.
inline constexpr CValueRange kLoopCountRange = CValueRange::AtLeast(1);
inline constexpr CValueRange kSlicesToWriteRange = CValueRange::AtLeast(1);
inline constexpr CValueRange kConvergencyLevelRange = CValueRange::AtLeast(0);
inline constexpr CValueRange kConvergenceMinimumAverageRange = CValueRange::AtLeast(1);

enum class LoopSetting { loops, slices, convergencyLevel, minimumAverage };
// The values of the dialog's fields; a field that holds no number has none.
struct CLoopSettingsValues {
    std::optional<double> loops;
    bool consider = false;
    std::optional<double> slices;
    bool stopIfConverged = false;
    std::optional<double> convergencyLevel;
    std::optional<double> minimumAverage;
};
struct CLoopSettingRefusal {
    LoopSetting setting;
    CValueRange range;
};
// The first value in the dialog's order that the loop cannot run with; none when all can be stored.
std::optional<CLoopSettingRefusal> RefuseLoopSettings(const CLoopSettingsValues& values);

// A "new frames" count of the round-trip dialog: 0 skips the element's frames, fewer cannot be.
inline constexpr CValueRange kRoundtripFramesRange = CValueRange::Between(0, 2147483647.0);

// One row of the round-trip dialog.
struct CRoundtripRow {
    std::string file;
    bool forward = false;
    bool backward = false;
    double distance = 0.0;
    int frames = 1;
};
using RoundtripRows = std::array<CRoundtripRow, kLoopElementCount>;
// A frame count as the round trip uses it: negative counts read as 0.
int RoundtripFrames(int frames);
// "sum of slices including initial field (+1):": 1 plus the frames of every pass that runs.
int RoundtripFrameSum(const RoundtripRows& rows);

// The two dialogs of the loop commands. The GUI installs them; without them the commands ask nothing
// and run nothing.
class ILoopDialogs {
public:
    virtual ~ILoopDialogs() = default;
    // "Loop propagation": edits the document's loop settings (kept also on Cancel); true on OK.
    virtual bool EditLoopSettings(CLumivoDoc& document) = 0;
    // "Save single roundtrip to file": shows the rows and lets the user change the frame counts; true
    // on OK.
    virtual bool EditRoundtrip(RoundtripRows& rows) = 0;
};
ILoopDialogs* SetLoopDialogs(ILoopDialogs* dialogs);
ILoopDialogs* GetLoopDialogs();

}  // namespace lumivo
