#pragma once
// The spectral gain profile of a fibre element: one or two peaks of chosen shape, centre and width,
// or a gain file instead, and the energy saturation of the gain. Its settings are copied in by the
// opener and back only after OK; the profile can be copied to the clipboard.

#include <string>

#include "CMyDialog.h"

namespace lumivo {

class CDialogGain : public CMyDialog {
public:
    static constexpr unsigned kTemplateId = 154;
    enum { kIdCenter1 = 1218, kIdWidth1 = 1216, kIdShape1 = 1211, kIdCenter2 = 1221, kIdWidth2 = 1224,
           kIdShape2 = 1215, kIdRatio = 1019, kIdSaturable = 2015, kIdSaturationEnergy = 2013, kIdPicture = 2071,
           kIdUseFile = 1780, kIdFileName = 1783, kIdChooseFile = 1449, kIdCopyShape = 1328 };

    explicit CDialogGain(wxWindow* parent);

    // The eleven settings between the set and the dialog: in before the run, back after OK.
    void LoadSettings(const CNLSEParameter& parameter);
    void StoreSettings(CNLSEParameter& parameter) const;

    double m_dWidth1 = 0.0;   // nm
    double m_dCenter1 = 0.0;  // nm
    double m_dCenter2 = 0.0;
    double m_dWidth2 = 0.0;
    double m_dRatio = 0.0;
    int m_nShape1 = 0;
    int m_nShape2 = 0;
    int m_nUseFile = 0;
    std::string m_strGainFile;
    std::string m_strSaturationEnergy = "0";  // expression of row 12 (J)
    int m_nSaturable = 0;

    // The set whose gain (row 11) scales the copied profile; the dialog edits nothing in it.
    CNLSEParameter* m_pGainParameter = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void CopyShape();
};

}  // namespace lumivo
