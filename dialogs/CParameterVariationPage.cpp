/*
 * Links the pages to the dialog's record and chart: a page without m_pDialog gets a null record
 * and its chart calls do nothing.
 */
#include "CParameterVariationPage.h"

#include "CDialogParameterVariation.h"

namespace lumivo {

CParameterVariationPage::CParameterVariationPage(unsigned templateId, const std::string& caption)
    : CMyPropertyPage(templateId, caption) {}

bool CParameterVariationPage::OnSetActive() {
    UpdateData(false);
    return CMyPropertyPage::OnSetActive();
}

CParameterVariationSettings* CParameterVariationPage::Settings() const {
    return m_pDialog != nullptr ? m_pDialog->m_pSettings : nullptr;
}

void CParameterVariationPage::ShowAndRedraw() {
    UpdateData(false);
    RedrawChart();
}

void CParameterVariationPage::RedrawChart() {
    if (m_pDialog != nullptr) m_pDialog->UpdateResultChart();
}

void CParameterVariationPage::ShowControl(int id, bool show) {
    if (wxWindow* window = FindWindow(id)) {
        // The exchange rules call this repeatedly, so an unchanged control returns here and costs
        // no new layout.
        if (window->IsShown() == show) return;
        window->Show(show);
        Layout();
    }
}

}  // namespace lumivo
