#pragma once
// "Matrix Properties": how a propagation file is copied to the clipboard as a text matrix: the grid
// (wavelengths, frequencies or times, with its number of columns), the number of rows, intensity or
// phase, normalisation and the separator.

#include "CMyDialog.h"
#include "PropagationMatrixExport.h"

namespace lumivo {

class CDialogMatrixProperties : public CMyDialog {
public:
    static constexpr unsigned kTemplateId = 219;
    enum {
        kIdWavelengthFrom = 1026,
        kIdWavelengthTo = 1454,
        kIdColumns = 1189,
        kIdRows = 1204,
        kIdNormalize = 1117,
        kIdSpectrumNm = 1119,
        kIdSpectrumTHz = 1466,
        kIdPulse = 1120,
        kIdTimeFrom = 1131,
        kIdTimeTo = 1068,
        kIdFrequencyFrom = 1035,
        kIdFrequencyTo = 1457,
        kIdCopyIntensity = 1968,
        kIdCopyPhase = 1973,
        kIdComma = 1499,
        kIdGroupNm = 1121,
        kIdGroupTHz = 1476,
        kIdGroupPulse = 1126,
    };

    explicit CDialogMatrixProperties(wxWindow* parent);

    // Checks the radio button of kind, enables the group, labels and edits of that kind and disables
    // those of the other two.
    void SetAxisKind(int kind);

    CMatrixProperties m_values;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

}  // namespace lumivo
