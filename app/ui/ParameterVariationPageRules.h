#pragma once
// The rules of the parameter-variation dialog and its five pages without their windows: the lists the
// combo boxes show, which controls each page shows for the record, what the page handlers change in
// the record, and the element labels of a multi-element variation.

#include <string>
#include <vector>

#include "DocumentRecords.h"

namespace lumivo {

class CNLSEParameter;
class CParameterVariationSettings;

// "Px%d - " and the display name of each of the 112 element parameters of a default set.
std::vector<std::string> VariedParameterItems();
// "M%d - " or "P%d - " and the row's name, for the 205 rows of the measured-value table.
std::vector<std::string> MeasuredValueItems();
// The result text that choosing row in the look-up puts in place: "M%d" up to row 92, else "P%d".
std::string MeasuredValueId(int row);

// The first and second parameter pages: the element selection button and the "in" label.
struct VariedParameterPageState {
    bool elementButton = false;
    bool inLabel = false;
    bool axisControls = true;  // second page only: combo box, edits, labels and log box of the axis
    std::string unit;          // the unit label
};
VariedParameterPageState FirstParameterPageState(const CParameterVariationSettings& s,
                                                 const CNLSEParameter& set);
VariedParameterPageState SecondParameterPageState(const CParameterVariationSettings& s,
                                                  const CNLSEParameter& set);

// The initial-conditions page shows "use final field as input ..." in multi-element mode only.
bool ShowsFinalFieldAsStart(const CParameterVariationSettings& s);

// The plot-content page: the y-axis value, and the two axis-title edits.
struct PlotContentPageState {
    bool yValue = false;
    bool xTitle = false;
    bool yTitle = false;
};
PlotContentPageState PlotContentState(const CParameterVariationSettings& s);

// Handlers: "series" and "surface" choose one look and clear the other; a look-up row replaces the
// whole result text.
void ChooseSeries(CParameterVariationSettings& s);
void ChooseSurface(CParameterVariationSettings& s);
void ChooseMeasuredValue(CParameterVariationSettings& s, int row);
// Whether a changed axis-title edit only repaints the chart (a surface with more than one row), rather
// than setting the title.
bool AxisTitleEditOnlyRepaints(const CParameterVariationSettings& s);

// Multi-element mode: "Element %d - %s" with the file name of each loop element into both label sets,
// the elements with a file available, and element selections outside 0 .. 9 back to 0.
void SetElementLabels(CParameterVariationSettings& s, const CElementFileTable& table);

}  // namespace lumivo
