#pragma once
// The polarisation element: a Jones matrix acting on the first and second field, turned by a rotation
// angle, with the presets of polarisers and wave plates. The nine numbers are copied in by the opener
// and back only after OK.

#include <array>

#include "CMyDialog.h"

namespace lumivo {

class CDialogPolarizationManipulation : public CMyDialog {
public:
    static constexpr unsigned kTemplateId = 386;
    enum { kId11Re = 1885, kId11Im = 1889, kId21Re = 1892, kId21Im = 1895, kId12Re = 1897, kId12Im = 1899,
           kId22Re = 1901, kId22Im = 1903, kIdRotation = 1906, kIdXPolarizer = 1328, kIdYPolarizer = 1399,
           kIdHalfWave = 1449, kIdQuarterWave = 1187, kIdBirefringentSet = 1186 };
    // Indices of m_dValues, in the order of the set's fields.
    enum { k11Re, k11Im, k12Re, k12Im, k21Re, k21Im, k22Re, k22Im, kRotation };

    explicit CDialogPolarizationManipulation(wxWindow* parent);

    // The nine numbers between the set and the dialog: in before the run, back after OK.
    void LoadSettings(const CNLSEParameter& parameter);
    void StoreSettings(CNLSEParameter& parameter) const;

    // NLSE_POL_11R, _11I, _12R, _12I, _21R, _21I, _22R, _22I, and the rotation angle in degrees.
    std::array<double, 9> m_dValues{};

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

}  // namespace lumivo
