#pragma once
// What the plotter's property pages share: the settings they edit and the plotter they redraw. Every
// page moves the settings into its controls when it becomes active and reads them back when it is
// left; most changes redraw the plotter at once ("redraw": read the plotter and the active page,
// draw, write both back).

#include <functional>

#include "CMyPropertyPage.h"

namespace lumivo {

class CDialogPlotter;
class CPlotterSettings;

class CPlotterPropertyPage : public CMyPropertyPage {
public:
    using CMyPropertyPage::CMyPropertyPage;

    bool OnSetActive() override;

    CPlotterSettings* m_pSettings = nullptr;  // the document's; not owned
    CDialogPlotter* m_pPlotter = nullptr;     // the owner; not owned

protected:
    // The plotter's "redraw"; nothing while the page or the plotter is going away.
    void Redraw();
    // Redraws after a click on any of these check boxes or buttons.
    void RedrawOnClick(std::initializer_list<int> ids);
    // Runs leave when the control with this id loses the focus.
    void OnLeave(int id, std::function<void()> leave);
    void RedrawOnLeave(std::initializer_list<int> ids);
};

}  // namespace lumivo
