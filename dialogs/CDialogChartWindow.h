#pragma once
// The chart of a parameter dialog: draws the series of a CChartData as lines over its fixed
// horizontal range, with the axis titles and, when asked, a legend.

#include <wx/window.h>

#include "CChartData.h"

namespace lumivo {

class CDialogChartWindow : public wxWindow {
public:
    CDialogChartWindow(wxWindow* parent, wxWindowID id, const wxSize& size);

    // Shows the data (and keeps it for readers).
    void SetData(CChartData data);
    const CChartData& GetData() const { return m_data; }

private:
    void OnPaint(wxPaintEvent& event);

    CChartData m_data;
};

}  // namespace lumivo
