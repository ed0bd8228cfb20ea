#include "FormulaFunctions.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <mutex>

#include "CDataArrayComplex.h"
#include "CMeasuredValueTable.h"
#include "MeasuredRows.h"
#include "ProgressStateMutex.h"
#include "RandomNumbers.h"
#include "RecordedSeries.h"
#include "SafeConvert.h"

namespace lumivo {

CDataArrayComplex* FormulaSpectrum = nullptr;
CMeasuredValueTable* FormulaMeasuredValues = nullptr;
std::atomic<int> CurrentSeriesIndex{-1};

void SetFormulaSpectrum(CDataArrayComplex* spectrum) {
    std::lock_guard lock(GetProgressStateMutex());
    FormulaSpectrum = spectrum;
}

void SetFormulaMeasuredValues(CMeasuredValueTable* table) {
    std::lock_guard lock(GetProgressStateMutex());
    FormulaMeasuredValues = table;
}

void ForgetFormulaSpectrum(const CDataArrayComplex* spectrum) {
    if (!spectrum) return;
    std::lock_guard lock(GetProgressStateMutex());
    if (FormulaSpectrum == spectrum) FormulaSpectrum = nullptr;
}

void ForgetFormulaMeasuredValues(const CMeasuredValueTable* table) {
    if (!table) return;
    std::lock_guard lock(GetProgressStateMutex());
    if (FormulaMeasuredValues == table) FormulaMeasuredValues = nullptr;
}

namespace formula {

namespace {

// The row a measured-value id names, exactly as a table looks it up; -1 for anything else.
int RowOf(const char* var) {
    static const CMeasuredValueTable ids;  // only its fixed ids are read
    return var ? ids.FindId(var) : -1;
}

// The count the plain statistics run over: they leave the last sample of the inversion and heat-load
// rows out.
int StatisticsCount(int row, const CValueSeries& s) {
    return (row == kInversion || row == kHeatLoad) ? s.count - 1 : s.count;
}

// A numeric argument used as an index or a sample number: truncated toward zero; a value that is not
// a number or lies outside the 32-bit range counts as the lowest int, and so as negative (an upper
// bound of 1e12 therefore does not mean "to the end").
int IndexArgument(double x) {
    if (!(x > -2147483649.0 && x < 2147483648.0)) return INT_MIN;
    return SaturatingToInt(x);
}

// Runs f(row, series) under the mutex, since the worker stores samples while the UI thread evaluates
// and the series may be re-sized between runs; a var that names no row gives 0.
template <typename F>
double WithSeries(const char* var, F f) {
    const int row = RowOf(var);
    if (row < 0) return 0.0;
    std::lock_guard lock(GetProgressStateMutex());
    return f(row, RecordedSeries[row]);
}

// A sample that is not a number never replaces m, so a first sample that is not one stays.
double Extreme(const CValueSeries& s, int first, int last, double m, bool largest) {
    for (int i = first; i <= last; ++i) {
        const double x = s.data[i];
        if (largest ? x > m : x < m) m = x;
    }
    return m;
}

double MomentOf(const CValueSeries& s, int n, double p) {
    if (n <= 0) return 0.0;
    double sum = 0.0;
    for (int i = 0; i < n; ++i) sum += s.data[i];
    const double mean = sum / n;
    double moment = 0.0;
    for (int i = 0; i < n; ++i) moment += std::pow(s.data[i] - mean, p);
    return moment / n;
}

double ExtremeFromTo(const char* var, double start, double end, bool largest) {
    return WithSeries(var, [&](int, const CValueSeries& s) {
        if (s.count <= 0) return 0.0;
        const int first = std::clamp(IndexArgument(start), 1, s.count);
        const int second = std::clamp(IndexArgument(end), 1, s.count);
        const int lo = std::min(first, second);
        const int hi = std::max(first, second);
        return Extreme(s, lo - 1, hi - 1, s.data[lo - 1], largest);
    });
}

// Sums |S_i|² from i0 to i1 in either order; indices are clipped to the spectrum first.
double IntensitySum(const CDataArrayComplex& spectrum, int i0, int i1) {
    const int n = spectrum.HasData() ? spectrum.GetSize() : 0;
    const auto clip = [n](int i) { return i < 0 ? 0 : (i >= n ? n - 1 : i); };
    const int lo = std::min(clip(i0), clip(i1));
    const int hi = std::max(clip(i0), clip(i1));
    double sum = 0.0;
    for (int i = std::max(lo, 0); i <= hi && i < n; ++i) sum += spectrum.GetIntensity(i);
    return sum;
}

double EnergyByIndex(const CDataArrayComplex& spectrum, double start, double end) {
    return IntensitySum(spectrum, IndexArgument(start), IndexArgument(end));
}

// The axis converts each wavelength to its frequency and takes the nearest sample; it stays in its
// wavelength mode afterwards.
double EnergyByWavelength(CDataArrayComplex& spectrum, double startNm, double endNm) {
    spectrum.sample_axis.SwitchToWavelength();
    const int i0 = spectrum.sample_axis.GetIndex(startNm * 1e-9, true);
    const int i1 = spectrum.sample_axis.GetIndex(endNm * 1e-9, true);
    return IntensitySum(spectrum, i0, i1);
}

// The spectrum is read under the mutex throughout, so that its owner can take it away safely.
template <typename F>
double WithSpectrum(F f) {
    std::lock_guard lock(GetProgressStateMutex());
    if (!FormulaSpectrum) return 0.0;
    return f(*FormulaSpectrum);
}

}  // namespace

double Rand() { return UniformRandom(); }

double Rand_sd(double sd) { return GaussianRandom(sd); }

double StepT(double x) { return x >= 0.0 ? 1.0 : 0.0; }

double Step(const char* var, double x0) {
    double v = 0.0;
    const int row = RowOf(var);
    if (row >= 0 && CurrentSeriesIndex.load() >= 0) {
        std::lock_guard lock(GetProgressStateMutex());
        const int k = CurrentSeriesIndex.load();
        const CValueSeries& s = RecordedSeries[row];
        if (k >= 0 && k < s.count) v = s.data[k];
    }
    return x0 <= v ? 1.0 : 0.0;
}

double VoigtT(double t, double intensity, double center, double gaussFwhm, double lorentzFwhm) {
    // (pi kappa)^2 / 4, pi kappa and 2 pi kappa, kappa = c * 1e-13 for t in fs and widths in THz.
    return intensity *
           std::exp(-2.2175895168906867e-9 * gaussFwhm * gaussFwhm * t * t -
                    9.418257836544266e-5 * lorentzFwhm * t) *
           std::sin(1.883651567308853e-4 * center * t);
}

double Ramp(const char* var, double x0, double x1, double y0, double y1) {
    const int row = RowOf(var);
    if (row < 0) return 0.0;  // like the other functions: an unknown id gives 0
    double v = 0.0;
    {
        std::lock_guard lock(GetProgressStateMutex());
        if (!FormulaMeasuredValues) return 0.0;
        v = FormulaMeasuredValues->value[row];
    }
    const double e = (v - x0) / (x1 - x0);
    const double s1 = e > 0.0 ? std::pow(std::sin(e), 2) : 0.0;
    const double s2 = 1.0 - e > 0.0 ? std::pow(std::sin(1.0 - e), 2) : 0.0;
    double f = s1 / (s1 + s2);
    if (!std::isfinite(f)) f = 0.0;
    return y0 + f * (y1 - y0);
}

double MEnergySpec(double start, double end) {
    return WithSpectrum([&](CDataArrayComplex& s) { return EnergyByIndex(s, start, end); });
}

double MEnergySpecWLnm(double start, double end) {
    return WithSpectrum([&](CDataArrayComplex& s) { return EnergyByWavelength(s, start, end); });
}

double MPowerSpec(double start, double end) {
    return WithSpectrum([&](CDataArrayComplex& s) {
        const double rate = s.repetition_rate;
        return rate > 0.0 ? EnergyByIndex(s, start, end) * rate : 0.0;
    });
}

double MPowerSpecWLnm(double start, double end) {
    return WithSpectrum([&](CDataArrayComplex& s) {
        const double rate = s.repetition_rate;
        return rate > 0.0 ? EnergyByWavelength(s, start, end) * rate : 0.0;
    });
}

double Min(const char* var) {
    return WithSeries(var, [](int row, const CValueSeries& s) {
        const double first = s.count > 0 ? s.data[0] : 0.0;
        return Extreme(s, 1, StatisticsCount(row, s) - 1, first, false);
    });
}

double Max(const char* var) {
    return WithSeries(var, [](int row, const CValueSeries& s) {
        const double first = s.count > 0 ? s.data[0] : 0.0;
        return Extreme(s, 1, StatisticsCount(row, s) - 1, first, true);
    });
}

double MinFromTo(const char* var, double start, double end) { return ExtremeFromTo(var, start, end, false); }

double MaxFromTo(const char* var, double start, double end) { return ExtremeFromTo(var, start, end, true); }

double Mean(const char* var) {
    return WithSeries(var, [](int row, const CValueSeries& s) {
        const int n = StatisticsCount(row, s);
        if (n <= 0) return 0.0;
        double sum = 0.0;
        for (int i = 0; i < n; ++i) sum += s.data[i];
        return sum / n;
    });
}

double Sum(const char* var) {
    return WithSeries(var, [](int, const CValueSeries& s) {
        double sum = 0.0;
        for (int i = 0; i < s.count; ++i) sum += s.data[i];
        return sum;
    });
}

double Moment(const char* var, double p) {
    return WithSeries(
        var, [p](int row, const CValueSeries& s) { return MomentOf(s, StatisticsCount(row, s), p); });
}

double Deviation(const char* var) {
    return WithSeries(var, [](int row, const CValueSeries& s) {
        const int n = StatisticsCount(row, s);
        // The n - 1 rule; one sample (or none) divides by n itself, and none gives 0/0.
        const double divisor = n <= 1 ? n : n - 1.0;
        return std::sqrt(MomentOf(s, n, 2.0) * n / divisor);
    });
}

double ElementDiff(const char* var) {
    const int row = RowOf(var);
    if (row < 0 || CurrentSeriesIndex.load() <= 0) return 0.0;
    std::lock_guard lock(GetProgressStateMutex());
    const CValueSeries& s = RecordedSeries[row];
    const int64_t k = CurrentSeriesIndex.load();  // again: a recording may have moved on
    if (k >= s.count) return 0.0;
    const auto sample = [&s](int64_t i) { return i >= 0 && i < s.count ? s.data[i] : 0.0; };
    return sample(k) - sample(k - 1);
}

double ElementRatio(const char* var) {
    const int row = RowOf(var);
    const int k = CurrentSeriesIndex.load();
    if (row < 0 || k <= 0) return 0.0;
    std::lock_guard lock(GetProgressStateMutex());
    const CValueSeries& s = RecordedSeries[row];
    if (k >= s.count) return 0.0;
    const double ratio = s.data[k] / s.data[k - 1];
    return std::isfinite(ratio) ? ratio : 0.0;
}

}  // namespace formula

}  // namespace lumivo
