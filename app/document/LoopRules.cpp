/*
 * Holds the arithmetic and checks of the propagation loop: when a slice is written, how close the
 * loop is to convergence, which setting is refused and how many frames a round trip takes. Apart
 * from the registered dialogs pointer, the functions keep no state; the slice counter belongs to
 * the caller.
 */
#include "LoopRules.h"

#include <algorithm>
#include <cmath>

#include "NumberText.h"

namespace lumivo {

namespace {
ILoopDialogs* g_dialogs = nullptr;
}

// Integer division: 1000 loops and 10 slices give 100, while more slices than loops give 0, which
// makes every turn write.
int LoopSliceInterval(bool consider, int loops, int slices) {
    if (!consider || slices <= 0) return 0;
    return loops / slices;
}

bool TakeSliceTurn(int& counter, bool consider, int loops, int slices) {
    if (!consider) {
        ++counter;
        return true;
    }
    const int interval = LoopSliceInterval(consider, loops, slices);
    const bool writes = counter >= interval;
    // Restarting at 1 counts the current turn, so with interval 100 the next write comes exactly
    // 100 calls later.
    counter = (writes ? 0 : counter) + 1;
    return writes;
}

// Logarithmic progress: level 1e-4 and change 1e-2 give 2 * 2 / 4 = 1, hence 10 %. Reaching the
// level gives 100 %, the cap, and an undefined quotient counts as 100 % too.
double ConvergencePercent(double change, double level) {
    double quotient = 2.0 * std::log10(change) / std::log10(level);
    if (std::isnan(quotient)) quotient = 2.0;
    return std::pow(10.0, std::min(quotient, 2.0));
}

std::string ConvergenceText(double change, double level, int stable) {
    return FormatC("converged: %.1f %%, No.stable = %d", ConvergencePercent(change, level), stable);
}

bool IsStableChange(double change, double level) { return std::isfinite(change) && change < level; }

// Reports the first violation in this order. Absent values pass, and slices and minimum average
// matter only while their option is on.
std::optional<CLoopSettingRefusal> RefuseLoopSettings(const CLoopSettingsValues& values) {
    const auto refused = [](const std::optional<double>& value, const CValueRange& range) {
        return value.has_value() && !range.Contains(*value);
    };
    if (refused(values.loops, kLoopCountRange)) return CLoopSettingRefusal{LoopSetting::loops, kLoopCountRange};
    if (values.consider && refused(values.slices, kSlicesToWriteRange))
        return CLoopSettingRefusal{LoopSetting::slices, kSlicesToWriteRange};
    if (refused(values.convergencyLevel, kConvergencyLevelRange))
        return CLoopSettingRefusal{LoopSetting::convergencyLevel, kConvergencyLevelRange};
    if (values.stopIfConverged && refused(values.minimumAverage, kConvergenceMinimumAverageRange))
        return CLoopSettingRefusal{LoopSetting::minimumAverage, kConvergenceMinimumAverageRange};
    return std::nullopt;
}

int RoundtripFrames(int frames) { return std::max(frames, 0); }

int RoundtripFrameSum(const RoundtripRows& rows) {
    // Starts at one frame: a row with 10 frames used in both passes gives 1 + 10 + 10 = 21.
    int sum = 1;
    for (const CRoundtripRow& row : rows) {
        if (row.forward) sum += RoundtripFrames(row.frames);
        if (row.backward) sum += RoundtripFrames(row.frames);
    }
    return sum;
}

// Returns the former pointer so that a caller can put it back; ownership is not taken.
ILoopDialogs* SetLoopDialogs(ILoopDialogs* dialogs) {
    ILoopDialogs* previous = g_dialogs;
    g_dialogs = dialogs;
    return previous;
}

ILoopDialogs* GetLoopDialogs() { return g_dialogs; }

}  // namespace lumivo
