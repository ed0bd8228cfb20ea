/*
 * Keeps a Taylor expansion of fibre dispersion consistent while its inputs change, and turns it
 * into a CDispersionModel for tables, group-delay compensation and files. beta2 and beta3 live as
 * expressions in the attached parameter set; the other orders, the centre wavelength and the trust
 * region are plain members. Methods that replace the expansion write these inputs first and call
 * UpdateDispersionSlope last, because D and S are derived from what the rows and the centre hold
 * at that moment.
 */
#include "CTaylorDispersionSetup.h"

#include <cmath>

#include "CFilePath.h"
#include "CNLSEParameter.h"
#include "CommonUtilities.h"
#include "DispersionPresets.h"
#include "NumberText.h"
#include "UiServices.h"

namespace lumivo {

namespace {

constexpr double kTwoPiC = 1883651567.3088531;           // 2πc in m/s
constexpr double kTwoPiCForD = 1883651567.3088527;       // the same, as D has always been computed
// The slope is S = dD/dλ = 2 β2 ω0³ / (2πc)² + β3 ω0⁴ / (2πc)². One ps/(nm² km) is 1e3 s/m³, so
// the 1e-24 of ps² becomes 1e-27 and the 1e-36 of ps³ becomes 1e-39.
constexpr double kSlopeBeta2 = 5.636751032953306e-46;    // 2e-27 / (2πc)²
constexpr double kSlopeBeta3 = 2.818375516476653e-58;    // 1e-39 / (2πc)²
constexpr double kSlopeFromD = -1.4962297515050662e-55;  // -1e-27 / (2πc)³

double OmegaOfNm(double lambdaNm) { return kTwoPiC / (lambdaNm * 1e-9); }

// Non-finite numbers would show as text that the number fields refuse, which blocks OK: a centre
// wavelength of 0 gives D = S = 0 instead.
double FiniteOrZero(double x) { return std::isfinite(x) ? x : 0.0; }

double CutSlope(double s) {
    s = FiniteOrZero(s);
    TruncateToSignificantDigits(s, 6);
    return s;
}

}  // namespace

double CTaylorDispersionSetup::Beta2() const { return m_pParameter ? m_pParameter->GetValue(kBeta2Row) : 0.0; }

double CTaylorDispersionSetup::Beta3() const { return m_pParameter ? m_pParameter->GetValue(kBeta3Row) : 0.0; }

void CTaylorDispersionSetup::UpdateDispersionSlope() {
    const double beta2 = Beta2();
    const double beta3 = Beta3();
    const double lambda0 = m_dCenterWavelength;
    // With beta2 in ps²/m and λ0 in nm the powers of ten cancel, so D needs no further factor. For
    // λ0 = 1000 nm, beta2 = 0.02 and beta3 = 0, D is about -37.673 and S is 0.075346.
    m_dD = FiniteOrZero(-kTwoPiCForD * beta2 / (lambda0 * lambda0));
    const double w0 = OmegaOfNm(lambda0);
    m_dS = CutSlope(beta2 * w0 * w0 * w0 * kSlopeBeta2 + beta3 * w0 * w0 * w0 * w0 * kSlopeBeta3);
}

void CTaylorDispersionSetup::UpdateDispersionOnly() {
    const double lambda0 = m_dCenterWavelength;
    m_dD = FiniteOrZero(-kTwoPiCForD * Beta2() / (lambda0 * lambda0));
}

// Puts the beta2 that belongs to the typed D into the slope formula. Calling UpdateDispersionSlope
// instead would overwrite that D from the beta2 row.
void CTaylorDispersionSetup::UpdateSlopeFromDispersion() {
    const double lambda0 = m_dCenterWavelength;
    const double w0 = OmegaOfNm(lambda0);
    m_dS = CutSlope(lambda0 * lambda0 * m_dD * 2.0 * w0 * w0 * w0 * kSlopeFromD +
                    Beta3() * w0 * w0 * w0 * w0 * kSlopeBeta3);
}

void CTaylorDispersionSetup::SetBetaText(int row, const std::string& text) {
    if (m_pParameter) m_pParameter->SetExpression(row, text);
}

// Clears first and fills afterwards, so an item outside the preset list ends in the same cleared
// state as item 0.
void CTaylorDispersionSetup::ApplyPreset(int item) {
    SetBetaText(kBeta2Row, "0");
    SetBetaText(kBeta3Row, "0");
    m_dBeta.fill(0.0);
    m_dTrustFrom = 0.0;
    m_dTrustTo = 20000.0;
    const auto presets = FiberPresets();
    if (item >= 1 && item <= static_cast<int>(presets.size())) {
        const CFiberPreset& preset = presets[item - 1];
        // NaN marks a preset without a centre of its own; the present centre wavelength then
        // stays.
        if (!std::isnan(preset.centreWavelength)) m_dCenterWavelength = preset.centreWavelength;
        SetBetaText(kBeta2Row, preset.beta2);
        SetBetaText(kBeta3Row, preset.beta3);
        m_dBeta = preset.higher;
        m_dTrustFrom = preset.trustFrom;
        m_dTrustTo = preset.trustTo;
    }
    UpdateDispersionSlope();
}

CDispersionModel CTaylorDispersionSetup::BuildModel() const {
    std::array<double, CDispersionModel::kTaylorOrders> coefficients{};
    coefficients[2] = Beta2();
    coefficients[3] = Beta3();
    // The array index is the order: m_dBeta[0] goes to coefficients[4] and m_dBeta[10] to
    // coefficients[14].
    for (size_t k = 0; k < m_dBeta.size(); ++k) coefficients[4 + k] = m_dBeta[k];
    CDispersionModel model;
    model.SetTaylorCoefficients(m_dCenterWavelength * 1e-9, m_dTrustFrom * 1e-9, m_dTrustTo * 1e-9, coefficients);
    return model;
}

// BuildModel leaves beta1 out, so the delay comes from the other orders alone and a second call
// gives the same result instead of undoing the first. A delay of 0 is handled apart because its
// negation would be -0.0.
void CTaylorDispersionSetup::CompensateGroupDelay() {
    CDispersionModel model = BuildModel();
    const double delay = model.GroupDelay(OmegaOfNm(m_dCompensationWavelength), model.GetCenterFrequency());
    m_dBeta1 = delay == 0.0 ? 0.0 : -delay;
}

// The rows receive six significant digits and UpdateDispersionSlope reads them back, so D and S
// follow the rounded texts, not the arguments: -0.0123456789 becomes -0.0123457. The trust region
// stays as it was.
void CTaylorDispersionSetup::TakeGratingValues(double wavelengthNm, double beta2, double beta3, double beta4) {
    SetBetaText(kBeta2Row, FormatC("%g", beta2));
    SetBetaText(kBeta3Row, FormatC("%g", beta3));
    m_dBeta1 = 0.0;
    m_dBeta.fill(0.0);
    m_dBeta[0] = beta4;
    m_dCenterWavelength = wavelengthNm;
    UpdateDispersionSlope();
}

void CTaylorDispersionSetup::TableBand(double& from, double& to) const {
    from = m_dTrustFrom;
    to = m_dTrustTo;
    if (from == 0.0 && to == 0.0) {
        from = 250.0;
        to = 2500.0;
    }
}

CDataArrayComplex CTaylorDispersionSetup::BuildTable(bool withGroupDelay,
                                                     std::array<double, kTableRows>& wavelengths) const {
    double from = 0.0, to = 0.0;
    TableBand(from, to);
    CDataArrayComplex table(kTableRows);
    table.Clear();
    table.sample_axis.Set(kTableRows, from, to, "Wavelength (nm)", "m", 0, 2, 0.0, 0.0, 0);

    CDispersionModel model = BuildModel();
    const double w0 = model.GetCenterFrequency();
    for (int i = 0; i < kTableRows; ++i) {
        // Dividing by kTableRows - 1 puts both ends of the band in the table: 250 to 2500 nm gives
        // a step of 2250 / 1023, about 2.2 nm.
        const double lambda = from + (to - from) * i / (kTableRows - 1);
        wavelengths[i] = lambda;
        const double w = OmegaOfNm(lambda);
        const double beta2 = model.GroupVelocityDispersion(w, w0) * 1e24;  // ps²/m
        if (withGroupDelay) {
            table.SetReal(i, beta2);
            table.SetImag(i, model.GroupDelay(w, w0));
        } else {
            table.SetReal(i, -kTwoPiC / (lambda * lambda) * beta2);
            table.SetImag(i, beta2);
        }
    }
    return table;
}

void CTaylorDispersionSetup::CopyTable(bool withGroupDelay, bool decimalDot) const {
    std::array<double, kTableRows> wavelengths{};
    CDataArrayComplex table = BuildTable(withGroupDelay, wavelengths);
    // The titles name the columns as BuildTable fills them: wavelength, real part, imaginary part.
    const char* title = withGroupDelay ? "wavelength, beta2, group delay" : "wavelength, D, beta2";
    table.CopyToClipboard(3, false, false, 0, kTableRows - 1, true, true, decimalDot, true, true, title, false,
                          wavelengths.data(), kTableRows);
}

bool CTaylorDispersionSetup::Save(const std::string& chosenPath, const std::string& beta2Text,
                                  const std::string& beta3Text) const {
    std::array<double, CDispersionModel::kTaylorOrders> coefficients{};
    // Unlike BuildModel, the files keep beta1, so that Load can restore the compensation.
    coefficients[1] = m_dBeta1;
    coefficients[2] = ParseDoubleC(beta2Text);
    coefficients[3] = ParseDoubleC(beta3Text);
    for (size_t k = 0; k < m_dBeta.size(); ++k) coefficients[4 + k] = m_dBeta[k];
    CDispersionModel model;
    // The dispersion files keep the trust region in nm.
    model.SetTaylorCoefficients(m_dCenterWavelength * 1e-9, m_dTrustFrom, m_dTrustTo, coefficients);

    const std::string stem = CFilePath(chosenPath).GetPathWithoutExtension();
    const std::string archivePath = stem + ".dsp";
    const std::string xmlPath = stem + ".disp-xml";
    // The archive is committed before the XML file is tried, so a failure of the second leaves the
    // new archive in place.
    if (model.WriteDspFile(archivePath) != 0) {
        Ui().MessageBox("Could not write the dispersion file " + archivePath + ".", "Lumivo", kMbOk | kMbIconError);
        return false;
    }
    if (model.WriteDispXml(xmlPath) != 0) {
        Ui().MessageBox("Could not write the dispersion file " + xmlPath + ".", "Lumivo", kMbOk | kMbIconError);
        return false;
    }
    return true;
}

bool CTaylorDispersionSetup::Load(const std::string& chosenPath, std::string& beta2Text, std::string& beta3Text) {
    const std::string stem = CFilePath(chosenPath).GetPathWithoutExtension();
    const std::string archivePath = stem + ".dsp";
    CDispersionModel model;
    const int archiveResult = model.ReadDspFile(archivePath);
    // These two results end the load before a member is touched. A wrong tag, which ReadDspFile
    // has already reported, goes on to the XML file instead.
    if (archiveResult == CDispersionModel::kDspCannotOpen || archiveResult == CDispersionModel::kDspTruncated) {
        Ui().MessageBox("Could not read the dispersion file " + archivePath + ".", "Lumivo", kMbOk | kMbIconError);
        return false;
    }
    std::array<bool, CDispersionModel::kTaylorOrders> given{};
    // Reads into the same model after the archive, so a coefficient given here replaces the
    // archive's value before the branches below take it.
    const int xmlResult = model.ReadDispXml(stem + ".disp-xml", &given);

    const auto takeBeta23 = [&](int order, std::string& text) {
        text = FormatC("%g", model.beta[order]);
        SetBetaText(order == 2 ? kBeta2Row : kBeta3Row, text);
    };
    if (archiveResult == 0) {
        if (model.type == CDispersionModel::kTaylor) {
            takeBeta23(2, beta2Text);
            takeBeta23(3, beta3Text);
            m_dTrustFrom = model.lambda_min;
            m_dTrustTo = model.lambda_max;
            // A file saved with no centre wavelength has no centre frequency either.
            m_dCenterWavelength = model.omega_c > 0.0 ? kTwoPiC / model.omega_c * 1e9 : 0.0;
            m_dBeta1 = model.beta[1];
            for (size_t k = 0; k < m_dBeta.size(); ++k) m_dBeta[k] = model.beta[4 + k];
        }
    } else if (xmlResult == 0) {
        // No archive: the XML file gives coefficients only, never the centre or the trust region.
        if (given[1]) m_dBeta1 = model.beta[1];
        if (given[2]) takeBeta23(2, beta2Text);
        if (given[3]) takeBeta23(3, beta3Text);
        for (size_t k = 0; k < m_dBeta.size(); ++k)
            if (given[4 + k]) m_dBeta[k] = model.beta[4 + k];
    }
    UpdateDispersionSlope();
    return archiveResult == 0 || xmlResult == 0;
}

}  // namespace lumivo
