/*
 * Samples dispersion models at evenly spaced wavelengths for drawing and copying.
 * ComputeDispersionCurve asks an element's own model, converts the answers to display units and
 * tracks their range. The photonic-crystal-fibre functions build a model from the geometry texts
 * and the glass instead, and CopyPcfTable hands the result of BuildPcfTable to the clipboard.
 * Nothing is kept between calls.
 */
#include "DispersionCurves.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "CDispersionModel.h"
#include "CNLSEParameter.h"
#include "NumberText.h"

namespace lumivo {

namespace {

constexpr double kTwoPiC = 1883651567.3088531;  // m/s

}  // namespace

const char* DispersionQuantityTitle(DispersionQuantity quantity) {
    switch (quantity) {
        case DispersionQuantity::Beta0:
            return "beta0 (1/m)";
        case DispersionQuantity::Beta1:
            return "beta1 (ps/m)";
        case DispersionQuantity::Beta2:
            return "beta2 (ps^2/m)";
        case DispersionQuantity::D:
            return "D (ps/nm/km)";
        default:
            return "";
    }
}

CDispersionCurve ComputeDispersionCurve(CNLSEParameter& parameter, DispersionQuantity quantity, double fromNm,
                                        double toNm, double fallbackOmega0, int points) {
    CDispersionModel model;
    parameter.GetDispersionModel(model);
    double w0 = model.GetCenterFrequency();
    // The negated comparison also catches NaN, which a plain test for less than DBL_MIN would let
    // through.
    if (!(std::fabs(w0) >= DBL_MIN)) w0 = fallbackOmega0;
    const bool retarded = parameter.NLSE_FORCE_RETARDED_TIME_FRAME != 0;
    // The Taylor model answers in ps/m, the others in s/m.
    const double delayScale = model.type == CDispersionModel::kTaylor ? 1.0 : 1e12;

    CDispersionCurve curve;
    curve.wavelength.resize(points);
    curve.value.resize(points);
    bool any = false;
    for (int i = 0; i < points; ++i) {
        // Dividing by points - 1 samples both ends: 400 to 1000 nm with 4 points gives 400, 600,
        // 800 and 1000. A single point sits at fromNm, which avoids 0 / 0.
        const double lambda = points > 1 ? fromNm + i * (toNm - fromNm) / (points - 1) : fromNm;
        const double w = kTwoPiC / (lambda * 1e-9);
        double y = 0.0;
        switch (quantity) {
            case DispersionQuantity::Beta0:
                y = model.Beta(w, w0, false, retarded);
                break;
            case DispersionQuantity::Beta1:
                y = model.GroupDelay(w, w0) * delayScale;
                break;
            case DispersionQuantity::Beta2:
                y = model.GroupVelocityDispersion(w, w0) * 1e24;
                break;
            case DispersionQuantity::D: {
                const double lambdaM = lambda * 1e-9;
                // Here λ is in m and the model answers in s²/m, so the product is in s/m², and 1
                // ps/(nm km) is 1e-6 of that. At 1550 nm, -2e-26 s²/m gives about 15.7.
                y = -kTwoPiC / (lambdaM * lambdaM) * model.GroupVelocityDispersion(w, w0) * 1e6;
                break;
            }
            default:
                break;
        }
        curve.wavelength[i] = lambda;
        curve.value[i] = y;
        // A non-finite value stays in the curve but out of the range. The first finite value sets
        // both limits, so their initial 0 does not widen them: 5, NaN, 7 gives 5 to 7.
        if (std::isfinite(y)) {
            curve.minimum = any ? std::min(curve.minimum, y) : y;
            curve.maximum = any ? std::max(curve.maximum, y) : y;
            any = true;
        }
    }
    return curve;
}

CDataArrayComplex BuildPcfTable(PcfTable kind, const std::string& holeText, const std::string& pitchText,
                                const CSellmeierCoefficients& glass, std::vector<double>& wavelengths) {
    CDispersionModel model;
    const double pitch = ParseDoubleC(pitchText);
    model.SetPcfParameters(ParseDoubleC(holeText), pitch, glass.a, glass.b1, glass.b2, glass.b3, glass.c1,
                           glass.c2, glass.c3);
    CDataArrayComplex table(kPcfTableRows);
    table.Clear();
    wavelengths.resize(kPcfTableRows);
    for (int i = 0; i < kPcfTableRows; ++i) {
        // The factor runs from 0.1 to 0.1 + 1.9 = 2.0, so a pitch of 2 µm covers 0.2 to 4 µm.
        const double lambda = pitch * (0.1 + i * 1.9 / (kPcfTableRows - 1));
        wavelengths[i] = lambda;
        switch (kind) {
            case PcfTable::Dispersion:
                table.SetReal(i, model.PcfDispersionParameter(lambda));
                break;
            case PcfTable::VW:
                table.SetReal(i, model.PcfVParameter(lambda));
                table.SetImag(i, model.PcfWParameter(lambda));
                break;
            case PcfTable::EffectiveIndex:
                table.SetReal(i, model.PcfEffectiveIndex(lambda));
                break;
        }
    }
    // A negative pitch makes the wavelengths descend, so the limits are searched for, not taken
    // from the first and last row.
    const auto [low, high] = std::minmax_element(wavelengths.begin(), wavelengths.end());
    table.sample_axis.Set(kPcfTableRows, *low, *high, "", "", 0, 2, 0.0, 0.0, 0);
    return table;
}

void CopyPcfTable(PcfTable kind, const std::string& holeText, const std::string& pitchText,
                  const CSellmeierCoefficients& glass, bool decimalDot) {
    std::vector<double> wavelengths;
    CDataArrayComplex table = BuildPcfTable(kind, holeText, pitchText, glass, wavelengths);
    const char* title = kind == PcfTable::Dispersion ? "lambda (um), D (ps/nm/km)"
                        : kind == PcfTable::VW       ? "lambda (um), V, W"
                                                     : "lambda (um), n_eff";
    table.CopyToClipboard(3, false, false, 0, kPcfTableRows - 1, true, true, decimalDot, true, kind == PcfTable::VW,
                          title, false, wavelengths.data(), kPcfTableRows);
}

// A hole of 1.2 and a pitch of 2.0 give 0.6. A pitch text without a leading number counts as 0 and
// also answers 0.
double PcfHoleRatio(const std::string& holeText, const std::string& pitchText) {
    const double pitch = ParseDoubleC(pitchText);
    return pitch != 0.0 ? ParseDoubleC(holeText) / pitch : 0.0;
}

}  // namespace lumivo
