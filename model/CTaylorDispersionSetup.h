#pragma once
// The values and the rules of the Taylor dispersion set-up, without a window: the coefficients
// beta1 ... beta14 around a centre wavelength, the trust region, D and S at the centre wavelength,
// the fibre presets, group-delay compensation, the values of a grating pair, the clipboard tables of
// D, beta2 and the group delay, and the dispersion files. beta2 and beta3 are the expressions of rows
// 8 and 9 of the attached parameter set; without one they count as 0 and are never written.
// Units as the user sees them: ps^n/m, nm, ps/(nm km), ps/(nm² km).

#include <array>
#include <string>

#include "CDataArrayComplex.h"
#include "CDispersionModel.h"
#include "ValueRange.h"

namespace lumivo {

// What the set-up accepts as its centre wavelength in nm: 0 (the default, no Taylor dispersion) or a
// positive wavelength; the dispersion model takes a negative one for no dispersion at all.
inline constexpr CValueRange kTaylorCentreWavelengthRange = CValueRange::AtLeast(0);

class CNLSEParameter;

class CTaylorDispersionSetup {
public:
    static constexpr int kBeta2Row = 8;
    static constexpr int kBeta3Row = 9;
    static constexpr int kTableRows = 1024;
    static constexpr int kPresetItems = 22;  // "more ..." and the 21 fibres

    // The values of the beta2 and beta3 rows (0 without a parameter set).
    double Beta2() const;
    double Beta3() const;

    // D and S from beta2, beta3 and the centre wavelength; S cut to six decimals.
    void UpdateDispersionSlope();
    // D alone from beta2 (the centre wavelength changed); S stays.
    void UpdateDispersionOnly();
    // S from the D the user typed, as if beta2 were -D λ0² / (2πc); beta2 and D stay.
    void UpdateSlopeFromDispersion();

    // Item 0 clears beta2 ... beta14 and opens the trust region to 0 ... 20000 nm; items 1 ... 21 take
    // that fibre. beta1, the compensation wavelength and the retarded-frame flag never change.
    void ApplyPreset(int item);
    // beta1 such that the group delay vanishes at the compensation wavelength (0 outside the trust
    // region).
    void CompensateGroupDelay();
    // A grating pair's values replace the expansion: beta2 and beta3 as "%g" texts, beta4, zeros above,
    // beta1 = 0, the centre at the grating's wavelength.
    void TakeGratingValues(double wavelengthNm, double beta2, double beta3, double beta4);

    // The Taylor model of the set-up with beta0 = beta1 = 0, trust region in m.
    CDispersionModel BuildModel() const;
    // The wavelength band of the clipboard tables: the trust region, or 250 ... 2500 nm when it is 0 ... 0.
    void TableBand(double& from, double& to) const;
    // The 1024-row table over the band: D and beta2 (withGroupDelay false) or beta2 and the group delay
    // (ps/m). wavelengths receives the row wavelengths in nm.
    CDataArrayComplex BuildTable(bool withGroupDelay, std::array<double, kTableRows>& wavelengths) const;
    // Copies that table as text ("%.16g", tab separated, CR LF; commas for decimalDot false) and
    // confirms it with a message box.
    void CopyTable(bool withGroupDelay, bool decimalDot) const;

    // Writes the archive and the XML file named after the stem of chosenPath (stem + ".dsp" and
    // stem + ".disp-xml"); beta2Text and beta3Text give their leading numbers. A failed write is
    // reported to the user, leaves the old file intact and answers false.
    bool Save(const std::string& chosenPath, const std::string& beta2Text, const std::string& beta3Text) const;
    // Reads the pair named after the stem of chosenPath. A Taylor file restores the centre wavelength,
    // the trust region and beta1 ... beta14 (beta2 and beta3 as "%g" texts into the two texts and, with
    // a parameter set, the rows); a file that is not an archive takes only the coefficients the XML file
    // gives. An unreadable archive is reported and changes nothing (false). D and S are recomputed.
    bool Load(const std::string& chosenPath, std::string& beta2Text, std::string& beta3Text);

    // ---- The set-up's values ----
    CNLSEParameter* m_pParameter = nullptr;  // not owned
    double m_dBeta1 = 0.0;                   // ps/m
    std::array<double, 11> m_dBeta{};        // beta4 ... beta14
    double m_dCenterWavelength = 0.0;        // nm
    double m_dCompensationWavelength = 800.0;
    double m_dTrustFrom = 0.0;  // nm
    double m_dTrustTo = 0.0;    // nm
    int m_bForceRetarded = 0;
    double m_dD = 0.0;  // ps/(nm km)
    double m_dS = 0.0;  // ps/(nm² km)

private:
    void SetBetaText(int row, const std::string& text);
};

}  // namespace lumivo
