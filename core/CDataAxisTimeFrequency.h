#pragma once
// The sample axis of a field: n equidistant samples presented as time, absolute frequency,
// wavelength or sample index, with one saved set of display settings per mode.
// Time t_i = (i − n/2)·dt with dt = T/(n − 1); frequency f_i = f0 + (i − n/2)/(n·dt); wavelength c/f_i.

#include <cmath>

#include "CAxisOptions.h"
#include "CDataAxis.h"

namespace lumivo {

class CArchive;

// The most samples a field may have: sixteen times the largest grid the pulse dialog offers. A field
// of this size takes 256 MiB, and a run keeps some twenty copies. Files and parameters asking for
// more are refused.
inline constexpr int kMaxFieldSamples = 1 << 24;
// Axis exponents beyond this lie outside any double; decimals beyond it are never chosen.
inline constexpr int kMaxAxisPow = 400;

class CDataAxisTimeFrequency : public CDataAxis {
public:
    enum Mode { modeTime = 0, modeFrequency = 1, modeWavelength = 2, modeIndex = 3 };

    CDataAxisTimeFrequency();
    CDataAxisTimeFrequency(const CDataAxisTimeFrequency& other) = default;
    ~CDataAxisTimeFrequency() override = default;

    // Takes the source's range and windows but keeps its own mode number, bIgnorePow and options[3].
    CDataAxisTimeFrequency& operator=(const CDataAxisTimeFrequency& other);

    // Window and step operations; none changes the displayed range until the next mode switch.
    double SetTimeWindow(int n, double T, double f0);
    void SetFrequencyWindow(int n, double F, double f0);
    void SetFrequencyNull(double f0) { FrequencyNull = f0; }
    double GetFrequencyNull() const { return FrequencyNull; }
    double GetCenterWavelength() const;
    double GetTimeStep() const;
    double GetFrequencyStep() const;
    double GetFrequencyMin(bool absolute) const;
    double GetFrequencyMax(bool absolute) const;

    // Mode switches: compute the range of the mode and apply its saved display settings.
    void SwitchToTime();
    void SwitchToFrequency();
    void SwitchToWavelength();
    void SwitchToIndex();
    void SaveOptions(int k);
    void LoadOptions(int k);
    void SetFrequencyOptions(double minorTicks, double majorTicks, int pow, int reverse,
                             const std::string& title, const std::string& unit);

    // In wavelength mode: c/f_i of the exact grid frequency (the wavelength grid is not linear).
    double GetValue(int i) override;
    // Sample number of a physical value of the current mode; not limited to 0..n − 1.
    int GetIndex(double x, bool round);
    // Wavelength of the grid sample nearest to lambda (limited to the grid).
    double SnapWavelength(double lambda);

    // Whether every count, exponent, decimal and mode lies where the program itself puts it: 0 to
    // kMaxFieldSamples samples, exponents and decimals within kMaxAxisPow, modes 0 to 3. Axes read from
    // files must pass, or later arithmetic on them could overflow.
    bool HasWritableValues() const;

    // The binary archive form of the axis (older project and propagation files). Load throws
    // CArchiveException(badSchema), leaving the axis as it was, for values HasWritableValues refuses.
    void Store(CArchive& ar) const;
    void Load(CArchive& ar);

    CAxisOptions options[4];
    double time_intervall = 1.0;
    double freq_intervall = 1.0;
    double FrequencyNull = 0.0;
    int current_option = modeTime;

private:
    void ApplyMode(int k, double min, double max, bool ignorePow);
    double WavelengthOfFrequencyAtIndex(int i);
};

// Calls visit(k, value) for the samples k = 0 .. n − 1 with the values GetValue gives, by the same
// arithmetic; outside wavelength mode the power of ten and the divisor are taken once instead of per
// sample. The wavelength axis goes through GetValue (every value switches the mode twice).
template <typename Visit>
void ForEachAxisValue(CDataAxisTimeFrequency& axis, int n, Visit visit) {
    if (axis.current_option == CDataAxisTimeFrequency::modeWavelength) {
        for (int k = 0; k < n; ++k) visit(k, axis.GetValue(k));
        return;
    }
    const double scale = std::pow(10.0, axis.pow);
    const double span = axis.dMax - axis.dMin;
    const double divisor = static_cast<double>(axis.datapoints - 1);
    const double offset = axis.dMin;
    for (int k = 0; k < n; ++k) visit(k, scale * (span * k / divisor + offset));
}

}  // namespace lumivo
