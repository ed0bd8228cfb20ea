#pragma once
// The pulse-injection element: a pulse of a chosen shape (or from a file) added to the current field
// with a transmission and a phase, its duration, shift, wavelength, chirp and energy varied by the
// given deviations. The expressions are stored whichever button ends the dialog; the shape is taken
// only by OK.

#include <array>
#include <string>

#include "CMyDialog.h"

class wxChoice;

namespace lumivo {

class CParserEdit;

class CDialogPulseInjection : public CMyDialog {
public:
    static constexpr unsigned kTemplateId = 358;
    enum { kIdShape = 1004, kIdFileName = 1516, kIdChooseFile = 1517, kIdDuration = 1007, kIdShift = 1008,
           kIdWavelength = 1010, kIdChirp = 1251, kIdEnergy = 1055, kIdDurationSigma = 1012, kIdShiftSigma = 1031,
           kIdWavelengthSigma = 1016, kIdChirpSigma = 1290, kIdEnergySigma = 1302, kIdTransmission = 2017,
           kIdPhase = 1804, kIdZeroDeviations = 1328 };
    // The list item that reads the pulse from a file.
    static constexpr int kShapeFromFile = 7;

    explicit CDialogPulseInjection(wxWindow* parent);

    // The typed settings between the set and the dialog: in before the run, back after OK.
    void LoadSettings(const CNLSEParameter& parameter);
    void StoreSettings(CNLSEParameter& parameter) const;

    // Copied by the opener: NLSE_PI_PULSE_SHAPE, the five deviations (duration ps, shift ps,
    // wavelength nm, chirp fs², energy J) and NLSE_PULSE_INJECT_PULSE_FILENAME.
    int m_nShape = 0;
    std::array<double, 5> m_dDeviations{};
    std::string m_strFileName;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    wxChoice* m_shape = nullptr;
    // In exchange order: transmission, phase, duration, shift, wavelength, chirp, energy.
    std::array<CParserEdit*, 7> m_edits{};
};

}  // namespace lumivo
