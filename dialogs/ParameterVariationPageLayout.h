#pragma once
// Rows that the two parameter pages of the parameter variation share: the varied parameter with its
// expression, unit and element selection, and the range of the grid values.

#include <string>

class wxButton;
class wxChoice;
class wxSizer;
class wxWindow;

namespace lumivo {

class CNLSEParameter;

// A drop list of the 112 element parameters ("Px%d - name").
wxChoice* MakeParameterChoice(wxWindow* parent, int id);
// parameter "=" expression unit "in" elements withText, the ids as given.
wxSizer* MakeVariedValueRow(wxWindow* parent, wxChoice* parameter, int equalsId, int expressionId, int unitId,
                            int inId, wxButton* elements, int withId, const std::string& withText);
// "from" start "to" end "datapoints" points "log steps" box.
wxSizer* MakeRangeRow(wxWindow* parent, int startId, int endId, int pointsId, int logId);
// The set the pages take names and units from: the given one, else a default set.
const CNLSEParameter& PageParameterSet(const CNLSEParameter* given);

}  // namespace lumivo
