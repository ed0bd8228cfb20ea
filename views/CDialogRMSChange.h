#pragma once
// "Measure change of fields in BPF file": how many of the last fields of a propagation file are compared
// with the last one.

#include "CMyDialog.h"

namespace lumivo {

class CDialogRMSChange : public CMyDialog {
public:
    static constexpr unsigned kTemplateId = 351;
    enum { kIdCount = 1019 };

    explicit CDialogRMSChange(wxWindow* parent);

    int m_nCount = 10;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

}  // namespace lumivo
