#include "CMeasuredValueTable.h"

#include <algorithm>
#include <cmath>

#include "CNLSEParameter.h"
#include "CommonUtilities.h"
#include "MeasuredRows.h"
#include "MeasuredValueRows.h"
#include "NumberText.h"
#include "SafeConvert.h"

namespace lumivo {

static_assert(kFirstParameterRow == kMeasuredRowCount);
static_assert(kFirstParameterRow + kParameterRowCount == kMeasuredValueRowCount);
static_assert(kParameterRowCount == CNLSEParameter::kParameterCount);
static_assert(kFirstUserDefinedRow + kUserDefinedMeasureCount == kMeasuredRowCount);

namespace {

struct ParameterRowTexts {
    std::array<std::string, kParameterRowCount> name;
    std::array<std::string, kParameterRowCount> unit;
};

// The names and units of a new parameter set never change, so one set is enough for every table;
// tables are built often (look-ups of ids, copies for dialogs) and a set is not small.
const ParameterRowTexts& NewParameterSetTexts() {
    static const ParameterRowTexts texts = [] {
        ParameterRowTexts t;
        const CNLSEParameter set;
        for (int i = 0; i < kParameterRowCount; ++i) {
            t.name[i] = set.GetName(i);
            t.unit[i] = set.GetUnit(i);
        }
        return t;
    }();
    return texts;
}

// 0 for a relative change of 1e-4 or less (and for a value that stays 0 or is not a number),
// 15 at 1 %, 16 above about 2 % and for a value that became 0.
int ChangeLevel(double value, double previous) {
    double t = -0.5 * std::log10(std::fabs((value - previous) / value));
    if (std::isnan(t) || t > 2.0) t = 2.0;
    const int m = SaturatingToInt(std::pow(10.0, t));
    return 16 - (16 * m) / 100;
}

}  // namespace

CMeasuredValueTable::CMeasuredValueTable() {
    for (int k = 0; k < kMeasuredValueRowCount; ++k) {
        // One character assigned as such: g++ 12 at -O3 reports a false overlap (-Wrestrict) for the
        // assignment of a one-character literal here.
        name[k].assign(1, '-');
        display_text[k].assign(1, '-');
        id[k] = k < kFirstParameterRow ? FormatC("M%d", k) : FormatC("P%d", k - kFirstParameterRow);
    }

    const ParameterRowTexts& parameters = NewParameterSetTexts();
    for (int i = 0; i < kParameterRowCount; ++i) {
        name[kFirstParameterRow + i] = parameters.name[i];
        unit[kFirstParameterRow + i] = parameters.unit[i];
    }

    for (int k = 0; k < kMeasuredRowCount; ++k) {
        name[k] = kMeasuredValueRowTexts[k].name;
        unit[k] = kMeasuredValueRowTexts[k].unit;
        description[k] = kMeasuredValueRowTexts[k].description;
    }

    // A first measurement of an empty field gives every measured row the value of "no field", and
    // the formatting a display text and change level from the start.
    CDataArrayComplex field;
    CDataArrayComplex spectrum(field);
    spectrum.TimeToFrequency(false);
    MeasureAll(field, spectrum, nullptr, nullptr, nullptr, false);
    FormatValues();
}

CMeasuredValueTable::~CMeasuredValueTable() = default;

void CMeasuredValueTable::FormatValues() {
    for (int k = 0; k < kMeasuredValueRowCount; ++k) {
        const double v = value[k];
        std::string text;
        const bool plainNumber = k == kIndex || k == kDataPoints || k == kTheoryS;
        if (k == kSolitonOrder && value[kNonlinearLength] <= 0.0)
            text = "none";
        else if (plainNumber && !std::isfinite(v))
            text = NonFiniteText(v);
        else if (k == kIndex || k == kDataPoints)
            text = FormatC("%d", SaturatingToInt(v));
        else if (k == kTheoryS)
            text = FormatC("%g", v);
        else
            text = FormatEngineering(v, unit[k]);

        change_level[k] = ChangeLevel(v, previous_value[k]);
        display_text[k] = std::move(text);
        previous_value[k] = v;
    }
}

int CMeasuredValueTable::FindId(const std::string& searched) const {
    if (searched == "a") return kFirstParameterRow;
    if (searched == "b") return kFirstParameterRow + 1;
    if (searched == "c") return kFirstParameterRow + 2;
    for (int k = kMeasuredValueRowCount - 1; k >= 0; --k)
        if (id[k] == searched) return k;
    return -1;
}

void CMeasuredValueTable::SetParameterValues(CNLSEParameter* set) {
    if (!set) return;
    for (int i = 0; i < kParameterRowCount; ++i) value[kFirstParameterRow + i] = set->GetValue(i);
}

}  // namespace lumivo
