#pragma once
// What the dispersion windows draw and copy: the curve of an element's dispersion over wavelength,
// and the tables of a photonic crystal fibre over a band that scales with its pitch.

#include <string>
#include <vector>

#include "CDataArrayComplex.h"

namespace lumivo {

class CNLSEParameter;

// The quantity of a dispersion curve.
enum class DispersionQuantity { None, Beta0, Beta1, Beta2, D };

struct CDispersionCurve {
    std::vector<double> wavelength;  // nm
    std::vector<double> value;
    double minimum = 0.0;  // of the finite values; 0 ... 0 when there are none
    double maximum = 0.0;
};

// The vertical-axis title of a quantity ("D (ps/nm/km)"); empty for None.
const char* DispersionQuantityTitle(DispersionQuantity quantity);

// The element's dispersion (`CNLSEParameter::GetDispersionModel`) at `points` wavelengths from
// fromNm to toNm, ends included: beta0 in 1/m (without the trust region, relative to the tangent
// at the centre with the retarded frame), beta1 in ps/m, beta2 in ps²/m, D in ps/(nm km). The centre
// frequency is the model's, or fallbackOmega0 (rad/s) when the model has none.
CDispersionCurve ComputeDispersionCurve(CNLSEParameter& parameter, DispersionQuantity quantity, double fromNm,
                                        double toNm, double fallbackOmega0, int points = 1000);

// The tables of the photonic-crystal-fibre set-up.
enum class PcfTable { Dispersion, VW, EffectiveIndex };

// The fibre's Sellmeier glass, C in µm².
struct CSellmeierCoefficients {
    double a = 0.0, b1 = 0.0, b2 = 0.0, b3 = 0.0, c1 = 0.0, c2 = 0.0, c3 = 0.0;
};

inline constexpr int kPcfTableRows = 1000;

// The table at kPcfTableRows wavelengths from pitch/10 to 2 pitch (µm) into wavelengths: D in
// ps/(nm km), or V and W, or the effective index, in the real (and imaginary) parts. The geometry
// is the leading number of each text (0 when a text does not begin with one).
CDataArrayComplex BuildPcfTable(PcfTable kind, const std::string& holeText, const std::string& pitchText,
                                const CSellmeierCoefficients& glass, std::vector<double>& wavelengths);
// Copies that table as text with its title and confirms it with a message box.
void CopyPcfTable(PcfTable kind, const std::string& holeText, const std::string& pitchText,
                  const CSellmeierCoefficients& glass, bool decimalDot);
// Hole diameter over pitch from the leading numbers of the texts; 0 when the pitch is 0.
double PcfHoleRatio(const std::string& holeText, const std::string& pitchText);

}  // namespace lumivo
