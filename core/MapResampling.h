#pragma once
// Separable resampling of 2-D maps: the five interpolation filters and the per-pass table of
// normalised kernel weights that CMapBuffer::Resample applies.

#include <vector>

namespace lumivo {

struct ResampleFilter {
    const char* name;
    double support;            // half width of the kernel in input samples at scale 1
    double (*kernel)(double);  // weight at distance t
};

// 0 "nearest", 1 "Lanczos", 2 "bilinear", 3 "bicubic", 4 "hamming"; null for any other id.
const ResampleFilter* GetResampleFilter(int id);

// Builds the weights of one pass from inputSize samples spanning [in0, in1] to outputSize
// samples. For output j, bounds[2j] is its first input index and bounds[2j+1] the number of
// inputs it uses; weights[j·ksize ..] their weights (summing to 1 unless all are 0), padded
// with zeros to ksize. Returns ksize, or 0 when the table cannot be made.
int PrecomputeResampleCoefficients(int inputSize, float in0, float in1, int outputSize,
                                   const ResampleFilter& filter, std::vector<int>& bounds,
                                   std::vector<double>& weights);

}  // namespace lumivo
