/*
 * Moves data between a page's controls and its members while the page lives in a sheet. Loading
 * comes last in CreatePage, because the exchange needs the controls to exist; saving comes when
 * the page is left. Both directions run through the derived DoDataExchange, and the result of the
 * save decides whether the page may be left.
 */
#include "CMyPropertyPage.h"

#include "CMyPropertySheet.h"
#include "CParserEdit.h"
#include "DataExchange.h"
#include "ParameterExchange.h"

namespace lumivo {

CMyPropertyPage::CMyPropertyPage(unsigned templateId, const std::string& caption)
    : m_templateId(templateId), m_caption(caption) {}

bool CMyPropertyPage::CreatePage(wxWindow* book) {
    if (!Create(book, wxID_ANY)) return false;
    CreateControls();
    return OnInitDialog();
}

bool CMyPropertyPage::UpdateData(bool saveAndValidate) {
    return RunDataExchange(this, saveAndValidate, [this](CDataExchange* pDX) { DoDataExchange(pDX); });
}

void CMyPropertyPage::DoDataExchange(CDataExchange*) {}

bool CMyPropertyPage::OnInitDialog() { return UpdateData(false); }

bool CMyPropertyPage::OnSetActive() {
    CMyPropertySheet* sheet = GetSheet();
    // A derived page that wants other buttons must queue its own call after this one; a direct
    // call would be overwritten by it.
    if (sheet != nullptr && sheet->IsWizardLook()) {
        // Queued like a posted message: the sheet finishes its own page change first.
        sheet->CallAfter([sheet] { sheet->SetWizardButtons(kWizardNext); });
    }
    return true;
}

bool CMyPropertyPage::OnKillActive() { return UpdateData(true); }

void CMyPropertyPage::DDX_ParameterText(CDataExchange* pDX, int controlId, int rowIndex, CParserEdit* edit) {
    // The qualifier is needed: unqualified, the name would find this member, which hides the free
    // function.
    lumivo::DDX_ParameterText(pDX, controlId, rowIndex, edit, m_pParameter, m_pDoc);
}

void CMyPropertyPage::DDX_CheckFlag(CDataExchange* pDX, int controlId, bool& flag) {
    DDX_CheckBool(pDX, controlId, flag);
}

CMyPropertySheet* CMyPropertyPage::GetSheet() const {
    for (wxWindow* window = GetParent(); window != nullptr; window = window->GetParent())
        if (auto* sheet = dynamic_cast<CMyPropertySheet*>(window)) return sheet;
    return nullptr;
}

}  // namespace lumivo
