#pragma once
// The Taylor-series dispersion of an element: beta1 ... beta14 around a centre wavelength, the trust
// region and the retarded-frame flag, with D and S at the centre, fibre presets, group-delay
// compensation, the values of a grating pair, clipboard tables and dispersion files. beta2 and beta3
// are expression edits on rows 8 and 9 of the parameter set (evaluated with the document's parser); the caller copies the other values into
// m_setup before and out of it afterwards, whatever the dialog returns.

#include "CMyDialog.h"
#include "CTaylorDispersionSetup.h"

namespace lumivo {

class CDialogGratingCompressorDispersion;
class CParserEdit;

class CDialogDispersion : public CMyDialog {
public:
    static constexpr unsigned kTemplateId = 108;
    enum {
        kIdBeta1 = 1530,
        kIdBeta2 = 1301,
        kIdBeta3 = 1411,
        kIdCenterWavelength = 1148,
        kIdCompensationWavelength = 1511,
        kIdTrustFrom = 1181,
        kIdTrustTo = 1033,
        kIdRetarded = 2023,
        kIdD = 1245,
        kIdS = 1196,
        kIdPresets = 1101,
        kIdCompensate = 2046,
        kIdGratingCompressor = 1334,
        kIdCopyDispersion = 1450,
        kIdCopyGroupDelay = 1182,
        kIdSave = 1472,
        kIdLoad = 1473,
    };
    // beta4 ... beta14 in this order.
    static constexpr int kIdHigherBeta[11] = {1428, 1434, 1067, 1322, 1316, 1438, 1442, 1097, 1446, 1448, 1100};

    explicit CDialogDispersion(wxWindow* parent);

    // D and S at the centre from beta2 and beta3.
    void UpdateDispersionSlope();
    // Takes fibre `item` of the preset list (0: "more ...").
    void ApplyPreset(int item);
    // beta1 such that the group delay vanishes at the compensation wavelength.
    void CompensateGroupDelay();
    // The clipboard tables over the trust region: D and beta2, or beta2 and the group delay.
    void CopyDispersion();
    void CopyGroupDelay();
    // Shows the grating-pair dialog on the document's grating settings and, on OK, takes its values;
    // nothing without a document.
    void OnGratingCompressor();
    // The dispersion files: Save writes stem.dsp and stem.disp-xml, Load reads them.
    void OnSave();
    void OnLoad();

    CTaylorDispersionSetup m_setup;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    // Runs the grating-pair dialog modally; a seam for tests.
    virtual int RunGratingDialog(CDialogGratingCompressorDispersion& dialog);

private:
    // Reads the fields, runs the change on the set-up, shows the fields.
    template <typename Change>
    void Exchange(Change change);
    std::string EditText(CParserEdit* edit) const;

    CParserEdit* m_editBeta2 = nullptr;
    CParserEdit* m_editBeta3 = nullptr;
    bool m_bExchanging = false;
};

}  // namespace lumivo
