#pragma once
// The free parameters a, b and c of the expression language, stored whichever button closes the
// dialog.

#include <array>

#include "CMyDialog.h"

namespace lumivo {

class CParserEdit;

class CDialogFreeParameters : public CMyDialog {
public:
    static constexpr unsigned kTemplateId = 199;
    enum { kIdA = 2053, kIdB = 2055, kIdC = 1523 };

    explicit CDialogFreeParameters(wxWindow* parent);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    std::array<CParserEdit*, 3> m_edits{};
};

}  // namespace lumivo
