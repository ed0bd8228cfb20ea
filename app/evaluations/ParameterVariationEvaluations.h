#pragma once
// Evaluations of a one-dimensional parameter variation in the older result format: the result file
// ".pvf" names P points, and next to it lies one propagation file per point, B + " - propagtion at
// x=%d.bpfx" (B the result file's path without extension, points counted from 1). Frame k of every
// point file belongs to the same position; the frames are evaluated across the points. Frame count and
// sample count are point 1's; a point file of another sample count is left out, a frame that cannot be
// read repeats the point's previous frame.

#include <string>
#include <vector>

#include "CMapBuffer.h"

namespace lumivo {

class CLumivoDoc;

// What the header of a result file tells the evaluations.
struct CPvfHeader {
    int b2DVariation = 0;
    int points = 0;
};
enum class PvfHeaderStatus { kRead, kNotFound, kWrongVersion, kDamaged };
// Reads the header of the result file at path through the variation's bounded reader.
PvfHeaderStatus ReadPvfHeader(const std::string& path, CPvfHeader& header);

// The point files of a variation: base path and number of points, with frames and samples of point 1
// (0 and 0 when it cannot be opened).
struct CPointFiles {
    std::string base;
    int points = 0;
    int frames = 0;
    int samples = 0;

    std::string PointFile(int point) const;
    // Takes frames and samples from point file 1.
    void Probe();
};

// Per frame 10 ln(variance / mean²) of the point energies (variance with divisor points − 1); empty
// with fewer than two usable points.
std::vector<double> AverageRin(const CPointFiles& files);
// Per frame (row) and spectral sample (column) the sum over the points of the spectral intensity,
// divided by points − 1. False, with the matrix empty, with fewer than two usable points or no frame.
bool SpectrumMatrix(const CPointFiles& files, CMapBuffer& matrix);
// Per frame and spectral sample the coherence g12 between neighbouring points. False as above.
bool CoherenceMatrix(const CPointFiles& files, CMapBuffer& matrix);

// 274 "Create average RIN over distance from array *.bpfx", 272 "Get Spectrum Matrix from data file
// array", 271 "Get Coherence Matrix from data file array".
void OnAverageRin(CLumivoDoc& doc);
void OnSpectrumMatrix(CLumivoDoc& doc);
void OnCoherenceMatrix(CLumivoDoc& doc);

}  // namespace lumivo
