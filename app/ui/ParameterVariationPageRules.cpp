/*
 * Supplies the list entries and control states of the parameter-variation pages and applies
 * choices made there to the settings. The state functions read the settings and return small
 * structs, while the Choose functions and SetElementLabels write into the settings. List positions
 * equal parameter indices or table rows, so a selected item can serve directly as the stored
 * selection.
 */
#include "ParameterVariationPageRules.h"

#include "CFilePath.h"
#include "CMeasuredValueTable.h"
#include "CNLSEParameter.h"
#include "CParameterVariationSettings.h"
#include "NumberText.h"

namespace lumivo {

namespace {

// An index outside the parameter table yields an empty unit and is not passed on to GetUnit.
std::string UnitOf(const CNLSEParameter& set, int index) {
    if (index < 0 || index >= CNLSEParameter::kParameterCount) return std::string();
    return set.GetUnit(index);
}

}  // namespace

std::vector<std::string> VariedParameterItems() {
    // The names come from a default-constructed set, so the list does not depend on the set being
    // edited.
    const CNLSEParameter defaults;
    std::vector<std::string> items;
    items.reserve(CNLSEParameter::kParameterCount);
    for (int k = 0; k < CNLSEParameter::kParameterCount; ++k)
        items.push_back(FormatC("Px%d - ", k) + defaults.GetName(k));
    return items;
}

std::vector<std::string> MeasuredValueItems() {
    const CMeasuredValueTable table;
    std::vector<std::string> items;
    items.reserve(kMeasuredValueRowCount);
    for (int row = 0; row < kMeasuredValueRowCount; ++row)
        items.push_back(MeasuredValueId(row) + " - " + table.name[row]);
    return items;
}

std::string MeasuredValueId(int row) {
    // Parameter rows follow the measured ones and count from zero again: row kFirstParameterRow is
    // "P0", the next one "P1".
    return row < kFirstParameterRow ? FormatC("M%d", row) : FormatC("P%d", row - kFirstParameterRow);
}

VariedParameterPageState FirstParameterPageState(const CParameterVariationSettings& s,
                                                 const CNLSEParameter& set) {
    VariedParameterPageState state;
    state.elementButton = s.bMultiElementVariation;
    state.inLabel = s.bMultiElementVariation && !IsPulseCreationParameter(s.SelectionToVary1);
    state.unit = UnitOf(set, s.SelectionToVary1);
    return state;
}

VariedParameterPageState SecondParameterPageState(const CParameterVariationSettings& s,
                                                  const CNLSEParameter& set) {
    VariedParameterPageState state;
    const bool twoD = s.b2DVariation != 0;
    state.axisControls = twoD;
    // The second parameter takes part in two-dimensional variations, so its element button needs
    // that switch as well as the multi-element one.
    state.elementButton = s.bMultiElementVariation && twoD;
    state.inLabel = s.bMultiElementVariation && !IsPulseCreationParameter(s.SelectionToVary2);
    state.unit = UnitOf(set, s.SelectionToVary2);
    return state;
}

bool ShowsFinalFieldAsStart(const CParameterVariationSettings& s) { return s.bMultiElementVariation; }

PlotContentPageState PlotContentState(const CParameterVariationSettings& s) {
    PlotContentPageState state;
    const bool twoD = s.b2DVariation != 0;
    state.yValue = twoD;
    state.xTitle = s.auto_x == 0 || twoD;
    state.yTitle = s.auto_y == 0;
    return state;
}

void ChooseSeries(CParameterVariationSettings& s) {
    // Series and surface exclude each other; both flags are written together here and in
    // ChooseSurface so that exactly one is set.
    s.bSeries = 1;
    s.bSurface = 0;
}

void ChooseSurface(CParameterVariationSettings& s) {
    s.bSeries = 0;
    s.bSurface = 1;
}

void ChooseMeasuredValue(CParameterVariationSettings& s, int row) {
    // A row outside the table changes nothing, which keeps the selection and its id text in step.
    if (row < 0 || row >= kMeasuredValueRowCount) return;
    s.SelectionToMeasure = row;
    s.str_result = MeasuredValueId(row);
}

bool AxisTitleEditOnlyRepaints(const CParameterVariationSettings& s) {
    const int rows = s.GetResultRows();
    // Without a 2D variation this needs at least 2 result rows. With one, 0 rows also pass and
    // just a single row fails. Series mode gives false in both cases.
    return s.bSeries == 0 && rows != 1 && (s.b2DVariation != 0 || rows > 0);
}

void SetElementLabels(CParameterVariationSettings& s, const CElementFileTable& table) {
    // Bounded by both counts, since the settings' arrays and the file table have separate sizes.
    for (int e = 0; e < kVariationElementCount && e < kLoopElementCount; ++e) {
        const std::string file = table.file_elements[e].empty()
                                     ? std::string()
                                     : CFilePath(table.file_elements[e]).GetFileName(true);
        s.ElementNames1[e] = s.ElementNames2[e] = FormatC("Element %d - ", e) + file;
        // Availability follows the file name, not the label: an element without a file still gets
        // a label such as "Element 2 - " but is marked unavailable.
        s.ElementAvailable1[e] = s.ElementAvailable2[e] = !file.empty();
    }
    // A selection out of range falls back to element 0, whether or not that element has a file.
    if (s.SelectionElement1 < 0 || s.SelectionElement1 >= kVariationElementCount) s.SelectionElement1 = 0;
    if (s.SelectionElement2 < 0 || s.SelectionElement2 >= kVariationElementCount) s.SelectionElement2 = 0;
}

}  // namespace lumivo
