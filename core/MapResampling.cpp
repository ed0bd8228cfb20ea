/*
 * Computes, for one pass of a separable resize, which input samples feed each output sample and
 * with what weight. Each output centre is mapped into input coordinates, the kernel is evaluated
 * at the input samples around it, and the weights are divided by their sum. When the map shrinks,
 * the kernel is stretched by the scale so that inputs between output centres still contribute;
 * when it grows, the kernel keeps its own width.
 */
#include "MapResampling.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <new>

#include "PhysicalConstants.h"
#include "SafeConvert.h"

namespace lumivo {

namespace {

double Sinc(double u) {
    if (u == 0.0) return 1.0;
    return std::sin(kPi * u) / (kPi * u);
}

// One end is open so that a tie picks one input: samples at -0.5 and 0.5 from the centre give 0
// and 1.
double NearestKernel(double t) { return (t > -0.5 && t <= 0.5) ? 1.0 : 0.0; }

double LanczosKernel(double t) { return (t >= -3.0 && t < 3.0) ? Sinc(t) * Sinc(t / 3.0) : 0.0; }

double BilinearKernel(double t) {
    const double u = std::fabs(t);
    return u < 1.0 ? 1.0 - u : 0.0;
}

double BicubicKernel(double t) {
    constexpr double a = -0.5;
    const double u = std::fabs(t);
    if (u < 1.0) return (a + 2.0) * u * u * u - (a + 3.0) * u * u + 1.0;
    if (u < 2.0) return a * (u * u * u - 5.0 * u * u + 8.0 * u - 4.0);
    return 0.0;
}

double HammingKernel(double t) {
    if (t == 0.0) return 1.0;
    if (t <= -1.0 || t >= 1.0) return 0.0;
    // 0.54 and 0.46 as single-precision numbers, so that maps look as they always did.
    return std::sin(kPi * t) / (kPi * t) * (0.5400000214576721 + 0.46000000834465027 * std::cos(kPi * t));
}

const ResampleFilter kFilters[] = {
    {"nearest", 0.5, NearestKernel}, {"Lanczos", 3.0, LanczosKernel}, {"bilinear", 1.0, BilinearKernel},
    {"bicubic", 2.0, BicubicKernel}, {"hamming", 1.0, HammingKernel},
};

}  // namespace

const ResampleFilter* GetResampleFilter(int id) {
    if (id < 0 || id >= static_cast<int>(std::size(kFilters))) return nullptr;
    return &kFilters[id];
}

int PrecomputeResampleCoefficients(int inputSize, float in0, float in1, int outputSize,
                                   const ResampleFilter& filter, std::vector<int>& bounds,
                                   std::vector<double>& weights) {
    bounds.clear();
    weights.clear();
    // An empty output would divide by zero below.
    if (outputSize <= 0) return 0;
    const double scale = static_cast<double>(in1 - in0) / outputSize;
    const double filterScale = std::max(scale, 1.0);
    const double support = filter.support * filterScale;
    // Row length of the weight table: shrinking 100 samples to 25 with the bilinear filter gives
    // scale 4, support 4 and ksize 9.
    const double ksizeWide = 2.0 * std::ceil(support) + 1.0;
    // Fails for NaN as well, and keeps ksize * 8 in the next test within int.
    if (!(ksizeWide >= 1.0 && ksizeWide <= INT_MAX / 8)) return 0;
    const int ksize = static_cast<int>(ksizeWide);
    if (outputSize > INT_MAX / (ksize * 8)) return 0;
    try {
        bounds.assign(2 * static_cast<size_t>(outputSize), 0);
        weights.assign(static_cast<size_t>(outputSize) * ksize, 0.0);
    } catch (const std::bad_alloc&) {
        bounds.clear();
        weights.clear();
        return 0;
    }

    const double ss = 1.0 / filterScale;
    for (int j = 0; j < outputSize; ++j) {
        const double center = in0 + (j + 0.5) * scale;
        const int first = std::max(SaturatingToInt(center - support + 0.5), 0);
        const int last = std::min(SaturatingToInt(center + support + 0.5), inputSize);
        // A window outside the input gives 0, and the upper limit keeps the weights inside row j.
        const int count = std::clamp(last - first, 0, ksize);
        double* w = &weights[static_cast<size_t>(j) * ksize];
        double sum = 0.0;
        for (int k = 0; k < count; ++k) {
            // The 0.5 refers to the middle of the input sample. From 4 samples over [0, 4] to 2,
            // output 0 has centre 1, and inputs 0 and 1 lie at -0.25 and 0.25 after scaling.
            w[k] = filter.kernel((k + first - center + 0.5) * ss);
            sum += w[k];
        }
        if (sum != 0.0) {
            for (int k = 0; k < count; ++k) w[k] /= sum;
        }
        bounds[2 * static_cast<size_t>(j)] = first;
        bounds[2 * static_cast<size_t>(j) + 1] = count;
    }
    return ksize;
}

}  // namespace lumivo
