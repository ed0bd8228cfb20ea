#pragma once
// What the five pages of the parameter-variation dialog share: the link to the dialog, through which
// they reach the record, the chart and the parser grids; showing the record whenever the page becomes
// active; and the rules of which controls show, applied after every data exchange. A page that the
// dialog has not linked exchanges nothing.

#include <string>

#include "CMyPropertyPage.h"

class wxWindow;

namespace lumivo {

class CDialogParameterVariation;
class CParameterVariationSettings;

class CParameterVariationPage : public CMyPropertyPage {
public:
    CParameterVariationPage(unsigned templateId, const std::string& caption);

    // Shows the record, then activates.
    bool OnSetActive() override;

    CDialogParameterVariation* m_pDialog = nullptr;  // not owned

protected:
    // The dialog's record, or null while the page is not linked.
    CParameterVariationSettings* Settings() const;
    // Takes the controls into the record; false when a control held no valid value.
    bool TakeValues() { return UpdateData(true); }
    // Shows the record again and redraws the dialog's chart.
    void ShowAndRedraw();
    void RedrawChart();
    // Shows or hides the control with that id.
    void ShowControl(int id, bool show);
};

}  // namespace lumivo
