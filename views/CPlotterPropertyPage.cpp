/*
 * Refreshes a page from the settings when it becomes active, and ties events of its controls to
 * one redraw of the plotter. The helpers look controls up by id, so a derived page calls them
 * after creating its controls.
 */
#include "CPlotterPropertyPage.h"

#include <wx/button.h>
#include <wx/checkbox.h>

#include "CDialogPlotter.h"

namespace lumivo {

bool CPlotterPropertyPage::OnSetActive() {
    UpdateData(false);
    return CMyPropertyPage::OnSetActive();
}

void CPlotterPropertyPage::Redraw() {
    if (m_pPlotter == nullptr || IsBeingDeleted() || m_pPlotter->IsBeingDeleted()) return;
    m_pPlotter->OnRedraw();
}

void CPlotterPropertyPage::RedrawOnClick(std::initializer_list<int> ids) {
    for (int id : ids) {
        wxWindow* control = FindWindow(id);
        // Check boxes and buttons send different events. A control that is not a check box is
        // taken for a button, and an id that is not found is passed over.
        if (dynamic_cast<wxCheckBox*>(control) != nullptr)
            control->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { Redraw(); });
        else if (control != nullptr)
            control->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Redraw(); });
    }
}

void CPlotterPropertyPage::OnLeave(int id, std::function<void()> leave) {
    if (wxWindow* control = FindWindow(id)) {
        control->Bind(wxEVT_KILL_FOCUS, [this, leave = std::move(leave)](wxFocusEvent& event) {
            // wxWidgets needs focus events skipped, so that the control's own focus handling still
            // runs.
            event.Skip();
            if (!IsBeingDeleted()) leave();
        });
    }
}

void CPlotterPropertyPage::RedrawOnLeave(std::initializer_list<int> ids) {
    for (int id : ids) OnLeave(id, [this] { Redraw(); });
}

}  // namespace lumivo
