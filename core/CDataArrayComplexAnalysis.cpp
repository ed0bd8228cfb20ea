// Evaluation of a field: per-sample values, values between samples, widths, moments, the unwrapped
// phase, the intensity autocorrelation and the photon number. Normalised values divide by the cached
// statistics, so callers run UpdateStatistics after changing the samples.

#include <cmath>
#include <vector>

#include "CDataArrayComplex.h"
#include "PhysicalConstants.h"

namespace lumivo {

namespace {

// Phases of samples with a (nearly) vanishing component count as 0: a real negative sample reports 0,
// not π, and noise around zero does not scatter the phase.
double PhaseOf(double re, double im) {
    return (std::fabs(re) > 1e-90 && std::fabs(im) > 1e-90) ? std::atan2(im, re) : 0.0;
}

}  // namespace

namespace {

// The unwrapped phase of source at samples 1 .. n − 1, handed to store(k, phase) in order (sample 0
// is 0). Phases are taken only where a step needs them, each at most once.
template <typename Store>
void UnwrapPhase(const CDataArrayComplex& source, int n, Store store) {
    const double invPeak = 1.0 / source.max_abs;
    int wraps = 0;
    double accepted = 0.0;
    int known = -1;  // the sample whose phase knownPhase holds
    double knownPhase = 0.0;
    for (int k = 1; k < n; ++k) {
        double step = 0.0;
        // Below 1 % of the peak the phase is noise: hold the last accepted value.
        if (source.GetAmplitude(k) * invPeak >= 0.01) {
            const double before = known == k - 1 ? knownPhase : source.GetPhase(k - 1);
            const double p = source.GetPhase(k);
            known = k;
            knownPhase = p;
            accepted = p;
            step = p - before;
        }
        if (step >= kPi) --wraps;
        if (step <= -kPi) ++wraps;
        store(k, 2.0 * kPi * wraps + accepted);
    }
}

}  // namespace

double CDataArrayComplex::GetIntensity(int i) const {
    const double re = samples[2 * i];
    const double im = samples[2 * i + 1];
    return re * re + im * im;
}

double CDataArrayComplex::GetAmplitude(int i) const { return std::sqrt(GetIntensity(i)); }

double CDataArrayComplex::GetPhase(int i) const { return PhaseOf(samples[2 * i], samples[2 * i + 1]); }

double CDataArrayComplex::GetNormalizedIntensity(int i) const {
    const double inv = 1.0 / max_abs;
    return GetIntensity(i) * inv * inv;
}

double CDataArrayComplex::GetNormalizedAmplitude(int i) const { return GetAmplitude(i) * (1.0 / max_abs); }

double CDataArrayComplex::GetNormalizedReal(int i) const {
    return std::fabs(max_component) > 0.0 ? samples[2 * i] / max_component : 0.0;
}

double CDataArrayComplex::GetNormalizedImag(int i) const {
    return std::fabs(max_component) > 0.0 ? samples[2 * i + 1] / max_component : 0.0;
}

namespace {

// Value at axis position x from per-sample values v. The axis truncates toward zero, so on an
// increasing axis the sample at or below x is taken as it is; only where the axis value falls from
// one sample to the next (the wavelength axis) is the value interpolated.
template <typename ValueOf>
double ValueAt(CDataAxisTimeFrequency& axis, int n, double x, ValueOf v) {
    // A position that is not a number lies on no sample.
    if (std::isnan(x)) return 0.0;
    const int b = axis.GetIndex(x, false);
    if (b < 0 || b >= n) return 0.0;
    const double xb = axis.GetValue(b);
    if (b + 1 < n) {
        const double xb1 = axis.GetValue(b + 1);
        if (xb - xb1 > 2.220446049250313e-16) {
            const double vb = v(b);
            const double vb1 = v(b + 1);
            return vb1 + (vb - vb1) * (x - xb1) / (xb - xb1);
        }
    }
    return v(b);
}

}  // namespace

double CDataArrayComplex::GetRealAt(double x, bool normalized) {
    return ValueAt(sample_axis, n, x,
                   [&](int k) { return normalized ? GetNormalizedReal(k) : samples[2 * k]; });
}

double CDataArrayComplex::GetIntensityAt(double x, bool normalized) {
    const double value = ValueAt(
        sample_axis, n, x, [&](int k) { return normalized ? GetNormalizedIntensity(k) : GetIntensity(k); });
    return value >= 0.0 ? value : 0.0;
}

double CDataArrayComplex::GetIntensityCubic(int i, double t) const {
    if (n < 1) return 0.0;
    // Neighbours wrap around the window; the index is reduced in 64 bits so that any i stays inside.
    auto at = [&](long long index) {
        long long k = index % n;
        if (k < 0) k += n;
        return GetIntensity(static_cast<int>(k));
    };
    const double y0 = at(static_cast<long long>(i) - 1);
    const double y1 = at(i);
    const double y2 = at(static_cast<long long>(i) + 1);
    const double y3 = at(static_cast<long long>(i) + 2);
    const double a0 = y3 - y2 - y0 + y1;
    const double a1 = y0 - y1 - a0;
    const double a2 = y2 - y0;
    return t * t * (t * a0 + a1) + a2 * t + y1;
}

double CDataArrayComplex::GetFwhm(double& left, double& right) {
    left = 0.0;
    right = 0.0;
    const double inv = 1.0 / max_abs;
    const double invSquared = inv * inv;
    auto level = [&](int k) { return GetIntensity(k) * invSquared; };

    // The outermost samples at or above half of the cached peak, scanned from both ends at once.
    int c = -1;
    int b = -1;
    for (int j = 0; j + 1 < n && (c < 0 || b < 0); ++j) {
        if (c < 0 && level(j) >= 0.5) c = j;
        const int k = n - 1 - j;
        if (b < 0 && level(k) >= 0.5) b = k;
    }
    // Nothing at half maximum, or a single sample there: no width.
    if (c < 0 || b < 0 || c >= b) return 0.0;

    // An edge lies where the intensity crosses half maximum, between the outermost sample at or above
    // it and its outer neighbour below it, by linear interpolation. Where that sample is the first or
    // the last of the window, the crossing lies beyond the sample axis and the edge is the axis end:
    // an extrapolation from two samples near the peak could land anywhere, or at infinity.
    auto edge = [&](int inside, int outside) {
        const double x = sample_axis.GetValue(inside);
        if (outside < 0 || outside >= n) return x;
        const double xo = sample_axis.GetValue(outside);
        const double io = level(outside);
        return xo + (0.5 - io) * (x - xo) / (level(inside) - io);
    };
    const double xL = edge(c, c - 1);
    const double xR = edge(b, b + 1);
    const double width = std::fabs(xR - xL);
    // A sample that is not a number beside an edge, or an axis without finite values, has no width.
    if (!std::isfinite(width)) return 0.0;

    left = std::fmin(xL, xR);
    right = std::fmax(xL, xR);
    return right - left;
}

namespace {

// Sums over the samples run in kLanes independent partial sums (sample k in lane k mod kLanes), which
// the compiler can keep in one vector register and which do not wait for each other's additions; they
// differ from a sum in sample order by rounding only.
constexpr int kLanes = 4;

double SumLanes(const double (&lanes)[kLanes]) { return (lanes[0] + lanes[1]) + (lanes[2] + lanes[3]); }

}  // namespace

void CDataArrayComplex::GetMoments(double& mean, double& m2, double& m3, double& m4) {
    mean = 0.0;
    m2 = m3 = m4 = 0.0;
    const double inv = 1.0 / max_abs;
    const double invSquared = inv * inv;

    // Axis values once: on a wavelength axis every value costs two mode switches.
    std::vector<double> x(n > 0 ? static_cast<size_t>(n) : 0);
    ForEachAxisValue(sample_axis, n, [&x](int k, double xk) { x[k] = xk; });
    const int whole = n - n % kLanes;
    auto weight = [this, invSquared](int k) { return GetIntensity(k) * invSquared; };

    double weightLanes[kLanes] = {};
    double firstLanes[kLanes] = {};
    for (int k = 0; k < whole; k += kLanes) {
        for (int j = 0; j < kLanes; ++j) {
            const double w = weight(k + j);
            weightLanes[j] += w;
            firstLanes[j] += w * x[k + j];
        }
    }
    for (int k = whole; k < n; ++k) {
        const double w = weight(k);
        weightLanes[k - whole] += w;
        firstLanes[k - whole] += w * x[k];
    }
    const double weightSum = SumLanes(weightLanes);
    const double firstSum = SumLanes(firstLanes);

    if (n >= 1 && weightSum > 0.0) {
        mean = firstSum / weightSum;
        const double invWeight = 1.0 / weightSum;
        double lanes2[kLanes] = {};
        double lanes3[kLanes] = {};
        double lanes4[kLanes] = {};
        auto add = [&](int k, int j) {
            const double w = weight(k);
            const double dx = x[k] - mean;
            const double dx2 = dx * dx;
            lanes2[j] += invWeight * (w * dx2);
            lanes3[j] += invWeight * (w * dx2 * dx);
            lanes4[j] += invWeight * (w * dx2 * dx2);
        };
        for (int k = 0; k < whole; k += kLanes)
            for (int j = 0; j < kLanes; ++j) add(k + j, j);
        for (int k = whole; k < n; ++k) add(k, k - whole);
        m2 = SumLanes(lanes2);
        m3 = SumLanes(lanes3);
        m4 = SumLanes(lanes4);
    } else {
        // An empty or dark field has no centroid; report the middle of the axis.
        mean = (sample_axis.GetValue(n - 1) + sample_axis.GetValue(0)) * 0.5;
    }
}

void CDataArrayComplex::SetUnwrappedPhase(const CDataArrayComplex& source) {
    if (&source == this) {
        // The samples are cleared before the phase is read: work from a copy.
        const CDataArrayComplex copy(source);
        SetUnwrappedPhase(copy);
        return;
    }
    AssignZeros(source);
    if (n >= 1) {
        samples[0] = 0.0;
        UnwrapPhase(source, n, [this](int k, double phase) { samples[2 * k] = phase; });
    }
    UpdateStatistics();
}

double CDataArrayComplex::GetMaxUnwrappedPhase() const {
    // max_real of SetUnwrappedPhase's result: the largest of sample 0 (0) and the later samples.
    double largest = 0.0;
    UnwrapPhase(*this, n, [&largest](int, double phase) {
        if (phase > largest) largest = phase;
    });
    return largest;
}

void CDataArrayComplex::ToAutocorrelation() {
    auto toIntensity = [this] {
        for (int k = 0; k < n; ++k) {
            samples[2 * k] = GetIntensity(k);
            samples[2 * k + 1] = 0.0;
        }
    };
    // Wiener-Khinchin: the autocorrelation of the intensity is the transform of its power spectrum.
    toIntensity();
    TimeToFrequency(false);
    toIntensity();
    SpectrumToTransformOrder();
    ComputeBackwardFromWork();

    // Zero lag moves to sample n/2 (time 0), and the amplitude is the root of the correlation, so that
    // the field's intensity is the autocorrelation.
    const int half = n / 2;
    for (int i = 0; i < half; ++i) {
        samples[2 * i + 1] = std::sqrt(std::fabs(samples[2 * (half + i)]));
        samples[2 * (half + i) + 1] = std::sqrt(std::fabs(samples[2 * i]));
    }
    for (int k = 0; k < n; ++k) samples[2 * k] = 0.0;
    sample_axis.SwitchToTime();
    UpdateStatistics();
}

double CDataArrayComplex::GetPhotonNumber() {
    sample_axis.SwitchToFrequency();
    double photons = 0.0;
    ForEachAxisValue(sample_axis, n, [&](int k, double f) {
        if (f > 0.0) photons += GetIntensity(k) / (kPlanck * f);
    });
    return photons;
}

}  // namespace lumivo
