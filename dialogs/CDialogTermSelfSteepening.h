#pragma once
// The self-steepening term of a fibre element with its additional shock time. A switch: OK uses the
// term, Cancel leaves it out; the opener stores the shock time either way.

#include <string>

#include "CMyDialog.h"

namespace lumivo {

class CDialogTermSelfSteepening : public CMyDialog {
public:
    static constexpr unsigned kTemplateId = 405;
    enum { kIdPicture = 1537, kIdShockTime = 1332 };

    explicit CDialogTermSelfSteepening(wxWindow* parent);

    std::string m_strShockTime = "0";  // expression of tau_shock (fs), copied by the opener

protected:
    void OnCancel() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

}  // namespace lumivo
