#pragma once
// The custom spectral filter element: a file of wavelength (nm), intensity multiplier and additional
// phase, chosen here and copied back by the opener after OK.

#include <string>

#include "CMyDialog.h"

namespace lumivo {

class CDialogCustomFilter : public CMyDialog {
public:
    static constexpr unsigned kTemplateId = 124;
    enum { kIdFileName = 1019, kIdChooseFile = 1328 };

    explicit CDialogCustomFilter(wxWindow* parent);

    std::string m_strFileName;  // NLSE_CUSTOM_FILTER_FILENAME

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

}  // namespace lumivo
