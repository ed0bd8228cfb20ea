#pragma once
// The wavelength grid on which "Copy spectrum (wavelength axis)" resamples the spectrum: first and
// last wavelength and the number of points, at least two (one point would have no spacing). The
// document keeps the values; the caller copies them in and, after OK, back.

#include "CMyDialog.h"
#include "ToolDialogSettings.h"

namespace lumivo {

class CDialogCopySpectrum : public CMyDialog {
public:
    static constexpr unsigned kTemplateId = 279;
    enum { kIdStart = 1019, kIdEnd = 1033, kIdPoints = 1181 };

    explicit CDialogCopySpectrum(wxWindow* parent);

    CCopySpectrumSettings m_settings;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

}  // namespace lumivo
