#pragma once
// The z-dependence element: the two parameter files between which the element is interpolated along
// its length, copied back by the opener after OK.

#include <string>

#include "CMyDialog.h"

namespace lumivo {

class CDialogZDependence : public CMyDialog {
public:
    static constexpr unsigned kTemplateId = 389;
    enum { kIdFile1 = 1418, kIdFile2 = 1419, kIdChoose1 = 1420, kIdChoose2 = 1915 };

    explicit CDialogZDependence(wxWindow* parent);

    std::string m_strFile1;  // NLSE_Z_DEPENDENCE_FILE1
    std::string m_strFile2;  // NLSE_Z_DEPENDENCE_FILE2

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

}  // namespace lumivo
