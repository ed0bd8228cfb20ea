#pragma once
// Computes the single-pass dispersion of a parallel grating pair per metre of separation from the
// wavelength, diffraction order, angle of incidence and grating period. Callers copy the document's
// grating settings (the first five values of m_grating) in, and on OK back, and take the results.

#include "CMyDialog.h"
#include "GratingPairDispersion.h"

namespace lumivo {

struct CGratingCompressorSettings;

class CDialogGratingCompressorDispersion : public CMyDialog {
public:
    static constexpr unsigned kTemplateId = 230;
    enum {
        kIdWavelength = 1010,
        kIdOrder = 1460,
        kIdIncidence = 1191,
        kIdGrooveFrequency = 1462,
        kIdPeriod = 1465,
        kIdBeta2 = 1301,
        kIdBeta3 = 1411,
        kIdBeta4 = 1428,
        kIdDiffraction = 1019,
        kIdLittrow = 1397,
        kIdPicture = 313,
    };

    explicit CDialogGratingCompressorDispersion(wxWindow* parent);

    // The angle of diffraction and beta2 ... beta4 from the inputs.
    void Calculate();
    // The five inputs from and to the document's grating settings; taking them calculates.
    void TakeSettings(const CGratingCompressorSettings& settings);
    void StoreSettings(CGratingCompressorSettings& settings) const;

    CGratingPairDispersion m_grating;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Refuses when there is no diffracted beam: its numbers are not numbers.
    void OnOK() override;

private:
    // Reads the fields, applies the change and shows the results.
    void Recalculate(void (CGratingPairDispersion::*change)());

    bool m_bExchanging = false;
};

}  // namespace lumivo
